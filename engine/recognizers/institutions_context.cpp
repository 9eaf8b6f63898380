// Context rules for institutions, run after find_institutions_recall and
// before find_names: they look at the institution finds made so far and the
// words right around them. Each rule is one function named after the form
// it finds, in the order they run:
//
// - rule_particle_in_name: a find that opens with its type word and ends in
//   a capitalised name goes on over a particle and a capitalised word
//   ("Woonzorgcentrum Hof ter X", "Huisartsenpraktijk Achter de
//   Kerk"); not over "te" or "en", nor to a place ("Thuiszorg X te
//   Zwolle", "Apotheek X in de Meern").
// - rule_adjective_opens_name: a capitalised adjective right before a find
//   that opens with its type word is part of the name ("Vrije Basisschool
//   X", "Psychiatrisch Ziekenhuis X", "Ambulante Dienst X", "Turkse
//   Steunpunt X"); an adjective is known by its ending or by its base
//   form being an ordinary word ("vrije": "vrij"), inside a sentence also
//   by its capital on an ordinary word in "e" ("via Ambulante Dienst X"), never
//   one that points at a thing ("Huidige Thuiszorg X") nor a word that is
//   also a name or a place; inside a sentence also a service named after
//   its place before the type word of its kind ("Meldkamer Ambulancezorg
//   X").
// - rule_club_letters_before_listed: the letters of a sports club before a
//   listed club open its name ("SC X", "VV X").
//   These three look at each find once, in one walk over the finds.
// - rule_organisation_after_label: after a label of a form or a table that
//   names a kind of organisation and its colon ("School:", "Dagbesteding:",
//   "Zorgaanbieder:"), capitalised words up to the item's end name the
//   organisation ("School: De Wilgenhoek, groep 5", "Zorgaanbieder: X
//   Wonen & Zorg"); not a person, a place, a date, a word in lower case or
//   an ordinary answer ("Thuiszorg: Geen", "Dagbesteding: Ja"), nor initials
//   or a given name with a surname ("HJ Smit").
// - rule_national_organisation: up to three capitalised words before the
//   name of the country or community an organisation serves, as one span
//   ("Hartstichting Nederland", "Dove Jongeren Vlaanderen"); not a place,
//   a point of the compass or a function word before it ("Utrecht
//   Nederland", "Oost Nederland", "In Nederland").
// - rule_acronym_before_type: letters in capitals before a capitalised type
//   word name the organisation of that type ("KVB Thuiszorg", "RSG
//   Scholengroep"); not a clinical or care abbreviation ("KNO Kliniek"), a
//   role written short, nor a type written short.
// - rule_organisation_after_person_role: in a list of people, after a
//   person's name, a comma and a role in lower case (with one word of its
//   field), the capitalised word that ends the item names the organisation
//   ("A. Bos, woonconsulent X", "Anouk Verschuren, casemanager
//   dementie X,"); a given name, a place, a word in capitals, a degree
//   ("MSc") or an ordinary word there is left alone, and a role without a
//   name before it keeps a surname after it ("moeder, casemanager Pieters").
//   These four start at a word, in one walk over the word tokens.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_rules.h"

namespace nimbrel::engine::dutch {

namespace {

constexpr std::string_view NATIONAL_SCOPES[] = {
#include "engine/lang/nl/national_scopes.inc"
};

constexpr std::string_view ORGANISATION_LABELS[] = {
#include "engine/lang/nl/organisation_labels.inc"
};

constexpr std::string_view CLUB_ABBREVIATIONS[] = {
#include "engine/lang/nl/club_abbreviations.inc"
};

constexpr std::string_view DEICTIC_ADJECTIVES[] = {
#include "engine/lang/nl/deictic_adjectives.inc"
};

// The rules whose finds open with a type word written out ("Basisschool
// X", "Dienst X", "Wijkteam X").
constexpr std::array<std::string_view, 6> TYPE_FIRST_RULES = {
    "institution_type_before_name", "rule_type_word_with_place", "rule_team_with_name",
    "rule_service_word_in_span",    "rule_field_before_place",   "rule_youth_and_family"};

bool vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool ordinary(const Scan& s, std::string_view k) {
    return (s.lex.lookup(k) & (LEX_COMMON_WORD | LEX_FREQUENT_WORD)) != 0;
}

// Word w (folded key k) is an adjective: it ends like one ("-isch", "-aal",
// "-ief", "-lijk", with or without "e"), or it ends in "e" after its base
// form, which is an ordinary word: "vrije" (vrij), "witte" (wit), "acute"
// (acuut), "actieve" (actief), "grijze" (grijs).
// Where the capital may come from the sentence's start (`opening`), only
// those endings and an "s" before the "e" ("poolse") tell an adjective from
// a noun whose stem is a word too ("opname": "opnam").
bool adjective_word(const Scan& s, const std::string& k, bool opening) {
    for (std::string_view e : {"isch", "ische", "aal", "ale", "ief", "ieve", "lijk", "lijke", "eel", "ele"})
        if (k.size() > e.size() + 2 && k.ends_with(e)) return ordinary(s, k) || ordinary(s, k.substr(0, k.size() - 1));
    const std::size_t n = k.size();
    if (n < 4 || k[n - 1] != 'e' || vowel(k[n - 2]) || k.ends_with("ie")) return false;
    std::string base = k.substr(0, n - 1);
    if (opening) return k[n - 2] == 's' && ordinary(s, base);
    // Inside a sentence the capital of an ordinary word in "e" says it
    // belongs to the name ("via Ambulante Dienst X").
    if (ordinary(s, base) || (s.lex.lookup(k) & (LEX_COMMON_WORD | LEX_MEDICAL_WORD)) != 0) return true;
    if (base.size() >= 2 && base[base.size() - 1] == base[base.size() - 2] &&
        ordinary(s, std::string_view(base).substr(0, base.size() - 1)))
        return true;
    // One vowel between two consonants before the "e" was written double.
    if (n >= 5 && vowel(k[n - 3]) && !vowel(k[n - 4])) {
        std::string dbl = k.substr(0, n - 2);
        dbl.insert(dbl.end() - 1, k[n - 3]);
        if (ordinary(s, dbl)) return true;
    }
    if (k[n - 2] == 'v' || k[n - 2] == 'z') {
        base.back() = k[n - 2] == 'v' ? 'f' : 's';
        if (ordinary(s, base)) return true;
    }
    return false;
}

// The token at code-point offset `at`, or NONE.
std::size_t token_at(const Scan& s, std::size_t at) {
    std::size_t lo = 0, hi = s.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (s.start_of(mid) < at) lo = mid + 1;
        else hi = mid;
    }
    return lo < s.size() && s.start_of(lo) == at ? lo : NONE;
}

// Whether some find in `out` other than the one at index `self` touches the
// code points [a, b).
bool taken(const std::vector<Candidate>& out, std::size_t self, std::size_t a, std::size_t b) {
    for (std::size_t f = 0; f < out.size(); ++f)
        if (f != self && out[f].start < b && out[f].end > a) return true;
    return false;
}

// Rule rule_adjective_opens_name: "Vrije Basisschool X", "Ambulante Dienst X".
// Returns the token the find now starts at.
std::size_t rule_adjective_opens_name(const Scan& s, const RecallTokens& rf, std::vector<Candidate>& out,
                                      std::size_t f, std::size_t a) {
    if (a < 2 || !s.cap(a) || !s.inline_space(a - 1) || s.doc.text()[s.start_of(a - 1)] != U' ') return a;
    const std::size_t w = a - 2;
    if (!s.word(w) || !s.cap(w) || s.caps(w) != s.caps(a)) return a;
    if (s.lex_has(w, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_INSTITUTION) &&
        !s.lex_has(w, LEX_COMMON_WORD))
        return a;
    const std::string k = s.key(w);
    if (std::find(std::begin(DEICTIC_ADJECTIVES), std::end(DEICTIC_ADJECTIVES), k) != std::end(DEICTIC_ADJECTIVES))
        return a;
    // After a full stop or at a line's start the capital says nothing; after
    // a label's colon it does ("School: Vrije Basisschool X").
    const std::size_t p = s.prev(w);
    const bool opening = s.line_start(w) || p == NONE || s.ch(p, U'.') || s.ch(p, U'!') || s.ch(p, U'?');
    // A service named after a place before the type word of its kind
    // ("Meldkamer Ambulancezorg X") belongs to the name as well.
    if (!adjective_word(s, k, opening) && (opening || !rf.has(w, RW_PLACE_ORG))) return a;
    if (taken(out, f, s.start_of(w), s.start_of(a))) return a;
    out[f].start = s.start_of(w);
    out[f].rule = "rule_adjective_opens_name";
    return w;
}

// Rule rule_club_letters_before_listed: "SC X", "VV X" with X a listed
// club: the letters of the club open its name. Returns the token the find
// now starts at.
std::size_t rule_club_letters_before_listed(const Scan& s, std::vector<Candidate>& out, std::size_t f,
                                            std::size_t a) {
    if (a < 2 || !s.cap(a) || s.caps(a) || !s.inline_space(a - 1)) return a;
    const std::size_t w = a - 2;
    if (!s.word(w) || !s.caps(w) || s.len(w) > 5) return a;
    const std::string k = s.key(w);
    if (std::find(std::begin(CLUB_ABBREVIATIONS), std::end(CLUB_ABBREVIATIONS), k) == std::end(CLUB_ABBREVIATIONS))
        return a;
    if (taken(out, f, s.start_of(w), s.start_of(a))) return a;
    out[f].start = s.start_of(w);
    out[f].rule = "rule_club_letters_before_listed";
    return w;
}

// Particles inside a name after a capitalised word ("Hof ter X", "Achter de
// X"); those that take an article after them ("aan de X") are asked for one.
bool name_particle(const Scan& s, std::size_t w) {
    for (std::string_view p : {"ter", "ten", "de", "den", "der", "het"})
        if (s.is(w, p)) return true;
    return false;
}
bool particle_with_article(const Scan& s, std::size_t w) {
    for (std::string_view p : {"aan", "achter", "bij", "in", "onder", "op", "over", "om", "van"})
        if (s.is(w, p)) return true;
    return false;
}

// Rule rule_particle_in_name for a find of tokens [a, e): the new end, or e.
std::size_t rule_particle_in_name(const Scan& s, const std::vector<Candidate>& out, std::size_t f, std::size_t a,
                                  std::size_t e) {
    if (e < a + 2 || !s.cap(e - 1) || s.caps(e - 1) || !s.inline_space(e) || !s.word(e + 1) || !s.lower(e + 1))
        return e;
    std::size_t w = e + 1;
    // "Achter de X": the last word of the find was a particle itself.
    if (!name_particle(s, w)) {
        if (!particle_with_article(s, e - 1) || !(s.is(w, "de") || s.is(w, "het") || s.is(w, "den"))) return e;
    } else if (s.inline_space(w + 1) && s.word(w + 2) && s.lower(w + 2) && name_particle(s, w + 2)) {
        w += 2;  // "van de", "ter de"
    }
    if (!s.inline_space(w + 1) || !s.word(w + 2) || !s.cap(w + 2)) return e;
    const std::size_t n = w + 2;
    // After "ter" or "ten" a place or a given name is part of the name ("Hof
    // ter X").
    const bool ter = s.is(e + 1, "ter") || s.is(e + 1, "ten");
    if (s.lex_has(n, LEX_COUNTRY) || s.func(n) || s.caps(n) ||
        (!ter && s.lex_has(n, LEX_PLACE | LEX_PLACE_ABROAD | LEX_FIRST_NAME)))
        return e;
    const std::size_t end = s.ch(n + 1, U'-') && s.word(n + 2) && s.cap(n + 2) ? n + 3 : n + 1;
    const std::size_t from = s.end_of(e - 1), to = s.end_of(end - 1);
    for (std::size_t g = 0; g < out.size(); ++g) {
        if (g == f || out[g].start >= to || out[g].end <= from) continue;
        // The place alone is found too, or the name with a legal form after
        // it ("X vzw"): the longer find wins.
        if (!(ter && out[g].group == Group::locations && out[g].start >= s.start_of(n) && out[g].end <= to) &&
            !(out[g].group == Group::institutions && out[g].start == s.start_of(n)))
            return e;
    }
    return end;
}

// Clinical, care and administrative abbreviations in capitals (the word
// data of staff codes): they name a department or a kind of care before a
// type word, no organisation.
bool clinical_abbreviation(const std::string& key) {
    static const std::unordered_set<std::string> words = [] {
        std::unordered_set<std::string> set;
        const std::string_view all =
#include "engine/lang/nl/code_abbreviations.inc"
            ;
        std::size_t a = 0;
        while (a < all.size()) {
            std::size_t b = all.find(' ', a);
            if (b == std::string_view::npos) b = all.size();
            if (b > a) set.emplace(all.substr(a, b - a));
            a = b + 1;
        }
        return set;
    }();
    return words.count(key) != 0;
}

// Rule rule_acronym_before_type at the type word t: the acronym's token, or
// NONE.
std::size_t rule_acronym_before_type(const Scan& s, const RecallTokens& rf, const std::vector<Candidate>& out,
                                     std::size_t t) {
    if (t < 2 || !s.cap(t) || s.caps(t) || !s.inline_space(t - 1) || s.doc.text()[s.start_of(t - 1)] != U' ')
        return NONE;
    const std::size_t a = t - 2;
    if (!s.word(a) || !s.caps(a) || s.len(a) < 2 || s.len(a) > 5 || s.ch(a - 1, U'-') || s.ch(t + 1, U'-'))
        return NONE;
    if (s.ctx(a) != 0 || rf[a] != 0 || s.lex_has(a, LEX_MEDICAL_WORD | LEX_PLACE | LEX_COUNTRY)) return NONE;
    if (clinical_abbreviation(s.key(a))) return NONE;
    // A heading in capitals before it ("VERSLAG KVB Thuiszorg") is left.
    const std::size_t p = s.prev(a);
    if (p != NONE && s.word(p) && s.caps(p)) return NONE;
    if (taken(out, out.size(), s.start_of(a), s.end_of(t))) return NONE;
    return a;
}

bool item_ends(const Scan& s, std::size_t e);

// Word w may open or go on with an organisation's name after a label: a
// word in no list, a listed institution or name part, or an ordinary word
// with a capital that is no frequent word, term of medicine or answer.
// After the first word, a kind of care or a company word goes on with the
// name ("X Wonen & Zorg").
bool label_value_word(const Scan& s, const RecallTokens& rf, std::size_t w, bool first) {
    if (!s.word(w) || !s.cap(w) || s.len(w) < 2 || s.ch(w + 1, U':')) return false;
    if (s.ctx_has(w, CW_TITLE | CW_COURTESY | CW_MONTH_DAY | CW_RELATION | CW_ROLE | CW_LABEL)) return false;
    if (s.lex_has(w, LEX_INSTITUTION) || !first) return true;
    return rf[w] == 0 && !s.lex_has(w, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_COUNTRY);
}

// Rule rule_organisation_after_label at the colon c: the end of the
// organisation's name after it, or NONE; `a` is set to its first token.
std::size_t rule_organisation_after_label(const Scan& s, const RecallTokens& rf, const std::vector<Candidate>& out,
                                          std::size_t c, std::size_t* a) {
    const std::size_t l = c - 1;
    if (!s.word(l)) return NONE;
    // The label opens its line or a cell of a table.
    const std::size_t p = s.prev(l);
    if (!(s.line_start(l) || (p != NONE && (s.ch(p, U'|') || s.ch(p, U';'))))) return NONE;
    const std::string k = s.key(l);
    if (std::find(std::begin(ORGANISATION_LABELS), std::end(ORGANISATION_LABELS), k) == std::end(ORGANISATION_LABELS))
        return NONE;
    if (!s.inline_space(c + 1, FORM_GAP)) return NONE;
    std::size_t w = c + 2;
    *a = w;
    // "De X", "Het X", "'t X": the article of the name is inside it.
    const bool article = s.word(w) && s.cap(w) && (s.is(w, "de") || s.is(w, "het")) && s.inline_space(w + 1) &&
                         s.word(w + 2) && s.cap(w + 2);
    if (article) w += 2;
    if (!label_value_word(s, rf, w, !article)) return NONE;
    // One ordinary word alone is an answer or a kind of care, no name.
    const bool alone_ordinary = !article && s.lex_has(w, LEX_COMMON_WORD | LEX_PLACE | LEX_PLACE_ABROAD |
                                                            LEX_FIRST_NAME | LEX_SURNAME) &&
                                !s.lex_has(w, LEX_INSTITUTION);
    std::size_t e = w + 1;
    int words = 1;
    while (words < 4) {
        while (s.ch(e, U'-') && s.word(e + 1)) e += 2;
        std::size_t n = e;
        if (s.inline_space(n) && s.ch(n + 1, U'&') && s.inline_space(n + 2)) n += 2;
        if (!s.inline_space(n) || !label_value_word(s, rf, n + 1, false)) break;
        e = n + 2;
        ++words;
    }
    while (s.ch(e, U'-') && s.word(e + 1)) e += 2;
    if (words == 1 && alone_ordinary) return NONE;
    // A given name or initials in capitals and a surname are a person
    // ("Zorgaanbieder: Jan Smit", "HJ Smit").
    if (words == 2 && !article && !s.ctx_has(w + 2, CW_INST_TYPE | CW_INST_COMPOUND) &&
        ((s.lex_has(w, LEX_FIRST_NAME) && !s.lex_has(w, LEX_COMMON_WORD) && s.lex_has(w + 2, LEX_SURNAME)) ||
         (s.caps(w) && s.len(w) <= 3)))
        return NONE;
    if (!item_ends(s, e) && !(s.inline_space(e) && (s.ch(e + 1, U'(') || s.ch(e + 1, U'-') || s.ch(e + 1, U'|'))))
        return NONE;
    if (taken(out, out.size(), s.start_of(*a), s.end_of(e - 1))) return NONE;
    return e;
}

// An item of a list ends at token e: a closing bracket, a comma, a
// semicolon, a slash, the line end, or a full stop at the end.
bool item_ends(const Scan& s, std::size_t e) {
    if (e >= s.size()) return true;
    if (s.ch(e, U')') || s.ch(e, U',') || s.ch(e, U';') || s.ch(e, U'/')) return true;
    if (s.ch(e, U'.') && (e + 1 >= s.size() || (s.space(e + 1) && (s.shape(e + 1) & SHAPE_NEWLINE) != 0)))
        return true;
    return s.space(e) && (s.shape(e) & SHAPE_NEWLINE) != 0;
}

// A capital after the first letter ("MSc", "PhD", "WoonGoed").
bool capital_inside(const Scan& s, std::size_t w) {
    const char32_t* t = s.doc.text().data();
    for (std::size_t p = s.start_of(w) + 1; p < s.end_of(w); ++p)
        if (t[p] >= U'A' && t[p] <= U'Z') return true;
    return false;
}

// Rule rule_organisation_after_person_role at role word r: "A. Bos,
// woonconsulent X". Returns the organisation's token, or NONE.
std::size_t rule_organisation_after_person_role(const Scan& s, const RecallTokens& rf,
                                                const std::vector<Candidate>& out, std::size_t r) {
    if (r < 3 || s.cap(r) || !s.inline_space(r - 1) || !s.ch(r - 2, U',')) return NONE;
    const std::size_t n = r - 3;  // the last word of the person's name
    if (!s.word(n) || !s.cap(n) || s.caps(n) || s.plain(n) || role_or_occupation(s, rf, n) ||
        s.lex_has(n, LEX_PLACE | LEX_INSTITUTION))
        return NONE;
    if (!s.inline_space(r + 1) || !s.word(r + 2)) return NONE;
    std::size_t x = r + 2;
    // One word of the role's field in lower case ("casemanager dementie X").
    if (!s.cap(x) && s.plain(x) && !s.func(x) && s.inline_space(x + 1) && s.word(x + 2)) x += 2;
    if (!s.cap(x) || s.caps(x) || s.len(x) < 3 || s.ch(x + 1, U'-') || !item_ends(s, x + 1)) return NONE;
    if (s.lex_has(x, LEX_FIRST_NAME | LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_EPONYM) ||
        s.ctx_has(x, CW_NOT_NAME) || rf[x] != 0 || capital_inside(s, x) || s.func(x) ||
        s.lex_has(x, LEX_FREQUENT_WORD))
        return NONE;
    // An ordinary word with a capital there names the organisation too
    // ("Zandloper"), but not a field of care ("Oncologie", "Verloskunde").
    if (s.plain(x))
        for (std::string_view e : {"logie", "kunde", "iatrie", "chirurgie", "pedie", "therapie", "zorg", "dienst",
                                   "afdeling", "geneeskunde"})
            if (ends_with(s, x, e, 0)) return NONE;
    if (taken(out, out.size(), s.start_of(x), s.end_of(x))) return NONE;
    return x;
}

// Rule rule_national_organisation at the scope word c ("Nederland"):
// returns the first token of the organisation's name before it, or NONE.
std::size_t rule_national_organisation(const Scan& s, const std::vector<Candidate>& out, std::size_t c) {
    std::size_t a = NONE;
    for (std::size_t w = c; w >= 2 && s.inline_space(w - 1) && s.doc.text()[s.start_of(w - 1)] == U' ';) {
        const std::size_t p = w - 2;
        if (!s.word(p) || !s.cap(p) || s.func(p) || s.ctx_has(p, CW_DIRECTION | CW_TITLE | CW_COURTESY) ||
            s.lex_has(p, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY))
            break;
        a = p;
        if (c - p >= 6) break;
        w = p;
    }
    if (a == NONE) return NONE;
    // A given name alone before it is a person ("Jan Nederland").
    if (a + 2 == c && s.lex_has(a, LEX_FIRST_NAME) && !s.common(a)) return NONE;
    // A heading in capitals ("OVERDRACHT NEDERLAND") says nothing.
    if (s.caps(c)) return NONE;
    return a;
}

// The one institution find inside the code points [a, b) that nothing else
// touches ("Hartstichting" before "Nederland"): its index, out.size() where
// nothing touches them, or NONE.
std::size_t sole_institution_inside(const std::vector<Candidate>& out, std::size_t a, std::size_t b) {
    std::size_t found = out.size();
    for (std::size_t f = 0; f < out.size(); ++f) {
        if (out[f].start >= b || out[f].end <= a) continue;
        if (found != out.size() || out[f].group != Group::institutions || out[f].start < a || out[f].end > b)
            return NONE;
        found = f;
    }
    return found;
}

// Adds an institution find of tokens [a, b) made by `rule`, with the marks
// the later families read.
void add_find(const Scan& s, std::vector<Candidate>& out, EntityState& st, std::size_t a, std::size_t b,
              const char* rule) {
    emit(s, out, a, b, Group::institutions, rule);
    st.institutions.emplace_back(a, b);
    if (!st.recall.find_tokens.empty()) {
        st.recall.find_tokens.resize(out.size() - 1, NO_TOKEN);
        st.recall.find_tokens.push_back(static_cast<std::uint32_t>(a));
    }
}

// Find f, which started at token a, now starts at token na: the marks the
// later families read follow it.
void moved_start(EntityState& st, std::size_t f, std::size_t a, std::size_t na) {
    for (TokenRange& r : st.institutions)
        if (r.first == a) r.first = na;
    if (f < st.recall.find_tokens.size() && st.recall.find_tokens[f] != NO_TOKEN)
        st.recall.find_tokens[f] = static_cast<std::uint32_t>(na);
}

// rule_particle_in_name on find f of first token a.
void widen_over_particle(const Scan& s, std::vector<Candidate>& out, EntityState& st, std::size_t f,
                         std::size_t a) {
    // The token after the find's last one (a find holds a few tokens).
    std::size_t end = a + 1;
    while (end < s.size() && s.end_of(end - 1) < out[f].end) ++end;
    if (s.end_of(end - 1) != out[f].end) return;
    const std::size_t ne = rule_particle_in_name(s, out, f, a, end);
    if (ne == end) return;
    out[f].end = s.end_of(ne - 1);
    out[f].rule = "rule_particle_in_name";
    for (TokenRange& r : st.institutions)
        if (r.first == a) r.second = ne;
}

// rule_particle_in_name and rule_adjective_opens_name on the finds that
// open with their type word, rule_club_letters_before_listed on listed ones.
void widen_type_first_finds(const Scan& s, const RecallTokens& rf, std::vector<Candidate>& out, EntityState& st) {
    for (std::size_t f = 0; f < out.size(); ++f) {
        if (out[f].group != Group::institutions) continue;
        const std::string_view rule(out[f].rule);
        const bool listed = rule == "institution_listed";
        if (!listed && std::find(TYPE_FIRST_RULES.begin(), TYPE_FIRST_RULES.end(), rule) == TYPE_FIRST_RULES.end())
            continue;
        // The first token from the marks of the recall rules where they
        // hold it, else looked up.
        const std::size_t a = f < st.recall.find_tokens.size() && st.recall.find_tokens[f] != NO_TOKEN
                                  ? st.recall.find_tokens[f]
                                  : token_at(s, out[f].start);
        if (a == NONE || s.start_of(a) != out[f].start) continue;
        if (listed) {
            if (const std::size_t na = rule_club_letters_before_listed(s, out, f, a); na != a) moved_start(st, f, a, na);
            continue;
        }
        widen_over_particle(s, out, st, f, a);
        if (const std::size_t na = rule_adjective_opens_name(s, rf, out, f, a); na != a) moved_start(st, f, a, na);
    }
}

// Whether capitalised word c may be a scope word by its first letter and
// its length alone: most words are turned away here, before a key is made.
bool scope_shape(const Scan& s, std::size_t c) {
    switch (s.first(c) | 0x20) {
        case U'n': return s.len(c) == 9;    // nederland
        case U'v': return s.len(c) == 10;   // vlaanderen
        case U'b': return s.len(c) == 6;    // belgie, belgië
        case U'w': case U's': return s.len(c) == 8;  // wallonie, suriname
        case U'c': return s.len(c) == 7;    // curacao
        default: return false;
    }
}

// rule_national_organisation at scope word c.
void national_organisation_at(const Scan& s, std::vector<Candidate>& out, EntityState& st, std::size_t c) {
    const std::string k = s.key(c);
    if (std::find(std::begin(NATIONAL_SCOPES), std::end(NATIONAL_SCOPES), k) == std::end(NATIONAL_SCOPES)) return;
    const std::size_t a = rule_national_organisation(s, out, c);
    if (a == NONE) return;
    const std::size_t inside = sole_institution_inside(out, s.start_of(a), s.end_of(c));
    if (inside == NONE) return;
    if (inside == out.size()) {
        add_find(s, out, st, a, c + 1, "rule_national_organisation");
        return;
    }
    // A listed name takes the scope in.
    out[inside].start = s.start_of(a);
    out[inside].end = s.end_of(c);
    out[inside].rule = "rule_national_organisation";
    for (TokenRange& r : st.institutions)
        if (r.second == c - 1) r = {a, c + 1};
}

// The rules that start at a word, in one walk over the word tokens: at a
// word before a colon rule_organisation_after_label, at a capitalised word
// rule_national_organisation and rule_acronym_before_type, at a role in
// lower case after a comma rule_organisation_after_person_role. Each asks
// the shape of its word and of one or two around it first; whether a word
// is a role is decided once per distinct word (the plain walk asks at each).
void walk_tokens(const Scan& s, const RecallTokens& rf, std::vector<Candidate>& out, EntityState& st) {
    WordMemo roles;
    const auto is_role = [&](std::size_t w) {
        const auto test = [&](std::size_t x) { return role_or_occupation(s, rf, x); };
        return st.plain ? test(w) : roles(s, w, test);
    };
    for (const std::uint32_t w : s.word_tokens()) {
        const std::size_t t = w;
        // A label and its colon ("School:").
        if (s.ch(t + 1, U':')) {
            std::size_t a = NONE;
            if (const std::size_t e = rule_organisation_after_label(s, rf, out, t + 1, &a); e != NONE)
                add_find(s, out, st, a, e, "rule_organisation_after_label");
        }
        if (t < 2) continue;
        if (s.cap(t)) {
            if (scope_shape(s, t) && s.inline_space(t - 1)) national_organisation_at(s, out, st, t);
            if (s.ctx_has(t, CW_INST_TYPE | CW_INST_COMPOUND) && s.word(t - 2) && s.caps(t - 2))
                if (const std::size_t a = rule_acronym_before_type(s, rf, out, t); a != NONE)
                    add_find(s, out, st, a, t + 1, "rule_acronym_before_type");
        } else if (t >= 3 && s.ch(t - 2, U',') && s.cap(t - 3) && s.inline_space(t + 1) && is_role(t)) {
            if (const std::size_t x = rule_organisation_after_person_role(s, rf, out, t); x != NONE)
                add_find(s, out, st, x, x + 1, "rule_organisation_after_person_role");
        }
    }
}

}  // namespace

void find_institutions_context(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const RecallTokens rf(s, st.recall.words);
    widen_type_first_finds(s, rf, out, st);
    walk_tokens(s, rf, out, st);
}

}  // namespace nimbrel::engine::dutch
