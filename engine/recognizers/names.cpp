// Names of persons.
//
// A name is a chain of units on one line: initials ("J.W.M."), given names
// and a surname, where a unit may start with infixes ("van der", "in 't")
// and may be a hyphen compound ("Visser-Brouwers", "Lim-A-Po",
// "Kok-van Os"). Chains are taken
// - after a title or courtesy word (dhr., mw., dr., de heer, mevrouw): any
//   capitalised chain, also ordinary words ("dr. Kok"); titles stay outside;
// - after a relation, role or field word (dochter, verzorgende, Patiënt:):
//   a chain whose first word is a known name or not an ordinary word;
// - initials followed by a surname anywhere ("T. Bakker"), but not a
//   disease ("M. Bechterew") or an ordinary word ("vitamine D. Daarna");
// - a known given name followed by a surname ("Ineke Haverkamp");
// - the "SURNAME, Given" form of a header;
// - a known given name alone that is no ordinary word, place or eponym.
// A known given name alone is no name after "een" ("een Porsche"), as a
// short code with a capital inside ("stadium IVa"), as a form's label
// written short ("Geb.     12-03-1950"), or in a bracket after a kind of
// care as the first word of a listed organisation ("thuiszorg (X)"), nor as
// an adjective of a people or region before its noun ("Zeeuwse liedjes").
// After a title that ends a clause ("volgens mw. Slaapt beter") an ordinary
// word before a word in lower case opens the next sentence. A word
// that never starts a given name ("Sint") does not continue a list of
// given names after a find ("X Y, Sint-Truiden").
// After a relation, role or field word a lower-case function word never
// starts a name, and a particle only before a capitalised surname that no
// organisation continues; after a relation "van" before a given name alone
// is the preposition ("moeder van Jayden"), and a word of a people or
// region before a noun of origin names nobody ("van Turkse afkomst"). One
// capital after particles stands for a name left out ("zus van M"). A
// single word where an organisation stands names none either: the employer
// after "werkt ... bij", and the word after the role of a person named
// before ("R. Smeets, woonconsulent X"). The letters of a postal code are
// no role ("2545 VP Den Haag"), nor is a capitalised relation after an
// article ("Huis van het Kind X"); a label of two words written short is no
// given name ("Burg. staat:"). Initials glued to a number are a unit, and
// a relation or role word after initials no surname ("12E. Pte"). The
// header form also after a courtesy word that opens a field ("Betreft:
// mevrouw X, Hilde"); a listed surname that is no word may end before a
// colon ("3. Ann X: ..."). A later part of a double surname may open with
// particles in capitals ("X-Op den Y", "X-Van der Y"); "in" or "uit" in
// lower case before a listed place that opens with an article in capitals
// ends the name ("X Y in Den Haag"); after a relation "van" before a given
// name that a surname list holds too, but no word or place list, is the
// preposition ("vader van Hidde"). The header form is no list: not after
// the colon of a field that lists people ("team: X, Y", "Aanwezig: X, Y"),
// nor before a comma and a given name ("X, Y, Z"). An occupation in lower
// case before a listed given name is a trigger as a role is ("chauffeur
// Arend"), also opening a sentence or before a field's colon ("Chauffeur
// Arend", "chauffeur: Arend"). A second pass marks the later mentions of
// surnames and given names found in the text ("Brouwers", "Van der
// Linde"), also after "volgens", and before a colon where the name is no
// ordinary word ("recept X: bevestigd").
//
// The rules by name, in the order they are tried at each word (the first
// that finds a name wins): name_header_form, name_after_trigger,
// name_initials_surname, name_before_role, name_given_surname,
// name_before_role_line, name_given_alone (a chain that runs into an
// institution after "van" keeps what stands before it:
// name_before_listed_organisation); then, in the second pass,
// name_later_infixed, name_later_mention and name_later_genitive. Every
// find of these passes name_not_place: a chain that is exactly a place the
// places' rules found ("Griet Peeters, Sint-Truiden") is no person.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/unicode.h"
#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_words.h"

namespace nimbrel::engine::dutch {

std::size_t compound_end(const Scan& s, std::size_t w) {
    std::size_t e = w + 1;
    // "O'Neill", "D'Souza": one letter, an apostrophe and a capitalised word.
    const bool apos = s.ch(e, U'\'') || s.ch(e, U'\u2019');
    if (s.len(w) == 1 && apos && s.word(e + 1) && s.cap(e + 1) && s.len(e + 1) > 1) e = e + 2;
    while (s.ch(e, U'-')) {
        const std::size_t a = e + 1;
        // "Verstegen-Op den Dijck", "Smeets-Van der Linden", "Hofstee-De Wit": a
        // later part that opens with particles in capitals takes the whole
        // run of them and its word.
        if (s.cap(a) && s.ctx_has(a, CW_INFIX)) {
            const std::size_t inf = parse_infixes(s, a);
            if (inf > a && s.inline_space(inf) && s.word(inf + 1) && s.cap(inf + 1) && !s.ctx_has(inf + 1, CW_INFIX)) {
                e = inf + 2;
                continue;
            }
        }
        if (s.cap(a) && !(s.ch(a + 1, U'.') && s.len(a) == 1)) {
            e = a + 1;
            continue;
        }
        const std::size_t inf = parse_infixes(s, a);
        if (inf > a && s.inline_space(inf) && s.word(inf + 1) && s.cap(inf + 1)) {
            e = inf + 2;
            continue;
        }
        break;
    }
    return e;
}

namespace {

bool is_apos(const Scan& s, std::size_t i) { return s.ch(i, U'\'') || s.ch(i, U'\u2019'); }

// A word naming a person's role or profession ("verpleegkundige",
// "kinderarts", "fysiotherapeut").
bool role_word(const Scan& s, std::size_t i) {
    return s.word(i) && s.ctx_has(i, CW_ROLE | CW_ROLE_SUFFIX);
}

enum class Mode { strong, medium, plain };

// A word that never belongs to a person's name.
bool never_name(const Scan& s, std::size_t w, bool after_infix = false) {
    if (s.func(w) && !after_infix) return true;
    if (s.ctx_has(w, CW_TITLE | CW_COURTESY) && !s.lex_has(w, LEX_SURNAME)) return true;
    if (s.ctx_has(w, CW_MONTH_DAY)) {
        const std::size_t p = s.prev(w), n = s.next(w);
        if ((p != NONE && s.number(p)) || (n != NONE && s.number(n))) return true;
    }
    if (s.lex_has(w, LEX_COUNTRY)) return true;
    if (s.lex_has(w, LEX_MEDICAL_WORD) && !s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME)) return true;
    if (s.lex_has(w, LEX_EPONYM) && !s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME)) return true;
    if (s.ctx_has(w, CW_INST_COMPOUND)) return true;
    if (s.ctx_has(w, CW_STREET_SUFFIX) && !s.lex_has(w, LEX_SURNAME)) return true;
    return false;
}

// A word that can stand as a person's name on its own merits: listed as a
// name, or no ordinary word.
bool namelike(const Scan& s, std::size_t w) {
    if (s.func(w)) return false;
    return s.lex_has(w, LEX_FIRST_NAME | LEX_SURNAME) || !s.common(w);
}

// A short word with a capital inside ("MSc", "PhD") or all capitals
// ("KNMG"): an abbreviation, not a name, unless a title stands before it.
bool abbreviation(const Scan& s, std::size_t w) {
    if (s.caps(w)) return true;
    if (s.len(w) > 4) return false;
    for (std::size_t p = s.start_of(w) + 1; p < s.end_of(w); ++p)
        if (is_uppercase_letter(s.doc.text()[p])) return true;
    return false;
}

// A word directly followed by a colon or glued to a dot and more text is a
// label or an abbreviation ("Cor:", "Geb.datum", "Geb.:").
bool label_like(const Scan& s, std::size_t e) {
    if (s.ch(e, U':')) return true;
    if (s.ch(e, U'.') && e + 1 < s.size() && !s.doc.is_space(e + 1)) return true;
    return false;
}

// An adjective of a people, country, region or town ("Friese",
// "Marokkaanse", "Limburgse"). Asked only of a given name about to be
// found alone.
bool people_adjective(const Scan& s, std::size_t w) {
    static const std::unordered_set<std::string> words = key_set(
#include "engine/lang/nl/people_adjectives.inc"
    );
    return s.len(w) >= 5 && words.count(s.key(w)) != 0;
}

// "van Turkse afkomst", "van Hindoestaans-Surinaamse komaf": after "van" a
// word of a people or region (a part of a compound of them will do)
// before a noun of origin, at the chain's end e.
bool origin_after_van(const Scan& s, std::size_t w, std::size_t e) {
    static const std::unordered_set<std::string> nouns = key_set(
#include "engine/lang/nl/origin_nouns.inc"
    );
    if (s.inline_space(e) && s.lower(e + 1) && nouns.count(s.key(e + 1))) return true;
    for (std::size_t t = w; t < e; ++t)
        if (s.word(t) && people_adjective(s, t)) return true;
    return false;
}

// True when "te" and word w together are a listed surname.
bool listed_te_surname(const Scan& s, std::size_t w) {
    if (!s.lex_has(w, LEX_SURNAME)) return false;
    std::string k = "te ";
    k += s.key(w);
    return (s.lex.lookup(k) & LEX_SURNAME) != 0;
}

// A listed place that opens with an article at word a ("Den Haag", "De
// Bilt", "Het Zand").
bool place_article_phrase(const Scan& s, std::size_t a) {
    if (!(s.is(a, "de") || s.is(a, "den") || s.is(a, "het"))) return false;
    std::uint32_t flags = 0;
    std::string k;
    const std::size_t e = place_phrase_end(s, a, &flags, k);
    return e != NONE && e > a + 2 && (flags & LEX_PLACE) != 0;
}

struct Unit {
    std::size_t begin, word, end;  // infixes from begin, main word at `word`, compound to end
    bool infix;
};

// One unit at j: [infixes] word[-compound]. With `lower`, the main word may
// be lower case ("dr. van wijngaarden").
bool parse_unit(const Scan& s, std::size_t j, bool lower, Unit& u) {
    std::size_t w = j;
    const std::size_t inf = parse_infixes(s, j);
    bool infix = false;
    if (inf > j) {
        if (!s.inline_space(inf)) return false;
        w = inf + 1;
        infix = true;
    }
    if (!s.word(w)) return false;
    if (s.ch(w + 1, U'.') && s.len(w) == 1) return false;  // an initial
    // "zus van M": one capital after particles stands for a name left out.
    if (infix && s.len(w) == 1 && !s.ch(w + 1, U'\'') && !s.ch(w + 1, U'\u2019')) return false;
    // "te" is first of all a preposition of place ("dhr. Kees Vos te
    // Oudewater"); it starts a surname only where "te <word>" is listed as
    // one.
    if (infix && inf == j + 1 && s.is(j, "te") && !listed_te_surname(s, w)) return false;
    // "X Y in Den Haag", "X Y uit De Bilt": "in" or "uit" in lower case
    // before an article in capitals that opens a listed place is the
    // preposition; the particles of a surname go in lower case after a
    // given name ("Tom in 't Veld", "Piet uit den Bogaard").
    if (infix && inf > j + 1 && (s.is(j, "in") || s.is(j, "uit")) && s.lower(j) && s.word(j + 2) && s.cap(j + 2) &&
        place_article_phrase(s, j + 2))
        return false;
    if (!s.cap(w)) {
        if (!lower) return false;
        if (s.ctx_has(w, CW_INFIX)) return false;
        if (infix) {
            if (!s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME) || s.lex_has(w, LEX_FREQUENT_WORD)) return false;
        } else {
            if (!s.lex_has(w, LEX_FIRST_NAME) || s.common(w)) return false;
        }
    }
    // A capitalised infix alone is no name ("De", "Van").
    if (s.ctx_has(w, CW_INFIX) && !infix && s.len(w) <= 3 && !s.lex_has(w, LEX_SURNAME)) return false;
    if (s.ctx_has(w, CW_INFIX) && !s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME)) return false;
    u.begin = j;
    u.word = w;
    u.end = compound_end(s, w);
    u.infix = infix;
    // A compound with a lower-case tail is a term ("Baker-cyste").
    if (s.ch(u.end, U'-') && s.word(u.end + 1) && !s.cap(u.end + 1)) return false;
    return true;
}

// Checks every word of a compound.
bool compound_ok(const Scan& s, const Unit& u) {
    for (std::size_t t = u.word; t < u.end; ++t)
        if (s.word(t) && s.cap(t) && s.len(t) > 1 && never_name(s, t, u.infix || t > u.word)) return false;
    return true;
}

// The name after a trigger at chain start j; returns the end token or j.
// Whether unit u can begin a name after a trigger of strength `mode`.
bool first_unit_ok(const Scan& s, const Unit& u, Mode mode) {
    const std::size_t w = u.word;
    if (mode == Mode::medium && !u.infix && !namelike(s, w)) return false;
    if (mode == Mode::medium && !u.infix && abbreviation(s, w)) return false;
    // A frequent ordinary word that is only listed as a surname ("Werk").
    if (mode == Mode::medium && !u.infix && s.common(w) && s.lex_has(w, LEX_FREQUENT_WORD) &&
        !s.lex_has(w, LEX_FIRST_NAME))
        return false;
    if (mode == Mode::medium && s.lex_has(w, LEX_PLACE) && !s.lex_has(w, LEX_FIRST_NAME | LEX_SURNAME))
        return false;
    if (u.infix && (s.is(u.begin, "te") || s.is(u.begin, "in")) && s.lex_has(w, LEX_PLACE) &&
        !s.lex_has(w, LEX_SURNAME))
        return false;
    return !(s.ctx_has(w, CW_RELATION | CW_ROLE | CW_LABEL) && s.common(w));
}

// Whether unit u can continue a name after a trigger.
bool next_unit_ok(const Scan& s, const Unit& u) {
    if (!u.infix && !namelike(s, u.word)) return false;
    return !(s.lex_has(u.word, LEX_PLACE) && !s.lex_has(u.word, LEX_SURNAME | LEX_FIRST_NAME));
}

std::size_t parse_after_trigger(const Scan& s, std::size_t j, Mode mode) {
    // Initials and a surname.
    const std::size_t ie = parse_initials(s, j);
    if (ie > j) {
        if (!s.inline_space(ie)) return ie;  // initials alone after a title: "dhr. J.W."
        Unit u;
        if (parse_unit(s, ie + 1, mode == Mode::strong, u) && compound_ok(s, u)) return u.end;
        return ie;
    }
    std::size_t end = j, pos = j;
    for (int n = 0; n < 4; ++n) {
        Unit u;
        if (!parse_unit(s, pos, n == 0 && mode != Mode::plain, u)) break;
        if (!compound_ok(s, u)) break;
        if (!(n == 0 ? first_unit_ok(s, u, mode) : next_unit_ok(s, u))) break;
        end = u.end;
        if (u.infix) break;
        if (!s.inline_space(end)) break;
        pos = end + 1;
    }
    // Given names followed by initials of a middle name ("Wiebe R.") only
    // in the header form; elsewhere the chain ends here.
    return end;
}

// "chauffeur Arend", "kapster Bette", "vrijwilliger Zwier": an occupation in
// lower case at word p before a listed given name at j names the person by
// her trade, as a role does.
// The occupation may open the sentence or line ("Chauffeur Arend bracht
// hem") or a field before its colon ("chauffeur: Arend").
bool occupation_before_given(const Scan& s, std::size_t p, std::size_t j) {
    if (!s.lex_has(j, LEX_FIRST_NAME) || !s.cap(j) || s.caps(j) || !s.word(p) || s.caps(p) || s.len(p) < 3 ||
        s.func(p))
        return false;
    if (s.cap(p) && !(s.line_start(p) || s.sentence_start(p))) return false;
    return (recall_word_flags(s, p) & RW_OCCUPATION) != 0;
}

// The index of a trigger before chain start j, and its strength; NONE when
// there is none.
bool trigger_before(const Scan& s, std::size_t j, Mode& mode) {
    if (j >= 2 && s.ch(j - 1, U'(') && s.ch(compound_end(s, j), U')')) {
        // "POH (Marijke)", "Fysiotherapie (Noor)": a person after a role
        const std::size_t r = s.prev(j - 1);
        if (r != NONE && s.word(r) &&
            (role_word(s, r) || s.ctx_has(r, CW_RELATION) || s.is(r, "fysiotherapie") ||
             s.is(r, "ergotherapie") || s.is(r, "logopedie"))) {
            mode = Mode::medium;
            return true;
        }
        return false;
    }
    if (j < 2 || !s.inline_space(j - 1, 3)) return false;
    std::size_t p = j - 2;
    // "dhr." "Dr" "mw."
    if (s.ch(p, U'.') && p >= 1 && s.word(p - 1)) {
        if (s.ctx_has(p - 1, CW_TITLE)) { mode = Mode::strong; return true; }
        if (s.is(p - 1, "sup") || s.is(p - 1, "pt") || s.is(p - 1, "pat")) { mode = Mode::medium; return true; }
        return false;
    }
    if (s.ch(p, U':')) {
        // "Patiënt:", "Contactpersoon 1:", "SEH-arts:"
        std::size_t l = s.prev(p);
        if (l != NONE && s.number(l)) l = s.prev(l);
        if (l != NONE && s.word(l) &&
            (s.ctx_has(l, CW_LABEL | CW_RELATION) || role_word(s, l) || occupation_before_given(s, l, j))) {
            mode = Mode::medium;
            return true;
        }
        return false;
    }
    if (!s.word(p)) return false;
    if (s.ctx_has(p, CW_TITLE)) {
        // Titles without their dot: "Dr Jansen", "dhr Jansen"
        mode = Mode::strong;
        return s.len(p) <= 4 || s.ctx_has(p, CW_COURTESY);
    }
    if (s.ctx_has(p, CW_COURTESY)) { mode = Mode::strong; return true; }
    if (s.ctx_has(p, CW_RELATION | CW_GREETING) || role_word(s, p) || occupation_before_given(s, p, j)) {
        // "2545 VP Den Haag": the letters of a postal code, no role.
        if (s.caps(p) && s.len(p) == 2 && p >= 2 && s.number(p - 2) && s.len(p - 2) == 4) return false;
        // "Huis van het Kind Gent": a capitalised relation after an article
        // is a word of an organisation's name.
        if (s.cap(p) && !s.caps(p) && p >= 2 && s.inline_space(p - 1) && s.lower(p - 2) &&
            (s.is(p - 2, "het") || s.is(p - 2, "de") || s.is(p - 2, "der")))
            return false;
        mode = Mode::medium;
        return true;
    }
    // "EVV'er", "IB'er": a person noun
    if (s.is(p, "er") && p >= 2 && is_apos(s, p - 1) && s.word(p - 2)) { mode = Mode::medium; return true; }
    return false;
}

// A word directly after an eponym head: "volgens X", "ziekte van X", "M. X".
bool eponym_context(const Scan& s, std::size_t w) {
    std::size_t p = s.prev(w);
    if (p == NONE) return false;
    if (s.word(p) && s.ctx_has(p, CW_EPONYM_HEAD)) return true;
    if (s.word(p) && s.is(p, "van")) {
        std::size_t q = s.prev(p);
        if (q != NONE && s.word(q) && !s.cap(q) &&
            (s.ctx_has(q, CW_EPONYM_HEAD) || s.lex_has(q, LEX_MEDICAL_WORD)))
            return true;
    }
    if (s.ch(p, U'.') && p >= 1 && s.word(p - 1) && s.len(p - 1) == 1 && s.is(p - 1, "m")) {
        std::size_t q = s.prev(p - 1);
        if (q == NONE || !(s.word(q) && s.ctx_has(q, CW_TITLE | CW_COURTESY)) ) return true;
    }
    return false;
}

// A chain [a, b) that is (the start of) the name of a scale, test or sign:
// one of its words, or the word right after it, is such a word ("Beck
// Depression Inventory", "Barthel Index").
bool scale_name(const Scan& s, std::size_t a, std::size_t b) {
    for (std::size_t t = a; t < b; ++t)
        if (s.word(t) && s.cap(t) && s.ctx_has(t, CW_SCALE_WORD)) return true;
    const std::size_t n = s.next(b - 1);
    return n != NONE && s.cap(n) && s.ctx_has(n, CW_SCALE_WORD);
}

struct NameFind {
    std::size_t a, b;
};

// Whether a lower-case word i may start a name: only right after a trigger
// ("zoon daan", "dr. van wijngaarden"). The word before it is checked for
// the shape of one first, which is cheap.
bool lower_may_start_name(const Scan& s, std::size_t i) {
    if (i < 2) return false;
    const std::size_t p = i - 2;
    // The tests go from cheap to dear and stop at the first that holds;
    // the kinds of the two tokens before decide which can hold (most
    // words stand after a space and a word).
    const bool spaced = s.inline_space(i - 1, 3);
    if (s.word(p))
        return (!spaced && s.ch(i - 1, U'(')) ||
               (spaced && s.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_GREETING)) ||
               s.is(p, "er");  // "EVV'er marijke"
    return (spaced && (s.ch(p, U'.') || s.ch(p, U':'))) || s.ch(i - 1, U'(');
}

// A capitalised ordinary word that is listed as no name: a name only after
// a trigger.
bool ordinary_capital(const Scan& s, std::size_t i) {
    return s.plain(i) && !s.ctx_has(i, CW_INFIX) && (s.shape(i) & SHAPE_LEN1) == 0 && !s.caps(i);
}

// The given names and initials of the header form, starting at g after
// "SURNAME, ": returns the index after them, or g when there are none.
std::size_t header_given_end(const Scan& s, std::size_t g) {
    std::size_t e = parse_initials(s, g);
    if (e != g || !s.word(g) || !s.cap(g) || !s.lex_has(g, LEX_FIRST_NAME) || never_name(s, g)) return e;
    e = compound_end(s, g);
    // more given names and initials: "Wiebe R."
    while (s.inline_space(e)) {
        const std::size_t ie = parse_initials(s, e + 1);
        if (ie > e + 1) {
            e = ie;
            continue;
        }
        if (s.word(e + 1) && s.cap(e + 1) && s.lex_has(e + 1, LEX_FIRST_NAME) && !never_name(s, e + 1)) {
            e = compound_end(s, e + 1);
            continue;
        }
        break;
    }
    return e;
}

// The particles written after the given names ("Dam, W. van"): the end of
// the find when they close it, else e.
std::size_t header_particles_end(const Scan& s, std::size_t e) {
    if (!s.inline_space(e) || !s.lower(e + 1)) return e;
    const std::size_t f = parse_infixes(s, e + 1);
    const bool closed = f >= s.size() || (s.doc.is_space(f) && (s.shape(f) & SHAPE_NEWLINE)) || s.ch(f, U',') ||
                        s.ch(f, U';') || s.ch(f, U')') || (s.inline_space(f) && s.ch(f + 1, U'('));
    return f > e + 1 && closed ? f : e;
}

// "team: Marnix, Gijs, Femmy D.", "Aanwezig: Hofstee, Essafi": the form
// "X, Y" from token i to e is a list of names, not a surname and its given
// names, after the colon of a field that lists people (those present or
// addressed, the staff on duty), or where a comma and a listed given name
// follow it.
bool header_is_list(const Scan& s, std::size_t i, std::size_t e) {
    if (s.ch(e, U',') && s.inline_space(e + 1) && s.cap(e + 2) && !s.caps(e + 2) && s.lex_has(e + 2, LEX_FIRST_NAME) &&
        !s.lex_has(e + 2, LEX_PLACE | LEX_STREET | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_INSTITUTION))
        return true;
    const std::size_t colon = s.prev(i);
    if (colon == NONE || !s.ch(colon, U':')) return false;
    const std::size_t label = s.prev(colon);
    return label != NONE && s.word(label) &&
           ((recall_word_flags(s, label) & RW_CC) != 0 || staff_field_word(s, label));
}

// Rule name_header_form. Returns the end of the find or NONE.
std::size_t header_form_end(const Scan& s, std::size_t i, bool capital) {
    // "WESTRA, Wiebe R.", "BOSMA, J.A.", "Smit, Gerrit" after a label.
    // Only at a line start or after a label's colon: tested first, it is cheap.
    if (!capital) return NONE;
    // (At a line start no token comes before on the line.)
    bool after_label = false;
    bool after_courtesy = false;
    if (!s.line_start(i)) {
        const std::size_t before = s.prev(i);
        after_label = before != NONE && s.ch(before, U':');
        // "Betreft: mevrouw DEMEESTER, Rita": a courtesy word or title that
        // opens the field.
        if (!after_label && before != NONE && s.word(before) && s.ctx_has(before, CW_COURTESY | CW_TITLE)) {
            std::size_t b = before;
            if (!s.inline_space(i - 1)) return NONE;
            const std::size_t q = s.prev(b);
            after_courtesy = s.line_start(b) || (q != NONE && s.ch(q, U':'));
        } else if (!after_label && before != NONE && s.ch(before, U'.') && before >= 1 &&
                   s.ctx_has(before - 1, CW_TITLE)) {
            const std::size_t q = s.prev(before - 1);
            after_courtesy = s.line_start(before - 1) || (q != NONE && s.ch(q, U':'));
        }
        if (!after_label && !after_courtesy) return NONE;
    }
    const std::size_t inf = parse_infixes(s, i);
    const std::size_t w = inf > i && s.inline_space(inf) ? inf + 1 : i;
    if (!s.word(w) || !s.cap(w)) return NONE;
    const std::size_t ce = compound_end(s, w);
    if (!((s.caps(w) || after_label) && s.ch(ce, U',') && s.inline_space(ce + 1, 3) &&
          (namelike(s, w) || s.lex_has(w, LEX_SURNAME)) && !never_name(s, w)))
        return NONE;
    const std::size_t g = ce + 2;
    const std::size_t e = header_given_end(s, g);
    if (e <= g) return NONE;
    if (header_is_list(s, i, e)) return NONE;
    return header_particles_end(s, e);
}

// After a relation, role or field word, whether the chain [i, e) that
// opens with a word in lower case at i is a name: a function word never
// starts one ("buurvrouw op de gang"), a particle only before a capitalised
// surname that no organisation continues ("verzorger van de Vrij-Baptisten
// Kerk", "echtgenote van wijlen dhr. X"), and not before an origin ("van
// Turkse afkomst") or, after a relation, a given name alone ("moeder van
// Jayden", "vader van Noor (8 jr)"), where "van" is the preposition and the
// given name is found by itself.
bool lower_start_ok(const Scan& s, std::size_t i, std::size_t e) {
    const std::size_t inf = parse_infixes(s, i);
    if (inf == i) return !s.func(i);
    const std::size_t w = inf + 1;
    if (!s.inline_space(inf) || !s.word(w) || !s.cap(w)) return false;
    if (s.inline_space(e) && s.word(e + 1) && s.cap(e + 1)) return false;
    if (!s.is(i, "van")) return true;
    if (origin_after_van(s, w, e)) return false;
    const bool age_after = s.inline_space(e) && s.ch(e + 1, U'(') && s.number(e + 2);
    // A given name that is listed as a surname too ("Hidde", "Bertus") is
    // the given name after the preposition, unless a word, place or street
    // list holds it as well ("moeder van Ham").
    const bool given = s.lex_has(w, LEX_FIRST_NAME) &&
                       (!s.lex_has(w, LEX_SURNAME) || age_after ||
                        !s.lex_has(w, LEX_COMMON_WORD | LEX_FREQUENT_WORD | LEX_PLACE | LEX_STREET |
                                          LEX_PLACE_ABROAD | LEX_INSTITUTION));
    if (inf == i + 1 && e == compound_end(s, w) && given) {
        const std::size_t p = s.prev(i);
        if (p != NONE && s.word(p) && s.ctx_has(p, CW_RELATION)) return false;
    }
    return true;
}

// Rule name_after_trigger, with the lists and brackets that follow an
// earlier find. Returns the end of the find or NONE.
// `triggered` and `mode` tell what trigger_before said of word i.
std::size_t after_trigger_end(const Scan& s, std::size_t i, bool capital, const std::vector<NameFind>& finds,
                              bool triggered, Mode mode) {
    // After a trigger word, or in brackets right after a name: "BOSMA,
    //    J.A. (Jan)", "Malgorzata Zielinska (Gosia)".
    // A list of given names: "(Lisanne, Koen)", "Mohammed en Priscilla".
    // (The words around it first: they turn most words away.)
    if (!triggered && capital && !finds.empty() && s.lex_has(i, LEX_FIRST_NAME)) {
        const std::size_t p = s.prev(i);
        if (p != NONE && (s.ch(p, U',') || s.is(p, "en") || s.is(p, "of"))) {
            const std::size_t q = s.prev(p);
            if (q != NONE && finds.back().b == q + 1 && finds.back().b - finds.back().a <= 3 && !s.func(i) &&
                !never_name(s, i) && !s.caps(i) && !s.ctx_has(i, CW_NOT_GIVEN)) {
                triggered = true;
                mode = Mode::medium;
            }
        }
    }
    // "mevr. Johanna (Joke) Wevers": the surname after a bracketed given name.
    if (!triggered && capital && i >= 2 && s.inline_space(i - 1) && s.ch(i - 2, U')') && finds.size() >= 2 &&
        finds.back().b == i - 2 && i >= 2 + 2 && s.ch(finds.back().a - 1, U'(') &&
        finds[finds.size() - 2].b + 1 == finds.back().a - 1) {
        triggered = true;
        mode = Mode::medium;
    }
    if (!triggered && capital && i >= 3 && s.ch(i - 1, U'(') && s.inline_space(i - 2, 3) && !finds.empty() &&
        finds.back().b == i - 2 && s.ch(compound_end(s, i), U')') && namelike(s, i) &&
        s.lex_has(i, LEX_FIRST_NAME)) {
        triggered = true;
        mode = Mode::medium;
    }
    // "volgens mw. Slaapt beter": after a title that ends a clause, an
    // ordinary word that no list holds as a name opens the next sentence.
    if (triggered && mode == Mode::strong && capital && i >= 3 && s.ch(i - 2, U'.') && s.plain(i) &&
        s.inline_space(i + 1) && s.lower(i + 2) && !s.ctx_has(i + 2, CW_INFIX))
        return NONE;
    if (triggered) {
        const std::size_t e = parse_after_trigger(s, i, mode);
        // After a relation, role or field word a word in lower case starts a
        // name only as a given name ("zoon daan") or a particle before a
        // capitalised surname.
        if (mode == Mode::medium && !capital && e != NONE && e > i && !lower_start_ok(s, i, e)) return NONE;
        // Initials alone only before a bracketed given name: "dhr. R. (Rutger) Jonker".
        const bool initials_only = parse_initials(s, i) == e;
        if (e > i && (!initials_only || (mode == Mode::strong && s.inline_space(e) && s.ch(e + 1, U'(')))) {
            return e;
        }
    }
    return NONE;
}

// Rule name_initials_surname. Returns the end of the find or NONE.
std::size_t initials_surname_end(const Scan& s, std::size_t i) {
    // Initials and a surname.
    {
        const std::size_t ie = parse_initials(s, i);
        if (ie > i && s.inline_space(ie)) {
            Unit u;
            if (parse_unit(s, ie + 1, false, u) && compound_ok(s, u)) {
                const std::size_t w = u.word;
                bool ok = true;
                const bool single_m = ie == i + 2 && s.is(i, "m");
                if (single_m && (s.lex_has(w, LEX_EPONYM) || !s.lex_has(w, LEX_SURNAME))) ok = false;
                if (!u.infix && s.common(w) && !s.lex_has(w, LEX_SURNAME)) ok = false;
                // "Novomix 12E. Pte klaagt": a letter glued to a number is a
                // unit, and a relation or role word no surname.
                if (i >= 1 && s.number(i - 1)) ok = false;
                if (!u.infix && s.ctx_has(w, CW_RELATION | CW_ROLE | CW_LABEL) && !s.lex_has(w, LEX_SURNAME))
                    ok = false;
                if (!u.infix && s.lex_has(w, LEX_FREQUENT_WORD) && !s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME))
                    ok = false;
                // "vitamine D. Daarna": one capital after a lower-case word
                // needs a listed surname.
                if (ie == i + 2 && !u.infix) {
                    const std::size_t p = s.prev(i);
                    if (p != NONE && s.word(p) && !s.cap(p) && !s.ctx_has(p, CW_RELATION | CW_ROLE | CW_INFIX) &&
                        !role_word(s, p) && !s.lex_has(w, LEX_SURNAME))
                        ok = false;
                }
                if (ok) {
                    std::size_t e = u.end;
                    return e;
                }
            }
        }
    }
    return NONE;
}

// Rule name_before_role. Returns the end of the find or NONE.
std::size_t before_role_end(const Scan& s, std::size_t i) {
    // A name before its role in brackets: "Hanneke (vpk)", "Marloes (fysiotherapeut)".
    // The brackets are looked for first: they are rare.
    if (!s.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME) || s.func(i)) return NONE;
    const std::size_t e = compound_end(s, i);
    if (!(s.inline_space(e) && s.ch(e + 1, U'(') && s.ch(e + 3, U')') &&
          (role_word(s, e + 2) || s.ctx_has(e + 2, CW_RELATION))))
        return NONE;
    return never_name(s, i) || s.caps(i) ? NONE : e;
}

// Whether unit u can be a surname after the given name at i. `in_caps`:
// the given name is written in capitals.
bool surname_unit_ok(const Scan& s, std::size_t i, const Unit& u, bool in_caps) {
    const std::size_t w = u.word;
    if (s.ctx_has(w, CW_RELATION | CW_ROLE | CW_LABEL | CW_MONTH_DAY)) return false;
    if (s.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD) && !s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME)) return false;
    bool good;
    if (u.infix) good = true;
    else if (s.common(i) || s.lex_has(i, LEX_PLACE)) good = s.lex_has(w, LEX_SURNAME) && !s.func(w);
    else good = namelike(s, w);
    // A colon after a listed surname that is no word ends a name heading an
    // item ("3. Ann Decoster: bespreking ...").
    const bool heads_item = s.ch(u.end, U':') && s.lex_has(w, LEX_SURNAME) && !s.common(w);
    if (!u.infix && !in_caps && (abbreviation(s, w) || (u.end == w + 1 && label_like(s, u.end) && !heads_item)))
        good = false;
    if (in_caps && (!s.caps(w) || !s.lex_has(w, LEX_SURNAME))) good = false;
    return good;
}

// Rule name_given_surname. Returns the end of the find or NONE.
std::size_t given_surname_end(const Scan& s, std::size_t i) {
    // A known given name and a surname: "Ineke Haverkamp", "Femke van Rijswijk".
    if (!s.lex_has(i, LEX_FIRST_NAME) || s.func(i) ||
        s.ctx_has(i, CW_NOT_GIVEN | CW_INFIX | CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_LABEL) ||
        never_name(s, i) || !(!s.caps(i) || (s.len(i) >= 3 && !s.common(i))) ||
        (i >= 2 && s.ch(i - 1, U'-') && s.word(i - 2)))
        return NONE;
    // In capitals ("BRAM DE JONG") the surname must be in capitals and listed.
    const bool in_caps = s.caps(i);
    Unit first;
    if (!parse_unit(s, i, false, first) || first.infix) return NONE;
    for (std::size_t t = first.word; t < first.end; ++t)
        if (s.word(t) && s.len(t) > 1 && !s.lex_has(t, LEX_FIRST_NAME)) return NONE;
    std::size_t end = first.end;
    std::size_t pos = first.end;
    int units = 1;
    bool surname_ok = false;
    while (units < 4 && s.inline_space(pos)) {
        Unit u;
        if (!parse_unit(s, pos + 1, false, u) || !compound_ok(s, u)) break;
        if (!surname_unit_ok(s, i, u, in_caps)) break;
        end = u.end;
        surname_ok = true;
        ++units;
        if (u.infix) break;
        pos = u.end;
    }
    if (surname_ok && !scale_name(s, i, end)) return end;
    return NONE;
}

// Rule name_before_role_line. Returns the end of the find or NONE.
std::size_t before_role_line_end(const Scan& s, std::size_t i) {
    // Two or more unknown capitalised words before ", <role>" at a line start.
    if (s.line_start(i) || (s.prev(i) != NONE && s.ch(s.prev(i), U'/'))) {
        std::size_t pos = i, end = i;
        int units = 0;
        while (units < 4) {
            Unit u;
            if (!parse_unit(s, pos, false, u) || !compound_ok(s, u)) break;
            if (!u.infix && !namelike(s, u.word)) break;
            end = u.end;
            ++units;
            if (u.infix || !s.inline_space(end)) break;
            pos = end + 1;
        }
        if (units >= 2 && s.ch(end, U',')) {
            std::size_t r = s.next(end);
            bool role = false;
            for (int k = 0; k < 3 && r != NONE && !s.doc.is_space(r); ++k, ++r)
                if (role_word(s, r)) role = true;
            if (role) {
                return end;
            }
        }
    }
    return NONE;
}

// A Roman numeral in capitals with a letter for its part: a segment,
// stage or type ("IVa", "IIIb", "VII"), never a given name.
bool roman_numeral(const Scan& s, std::size_t w) {
    const std::size_t n = s.len(w);
    if (n < 2 || n > 6) return false;
    const char32_t* t = s.doc.text().data() + s.start_of(w);
    std::size_t k = 0;
    while (k < n && (t[k] == U'I' || t[k] == U'V' || t[k] == U'X' || t[k] == U'L' || t[k] == U'C')) ++k;
    return k >= 2 && (k == n || (k + 1 == n && t[k] >= U'a' && t[k] <= U'd'));
}

// A short word with its dot before a number on the line: the label of a
// field ("Geb. 01-01-2005", "Tel. 06-..."), no name.
bool field_abbreviation(const Scan& s, std::size_t i, std::size_t e) {
    if (!s.ch(e, U'.') || s.len(i) > 4) return false;
    const std::size_t n = s.next(e);
    return n != NONE && s.number(n) && s.line_start(i);
}

// Rule name_given_alone. Returns the end of the find or NONE.
std::size_t given_alone_end(const Scan& s, std::size_t i) {
    // A known given name alone.
    if (s.lex_has(i, LEX_FIRST_NAME) && !s.common(i) &&
        !s.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_EPONYM | LEX_MEDICAL_WORD |
                          LEX_INSTITUTION | LEX_STREET) &&
        !s.ctx_has(i, CW_NOT_GIVEN | CW_TITLE | CW_COURTESY | CW_MONTH_DAY | CW_INFIX | CW_INST_TYPE |
                          CW_ROLE | CW_LABEL | CW_RELATION | CW_NOT_PLACE | CW_DIRECTION) &&
        !s.caps(i) && !never_name(s, i) && !eponym_context(s, i)) {
        const std::size_t e = compound_end(s, i);
        bool ok = true;
        if (s.ch(e, U'-') && s.word(e + 1)) ok = false;        // "Bruce-protocol"
        if (i >= 2 && s.ch(i - 1, U'-') && s.word(i - 2)) ok = false;  // "Hawkins-Kennedy"
        if (label_like(s, e) || field_abbreviation(s, i, e) || roman_numeral(s, i)) ok = false;
        if (s.inline_space(e) && s.number(e + 1)) ok = false;  // a score: "Braden 12"
        // After an indefinite article a thing named like a person: "een Porsche".
        if (i >= 2 && s.inline_space(i - 1) && s.is(i - 2, "een")) ok = false;
        // A short code with a capital inside ("stadium IVa").
        if (abbreviation(s, i)) ok = false;
        // An adjective of a people or region before its noun ("Zeeuwse liedjes").
        if (ok && people_adjective(s, i) && s.inline_space(e) && s.lower(e + 1) && !s.func(e + 1)) ok = false;
        // A form's label written short, its value set off by spaces
        // ("Geb.      12-03-1950").
        if (s.line_start(i) && s.ch(e, U'.') && s.doc.is_space(e + 1) && s.len(e + 1) >= 2 &&
            !(s.shape(e + 1) & SHAPE_NEWLINE))
            ok = false;
        // ... or of two words, the second in lower case before the colon or
        // the spaces ("Burg. staat:", "Geb. datum    12-03-1950").
        if (s.line_start(i) && s.ch(e, U'.') && s.inline_space(e + 1) && s.lower(e + 2) &&
            (s.ch(e + 3, U':') || (s.doc.is_space(e + 3) && s.len(e + 3) >= 2 && !(s.shape(e + 3) & SHAPE_NEWLINE))))
            ok = false;
        // "thuiszorg (Florence)": in a bracket after a kind of care, the
        // first word of a listed organisation of that care.
        if (ok && s.lex_has(i, LEX_PREFIX) && i >= 3 && s.ch(i - 1, U'(') && s.inline_space(i - 2, 3) &&
            s.word(i - 3) && s.ctx_has(i - 3, CW_INST_COMPOUND) && listed_care_organisation(s, i, i - 3))
            ok = false;
        if (ok && scale_name(s, i, e)) ok = false;
        if (e > i + 1)
            for (std::size_t t = i; t < e; ++t)
                if (s.word(t) && !s.lex_has(t, LEX_FIRST_NAME)) ok = false;
        if (ok) {
            return e;
        }
    }
    return NONE;
}

// Whether a chain of name units that starts at word i can end in a comma:
// the tokens of units (words, spaces, hyphens, apostrophes and the dots and
// slashes of "v.d.", "v/d") run from i up to it.
bool chain_may_end_in_comma(const Scan& s, std::size_t i) {
    for (std::size_t t = i + 1; t < i + 32; ++t) {
        if (s.ch(t, U',')) return true;
        if (!(s.word(t) || s.inline_space(t, 64) || s.ch(t, U'-') || is_apos(s, t) || s.ch(t, U'.') ||
              s.ch(t, U'/')))
            return false;
    }
    return true;
}

// Whether one of the capital rules can find a name at capitalised word i:
// each needs a listed name there, initials (a dot after it) or, for
// name_before_role_line, a line start or a slash before it and a comma
// after the chain.
bool capital_rules_may_find(const Scan& s, std::size_t i) {
    if (s.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME) || s.ch(i + 1, U'.')) return true;
    const std::size_t p = s.prev(i);
    return (s.line_start(i) || (p != NONE && s.ch(p, U'/'))) && chain_may_end_in_comma(s, i);
}

// Per token, one byte of marks: SHIELDED when it lies inside a street or an
// institution found before, TAKEN (set later) when a name holds it. One
// array for both: the later rules ask for either at once.
constexpr std::uint8_t SHIELDED = 1, TAKEN = 2;
std::vector<std::uint8_t> shielded_tokens(std::size_t n_tok, const EntityState& st) {
    std::vector<std::uint8_t> marks(n_tok, 0);
    for (const auto& r : st.streets)
        for (std::size_t t = r.first; t < r.second; ++t) marks[t] = SHIELDED;
    for (const auto& r : st.institutions)
        for (std::size_t t = r.first; t < r.second; ++t) marks[t] = SHIELDED;
    return marks;
}

// Rule name_before_listed_organisation: a chain from token a that runs into
// an institution found before at token t ends before "van" (and an
// article) when at least two capitalised words stand before it: "Janneke
// Jansen van het CDA", "Bartel Wijnstra-Weerman van de KU Leuven". Returns
// the end of the name or NONE.
std::size_t name_before_organisation_end(const Scan& s, std::size_t a, std::size_t t) {
    if (t < a + 4 || !s.inline_space(t - 1)) return NONE;
    std::size_t q = t - 2;
    if (s.lower(q) && (s.is(q, "de") || s.is(q, "het") || s.is(q, "der") || s.is(q, "den"))) {
        if (q < a + 4 || !s.inline_space(q - 1)) return NONE;
        q -= 2;
    }
    if (!s.lower(q) || !s.is(q, "van") || !s.inline_space(q - 1) || !s.cap(q - 2)) return NONE;
    const std::size_t end = q - 1;
    int capitals = 0;
    for (std::size_t w = a; w < end; ++w)
        if (s.word(w) && s.cap(w)) ++capitals;
    return capitals >= 2 ? end : NONE;
}

// "werkt 3 dagen per week bij X", "bijbaan bij X": a word of work before
// "bij" at token b, on its line and in its clause, a few words back.
bool work_before(const Scan& s, std::size_t b) {
    std::size_t t = b;
    for (int k = 0; k < 6; ++k) {
        t = s.prev(t);
        if (t == NONE || s.ch(t, U',') || s.ch(t, U';') || s.ch(t, U'.') || s.ch(t, U'(')) return false;
        if (!s.word(t)) continue;
        if (s.ctx_has(t, CW_WORK_PREP)) return true;
        const std::string k2 = s.key(t);
        if (k2.size() > 4 && (k2.ends_with("baan") || k2.ends_with("werk"))) return true;
    }
    return false;
}

// A single capitalised word at token i that names an organisation where a
// person might stand: an employer after "werkt ... bij" ("vader werkt bij
// X"), or the word after a role that follows a person's name and a comma,
// which names the person's organisation ("P. Jansen, woonconsulent X");
// a listed given name after the role is a person still.
bool organisation_slot(const Scan& s, std::size_t i, const std::vector<NameFind>& finds) {
    const std::size_t p = s.prev(i);
    if (p == NONE || !s.word(p) || !s.inline_space(i - 1)) return false;
    if (s.is(p, "bij")) return work_before(s, p);
    if (!role_word(s, p) || s.lex_has(i, LEX_FIRST_NAME) || finds.empty()) return false;
    const std::size_t q = s.prev(p);
    return q != NONE && s.ch(q, U',') && finds.back().b == q;
}

// The rules of the first pass, tried in this order at word i; the first
// that finds a name wins. The header form and the trigger rules also take
// lower-case and ordinary words, the others capitalised ones. Returns the
// end of the find and sets `rule`, or returns NONE.
std::size_t first_pass_end(const Scan& s, std::size_t i, const std::vector<NameFind>& finds, const char*& rule,
                           bool plain) {
    struct CapitalRule {
        const char* name;
        std::size_t (*end)(const Scan&, std::size_t);
    };
    static constexpr CapitalRule CAPITAL_RULES[] = {
        {"name_initials_surname", initials_surname_end}, {"name_before_role", before_role_end},
        {"name_given_surname", given_surname_end},       {"name_before_role_line", before_role_line_end},
        {"name_given_alone", given_alone_end},
    };
    const bool capital = s.cap(i);
    if (!capital && !lower_may_start_name(s, i)) return NONE;
    Mode mode = Mode::plain;
    const bool triggered = trigger_before(s, i, mode);
    if (capital && !triggered && ordinary_capital(s, i)) return NONE;
    rule = "name_header_form";
    std::size_t e = header_form_end(s, i, capital);
    if (e == NONE) {
        rule = "name_after_trigger";
        e = after_trigger_end(s, i, capital, finds, triggered, mode);
    }
    if (e == NONE && capital && (plain || capital_rules_may_find(s, i)))
        for (std::size_t r = 0; e == NONE && r < std::size(CAPITAL_RULES); ++r) {
            rule = CAPITAL_RULES[r].name;
            e = CAPITAL_RULES[r].end(s, i);
        }
    if (e != NONE && capital && e == compound_end(s, i) && organisation_slot(s, i, finds)) return NONE;
    return e;
}

// The key of a unit with its infixes and compound parts: "van der linde",
// into `k` (cleared first).
void unit_key(const Scan& s, const Unit& u, std::string& k) {
    k.clear();
    for (std::size_t x = u.begin; x < u.end; ++x) {
        if (s.doc.is_space(x)) k += ' ';
        else if (s.word(x)) s.key_into(x, k);
        else k += char(s.first(x));
    }
}

// The later mentions to look for: surnames with their infixes in `full`
// (with the word ids of their main words, sorted, in `full_words`), single
// surnames and given names in `single`.
struct Mentions {
    std::unordered_set<std::string> full, single;
    std::vector<std::uint32_t> full_words;
    std::string k;  // key buffer, reused
    std::vector<std::uint8_t> in_single;  // per word id: its key is in `single`
    // Some full names come from earlier calls and have no word id here.
    bool full_from_before = false;

    // Adds the key of word token x to `single`; a word seen before costs
    // no key.
    void add_single(const Scan& s, std::size_t x) {
        const std::uint32_t id = s.word_id(x);
        if (id >= in_single.size()) in_single.resize(id + 1024, 0);
        if (in_single[id]) return;
        in_single[id] = 1;
        k.clear();
        s.key_into(x, k);
        single.insert(k);
    }
};

// The later mentions of the names found: surnames with their infixes
// ("Van der Linde") into `full`, single surnames and given names into `single`.
void collect_mentions(const Scan& s, const std::vector<NameFind>& finds, Mentions& m) {
    auto& full = m.full;
    for (const auto& f : finds) {
        std::size_t t = f.a;
        // skip initials
        const std::size_t ie = parse_initials(s, t);
        if (ie > t) t = s.inline_space(ie) ? ie + 1 : ie;
        while (t < f.b) {
            Unit u;
            if (!parse_unit(s, t, true, u) || u.end > f.b) break;
            if (u.infix) {
                unit_key(s, u, m.k);
                full.insert(m.k);
                m.full_words.push_back(s.word_id(u.word));
            }
            for (std::size_t x = u.word; x < u.end; ++x)
                if (s.word(x) && s.len(x) > 1 && !s.ctx_has(x, CW_INFIX) && !s.func(x)) m.add_single(s, x);
            t = u.end;
            if (s.inline_space(t)) ++t;
            else break;
        }
        // a header "SURNAME, Given"
        if (s.ch(t, U',')) {
            for (std::size_t x = t; x < f.b; ++x)
                if (s.word(x) && s.len(x) > 1 && !s.ctx_has(x, CW_INFIX)) m.add_single(s, x);
        }
    }
    std::sort(m.full_words.begin(), m.full_words.end());
}

// Lends the names carried from earlier calls to this call's mentions: while
// it lives, `m` holds the union of both, and the carried sets keep it after.
class CarriedNames {
public:
    CarriedNames(KnownNames* known, Mentions& m) : known_(known), m_(m) {
        if (!known_) return;
        m_.full_from_before = !known_->full.empty();
        known_->full.merge(m_.full);
        known_->single.merge(m_.single);
        std::swap(m_.full, known_->full);
        std::swap(m_.single, known_->single);
    }
    ~CarriedNames() {
        if (!known_) return;
        std::swap(m_.full, known_->full);
        std::swap(m_.single, known_->single);
    }
    CarriedNames(const CarriedNames&) = delete;
    CarriedNames& operator=(const CarriedNames&) = delete;

private:
    KnownNames* known_;
    Mentions& m_;
};

// The single names found earlier (surnames and given names, folded), with a
// memo per distinct word: whether a word's key is among them (IN_SINGLE),
// and whether it is one after dropping a genitive s (GENITIVE, key longer
// than two letters). Decided once per word id, with a key built only for a
// word that the filter of the names' lengths and first letters lets
// through (every word in the plain walk).
class SingleNames {
public:
    static constexpr std::uint8_t KNOWN = 1, IN_SINGLE = 2, GENITIVE = 4;

    SingleNames(const Scan& s, const std::unordered_set<std::string>& single, bool plain)
        : s_(s), single_(single), plain_(plain) {
        for (const auto& k : single_) filter_.add(k);
    }

    // Word token x (a word).
    std::uint8_t lookup(std::size_t x) {
        const std::uint32_t id = s_.word_id(x);
        if (id < memo_.size() && memo_[id] != 0) return memo_[id];
        return decide(x, id);
    }
    // Whether word token x, folded, is among the single names.
    bool contains(std::size_t x) { return (lookup(x) & IN_SINGLE) != 0; }

private:
    [[gnu::noinline]] std::uint8_t decide(std::size_t x, std::uint32_t id) {
        if (id >= memo_.size()) memo_.resize(id + 1024, 0);
        const std::uint8_t m = plain_ || filter_.may_hold(s_, x) || filter_.may_hold(s_, x, 1) ? of_key(x) : KNOWN;
        memo_[id] = m;
        return m;
    }
    std::uint8_t of_key(std::size_t i) {
        k_.clear();
        s_.key_into(i, k_);
        std::uint8_t r = KNOWN;
        if (single_.count(k_)) r |= IN_SINGLE;
        if (k_.size() > 2 && k_.back() == 's' && (k_.pop_back(), single_.count(k_))) r |= GENITIVE;
        return r;
    }

    const Scan& s_;
    const std::unordered_set<std::string>& single_;
    bool plain_;
    KeyFilter filter_;
    std::vector<std::uint8_t> memo_;  // per word id, 0 until decided
    std::string k_;  // key buffer, reused
};

// The first capitalised word after infix word i past the spaces,
// apostrophes and lower-case infixes that follow it; NONE when another
// token comes first, and i when the walk cannot tell (a short particle,
// a long run). parse_unit takes an infixed unit at i only before such a
// word: its main word is that word, or comes later when that word is a
// capitalised infix ("van De Berg").
std::size_t capital_after_infixes(const Scan& s, std::size_t i) {
    if (short_particle_start(s, i)) return i;  // "v.d.", "v/d": not walked here
    for (std::size_t t = i + 1; t < i + 16; ++t) {
        if (s.cap(t)) return t;
        if (!(s.space(t) || is_apos(s, t) || (s.word(t) && s.ctx_has(t, CW_INFIX)))) return NONE;
    }
    return i;
}

// Rule name_later_infixed: an infixed surname found before, again ("Van der
// Linde", "van Os"). Returns the end of the find or NONE.
std::size_t later_infixed_end(const Scan& s, std::size_t i, Mentions& m, const std::vector<std::uint8_t>& marks,
                              bool plain) {
    // (Token i is a word: an apostrophe never starts here.)
    if (!s.ctx_has(i, CW_INFIX) || m.full.empty() || s.len(i) > 4) return NONE;
    // Its main word must be the main word of one of them.
    auto known_main_word = [&](std::size_t w) {
        return m.full_from_before || std::binary_search(m.full_words.begin(), m.full_words.end(), s.word_id(w));
    };
    if (!plain) {
        const std::size_t c = capital_after_infixes(s, i);
        if (c == NONE || (c != i && !s.ctx_has(c, CW_INFIX) && !known_main_word(c))) return NONE;
    }
    Unit u;
    if (!parse_unit(s, i, false, u) || !u.infix) return NONE;
    if (!known_main_word(u.word)) return NONE;
    bool inside = false;
    for (std::size_t x = u.begin; x < u.end; ++x) inside |= marks[x] != 0;
    unit_key(s, u, m.k);
    if (!m.full.count(m.k) || inside) return NONE;
    // Only as a name: capitalised first infix, or after a word that is no eponym head.
    if (s.cap(i) || !eponym_context(s, u.word)) return u.end;
    return NONE;
}

// The word before i is "volgens" or "aldus".
bool after_volgens(const Scan& s, std::size_t i) {
    const std::size_t p = s.prev(i);
    return p != NONE && s.word(p) && (s.is(p, "volgens") || s.is(p, "aldus"));
}

// Rule name_later_mention: a single name found before, again, at word i
// (known to be among the single names). Returns the end of the find or NONE.
std::size_t later_mention_end(const Scan& s, std::size_t i, SingleNames& names, const std::vector<std::uint8_t>& marks) {
    if (s.ch(i + 1, U'-') && s.word(i + 2) && !s.cap(i + 2)) return NONE;  // a term
    // "volgens X" is an eponym head ("volgens Bishop"), but after it a
    // person named before in the text is that person ("Volgens X zelf").
    // A capital after it belongs to the same name ("Volgens Ait X"): left
    // to the rules that take a name in parts.
    if (eponym_context(s, i) &&
        !(s.cap(i) && after_volgens(s, i) && !(s.inline_space(i + 1) && s.word(i + 2) && s.cap(i + 2))))
        return NONE;
    if (s.lex_has(i, LEX_FREQUENT_WORD) && s.sentence_start(i)) return NONE;
    // A colon makes a label of an ordinary word only: a name found before
    // that is no word names the person before a colon too ("recept X:
    // bevestigd", "X: belt terug").
    if (label_like(s, i + 1) && (!s.ch(i + 1, U':') || s.common(i) || s.ctx(i) != 0)) return NONE;
    if (s.lex_has(i, LEX_PLACE)) {
        const std::size_t p = s.prev(i);
        if (p != NONE && s.word(p) && s.ctx_has(p, CW_PLACE_PREP)) return NONE;
    }
    // The compound around it is one unit: "Peters-Loonen" is found whole above.
    std::size_t e = compound_end(s, i);
    bool all_known = true;
    for (std::size_t x = i; x < e; ++x)
        if (s.word(x) && !(s.len(x) == 1) && !names.contains(x)) all_known = false;
    if (!all_known) e = i + 1;
    bool inside = false;
    for (std::size_t x = i; x < e; ++x) inside |= marks[x] != 0;
    return inside ? NONE : e;
}

// The places found by the places' rules, sorted by their first token, to
// ask whether a chain is one of them.
class FoundPlaces {
public:
    // (The families before found most in text order: sorted only when not.)
    explicit FoundPlaces(const EntityState& st) : places_(st.places) {
        if (!std::is_sorted(places_.begin(), places_.end())) std::sort(places_.begin(), places_.end());
        postal_ends_.reserve(st.postal_codes.size());
        for (const TokenRange& r : st.postal_codes) postal_ends_.push_back(r.second);
        if (!std::is_sorted(postal_ends_.begin(), postal_ends_.end()))
            std::sort(postal_ends_.begin(), postal_ends_.end());
    }
    // Tokens [a, b) are exactly a place found.
    bool exactly(std::size_t a, std::size_t b) const {
        const auto it = std::lower_bound(places_.begin(), places_.end(), TokenRange{a, 0});
        return it != places_.end() && it->first == a && it->second == b;
    }
    // A postal code ends at token e (exclusive).
    bool postal_code_ends(std::size_t e) const {
        return std::binary_search(postal_ends_.begin(), postal_ends_.end(), e);
    }

private:
    std::vector<TokenRange> places_;
    std::vector<std::size_t> postal_ends_;
};

// Rule name_not_place: the chain [a, b) is exactly a place that the places'
// rules found, and no title or courtesy word stands before it: the place,
// no person. A place of one word counts when it is listed as no name or
// stands right after a postal code ("6621 BK Wezeloo" though a person
// "Van Wezeloo" was named), one
// hyphen compound always ("Griet Peeters, Sint-Truiden"), words apart only
// before a country ("in Maria Selam, in Ethiopië"): a listed place may have
// the shape of a person's name ("Jan Pol", "Jan van Arkel").
bool name_not_place(const Scan& s, std::size_t a, std::size_t b, const FoundPlaces& places) {
    if (b == a + 1 && (!s.lex_has(a, LEX_PLACE) || s.lex_has(a, LEX_FIRST_NAME | LEX_SURNAME)) &&
        !(s.inline_space(a - 1, 2) && places.postal_code_ends(a - 1)))
        return false;
    if (!places.exactly(a, b)) return false;
    std::size_t p = s.prev(a);
    if (p != NONE && s.ch(p, U'.')) p = s.prev(p);
    if (p != NONE && s.ctx_has(p, CW_TITLE | CW_COURTESY)) return false;
    bool spaced = false;
    for (std::size_t t = a; t < b; ++t) spaced |= s.inline_space(t);
    if (!spaced) return true;
    // A country after it: "X (Peru)", "X, Peru", "X, in Peru".
    std::size_t c = s.next(b - 1);
    if (c == NONE || !(s.ch(c, U'(') || s.ch(c, U','))) return false;
    c = s.next(c);
    if (c != NONE && s.is(c, "in")) c = s.next(c);
    return c != NONE && s.lex_has(c, LEX_COUNTRY);
}

}  // namespace

void find_names(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const std::size_t n_tok = s.size();
    // Tokens inside a street or an institution are not searched for names.
    std::vector<std::uint8_t> marks = shielded_tokens(n_tok, st);

    std::vector<NameFind> finds;
    const FoundPlaces places(st);
    auto add = [&](std::size_t a, std::size_t b, const char* rule) {
        if (b <= a || name_not_place(s, a, b, places)) return;
        // A chain that runs into a street or an institution is no name,
        // unless a given name and a surname end before "van" and the
        // institution (rule name_before_listed_organisation).
        for (std::size_t t = a; t < b; ++t)
            if (marks[t] & SHIELDED) {
                b = name_before_organisation_end(s, a, t);
                if (b == NONE) return;
                break;
            }
        emit(s, out, a, b, Group::names, rule);
        finds.push_back({a, b});
    };

    std::size_t done_until = 0;  // tokens before this are inside a find
    for (const std::uint32_t w : s.word_tokens()) {
        const std::size_t i = w;
        if ((marks[i] & SHIELDED) || i < done_until) continue;
        const char* rule = nullptr;
        const std::size_t e = first_pass_end(s, i, finds, rule, st.plain);
        if (e == NONE) continue;
        add(i, e, rule);
        done_until = e;
    }

    // Later mentions of the names found (rules name_later_infixed,
    // name_later_mention and name_later_genitive).
    Mentions m;
    collect_mentions(s, finds, m);
    // With names carried from earlier calls, those count as found before,
    // and this call's names are kept for the calls after it.
    CarriedNames carried(st.known_names, m);
    const auto& full = m.full;
    const auto& single = m.single;
    if (full.empty() && single.empty()) return;
    SingleNames names(s, single, st.plain);
    for (const auto& f : finds)
        for (std::size_t t = f.a; t < f.b; ++t) marks[t] |= TAKEN;
    auto take = [&](std::size_t a, std::size_t e, const char* rule) {
        add(a, e, rule);
        for (std::size_t x = a; x < e; ++x) marks[x] |= TAKEN;
    };
    std::size_t next = 0;  // tokens before this are inside a find just made
    for (const std::uint32_t w : s.word_tokens()) {
        const std::size_t i = w;
        if (i < next || marks[i] != 0) continue;
        if (const std::size_t e = later_infixed_end(s, i, m, marks, st.plain); e != NONE) {
            take(i, e, "name_later_infixed");
            next = e;
            continue;
        }
        if (!s.cap(i) || single.empty()) continue;
        const std::uint8_t found = names.lookup(i);
        if (!(found & (SingleNames::IN_SINGLE | SingleNames::GENITIVE))) continue;
        if (s.caps(i) && s.len(i) <= 3) continue;
        if (found & SingleNames::IN_SINGLE) {
            const std::size_t e = later_mention_end(s, i, names, marks);
            if (e == NONE) continue;
            take(i, e, "name_later_mention");
            next = e;
        } else if ((found & SingleNames::GENITIVE) && !s.common(i)) {
            // "Rutgers vrouw": the name without the genitive s.
            out.push_back(Candidate{s.start_of(i), s.end_of(i) - 1, Group::names, "name_later_genitive"});
        }
    }
}

}  // namespace nimbrel::engine::dutch
