// Places, street addresses and postal codes.
//
// - Postal codes: four digits (not starting with 0) and two capitals, with or
//   without a space ("3512 AB", "3512AB"); shapes that are also a year and an
//   abbreviation ("2019 CT") need an address around them.
// - Street with house number: a capitalised word ending in a street word
//   (straat, laan, weg, ...) or a listed street, extended backwards over
//   qualifiers and infixes ("Burgemeester Haspelslaan", "Dokter van Lierweg",
//   "Laan van Nieuw Oosteinde"), then the number and its addition ("12a",
//   "101-III", "9 bis", "88 A"). A listed street that is also an ordinary
//   word needs an address around it (a postal code after it).
// - Places from the gazetteer, also of several words ("Bergen op Zoom",
//   "'s-Gravenhage"). A place that is also an ordinary word ("Best", "Ede")
//   needs context: a preposition of place, a postal code before it, or the
//   "Place, date" line of a letter. Continents and world regions are no
//   places.
//
// The rules by name, in the order they run: postal_code and
// postal_code_belgian, street_with_number (one walk over the numbers), then
// place_listed. Within these: street_compass_part ("Havenweg Noord 12" is
// one street), number_label_no_street ("Nr 2024" is no street),
// place_with_district ("Almere-Haven", also with a part of town in no
// list), place_with_letter_district ("Woensel-Z"), branch_compass_no_place
// (", locatie Oost" names a branch and "regio Oost" a region, no place);
// after them neighbourhood_word ("Rivieren Buurt", "Spoor-kwartier") and,
// at a capitalised word in no list of places (take_unlisted_place):
// place_after_postal_code ("6621 BK Dinxhoven"), place_of_origin (after
// "geboren in", "geboren te", "opgegroeid in", "jeugd in", also "Nieuw-"
// and the like: "Nieuw-Marsdam"), district_unlisted ("Oud-West", "de
// Gentse Poort"), place_site (churches, stadiums, campuses and grounds:
// "Sint-Servaaskerk", "Nieuwe Kerk", "Noorder Science Campus",
// "bedrijventerrein De Mortel") and place_before_country ("geboren te
// Kandorra (Eritrea)", "uit Tamrit, Marokko"). Last, place_mentioned_again:
// a place found through its context, again where the same word stands
// capitalised inside a sentence.
//
// Rules with names of their own that widen these: rule_apostrophe_street
// ("'s-Gravelandseweg 12"), rule_flemish_street_word ("Vlaamsekaai 25",
// "Zuidervest 3"), rule_street_in_address_line (a street of no known form,
// also one named like a place, before a house number in an address line:
// "Adres | De Wiek 62 |", "Ruddershove 10, 8000 Brugge"), and, after
// street_after_preposition, rule_street_named_alone (a street or district
// without a house number after a preposition and an article, after an
// article in running text, after an address label, before a comma and a
// place, or inside a sentence (rule_street_in_running_text): "ter hoogte
// van de Burgemeester van Haarenlaan", "over de 's-Heerenbergseweg", "op de
// Botermarkt", "de drukke Bakkersstraat", "Het Marktplein is afgesloten",
// "Kerkplein, Hamme", "91 jaar, Briljantlaan", "80 jr, Bloemenwijk",
// "Marterlaan (3-hoog)", "hoek Kerkstraat/Molenweg"); both take a point of
// the compass after the street (street_compass_alone: "aan de Dorpsweg
// West"). Within place_listed: rule_called_name_in_brackets ("J.C.M. (Jo)
// Verhoeven": no place), rule_place_names_scale ("Toronto ankle rules": no
// place), rule_district_after_article ("in de Beemster", not a river),
// place_district_part ("Amsterdam Zuidoost", "Nieuw Brugge"),
// article_phrase_place ("Het stuk ..." needs context), and the contexts
// place_after_part_word ("de binnenstad van Mol", "wijk De Hoek"),
// rule_place_dateline ("MOL - ..."), rule_place_ends_line ("crisisdienst
// Lint" closing a heading) and a country after the place.
#include <algorithm>
#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_words.h"

namespace nimbrel::engine::dutch {

namespace {

// Word data of the street rules with names of their own.
constexpr std::string_view STREET_ENDINGS_ALONE[] = {
#include "engine/lang/nl/street_endings_alone.inc"
};
constexpr std::string_view STREET_ENDINGS_FLEMISH[] = {
#include "engine/lang/nl/street_endings_flemish.inc"
};
const std::string_view STREET_HEADS[] = {
#include "engine/lang/nl/street_heads.inc"
};
const std::string_view ADDRESS_LABELS[] = {
#include "engine/lang/nl/address_labels.inc"
};
constexpr std::string_view STREET_STEMS_SERVICES[] = {
#include "engine/lang/nl/street_stems_services.inc"
};
const std::string_view PLACE_PART_WORDS[] = {
#include "engine/lang/nl/place_part_words.inc"
};
const std::string_view DISTRICT_WORDS[] = {
#include "engine/lang/nl/district_words.inc"
};
const std::string_view PLACE_PREFIXES[] = {
#include "engine/lang/nl/place_prefixes.inc"
};
const std::string_view DISTRICT_HEADS[] = {
#include "engine/lang/nl/district_heads.inc"
};
const std::string_view RIVERS[] = {
#include "engine/lang/nl/rivers.inc"
};
constexpr std::string_view SITE_WORDS[] = {
#include "engine/lang/nl/site_words.inc"
};
constexpr std::string_view SITE_TYPES[] = {
#include "engine/lang/nl/site_types.inc"
};
constexpr std::string_view PLACE_SCALE_WORDS[] = {
#include "engine/lang/nl/place_scale_words.inc"
};

template <std::size_t N>
bool is_one_of(const Scan& s, std::size_t i, const std::string_view (&words)[N]) {
    return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return s.is(i, w); });
}

template <std::size_t N>
bool ends_in_one_of(const Scan& s, std::size_t i, const std::string_view (&endings)[N]) {
    return std::any_of(std::begin(endings), std::end(endings), [&](std::string_view e) { return ends_with(s, i, e); });
}

// The last two letters of a list of endings, as a bitmap over the pairs of
// ASCII letters: a word is asked about the endings only when it ends in one
// of these pairs.
struct EndingPairs {
    std::uint64_t bits[26 * 26 / 64 + 1] = {};
    template <std::size_t N>
    explicit constexpr EndingPairs(const std::string_view (&endings)[N]) {
        for (std::string_view e : endings) {
            const std::size_t k = std::size_t(e[e.size() - 2] - 'a') * 26 + std::size_t(e.back() - 'a');
            bits[k / 64] |= std::uint64_t(1) << (k % 64);
        }
    }
    // Word token w ends in one of the pairs.
    bool may_end(const Scan& s, std::size_t w) const {
        if (s.len(w) < 2) return false;
        const char32_t* e = s.doc.text().data() + s.end_of(w);
        const char32_t a = ascii_lower(e[-2]), b = ascii_lower(e[-1]);
        if (a < U'a' || a > U'z' || b < U'a' || b > U'z') return false;
        const std::size_t k = std::size_t(a - U'a') * 26 + std::size_t(b - U'a');
        return (bits[k / 64] >> (k % 64)) & 1u;
    }
};

// The length and last two letters of the words of a list (ASCII, at most
// 31 letters), as a bitmap: a word is compared with the list only when a
// word of the list has its length and last letters.
struct WordShapes {
    std::uint64_t bits[26 * 26 * 32 / 64] = {};
    template <std::size_t N>
    explicit constexpr WordShapes(const std::string_view (&words)[N]) {
        for (std::string_view w : words) {
            const std::size_t k = (std::size_t(w[w.size() - 2] - 'a') * 26 + std::size_t(w.back() - 'a')) * 32 + w.size();
            bits[k / 64] |= std::uint64_t(1) << (k % 64);
        }
    }
    // Word token w has the shape of a word of the list.
    bool may_be(const Scan& s, std::size_t w) const {
        const std::size_t n = s.len(w);
        if (n < 2 || n > 31) return false;
        const char32_t* e = s.doc.text().data() + s.end_of(w);
        const char32_t a = ascii_lower(e[-2]), b = ascii_lower(e[-1]);
        if (a < U'a' || a > U'z' || b < U'a' || b > U'z') return false;
        const std::size_t k = (std::size_t(a - U'a') * 26 + std::size_t(b - U'a')) * 32 + n;
        return (bits[k / 64] >> (k % 64)) & 1u;
    }
};

// Rule rule_flemish_street_word: word token w ends like a Flemish street
// ("Vlaamsekaai", "Frankrijklei", "Zuidervest") with three letters or more
// before the ending.
constexpr EndingPairs FLEMISH_ENDING_PAIRS(STREET_ENDINGS_FLEMISH), ALONE_ENDING_PAIRS(STREET_ENDINGS_ALONE);
bool rule_flemish_street_word(const Scan& s, std::size_t w) {
    return s.word(w) && s.len(w) >= 6 && FLEMISH_ENDING_PAIRS.may_end(s, w) &&
           ends_in_one_of(s, w, STREET_ENDINGS_FLEMISH);
}

// Rule rule_apostrophe_street: "'s-" or "'t-" opens the street whose first
// word after the hyphen is at token w + 2 ("'s-Gravelandseweg",
// "'s-Heerenbergseweg"): returns the apostrophe's token, or NONE. `first`
// is the token of the "s" or "t".
std::size_t rule_apostrophe_street(const Scan& s, std::size_t first) {
    if (first < 1 || !s.ch(first + 1, U'-') || !(s.is(first, "s") || s.is(first, "t"))) return NONE;
    if (!(s.ch(first - 1, U'\'') || s.ch(first - 1, U'\u2019'))) return NONE;
    if (!s.cap(first + 2)) return NONE;
    return first - 1;
}

// An address label ends right before token `begin` on its line, with at
// most a colon, a table bar, a dash or an equals sign between ("Adres: De
// Wiek 62", "Straat | Kloosterbrink 4", "Woonadres - ...").
bool address_label_before(const Scan& s, std::size_t begin) {
    std::size_t p = s.prev(begin);
    if (p != NONE && (s.ch(p, U':') || s.ch(p, U'|') || s.ch(p, U'-') || s.ch(p, U'='))) p = s.prev(p);
    if (p == NONE || !s.word(p)) return false;
    return ends_with(s, p, "adres", 0) || s.is(p, "adres") || is_one_of(s, p, ADDRESS_LABELS);
}

bool is_year_like(const Scan& s, std::size_t n) {
    if (s.len(n) != 4) return false;
    const char32_t* d = s.doc.text().data() + s.start_of(n);
    return (d[0] == U'1' && d[1] == U'9') || (d[0] == U'2' && d[1] == U'0');
}

// True when `c` is the first letter, in either case, of a word that puts a
// lower-case place after it (te, in, uit, naar, woont, wonend, geboren,
// woonachtig, locatie, vanuit): a test on the first letter saves the word
// comparisons.
inline bool place_word_initial(char32_t c) {
    switch (c | 0x20) {
        case 't': case 'i': case 'u': case 'n': case 'w': case 'g': case 'l': case 'v': return c < 0x80;
        default: return false;
    }
}

// Letter pairs after four digits that are units or abbreviations, not
// postal codes: every pair is two ASCII letters, kept as a bitmap over the
// pairs of letters.
constexpr std::string_view UNIT_PAIRS[] = {"ie", "sa", "sd", "ss", "ml", "mg", "kg", "cm", "mm", "km",
                                           "hz", "ms", "mu", "nm", "ug", "iu", "eh", "ke", "gy",
                                           "pt", "ct", "mr", "ok", "ic", "ha", "dm", "ht", "af", "en",
                                           "of", "in", "op", "om", "te", "uu", "am", "pm", "bc", "ad"};
struct LetterPairs {
    std::uint64_t bits[26 * 26 / 64 + 1] = {};
    template <std::size_t N>
    explicit constexpr LetterPairs(const std::string_view (&pairs)[N]) {
        for (std::string_view p : pairs) {
            const std::size_t k = std::size_t(p[0] - 'a') * 26 + std::size_t(p[1] - 'a');
            bits[k / 64] |= std::uint64_t(1) << (k % 64);
        }
    }
    bool has(char a, char b) const {
        if (a < 'a' || a > 'z' || b < 'a' || b > 'z') return false;
        const std::size_t k = std::size_t(a - 'a') * 26 + std::size_t(b - 'a');
        return (bits[k / 64] >> (k % 64)) & 1u;
    }
};
constexpr LetterPairs UNIT_PAIR_SET(UNIT_PAIRS);
bool unit_pair(std::string_view k) { return k.size() == 2 && UNIT_PAIR_SET.has(k[0], k[1]); }

// unit_pair() of the key of the two-letter word w, folded from its letters
// in place when they are ASCII.
bool unit_pair_at(const Scan& s, std::size_t w) {
    if (!s.ascii(w)) return unit_pair(s.key(w));
    const char32_t* d = s.doc.text().data() + s.start_of(w);
    const char k[2] = {static_cast<char>(ascii_lower(d[0])), static_cast<char>(ascii_lower(d[1]))};
    return unit_pair(std::string_view(k, 2));
}

// A postal code at number token n: returns the token index after it, or n.
std::size_t postal_code_at(const Scan& s, std::size_t n, bool* strong) {
    if (!s.number(n) || s.len(n) != 4 || s.first(n) == U'0') return n;
    if (n > 0 && (s.word(n - 1) || s.number(n - 1) || s.ch(n - 1, U'.') || s.ch(n - 1, U',') ||
                  s.ch(n - 1, U'-') || s.ch(n - 1, U'/') || s.ch(n - 1, U'+')))
        return n;
    std::size_t w = n + 1;
    bool spaced = false;
    if (s.inline_space(w)) {
        w = w + 1;
        spaced = true;
    }
    if (!s.word(w) || s.len(w) != 2) return n;
    // Not followed by more letters/digits glued to it.
    if (s.number(w + 1) || s.ch(w + 1, U'-') || s.ch(w + 1, U'@')) return n;
    const bool upper = s.caps(w);
    const bool lower = !s.cap(w) && s.lower(w);
    if (!upper && !lower) return n;
    if (lower && spaced) return n;
    // Context: a capitalised word (the place) after it on the line, or an
    // address before it.
    bool place_after = false;
    if (std::size_t p = s.next(w); p != NONE && s.word(p) && s.cap(p)) place_after = true;
    if (std::size_t p = s.next(w); p != NONE && s.ch(p, U'\'') ) place_after = true;  // 's-Gravenhage
    bool address_before = false;
    if (std::size_t p = s.prev(n); p != NONE && (s.ch(p, U',') || s.ch(p, U':'))) address_before = true;
    if (s.line_start(n)) address_before = true;
    const bool context = place_after || address_before;
    if (lower && !context) return n;
    if (upper && (unit_pair_at(s, w) || is_year_like(s, n)) && !(place_after && address_before) &&
        !(place_after && !is_year_like(s, n)))
        return n;
    if (strong) *strong = context;
    return w + 1;
}

// The house number and addition starting at number token n; returns the
// index after it or n when token n cannot be a house number.
std::size_t house_number_at(const Scan& s, std::size_t n) {
    // No house number opens with a zero: "Utrecht 030-..." is a place and
    // the area code of a phone number.
    if (!s.number(n) || s.len(n) > 5 || s.first(n) == U'0') return n;
    std::size_t e = n + 1;
    // Measurements and times are not house numbers.
    if (s.ch(e, U':') && s.number(e + 1)) return n;
    if ((s.ch(e, U',') || s.ch(e, U'.')) && s.number(e + 1)) return n;
    if (s.ch(e, U'/') || s.ch(e, U'%')) return n;
    if (s.word(e)) {
        // Glued letters: "12a", "12A", "12hs", "12bis"; not a unit ("12mg")
        // nor a count of times ("2x/week", "3x per dag"). Only words of up
        // to three code points can fold to these keys.
        if (s.len(e) == 1 && s.is(e, "x")) return n;
        if (s.len(e) == 1 || (s.len(e) <= 3 && [&] {
                const std::string k = s.key(e);
                return k == "hs" || k == "bis" || k == "ab";
            }()))
            e = e + 1;
        else return n;
    } else if (s.inline_space(e) && s.word(e + 1)) {
        // Only words of up to three code points can fold to "bis" or "hs".
        const std::string k = s.len(e + 1) <= 3 ? s.key(e + 1) : std::string();
        const bool single_cap = s.len(e + 1) == 1 && s.cap(e + 1) && !s.ch(e + 2, U'.') && !s.word(e + 2);
        if (k == "bis" || k == "hs" || single_cap) {
            // "88 A" only when the line or the address part ends there.
            std::size_t after = s.next(e + 1);
            if (k == "bis" || k == "hs" || after == NONE || s.ch(after, U',') || s.ch(after, U')'))
                e = e + 2;
        }
    }
    // "-3", "-III", "-B", "-A", "-5" (a range of numbers)
    if (s.ch(e, U'-') || s.ch(e, U'/')) {
        const std::size_t a = e + 1;
        if (s.number(a) && s.len(a) <= 4) e = a + 1;
        else if (s.word(a) && s.len(a) <= 4 && (s.caps(a) || s.len(a) == 1 || s.is(a, "hs") || s.is(a, "bis")))
            e = a + 1;
    }
    // The Belgian box number belongs to the house number: "214 bus 2".
    if (s.inline_space(e) && s.word(e + 1) && s.is(e + 1, "bus") && s.inline_space(e + 2) && s.number(e + 3) &&
        s.len(e + 3) <= 4)
        e = e + 4;
    return e;
}

}  // namespace

namespace {

// The key of the phrase that place_phrase_walk walks, from word `first` on.
// After the first word only the separator is kept: two words are looked up
// by pair, the key is built for a third.
class PhraseKey {
public:
    PhraseKey(const Scan& s, std::size_t first, std::string& k) : s_(s), first_(first), k_(k) { k_.clear(); }

    // The lexicon flags of the phrase up to word j.
    std::uint32_t flags_at(std::size_t j) {
        if (j == first_) return s_.lex_flags(first_);  // cached
        if (sep1_ != 0) return s_.pair_flags(first_, sep1_, j);
        if (k_.empty()) s_.key_into(first_, k_);
        s_.key_into(j, k_);
        return s_.lex.lookup(k_);
    }
    // The phrase continues after word j with separator c: after the first
    // word, as nearly always, only the separator is kept.
    void join(std::size_t j, char c) {
        if (j == first_) {
            sep1_ = c;
            return;
        }
        join_later(j, c);
    }
    // An apostrophe follows: the key so far is needed as text.
    void add_apostrophe() {
        if (sep1_ != 0) whole(first_);
        k_ += '\'';
    }
    std::string& text() { return k_; }

private:
    [[gnu::noinline]] void join_later(std::size_t j, char c) {
        if (sep1_ != 0) whole(j);
        else if (k_.empty()) s_.key_into(first_, k_);
        k_ += c;
    }
    // k = the first word, its separator and word `last` (when not the first).
    void whole(std::size_t last) {
        k_.clear();
        s_.key_into(first_, k_);
        k_ += sep1_;
        if (last != first_) s_.key_into(last, k_);
        sep1_ = 0;
    }

    const Scan& s_;
    std::size_t first_;
    std::string& k_;
    char sep1_ = 0;
};

}  // namespace

std::size_t place_phrase_walk(const Scan& s, std::size_t i, std::uint32_t* flags, std::string& k_buf) {
    // Longest match over up to five words joined by spaces or hyphens.
    const std::size_t n_tok = s.size();
    PhraseKey pk(s, i, k_buf);
    std::string& k = pk.text();
    std::size_t best_end = NONE;
    std::uint32_t best_flags = 0;
    std::size_t j = i;
    int words = 0;
    while (j < n_tok && words < 6) {
        if (s.word(j)) {
            const std::uint32_t f = pk.flags_at(j);
            ++words;
            if (f & (LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY)) {
                best_end = j + 1;
                best_flags = f;
            }
            const std::size_t nx = j + 1;
            auto join = [&](char c) { pk.join(j, c); };
            if (s.ch(nx, U'-') && s.word(nx + 1) && s.cap(nx + 1)) { join('-'); j = nx + 1; continue; }
            if (s.inline_space(nx) && s.word(nx + 1) && (f & LEX_PREFIX)) { join(' '); j = nx + 1; continue; }
            if (s.inline_space(nx) && (s.ch(nx + 1, U'\'') || s.ch(nx + 1, U'\u2019')) && (f & LEX_PREFIX)) {
                join(' ');
                j = nx + 1;
                continue;
            }
            break;
        } else if (s.ch(j, U'\'') || s.ch(j, U'\u2019')) {
            pk.add_apostrophe();
            j = j + 1;
            // "'s-Hertogenbosch": the word after the apostrophe starts a phrase
            if (s.word(j)) {
                s.key_into(j, k);
                ++words;
                const std::size_t nx = j + 1;
                if (s.ch(nx, U'-') && s.word(nx + 1)) { k += '-'; j = nx + 1; continue; }
                if (s.inline_space(nx) && s.word(nx + 1)) { k += ' '; j = nx + 1; continue; }
                break;
            }
        } else {
            break;
        }
    }
    if (flags) *flags = best_flags;
    return best_end;
}

namespace {

// A Belgian postal code: four digits directly before a capitalised place
// from the gazetteer on the same line ("8500 Kortrijk", "1000 Brussel").
// Returns the token index after the number, or n.
std::size_t belgian_postal_code_at(const Scan& s, std::size_t n, std::string& k) {
    if (!s.number(n) || s.len(n) != 4 || s.first(n) == U'0') return n;
    if (n > 0 && (s.word(n - 1) || s.number(n - 1) || s.ch(n - 1, U'.') || s.ch(n - 1, U',') ||
                  s.ch(n - 1, U'-') || s.ch(n - 1, U'/') || s.ch(n - 1, U'+') || s.ch(n - 1, U':')))
        return n;
    if (!s.inline_space(n + 1) || !s.cap(n + 2)) return n;
    std::uint32_t f = 0;
    const std::size_t pe = place_phrase_end(s, n + 2, &f, k);
    if (pe == NONE || !(f & (LEX_PLACE | LEX_PLACE_ABROAD)) || (f & LEX_COUNTRY)) return n;
    if (s.ctx_has(n + 2, CW_NOT_PLACE | CW_MONTH_DAY | CW_TITLE)) return n;
    // A number that may be a year ("in 2008 Gent verlaten") needs the shape
    // of an address: at a line start or after a comma.
    if (is_year_like(s, n)) {
        const std::size_t p = s.prev(n);
        if (!(s.line_start(n) || (p != NONE && s.ch(p, U',')))) return n;
    }
    return n + 1;
}

}  // namespace

namespace {

// The first token of a street whose last word starts at `first`, extended
// backwards over qualifiers, names and infixes on the same line ("Burgemeester
// Haspelslaan", "Dokter van Lierweg"). Sets `street_word` when a street type
// word is among them. With `name_infixes` only the infixes of a name lead
// on ("Burgemeester van Haarenlaan"), not a preposition ("Jansen aan de
// Lindelaan" names no street "Jansen ...").
std::size_t street_qualifiers_begin(const Scan& s, std::size_t first, bool& street_word, bool name_infixes = false) {
    std::size_t begin = first;
    std::size_t j = first;
    for (int guard = 0; guard < 5; ++guard) {
        if (j < 2 || !s.inline_space(j - 1)) break;
        std::size_t p = j - 2;
        // "Dr." "Burg." "St.": an abbreviation with its dot
        if (s.ch(p, U'.') && p >= 1 && s.word(p - 1) && s.cap(p - 1) && s.len(p - 1) <= 5 &&
            s.ctx_has(p - 1, CW_STREET_QUAL | CW_TITLE)) {
            begin = p - 1;
            j = p - 1;
            continue;
        }
        // "2e Hugo de Grootstraat"
        if (s.word(p) && (s.is(p, "e") || s.is(p, "ste") || s.is(p, "de")) && p >= 1 &&
            s.number(p - 1) && s.len(p - 1) <= 2) {
            begin = p - 1;
            j = p - 1;
            continue;
        }
        if (!s.word(p)) break;
        if (!s.cap(p) && (s.ctx_has(p, CW_INFIX) || s.is(p, "t"))) {
            if (name_infixes && !(s.is(p, "van") || s.is(p, "de") || s.is(p, "der") || s.is(p, "den") ||
                                  s.is(p, "ter") || s.is(p, "ten") || s.is(p, "het") || s.is(p, "t")))
                break;
            if (s.is(p, "t") && p >= 1 && (s.ch(p - 1, U'\'') || s.ch(p - 1, U'\u2019'))) p -= 1;
            j = p;
            continue;
        }
        if (!s.cap(p)) break;
        if (s.ch(p + 1, U':')) break;
        const bool qual = s.ctx_has(p, CW_STREET_QUAL) || s.ctx_has(p, CW_STREET_TYPE) ||
                          s.lex_has(p, LEX_FIRST_NAME | LEX_SURNAME) || !s.common(p);
        if (!qual || (s.ctx_has(p, CW_TITLE | CW_LABEL | CW_PLACE_PREP | CW_MONTH_DAY) &&
                      !s.ctx_has(p, CW_STREET_QUAL)))
            break;
        if (s.func(p) && !s.ctx_has(p, CW_STREET_QUAL)) break;
        if (s.lex_has(p, LEX_PLACE) && !s.lex_has(p, LEX_STREET | LEX_FIRST_NAME | LEX_SURNAME) &&
            !s.ctx_has(p, CW_STREET_QUAL))
            break;
        begin = p;
        if (s.ctx_has(p, CW_STREET_TYPE)) street_word = true;
        j = p;
    }
    return begin;
}

// Whether the street [begin, he) stands in an address: a postal code after
// it, or an address label before it.
bool in_address(const Scan& s, std::size_t begin, std::size_t he) {
    bool addr = false;
    std::size_t p = s.next(he - 1, false);
    if (p != NONE && s.ch(p, U',')) p = s.next(p, false);
    if (p != NONE && s.number(p)) {
        std::size_t pe2 = postal_code_at(s, p, nullptr);
        addr = pe2 > p;
    }
    if (std::size_t q = s.prev(begin); q != NONE && s.ch(q, U':')) {
        std::size_t lab = s.prev(q);
        if (lab != NONE && s.word(lab) && (s.is(lab, "adres") || s.is(lab, "woonadres"))) addr = true;
    }
    return addr;
}

// Whether the unlisted word `w` (the street's last word, from `first`)
// with the house number ending at `he` stands before a postal code, Dutch or
// Belgian, on its line or at the start of the next. Ordinary words, names
// and places do not count: "Kamer 12, 1234 AB" is no street.
bool unlisted_street_in_address(const Scan& s, std::size_t first, std::size_t w, std::size_t he) {
    if (s.common(w) || s.func(w) || s.lex_has(w, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE | LEX_COUNTRY))
        return false;
    if (s.ctx_has(first, CW_TITLE | CW_LABEL | CW_ROLE | CW_MONTH_DAY)) return false;
    std::size_t p = s.next(he - 1, false);
    if (p != NONE && s.ch(p, U',')) p = s.next(p, false);
    if (p == NONE || !s.number(p)) return false;
    if (postal_code_at(s, p, nullptr) > p) return true;
    std::string k;
    return belgian_postal_code_at(s, p, k) > p;
}

// Rule street_after_preposition at word i: a street or district named
// without a house number after "aan de", "op de", "in de" and the like
// ("woont aan de Esdoornstraat", "in de Vogelwijk"). Only clear street and
// district endings count, and no ordinary word or name.
bool street_after_preposition(const Scan& s, std::size_t i) {
    if (!s.cap(i) || !s.ctx_has(i, CW_STREET_SUFFIX) || s.caps(i)) return false;
    if (i < 4 || !s.inline_space(i - 1) || !s.inline_space(i - 3) || !s.word(i - 4)) return false;
    // Rule street_after_het: "op het Marktplein", "aan het Kerkpad", "bij het
    // Stationsplein": a square, path or court takes "het".
    const bool het = s.is(i - 2, "het");
    if (!het && !s.is(i - 2, "de")) return false;
    static constexpr std::string_view preps[] = {"aan", "op", "in", "langs", "over", "via", "naar", "vanaf", "uit"};
    static constexpr std::string_view het_preps[] = {"aan", "op", "bij", "langs", "over", "via", "naar", "vanaf"};
    if (het ? std::none_of(std::begin(het_preps), std::end(het_preps), [&](std::string_view p) { return s.is(i - 4, p); })
            : std::none_of(std::begin(preps), std::end(preps), [&](std::string_view p) { return s.is(i - 4, p); }))
        return false;
    if (s.common(i) || s.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME | LEX_COUNTRY | LEX_MEDICAL_WORD))
        return false;
    static constexpr std::string_view endings[] = {"straat", "laan",  "weg",   "plein",  "singel",    "gracht",
                                                   "kade",   "dreef", "steeg", "allee",  "boulevard", "dijk",
                                                   "buurt",  "wijk",  "hof",   "plantsoen"};
    if (het) {
        static constexpr std::string_view het_endings[] = {"plein", "pad", "plantsoen", "hof", "erf", "voetpad"};
        return std::any_of(std::begin(het_endings), std::end(het_endings),
                           [&](std::string_view e) { return ends_with(s, i, e); });
    }
    return std::any_of(std::begin(endings), std::end(endings), [&](std::string_view e) { return ends_with(s, i, e); });
}

bool rule_street_in_address_line(const Scan& s, std::size_t begin, std::size_t w, std::size_t he);

// Rule rule_street_named_alone at word i, the last word of a street named
// without a house number ("Lindelaan", "Burgemeester van Haarenlaan",
// "'s-Heerenbergseweg", "Sint-Pietersnieuwstraat"): returns the street's
// first token, or NONE. The word ends in a street ending of its own
// (straat, laan, weg, kade, dreef, markt, kaai, lei, ...), and the street
// stands
// - after a preposition and "de" or "het" ("ter hoogte van de
//   Kastanjedreef", "over de Rijnkade", "op de Botermarkt"),
// - after an article, also with an adjective between, in running text
//   ("de Lindestraat gaat dicht", "de drukke Bakkersstraat", "Het
//   Marktplein is afgesloten"), or before a comma and a place ("Kerkplein,
//   Hamme"),
// - after an address label ("Adres: Marterlaan (3-hoog)"), or
// - anywhere inside a sentence, as an item of a line ("Mw. C. de Wit, 91
//   jaar, Briljantlaan") or in running text ("verhuisd naar Rozenlaan"),
//   but not as a heading: at a sentence start only before a word in lower
//   case ("Bakkersstraat wordt heraangelegd").
// A word that is also an ordinary word or a name counts only as a listed
// street and after a preposition, an article or a label; one of the most
// frequent words never ("over de Snelweg"). A street named after an
// institution's type word belongs to the institution ("apotheek
// Kastanjelaan"); a house number after it is street_with_number's.

// Rule rule_street_in_running_text: word i (the street's last word) stands
// in running text, not as a heading: not at a sentence start, or there
// before a word in lower case on its line.
bool rule_street_in_running_text(const Scan& s, std::size_t begin, std::size_t i) {
    if (!s.sentence_start(begin)) return true;
    const std::size_t n = s.next(i);
    return n != NONE && s.lower(n) && !s.ch(i + 1, U':');
}

// Whether token p is "de" or "het" as an article before a street: in lower
// case, or capitalised at a sentence start ("Het Marktplein is ...").
bool street_article(const Scan& s, std::size_t p) {
    if (!(s.is(p, "de") || s.is(p, "het"))) return false;
    return !s.cap(p) || s.sentence_start(p);
}

// The context of a street named without a house number that begins at
// token `begin` and ends at word i: 2 after a preposition and an article,
// after an article in running text or after an address label, 1 inside a
// sentence, 0 else.
int street_alone_context(const Scan& s, std::size_t begin, std::size_t i) {
    std::size_t p = s.prev(begin);
    if (p == NONE) return rule_street_in_running_text(s, begin, i) ? 1 : 0;
    // An adjective between the article and the street: "de drukke
    // Bakkersstraat", "het nieuwe Marktplein".
    if (s.lower(p) && s.len(p) >= 4 && s.doc.text()[s.end_of(p) - 1] == U'e' && !s.is(p, "de")) {
        const std::size_t a = s.prev(p);
        if (a != NONE && street_article(s, a)) p = a;
    }
    if (street_article(s, p)) {
        if (s.is(p, "het") && !(ends_with(s, i, "plein") || ends_with(s, i, "plantsoen") || ends_with(s, i, "markt")))
            return 0;
        return 2;
    }
    // The second of two streets: "hoek Kerkstraat/Molenweg", "kruising
    // Beukenlaan - Eikenlaan".
    if (s.is(p, "en") || s.is(p, "of") || s.ch(p, U'/') || s.ch(p, U'-') || s.ch(p, U'&')) {
        const std::size_t q = s.prev(p);
        if (q != NONE && s.cap(q) && (s.ctx_has(q, CW_STREET_SUFFIX) || rule_flemish_street_word(s, q))) return 2;
    }
    if (is_one_of(s, p, STREET_HEADS) || address_label_before(s, begin)) return 2;
    return rule_street_in_running_text(s, begin, i) ? 1 : 0;
}

// Whether a person's title, a word for a person or a capitalised name
// stands right before token `begin`: "dhr. Vandijk", "J. Verlaan", "zoon
// Verkade", "Anna Versteeg".
bool person_before_street(const Scan& s, std::size_t begin) {
    std::size_t p = s.prev(begin);
    if (p == NONE) return false;
    if (s.ch(p, U'.')) {
        p = s.prev(p);
        return p != NONE && s.word(p) && (s.ctx_has(p, CW_TITLE) || (s.len(p) == 1 && s.cap(p)));
    }
    if (!s.word(p)) return false;
    if (s.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE)) return true;
    return s.cap(p) && s.lex_has(p, LEX_FIRST_NAME | LEX_SURNAME) && !s.ctx_has(p, CW_STREET_QUAL);
}

template <std::size_t N>
bool street_stem_in(const Scan& s, std::size_t i, const std::string_view (&stems)[N]);

// Whether word i is an infix glued to a street ending, the shape of a
// surname ("Verlaan", "Vandijk", "Terstraat", "Verkade").
bool surname_shaped_street(const Scan& s, std::size_t i) {
    static constexpr std::string_view infixes[] = {"ver", "van", "vander", "vanden", "ter", "ten", "de", "der", "den", "op", "in"};
    return street_stem_in(s, i, infixes);
}

// Whether word i is the street ending after one of `stems` ("Zorgplein":
// "zorg" and "plein").
template <std::size_t N>
bool street_stem_in(const Scan& s, std::size_t i, const std::string_view (&stems)[N]) {
    const std::string k = s.key(i);
    for (std::string_view e : STREET_ENDINGS_ALONE) {
        if (k.size() <= e.size() || std::string_view(k).substr(k.size() - e.size()) != e) continue;
        const std::string_view stem = std::string_view(k).substr(0, k.size() - e.size());
        if (std::find(std::begin(stems), std::end(stems), stem) != std::end(stems)) return true;
    }
    return false;
}

// Whether a comma and a listed place follow word i on its line, as in an
// address ("Kerkplein, Hamme").
bool place_after_comma(const Scan& s, std::size_t i) {
    const std::size_t c = s.next(i);
    if (c == NONE || !s.ch(c, U',')) return false;
    const std::size_t w = s.next(c);
    if (w == NONE || !s.cap(w)) return false;
    std::string k;
    std::uint32_t f = 0;
    return place_phrase_end(s, w, &f, k) != NONE && (f & LEX_PLACE) && !(f & LEX_COUNTRY) &&
           !s.ctx_has(w, CW_NOT_PLACE);
}

// Whether the street [begin, i] is a listed street, as its last word or as
// a whole ("laan van meerdervoort").
bool listed_street(const Scan& s, std::size_t begin, std::size_t i) {
    if (s.lex_has(i, LEX_STREET)) return true;
    if (begin == i) return false;
    std::string k;
    for (std::size_t t = begin; t <= i; ++t) {
        if (s.doc.is_space(t)) k += ' ';
        else k += s.word(t) ? std::string(s.key(t)) : to_utf8(Text(s.doc.view(s.doc[t])));
    }
    return (s.lex.lookup(k) & LEX_STREET) != 0;
}

std::size_t rule_street_named_alone(const Scan& s, std::size_t i) {
    if (s.caps(i) || !ALONE_ENDING_PAIRS.may_end(s, i) || !ends_in_one_of(s, i, STREET_ENDINGS_ALONE)) return NONE;
    if (s.lex_has(i, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_EPONYM | LEX_COUNTRY)) return NONE;
    if (s.ctx_has(i, CW_TITLE | CW_LABEL | CW_ROLE | CW_RELATION | CW_INST_TYPE)) return NONE;
    if ((s.inline_space(i + 1) && s.number(i + 2)) || (s.ch(i + 1, U'-') && s.word(i + 2))) return NONE;
    // A single capital after it names a unit ("Zorgstraat B").
    if (s.inline_space(i + 1) && s.len(i + 2) == 1 && s.cap(i + 2)) return NONE;
    std::size_t first = i;
    while (first >= 2 && s.ch(first - 1, U'-') && s.word(first - 2) && s.cap(first - 2)) first -= 2;
    if (first >= 3 && s.ch(first - 1, U'-')) {
        if (const std::size_t a = rule_apostrophe_street(s, first - 2); a != NONE) first = a;
    }
    bool street_word = true;
    std::size_t begin = street_qualifiers_begin(s, first, street_word, true);
    // A capitalised article right before a street of one word opens the
    // sentence: "Het Marktplein is afgesloten".
    if (begin + 2 == first && (s.is(begin, "de") || s.is(begin, "het")) && s.sentence_start(begin)) begin = first;
    int context = street_alone_context(s, begin, i);
    // Unless a preposition or an article stands before them, the qualifiers
    // may be a person's name before the street ("dhr. Pietersen van de
    // Kerkstraat"): the street alone then, except after a qualifier of
    // streets or a given name that no title or name precedes ("Burgemeester
    // van Haarenlaan", "naar Willem de Zwijgerlaan").
    if (begin != first && (context == 0 || (context == 1 && !s.ctx_has(begin, CW_STREET_QUAL) &&
                                            !(s.lex_has(begin, LEX_FIRST_NAME) && !person_before_street(s, begin)))))
        context = street_alone_context(s, begin = first, i);
    if (context == 0) return NONE;
    if (const std::size_t p = s.prev(begin); p != NONE && s.ctx_has(p, CW_INST_TYPE | CW_INST_COMPOUND)) return NONE;
    // Inside a sentence alone, a word after a person's title or name, or of
    // the shape of a surname, names the person ("dhr. Vandijk", "Anna
    // Verlaan").
    if (context == 1 && (person_before_street(s, begin) || surname_shaped_street(s, i))) return NONE;
    // A service or a portal named like a street: "Het Zorgplein belde".
    if (begin == first && first == i && street_stem_in(s, i, STREET_STEMS_SERVICES)) return NONE;
    if (context == 1 && place_after_comma(s, i)) context = 2;
    // An ordinary word or a name is a street only when listed as one and
    // after a preposition or a label.
    const bool word_or_name = s.common(i) || s.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE);
    if (word_or_name && !(context == 2 && listed_street(s, begin, i))) return NONE;
    return begin;
}

// Rule street_with_number at number token i: returns the first token of the
// street, or NONE, and sets `he` to the end of the house number.
std::size_t street_begin(const Scan& s, std::size_t i, std::size_t& he) {
    // Street: the word before the number.
    if (i < 2 || !s.inline_space(i - 1, 2) || !s.word(i - 2)) return NONE;
    std::size_t w = i - 2;
    // Rule number_label_no_street: "Nr 2024", "nummer 12" label a number.
    if ((s.first(w) | 0x20) == U'n' && s.len(w) <= 6 &&
        (s.is(w, "nr") || s.is(w, "no") || s.is(w, "nummer") || s.is(w, "num")))
        return NONE;
    // Rule street_compass_part: "Havenweg Noord 12": a point of the compass
    // after the street's name belongs to it.
    if (w >= 2 && s.inline_space(w - 1) && s.cap(w - 2) && s.cap(w) && s.ctx_has(w, CW_DIRECTION) &&
        (s.ctx_has(w - 2, CW_STREET_SUFFIX | CW_STREET_TYPE) || s.lex_has(w - 2, LEX_STREET)))
        w -= 2;
    // The street's last word may be a hyphen compound ("Ringweg-Noord").
    std::size_t first = w;
    while (first >= 2 && s.ch(first - 1, U'-') && s.word(first - 2)) first -= 2;
    // Rule rule_apostrophe_street: "'s-Gravelandseweg 12".
    const std::size_t apostrophe = s.cap(first) ? NONE : rule_apostrophe_street(s, first);
    if (!s.cap(first) && apostrophe == NONE) return NONE;
    he = house_number_at(s, i);
    if (he == i) return NONE;
    bool street_word = false, listed = false, listed_common = false;
    for (std::size_t t = first; t <= w; t += 2) {
        if (s.ctx_has(t, CW_STREET_SUFFIX | CW_STREET_TYPE) || rule_flemish_street_word(s, t)) street_word = true;
    }
    if (s.lex_has(w, LEX_MEDICAL_WORD | LEX_EPONYM) && !s.lex_has(w, LEX_STREET)) return NONE;
    if (s.lex_has(first, LEX_STREET) || s.lex_has(w, LEX_STREET)) {
        listed = true;
        listed_common = s.common(w) || s.lex_has(w, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE);
    }
    // Extend backwards over qualifiers, names and infixes on the same line.
    const std::size_t begin = street_qualifiers_begin(s, apostrophe != NONE ? apostrophe : first, street_word);
    // A multi-word street from the list ("laan van meerdervoort").
    if (!listed && begin < first) {
        std::string k;
        for (std::size_t t = begin; t <= w; ++t) {
            if (s.doc.is_space(t)) k += ' ';
            else k += s.word(t) ? std::string(s.key(t)) : to_utf8(Text(s.doc.view(s.doc[t])));
        }
        if (s.lex.lookup(k) & LEX_STREET) listed = true;
    }
    // A street name of no known form stands only in an address, before a
    // postal code ("Kloosterbrink 4, 9000 Gent" or with a Dutch code).
    if (!street_word && !listed)
        return unlisted_street_in_address(s, first, w, he) || rule_street_in_address_line(s, begin, w, he) ? begin
                                                                                                         : NONE;
    // An ordinary word that is also a street: only in an address.
    if (!street_word && listed_common && !in_address(s, begin, he) && !rule_street_in_address_line(s, begin, w, he))
        return NONE;
    return begin;
}

// Rule rule_street_in_address_line: the street [begin, w] with its house
// number ending at `he` stands in an address line: after an address label
// ("Adres | De Wiek 62 |", "Straat: Kloosterbrink 4"), or before a comma, a
// postal code and a capitalised place ("Ruddershove 10, 8000 Brugge"),
// where even a word that names a place is the street. Ordinary words,
// given names, titles and labels are no street.
bool rule_street_in_address_line(const Scan& s, std::size_t begin, std::size_t w, std::size_t he) {
    if (s.func(w) || s.lex_has(w, LEX_COUNTRY | LEX_MEDICAL_WORD) ||
        s.ctx_has(w, CW_TITLE | CW_LABEL | CW_ROLE | CW_MONTH_DAY | CW_RELATION | CW_INST_TYPE))
        return false;
    if (address_label_before(s, begin)) return true;
    if (s.common(w) || s.lex_has(w, LEX_FIRST_NAME)) return false;
    std::size_t p = s.next(he - 1, false);
    if (p == NONE || !s.ch(p, U',')) return false;
    p = s.next(p, false);
    if (p == NONE || !s.number(p)) return false;
    std::size_t pe = postal_code_at(s, p, nullptr);
    if (pe == p) {
        std::string k;
        pe = belgian_postal_code_at(s, p, k);
    }
    if (pe == p) return false;
    const std::size_t place = s.next(pe - 1, false);
    return place != NONE && s.cap(place) && s.lex_has(place, LEX_PLACE);
}

// Rule rule_called_name_in_brackets: the word [i, last] in brackets right
// after initials ("J.C.M. (Jo) Verhoeven", "mw. A. (Bep) de Wit") is the
// name a person is called by, no place.
bool rule_called_name_in_brackets(const Scan& s, std::size_t i, std::size_t last) {
    if (!s.ch(i - 1, U'(') || !s.ch(last + 1, U')')) return false;
    const std::size_t dot = s.prev(i - 1);
    if (dot == NONE || !s.ch(dot, U'.')) return false;
    return s.word(dot - 1) && s.len(dot - 1) == 1 && s.cap(dot - 1);
}

// Rule rule_district_after_article: a listed place of one word after a
// preposition and "de" (token p) is a district ("woont in de Bijlmer", "op
// de Jordaan"), unless it is also an ordinary word, an institution or a
// river ("in de IJssel"), or a capitalised word follows.
bool rule_district_after_article(const Scan& s, std::size_t i, std::size_t best_end, std::size_t p) {
    if (best_end != i + 1 || !s.is(p, "de") || s.caps(i) || (s.inline_space(i + 1) && s.cap(i + 2))) return false;
    const std::size_t q = s.prev(p);
    if (q == NONE || !(s.is(q, "in") || s.is(q, "op") || s.is(q, "uit") || s.is(q, "naar"))) return false;
    return s.lex_has(i, LEX_PLACE) && !s.common(i) && !s.lex_has(i, LEX_INSTITUTION) && !is_one_of(s, i, RIVERS);
}

constexpr WordShapes PLACE_SCALE_SHAPES(PLACE_SCALE_WORDS);

// Rule rule_place_names_scale: up to three words after a place, ending at
// token `end`, hold a word of a scale, a rule or a test ("Toronto ankle
// rules", "Amsterdam Frailty Indicator"): the place names the scale. The
// words of the list are asked for by their shape first.
bool rule_place_names_scale(const Scan& s, std::size_t end) {
    std::size_t t = end;
    for (int n = 0; n < 3 && s.inline_space(t) && s.word(t + 1) && !s.func(t + 1); ++n) {
        t += 1;
        if (s.ctx_has(t, CW_SCALE_WORD | CW_EPONYM_HEAD) ||
            (PLACE_SCALE_SHAPES.may_be(s, t) && is_one_of(s, t, PLACE_SCALE_WORDS)))
            return true;
        t += 1;
    }
    return false;
}

// Whether word p before the place phrase [i, best_end) makes it no place.
bool word_before_rules_out(const Scan& s, std::size_t i, std::size_t best_end, bool apos, std::size_t p) {
    if (s.is(p, "afdeling") || s.is(p, "kamer") || s.is(p, "unit")) return true;  // a ward: "afdeling De Esdoorn"
    // Rule branch_compass_no_place: "locatie Oost", "vestiging Noord" name a
    // branch of an institution.
    if (s.ctx_has(i, CW_DIRECTION) && best_end == i + 1 &&
        (s.is(p, "locatie") || s.is(p, "vestiging") || s.is(p, "regio")))
        return true;
    // A place takes no article: "in het Antonius" is something else.
    return (s.is(p, "het") || s.is(p, "de")) && !s.cap(p) && !apos && !rule_district_after_article(s, i, best_end, p);
}

// Whether the place phrase [i, best_end) stands as a place: not part of a
// compound, a ward or a region. May extend `best_end` over a part of town.
// `apos` tells whether it starts with "'s" or "'t"; `k` is scratch space
// for the phrase's key.
bool place_shape_ok(const Scan& s, std::size_t i, bool apos, std::size_t& best_end, std::string& k) {
    if (rule_called_name_in_brackets(s, i, best_end - 1) || rule_place_names_scale(s, best_end)) return false;
    bool ok = true;
    const std::size_t single = (best_end - 1 == i) ? i : NONE;
    if (single != NONE) {
        if (s.ctx_has(i, CW_NOT_PLACE | CW_MONTH_DAY | CW_TITLE)) ok = false;
        // A capitalised word glued to a hyphen compound is part of something
        // else, except a part of town: "Amsterdam-West".
        if (s.ch(i + 1, U'-') && s.word(i + 2)) {
            if (s.cap(i + 2) && s.ctx_has(i + 2, CW_DIRECTION) && !s.ch(i + 3, U'-')) best_end = i + 3;
            // Rule place_with_district: "Almere-Haven", "Zwolle-Stadshagen":
            // a listed place and a part of town in no list of places, types
            // or regions.
            else if (s.cap(i + 2) && !s.caps(i + 2) && !s.ch(i + 3, U'-') && s.lex_has(i, LEX_PLACE) &&
                     !s.common(i) && s.len(i + 2) >= 4 &&
                     (!s.lex_has(i + 2, LEX_PLACE | LEX_PLACE_ABROAD) || s.common(i + 2)) &&
                     (!s.lex_has(i + 2, LEX_FIRST_NAME) || s.common(i + 2)) &&
                     !s.lex_has(i + 2, LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_INSTITUTION) &&
                     !s.ctx_has(i + 2, CW_NOT_PLACE | CW_INST_COMPOUND | CW_INST_BARE | CW_TITLE | CW_ROLE))
                best_end = i + 3;
            // Rule place_with_letter_district: "Woensel-Z": a listed place
            // and one capital.
            else if (s.len(i + 2) == 1 && s.cap(i + 2) && !s.ch(i + 3, U'-') &&
                     !(s.ch(i + 3, U'.') && s.inline_space(i + 4) && s.cap(i + 5) && !s.func(i + 5)) &&
                     s.lex_has(i, LEX_PLACE) && !s.common(i))
                best_end = i + 3;
            else ok = false;
        }
        if (i >= 1 && s.ch(i - 1, U'-') && i >= 2 && s.word(i - 2)) ok = false;
        // A point of the compass after a hyphen names a ward ("4-Oost").
        if (s.ch(i - 1, U'-') && s.ctx_has(i, CW_DIRECTION)) ok = false;
    } else if (s.ctx_has(i, CW_NOT_PLACE) && best_end == i + 3 && s.ch(i + 1, U'-')) {
        ok = false;  // "Noord-Holland"
    }
    if (const std::size_t p = s.prev(i); p != NONE && s.word(p) && word_before_rules_out(s, i, best_end, apos, p))
        ok = false;
    if (!ok) return false;
    if (best_end != i + 1) {  // a single word's flags are known already
        std::string& full = k;
        full.clear();
        for (std::size_t t = i; t < best_end; ++t) {
            if (s.doc.is_space(t)) full += ' ';
            else s.key_into(t, full);
        }
        if (context_flags(full) & CW_NOT_PLACE) return false;
    } else if (s.ctx_has(i, CW_NOT_PLACE)) {
        return false;
    }
    return true;
}

// The rest of lower_place_at, for a lower-case word listed as a place.
bool lower_place_after_preposition(const Scan& s, std::size_t i) {
    return !s.common(i) && !s.func(i) && s.len(i) >= 3 && i >= 2 && s.inline_space(i - 1) &&
           place_word_initial(s.first(i - 2)) &&
           (s.is(i - 2, "te") || s.is(i - 2, "in") || s.is(i - 2, "uit") || s.is(i - 2, "naar") ||
            s.is(i - 2, "woont") || s.is(i - 2, "wonend") || s.is(i - 2, "geboren") || s.is(i - 2, "woonachtig") ||
            s.is(i - 2, "locatie") || s.is(i - 2, "vanuit"));
}

// A lower-case place, at home or abroad, only right after a preposition of
// place ("woont in amersfoort", "overleden in guangzhou", "locatie
// nieuwegein"). This runs for every lower-case word: its own flags, which
// turn nearly every word away, come first, the words before it last.
inline bool lower_place_at(const Scan& s, std::size_t i) {
    return s.lower(i) && s.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD) && lower_place_after_preposition(s, i);
}

// Whether the one-word place at i is also an ordinary word or a person's
// name, so that it needs context.
bool ambiguous_place(const Scan& s, std::size_t i, std::uint32_t best_flags) {
    bool ambiguous = s.common(i) || s.ctx_has(i, CW_INFIX | CW_INST_TYPE | CW_RELATION | CW_ROLE) ||
                     (s.caps(i) && s.len(i) <= 3);
    if (!(best_flags & LEX_PLACE) && (s.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME))) ambiguous = true;
    if (s.lex_has(i, LEX_MEDICAL_WORD | LEX_EPONYM)) ambiguous = true;
    return ambiguous;
}

// Whether a country follows the place that ends at token `last`: in
// brackets, or after a comma, also with "in" ("Kandorra (Eritrea)", "Nador,
// Marokko", "Port Selim, in Maleisië").
bool country_follows(const Scan& s, std::size_t last) {
    std::size_t w = NONE;
    bool bracket = false;
    if (s.inline_space(last + 1) && s.ch(last + 2, U'(')) {
        w = last + 3;
        bracket = true;
    } else if (s.ch(last + 1, U',') && s.inline_space(last + 2)) {
        w = last + 3;
        if (s.is(w, "in") && s.inline_space(w + 1)) w += 2;
    }
    if (w == NONE || !s.cap(w)) return false;
    std::string k;
    std::uint32_t f = 0;
    const std::size_t e = place_phrase_end(s, w, &f, k);
    if (e == NONE || !(f & LEX_COUNTRY)) return false;
    return !bracket || s.ch(e, U')');
}

// Rule article_phrase_place: a listed place of an article and ordinary
// words, [i, last] ("Het Stuk", "De Hoek"), reads as an ordinary phrase
// ("De hoek van de kamer ...") and needs the context of a place that
// is also an ordinary word.
bool article_phrase_place(const Scan& s, std::size_t i, std::size_t last) {
    if (last == i || !(s.is(i, "de") || s.is(i, "het"))) return false;
    for (std::size_t t = i + 1; t <= last; ++t)
        if (s.word(t) && !s.common(t)) return false;
    return true;
}

// Rule place_after_part_word: word p before a place names a district, a
// town or grounds ("wijk De Hoek", "het dorp Putten", "bedrijventerrein
// De Mortel"), or a part of a town or its
// people before "van" ("de binnenstad van Mol", "de inwoners van Lint").
bool place_after_part_word(const Scan& s, std::size_t p) {
    if (s.is(p, "van")) {
        const std::size_t q = s.prev(p);
        return q != NONE && s.word(q) && !s.cap(q) && is_one_of(s, q, PLACE_PART_WORDS);
    }
    return !s.cap(p) && (is_one_of(s, p, DISTRICT_WORDS) || is_one_of(s, p, SITE_TYPES));
}

// Rule rule_place_dateline: a place in capitals at the start of a line,
// before a dash, opens a news paragraph ("MOL - De gemeente ...", "LINT –").
bool rule_place_dateline(const Scan& s, std::size_t i, std::size_t last) {
    if (!s.line_start(i) || !s.caps(i) || !s.inline_space(last + 1)) return false;
    const std::size_t d = last + 2;
    return (s.ch(d, U'-') || s.ch(d, U'\u2013') || s.ch(d, U'\u2014')) && s.inline_space(d + 1);
}

// Rule rule_place_ends_line: the place [i, last], capitalised inside a
// line and last on it, after a dash, a comma or a word in lower case
// (token p), closes a heading or a sender's line ("GGZ Regio,
// crisisdienst Mol", "Ouderenpsychiatrie Noord - Lint").
bool rule_place_ends_line(const Scan& s, std::size_t i, std::size_t last, std::size_t p) {
    if (p == NONE || s.next(last) != NONE || s.caps(i) || s.sentence_start(i)) return false;
    if (s.lex_has(i, LEX_MEDICAL_WORD | LEX_EPONYM | LEX_COUNTRY) || s.ctx_has(i, CW_DIRECTION)) return false;
    return s.ch(p, U'-') || s.ch(p, U',') || (s.lower(p) && !s.func(p));
}

// Per token, whether it ends a postal code or follows a postal code or an
// address: two bits in one byte, and no storage until the first mark (most
// texts hold few postal codes or none). Tokens up to two past the last may
// be marked; any token may be asked.
class PostalMarks {
public:
    explicit PostalMarks(std::size_t n_tok) : n_(n_tok + 2) {}
    void mark_last(std::size_t t) { set(t, LAST); }
    void mark_after(std::size_t t) { set(t, AFTER); }
    bool last(std::size_t t) const { return t < bits_.size() && (bits_[t] & LAST) != 0; }
    bool after(std::size_t t) const { return t < bits_.size() && (bits_[t] & AFTER) != 0; }

private:
    static constexpr std::uint8_t LAST = 1, AFTER = 2;
    void set(std::size_t t, std::uint8_t bit) {
        if (bits_.empty()) bits_.assign(n_, 0);
        bits_[t] |= bit;
    }
    std::size_t n_;
    std::vector<std::uint8_t> bits_;
};

// Whether an ambiguous place at i (also an ordinary word or a name) has
// the context that makes it a place. `last` is its last token.
bool place_context(const Scan& s, std::size_t i, std::size_t last, std::uint32_t best_flags,
                   const PostalMarks& postal, const EntityState& st) {
    bool context = postal.after(i);
    // "in Antwerpen en Gent": a place listed after another.
    if (const std::size_t c = s.prev(i); c != NONE && (s.ch(c, U',') || s.is(c, "en") || s.is(c, "of"))) {
        const std::size_t q = s.prev(c);
        if (q != NONE && !st.places.empty() && st.places.back().second == q + 1) context = true;
    }
    std::size_t p = s.prev(i);
    if (p != NONE && s.word(p) && s.ctx_has(p, CW_PLACE_PREP)) context = true;
    if (p != NONE && s.ch(p, U':')) {
        std::size_t lab = s.prev(p);
        if (lab != NONE && s.word(lab) && s.ctx_has(lab, CW_PLACE_PREP)) context = true;
    }
    if (!context && p != NONE && s.word(p)) context = place_after_part_word(s, p);
    if (!context && rule_place_dateline(s, i, last)) context = true;
    if (!context && rule_place_ends_line(s, i, last, p)) context = true;
    if (!context && !s.ctx_has(i, CW_INFIX) && country_follows(s, last)) context = true;
    // "Best, 14 april 2023": the place and date line of a letter.
    if (s.line_start(i)) {
        std::size_t q = s.next(last);
        if (q != NONE && s.ch(q, U',')) {
            std::size_t r = s.next(q);
            if (r != NONE && s.number(r)) context = true;
        }
        if (q == NONE && s.caps(i) == false && p == NONE && s.lex_has(i, LEX_PLACE) &&
            !s.lex_has(i, LEX_FREQUENT_WORD)) {
            // A place alone on its line, below an address.
            std::size_t back = s.prev(i, false);
            if (back != NONE && (s.word(back) || s.number(back))) {
                // previous line ends in a postal code or a street
                if (postal.last(back)) context = true;
            }
        }
    }
    // Inside a sentence, after a comma or bracket, a capitalised word
    // that is not among the most frequent words is the place:
    // "..., afdeling Cardiologie, Tiel".
    if (!context && p != NONE && (s.ch(p, U',') || s.ch(p, U'(') || s.ch(p, U'-')) &&
        !s.lex_has(i, LEX_FREQUENT_WORD | LEX_EPONYM | LEX_MEDICAL_WORD) && (best_flags & LEX_PLACE) &&
        !s.caps(i) && !s.sentence_start(i))
        context = true;
    return context;
}

// Rule neighbourhood_word at word i ("buurt", "kwartier"): "Rivieren
// Buurt", "Spoor-kwartier", "Bloemen-buurt": a capitalised name and the
// word for a neighbourhood, as one location. Returns the first token or NONE.
[[gnu::noinline]] std::size_t neighbourhood_begin(const Scan& s, std::size_t i) {
    if (!(s.is(i, "buurt") || s.is(i, "kwartier"))) return NONE;
    const std::size_t w = i - 2;
    const bool hyphen = s.ch(i - 1, U'-');
    if (!hyphen && !(s.cap(i) && s.inline_space(i - 1))) return NONE;
    if (!s.word(w) || !s.cap(w) || s.caps(w) || s.len(w) < 3) return NONE;
    if (w >= 1 && s.ch(w - 1, U'-')) return NONE;
    if (s.func(w) || s.ctx_has(w, CW_TITLE | CW_COURTESY | CW_LABEL | CW_MONTH_DAY | CW_RELATION | CW_ROLE) ||
        s.lex_has(w, LEX_COUNTRY | LEX_FIRST_NAME | LEX_MEDICAL_WORD))
        return NONE;
    if (s.ch(i + 1, U'-')) return NONE;
    return w;
}

// Rule place_of_origin at the word "in" or "te" (token i): "geboren in
// Strevelo", "opgegroeid in Kaldermeer", "jeugd in Oosterlinde", "geboren
// te Nieuw-Marsdam": a capitalised word in no list but the surnames and
// streets, no country, drug or abbreviation; after a prefix of places and
// a hyphen ("Nieuw-", "Sint-", "Oud-") the word after the hyphen is asked.
// Returns the end of the place or NONE.
[[gnu::noinline]] std::size_t place_of_origin_end(const Scan& s, std::size_t i) {
    const std::size_t p = i - 2, w = i + 2;
    // The word before "in" by its length first: 5, 7 or 10 letters.
    const std::size_t n = s.len(p);
    if ((n != 5 && n != 7 && n != 10) || !s.word(p) || !s.inline_space(i - 1) || !s.inline_space(i + 1)) return NONE;
    if (s.is(i, "te")) {
        if (!s.is(p, "geboren")) return NONE;
    } else if (!s.is(i, "in") || !(s.is(p, "geboren") || s.is(p, "opgegroeid") || s.is(p, "jeugd") ||
                                   s.is(p, "getogen") || s.is(p, "groeide"))) {
        return NONE;
    }
    if (!s.word(w) || !s.cap(w) || s.caps(w)) return NONE;
    const bool prefixed = s.ch(w + 1, U'-') && s.word(w + 2) && s.cap(w + 2) && is_one_of(s, w, PLACE_PREFIXES);
    const std::size_t name = prefixed ? w + 2 : w;
    if (s.len(name) < 4 || (s.lex_flags(name) & ~(LEX_SURNAME | LEX_STREET)) != 0 || (s.ctx(name) & ~CW_STREET_SUFFIX) != 0)
        return NONE;
    const std::size_t e = (s.ch(name + 1, U'-') && s.word(name + 2) && s.cap(name + 2)) ? name + 3 : name + 1;
    if (s.inline_space(e) && s.word(e + 1) && s.cap(e + 1)) return NONE;
    return e;
}

// Rule place_before_country at the capitalised word i, in no list of
// places, after a preposition of place: a place abroad, with a country
// after it ("geboren te Kandorra (Eritrea)", "komt uit Tamrit, Marokko",
// "een fabriek in Port Selim, in Maleisië"); one or two capitalised
// words, also hyphen compounds. Returns the end of the place or NONE.
[[gnu::noinline]] std::size_t place_before_country_end(const Scan& s, std::size_t i) {
    const std::size_t p = s.prev(i);
    if (p == NONE || !s.word(p) || !s.ctx_has(p, CW_PLACE_PREP) || s.cap(p)) return NONE;
    std::size_t e = i;
    for (int words = 0; words < 2; ++words) {
        if (!s.cap(e) || s.func(e) || s.lex_has(e, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_COUNTRY) ||
            s.ctx_has(e, CW_TITLE | CW_MONTH_DAY | CW_NOT_PLACE))
            return NONE;
        e = compound_end(s, e);
        if (country_follows(s, e - 1)) return e;
        if (!s.inline_space(e)) return NONE;
        e += 1;
    }
    return NONE;
}

// The two rules above with their finds, kept out of the walk over the
// words: "X Buurt" from its name at token i; a place of origin at token i.
[[gnu::noinline]] bool take_neighbourhood(const Scan& s, std::size_t i, std::vector<Candidate>& out,
                                          EntityState& st) {
    if (neighbourhood_begin(s, i + 2) != i) return false;
    emit(s, out, i, i + 3, Group::locations, "neighbourhood_word");
    st.streets.push_back({i, i + 3});
    return true;
}
[[gnu::noinline]] std::size_t take_place_of_origin(const Scan& s, std::size_t i, std::vector<Candidate>& out,
                                                   EntityState& st) {
    const std::size_t e = place_of_origin_end(s, i - 2);
    if (e == NONE) return NONE;
    emit(s, out, i, e, Group::locations, "place_of_origin");
    st.places.push_back({i, e});
    return e;
}

// Rule place_district_part: a point of the compass after the place [i,
// end) names a district of it ("Overvecht Noord", "Amsterdam
// Zuidoost"), and a capitalised "Nieuw" or "Oud" before it a part of town
// ("Nieuw Brugge"); not inside the name of something else ("UMC Utrecht
// West"). Widens `end` and returns the first token.
std::size_t place_district_extent(const Scan& s, std::size_t i, std::size_t& end) {
    const std::size_t p = s.prev(i);
    const bool in_name = p != NONE && s.cap(p) && !s.sentence_start(i);  // "UMC Utrecht West"
    if (!in_name && s.inline_space(end) && s.cap(end + 1) && !s.caps(end + 1) && s.ctx_has(end + 1, CW_DIRECTION) &&
        !s.ch(end + 2, U'-') && !(s.inline_space(end + 2) && (s.cap(end + 3) || s.number(end + 3))))
        end += 2;
    if (i >= 2 && s.inline_space(i - 1) && s.cap(i - 2) && (s.is(i - 2, "nieuw") || s.is(i - 2, "oud"))) return i - 2;
    return i;
}

// Rule district_unlisted at the capitalised word i in no list of places: a
// district of "Oud" or "Nieuw" and a point of the compass ("Oud-Zuid",
// "Nieuw-Oost"), or a town's adjective and a word for a district after an
// article or a preposition of place ("de Gentse Poort", "in de Haagse
// Wijk"). Returns the end of the district or NONE.
std::size_t district_unlisted_end(const Scan& s, std::size_t i) {
    const std::size_t n = s.len(i);
    if ((n == 3 || n == 5) && s.ch(i + 1, U'-') && (s.is(i, "oud") || s.is(i, "nieuw"))) {
        const std::size_t d = i + 2;
        return s.cap(d) && !s.caps(d) && s.ctx_has(d, CW_DIRECTION) && !s.ch(d + 1, U'-') ? d + 1 : NONE;
    }
    if (n < 5 || !s.inline_space(i + 1) || !s.cap(i + 2)) return NONE;
    const char32_t* e = s.doc.text().data() + s.end_of(i);
    if (e[-2] != U's' || e[-1] != U'e' || s.caps(i) || !is_one_of(s, i + 2, DISTRICT_HEADS)) return NONE;
    if (s.common(i) || s.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME) || (s.inline_space(i + 3) && s.cap(i + 4)))
        return NONE;
    const std::size_t p = s.prev(i);
    if (p == NONE || s.cap(p) || !(s.is(p, "de") || s.is(p, "het") || s.ctx_has(p, CW_PLACE_PREP))) return NONE;
    return i + 3;
}

// Whether word t ends the name of a church, a stadium or a campus: a
// compound of a site word ("Sint-Jozefkerk", "Martinikerk",
// "Boudewijnstadion") that is no ordinary word or name, or the site word
// itself after other capitalised words (`after_name`: "Noorder Science
// Campus", "Ulu Moskee"; "kerk" only after an adjective of age or size: "Nieuwe
// Kerk").
constexpr EndingPairs SITE_WORD_PAIRS(SITE_WORDS);
constexpr WordShapes SITE_TYPE_SHAPES(SITE_TYPES);
bool site_word_at(const Scan& s, std::size_t t, bool after_name) {
    if (!SITE_WORD_PAIRS.may_end(s, t)) return false;
    if (after_name && s.is(t, "kerk")) return s.ctx_has(t - 2, CW_STREET_QUAL) && !s.ctx_has(t - 2, CW_INFIX);
    if (after_name && is_one_of(s, t, SITE_WORDS)) return true;
    if (s.common(t) || s.lex_has(t, LEX_FIRST_NAME | LEX_SURNAME | LEX_STREET)) return false;
    return std::any_of(std::begin(SITE_WORDS), std::end(SITE_WORDS), [&](std::string_view e) { return ends_with(s, t, e, 3); });
}

// Whether one of up to four capitalised words from word i on, joined by
// spaces or hyphens, ends like a site word ("Sint-Servaaskerk") or, after
// the first, is one ("Noorder Science Campus").
bool site_word_in_chain(const Scan& s, std::size_t i) {
    for (std::size_t t = i, n = 0; n < 4 && s.cap(t); ++n, t += 2) {
        if (SITE_WORD_PAIRS.may_end(s, t) &&
            std::any_of(std::begin(SITE_WORDS), std::end(SITE_WORDS),
                        [&](std::string_view e) { return ends_with(s, t, e, 3) || (n > 0 && s.is(t, e)); }))
            return true;
        if (!(s.ch(t + 1, U'-') || s.inline_space(t + 1))) break;
    }
    return false;
}
// site_word_in_chain(), asked only where word i ends like a site word or a
// capitalised word is joined to it: nearly every word stands alone.
inline bool site_word_ahead(const Scan& s, std::size_t i) {
    const bool joined = (s.ch(i + 1, U'-') || s.inline_space(i + 1)) && s.cap(i + 2);
    return (joined || SITE_WORD_PAIRS.may_end(s, i)) && site_word_in_chain(s, i);
}

// Rule place_site at the capitalised word i in no list of places: the name
// of a church, a stadium or a campus, of up to four capitalised words
// joined by spaces or hyphens ("Sint-Servaaskerk", "Nieuwe Kerk",
// "Noorder Science Campus", "Koning Boudewijnstadion"), or the name after a word for
// grounds or a district ("bedrijventerrein De Hurk", "wijk De Akkers"), but
// not a point of the compass alone ("campus Noord" is a branch). Returns
// the end of the place or NONE.
std::size_t place_site_end(const Scan& s, std::size_t i) {
    // The word for grounds right before it, or one of the next capitalised
    // words ending like a site word: asked by shape and letters first.
    const std::size_t p = i - 2;
    const bool after_type = i >= 2 && s.inline_space(i - 1) && s.lower(p) && SITE_TYPE_SHAPES.may_be(s, p) &&
                            is_one_of(s, p, SITE_TYPES);
    if (!after_type) {
        if (!site_word_ahead(s, i) || s.is(i, "de") || s.is(i, "het")) return NONE;
        // Not inside a longer name; a capitalised article may open the
        // sentence ("De Martinikerk is ...").
        if (const std::size_t q = s.prev(i); q != NONE && s.cap(q) && !s.sentence_start(i) &&
                                             !((s.is(q, "de") || s.is(q, "het")) && s.sentence_start(q)))
            return NONE;
    }
    if (after_type && s.ctx_has(i, CW_DIRECTION) && !(s.inline_space(i + 1) && s.cap(i + 2))) return NONE;
    std::size_t t = i;
    bool named = false;  // a word of the name stands before the site word
    for (int n = 0; n < 4; ++n) {
        const bool article = n == 0 && (s.is(t, "de") || s.is(t, "het"));
        if (!s.cap(t) || (s.func(t) && !article && !s.ctx_has(t, CW_STREET_QUAL)) || s.caps(t) ||
            s.ctx_has(t, CW_INST_TYPE | CW_INST_COMPOUND | CW_TITLE | CW_MONTH_DAY | CW_NOT_PLACE) ||
            s.lex_has(t, LEX_COUNTRY | LEX_MEDICAL_WORD))
            return NONE;
        if (!article && site_word_at(s, t, named)) return t + 1;
        named |= !article;
        const bool more = (s.ch(t + 1, U'-') || s.inline_space(t + 1)) && s.cap(t + 2);
        if (!more) return after_type && !article ? t + 1 : NONE;
        t += 2;
    }
    return NONE;
}

// Rule place_after_postal_code at the capitalised word i in no list of
// places: the town right after a postal code on its line ("6621 BK
// Dinxhoven", "9000 GENT-ZUID"), also a hyphen compound; not a word of a
// label or a month. Returns the end of the town or NONE.
std::size_t place_after_postal_code_end(const Scan& s, std::size_t i, const PostalMarks& postal) {
    if (i < 2 || !s.inline_space(i - 1, 2) || !postal.last(i - 2)) return NONE;
    if (s.func(i) || s.common(i) || s.ctx_has(i, CW_LABEL | CW_MONTH_DAY | CW_TITLE | CW_NOT_PLACE) ||
        s.lex_has(i, LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_FIRST_NAME) || s.ch(i + 1, U':'))
        return NONE;
    return compound_end(s, i);
}

// The rules of places in no list with their finds (place_after_postal_code,
// place_of_origin, district_unlisted, place_site, place_before_country),
// asked at token i, where no listed place starts: the end of the find or
// NONE. may_start_place lets through every capitalised word where one can
// fire.
std::size_t take_unlisted_place(const Scan& s, std::size_t i, std::vector<Candidate>& out, EntityState& st,
                                const PostalMarks& postal) {
    if (const std::size_t e = place_after_postal_code_end(s, i, postal); e != NONE) {
        emit(s, out, i, e, Group::locations, "place_after_postal_code");
        st.places.push_back({i, e});
        return e;
    }
    // place_of_origin after "in" or "te".
    if (i >= 4 && (s.first(i - 2) == U'i' || s.first(i - 2) == U't') && s.len(i - 2) == 2)
        if (const std::size_t e = take_place_of_origin(s, i, out, st); e != NONE) return e;
    if (const std::size_t e = district_unlisted_end(s, i); e != NONE) {
        emit(s, out, i, e, Group::locations, "district_unlisted");
        st.places.push_back({i, e});
        return e;
    }
    if (const std::size_t e = place_site_end(s, i); e != NONE) {
        emit(s, out, i, e, Group::locations, "place_site");
        st.places.push_back({i, e});
        return e;
    }
    if (!s.ctx_has(s.prev(i), CW_PLACE_PREP)) return NONE;
    const std::size_t e = place_before_country_end(s, i);
    if (e == NONE) return NONE;
    emit(s, out, i, e, Group::locations, "place_before_country");
    st.places.push_back({i, e});
    return e;
}

// Whether a street may end before number token i: a word stands before it
// that is capitalised or joined by a hyphen to the word before (street_begin
// finds nothing otherwise).
bool may_end_street(const Scan& s, std::size_t i) {
    return i >= 2 && s.inline_space(i - 1, 2) && s.word(i - 2) && (s.cap(i - 2) || (i >= 3 && s.ch(i - 3, U'-')));
}

// Postal codes and streets with a house number, in one walk from number to
// number. Marks in `postal` the tokens that end a postal code and those
// that follow a postal code or an address.
void find_postal_codes_and_streets(const Scan& s, std::vector<Candidate>& out, EntityState& st,
                                   PostalMarks& postal, std::string& k) {
    const std::size_t n_tok = s.size();
    for (std::size_t i = s.next_number(0); i < n_tok; i = s.next_number(i + 1)) {
        // Only four digits, the first no 0, make a postal code.
        const bool four = s.len(i) == 4 && s.first(i) != U'0';
        bool strong = false;
        const std::size_t pe = four ? postal_code_at(s, i, &strong) : i;
        if (pe > i) {
            emit(s, out, i, pe, Group::locations, "postal_code");
            st.postal_codes.push_back({i, pe});
            postal.mark_last(pe - 1);
            if (std::size_t p = s.next(pe - 1); p != NONE) postal.mark_after(p);
            i = pe - 1;
            continue;
        }
        // (not a house number: "Dorpsstraat 1200 ...")
        const bool after_cap_word = i >= 2 && s.inline_space(i - 1, 2) && s.cap(i - 2);
        if (const std::size_t be = after_cap_word || !four ? i : belgian_postal_code_at(s, i, k); be > i) {
            emit(s, out, i, be, Group::locations, "postal_code_belgian");
            st.postal_codes.push_back({i, be});
            postal.mark_last(be - 1);
            postal.mark_after(be + 1);
            i = be - 1;
            continue;
        }
        // "Postbus 4021": a post office box is an address of its own.
        if (i >= 2 && s.inline_space(i - 1) && s.word(i - 2) && s.is(i - 2, "postbus") && s.len(i) <= 6) {
            emit(s, out, i - 2, i + 1, Group::locations, "po_box");
            st.streets.push_back({i - 2, i + 1});
            continue;
        }
        // Street: the word before the number.
        if (!st.plain && !may_end_street(s, i)) continue;
        std::size_t he = i;
        const std::size_t begin = street_begin(s, i, he);
        if (begin == NONE) continue;
        emit(s, out, begin, he, Group::locations, "street_with_number");
        st.streets.push_back({begin, he});
        // "Dorpsplein 4, Velp": the place after an address.
        if (std::size_t p = s.next(he - 1); p != NONE && s.ch(p, U',')) {
            if (std::size_t q = s.next(p); q != NONE) postal.mark_after(q);
        }
        i = he - 1;
    }
}

// Rule street_compass_alone: the end of a street named without a house
// number whose last word is word i: a point of the compass after it
// belongs to it ("aan de Dorpsweg West", "de Parallelweg Noord"), unless more
// of a name follows.
std::size_t street_compass_end(const Scan& s, std::size_t i) {
    const std::size_t c = i + 2;
    if (!s.inline_space(i + 1) || !s.cap(c) || s.caps(c) || !s.ctx_has(c, CW_DIRECTION)) return i + 1;
    if (s.ch(c + 1, U'-') || (s.inline_space(c + 1) && (s.cap(c + 2) || s.number(c + 2)))) return i + 1;
    return c + 1;
}

// Rule place_mentioned_again: a place that is also an ordinary word or a
// name, found where its context made it a place (the tokens `found`), is
// the place again where the same word stands capitalised inside a sentence
// elsewhere in the text ("Sindsdien bevalt Mol haar goed", after "naar
// Mol"); not after a title or a word for a person, nor joined to another
// name by a hyphen or a capitalised word.
[[gnu::noinline]] void take_places_mentioned_again(const Scan& s, const std::vector<std::size_t>& found,
                                                   std::vector<Candidate>& out, EntityState& st) {
    // The words by their ids; `found` is in text order.
    std::uint32_t top = 0;
    for (const std::size_t f : found) top = std::max(top, s.word_id(f));
    std::vector<std::uint8_t> wanted(top + 1, 0);
    std::vector<std::uint32_t> ids, tokens;
    for (const std::size_t f : found)
        if (std::uint8_t& w = wanted[s.word_id(f)]; w == 0) {
            w = 1;
            ids.push_back(s.word_id(f));
        }
    capitals_of(s, st, ids, tokens);
    for (const std::size_t t : tokens) {
        if (const std::uint32_t id = s.word_id(t); id > top || !wanted[id]) continue;
        if (std::binary_search(found.begin(), found.end(), t) || s.sentence_start(t)) continue;
        if (s.ch(t - 1, U'-') || s.ch(t + 1, U'-') || (s.inline_space(t + 1) && s.cap(t + 2))) continue;
        if (const std::size_t p = s.prev(t); p != NONE && (s.cap(p) || s.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE) ||
                                                           (s.ch(p, U'.') && s.ctx_has(s.prev(p), CW_TITLE))))
            continue;
        emit(s, out, t, t + 1, Group::locations, "place_mentioned_again");
        st.places.push_back({t, t + 1});
    }
}

}  // namespace

namespace {

bool is_apos(const Scan& s, std::size_t i) { return s.ch(i, U'\'') || s.ch(i, U'\u2019'); }

// What the place rules share over one text: the marks of the number walk,
// the places that needed context (for place_mentioned_again), scratch
// space for phrase keys, and the tests of a word alone that the walk asks
// at most capitalised words, decided once per distinct word.
struct PlaceWalk {
    // `plain`: the plain walk decides every word's gate afresh.
    PlaceWalk(std::size_t n_tok, bool plain) : postal(n_tok), plain_(plain) {}
    PostalMarks postal;                      // tokens that end or follow a postal code
    std::vector<std::size_t> again;          // places that needed context, found there
    std::string k;

    // What word w alone lets through, as bits: listed as a place or a
    // country; a street ending (also a Flemish one, rule_flemish_street_word);
    // the ending of a site word with three letters or more before it (the
    // test of the first word of site_word_in_chain()); a word that opens a
    // listed phrase; an ending of a street named without a number (the
    // letters that rule_street_named_alone asks first).
    static constexpr std::uint8_t PLACE_WORD = 1, STREET_WORD = 2, SITE_END = 4, PHRASE_OPENER = 8,
                                  ALONE_STREET_END = 16;
    static constexpr std::uint8_t ALONE = PLACE_WORD | STREET_WORD | SITE_END;
    std::uint8_t word_gate(const Scan& s, std::size_t w) {
        // As WordMemo: an ASCII word's id stands for its letters in any case.
        if (plain_ || !s.word(w) || !s.ascii(w)) return gate_of(s, w);
        if (gates_.empty()) gates_.assign(s.word_ids(), 0);
        std::uint8_t& g = gates_[s.word_id(w)];
        if (g == 0) g = std::uint8_t(gate_of(s, w) | 0x80);
        return g;
    }

private:
    static std::uint8_t gate_of(const Scan& s, std::size_t w) {
        std::uint8_t g = 0;
        if (s.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY)) g |= PLACE_WORD;
        if (s.ctx_has(w, CW_STREET_SUFFIX) || rule_flemish_street_word(s, w)) g |= STREET_WORD;
        if (SITE_WORD_PAIRS.may_end(s, w) && std::any_of(std::begin(SITE_WORDS), std::end(SITE_WORDS),
                                                         [&](std::string_view e) { return ends_with(s, w, e, 3); }))
            g |= SITE_END;
        if (s.lex_has(w, LEX_PREFIX)) g |= PHRASE_OPENER;
        if (ALONE_ENDING_PAIRS.may_end(s, w) && ends_in_one_of(s, w, STREET_ENDINGS_ALONE)) g |= ALONE_STREET_END;
        return g;
    }
    std::vector<std::uint8_t> gates_;  // per word id: 0 not asked yet, else 0x80 and the bits
    bool plain_;
};

// Rule rule_street_named_alone with its find, asked at a capitalised word
// with a street ending that such a street may end in (flags of the word,
// decided once per distinct word).
bool take_street_named_alone(const Scan& s, std::size_t i, std::vector<Candidate>& out, EntityState& st,
                             PlaceWalk& pw) {
    if (!s.cap(i)) return false;
    if (const std::uint8_t g = pw.word_gate(s, i); !(g & PlaceWalk::STREET_WORD) || !(g & PlaceWalk::ALONE_STREET_END))
        return false;
    const std::size_t b = rule_street_named_alone(s, i);
    if (b == NONE) return false;
    const std::size_t e = street_compass_end(s, i);
    emit(s, out, b, e, Group::locations, "rule_street_named_alone");
    st.streets.push_back({b, e});
    return true;
}

// Rule place_listed at token i, where the listed phrase [i, best_end) with
// the lexicon flags `best_flags` starts: returns the next token to try.
std::size_t take_listed_place(const Scan& s, std::size_t i, bool apos, std::size_t best_end, std::uint32_t best_flags,
                              std::vector<Candidate>& out, EntityState& st, PlaceWalk& pw) {
    const std::size_t last = best_end - 1;
    if (best_flags & LEX_COUNTRY) return last + 1;
    if (!place_shape_ok(s, i, apos, best_end, pw.k)) return i + 1;
    const bool ambiguous = last == i && best_end == i + 1 && ambiguous_place(s, i, best_flags);
    if ((ambiguous || article_phrase_place(s, i, last)) &&
        !place_context(s, i, last, best_flags, pw.postal, st))
        return i + 1;
    const std::size_t begin = place_district_extent(s, i, best_end);
    emit(s, out, begin, best_end, Group::locations, "place_listed");
    st.places.push_back({begin, best_end});
    if (ambiguous && !s.lower(i)) pw.again.push_back(i);
    // A point of the compass taken after the place is tried again.
    return last + 1;
}

// The place rules at token i, a word or an apostrophe before "s" or "t":
// returns the next token to try.
std::size_t places_at(const Scan& s, std::size_t i, std::vector<Candidate>& out, EntityState& st, PlaceWalk& pw) {
    if (street_after_preposition(s, i)) {
        const std::size_t e = street_compass_end(s, i);
        emit(s, out, i, e, Group::locations, s.is(i - 2, "het") ? "street_after_het" : "street_after_preposition");
        st.streets.push_back({i, e});
        return e;
    }
    const bool apos = is_apos(s, i) && s.word(i + 1) && (s.is(i + 1, "s") || s.is(i + 1, "t"));
    const bool lower_place = !apos && lower_place_at(s, i);
    if (!apos && !lower_place && !s.cap(i)) return i + 1;
    // (a point of the compass taken after the street is tried again)
    if (take_street_named_alone(s, i, out, st, pw)) return i + 1;
    // Rule neighbourhood_word, asked at the name before the word for a
    // neighbourhood; its length and first letter turn nearly every
    // word away.
    if (const std::size_t n = s.len(i + 2); (n == 5 || n == 8) && !apos && !lower_place) {
        const char32_t f = s.first(i + 2) | 0x20;
        if ((f == U'b' || f == U'k') && take_neighbourhood(s, i, out, st)) return i + 3;
    }
    std::uint32_t best_flags = 0;
    const std::size_t best_end = place_phrase_end(s, i, &best_flags, pw.k);
    if (best_end != NONE) return take_listed_place(s, i, apos, best_end, best_flags, out, st, pw);
    const std::size_t e = take_unlisted_place(s, i, out, st, pw.postal);
    return e != NONE ? e : i + 1;
}

// Whether places_at can find anything at capitalised word i: a place
// phrase may start there (also "Oud-" and "Nieuw-" before a hyphen), it
// ends in a street word (also a Flemish one), the word for a neighbourhood
// stands after it, or one of the rules of places in no list
// (take_unlisted_place) may start there: a postal code ends right before
// it (place_after_postal_code), it ends in "se" before a capitalised word
// (district_unlisted; "Oud-" and "Nieuw-" have the hyphen), a word of the
// shape of a word for grounds stands before it or a site word among the
// capitalised words from it on (place_site), or a preposition of place
// stands before it (place_before_country, and place_of_origin after "in"
// or "te"). Nearly every word is turned away by what it lets through alone
// (PlaceWalk::word_gate) and its neighbours.
bool may_start_place(const Scan& s, std::size_t i, PlaceWalk& pw) {
    const std::uint8_t g = pw.word_gate(s, i);
    if (g & PlaceWalk::ALONE) return true;
    // place_phrase_may_start() beyond the word's own flags.
    if (s.ch(i + 1, U'-')) return true;
    if ((g & PlaceWalk::PHRASE_OPENER) && s.inline_space(i + 1) &&
        (s.word(i + 2) || s.ch(i + 2, U'\'') || s.ch(i + 2, U'\u2019')))
        return true;
    if (s.word(i + 2) && (s.len(i + 2) == 5 || s.len(i + 2) == 8)) {
        const char32_t f = s.first(i + 2) | 0x20;
        if (f == U'b' || f == U'k') return true;
    }
    if (i >= 2 && pw.postal.last(i - 2)) return true;
    if (s.len(i) >= 5 && s.cap(i + 2)) {
        const char32_t* e = s.doc.text().data() + s.end_of(i);
        if (e[-2] == U's' && e[-1] == U'e') return true;
    }
    if (i >= 2 && s.lower(i - 2) && SITE_TYPE_SHAPES.may_be(s, i - 2)) return true;
    if (s.ctx_has(s.prev(i), CW_PLACE_PREP)) return true;
    // site_word_in_chain(): a capitalised word joined to it asks the chain
    // (the word's own ending is SITE_END).
    return s.inline_space(i + 1) && s.cap(i + 2) && site_word_in_chain(s, i);
}

}  // namespace

void find_locations(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const std::size_t n_tok = s.size();
    PlaceWalk pw(n_tok, st.plain);

    find_postal_codes_and_streets(s, out, st, pw.postal, pw.k);

    // Places from the gazetteer and in no list, at the words: the other
    // tokens start none, but an apostrophe before "s" or "t"
    // ("'s-Gravenhage"), tried before the word after it.
    if (st.plain) {
        for (std::size_t i = 0; i < n_tok;) i = places_at(s, i, out, st, pw);
    } else {
        std::size_t next = 0;  // tokens before this are inside a find or tried
        for (const std::uint32_t w : s.word_tokens()) {
            if (w < next) continue;
            // An apostrophe opens a place only before "s" or "t".
            if ((s.shape(w) & SHAPE_LEN1) && w >= 1 && w - 1 >= next && is_apos(s, w - 1)) {
                next = places_at(s, w - 1, out, st, pw);
                if (next > w) continue;
            }
            // A word in lower case is a place only after a preposition of place.
            if (!s.cap(w) ? !lower_place_at(s, w) : !may_start_place(s, w, pw)) continue;
            next = places_at(s, w, out, st, pw);
        }
    }
    if (!pw.again.empty()) take_places_mentioned_again(s, pw.again, out, st);
}

}  // namespace nimbrel::engine::dutch
