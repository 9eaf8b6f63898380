// Ages of persons: "45 jaar", "45 jr", "2,5 jaar", "45-jarige", "8 maanden
// oud" (span "8 maanden"), "leeftijd 45", "leeftijd: 14 maanden".
//
// A number of years is taken as an age unless the words around it make it a
// duration ("sinds 3 jaar", "al 4 jaar", "5 jaar geleden", "3 jaar lang",
// "gedurende 2 jaar"). Months, weeks and days count as an age only with a
// marker: "oud" after, "leeftijd" before, or a child word before "van"
// ("een jongetje van 5 maanden").
//
// Years and months written together are one age: "6;10 jaar" (years;months)
// and "3 jaar en 7 maanden". Limits and norms are no age: "80 jaar en ouder",
// "vanaf de leeftijd van 18 jaar", "ouder dan 70 jaar", "4-12 jaar".
//
// Rules: age-unit, age-label, age-person, age-years-months, age-threshold;
// with names of their own (the name each find carries):
// rule_age_letter_j ("68j", "(63 j.)", "| 81j |"), rule_age_hours_old (a
// newborn "6 uur oud"), rule_years_of_a_thing ("40-jarig huwelijk", "25-jarig
// jubileum": no age), rule_period_word_before ("wachtlijst ca. 1 jaar",
// "proeftijd van 3 jaar", "immunotherapie 1 jaar": a duration),
// rule_drug_before_years ("tamoxifen 5 jaar": how long a drug is taken),
// rule_duration_label ("Werk: 18 jaar ...", "Roken: 30 jaar": a field of how
// long), rule_years_before_occupation ("12 jaar vrachtwagenchauffeur": how
// long the work was done), rule_age_after_birth_date ("geb. 12-03-1943
// (81)"), rule_age_after_name (a child's months or weeks after its name in
// a row of a list or a table, "K2 = Mila Jansen, 9 mnd, ...", "| Mila
// Jansen | 5 wk |", one name where the item after opens with the child's
// care or feeding, "Mila, 9 mnd, KDV", after a sibling's years in a list,
// "Sem (4 jaar), Mila (8 maanden)", or in brackets after its date of birth,
// "Mila °14/10/2023 (10 weken)") and rule_age_milestone ("liep los met 13
// maanden"). Months, weeks or days before a word of time past or of how
// long ("2 weken geleden") are no age, whoever stands before them.
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"

namespace nimbrel::engine {

using namespace pat;

namespace {

constexpr long MAX_AGE = 125;

enum class Unit { none, jarige, years, letter_j, small, hours };

// The unit of word token u, folded as lower() does ("jaar", "Jr", "mnd"),
// from its packed form: nearly every number is followed by some word, and
// this costs one integer comparison per unit word. Every unit starts with
// j, m, w, d or u (no letter outside ASCII folds to one), so other words
// are not packed.
Unit unit_at(const Document& d, std::size_t u) {
    const char32_t first = d.text()[d[u].start] | 0x20;
    if (first != U'j' && first != U'm' && first != U'w' && first != U'd' && first != U'u') return Unit::none;
    switch (pack_word(d, u)) {
        case pack("jarige"): case pack("jarig"): case pack("jarigen"):
            return Unit::jarige;
        case pack("jaar"): case pack("jr"): case pack("jaren"): case pack("jrs"):
            return Unit::years;
        case pack("j"):
            return Unit::letter_j;
        case pack("maanden"): case pack("maand"): case pack("mnd"): case pack("mndn"): case pack("weken"):
        case pack("week"): case pack("wk"): case pack("wkn"): case pack("dagen"): case pack("dag"):
        case pack("dgn"): case pack("dg"):
            return Unit::small;
        case pack("uur"): case pack("uren"):
            return Unit::hours;
        default:
            return Unit::none;
    }
}

// Words before a number of years that make it a duration. Adverbs such as
// "ruim" or "ca." in between are skipped.
constexpr auto DURATION_WORDS_BEFORE = word_set(
    "sinds", "sedert", "al", "reeds", "gedurende", "afgelopen", "laatste", "voorbije", "voorgaande", "komende",
    "eerste", "eerstvolgende", "volgende", "binnen", "na", "over", "per", "elke", "iedere", "ieder", "om", "de",
    "die", "deze", "het", "in", "voor", "nog", "maximaal", "minimaal", "minstens", "max", "min", "tenminste",
    "langer", "korter", "dan", "vanaf", "tot", "totaal", "tussen", "rookt", "rookte", "gerookt", "roken", "woont",
    "woonde", "gewoond", "werkt", "werkte", "gewerkt", "getrouwd", "duurt", "duurde", "geduurd", "bekend",
    "bestaand", "bestaande", "jarenlang", "enkele", "paar", "aantal", "meerdere", "vele", "x", "maal", "keer",
    "onder", "boven", "beneden");

constexpr auto ADVERBS = word_set("ruim", "bijna", "ongeveer", "circa", "ca", "ong", "plm", "zo", "n", "pakweg",
                                  "ruwweg", "zeker", "krap", "goed", "amper", "nauwelijks", "net", "daar", "er",
                                  "hier", "toen");

// Nouns that a "van" + duration word makes a duration ("een periode van 2
// jaar").
constexpr auto PERIOD_NOUNS = word_set(
    "periode", "duur", "termijn", "tijd", "tijdsbestek", "interval", "looptijd", "gebruik", "behandeling",
    "behandelduur", "kuur", "traject", "wachttijd", "opname", "followup", "follow", "up", "verblijf", "huwelijk",
    "relatie", "ziekte", "ziekteduur", "verzuim", "pauze", "stop", "overleving", "levensverwachting", "garantie",
    "contract", "dienstverband");

// Words after a number of years that make it a duration.
constexpr auto DURATION_WORDS_AFTER = word_set(
    "geleden", "lang", "later", "eerder", "terug", "daarna", "daarvoor", "nadien", "ervoor", "erna", "na", "durend",
    "durende", "bestaand", "bestaande", "bestaat", "getrouwd", "samen", "samenwonend", "gestopt", "gerookt",
    "rookt", "rookte", "roken", "follow", "fu", "tijd", "periode", "interval", "achter", "ouder", "jonger",
    "voordien", "nadat", "sindsdien", "rookvrij", "abstinent", "clean", "droog", "stabiel", "klachtenvrij",
    "recidiefvrij", "ziektevrij", "werkzaam", "woonachtig", "dienstverband", "gebruik", "behandeld", "bekend",
    "lid", "elke", "per", "x", "maal", "keer");

// Word data of the rules with names of their own.
constexpr std::string_view PERIOD_WORDS[] = {
#include "engine/lang/nl/age_period_words.inc"
};
constexpr std::string_view THINGS_WITH_YEARS[] = {
#include "engine/lang/nl/age_things_with_years.inc"
};

// rule_period_word_before: a word for a period or a wait right before a
// number of years (adverbs between) makes it a duration ("wachtlijst ca. 1
// jaar", "looptijd 2 jaar", "behandelduur ruim 1 jaar").
constexpr EntryList PERIOD_LIST(PERIOD_WORDS);
bool rule_period_word_before(std::string_view w) { return PERIOD_NOUNS.contains(w) || PERIOD_LIST.contains(w); }

// rule_drug_before_years: the name of a drug right before a number of
// years (or right after it), known by the ending of its class's stem, makes
// it how long the drug is taken ("nivolumab 1 jaar", "tamoxifen 5 jaar",
// "1 jaar nivolumab").
constexpr std::string_view DRUG_ENDINGS[] = {
#include "engine/lang/nl/age_drug_endings.inc"
};
constexpr EntryList DRUG_LIST(DRUG_ENDINGS);
bool rule_drug_before_years(std::string_view w) { return DRUG_LIST.contains(w); }

// Words of a drug's form or strength after its name ("Paracetamol Forte"):
// such a pair of capitalised words is no child's name (rule_age_after_name).
constexpr std::string_view DRUG_FORM_WORDS[] = {
#include "engine/lang/nl/age_drug_form_words.inc"
};
constexpr EntryList DRUG_FORM_LIST(DRUG_FORM_WORDS);

// Words of a young child's care, schooling or feeding after its name and
// age (rule_age_after_name).
constexpr std::string_view CHILD_CARE_WORDS[] = {
#include "engine/lang/nl/age_child_care_words.inc"
};
constexpr EntryList CHILD_CARE_LIST(CHILD_CARE_WORDS);

// Capitalised word token j names a drug or its form: its ending is a drug
// class's, or it is a word of a drug's form.
bool drug_word_at(const Document& d, std::size_t j) {
    WordBuf b;
    const auto w = lower(d, j, b);
    return DRUG_FORM_LIST.contains(w) || DRUG_LIST.contains(w);
}

// rule_duration_label: the label of a field on work, schooling, the use of
// a substance or a relation before its colon makes a number of years
// after it a duration ("Werk: 18 jaar ...", "Roken: 30 jaar").
constexpr std::string_view DURATION_LABELS[] = {
#include "engine/lang/nl/age_duration_labels.inc"
};
constexpr EntryList DURATION_LABEL_LIST(DURATION_LABELS);
bool rule_duration_label(std::string_view w) { return DURATION_LABEL_LIST.contains(w); }

// rule_years_before_occupation: a number of years right before an
// occupation, with nothing between, is how long the work was done ("19 jaar
// buschauffeur", "12 jaar vrachtwagenchauffeur"). The occupations'
// endings are those the names' rules know.
constexpr std::string_view OCCUPATION_ENDINGS[] = {
#include "engine/lang/nl/occupation_endings.inc"
};

// The last two letters of the occupations' endings, one bit a pair: most
// words are turned away by one look.
struct EndingPairs {
    std::uint64_t bits[26 * 26 / 64 + 1] = {};
    constexpr EndingPairs() {
        for (std::string_view e : OCCUPATION_ENDINGS) {
            const std::size_t k = slot(e[e.size() - 2], e.back());
            bits[k / 64] |= std::uint64_t(1) << (k % 64);
        }
    }
    static constexpr std::size_t slot(char a, char b) { return std::size_t(a - 'a') * 26 + std::size_t(b - 'a'); }
    constexpr bool may_end(std::string_view w) const {
        if (w.size() < 2 || w[w.size() - 2] < 'a' || w[w.size() - 2] > 'z' || w.back() < 'a' || w.back() > 'z')
            return false;
        const std::size_t k = slot(w[w.size() - 2], w.back());
        return ((bits[k / 64] >> (k % 64)) & 1u) != 0;
    }
};
constexpr EndingPairs OCCUPATION_PAIRS;

bool rule_years_before_occupation(std::string_view w) {
    if (!OCCUPATION_PAIRS.may_end(w)) return false;
    for (std::string_view e : OCCUPATION_ENDINGS)
        if (ends_with(w, e)) return true;
    return false;
}

// rule_years_of_a_thing: "-jarig(e)" before a word for an anniversary or a
// span of time gives that thing's age, never a person's ("40-jarig
// huwelijk", "25-jarig jubileum", "10-jarig bestaan").
constexpr EntryList THINGS_LIST(THINGS_WITH_YEARS);
constexpr std::string_view MILESTONE_WORDS[] = {
#include "engine/lang/nl/age_milestone_words.inc"
};
constexpr EntryList MILESTONE_LIST(MILESTONE_WORDS);
bool rule_years_of_a_thing(std::string_view w) { return THINGS_LIST.contains(w); }

// Child words before "van" + months, weeks or days ("een baby van 6 weken").
constexpr auto CHILD_WORDS = word_set(
    "baby", "babytje", "zuigeling", "meisje", "meisjes", "jongen", "jongetje", "jongentje", "kind", "kindje", "zoon",
    "zoontje", "dochter", "dochtertje", "neonaat", "pasgeborene", "peuter", "tweeling", "broertje", "zusje", "broer",
    "zus", "patientje", "patient", "patiente", "leeftijd", "kleinzoon", "kleindochter", "kleinkind", "neefje",
    "nichtje", "pleegkind", "pleegzoon", "pleegdochter", "stiefzoon", "stiefdochter");

// Titles and words for persons and relatives, before a name; the child
// words count too.
constexpr auto PERSON_WORDS = word_set(
    "dhr", "hr", "mw", "mevr", "mevrouw", "heer", "client", "cliente", "patient", "patiente", "vader", "moeder",
    "partner", "echtgenoot", "echtgenote", "man", "vrouw", "zoon", "dochter", "kleinzoon", "kleindochter", "neef",
    "nicht", "oom", "tante", "opa", "oma", "schoonzoon", "schoondochter", "betreft", "naam", "bewoner",
    "bewoonster", "pt", "pat", "zwager", "schoonzus", "stiefzoon", "stiefdochter", "pleegzoon", "pleegdochter",
    "pleegkind", "kinderen", "vriend", "vriendin");

bool is_person_word(const Document& d, std::size_t j) {
    return CHILD_WORDS.contains(d, j) || PERSON_WORDS.contains(d, j);
}

// The age words.
constexpr auto AGE_WORDS = word_set("leeftijd", "lft", "lt", "age", "leeftijdscategorie");

struct Ages {
    static void at_number(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const char* rule = "";
        const std::size_t end = age_end(d, i, 0, &rule);
        if (end) emit(out, d[i].start, end, Group::ages, rule);
    }

    // When the number at token i is an age: the end of its span (after the
    // unit, if any), else 0. `depth` bounds the look at enumerations. A rule
    // with a name of its own that made the age sets `rule`.
    static std::size_t age_end(const Document& d, std::size_t i, int depth, const char** rule = nullptr) {
        const std::size_t nd = ndigits(d, i);
        if (nd == 0 || nd > 3 || value(d, i) > MAX_AGE || !stands_alone(d, i)) return 0;
        const std::size_t num_end = number_end(d, i);
        if (continues_as_number(d, num_end)) return 0;

        // The unit: "45 jaar", "45-jarige", "45jr".
        std::size_t u = num_end;
        if (u < d.size() && ((d.is_space(u) && d[u].newlines == 0 && len(d[u]) <= 2) || punct_is(d, u, is_dash)))
            ++u;
        const Unit unit = d.is_word(u) ? unit_at(d, u) : Unit::none;
        if (unit == Unit::none) return age_without_unit(d, i, num_end, u, depth, rule);
        return age_with_unit(d, i, u, unit, rule);
    }

    // The number at token i is not part of a longer number, a range (2-3
    // jaar) or a fraction.
    static bool stands_alone(const Document& d, std::size_t i) {
        if (i > 0 && (d.is_word(i - 1) || d.is_number(i - 1))) return false;
        if (i >= 2 && d.is_number(i - 2) &&
            punct_is(d, i - 1, [](char32_t c) {
                return is_dash(c) || c == U'/' || c == U',' || c == U'.' || c == U':' || c == U'+' || c == U';';
            }))
            return false;
        return !(i > 0 && punct_is(d, i - 1, [](char32_t c) { return c == U'+' || c == U'#'; }));
    }

    // The token after the number at i. Decimal ages: 2,5 jaar.
    // age-years-months: 6;10 jaar (years and months, the months below
    // twelve).
    static std::size_t number_end(const Document& d, std::size_t i) {
        const std::size_t num_end = i + 1;
        if (punct_is(d, num_end, [](char32_t c) { return c == U',' || c == U'.'; }) && ndigits(d, num_end + 1) == 1)
            return num_end + 2;
        if (punct_is(d, num_end, [](char32_t c) { return c == U';'; }) && ndigits(d, num_end + 1) >= 1 &&
            ndigits(d, num_end + 1) <= 2 && value(d, num_end + 1) < 12)
            return num_end + 2;
        return num_end;
    }

    // A plain number without a unit after it (token `u` is no unit word):
    // an age after a label, in brackets after a person, after "een vrouw
    // van", or as the first of an enumeration of ages.
    static std::size_t age_without_unit(const Document& d, std::size_t i, std::size_t num_end, std::size_t u,
                                        int depth, const char** rule) {
        if (num_end != i + 1 || d.is_word(num_end)) return 0;
        // age-label: "leeftijd 45", "leeftijd: 45". Without a colon a small
        // number after "leeftijd" is more often the points of a score item
        // ("leeftijd 1").
        if (!d.is_word(u) && age_word_before(d, i) && (value(d, i) >= 10 || colon_before(d, i)))
            return limit_before_label(d, i) ? 0 : d[i].end;
        // age-person: "dhr. Jansen (34)"
        if (punct_is(d, i + 1, [](char32_t c) { return c == U')'; }) && bracketed_after_person(d, i))
            return d[i].end;
        if (punct_is(d, i + 1, [](char32_t c) { return c == U')'; }) && rule_age_after_birth_date(d, i)) {
            if (rule) *rule = "rule_age_after_birth_date";
            return d[i].end;
        }
        // "een vrouw van 45 met ...", "een man van 80."
        if (value(d, i) >= 2 && adult_van_before(d, i) && bare_number_ends(d, i)) return d[i].end;
        if (depth < 4 && first_of_enumeration(d, i, depth)) return d[i].end;
        return 0;
    }

    // "2 kinderen (3 en 6 jaar)": the number at i is followed by "en", "of"
    // or a comma and a number that is an age.
    static bool first_of_enumeration(const Document& d, std::size_t i, int depth) {
        const std::size_t j = next_solid(d, i);
        if (j == NPOS || !(word_in(d, j, {"en", "of"}) || punct_is(d, j, [](char32_t c) { return c == U','; })))
            return false;
        const std::size_t k = next_solid(d, j);
        return k != NPOS && d.is_number(k) && age_end(d, k, depth + 1) != 0;
    }

    // age-unit: the number at i with its unit at token u, unless the words
    // around make it a duration, a quantity or a limit.
    static std::size_t age_with_unit(const Document& d, std::size_t i, std::size_t u, Unit unit,
                                     const char** rule) {
        // "(34 j)": the bare letter counts right before a bracket or comma,
        // and in the forms of rule_age_letter_j.
        if (unit == Unit::letter_j && !punct_is(d, u + 1, [](char32_t c) { return c == U')' || c == U','; }))
            return rule_age_letter_j(d, i, u, rule);
        // A dash joins only "-jarige".
        if (punct_is(d, u - 1, is_dash) && unit != Unit::jarige) return 0;
        const std::size_t end = d[u].end;
        if (unit == Unit::jarige) return thing_after(d, u) ? 0 : end;

        std::size_t after = next_solid(d, u);
        if (after != NPOS && punct_is(d, after, [](char32_t c) { return c == U'.'; }) && d.is_word(after + 1) == false)
            after = next_solid(d, after);
        if (word_in(d, after, {"oud", "oude"})) {
            if (unit != Unit::hours) return end;
            if (duration_before(d, i)) return 0;
            if (rule) *rule = "rule_age_hours_old";
            return end;
        }
        // rule_age_hours_old: hours are an age only with "oud" after ("een
        // pasgeborene van 6 uur oud", "6 uur oude zuigeling").
        if (unit == Unit::hours) return 0;
        if (unit == Unit::years && or_older_after(d, u)) return 0;
        if (age_word_before(d, i)) {
            if (limit_before_label(d, i)) return 0;
            return unit == Unit::years ? with_months(d, u, end) : end;
        }
        if (unit == Unit::small) {
            // "Zoon X, 2 weken geleden": how long ago, whoever stands before.
            if (DURATION_WORDS_AFTER.contains(d, after)) return 0;
            if (small_unit_age(d, i, after)) return end;
            if (rule_age_after_name(d, i, u, after)) {
                if (rule) *rule = "rule_age_after_name";
                return end;
            }
            if (!rule_age_milestone(d, i, u)) return 0;
            if (rule) *rule = "rule_age_milestone";
            return end;
        }
        if (DURATION_WORDS_AFTER.contains(d, after)) return 0;
        if (duration_word_right_after(d, i, u, after)) return 0;
        if (word_in(d, after, {"in"}) && in_service_after(d, after)) return 0;  // "22 jaar in dienst"
        if (quantity_after(d, u)) return 0;
        if (duration_before(d, i)) return 0;
        return with_months(d, u, end);
    }

    // rule_age_letter_j: the letter j for years, glued to the number or
    // after a space, with or without its dot, where a table cell, a bracket,
    // a list item, the sentence or the line ends ("68j", "| 81j |", "(63
    // j.)", "°14/02/1961 86 j.", "81j/V") or before "oud"; the dot stays
    // outside the span. A
    // duration or a limit before it ("sinds 3 j.") is no age.
    static std::size_t rule_age_letter_j(const Document& d, std::size_t i, std::size_t u, const char** rule) {
        if (punct_is(d, u - 1, is_dash)) return 0;
        std::size_t j = next_solid(d, u);
        const bool dot = j == u + 1 && punct_is(d, j, [](char32_t c) { return c == U'.'; });
        if (dot) j = next_solid(d, j);
        // After the dot a capital starts the next sentence ("86 j. Woont
        // alleen").
        const bool ends = j == NPOS || (dot && d.is_capitalized(j)) || punct_is(d, j, [](char32_t c) {
                              return c == U')' || c == U',' || c == U';' || c == U'|' || c == U'/' || c == U']';
                          });
        if (!ends && !word_in(d, j, {"oud"})) return 0;
        if (duration_before(d, i) || (age_word_before(d, i) && limit_before_label(d, i))) return 0;
        if (rule) *rule = "rule_age_letter_j";
        return d[u].end;
    }

    // rule_age_after_birth_date: a bare number in brackets right after a
    // date of birth ("geb. 12-03-1943 (81)", "°14/02/1961 (63)",
    // "Geboortedatum: 02-11-1957 (66)"): the person's age, when the year and
    // the age add up to a year in which the note can have been written.
    static bool rule_age_after_birth_date(const Document& d, std::size_t i) {
        if (i < 8 || !punct_is(d, i - 1, [](char32_t c) { return c == U'('; })) return false;
        const std::size_t y = birth_year_before(d, i - 1);
        if (y == NPOS) return false;
        const long written = value(d, y) + value(d, i);
        return written >= 1995 && written <= 2040;
    }

    // The year's token of a date of birth (d-m-yyyy after its label or
    // mark) that ends right before token `open`, a blank between or not;
    // NPOS when none does.
    static std::size_t birth_year_before(const Document& d, std::size_t open) {
        if (open < 7) return NPOS;
        std::size_t y = open - 1;
        if (is_inline_space(d, y)) --y;
        const long year = ndigits(d, y) == 4 ? value(d, y) : -1;
        auto sep = [](char32_t c) { return is_dash(c) || c == U'/' || c == U'.'; };
        // d-m-yyyy: the day, the month and the year with their separators.
        if (year < 1880 || !punct_is(d, y - 1, sep) || ndigits(d, y - 2) == 0 || ndigits(d, y - 2) > 2 ||
            !punct_is(d, y - 3, sep) || ndigits(d, y - 4) == 0 || ndigits(d, y - 4) > 2)
            return NPOS;
        return birth_label_before(d, y - 4) ? y : NPOS;
    }

    // rule_age_after_name: months, weeks or days right after a person, as
    // a list or a table of children gives them: in brackets or after a
    // comma after a date of birth ("Mila °14/10/2023 (10 weken)", "geb.
    // 14-10-2023, 10 weken") or in brackets after a full name, or
    // after a full name and a comma or in the table cell after the name's
    // ("K2 = Mila Jansen, 9 mnd, ...", "| Mila Jansen | 5 wk |"), where
    // more of the person's row follows. A full name is two or three
    // capitalised words (particles and a hyphen between) that open their
    // cell, field or list item. Days count
    // only after a date of birth: after a name they are more often how long
    // something took ("Augmentin Duo (7 dagen)"). `u` is the unit, `after`
    // the token after it.
    static bool rule_age_after_name(const Document& d, std::size_t i, std::size_t u, std::size_t after) {
        const std::size_t open = prev_solid(d, i);
        if (open == NPOS || d[open].kind != TokenKind::punct) return false;
        const char32_t o = d.text()[d[open].start];
        const char32_t a = after == NPOS || d[after].kind != TokenKind::punct ? 0 : d.text()[d[after].start];
        if (((o == U'(' && a == U')') || o == U',') && birth_year_before(d, open) != NPOS) return true;
        if ((d.text()[d[u].start] | 0x20) == U'd') return false;
        if (o == U'(') return a == U')' && (full_name_before(d, open) || sibling_age_before(d, open));
        // More of the person's row follows: a comma or a semicolon and the
        // next item, or the next cell.
        if (o == U'|') return a == U'|' && full_name_before(d, open);
        if (o != U',' || (a != U',' && a != U';')) return false;
        return full_name_before(d, open) || (one_name_before(d, open) && child_care_after(d, after));
    }

    // One capitalised word, no drug, right before token `end`, at the start
    // of its line or item.
    static bool one_name_before(const Document& d, std::size_t end) {
        const std::size_t j = prev_solid(d, end);
        if (j == NPOS || !d.is_word(j) || !d.is_capitalized(j) || len(d[j]) < 2 ||
            !is_ascii_lower(d.text()[d[j].start + 1]) || drug_word_at(d, j))
            return false;
        const std::size_t p = prev_solid(d, j);
        return p == NPOS || punct_is(d, p, [](char32_t c) {
                   return c == U'|' || c == U'=' || c == U':' || c == U';' || c == U'\u2022' || c == U'*' ||
                          is_dash(c);
               });
    }

    // The item after the comma at token `comma` opens with a word of a
    // young child's care, schooling or feeding ("..., KDV", "...,
    // borstvoeding").
    static bool child_care_after(const Document& d, std::size_t comma) {
        const std::size_t w = next_solid(d, comma);
        WordBuf b;
        return w != NPOS && d.is_word(w) && CHILD_CARE_LIST.contains(lower(d, w, b));
    }

    // The word before the bracket at token `open` is one capitalised name,
    // and the item before it in the list, after a comma, a semicolon or
    // "en", ends in years in brackets ("Sem (4 jaar), Noa (8 maanden)"): a
    // list of persons with their ages.
    static bool sibling_age_before(const Document& d, std::size_t open) {
        const std::size_t name = prev_solid(d, open);
        if (name == NPOS || !d.is_word(name) || !d.is_capitalized(name) || drug_word_at(d, name)) return false;
        std::size_t j = prev_solid(d, name);
        if (j == NPOS || !(punct_is(d, j, [](char32_t c) { return c == U',' || c == U';'; }) || word_in(d, j, {"en"})))
            return false;
        j = prev_solid(d, j);
        if (j == NPOS || !punct_is(d, j, [](char32_t c) { return c == U')'; })) return false;
        const std::size_t unit = prev_solid(d, j);
        if (unit == NPOS || !d.is_word(unit) || unit_at(d, unit) != Unit::years) return false;
        const std::size_t number = prev_solid(d, unit);
        if (number == NPOS || !d.is_number(number)) return false;
        const std::size_t br = prev_solid(d, number);
        return br != NPOS && punct_is(d, br, [](char32_t c) { return c == U'('; });
    }

    // Two or three capitalised words in lower case after their capital
    // (particles and a hyphen between), none a drug or a drug's form, end
    // right before token `end`, and
    // a table cell, a field, a list item or a bracket opens right before
    // the first (its mark stands there: a capitalised word that opens a
    // line is as often an ordinary word, "Opname Utrecht, 2 weken").
    static bool full_name_before(const Document& d, std::size_t end) {
        std::size_t j = prev_solid(d, end);
        int names = 0;
        bool particle = false;
        for (int steps = 0; steps < 8 && j != NPOS; ++steps, j = prev_solid(d, j)) {
            if (d.is_word(j) && d.is_capitalized(j) && len(d[j]) >= 2 && is_ascii_lower(d.text()[d[j].start + 1])) {
                if (++names > 3 || drug_word_at(d, j)) return false;
                particle = false;
            } else if (names > 0 && d.is_word(j) && word_in(d, j, {"van", "de", "der", "den", "ter", "ten", "el",
                                                                    "al", "t", "la", "le", "da", "dos"})) {
                particle = true;
            } else if (!(names > 0 && punct_is(d, j, is_dash) && j + 1 < d.size() && d.is_word(j + 1))) {
                break;
            }
        }
        if (names < 2 || particle) return false;
        return punct_is(d, j, [](char32_t c) {
                   return c == U'|' || c == U'=' || c == U':' || c == U';' || c == U'(' || c == U'\u2022' ||
                          c == U'*' || is_dash(c);
               });
    }

    // At the years' unit u, a word right after it (token `after`, one
    // blank between) that makes the years how long something went on: an
    // occupation (rule_years_before_occupation), a drug (rule_drug_before_
    // years, "1 jaar nivolumab") or a sentence, an order or a treatment
    // of the period words ("2 jaar proeftijd", "5 jaar hormoontherapie");
    // not where a person stands right before the number ("zoon 23 jaar
    // ..." gives his age).
    static bool duration_word_right_after(const Document& d, std::size_t i, std::size_t u, std::size_t after) {
        if (after != u + 2 || !is_inline_space(d, u + 1) || !d.is_word(after)) return false;
        if (const std::size_t p = prev_solid(d, i); p != NPOS && d.is_word(p) &&
                                                    (is_person_word(d, p) || d.is_capitalized(p)))
            return false;
        WordBuf b;
        const auto w = lower(d, after, b);
        return rule_years_before_occupation(w) || rule_drug_before_years(w) || PERIOD_LIST.contains(w);
    }

    // A mark or label of a date of birth right before token `date` on its
    // line: "°", "geb.", "geboren", "Geboortedatum:", "Geb.datum |", "DOB".
    static bool birth_label_before(const Document& d, std::size_t date) {
        std::size_t j = prev_solid(d, date);
        for (int marks = 0; j != NPOS && marks < 3 && !d.is_word(j); ++marks) {
            if (punct_is(d, j, [](char32_t c) { return c == U'\u00B0'; })) return true;
            if (!punct_is(d, j, [](char32_t c) { return c == U':' || c == U'.' || c == U'|' || c == U'='; }))
                return false;
            j = prev_solid(d, j);
        }
        if (j == NPOS || !d.is_word(j)) return false;
        if (word_in(d, j, {"geb", "geboren", "geboortedatum", "gebdatum", "dob", "gebd", "geboortedag"})) return true;
        // "Geb.datum", "geb. datum"
        if (!word_in(d, j, {"datum"})) return false;
        const std::size_t dot = prev_solid(d, j);
        if (dot == NPOS || !punct_is(d, dot, [](char32_t c) { return c == U'.'; })) return false;
        const std::size_t geb = prev_solid(d, dot);
        return geb != NPOS && word_in(d, geb, {"geb"});
    }

    // rule_age_milestone: months (or weeks, days) after "met", "rond" or
    // "op" in a clause about a child's milestone ("liep los met 13 maanden",
    // "eerste woordjes rond 11 maanden", "met 7 maanden zitten") are the
    // child's age then. The milestone word stands among the five words
    // before or the three after, within the clause. `u` is the unit.
    static bool rule_age_milestone(const Document& d, std::size_t i, std::size_t u) {
        const std::size_t p = prev_solid(d, i);
        if (p == NPOS || !word_in(d, p, {"met", "rond", "rondom", "omstreeks", "op", "bij"})) return false;
        auto clause_mark = [](char32_t c) { return c == U'.' || c == U',' || c == U';' || c == U':' || c == U'('; };
        std::size_t j = p;
        for (int words = 0; words < 5; ++words) {
            j = prev_solid(d, j);
            if (j == NPOS || !d.is_word(j)) break;
            WordBuf b;
            if (MILESTONE_LIST.contains(lower(d, j, b))) return true;
        }
        j = u;
        for (int words = 0; words < 3; ++words) {
            j = next_solid(d, j);
            if (j == NPOS || punct_is(d, j, clause_mark) || !d.is_word(j)) break;
            WordBuf b;
            if (MILESTONE_LIST.contains(lower(d, j, b))) return true;
        }
        return false;
    }

    // rule_years_of_a_thing at the unit "-jarig(e)" at token u: the word
    // after it names a thing of that many years.
    static bool thing_after(const Document& d, std::size_t u) {
        const std::size_t j = next_solid(d, u);
        WordBuf b;
        return j != NPOS && d.is_word(j) && rule_years_of_a_thing(lower(d, j, b));
    }

    // age-person: months, weeks or days are an age only of a child or a
    // person named right before: "een jongetje van 5 maanden", "zusje
    // Lieke (18 maanden)". `after` is the token after the unit.
    static bool small_unit_age(const Document& d, std::size_t i, std::size_t after) {
        if (child_van_before(d, i)) return true;
        if (after != NPOS && punct_is(d, after, [](char32_t c) { return c == U')'; }) && bracketed_after_person(d, i))
            return true;
        return comma_after_person(d, i);
    }

    // age-years-months: "3 jaar en 7 maanden", "3 jr 7 mnd": the months after
    // the years (below twelve) belong to the age. `u` is the years unit,
    // `end` the end of the span so far.
    static std::size_t with_months(const Document& d, std::size_t u, std::size_t end) {
        std::size_t j = next_solid(d, u);
        if (j != NPOS && (word_in(d, j, {"en"}) || punct_is(d, j, [](char32_t c) { return c == U','; })))
            j = next_solid(d, j);
        if (j == NPOS || ndigits(d, j) == 0 || ndigits(d, j) > 2 || value(d, j) >= 12) return end;
        if (continues_as_number(d, j + 1)) return end;
        const std::size_t m = next_solid(d, j);
        if (m == NPOS || m != j + 2) return end;
        WordBuf b;
        if (!in(lower(d, m, b), {"maand", "maanden", "mnd", "mndn", "mnden"})) return end;
        return d[m].end;
    }

    // age-threshold: "65 jaar en ouder", "18 jaar of jonger": a limit, not
    // a person's age. `u` is the years unit.
    static bool or_older_after(const Document& d, std::size_t u) {
        const std::size_t j = next_solid(d, u);
        if (j == NPOS || !word_in(d, j, {"en", "of"})) return false;
        const std::size_t k = next_solid(d, j);
        return k != NPOS && word_in(d, k, {"ouder", "jonger", "meer", "minder", "daarboven", "daaronder", "hoger"});
    }

    // A digit glued on, or a connector and a digit: not a plain number.
    static bool continues_as_number(const Document& d, std::size_t k) {
        if (k >= d.size()) return false;
        if (d.is_number(k)) return true;
        return punct_is(d, k, [](char32_t c) { return c == U'/' || c == U',' || c == U'.' || c == U':' || is_dash(c); }) &&
               d.is_number(k + 1);
    }

    // "leeftijd", "leeftijd:", "leeftijd van", "lft." right before token i.
    static bool age_word_before(const Document& d, std::size_t i) {
        std::size_t j = prev_solid(d, i);
        if (j != NPOS && punct_is(d, j, [](char32_t c) { return c == U':' || c == U'=' || c == U'.'; }))
            j = prev_solid(d, j);
        if (j != NPOS && word_in(d, j, {"van"})) j = prev_solid(d, j);
        return j != NPOS && AGE_WORDS.contains(d, j);
    }

    // age-threshold: "vanaf de leeftijd van 18", "tot een leeftijd van 4
    // jaar": an age label after a word of limits gives a limit, not an age.
    // The caller has found the label before token i (age_word_before).
    static bool limit_before_label(const Document& d, std::size_t i) {
        std::size_t j = prev_solid(d, i);
        while (j != NPOS && !d.is_word(j)) j = prev_solid(d, j);
        if (j != NPOS && word_in(d, j, {"van"})) j = prev_solid(d, j);
        std::size_t k = j == NPOS ? NPOS : prev_solid(d, j);
        if (k != NPOS && word_in(d, k, {"de", "een"})) k = prev_solid(d, k);
        return k != NPOS && word_in(d, k, {"vanaf", "tot", "boven", "onder", "beneden", "na", "voor", "tussen",
                                           "maximale", "minimale", "maximum", "minimum"});
    }

    static bool colon_before(const Document& d, std::size_t i) {
        const std::size_t j = prev_solid(d, i);
        return j != NPOS && punct_is(d, j, [](char32_t c) { return c == U':' || c == U'='; });
    }

    // Token i in brackets right after a person: "dhr. Jansen (34)",
    // "zusje Lieke (18 maanden)", "broertje (2 jaar)". The word before the
    // bracket is a child or relation word, or a capitalised word with a title
    // or relation word shortly before it.
    static bool bracketed_after_person(const Document& d, std::size_t i) {
        if (i == 0 || !punct_is(d, i - 1, [](char32_t c) { return c == U'('; })) return false;
        return person_before(d, i - 1);
    }

    // Token i after a comma right after a person: "Kind: Lieke, 14 maanden".
    static bool comma_after_person(const Document& d, std::size_t i) {
        const std::size_t c = prev_solid(d, i);
        return c != NPOS && punct_is(d, c, [](char32_t x) { return x == U','; }) && person_before(d, c);
    }

    // The word before token `open` is a person word, or a capitalised word
    // with a title or person word shortly before it.
    static bool person_before(const Document& d, std::size_t open) {
        std::size_t j = prev_solid(d, open);
        if (j == NPOS || !d.is_word(j)) return false;
        if (is_person_word(d, j)) return true;
        if (!d.is_capitalized(j)) return false;
        for (int words = 0; words < 5;) {
            j = prev_solid(d, j);
            if (j == NPOS) return false;
            if (d.is_word(j)) {
                if (is_person_word(d, j)) return true;
                ++words;
            } else if (d.is_number(j)) {
                return child_index_at(d, j);
            } else if (!punct_is(d, j, [](char32_t c) {
                           return c == U'.' || c == U':' || c == U'=' || is_dash(c) || c == U'\'';
                       })) {
                return false;
            }
        }
        return false;
    }

    // The number at token j counts the children of a family, as a list of
    // them does: after a child word ("kind 2", "Kind 2") or glued to a K
    // ("K2 = Noa, 9 mnd").
    static bool child_index_at(const Document& d, std::size_t j) {
        if (len(d[j]) > 1 || j == 0) return false;
        if (d.is_word(j - 1)) return len(d[j - 1]) == 1 && (d.text()[d[j - 1].start] | 0x20) == U'k';
        const std::size_t w = prev_solid(d, j);
        return w != NPOS && w + 2 == j && CHILD_WORDS.contains(d, w);
    }

    // "een jongetje van 5 maanden"
    static bool child_van_before(const Document& d, std::size_t i) {
        const std::size_t j = prev_solid(d, i);
        if (j == NPOS || !word_in(d, j, {"van"})) return false;
        const std::size_t k = prev_solid(d, j);
        return k != NPOS && CHILD_WORDS.contains(d, k);
    }

    // "man", "vrouw", "heer", "dame" and the like, then "van", before token i.
    static bool adult_van_before(const Document& d, std::size_t i) {
        const std::size_t j = prev_solid(d, i);
        if (j == NPOS || !word_in(d, j, {"van"})) return false;
        const std::size_t k = prev_solid(d, j);
        return k != NPOS && word_in(d, k, {"man", "vrouw", "heer", "dame", "jongen", "meisje", "jongeman",
                                           "patient", "patiente", "client", "cliente", "moeder", "vader"});
    }

    // Nothing that could make the number a measure follows it: a sentence
    // mark, a bracket, the end of the line or a word that starts a new phrase.
    static bool bare_number_ends(const Document& d, std::size_t i) {
        const std::size_t j = next_solid(d, i);
        if (j == NPOS) return true;
        if (punct_is(d, j, [](char32_t c) { return c == U',' || c == U'.' || c == U';' || c == U')'; }))
            return !d.is_number(j + 1);
        return word_in(d, j, {"met", "die", "en", "uit", "zonder", "wordt", "werd", "is", "was", "heeft", "had",
                              "komt", "kwam", "bij", "op", "in", "voor", "naar", "woonachtig", "wonend"});
    }

    // A number and a word other than a smaller unit of time after the years:
    // the years are how long something went on ("30 jaar 1 pakje per dag").
    static bool quantity_after(const Document& d, std::size_t u) {
        const std::size_t n = next_solid(d, u);
        if (n == NPOS || !d.is_number(n)) return false;
        const std::size_t w = next_solid(d, n);
        if (w == NPOS || !d.is_word(w)) return false;
        return unit_at(d, w) != Unit::small;
    }

    // "dienst" follows the word `in` at token k.
    static bool in_service_after(const Document& d, std::size_t k) {
        const std::size_t w = next_solid(d, k);
        WordBuf b;
        return w != NPOS && d.is_word(w) && lower(d, w, b) == "dienst";
    }

    static bool duration_before(const Document& d, std::size_t i) {
        std::size_t j = i;
        for (int steps = 0; steps < 4; ++steps) {
            j = prev_solid(d, j);
            if (j == NPOS) return false;
            if (d.is_word(j)) {
                WordBuf b;
                const auto w = lower(d, j, b);
                if (DURATION_WORDS_BEFORE.contains(w)) return true;
                // A range or choice ("2 à 3 jaar", "tussen 2 en 5 jaar"):
                // the words before its first number decide.
                if ((w == "en" || w == "of" || w == "a" || w == "tot") && steps < 3) {
                    const std::size_t k = prev_solid(d, j);
                    if (k != NPOS && d.is_number(k)) {
                        j = k;
                        continue;
                    }
                    return false;
                }
                if (w == "van") {
                    // "een proeftijd van 3 jaar"
                    const std::size_t k = prev_solid(d, j);
                    WordBuf kb;
                    return k != NPOS && d.is_word(k) && rule_period_word_before(lower(d, k, kb));
                }
                if (rule_period_word_before(w) || rule_drug_before_years(w)) return true;
                if (!ADVERBS.contains(w)) return false;
            } else if (punct_is(d, j, [](char32_t c) { return c == U'\u00B1' || c == U'~' || c == U'>' || c == U'<' ||
                                                              c == U'\u2265' || c == U'\u2264'; })) {
                return true;
            } else if (punct_is(d, j, [](char32_t c) { return c == U':'; })) {
                // A label that names a period or a field of how long
                // ("Duur klachten: 2 jaar", "Werk: 18 jaar ...").
                std::size_t k = j;
                for (int words = 0; words < 4; ++words) {
                    k = prev_solid(d, k);
                    if (k == NPOS || !d.is_word(k)) return false;
                    WordBuf kb;
                    const auto label = lower(d, k, kb);
                    if (rule_period_word_before(label) || rule_duration_label(label)) return true;
                }
                return false;
            } else if (!punct_is(d, j, [](char32_t c) { return c == U'.' || is_apostrophe(c); })) {
                return false;
            }
        }
        return false;
    }
};

}  // namespace

void ages_at(const Document& d, std::size_t i, std::vector<Candidate>& out) {
    if (d[i].kind == TokenKind::number) Ages::at_number(d, i, out);
}

}  // namespace nimbrel::engine
