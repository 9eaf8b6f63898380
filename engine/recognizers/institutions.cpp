// Named institutions: hospitals, practices, care homes, pharmacies, schools,
// employers.
//
// - Listed institutions (the lookup data), also of several words.
// - A type word followed by a capitalised name: "Huisartsenpraktijk De
//   Esdoorn", "apotheek De Vijzel", "GGZ Waterweide", "Thuiszorg Heuvelrug-Oost";
//   the type word is inside the span, a leading article is not. Compounds
//   of a type word count as type words ("Verloskundigenpraktijk",
//   "Transportbedrijf", "Kraamzorg").
// - A capitalised name before a capitalised type word: "Beekdal
//   Gasthuis", "Sint Laurens Ziekenhuis", "Veenland Hartcentrum"; with a
//   qualifier only ("Medisch Centrum", "Service Apotheek") the name follows.
// - One word ending in ziekenhuis/gasthuis after a name part:
//   "Veengasthuis", "Sint Gerlachziekenhuis".
// - An employer after "werkt ... bij" (over a count of days with a slash,
//   "werkt 4 dgn/wk bij X") or right after "werkt voor"; a place there is
//   the employer where a town follows ("werkt bij X in Leeuwarden"); a
//   given name before the particles of a surname is a person.
// - A name part found with a type word, later written alone.
//
// The rules by name, in the order they run: institution_listed (a name as
// the label of its number, "X-nr", is none: institution_number_label; a
// listed name of one word that is also a word counts by its capital inside
// a sentence: institution_listed_word_inside_sentence; a listed acronym
// before a date is no other abbreviation; a unit after a slash belongs to
// it, "X/Toeslagen"; a listed name with a prefix in lower case, "i-X"; an
// ampersand for the "en" of a listed name, "Kind & Gezin"),
// institution_hospital_compound, institution_name_before_type and
// institution_type_before_name (tried in this order at each word);
// institution_employer; place_after_institution (a location);
// institution_short_mention. Within these: institution_listed_town_apart
// (a listed name that ends in its town leaves the town out),
// institution_department_apart (a clinic, centre, department or section
// named by ordinary words is no institution), institution_code_apart (a code
// after a type word), institution_type_with_year ("Centrum '68"),
// institution_type_with_long_place ("Thuiszorg Ouderkerk aan de Amstel")
// and institution_generic_with_town ("Openbaar Lyceum Winsum");
// institution_listed_pair joins two listed names by an ampersand;
// institution_listed_phrase_apart leaves a listed name of ordinary words
// that opens a sentence with its other words in lower case ("Kind en gezin
// zijn ...");
// institution_employer_person_apart leaves a person after "werkt bij";
// institution_compass_compound keeps a hyphenated point of the compass
// after the type word ("Centrum Noord-Oost"); institution_split_compound
// ("Zwem- en Reddingsbrigade X") and institution_phrase_in_name ("Tandzorg
// in de Wijk X") widen a type-first find; a name may open with "Gebr." and
// the particles of a surname ("Transportbedrijf Gebr. van der Wiel"); institution_group_with_town
// ("AZ Oostkust Brugge": the town of the campus stays a place) and institution_type_of_region ("ROC van
// Flevoland"); institution_descriptor_before_abbreviation leaves a type
// word in lower case before a type written short ("dagverzorgingscentrum
// WZC X": the recall rules take "WZC X"); institution_school_branch takes
// the branch of a school named after its street or in no list ("X College
// Rozenpark"), not a town; institution_meeting_apart: a word for a meeting
// or a report, or a compound ending in one, is no name before a type word
// ("Zorgoverleg Thuiszorg", "VERSLAG THUISZORG").
// institution_department_apart also leaves an adjective of a field before a
// unit's type word alone ("Oncologisch Centrum").
// institution_branch_with_place: an organisation that works through local
// branches (a movement, a senior or volunteer organisation, meals at home,
// a food bank) and the town of its branch are one name ("Tafeltje Dekje
// Assen", "OKRA Wevelgem"), listed or of the word data;
// institution_employer_town_apart: after "werkt bij" a listed employer
// leaves the town of its branch a place ("werkt bij Lidl Zwolle");
// institution_descriptor_before_brand: a type word in lower case or written
// short before a listed name describes it and stays out ("interimkantoor
// X", "KDV X"); institution_branch_street: a listed chain and the street
// its branch is named after, with no house number ("X Julianalaan").
#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_words.h"

namespace nimbrel::engine::dutch {

namespace {

bool is_apos(const Scan& s, std::size_t i) { return s.ch(i, U'\'') || s.ch(i, U'\u2019'); }

// A word that can be part of an institution's name.
bool name_word(const Scan& s, std::size_t i) {
    if (!s.word(i) || !s.cap(i)) return false;
    if (s.ch(i + 1, U':')) return false;
    if (s.ctx_has(i, CW_MONTH_DAY | CW_TITLE) && !s.ctx_has(i, CW_STREET_QUAL)) return false;
    if (s.ctx_has(i, CW_LABEL | CW_RELATION | CW_ROLE) && s.common(i) && !s.ctx_has(i, CW_DIRECTION)) return false;
    if (s.lex_has(i, LEX_MEDICAL_WORD) && !s.lex_has(i, LEX_PLACE | LEX_SURNAME | LEX_INSTITUTION)) return false;
    return true;
}

// The token after the article, infixes, "Sint" or "Gebr." that may lead a
// name word at i ("De", "Het", "Den", "'t", "Van der", "St.", "Gebr. van
// der"), or i.
std::size_t after_name_lead(const Scan& s, std::size_t i) {
    std::size_t w = i;
    if (is_apos(s, w) && s.word(w + 1) && s.is(w + 1, "t") && s.inline_space(w + 2)) w = w + 3;
    else if (s.word(w) && s.cap(w) && (s.is(w, "de") || s.is(w, "het") || s.is(w, "den")) &&
             s.inline_space(w + 1))
        w = w + 2;
    else if (s.word(w) && s.cap(w) && s.ctx_has(w, CW_INFIX) && parse_infixes(s, w) > w &&
             s.inline_space(parse_infixes(s, w)))
        w = parse_infixes(s, w) + 1;  // "Van Oort", "Van der Sluis"
    else if (s.word(w) && s.cap(w) && s.is(w, "gebr") && s.ch(w + 1, U'.') && s.inline_space(w + 2)) {
        // "Gebr. van der Wiel": the brothers of a family firm and their
        // surname with its particles.
        w = w + 3;
        const std::size_t f = parse_infixes(s, w);
        if (s.lower(w) && f > w && s.inline_space(f)) w = f + 1;
    } else if (s.word(w) && s.cap(w) && (s.is(w, "st") || s.is(w, "sint"))) {
        if (s.ch(w + 1, U'.') && s.inline_space(w + 2)) w = w + 3;
        else if (s.inline_space(w + 1) || s.ch(w + 1, U'-')) w = w + 2;
    }
    return w;
}

// The name after a type word, starting at token j: returns the token index
// after the name and the number of content words, or j when none.
std::size_t parse_name_after(const Scan& s, std::size_t j, int* content) {
    std::size_t end = j;
    int n = 0;
    std::size_t i = j;
    for (int guard = 0; guard < 8; ++guard) {
        const std::size_t w = after_name_lead(s, i);
        if (!name_word(s, w)) break;
        if (w != i && s.ctx_has(w, CW_INFIX) && !s.caps(w)) break;
        std::size_t e = w + 1;
        // Hyphen compounds: "Heuvelrug-Oost", "Maas-Waal", "Berg- en Dalstreek"
        while (s.ch(e, U'-')) {
            if (s.word(e + 1) && s.cap(e + 1)) { e = e + 2; continue; }
            if (s.inline_space(e + 1) && s.word(e + 2) && s.is(e + 2, "en") && s.inline_space(e + 3) &&
                name_word(s, e + 4)) {
                e = e + 5;
                continue;
            }
            break;
        }
        ++n;
        end = e;
        i = e;
        // Joiners: "&", "en", "e.o.", "Zn."
        if (!s.inline_space(i)) break;
        std::size_t k = i + 1;
        if (s.ch(k, U'&') && s.inline_space(k + 1)) {
            if (s.word(k + 2) && s.is(k + 2, "zn") && s.ch(k + 3, U'.')) { end = k + 4; break; }
            if (name_word(s, k + 2)) { i = k + 2; continue; }
            break;
        }
        if (s.word(k) && s.is(k, "en") && s.inline_space(k + 1) && name_word(s, k + 2)) {
            i = k + 2;
            continue;
        }
        if (s.word(k) && s.is(k, "e") && s.ch(k + 1, U'.') && s.word(k + 2) && s.is(k + 2, "o") &&
            s.ch(k + 3, U'.')) {
            end = k + 4;
            break;
        }
        if (name_word(s, k) && !s.ctx_has(k, CW_INST_COMPOUND)) {
            // A place after a complete name ends it ("... Ziekenhuis Oudewater") only
            // for name-first institutions; here the words run on.
            i = k;
            continue;
        }
        break;
    }
    if (content) *content = n;
    return end;
}

// Capitalised name words before token t (a capitalised type word) on the
// same line: returns the first token of the name, or t. `proper` tells
// whether any of them is more than a qualifier.
std::size_t parse_name_before(const Scan& s, std::size_t t, bool* proper) {
    std::size_t begin = t;
    *proper = false;
    std::size_t j = t;
    for (int guard = 0; guard < 4; ++guard) {
        if (j < 2 || !s.inline_space(j - 1)) break;
        std::size_t w = j - 2;
        // hyphen compound ending at w
        std::size_t f = w;
        while (f >= 2 && s.ch(f - 1, U'-') && s.word(f - 2)) f -= 2;
        if (!s.word(f) || !s.cap(f)) break;
        if (s.ctx_has(f, CW_TITLE | CW_LABEL | CW_MONTH_DAY | CW_PLACE_PREP | CW_RELATION | CW_ROLE) &&
            !s.ctx_has(f, CW_STREET_QUAL))
            break;
        const bool qual = s.ctx_has(f, CW_INST_QUAL);
        const bool saint = s.is(f, "sint") || s.is(f, "st");
        if (!qual && !saint && f == w && s.common(f) && s.lex_has(f, LEX_FREQUENT_WORD) &&
            !s.lex_has(f, LEX_PLACE | LEX_INSTITUTION))
            break;
        // Rule institution_meeting_apart: "Zorgoverleg Thuiszorg".
        if (s.func(f) || meeting_word(s, f)) break;
        // an acronym such as a department before the name
        if (s.caps(f) && s.len(f) <= 4 && !s.lex_has(f, LEX_PLACE | LEX_INSTITUTION)) break;
        if (s.lex_has(f, LEX_MEDICAL_WORD) && !s.lex_has(f, LEX_PLACE | LEX_INSTITUTION)) break;
        if (!qual) *proper = true;
        begin = f;
        j = f;
        if (s.line_start(f)) break;
    }
    return begin;
}

// How strongly the words before token i announce an institution.
//   2: an article after a preposition or a care verb ("in het X", "naar
//      het X", "opgenomen in X"): persons and places take no article;
//   1: a bare preposition ("bij X", "naar X"): also said of persons and
//      places, so the word must be neither;
//   0: no such context.
int institution_context(const Scan& s, std::size_t i) {
    const std::size_t p = s.prev(i);
    if (p == NONE || !s.word(p) || s.cap(p)) return 0;
    const std::size_t q = s.prev(p);
    const bool q_word = q != NONE && s.word(q);
    if (s.is(p, "het") && q_word &&
        (s.is(q, "in") || s.is(q, "naar") || s.is(q, "bij") || s.is(q, "uit") || s.is(q, "van") ||
         s.is(q, "vanuit") || s.is(q, "door") || s.is(q, "via")))
        return 2;
    if ((s.is(p, "in") || s.is(p, "bij")) && q_word &&
        (s.is(q, "opgenomen") || s.is(q, "behandeld") || s.is(q, "verpleegd") || s.is(q, "geopereerd") ||
         s.is(q, "gezien") || s.is(q, "onderzocht") || s.is(q, "bevallen") || s.is(q, "overleden") ||
         s.is(q, "behandeling") || s.is(q, "opname") || s.is(q, "gevolgd")))
        return 2;
    if (s.is(p, "bij") || s.is(p, "naar") || s.is(p, "via") || s.is(p, "vanuit")) return 1;
    return 0;
}

// Words that follow the name part of many listed institutions ("X Groep",
// "X Ziekenhuis"): a capitalised word is a short form of a listed
// institution when one of these after it is listed.
const std::string_view INSTITUTION_TAILS[] = {
    "groep", "zorggroep", "zorg", "ziekenhuis", "ziekenhuizen", "gasthuis", "ggz", "kliniek",
    "klinieken", "mc", "umc", "medisch centrum", "zorgcentra", "zorgcentrum", "centrum",
    "jeugdzorg", "ouderenzorg", "verslavingszorg", "thuiszorg", "revalidatie", "psychiatrie",
};

// True when word token i is a listed institution written short: the word
// alone is listed, or it begins a listed name that one of the usual tails
// completes.
// `memo` keeps the answer per word for the rest of the call.
bool listed_short_form(const Scan& s, std::size_t i, std::string& k,
                       std::unordered_map<std::string, bool>& memo) {
    if (s.lex_has(i, LEX_INSTITUTION)) return true;
    if (!s.lex_has(i, LEX_PREFIX)) return false;
    k.clear();
    s.key_into(i, k);
    if (const auto it = memo.find(k); it != memo.end()) return it->second;
    const std::size_t base = k.size();
    bool found = false;
    for (std::string_view tail : INSTITUTION_TAILS) {
        k.resize(base);
        k += ' ';
        k += tail;
        if (s.lex.lookup(k) & LEX_INSTITUTION) { found = true; break; }
    }
    k.resize(base);
    memo.emplace(k, found);
    return found;
}

struct Found {
    std::size_t a, b;
    std::size_t name_a, name_b;  // the name part, for later short mentions
};

// When the words from token w to token last (inclusive) are exactly one
// known place, returns w; else NONE.
std::size_t split_place(const Scan& s, std::size_t w, std::size_t last, std::string& k) {
    if (!s.word(w) || !s.cap(w) || s.caps(w) || s.ctx_has(w, CW_DIRECTION)) return NONE;
    std::uint32_t pf = 0;
    const std::size_t pe = place_phrase_end(s, w, &pf, k);
    if (pe != last + 1 || !(pf & LEX_PLACE) || (pf & LEX_COUNTRY)) return NONE;
    return w;
}

// A date opens at number token n: a day and a month word ("4 januari"), or
// digits joined by dashes or slashes ("4-1-2024").
bool date_at(const Scan& s, std::size_t n) {
    if (s.inline_space(n + 1) && s.word(n + 2) && s.ctx_has(n + 2, CW_MONTH_DAY) && s.len(n + 2) >= 3) return true;
    return (s.ch(n + 1, U'-') || s.ch(n + 1, U'/')) && s.number(n + 2) && (s.ch(n + 3, U'-') || s.ch(n + 3, U'/')) &&
           s.number(n + 4);
}

// A listed acronym ("MCL") at word i before a number, or before a
// lower-case word without an article or preposition before it, is some
// other abbreviation ("MCL graad 1"); "in het UMCG opgenomen" is not.
bool other_abbreviation(const Scan& s, std::size_t i) {
    if (!s.caps(i) || s.len(i) > 5) return false;
    const std::size_t nx = s.next(i);
    const std::size_t pv = s.prev(i);
    const bool introduced =
        pv != NONE && s.word(pv) && !s.cap(pv) && (s.func(pv) || s.ctx_has(pv, CW_PLACE_PREP));
    if (nx != NONE && s.number(nx) && date_at(s, nx)) return false;  // "besluit CIZ 4 januari"
    return nx != NONE && (s.number(nx) || (s.lower(nx) && !s.ctx_has(nx, CW_PLACE_PREP) && !introduced));
}

// Rule institution_listed_phrase_apart: a listed name of several ordinary
// words ("Kind en Gezin", "De Lijn", "Veilig Thuis") that opens a line or a
// sentence, its words after the first in lower case, is the words
// themselves ("Kind en gezin zijn ...", "De lijn is ...", "Veilig thuis
// gekomen"): the capital says nothing there, and the name writes its words
// with capitals. Tokens a to b (exclusive) are the listed name.
bool ordinary_phrase_at_start(const Scan& s, std::size_t a, std::size_t b) {
    if (!s.common(a) || !(s.line_start(a) || s.sentence_start(a))) return false;
    for (std::size_t t = a + 1; t < b; ++t) {
        if (!s.word(t)) continue;
        if (!s.lower(t) || !(s.common(t) || s.func(t))) return false;
    }
    return true;
}

// Rule institution_listed_word_inside_sentence: a listed name of one word
// that is also a word ("Humanitas", "OKRA") counts where its capital says
// so: inside a sentence after a word in lower case, an opening bracket or
// the comma of a list, not among the most frequent words, terms of medicine or eponyms.
bool capital_inside_sentence(const Scan& s, std::size_t i) {
    if (s.lex_has(i, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_EPONYM) || s.line_start(i) || s.sentence_start(i))
        return false;
    // A capitalised word after it opens a longer name, which the recall
    // rules take ("X Haren", "X Reclassering").
    if (s.inline_space(i + 1) && s.word(i + 2) && s.cap(i + 2)) return false;
    const std::size_t p = s.prev(i);
    if (p == NONE) return false;
    if (s.ch(p, U'(')) return true;
    // In a list: after a comma that follows a word in lower case or a
    // closing bracket ("schulden bij X (premie), Y"), not in a row of
    // capitalised words ("Wonen, Zorg").
    if (s.ch(p, U',')) {
        const std::size_t q = s.prev(p);
        return q != NONE && (s.ch(q, U')') || (s.word(q) && s.lower(q)));
    }
    return s.word(p) && s.lower(p);
}

// Whether the words [i, j] of a listed name being read and "en" open a
// listed name; then `k` holds that key and a space. `sep1` is the separator
// after word i while `k` is still empty (see listed_end).
bool ampersand_as_en(const Scan& s, std::size_t i, std::size_t j, char sep1, std::string& k) {
    std::string t;
    if (j == i) {
        t = s.key(i);
    } else if (sep1 != 0) {
        t = s.key(i);
        t += sep1;
        s.key_into(j, t);
    } else {
        t = k;
    }
    t += " en";
    if (!(s.lex.lookup(t) & LEX_PREFIX)) return false;
    k = std::move(t);
    k += ' ';
    return true;
}

// Rule institution_listed: the longest listed institution at capitalised
// word i, also a listed name written short where the words before announce
// an institution. Returns the end or NONE.
std::size_t listed_end(const Scan& s, std::size_t i, std::string& k,
                       std::unordered_map<std::string, bool>& short_forms) {
    k.clear();
    std::string k2;
    std::size_t best = NONE, typed_end = NONE, j = i;
    // The separator after the first word while `k` is still empty: two
    // words are looked up by pair, the key is built for a third.
    char sep1 = 0;
    auto join = [&](char c) {
        if (j == i) {
            sep1 = c;
            return;
        }
        if (sep1 != 0) {
            s.key_into(i, k);
            k += sep1;
            s.key_into(j, k);
            sep1 = 0;
        }
        k += c;
    };
    for (int words = 0; words < 6 && j < s.size(); ++words) {
        if (!s.word(j)) break;
        std::uint32_t f;
        if (j == i) {
            f = s.lex_flags(i);  // cached
        } else if (sep1 != 0) {
            f = s.pair_flags(i, sep1, j);
        } else {
            s.key_into(j, k);
            f = s.lex.lookup(k);
        }
        if ((f & LEX_INSTITUTION) && (j > i || !s.common(i) || capital_inside_sentence(s, i))) {
            // Rule institution_listed_town_apart: a listed name that ends in
            // its town ("Zonneveld Winsum", "Sint Ansgar Ziekenhuis Haaksbergen")
            // keeps the town apart where the name before it is listed too
            // or ends in a type word; the town is then a place of its own.
            const std::size_t before = best != NONE ? best : typed_end;
            if (before != NONE && s.inline_space(before) && before + 1 == split_place(s, before + 1, j, k2)) {
                best = before;
                break;
            }
            best = j + 1;
        }
        if (j > i && s.cap(j) && s.ctx_has(j, CW_INST_COMPOUND)) typed_end = j + 1;
        if (s.ch(j + 1, U'-') && s.word(j + 2) && s.cap(j + 2)) {
            join('-');
            j += 2;
            continue;
        }
        if ((f & LEX_PREFIX) && s.inline_space(j + 1) && s.word(j + 2)) {
            join(' ');
            j += 2;
            continue;
        }
        // "Kind & Gezin", "X Sport & Cultuur": an ampersand for the "en" of
        // a listed name.
        if (s.inline_space(j + 1) && s.ch(j + 2, U'&') && s.inline_space(j + 3) && s.word(j + 4) && s.cap(j + 4) &&
            ampersand_as_en(s, i, j, sep1, k)) {
            sep1 = 0;
            j += 4;
            continue;
        }
        break;
    }
    if (best == i + 1 && other_abbreviation(s, i)) best = NONE;
    if (best != NONE && best > i + 1 && ordinary_phrase_at_start(s, i, best)) best = NONE;
    // A listed name written short, or one that is also an ordinary
    // word, where the words before announce an institution:
    // "opgenomen in het X", "behandeld bij X".
    const int ctx = best == NONE && s.lex_has(i, LEX_INSTITUTION | LEX_PREFIX) ? institution_context(s, i) : 0;
    if (ctx > 0 && !s.func(i) && !s.caps(i) && s.len(i) >= 3 &&
        !s.ctx_has(i, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_MONTH_DAY | CW_INFIX |
                          CW_NOT_PLACE) &&
        !s.lex_has(i, LEX_COUNTRY) && !(s.ch(i + 1, U'-') && s.word(i + 2))) {
        bool ok = ctx == 2 && !s.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD);
        if (ctx == 1)
            ok = !s.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD | LEX_FIRST_NAME | LEX_SURNAME);
        if (ok && listed_short_form(s, i, k, short_forms)) best = i + 1;
    }
    return best;
}

// Whether listed_end can find anything at capitalised word i: a word
// listed as an institution or joined to the next by a hyphen; a word that
// opens a listed phrase before a space and a word, or after a word in
// lower case (which may announce an institution written short). Most
// words are none of these.
bool may_start_listed(const Scan& s, std::size_t i) {
    if (s.lex_has(i, LEX_INSTITUTION) || s.ch(i + 1, U'-')) return true;
    if (!s.lex_has(i, LEX_PREFIX)) return false;
    if (s.inline_space(i + 1) && s.word(i + 2)) return true;
    const std::size_t p = s.prev(i);
    return p != NONE && s.word(p) && !s.cap(p);
}

// Rule institution_listed_pair: "Ikazia & Treant", two listed hospitals
// joined by an ampersand, are one name. `best` ends the first; returns the
// end of the second or NONE. Kept out of line: it is rarely asked.
[[gnu::noinline]] std::size_t listed_pair_end(const Scan& s, std::size_t best, std::string& k,
                                              std::unordered_map<std::string, bool>& short_forms) {
    if (!s.inline_space(best + 2) || !s.cap(best + 3)) return NONE;
    std::size_t second = listed_end(s, best + 3, k, short_forms);
    if (second == NONE && !s.caps(best + 3) && !(s.ch(best + 4, U'-') && s.word(best + 5)) &&
        listed_short_form(s, best + 3, k, short_forms))
        second = best + 4;
    return second != NONE && second > best + 3 ? second : NONE;
}

// The end of a word and the capitalised parts joined to it by hyphens.
std::size_t hyphen_end_after(const Scan& s, std::size_t w) {
    std::size_t e = w + 1;
    while (s.ch(e, U'-') && s.word(e + 1) && s.cap(e + 1)) e += 2;
    return e;
}

// " in X" after token `end`, X a capitalised place.
bool town_follows(const Scan& s, std::size_t end) {
    return s.inline_space(end) && s.is(end + 1, "in") && s.inline_space(end + 2) && s.cap(end + 3) &&
           !s.caps(end + 3) && s.lex_has(end + 3, LEX_PLACE);
}

// Whether the words before "bij" or "voor" at token i speak of work: the
// words of the clause before "bij", also over a count of days written with
// a slash ("werkt 4 dgn/wk bij X"); the word right before "voor".
bool work_before(const Scan& s, std::size_t i, bool voor) {
    if (voor) {
        const std::size_t p = s.prev(i);
        return p != NONE && s.word(p) && s.ctx_has(p, CW_WORK_PREP);
    }
    std::size_t p = i;
    for (int back = 0; back < 10; ++back) {
        p = s.prev(p);
        if (p == NONE) return false;
        if (!(s.word(p) || s.number(p))) {
            // A slash or a hyphen inside a count goes by.
            if (!(s.ch(p, U'/') || s.ch(p, U'-')) || s.doc.is_space(p - 1)) return false;
            p = s.prev(p);
            if (p == NONE || !(s.word(p) || s.number(p))) return false;
        }
        if (s.ctx_has(p, CW_WORK_PREP)) return true;
    }
    return false;
}

// Rule institution_employer_person_apart: a person after "bij" stays a
// person: a surname that opens with "Al-", "El-", "Ben-", a given name
// before the particles of a surname ("werkte voor Jan de Vries"), or a
// given name and one surname with no word of a company after it and no
// article before it. The name runs from token a to `end` with `content`
// words; token i is "bij" or "voor".
bool employer_is_person(const Scan& s, std::size_t i, std::size_t a, std::size_t end, int content) {
    if (s.ctx_has(a, CW_INFIX) && s.ch(a + 1, U'-') && end == a + 3) return true;
    if (end == a + 1 && s.lex_has(a, LEX_FIRST_NAME) && !s.lex_has(a, LEX_INSTITUTION) && s.inline_space(a + 1) &&
        s.word(a + 2) && s.lower(a + 2) && s.ctx_has(a + 2, CW_INFIX) && parse_infixes(s, a + 2) > a + 2)
        return true;
    // After an article it is a shop or a firm ("bij de Albert Heijn").
    return a == i + 2 && content == 2 && end == a + 3 && s.inline_space(a + 1) && s.lex_has(a, LEX_FIRST_NAME) &&
           !s.lex_has(a, LEX_INSTITUTION | LEX_COMMON_WORD) && !s.ctx_has(a + 2, CW_INST_COMPOUND) &&
           !(recall_word_flags(s, a + 2) & RW_COMPANY) &&
           (s.lex_has(a + 2, LEX_SURNAME) || s.lex_flags(a + 2) == 0) && !listed_institution_pair(s, a);
}

std::size_t branch_organisation_end(const Scan& s, std::size_t i);

// Rule institution_employer_town_apart: "werkt bij X Goirle", "bij X
// Tilburg-Noord": a listed employer (a chain, a firm) and the town of the
// branch where one works; the town stays a place. An organisation that
// works through local branches keeps it (institution_branch_with_place).
// The name runs from token a to `end`; returns the end of the employer, or
// `end`.
[[gnu::noinline]] std::size_t employer_town_cut(const Scan& s, std::size_t a, std::size_t end) {
    std::string k, phrase;
    for (std::size_t p = a + 2; p < end; ++p) {
        if (!s.word(p) || !s.inline_space(p - 1)) continue;
        if (split_place(s, p, end - 1, k) != p) {
            // "Tilburg-Noord": the town and a point of the compass.
            if (!(end - 3 > p && s.ch(end - 2, U'-') && s.ctx_has(end - 1, CW_DIRECTION) &&
                  split_place(s, p, end - 3, k) == p))
                continue;
        }
        if (branch_organisation_end(s, a) == p - 1) return end;
        phrase.clear();
        for (std::size_t t = a; t + 1 < p; ++t) {
            if (s.word(t)) s.key_into(t, phrase);
            else if (s.ch(t, U'-')) phrase += '-';
            else phrase += ' ';
        }
        if (s.lex.lookup(phrase) & LEX_INSTITUTION) return p - 1;
    }
    return end;
}

// Rule institution_employer: "werkt als lasser bij X", "ontslagen bij X",
// "werkt voor X".
// The first position from p on in `words` whose word has the id a or b, or
// words.size(): a loop that calls nothing, which keeps the scan's arrays in
// registers.
std::size_t next_word_with_id(const Scan& s, std::span<const std::uint32_t> words, std::size_t p, std::uint32_t a,
                              std::uint32_t b) {
    for (; p < words.size(); ++p)
        if (const std::uint32_t id = s.word_id(words[p]); id == a || id == b) break;
    return p;
}

template <class Add>
void find_employers(const Scan& s, Add&& add) {
    // Only "bij" and "voor" start the rule: their word ids turn every other
    // word away.
    const std::uint32_t bij_id = s.id_of("bij"), voor_id = s.id_of("voor");
    if (bij_id == 0 && voor_id == 0) return;
    const std::span<const std::uint32_t> words = s.word_tokens();
    std::size_t next = 0;  // tokens before this are inside a find just made
    for (std::size_t p = next_word_with_id(s, words, 0, bij_id, voor_id); p < words.size();
         p = next_word_with_id(s, words, p + 1, bij_id, voor_id)) {
        const std::size_t i = words[p];
        if (i < next) continue;
        const bool voor = !s.is(i, "bij") && s.is(i, "voor");
        if ((!voor && !s.is(i, "bij")) || !s.inline_space(i + 1)) continue;
        const bool work = work_before(s, i, voor);
        if (!work) continue;
        std::size_t a = i + 2;
        // "bij de Jumbo"; a capital "De" opens the name ("bij De Wit Transport").
        if ((s.is(a, "de") || s.is(a, "het")) && !s.cap(a) && s.inline_space(a + 1)) a += 2;
        // "werkt bij i-Vorm", "e-Werkplaats": a short prefix in lower case.
        if (s.word(a) && !s.cap(a) && s.len(a) <= 2 && s.ch(a + 1, U'-') && s.word(a + 2) && s.cap(a + 2) &&
            !s.lex_has(a + 2, LEX_PLACE | LEX_FIRST_NAME)) {
            const std::size_t e = hyphen_end_after(s, a + 2);
            add(a, e, a, e, "institution_employer");
            next = e;
            continue;
        }
        if (!s.word(a) || !s.cap(a)) continue;
        if (s.ctx_has(a, CW_TITLE)) continue;
        int content = 0;
        std::size_t end = parse_name_after(s, a, &content);
        if (content == 0) continue;
        // After "voor" an ordinary word says for what ("werkt voor Altijd").
        if (voor && end == a + 1 && s.lex_has(a, LEX_FREQUENT_WORD) && !s.lex_has(a, LEX_INSTITUTION)) continue;
        // One word that is a place is the place, unless the town follows
        // ("werkt bij X in Leeuwarden": no town works at a town).
        if (content == 1 && end == a + 1 && s.lex_has(a, LEX_PLACE) && !town_follows(s, end)) continue;
        if (employer_is_person(s, i, a, end, content)) continue;
        if (content >= 2) end = employer_town_cut(s, a, end);
        add(a, end, a, end, "institution_employer");
        next = end;
    }
}

// Rule place_after_institution (a location find).
void find_places_after(const Scan& s, const std::vector<Found>& found, std::vector<Candidate>& out,
                       EntityState& st, std::string& k) {
    // A place right after an institution is its location, also when the
    // place is an ordinary word: "Ziekenhuis X Ommen", "Kliniek X, Ede".
    // Per token: whether a place starts there or an institution covers it,
    // so that each find is checked in constant time.
    constexpr std::uint8_t PLACE_START = 1, IN_INSTITUTION = 2;
    std::vector<std::uint8_t> taken;
    if (!found.empty()) {
        taken.assign(s.size() + 1, 0);
        for (const auto& r : st.places) taken[r.first] |= PLACE_START;
        for (const auto& r : st.institutions)
            for (std::size_t t = r.first; t < r.second; ++t) taken[t] |= IN_INSTITUTION;
    }
    for (const auto& f : found) {
        std::size_t p = f.b;
        if (s.ch(p, U',')) ++p;
        if (!s.inline_space(p)) continue;
        const std::size_t w = p + 1;
        if (!s.cap(w) || s.caps(w) || s.ctx_has(w, CW_NOT_PLACE | CW_MONTH_DAY | CW_TITLE | CW_DIRECTION))
            continue;
        if (w >= s.size() || taken[w] != 0) continue;
        std::uint32_t pf = 0;
        const std::size_t pe = place_phrase_end(s, w, &pf, k);
        if (pe == NONE || !(pf & (LEX_PLACE | LEX_PLACE_ABROAD)) || (pf & LEX_COUNTRY)) continue;
        // The place ends there: not the start of a longer capitalised name.
        if (s.ch(pe, U'-') && s.word(pe + 1)) continue;
        if (s.inline_space(pe) && s.cap(pe + 1) && !s.caps(pe + 1)) continue;
        emit(s, out, w, pe, Group::locations, "place_after_institution");
        st.places.push_back({w, pe});
        taken[w] |= PLACE_START;
    }
}

// Rule institution_short_mention.
void find_short_mentions(const Scan& s, const std::vector<Found>& found, std::vector<Candidate>& out,
                         EntityState& st) {
    // Short mentions: the name part of an institution found above, alone:
    // one word, or two joined by a hyphen, that is no place. The parts are
    // kept by their word ids (one per key), each decided once.
    std::vector<std::uint32_t> single_ids;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pair_ids;
    std::vector<std::uint8_t> single_seen;  // per word id: decided
    for (const auto& f : found) {
        const std::size_t n = f.name_b - f.name_a;
        if (n != 1 && !(n == 3 && s.ch(f.name_a + 1, U'-'))) continue;
        if (f.b - f.a <= n) continue;  // the name alone is no short form
        const std::size_t t = f.name_a;
        if (n == 3) {
            const std::pair<std::uint32_t, std::uint32_t> ids{s.word_id(t), s.word_id(t + 2)};
            if (std::find(pair_ids.begin(), pair_ids.end(), ids) == pair_ids.end() &&
                !(s.pair_flags(t, '-', t + 2) & (LEX_PLACE | LEX_PLACE_ABROAD)))
                pair_ids.push_back(ids);
            continue;
        }
        const std::uint32_t id = s.word_id(t);
        if (id >= single_seen.size()) single_seen.resize(id + 1, 0);
        if (single_seen[id]) continue;
        single_seen[id] = 1;
        const bool place = s.lex_has(t, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_FIRST_NAME) || s.plain(t) ||
                           s.ctx_has(t, CW_NOT_PLACE | CW_DIRECTION) || institution_type_word(s.key(t));
        if (!place) single_ids.push_back(id);
    }
    if (single_ids.empty() && pair_ids.empty()) return;
    std::sort(single_ids.begin(), single_ids.end());
    std::sort(pair_ids.begin(), pair_ids.end());
    // Per word id, whether the word is a part or the first word of one: a
    // capitalised word is turned away by one look at its id.
    std::vector<std::uint8_t> opens_part;
    auto mark = [&](std::uint32_t id) {
        if (id >= opens_part.size()) opens_part.resize(id + 1, 0);
        opens_part[id] = 1;
    };
    for (const std::uint32_t id : single_ids) mark(id);
    for (const auto& pr : pair_ids) mark(pr.first);
    auto may_open_part = [&](std::size_t t) {
        const std::uint32_t id = s.word_id(t);
        return id < opens_part.size() && opens_part[id] != 0;
    };
    auto is_single = [&](std::size_t t) {
        return std::binary_search(single_ids.begin(), single_ids.end(), s.word_id(t));
    };
    auto is_pair = [&](std::size_t t) {
        return std::binary_search(pair_ids.begin(), pair_ids.end(),
                                  std::make_pair(s.word_id(t), s.word_id(t + 2)));
    };
    std::size_t covered_until = 0;
    std::vector<TokenRange> sorted = st.institutions;
    // (found in text order, nearly always)
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    std::size_t si = 0, from = 0;  // `from`: the first token after a pair found
    std::vector<std::uint32_t> opening(single_ids), tokens;
    for (const auto& pr : pair_ids) opening.push_back(pr.first);
    capitals_of(s, st, opening, tokens);
    for (const std::size_t i : tokens) {
        if (i < from) continue;
        // Only a capitalised word is tested; the institutions that start
        // before it are taken in when one comes.
        while (si < sorted.size() && sorted[si].first <= i) {
            covered_until = std::max(covered_until, sorted[si].second);
            ++si;
        }
        if (i < covered_until) continue;
        if (!st.plain && !may_open_part(i)) continue;
        if (is_single(i) && !(s.ch(i + 1, U'-') && s.word(i + 2))) {
            emit(s, out, i, i + 1, Group::institutions, "institution_short_mention");
        } else if (s.ch(i + 1, U'-') && s.word(i + 2) && is_pair(i)) {
            emit(s, out, i, i + 3, Group::institutions, "institution_short_mention");
            from = i + 3;
        }
    }
}

// True when the words from token a to b are all ordinary words or medical
// words written with a capital, none of them a place, a street, a listed
// institution or a person's name, and no article leads them.
bool department_words(const Scan& s, std::size_t a, std::size_t b) {
    bool any = false;
    for (std::size_t t = a; t < b; ++t) {
        if (!s.word(t)) {
            if (s.doc.is_space(t)) continue;
            return false;
        }
        if (!s.cap(t) || s.caps(t)) return false;
        if (s.lex_has(t, LEX_PLACE | LEX_PLACE_ABROAD | LEX_STREET | LEX_INSTITUTION | LEX_FIRST_NAME | LEX_SURNAME))
            return false;
        if (s.is(t, "de") || s.is(t, "het") || s.is(t, "den")) return false;
        if (!s.common(t) && !s.lex_has(t, LEX_MEDICAL_WORD)) return false;
        any = true;
    }
    return any;
}

// A type word that also names a unit of a larger institution: "Kliniek",
// "Centrum", "Vakgroep", "Afdeling", "Sectie", "Dienst" (a Flemish
// hospital's department).
bool department_type(const Scan& s, std::size_t i) {
    for (std::string_view k : {"kliniek", "centrum", "polikliniek", "unit", "vakgroep", "afdeling", "sectie",
                               "divisie", "dienst", "zorgeenheid", "eenheid", "cluster"})
        if (s.is(i, k)) return true;
    return false;
}

// Word t labels a number ("nr", "nummer", "id", "code").
bool number_label(const Scan& s, std::size_t t) {
    return s.word(t) && (s.is(t, "nr") || s.is(t, "nummer") || s.is(t, "no") || s.is(t, "id") || s.is(t, "code") ||
                         s.is(t, "pasnummer") || s.is(t, "dossiernummer") || s.is(t, "patiëntnummer"));
}

// An apostrophe and a year in two digits at token t: "'45".
bool year_name(const Scan& s, std::size_t t) {
    return is_apos(s, t) && s.number(t + 1) && s.len(t + 1) == 2 && !s.word(t + 2) &&
           !(t + 2 < s.size() && (s.ch(t + 2, U'\'') || s.ch(t + 2, U'-')));
}

// True when the words from token a to token t (a type word) are ordinary
// adjectives only: no place, no listed name, no person's name.
bool ordinary_before(const Scan& s, std::size_t a, std::size_t t) {
    for (std::size_t q = a; q < t; ++q) {
        if (s.doc.is_space(q)) continue;
        if (!s.word(q) || !s.plain(q) || s.caps(q) || s.lex_has(q, LEX_PLACE | LEX_INSTITUTION | LEX_STREET)) return false;
        // An adjective: "Gemeentelijk", "Openbare", "Katholieke", "Regionaal".
        bool adjective = false;
        for (std::string_view e : {"lijk", "lijke", "isch", "ische", "baar", "bare", "aal", "ale", "eel", "ele", "iek",
                                   "ieke", "meen", "mene"})
            if (ends_with(s, q, e, 2)) adjective = true;
        if (!adjective) return false;
    }
    return true;
}

// Rule institution_school_branch: "X College Rozenpark", "X Lyceum
// Westwijk": a school's name that ends in its type word at token `end`
// and the branch after it, named after its street or in no list. A town
// after it stays a place. Returns the end of the branch or NONE.
[[gnu::noinline]] std::size_t school_branch_end(const Scan& s, std::size_t end) {
    const std::size_t t = end - 1;
    if (!s.word(t) || !s.cap(t) || !s.inline_space(end)) return NONE;
    bool school = false;
    for (std::string_view k : {"college", "lyceum", "gymnasium", "atheneum", "scholengemeenschap", "campus"})
        if (s.is(t, k)) school = true;
    const std::size_t w = end + 1;
    if (!school || !s.word(w) || !s.cap(w) || s.caps(w) || s.len(w) < 4) return NONE;
    if ((s.ctx(w) & ~CW_STREET_SUFFIX) != 0 || s.ch(w + 1, U'-') || s.ch(w + 1, U':')) return NONE;
    const std::uint32_t lf = s.lex_flags(w) & ~LEX_PREFIX;
    if (lf != 0 && lf != LEX_STREET && lf != (LEX_STREET | LEX_SURNAME)) return NONE;
    if (s.inline_space(w + 1) && s.word(w + 2) && s.cap(w + 2)) return NONE;
    return w + 1;
}

// Rule institution_hospital_compound: one word, "Veengasthuis", with
// "Sint" before it. Returns whether word i made the find.
template <class Add>
bool hospital_compound_find(const Scan& s, std::size_t i, Add& add) {
    if (s.common(i) || !hospital_compound(s.key(i), nullptr)) return false;
    std::size_t a = i;
    if (i >= 2 && s.inline_space(i - 1) && s.word(i - 2) && (s.is(i - 2, "sint") || s.is(i - 2, "st")))
        a = i - 2;
    else if (i >= 3 && s.inline_space(i - 1) && s.ch(i - 2, U'.') && s.word(i - 3) && s.is(i - 3, "st"))
        a = i - 3;
    add(a, i + 1, a, i + 1, "institution_hospital_compound");
    return true;
}

// The end of a town or village right after token `best` on the same line
// that no capitalised word continues, or NONE; where `compass`, a point of
// the compass joined to it by a hyphen belongs to it ("Tilburg-Noord").
std::size_t town_right_after(const Scan& s, std::size_t best, std::string& k, bool compass) {
    if (!s.inline_space(best) || !s.word(best + 1) || !s.cap(best + 1) || s.caps(best + 1)) return NONE;
    std::uint32_t pf = 0;
    std::size_t pe = place_phrase_end(s, best + 1, &pf, k);
    if (pe == NONE || !(pf & LEX_PLACE) || (pf & LEX_COUNTRY)) return NONE;
    if (compass && s.ch(pe, U'-') && s.word(pe + 1) && s.cap(pe + 1) && s.ctx_has(pe + 1, CW_DIRECTION)) pe += 2;
    if (s.ch(pe, U'-') && s.word(pe + 1)) return NONE;
    if (s.inline_space(pe) && s.word(pe + 1) && s.cap(pe + 1)) return NONE;
    return pe;
}

// Rule institution_group_with_town: for a listed name [i, best) that opens
// with the short form of a Belgian hospital group ("AZ", "UZ", "GZA", "ZNA",
// "ZOL", "ASZ"), the end of a town right after it on the same line, or NONE.
[[gnu::noinline]] std::size_t group_town_end(const Scan& s, std::size_t i, std::size_t best, std::string& k) {
    if (!(s.is(i, "az") || s.is(i, "uz") || s.is(i, "gza") || s.is(i, "zna") || s.is(i, "zol") || s.is(i, "asz")))
        return NONE;
    return town_right_after(s, best, k, false);
}

constexpr std::string_view BRANCH_ORGANISATIONS[] = {
#include "engine/lang/nl/branch_organisations.inc"
};

// The end of the name of an organisation that works through local
// branches (BRANCH_ORGANISATIONS) written from word i, its words joined by
// a space or a hyphen as in the word data, or NONE. Most words are turned
// away by their first letter and length.
std::size_t branch_organisation_end(const Scan& s, std::size_t i) {
    // Per first letter the lengths of the first words, and the first words
    // packed as Scan::packed_key packs a word: most words are turned away
    // by the first test, the rest by two integers.
    struct Gate {
        std::uint32_t lengths[26] = {};
        std::vector<std::pair<std::uint64_t, std::uint64_t>> firsts;
    };
    static const Gate gate = [] {
        Gate g;
        for (std::string_view e : BRANCH_ORGANISATIONS) {
            const std::size_t n = std::min(e.find_first_of(" -"), e.size());
            if (e[0] < 'a' || e[0] > 'z' || n > 31) continue;
            g.lengths[e[0] - 'a'] |= 1u << n;
            if (n > 16) continue;  // asked by its letters below
            std::uint64_t lo = 0, hi = 0;
            for (std::size_t p = 0; p < n; ++p)
                (p < 8 ? lo : hi) |= std::uint64_t(static_cast<unsigned char>(e[p])) << (8 * (p % 8));
            g.firsts.emplace_back(lo, hi);
        }
        return g;
    }();
    const char32_t f = s.first(i) | 0x20;
    if (!s.word(i) || f < U'a' || f > U'z' || s.len(i) > 31 || !((gate.lengths[f - U'a'] >> s.len(i)) & 1u))
        return NONE;
    std::uint64_t lo = 0, hi = 0;
    if (s.len(i) <= 16 && (!s.packed_key(i, lo, hi) ||
                           std::find(gate.firsts.begin(), gate.firsts.end(), std::make_pair(lo, hi)) ==
                               gate.firsts.end()))
        return NONE;
    for (std::string_view e : BRANCH_ORGANISATIONS) {
        std::size_t t = i, pos = 0;
        bool ok = true;
        for (;;) {
            const std::size_t cut = e.find_first_of(" -", pos);
            if (!s.word(t) || !s.is(t, e.substr(pos, cut == std::string_view::npos ? cut : cut - pos))) {
                ok = false;
                break;
            }
            if (cut == std::string_view::npos) break;
            if (e[cut] == ' ' ? !s.inline_space(t + 1) : !s.ch(t + 1, U'-')) {
                ok = false;
                break;
            }
            t += 2;
            pos = cut + 1;
        }
        if (ok) return t + 1;
    }
    return NONE;
}

// Rule institution_branch_street: "X Amsterdamsestraatweg", "X Kerkplein":
// a listed chain and the street its branch is named after, one word that
// is no place or person's name (an ordinary word only as a listed street),
// with no house number or
// capitalised word after it (a street with its number is the address).
bool branch_street_follows(const Scan& s, std::size_t best) {
    const std::size_t w = best + 1;
    if (!s.inline_space(best) || !s.word(w) || !s.cap(w) || s.caps(w)) return false;
    if (!s.lex_has(w, LEX_STREET) && !s.ctx_has(w, CW_STREET_SUFFIX)) return false;
    if (s.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD | LEX_FIRST_NAME | LEX_SURNAME | LEX_INSTITUTION)) return false;
    if (s.common(w) && !s.lex_has(w, LEX_STREET)) return false;
    if (s.ch(w + 1, U'-') || (s.inline_space(w + 1) && (s.number(w + 2) || (s.word(w + 2) && s.cap(w + 2)))))
        return false;
    return true;
}

// Rule institution_branch_with_place: "Tafeltje Dekje Grou", "OKRA
// Gullegem", "Femma Kessel-Lo": an organisation that works through local
// branches and the town, village or district of the branch are one name.
// [i, best) is the organisation's name, listed or in the word data; an
// ordinary word that opens a sentence is none ("Ferm Gent ..."). Returns
// the end of the place or NONE.
[[gnu::noinline]] std::size_t branch_town_end(const Scan& s, std::size_t i, std::size_t best, std::string& k) {
    if (branch_organisation_end(s, i) != best) return NONE;
    if (s.common(i) && (s.line_start(i) || s.sentence_start(i))) return NONE;
    return town_right_after(s, best, k, true);
}

// Rule institution_type_of_region at the type word i: the end of "van" and
// a region or town after it, or NONE.
[[gnu::noinline]] std::size_t type_of_region_end(const Scan& s, std::size_t i) {
    if (!s.word(i + 2) || !s.is(i + 2, "van") || s.cap(i + 2) || !s.inline_space(i + 3) || !s.word(i + 4) ||
        !s.cap(i + 4) || s.caps(i + 4))
        return NONE;
    std::string k;
    std::uint32_t pf = 0;
    std::size_t pe = place_phrase_end(s, i + 4, &pf, k);
    if (s.ctx_has(i + 4, CW_NOT_PLACE)) {
        pe = i + 5;
        pf = LEX_PLACE;
    }
    if (pe == NONE || !(pf & LEX_PLACE) || (pf & LEX_COUNTRY)) return NONE;
    while (s.ch(pe, U'-') && s.word(pe + 1) && s.cap(pe + 1)) pe += 2;
    return pe;
}

// Whether the words from token a to b (exclusive) are one listed
// institution.
bool listed_phrase(const Scan& s, std::size_t a, std::size_t b) {
    if (b == a + 1) return s.lex_has(a, LEX_INSTITUTION);
    std::string k;
    for (std::size_t t = a; t < b; ++t) {
        if (s.word(t)) s.key_into(t, k);
        else if (s.ch(t, U'-')) k += '-';
        else if (s.doc.is_space(t)) k += ' ';
        else return false;
    }
    return (s.lex.lookup(k) & LEX_INSTITUTION) != 0;
}

// Rule institution_phrase_in_name at the type word i, with no name right
// after it: the end of "in de X ..." where X is a capitalised noun that is no
// place, or NONE.
[[gnu::noinline]] std::size_t phrase_in_name_end(const Scan& s, std::size_t i) {
    const std::size_t at = i + 1;
    if (!s.inline_space(at) || !(s.is(at + 1, "in") || s.is(at + 1, "aan") || s.is(at + 1, "op")) ||
        s.cap(at + 1) || !s.inline_space(at + 2) || !s.word(at + 3) || !(s.is(at + 3, "de") || s.is(at + 3, "het")) ||
        s.cap(at + 3) || !s.inline_space(at + 4) || !name_word(s, at + 5) || s.caps(at + 5) ||
        s.lex_has(at + 5, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY) || s.ctx_has(at + 5, CW_NOT_PLACE | CW_DIRECTION))
        return NONE;
    int more = 0;
    const std::size_t e2 = parse_name_after(s, at + 5, &more);
    return more > 0 ? e2 : NONE;
}

// The type-first rules at the type word i, with `begin` the first of its
// qualifiers (institution_type_of_region, institution_type_before_name and
// the rules within it): returns the last token taken, or i.
template <class Add>
std::size_t type_first_institution(const Scan& s, std::size_t i, std::size_t begin, Add& add) {
    if (!s.inline_space(i + 1)) return i;
    // Rule institution_type_of_region: "ROC van Flevoland", "GGD van
    // Zeeland": a type written short in capitals, "van" and the region or
    // town it serves.
    if (begin == i && s.len(i + 2) == 3 && s.caps(i)) {
        if (const std::size_t pe = type_of_region_end(s, i); pe != NONE) {
            add(i, pe, i + 4, pe, "institution_type_of_region");
            return pe - 1;
        }
    }
    int content = 0;
    std::size_t end = parse_name_after(s, i + 2, &content);
    // Rule institution_phrase_in_name: "Tandzorg in de Wijk X", "Kraamzorg
    // aan de Rivier": a capitalised type word and a phrase with a
    // capitalised noun that is no place.
    if (content == 0 && begin == i && s.cap(i) && s.len(i + 2) <= 3 && s.word(i + 2)) {
        if (const std::size_t e2 = phrase_in_name_end(s, i); e2 != NONE) {
            add(begin, e2, i + 2, e2, "institution_phrase_in_name");
            return e2 - 1;
        }
    }
    if (content == 0) return i;
    // Rule institution_code_apart: "jeugdhulp JH-24-10021": a code in
    // capitals and digits after a type word is no name.
    if (end == i + 3 && s.caps(i + 2) && s.len(i + 2) <= 4 && s.ch(end, U'-') && s.number(end + 1)) return i;
    // Rule institution_split_compound: "Zwem- en Reddingsbrigade X", "Reuma-
    // en Pijnkliniek X": the first part of a compound cut short before "en".
    if (begin == i && i >= 5 && s.inline_space(i - 1) && s.word(i - 2) && s.is(i - 2, "en") &&
        s.inline_space(i - 3) && s.ch(i - 4, U'-') && s.word(i - 5) && s.cap(i - 5))
        begin = i - 5;
    // Rule institution_type_with_long_place: "Thuiszorg Ouderkerk aan de Amstel": a
    // place of several words names the branch.
    if (s.cap(i) && content == 1 && end == i + 3 && s.inline_space(end) && s.word(end + 1) && s.lower(end + 1)) {
        std::string k;
        std::uint32_t pf = 0;
        const std::size_t pe = place_phrase_end(s, i + 2, &pf, k);
        if (pe != NONE && pe > end && (pf & LEX_PLACE) && !(pf & LEX_COUNTRY)) {
            add(begin, pe, i + 2, pe, "institution_type_with_long_place");
            return pe - 1;
        }
    }
    // Rule institution_descriptor_before_brand: "interimkantoor X", "KDV X":
    // a type word in lower case, or written short, before a listed name
    // that opens with no article only describes it; the listed name is found
    // by itself.
    if (begin == i && (!s.cap(i) || (s.caps(i) && s.len(i) <= 4)) &&
        !(s.is(i + 2, "de") || s.is(i + 2, "het") || s.is(i + 2, "den") || is_apos(s, i + 2)) &&
        listed_phrase(s, i + 2, end))
        return i;
    // "consultatiebureau Woudrichem": a lower-case type word before a place only is no name.
    if (!s.cap(i) && begin == i && end == i + 3 && s.lex_has(i + 2, LEX_PLACE)) return i;
    // Rule institution_department_apart: "Kliniek Senioren", "Centrum
    // Chronische Klachten": a unit named by ordinary words only (whom or what it
    // treats) is a department, no institution.
    if (begin == i && department_type(s, i) && department_words(s, i + 2, end)) return i;
    add(begin, end, i + 2, end, "institution_type_before_name");
    return end - 1;
}

// The rules on a type word at word i (institution_hospital_compound,
// institution_name_before_type, institution_type_before_name): returns the
// last token taken, or i.
template <class Add>
[[gnu::always_inline]] inline std::size_t typed_institution(const Scan& s, std::size_t i, bool capital, Add& add) {
    const bool type = s.ctx_has(i, CW_INST_COMPOUND);

    if (capital && type && hospital_compound_find(s, i, add)) return i;
    if (!type) return i;
    if (s.ch(i + 1, U':')) return i;  // a label "Apotheek: ..."
    // A generic type word before a capitalised one is no part of its
    // name ("nachtopvang Stichting X", "Wijkverpleging Zorgkring X").
    if ((s.ctx_has(i, CW_INST_BARE) || !s.cap(i)) && s.inline_space(i + 1) && s.cap(i + 2) &&
        s.ctx_has(i + 2, CW_INST_COMPOUND) && !s.ch(i + 3, U':'))
        return i;
    // A hyphenated prefix belongs to something else ("SEH-arts").
    if (i >= 1 && s.ch(i - 1, U'-')) return i;
    // Rule institution_descriptor_before_abbreviation: "dagverzorgingscentrum
    // WZC De Klaproos": a type word in lower case before a type written
    // short only describes; the name begins at the abbreviation.
    if (!s.cap(i) && s.inline_space(i + 1) && s.caps(i + 2) && s.len(i + 2) <= 5 &&
        (recall_word_flags(s, i + 2) & RW_FLEMISH_TYPE))
        return i;

    // Name-first: "Beekdal Gasthuis", or a qualifier: "Medisch Centrum X".
    std::size_t begin = i;
    bool proper = false;
    if (s.cap(i)) begin = parse_name_before(s, i, &proper);
    // "St. Antonius Ziekenhuis": the abbreviation with its dot
    if (begin < i && begin >= 3 && s.inline_space(begin - 1) && s.ch(begin - 2, U'.') &&
        (s.is(begin - 3, "st") || s.is(begin - 3, "sint")))
        begin -= 3;

    // "Rapportage Woonzorgcentrum Sint X": an ordinary word that opens the
    // line says nothing by its capital; a name after the type word wins
    // unless that name is only a place.
    if (begin == i - 2 && proper && (s.plain(begin) || ordinary_compound(s, begin)) &&
        (s.line_start(begin) || s.sentence_start(begin)) && !s.lex_has(begin, LEX_PLACE | LEX_INSTITUTION) &&
        s.inline_space(i + 1)) {
        int content = 0;
        const std::size_t e = parse_name_after(s, i + 2, &content);
        // A point of the compass after the type word names a branch, not
        // the institution ("Sportmedisch Centrum Zuid-West").
        if ((content > 0 && !(e == i + 3 && s.lex_has(i + 2, LEX_PLACE)) && !s.ctx_has(i + 2, CW_DIRECTION)) ||
            year_name(s, i + 2))
            begin = i;
    }
    // Rule institution_type_with_year: "Centrum '68", "Huize '85": a type
    // word named after the year of its founding.
    if (begin == i && s.cap(i) && s.inline_space(i + 1) && year_name(s, i + 2)) {
        add(i, i + 4, i, i + 4, "institution_type_with_year");
        return i + 3;
    }
    if (begin < i && proper) {
        // The name stands before the type word; a place after it is a
        // separate find, a name of its own kind continues ("Noord").
        std::size_t end = i + 1;
        if (s.inline_space(end) && s.word(end + 1) && s.ctx_has(end + 1, CW_DIRECTION) && s.cap(end + 1)) {
            end = end + 2;
            // Rule institution_compass_compound: "Centrum Zuid-West".
            if (s.ch(end, U'-') && s.word(end + 1) && s.cap(end + 1) && s.ctx_has(end + 1, CW_DIRECTION)) end += 2;
        }
        else if (s.inline_space(end) && ordinary_before(s, begin, i)) {
            // Rule institution_generic_with_town: "Openbaar Lyceum Winsum",
            // "Christelijk College Vriezenveen": ordinary words and a type word name
            // many institutions; the town makes the name.
            std::string k;
            std::uint32_t pf = 0;
            const std::size_t pe = place_phrase_end(s, end + 1, &pf, k);
            if (pe != NONE && pe > end + 1 && (pf & LEX_PLACE) && !(pf & LEX_COUNTRY) && s.cap(end + 1) &&
                !s.caps(end + 1) && !(s.ch(pe, U'-') && s.word(pe + 1))) {
                add(begin, pe, begin, pe, "institution_generic_with_town");
                return pe - 1;
            }
        }
        if (const std::size_t be = end == i + 1 ? school_branch_end(s, end) : NONE; be != NONE) {
            add(begin, be, begin, i, "institution_school_branch");
            return be - 1;
        }
        // Rule institution_department_apart also: "Oncologisch Centrum",
        // "Geriatrische Kliniek": an adjective of a field before a unit's
        // type word names a department.
        if (end == i + 1 && department_type(s, i) && ordinary_before(s, begin, i)) return i;
        add(begin, end, begin, i, "institution_name_before_type");
        return end - 1;
    }
    // Type-first (possibly after a qualifier): the name follows.
    return type_first_institution(s, i, begin, add);
}

}  // namespace

// Words a and a + 2 together are a listed institution ("Albert Heijn"): a
// shop or firm named like a person.
bool listed_institution_pair(const Scan& s, std::size_t a) {
    static constexpr std::string_view COMPANIES[] = {
#include "engine/lang/nl/companies_named_like_persons.inc"
    };
    std::string k(s.key(a));
    k += ' ';
    k += s.key(a + 2);
    return std::find(std::begin(COMPANIES), std::end(COMPANIES), k) != std::end(COMPANIES) ||
           (s.lex.lookup(k) & LEX_INSTITUTION) != 0;
}

namespace {

// The finds of a listed institution [i, best) with what may join it: the
// saint's abbreviation before it, a second listed name after "&"
// (institution_listed_pair), the town of a Belgian hospital group
// (institution_group_with_town) or a school's branch
// (institution_school_branch). Returns the end of the find.
template <class Add>
std::size_t listed_institution(const Scan& s, std::size_t i, std::size_t best, std::string& k,
                               std::unordered_map<std::string, bool>& short_forms, Add& add) {
    // "St. Anna Ziekenhuis": the saint's abbreviation with its dot.
    if (i >= 3 && s.inline_space(i - 1) && s.ch(i - 2, U'.') && s.word(i - 3) && s.cap(i - 3) &&
        (s.is(i - 3, "st") || s.is(i - 3, "sint")) && best > i + 1) {
        add(i - 3, best, i - 3, best, "institution_listed");
        return best;
    }
    if (s.inline_space(best) && s.ch(best + 1, U'&')) {
        const std::size_t second = listed_pair_end(s, best, k, short_forms);
        if (second != NONE) {
            add(i, second, i, second, "institution_listed_pair");
            return second;
        }
    }
    // Rule institution_group_with_town: "AZ Oostkust Brugge": a Belgian
    // hospital group written short and its name; the town of its campus
    // after it stays a place.
    if (const std::size_t te = best > i + 1 && s.len(i) <= 3 && s.caps(i) ? group_town_end(s, i, best, k) : NONE;
        te != NONE) {
        add(i, best, i, best, "institution_group_with_town");
        return best;
    }
    if (const std::size_t be = best > i + 1 ? school_branch_end(s, best) : NONE; be != NONE) {
        add(i, be, i, best, "institution_school_branch");
        return be;
    }
    if (const std::size_t te = branch_town_end(s, i, best, k); te != NONE) {
        add(i, te, i, best, "institution_branch_with_place");
        return te;
    }
    if (branch_street_follows(s, best)) {
        add(i, best + 2, i, best, "institution_branch_street");
        return best + 2;
    }
    add(i, best, i, best,
        best == i + 1 && s.common(i) ? "institution_listed_word_inside_sentence" : "institution_listed");
    return best;
}

}  // namespace

void find_institutions(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    std::vector<Found> found;
    auto add = [&](std::size_t a, std::size_t b, std::size_t na, std::size_t nb, const char* rule) {
        emit(s, out, a, b, Group::institutions, rule);
        st.institutions.push_back({a, b});
        found.push_back({a, b, na, nb});
    };

    std::string k;
    std::unordered_map<std::string, bool> short_forms;
    std::size_t next = 0;  // tokens before this are inside a find just made
    for (const std::uint32_t w : s.word_tokens()) {
        if (w < next) continue;
        const std::size_t i = w;
        const bool capital = s.cap(i);
        if (!capital) {
            // "i-mens", "t-Zorg": a listed name that opens with a short
            // prefix in lower case.
            if (s.ch(i + 1, U'-')) {
                if (s.len(i) <= 2 && s.word(i + 2) && (s.pair_flags(i, '-', i + 2) & LEX_INSTITUTION)) {
                    add(i, i + 3, i, i + 3, "institution_listed");
                    next = i + 3;
                }
                continue;
            }
            // Otherwise a lower-case word matters only as a type word before
            // a capitalised name.
            if (!(s.inline_space(i + 1) && (s.cap(i + 2) || s.ch(i + 2, U'\'') || s.ch(i + 2, U'\u2019'))))
                continue;
        }

        // Listed institutions, longest match.
        if (capital && (st.plain || may_start_listed(s, i))) {
            std::size_t best = listed_end(s, i, k, short_forms);
            // Rule institution_number_label: "Lentis-nr: ...": the name as the
            // label of its own number names no one's institution.
            if (best != NONE && s.ch(best, U'-') && number_label(s, best + 1)) {
                next = best + 2;
                continue;
            }
            // "Maastricht UMC+": a plus that belongs to the name.
            if (best != NONE && s.ch(best, U'+') && !s.word(best + 1) && !s.number(best + 1)) ++best;
            // "Belastingdienst/Toeslagen": a unit after a slash, an ordinary
            // word (which the list may also hold as the unit's own name).
            if (best != NONE && s.ch(best, U'/') && s.word(best + 1) && s.cap(best + 1) && !s.caps(best + 1) &&
                s.common(best + 1) && !s.lex_has(best + 1, LEX_PLACE | LEX_PREFIX) &&
                !s.ch(best + 2, U'/'))
                best += 2;
            if (best != NONE) {
                next = listed_institution(s, i, best, k, short_forms, add);
                continue;
            }
        }
        // Rule institution_branch_with_place also for a name of the word
        // data in no list ("Femma X").
        if (capital && (s.inline_space(i + 1) || s.ch(i + 1, U'-')) && s.word(i + 2) && s.cap(i + 2)) {
            const std::size_t be = branch_organisation_end(s, i);
            if (const std::size_t te = be != NONE ? branch_town_end(s, i, be, k) : NONE; te != NONE) {
                add(i, te, i, be, "institution_branch_with_place");
                next = te;
                continue;
            }
        }

        next = typed_institution(s, i, capital, add) + 1;
    }

    find_employers(s, add);

    find_places_after(s, found, out, st, k);

    find_short_mentions(s, found, out, st);
}

}  // namespace nimbrel::engine::dutch
