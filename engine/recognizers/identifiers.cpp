// Identifiers: the BSN (nine digits passing the eleven-test, also written as
// 1234.56.782 or 123 456 782), numbers after an identifier word
// (patiëntnummer, pat.nr., dossiernummer, ID, BIG, AGB, RIZIV, INSZ,
// zaaknummer, polis- and lidnummer, lab-, order-, monster-, factuur- and
// personeelsnummer, ...; codes such as "KP19-304716" included) and bank
// account numbers (IBAN, with its check digits). Only the number itself is
// the span: letters before a blank and the number name the fund or the
// organisation that gave it ("clientnr. XYZ 50228193" marks the digits).
// Room, bed and vehicle numbers and ATC or ICD codes are left alone.
//
// Rules: id-bsn, id-after-label, id-listed-after-label,
// id-grouped-after-label, id-iban; with names of their own (the name each
// find carries): rule_id_after_insurer (a number right after an insurer's
// or fund's name, "Verz: Menzis 190084572"), rule_id_mixed_groups ("lidnr.
// 0912 44 781", "Patiëntnr.: 00 4471 9920"), rule_iban_after_account_word
// (an account number of the Dutch or Belgian shape after its word, whatever
// its check digits), rule_id_system_name (the short name of an information
// system or of pathology in capitals as the cue, "ZIS 5120398", "PA
// Q23-44107"), rule_id_lettered_code (a code of two letters or more needs
// four digits only, "Dossiernr. KLM-0391"), rule_id_study_after_date (a
// study's accession number in brackets after the date of an examination,
// "CT 01-02-2024 (XRA24030157, dr. X)"), rule_id_case_number_part (a court's
// case number with its second part, "C/13/712345 / FA RK 22-1187"). Rules
// that shape the others: rule_id_dotted_leader (a dotted leader between a
// label and its number, "BSN ........: 123456782"), rule_id_record_word
// (tube, culture, file, contract, episode and pathology words name a
// number: "Buizen: 40331871", "kweek M24-0217-118", "dicteerbestand
// DIC-240412-0087", "pathologie X24-00712"), rule_id_contact_code (a code
// with letters after "contactnr", "Contactnr. HAP-2403-22918"; digits alone
// there are a phone number), rule_id_never_mobile (a mobile number, 06 and
// eight digits, is never an identifier) and the insurer's name before a
// number staying out of the identifier's span. A cue in the plural names a
// list ("Staalnrs.: ..."), and the bar of a table may stand between a label
// and its number ("| Patiëntnr. | Q3318207 |").
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/unicode.h"
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"

namespace nimbrel::engine {

using namespace pat;

namespace {

// Digits a number needs after an identifier word: fewer after a word that
// names the kind of number ("lidnr", "BIG") than after a bare "nr".
constexpr std::size_t MIN_DIGITS = 6;
constexpr std::size_t MIN_DIGITS_STRONG = 5;
constexpr std::size_t MIN_DIGITS_STAFF = 4;

// Words that stand for an identifying number on their own.
constexpr std::string_view ID_WORD_LIST[] = {
    "bsn", "big", "agb", "uzi", "mrn", "iban", "id", "pid", "sofi", "sofinummer", "burgerservicenummer",
    "registratie", "registratienr", "zaak", "dossier", "polis", "epd", "his", "ziekenhuisnr", "accessie",
    "accession", "acc", "ref", "referentie", "kenmerk", "klantnr", "bsnr", "aanvraag", "order", "monster",
    // information systems whose short names are no other word (in any case;
    // the others count in capitals only, rule_id_system_name)
    "zis", "ecd", "emd", "kis", "pacs", "lims", "ehr", "emr",
    "specimen", "sample", "staal", "barcode", "beschikking",
    // insurers, health funds and memberships
    "verzekerde", "zorgverzekering", "zorgverzekeraar", "verzekeraar", "mutualiteit", "ziekenfonds",
    "lidmaatschap", "aansluiting", "zorgpas",
    // registers of persons and of professionals (Dutch and Flemish)
    "insz", "niss", "rijksregister", "riziv", "inami", "skj", "kngf", "nip"};
constexpr auto ID_WORDS = WordSet<std::size(ID_WORD_LIST)>(std::to_array(ID_WORD_LIST));

bool is_id_word(std::string_view w) { return ID_WORDS.contains(w); }

// rule_id_system_name: the name of an information system or of a
// pathology department, written short in capitals, before a number
// ("ZIS 5120398", "PA Q23-44107"): matched as written.
constexpr std::string_view SYSTEM_NAMES[] = {
#include "engine/lang/nl/id_system_words.inc"
};

bool rule_id_system_name(const Document& d, std::size_t k) {
    if (!d.is_word(k) || len(d[k]) < 2 || len(d[k]) > 4) return false;
    const char32_t* t = d.text().data() + d[k].start;
    for (std::string_view n : SYSTEM_NAMES) {
        if (n.size() != len(d[k])) continue;
        bool same = true;
        for (std::size_t q = 0; q < n.size() && same; ++q) same = t[q] == static_cast<char32_t>(n[q]);
        if (same) return true;
    }
    return false;
}

// rule_id_record_word: words for a tube, a culture, a file or a contract
// name an identifying number after them ("Buizen: 40331871", "kweek
// M24-0217-118", "dicteerbestand DIC-240412-0087").
constexpr std::string_view RECORD_WORDS[] = {
#include "engine/lang/nl/id_record_words.inc"
};
constexpr EntryList RECORD_LIST(RECORD_WORDS);
bool rule_id_record_word(std::string_view w) { return RECORD_LIST.contains(w); }

// Words for a bank account (rule_iban_after_account_word).
constexpr std::string_view ACCOUNT_WORDS[] = {
#include "engine/lang/nl/id_account_words.inc"
};
constexpr EntryList ACCOUNT_LIST(ACCOUNT_WORDS);

// Stems before "nummer"/"nr" that do not make a personal number.
constexpr auto EXCLUDED_STEMS = word_set(
    "tel", "telefoon", "telefonisch", "fax", "mobiel", "mobiele", "mob", "gsm", "toestel", "huis", "kamer", "bed",
    "lot", "batch", "charge", "versie", "artikel", "bus", "postbus", "kvk", "btw", "route", "lijn", "pagina", "blz",
    "volg", "serie", "kanaal", "bestel", "huisnummer", "kamernummer", "noodnummer", "alarmnummer",
    "spoed", "nood", "alarm", "service", "informatie", "algemeen", "algemene", "centrale", "direct", "directe",
    "priv", "prive", "werk", "thuis", "contact", "bel", "het", "dit", "dat", "ons", "onze", "uw", "een", "zijn",
    "haar", "hun",
    // rooms, beds, vehicles and classification codes
    "zaal", "box", "unit", "afdeling", "verdieping", "gebouw", "lokaal", "voertuig", "wagen", "ambulance", "auto",
    "kenteken", "eenheid", "atc", "icd", "dbc", "diagnose",
    // numbers of companies
    "kbo", "onderneming", "vestiging");

bool is_excluded_stem(std::string_view s) { return EXCLUDED_STEMS.contains(s); }

// Words before "nr", "nummer" or "no" that name a personal number ("pat.
// nr", "order-no").
constexpr auto ID_STEMS = word_set("pat", "pt", "patient", "client", "cl", "dossier", "reg", "zkh", "ziekenhuis",
                                   "his", "lab", "order", "aanvraag", "pers", "personeel", "medewerker", "polis",
                                   "klant", "relatie");

bool is_id_stem(std::string_view w) { return ID_STEMS.contains(w); }

// coded: "contactnr", after which only a code with letters is an
// identifier (rule_id_contact_code); weak: a bare "nr"; strong: a word for
// an identifying number; staff: a staff number's word ("personeelsnr",
// "medewerkernummer"), after which four digits count.
enum class Cue { none, coded, weak, strong, staff };

// rule_id_contact_code: the stem of "contactnr" or "contactnummer" names a
// phone number, unless a code with letters follows (the number of a
// contact at a service, "Contactnr. HAP-2403-22918").
bool is_contact_stem(std::string_view s) { return s == "contact" || s == "contacten"; }

// Stems of "nr"/"nummer" that name a staff number.
bool is_staff_stem(std::string_view s) {
    if (s.size() > 1 && s.back() == 's') s.remove_suffix(1);
    return s == "personeel" || s == "medewerker" || s == "werknemer" || s == "pers" || s == "mdw" ||
           s == "medew" || s == "werkn" || s == "mdwr" || s == "empl";
}

// The endings of every cue other than an identifier word, a system's name
// and a record word: "er" ("gebruiker", "...dossier", "...nummer"), "am"
// ("gebruikersnaam"), "de" ("gebruikerscode"), "nr" or "no", or "rs" (the
// plural "nrs", "nummers").
constexpr std::string_view CUE_ENDINGS[] = {"er", "am", "de", "nr", "no", "rs"};

// Word token k ends in one of CUE_ENDINGS.
bool has_cue_ending(const Document& d, std::size_t k) {
    if (!d.is_word(k) || len(d[k]) < 2) return false;
    const char32_t* end = d.text().data() + d[k].end;
    const char a = fold_latin(end[-2]), b = fold_latin(end[-1]);
    for (std::string_view e : CUE_ENDINGS)
        if (a == e[0] && b == e[1]) return true;
    return false;
}

// Per last two letters (folded), a bit for each length of an identifier
// word or a system's name ending in them, and every bit for a cue ending:
// with a record word's filter they tell most words at once that they are
// no cue (may_be_cue).
struct CuePairs {
    std::uint32_t lengths[26 * 26] = {};
    constexpr CuePairs() {
        for (std::string_view w : ID_WORD_LIST) add(w, std::uint32_t(1) << w.size());
        for (std::string_view w : SYSTEM_NAMES) add(w, std::uint32_t(1) << w.size());
        for (std::string_view w : CUE_ENDINGS) add(w, ~std::uint32_t(0));
    }
    static constexpr std::size_t slot(char a, char b) { return std::size_t(a - 'a') * 26 + std::size_t(b - 'a'); }
    constexpr void add(std::string_view w, std::uint32_t bits) {
        if (w.size() < 2 || w.size() >= 32) throw "a cue of one letter, or of 32 or more";
        const char a = static_cast<char>(w[w.size() - 2] | 0x20), b = static_cast<char>(w.back() | 0x20);
        if (a < 'a' || a > 'z' || b < 'a' || b > 'z') throw "a cue ending in a character other than a letter";
        lengths[slot(a, b)] |= bits;
    }
    // A cue of n letters may end in the folded letters a and b (a-z).
    constexpr bool may_end(char a, char b, std::size_t n) const {
        return n >= 32 || ((lengths[slot(a, b)] >> n) & 1u) != 0;
    }
};
constexpr CuePairs CUE_PAIRS;

// Word token k may be a record word (rule_id_record_word), by its first
// and last two letters.
bool may_be_record_word(const Document& d, std::size_t k) {
    if (!d.is_word(k)) return false;
    const char32_t* t = d.text().data();
    const std::size_t a = d[k].start, e = d[k].end;
    const char first = fold_latin(t[a]);
    return e - a >= 2 ? RECORD_LIST.may_contain(first, fold_latin(t[e - 2]), fold_latin(t[e - 1]))
                      : RECORD_LIST.may_contain(first, 0, 0);
}

// The cue of "nr" or "nummer" alone at word token k, from the word before
// it ("pat.nr", "HIS-nr"). Up to two of space, "." and "-" may stand
// between ("Pat. nr.").
Cue cue_of_bare_number_word(const Document& d, std::size_t k) {
    std::size_t j = k;
    for (int skip = 0; skip < 2 && j > 0; ++skip) {
        if (is_inline_space(d, j - 1) ||
            punct_is(d, j - 1, [](char32_t c) { return c == U'.' || is_dash(c); }))
            --j;
        else
            break;
    }
    if (j > 0 && d.is_word(j - 1)) {
        WordBuf pb;
        const auto p = lower(d, j - 1, pb);
        if (is_contact_stem(p)) return Cue::coded;
        if (is_excluded_stem(p)) return Cue::none;
        if (is_staff_stem(p)) return Cue::staff;  // "mdw.nr", "pers. nr"
        if (is_id_stem(p) || is_id_word(p))
            return Cue::strong;
        // "Xyz-nr" written as one word names its number as "Xyznr" does.
        if (j == k - 1 && punct_is(d, j, is_dash) && !p.empty()) return Cue::strong;
    }
    return Cue::weak;
}

// Word token k may be a cue (cue_at): its last two letters and its length
// are those of an identifier word or a system's name, it has a cue ending,
// or its first and last two letters may be a record word's. A word of one
// letter, or whose last two do not fold to letters, is left to the full
// test.
bool may_be_cue(const Document& d, std::size_t k) {
    if (!d.is_word(k) || len(d[k]) < 2) return true;
    const char32_t* t = d.text().data();
    const std::size_t a = d[k].start, e = d[k].end;
    const char x = fold_latin(t[e - 2]), y = fold_latin(t[e - 1]);
    if (!x || !y) return true;
    return CUE_PAIRS.may_end(x, y, e - a) || RECORD_LIST.may_contain(fold_latin(t[a]), x, y);
}

// The cue strength of word token k: "patiëntnr", "dossiernummer", "BSN",
// "nr" after "pat.", "nummer" alone. The last two letters settle most
// words (may_be_cue), and an identifier word is found without folding it.
Cue cue_at(const Document& d, std::size_t k) {
    if (!may_be_cue(d, k)) return Cue::none;
    if (ID_WORDS.contains(d, k)) return Cue::strong;
    if (is_ascii_upper(d.text()[d[k].start]) && rule_id_system_name(d, k)) return Cue::strong;
    if (!has_cue_ending(d, k) && !may_be_record_word(d, k)) return Cue::none;
    WordBuf b;
    auto w = lower(d, k, b);
    if (w.empty()) return Cue::none;
    // The plural names the numbers of a list ("Staalnrs.: ...",
    // "monsternummers").
    if (ends_with(w, "nrs") || ends_with(w, "nummers")) w.remove_suffix(1);
    // The staff member who dictated or signed a document.
    if (w == "gebruiker" || w == "gebruikersnaam" || w == "gebruikerscode") return Cue::staff;
    // A file of some kind: "verzuimdossier", "cliëntdossier".
    if (w.size() > 7 && ends_with(w, "dossier")) return Cue::strong;
    if (rule_id_record_word(w)) return Cue::strong;
    std::string_view stem;
    if (ends_with(w, "nummer")) stem = w.substr(0, w.size() - 6);
    else if (ends_with(w, "nr")) stem = w.substr(0, w.size() - 2);
    else if (w == "no") stem = {};
    else if (!ends_with(w, "no")) return Cue::none;
    if (is_contact_stem(stem)) return Cue::coded;
    if (stem.size() > 1 && stem.back() == 's') {
        // "personeelsnr", "onderzoeksnummer": also test without the s.
        if (is_excluded_stem(stem.substr(0, stem.size() - 1))) return Cue::none;
    }
    if (!stem.empty()) return is_excluded_stem(stem) ? Cue::none : is_staff_stem(stem) ? Cue::staff : Cue::strong;
    if (w.size() > 2 && ends_with(w, "no")) {
        // "orderno", "patno": only after a stem that names a personal number.
        const auto st = w.substr(0, w.size() - 2);
        return is_id_stem(st) || is_id_word(st) ? Cue::strong : Cue::none;
    }
    return cue_of_bare_number_word(d, k);
}

// The name of the rule with a name of its own that made the cue `c` of
// word token j, or "" when the cue is an identifier word of the first
// rules. `leader`: a dotted leader stood between.
const char* cue_rule(const Document& d, std::size_t j, Cue c, bool leader) {
    if (c == Cue::coded) return "rule_id_contact_code";
    if (!ID_WORDS.contains(d, j) && rule_id_system_name(d, j)) return "rule_id_system_name";
    WordBuf b;
    if (rule_id_record_word(lower(d, j, b))) return "rule_id_record_word";
    return leader ? "rule_id_dotted_leader" : "";
}

// rule_id_dotted_leader: a character of a dotted leader between a label
// and its field ("BSN ..........: 123456782", "Cliëntnummer ……: AB-20417").
bool is_leader_char(char32_t c) { return c == U'.' || c == U'\u2026' || c == U'_'; }

// The first token of the leader that ends at punctuation token j: a run of
// leader characters, also with single spaces between (". . . ."). Returns
// j when no other leader character stands right before it.
std::size_t leader_start(const Document& d, std::size_t j) {
    for (;;) {
        std::size_t p = j;
        if (p > 0 && is_inline_space(d, p - 1) && len(d[p - 1]) == 1) --p;
        if (p == 0 || !punct_is(d, p - 1, is_leader_char)) return j;
        j = p - 1;
    }
}

// The strongest cue among the words just before token `start` on its line:
// up to two other words and some punctuation may come between ("Polisnr.
// zorgverzekering: 1234567", "Cliëntnr JGZ: 1234567", "Dossiernummer
// (EPD): 1234567"); a dotted leader counts as one mark. When given, `rule`
// is set to the name of the rule with a name of its own that made the cue,
// if one did.
bool may_stand_between_cue_and_number(char32_t c) {
    return c == U':' || c == U'.' || c == U'#' || is_dash(c) || c == U'(' || c == U')' || c == U'=' || c == U'/' ||
           c == U'\u00B0' || c == U'|' || c == U'[' || c == U']';
}

Cue cue_before(const Document& d, std::size_t start, const char** rule = nullptr) {
    std::size_t j = start;
    int words = 0;
    bool leader = false, bracket = false;
    for (int steps = 0; steps < 8; ++steps) {
        j = prev_solid(d, j);
        if (j == NPOS) return Cue::none;
        // A word in brackets names a system or a kind of number; a room, a
        // phone or the like there ("Nr (kamer): 123456") names none.
        if (punct_is(d, j, [](char32_t c) { return c == U')' || c == U'('; })) bracket = d.text()[d[j].start] == U')';
        if (bracket && d.is_word(j)) {
            WordBuf b;
            if (is_excluded_stem(lower(d, j, b))) return Cue::none;
        }
        if (punct_is(d, j, is_leader_char)) {
            const std::size_t b = leader_start(d, j);
            leader = leader || b != j || !punct_is(d, j, [](char32_t c) { return c == U'.'; });
            j = b;
            continue;
        }
        if (d.is_word(j)) {
            const Cue c = cue_at(d, j);
            if (c != Cue::none) {
                if (rule) *rule = cue_rule(d, j, c, leader);
                return c;
            }
            if (++words > 2) return Cue::none;
        } else if (!punct_is(d, j, may_stand_between_cue_and_number)) {
            return Cue::none;
        }
    }
    return Cue::none;
}

// The token before `start` on its line is a word or a mark that may stand
// between a cue and its number: else cue_before() finds none.
bool cue_may_stand_before(const Document& d, std::size_t start) {
    const std::size_t j = prev_solid(d, start);
    // A comma may part an insurer's name from its number (rule_id_after_insurer).
    return j != NPOS && (d.is_word(j) || punct_is(d, j, [](char32_t c) {
                             return may_stand_between_cue_and_number(c) || c == U',';
                         }));
}

bool is_code_connector(char32_t c) { return is_dash(c) || c == U'.' || c == U'/'; }

struct Code {
    std::size_t end_tok;  // one past the last token
    std::size_t digits;
    std::size_t letters;
    std::size_t groups;         // digit groups
    std::size_t group_size[2];  // digits of the first two groups
    char first[2];              // the first two digits
    std::size_t small_groups;   // groups of one or two digits
    std::size_t last_group;     // digits of the last group
};

// A code of digits and letters with single connectors, starting at token i:
// "1234567", "KP19-304716", "1234.56.782".
Code read_code(const Document& d, std::size_t i) {
    Code c{i, 0, 0, 0, {0, 0}, {0, 0}, 0, 0};
    std::size_t k = i;
    while (k < d.size()) {
        if (is_digits(d, k)) {
            for (std::size_t p = d[k].start; p < d[k].end && c.digits + (p - d[k].start) < 2; ++p)
                c.first[c.digits + (p - d[k].start)] = static_cast<char>(d.text()[p]);
            if (c.groups < 2) c.group_size[c.groups] = len(d[k]);
            ++c.groups;
            c.small_groups += len(d[k]) <= 2;
            c.last_group = len(d[k]);
            c.digits += len(d[k]);
        } else if (d.is_word(k) && len(d[k]) <= 5) {
            for (std::size_t p = d[k].start; p < d[k].end; ++p)
                if (!is_ascii_alpha(d.text()[p])) return c;
            c.letters += len(d[k]);
        } else {
            break;
        }
        c.end_tok = ++k;
        if (k < d.size() && (d.is_number(k) || d.is_word(k))) continue;  // RX23: letters and digits glued
        if (punct_is(d, k, is_code_connector) && (is_digits(d, k + 1) || d.is_word(k + 1))) ++k;
        else break;
    }
    return c;
}

// Eleven-test of nine digits.
bool eleven_test(const char* digits) {
    long sum = 0;
    for (int i = 0; i < 8; ++i) sum += (9 - i) * (digits[i] - '0');
    sum -= digits[8] - '0';
    if (sum == 0) return false;
    return sum % 11 == 0;
}

// Eight to eleven digits starting with 0 but not 00 look like a phone
// number (0900-1515, 010-1234567, 0612345678).
bool looks_like_phone(const Code& c) {
    return c.letters == 0 && c.digits >= 8 && c.digits <= 11 && c.first[0] == '0' && c.first[1] != '0';
}

// rule_id_never_mobile: a mobile number (06 and eight digits, in any
// grouping) is a phone number, never an identifier, whatever word stands
// before it.
bool looks_like_mobile(const Code& c, std::size_t digits) {
    return c.letters == 0 && digits == 10 && c.first[0] == '0' && c.first[1] == '6';
}

// Three groups of digits shaped like d-m-y or an ISO date (2024-03-05), or
// two dates joined (03/04-05/04/2024, 3/4-5/4): dates, not a number.
bool looks_like_date(const Code& c) {
    if (c.letters != 0) return false;
    if (c.groups == 4 || c.groups == 5)
        return c.last_group <= 2 ? c.small_groups == c.groups : c.last_group == 4 && c.small_groups + 1 == c.groups;
    if (c.groups != 3) return false;
    if (c.group_size[0] <= 2 && c.group_size[1] <= 2) return true;
    return c.group_size[0] == 4 && c.group_size[1] == 2 && c.digits == 8 &&
           ((c.first[0] == '1' && c.first[1] == '9') || (c.first[0] == '2' && c.first[1] == '0'));
}

// The length of an IBAN per country code, in a table by its two letters:
// every word in capitals asks for it.
struct IbanLengths {
    struct Country {
        char code[3];
        unsigned char length;
    };
    static constexpr Country COUNTRIES[] = {
        {"AD", 24}, {"AT", 20}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24},
        {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22}, {"GR", 27},
        {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20},
        {"LV", 21}, {"MA", 28}, {"MC", 27}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25},
        {"RO", 24}, {"RS", 22}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"TN", 24}, {"TR", 26}, {"UA", 29},
    };
    unsigned char length[26][26] = {};
    constexpr IbanLengths() {
        for (const auto& c : COUNTRIES) length[c.code[0] - 'A'][c.code[1] - 'A'] = c.length;
    }
};
constexpr IbanLengths IBAN_LENGTHS;

// The names of health insurers and funds (rule_id_after_insurer), as
// written. A name in capitals ("VGZ") counts only in capitals; others in
// any case.
const std::string_view INSURER_NAMES[] = {
#include "engine/lang/nl/insurers.inc"
};

class InsurerNames {
public:
    InsurerNames() {
        for (std::string_view n : INSURER_NAMES) {
            Name name{from_utf8(n), true};
            if (name.text.empty()) continue;
            for (char32_t c : name.text) name.exact = name.exact && !is_ascii_lower(c) && !(c >= 0xDF && c <= 0xFF);
            by_last_[slot(name.text.back())].push_back(std::move(name));
        }
    }

    // A listed name ends right before code point `end` of the text, with no
    // letter or digit right before it. The names are kept by their last
    // code point, so that a text asks only those that end like it.
    bool ends_at(const Text& t, std::size_t end) const {
        if (end == 0) return false;
        for (const Name& n : by_last_[slot(t[end - 1])]) {
            const std::size_t k = n.text.size();
            if (k > end) continue;
            const std::size_t b = end - k;
            if (b > 0 && (is_ascii_alnum(t[b - 1]) || t[b - 1] >= 0xC0)) continue;
            bool same = true;
            for (std::size_t q = 0; q < k && same; ++q) {
                const char32_t a = t[b + q], c = n.text[q];
                same = n.exact ? a == c : simple_fold(a) == simple_fold(c);
            }
            if (same) return true;
        }
        return false;
    }

private:
    struct Name {
        Text text;
        bool exact;  // written in capitals: must match as written
    };
    // ASCII by its lower case; every other code point in slot 0.
    static std::size_t slot(char32_t c) { return c < 0x80 ? static_cast<std::size_t>(ascii_lower(c)) : 0; }
    std::vector<Name> by_last_[128];
};

// Whether an insurer's or fund's name ends right before code point `end`.
bool insurer_name_ends_at(const Document& d, std::size_t end) {
    static const InsurerNames names;
    return names.ends_at(d.text(), end);
}

struct Identifiers {
    static void at(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const Token& t = d[i];
        if (t.kind == TokenKind::number) {
            if (!starts_item(d, i)) return;
            if (may_be_long_code(d, i) && after_cue(d, i, out)) return;
            bsn(d, i, out);
        } else if (t.kind == TokenKind::word && is_ascii_upper(d.text()[t.start])) {
            if (!starts_item(d, i)) return;
            if (iban(d, i, out)) return;
            if (len(t) <= 5 && (is_digits(d, i + 1) || (punct_is(d, i + 1, is_code_connector) &&
                                                        (is_digits(d, i + 2) || letters_then_digits(d, i + 2)))))
                after_cue(d, i, out);
        }
    }

    // A second group of capitals before the digits: "CT-2403" in
    // "FV-CT-2403-11842".
    static bool letters_then_digits(const Document& d, std::size_t k) {
        return k < d.size() && d.is_word(k) && len(d[k]) <= 5 && is_ascii_upper(d.text()[d[k].start]) &&
               punct_is(d, k + 1, is_code_connector) && is_digits(d, k + 2);
    }

    // The number at token i can begin a code of enough digits for
    // after_cue(): it has enough digits itself, or a connector, a letter, a
    // digit or a blank and a digit follows it. Most numbers end at once and
    // are passed over without reading a code.
    static bool may_be_long_code(const Document& d, std::size_t i) {
        if (len(d[i]) >= MIN_DIGITS_STAFF || i + 1 >= d.size()) return len(d[i]) >= MIN_DIGITS_STAFF;
        const std::size_t k = i + 1;
        if (d.is_word(k) || d.is_number(k)) return true;
        if (punct_is(d, k, is_code_connector)) return true;
        return is_inline_space(d, k) && is_digits(d, k + 1);
    }

    // Token i is not glued to a preceding word, number or code.
    static bool starts_item(const Document& d, std::size_t i) {
        if (i == 0) return true;
        if (d.is_word(i - 1) || d.is_number(i - 1)) return false;
        if (punct_is(d, i - 1, [](char32_t c) { return c == U'+' || c == U'@' || c == U'_' || c == U'/'; }))
            return false;
        if (punct_is(d, i - 1, [](char32_t c) { return is_code_connector(c) || c == U','; }) &&
            (i >= 2 && (d.is_number(i - 2) || d.is_word(i - 2)))) {
            // "pat.nr.1234567": a dot after the cue word is fine.
            return punct_is(d, i - 1, [](char32_t c) { return c == U'.' || c == U'-'; }) && d.is_word(i - 2) &&
                   cue_at(d, i - 2) != Cue::none;
        }
        return true;
    }

    // id-after-label: a number or code after an identifier word.
    static bool after_cue(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        // Without a word or mark before it, a number has no cue: its code
        // need not be read.
        if (!cue_may_stand_before(d, i)) return false;
        const Code c = read_code(d, i);
        if (c.letters > c.digits) return false;
        if (c.end_tok < d.size() && (d.is_word(c.end_tok) || d.is_number(c.end_tok))) return false;
        // Three groups of digits: a date whatever the cue (such a code is
        // never followed by spaced groups), so the words before need no look.
        if (looks_like_date(c)) return false;
        // Too short, unless more groups of digits follow after a space.
        const bool spaced = c.letters == 0 && c.end_tok == i + 1 && is_inline_space(d, c.end_tok) &&
                            is_digits(d, c.end_tok + 1);
        if (c.digits < MIN_DIGITS_STAFF && !spaced) return false;
        const char* rule = "";
        const Cue cue = cue_before(d, i, &rule);
        if (cue == Cue::none) return rule_id_after_insurer(d, i, c, out) || rule_id_study_after_date(d, i, c, out);
        if (cue == Cue::coded && c.letters == 0) return false;
        std::size_t end_tok = c.end_tok, digits = c.digits;
        if (cue >= Cue::strong && spaced) spaced_groups(d, i, end_tok, digits);
        if (cue >= Cue::strong && spaced && end_tok == c.end_tok && rule_id_mixed_groups(d, i, end_tok, digits))
            rule = "rule_id_mixed_groups";
        if (digits < min_digits(cue) && !rule_id_lettered_code(c, cue)) return false;
        if (cue == Cue::weak && looks_like_phone(c)) return false;
        if (looks_like_mobile(c, digits)) return false;
        if (end_tok == c.end_tok && looks_like_date(c)) return false;
        if (const std::size_t e = rule_id_case_number_part(d, end_tok, c); e != end_tok) {
            end_tok = e;
            rule = "rule_id_case_number_part";
        }
        emit(out, d[i].start, d[end_tok - 1].end, Group::identifiers, rule);
        listed_codes(d, end_tok, c, out);
        return true;
    }

    // rule_id_lettered_code: after a word for a personal number, a code
    // of two letters or more and four digits counts, where digits alone
    // need five or six ("Dossiernr. KLM-0391", "cliëntnr. AB4471").
    static bool rule_id_lettered_code(const Code& c, Cue cue) {
        return cue >= Cue::strong && c.letters >= 2 && c.digits >= MIN_DIGITS_STAFF;
    }

    // rule_id_study_after_date: a code of capitals and six digits or more
    // alone in brackets (round or square), or before a comma there, right
    // after the date of an examination: the study's accession number ("CT
    // 01-02-2024 (XRA24030157, dr. X)", "MRI 25-01 [RAD24021104]: ...").
    static bool rule_id_study_after_date(const Document& d, std::size_t i, const Code& c,
                                         std::vector<Candidate>& out) {
        if (c.letters == 0 || c.letters > 5 || c.digits < MIN_DIGITS || !d.is_word(i)) return false;
        if (!punct_is(d, i - 1, [](char32_t x) { return x == U'(' || x == U'['; }) ||
            !punct_is(d, c.end_tok, [](char32_t x) { return x == U')' || x == U']' || x == U','; }))
            return false;
        const std::size_t j = prev_solid(d, i - 1);  // the date's last number
        if (j == NPOS || j < 2 || (ndigits(d, j) != 2 && ndigits(d, j) != 4) ||
            !punct_is(d, j - 1, [](char32_t x) { return is_dash(x) || x == U'/' || x == U'.'; }) ||
            ndigits(d, j - 2) == 0 || ndigits(d, j - 2) > 2)
            return false;
        emit(out, d[i].start, d[c.end_tok - 1].end, Group::identifiers, "rule_id_study_after_date");
        return true;
    }

    // rule_id_case_number_part: the second part of a court's case number
    // after a slash, the letters of the kind of case in capitals and a
    // number ("C/13/712345 / FA RK 22-1187", "C/09/55120 / KG ZA 24-118"),
    // joins the first part in one span. `end_tok` ends the first part, a
    // code in parts; returns the end of the second, or `end_tok`.
    static std::size_t rule_id_case_number_part(const Document& d, std::size_t end_tok, const Code& c) {
        if (c.groups < 2) return end_tok;
        std::size_t k = end_tok;
        if (is_inline_space(d, k)) ++k;
        if (!punct_is(d, k, [](char32_t x) { return x == U'/'; }) || !is_inline_space(d, k + 1)) return end_tok;
        k += 2;
        int words = 0;
        for (; words < 3 && d.is_word(k) && len(d[k]) >= 2 && len(d[k]) <= 3 && is_inline_space(d, k + 1); ++words) {
            for (std::size_t p = d[k].start; p < d[k].end; ++p)
                if (!is_ascii_upper(d.text()[p])) return end_tok;
            k += 2;
        }
        if (words == 0 || !is_digits(d, k)) return end_tok;
        const Code second = read_code(d, k);
        if (second.letters != 0 || second.digits < 4 || second.groups < 2) return end_tok;
        if (second.end_tok < d.size() && (d.is_word(second.end_tok) || d.is_number(second.end_tok))) return end_tok;
        return second.end_tok;
    }

    // rule_id_after_insurer: a number right after the name of a health
    // insurer or fund ("Verz: Menzis 190084572", "Zilveren Kruis
    // 164428351", "VGZ: 301178456"): the policy or membership number, the
    // name not in its span. Six digits or more, not a phone number, a date
    // or two years, and no amount ("Menzis 250000 euro").
    static bool rule_id_after_insurer(const Document& d, std::size_t i, const Code& c,
                                      std::vector<Candidate>& out) {
        if (c.digits < MIN_DIGITS || c.letters != 0 || looks_like_phone(c) || looks_like_date(c)) return false;
        if (c.groups <= 2 && c.group_size[0] <= 4 && c.group_size[1] <= 4) return false;
        if (c.end_tok < d.size() && (d.is_word(c.end_tok) || d.is_number(c.end_tok))) return false;
        if (!insurer_before(d, i)) return false;
        if (const std::size_t j = next_solid(d, c.end_tok - 1);
            j != NPOS && word_in(d, j, {"euro", "eur", "verzekerden", "klanten", "leden", "mensen"}))
            return false;
        emit(out, d[i].start, d[c.end_tok - 1].end, Group::identifiers, "rule_id_after_insurer");
        return true;
    }

    // An insurer's or fund's name ends right before token i, with a blank
    // and at most a colon, comma, dash or slash between.
    static bool insurer_before(const Document& d, std::size_t i) {
        if (i < 2 || !is_inline_space(d, i - 1) || len(d[i - 1]) > 2) return false;
        std::size_t e = i - 1;  // the token after the name
        if (punct_is(d, e - 1, [](char32_t c) { return c == U':' || c == U',' || is_dash(c) || c == U'/'; })) {
            e -= 1;
            if (e >= 1 && is_inline_space(d, e - 1) && len(d[e - 1]) == 1) e -= 1;
        }
        if (e == 0 || !(d.is_word(e - 1) || punct_is(d, e - 1, [](char32_t c) { return c == U'.'; }))) return false;
        return insurer_name_ends_at(d, d[e - 1].end);
    }

    // rule_id_mixed_groups: a number after a word for a personal number in
    // groups of two to four digits with single spaces, where the groups of
    // id-grouped-after-label do not fit ("lidnr. 0912 44 781", "Patiëntnr.
    // : 00 4471 9920"): at least two groups and one of three digits or more;
    // a group of two only before another group or the end of the phrase.
    // Moves `end_tok` past the groups and counts their digits.
    static bool rule_id_mixed_groups(const Document& d, std::size_t first, std::size_t& end_tok,
                                     std::size_t& digits) {
        std::size_t k = first, n = 0, groups = 0, longest = 0, last = first;
        for (;;) {
            const std::size_t g = ndigits(d, k);
            if (g < 2 || g > 4) break;
            const std::size_t e = k + 1;
            if (e < d.size() && (d.is_word(e) || d.is_number(e) ||
                                 (punct_is(d, e, is_code_connector) && e + 1 < d.size() && d.is_number(e + 1))))
                break;
            const bool more = is_inline_space(d, e) && len(d[e]) == 1 && ndigits(d, e + 1) >= 2;
            if (!more && g < 3) {
                const std::size_t after = next_solid(d, k);
                if (after != NPOS && (d.is_word(after) || d.is_number(after))) break;
            }
            n += g, ++groups, longest = std::max(longest, g), last = e;
            if (!more) break;
            k = e + 1;
        }
        if (groups < 2 || longest < 3) return false;
        end_tok = last;
        digits = n;
        return true;
    }

    static std::size_t min_digits(Cue cue) {
        return cue == Cue::staff ? MIN_DIGITS_STAFF : cue == Cue::strong ? MIN_DIGITS_STRONG : MIN_DIGITS;
    }

    // id-listed-after-label: more codes of the same form listed after one
    // found after its label ("Monsternr.: K24-11830 / K24-11831", "BSN
    // ... , ..."): joined by a slash, a comma or "en".
    static void listed_codes(const Document& d, std::size_t k, const Code& first, std::vector<Candidate>& out) {
        for (int listed = 0; listed < 4; ++listed) {
            if (is_inline_space(d, k)) ++k;
            k = after_bracketed_word(d, k);
            if (punct_is(d, k, [](char32_t c) { return c == U'/' || c == U','; })) ++k;
            else if (k < d.size() && d.is_word(k) && word_in(d, k, {"en"})) ++k;
            else return;
            if (is_inline_space(d, k)) ++k;
            if (k >= d.size() || !(d.is_number(k) || d.is_word(k))) return;
            const Code c = read_code(d, k);
            if (c.digits != first.digits || c.letters != first.letters || c.groups != first.groups) return;
            if (c.end_tok < d.size() && (d.is_word(c.end_tok) || d.is_number(c.end_tok))) return;
            emit(out, d[k].start, d[c.end_tok - 1].end, Group::identifiers);
            k = c.end_tok;
        }
    }

    // Past a short remark in brackets after a code ("K24-11830 (bloed),
    // K24-11831 (urine)"): one word, then a space or nothing. Returns k when
    // none stands there.
    static std::size_t after_bracketed_word(const Document& d, std::size_t k) {
        if (!punct_is(d, k, [](char32_t c) { return c == U'('; }) || k + 2 >= d.size() || !d.is_word(k + 1) ||
            !punct_is(d, k + 2, [](char32_t c) { return c == U')'; }))
            return k;
        k += 3;
        return is_inline_space(d, k) ? k + 1 : k;
    }

    // id-grouped-after-label: a number after an identifier word written in
    // groups of three or four digits with single spaces ("polisnr 1234 5678
    // 90"; only the last group may be shorter, and only at the end of a
    // phrase). Moves `end_tok` past the groups and counts their digits.
    static void spaced_groups(const Document& d, std::size_t first, std::size_t& end_tok, std::size_t& digits) {
        const std::size_t g0 = ndigits(d, first);
        if (g0 == 1) return digit_by_digit(d, first, end_tok, digits);
        if (g0 < 3 || g0 > 4) return;
        std::size_t k = first + 1, n = g0, groups = 1;
        while (k + 1 < d.size() && d.is_space(k) && d[k].newlines == 0 && len(d[k]) == 1) {
            const std::size_t g = ndigits(d, k + 1);
            if (g < 2 || g > 4) break;
            const std::size_t e = k + 2;
            // The group ends there: no letters, digits or code after it.
            if (e < d.size() && (d.is_word(e) || d.is_number(e) ||
                                 (punct_is(d, e, is_code_connector) && e + 1 < d.size() && d.is_number(e + 1))))
                break;
            if (g < 3) {
                // A short last group only before punctuation or the line end
                // ("1234 5678 90."), not before a word ("12 maart").
                const std::size_t after = next_solid(d, e - 1);
                if (after != NPOS && (d.is_word(after) || d.is_number(after))) break;
            }
            k = e, n += g, ++groups;
            if (g < 3) break;
        }
        if (groups < 2) return;
        end_tok = k;
        digits = n;
    }

    // A number read out digit by digit, as a dictated letter writes it
    // ("patiëntnummer 6 4 1 2 2 9 0"): at least six single digits with
    // single spaces, nothing glued after the last.
    static void digit_by_digit(const Document& d, std::size_t first, std::size_t& end_tok, std::size_t& digits) {
        std::size_t k = first + 1, n = 1;
        while (k + 1 < d.size() && is_inline_space(d, k) && len(d[k]) == 1 && ndigits(d, k + 1) == 1) k += 2, ++n;
        if (n < 6) return;
        if (k < d.size() && (d.is_word(k) || d.is_number(k))) return;
        end_tok = k;
        digits = n;
    }

    // Nine digits passing the eleven-test, plain or grouped 4-2-3 / 3-3-3
    // with dots or single spaces.
    static void bsn(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        // Nine digits in one piece, or a first group of four or three.
        if (const std::size_t g0 = ndigits(d, i); g0 != 9 && g0 != 4 && g0 != 3) return;
        char digits[9];
        std::size_t n = 0, k = i, last = i;
        char32_t sep = 0;
        for (int groups = 0; groups < 3 && k < d.size(); ++groups) {
            const std::size_t g = ndigits(d, k);
            if (g == 0 || n + g > 9) return;
            for (std::size_t p = d[k].start; p < d[k].end; ++p) digits[n++] = static_cast<char>(d.text()[p]);
            last = k;
            if (n == 9) break;
            // The next group after one dot or one space.
            if (k + 2 >= d.size()) return;
            char32_t s = 0;
            if (punct_is(d, k + 1, [](char32_t c) { return c == U'.'; })) s = U'.';
            else if (d.is_space(k + 1) && d[k + 1].newlines == 0 && len(d[k + 1]) == 1) s = U' ';
            else return;
            if (sep && s != sep) return;
            sep = s;
            k += 2;
        }
        if (n != 9) return;
        // Grouped forms: 4-2-3 or 3-3-3 only.
        if (last != i) {
            const std::size_t g1 = ndigits(d, i), g2 = ndigits(d, i + 2);
            if (!((g1 == 4 && g2 == 2) || (g1 == 3 && g2 == 3))) return;
        }
        // Not the head of a longer number or code.
        const std::size_t e = last + 1;
        if (e < d.size()) {
            if (d.is_word(e) || d.is_number(e)) return;
            if (punct_is(d, e, [](char32_t c) { return is_code_connector(c) || c == U','; }) &&
                e + 1 < d.size() && d.is_number(e + 1))
                return;
            // A space and another group of digits: part of a longer number.
            if (sep == U' ' && d.is_space(e) && d[e].newlines == 0 && len(d[e]) == 1 && is_digits(d, e + 1) &&
                ndigits(d, e + 1) <= 4)
                return;
        }
        if (!eleven_test(digits)) return;
        emit(out, d[i].start, d[last].end, Group::identifiers);
    }

    // id-iban: an account number of a country that uses IBAN, in one piece
    // or in groups of four (NL91 ABNA 0417 1643 00, BE68 5390 0754 7034,
    // DE89 3704 0044 0532 0130 00), with the right length for its country
    // and valid check digits (ISO 7064 mod 97).
    static bool iban(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const Text& s = d.text();
        const std::size_t p0 = d[i].start;
        if (p0 + 4 > s.size()) return false;
        const char32_t c0 = s[p0], c1 = s[p0 + 1];
        if (!is_ascii_upper(c1)) return false;
        const std::size_t want = iban_length(static_cast<char>(c0), static_cast<char>(c1));
        if (want == 0) return false;
        char buf[34];
        std::size_t n = 0, p = p0;
        while (p < s.size() && n < want) {
            const char32_t c = s[p];
            if (is_ascii_digit(c) || is_ascii_upper(c)) {
                buf[n++] = static_cast<char>(c);
                ++p;
            } else if (c == U' ' && n % 4 == 0 && n > 0 && p + 1 < s.size() && is_ascii_alnum(s[p + 1])) {
                ++p;
            } else {
                break;
            }
        }
        if (n != want || (p < s.size() && is_ascii_alnum(s[p]))) return false;
        for (std::size_t k = 2; k < 4; ++k)
            if (!is_ascii_digit(static_cast<unsigned char>(buf[k]))) return false;
        // The national part of the two home countries has a fixed shape: a
        // bank code of four letters and ten digits (NL), twelve digits (BE).
        if (c0 == U'N' && c1 == U'L') {
            for (std::size_t k = 4; k < 8; ++k)
                if (!is_ascii_upper(static_cast<unsigned char>(buf[k]))) return false;
            for (std::size_t k = 8; k < 18; ++k)
                if (!is_ascii_digit(static_cast<unsigned char>(buf[k]))) return false;
        } else if (c0 == U'B' && c1 == U'E') {
            for (std::size_t k = 4; k < 16; ++k)
                if (!is_ascii_digit(static_cast<unsigned char>(buf[k]))) return false;
        } else {
            // Elsewhere at least half of the national part is digits, so
            // that words in capitals do not pass by chance.
            std::size_t digits = 0;
            for (std::size_t k = 4; k < want; ++k) digits += is_ascii_digit(static_cast<unsigned char>(buf[k]));
            if (2 * digits < want - 4) return false;
        }
        if (iban_remainder(buf, want) == 1) {
            emit(out, p0, p, Group::identifiers);
            return true;
        }
        // rule_iban_after_account_word: the national shape of the two home
        // countries (checked above) after a word for an account is an
        // account number, whatever its check digits.
        if (!(c0 == U'N' && c1 == U'L') && !(c0 == U'B' && c1 == U'E')) return false;
        if (!account_word_before(d, i)) return false;
        emit(out, p0, p, Group::identifiers, "rule_iban_after_account_word");
        return true;
    }

    // ISO 7064 mod 97 of the `want` characters of an IBAN: the first four
    // moved to the end, letters counting 10..35.
    static int iban_remainder(const char* buf, std::size_t want) {
        int rem = 0;
        for (std::size_t k = 0; k < want; ++k) {
            const char c = buf[(k + 4) % want];
            if (c >= '0' && c <= '9') rem = (rem * 10 + (c - '0')) % 97;
            else rem = (rem * 100 + (c - 'A' + 10)) % 97;
        }
        return rem;
    }

    // A word for a bank account among the three words before token i on
    // its line ("IBAN:", "rekeningnr.", "bankrekening", "op rekening", "rek.
    // nr.").
    static bool account_word_before(const Document& d, std::size_t i) {
        std::size_t j = i;
        for (int words = 0, steps = 0; words < 3 && steps < 8; ++steps) {
            j = prev_solid(d, j);
            if (j == NPOS) return false;
            if (!d.is_word(j)) continue;
            ++words;
            WordBuf b;
            const auto w = lower(d, j, b);
            if (ACCOUNT_LIST.contains(w)) return true;
        }
        return false;
    }

    // The length of an IBAN of the country with code c0 c1, or 0 for a
    // country that has none (or is not listed).
    static std::size_t iban_length(char c0, char c1) {
        if (c0 < 'A' || c0 > 'Z' || c1 < 'A' || c1 > 'Z') return 0;
        return IBAN_LENGTHS.length[c0 - 'A'][c1 - 'A'];
    }
};

}  // namespace

void identifiers_at(const Document& d, std::size_t i, std::vector<Candidate>& out) { Identifiers::at(d, i, out); }

}  // namespace nimbrel::engine
