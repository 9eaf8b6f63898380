// Dates: numeric day-month-year (14-06-2019, 12/3/21, 12.03.2021, 1-2-'96),
// ISO dates (2021-03-12), day and month without a year (12/3, 26-09), day
// with month name or abbreviation (12 maart 2021, 3 jan, 12 mrt '21, 12 nov.
// 2023), month and year (april 2020) and a month name alone used as a date
// (sinds september). In a range or list of days before a month (1 t/m 9
// juni, 3, 4 en 5 mei) each earlier day is a date of its own.
//
// A month that names a time of every year is no date ("elk voorjaar van
// maart tot mei", "jaarlijks in november", "iedere december").
//
// Rules: date-numeric, date-named, date-month-alone, date-range-start,
// date-recurring-month; with names of their own: rule_night_span (the two
// days of one night before their month, "11/12-3", "30/31 december", one
// span), rule_two_dates_joined (two dates joined by a dash without blanks,
// the first without its year, "14/03-16/03/2024": both),
// rule_date_after_plan_word (a day and a month that could be a range after
// a word of planning, at the end of the clause, "logopedist evalueert slikken
// 5-11"), rule_date_before_time (the same before a time in its clause,
// "3-12 uitval server 02:10"), rule_ordinal_day (a day as an ordinal
// after a preposition and "de" where nothing it counts follows, "op de 5e
// al gebeld"), and, making finds none,
// rule_fraction_of_portion (a part of a meal or an amount, "eet 1/2 portie",
// "3/4 op", "1/3 van de maaltijd"), rule_day_of_course (a day of a course
// and its length, "amoxicilline dag 8/7") and rule_title_not_month ("apr."
// for a pharmacist before a name). A murmur's grade in sixths ("souffle
// 4/6") is a score.
//
// Left alone: dosage schemes (1-0-1), blood pressures (RR 140/90), scores
// (VAS 7/10), ranges with a unit (2-3 dagen, 3-4dd), times (14.30, 14:30)
// and years on their own.
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"

namespace nimbrel::engine {

using namespace pat;

namespace {

struct MonthWord {
    std::string_view word;
    int month;
    bool abbreviation;
    std::uint64_t packed = pack(word);
};

constexpr MonthWord MONTH_WORDS[] = {
    {"januari", 1, false},   {"februari", 2, false}, {"maart", 3, false},     {"april", 4, false},
    {"mei", 5, false},       {"juni", 6, false},     {"juli", 7, false},      {"augustus", 8, false},
    {"september", 9, false}, {"oktober", 10, false}, {"november", 11, false}, {"december", 12, false},
    {"jan", 1, true},        {"feb", 2, true},       {"febr", 2, true},       {"mrt", 3, true},
    {"apr", 4, true},        {"jun", 6, true},       {"jul", 7, true},        {"aug", 8, true},
    {"sep", 9, true},        {"sept", 9, true},      {"okt", 10, true},       {"oct", 10, true},
    {"nov", 11, true},       {"dec", 12, true},
};

// Per first letter, and per first two letters, a bit for each length of a
// month word starting with them; per first two letters, a bit for each
// third letter (every month word has three letters or more).
struct MonthShapes {
    std::uint32_t lengths[26] = {};
    std::uint32_t pair_lengths[26][26] = {};
    std::uint32_t pair_thirds[26][26] = {};
    constexpr MonthShapes() {
        for (const auto& m : MONTH_WORDS) {
            lengths[m.word[0] - 'a'] |= 1u << m.word.size();
            pair_lengths[m.word[0] - 'a'][m.word[1] - 'a'] |= 1u << m.word.size();
            pair_thirds[m.word[0] - 'a'][m.word[1] - 'a'] |= 1u << (m.word[2] - 'a');
        }
    }
};
constexpr MonthShapes MONTH_SHAPES;

constexpr std::array<std::uint32_t, 256> month_lengths_by_first() {
    std::array<std::uint32_t, 256> by_first{};
    for (int c = 0; c < 128; ++c) {
        const int folded = c | 0x20;
        if (folded >= 'a' && folded <= 'z') by_first[c] = MONTH_SHAPES.lengths[folded - 'a'];
    }
    return by_first;
}

constexpr std::array<std::array<std::uint32_t, 26>, 26> month_lengths_by_pair() {
    std::array<std::array<std::uint32_t, 26>, 26> by_pair{};
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 26; ++b) by_pair[a][b] = MONTH_SHAPES.pair_lengths[a][b];
    return by_pair;
}

constexpr std::array<std::array<std::uint32_t, 26>, 26> month_thirds_by_pair() {
    std::array<std::array<std::uint32_t, 26>, 26> by_pair{};
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 26; ++b) by_pair[a][b] = MONTH_SHAPES.pair_thirds[a][b];
    return by_pair;
}

// The month words by their packed form, in an open-addressing table.
struct MonthIndex {
    static constexpr std::size_t SIZE = 64;
    signed char slot[SIZE] = {};  // index into MONTH_WORDS, -1 when empty
    static constexpr std::size_t home(std::uint64_t packed) {
        return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15ull) >> 58);
    }
    constexpr MonthIndex() {
        for (auto& s : slot) s = -1;
        for (std::size_t m = 0; m < std::size(MONTH_WORDS); ++m) {
            std::size_t h = home(MONTH_WORDS[m].packed);
            while (slot[h] >= 0) h = (h + 1) % SIZE;
            slot[h] = static_cast<signed char>(m);
        }
    }
    const MonthWord* find(std::uint64_t packed) const {
        for (std::size_t h = home(packed); slot[h] >= 0; h = (h + 1) % SIZE)
            if (MONTH_WORDS[slot[h]].packed == packed) return &MONTH_WORDS[slot[h]];
        return nullptr;
    }
};
constexpr MonthIndex MONTH_INDEX;

// The month word at token i, or nullptr. Accepts lower case, a capital
// initial and all capitals.
const MonthWord* month_word(const Document& d, std::size_t i) {
    if (!d.is_word(i)) return nullptr;
    const Token& t = d[i];
    const std::size_t n = len(t);
    if (n < 3 || n > 9) return nullptr;
    // Only a word whose first two letters and length are those of a month
    // word is packed and compared. The second letter is folded as packing
    // folds it.
    const char32_t first = d.text()[t.start] | 0x20;
    if (first < U'a' || first > U'z') return nullptr;
    const char second = fold_latin(d.text()[t.start + 1]);
    if (!second || !((MONTH_SHAPES.pair_lengths[first - U'a'][second - 'a'] >> n) & 1u)) return nullptr;
    const std::uint64_t k = pack_word(d, i);
    if (!k) return nullptr;
    const MonthWord* found = MONTH_INDEX.find(k);
    if (!found) return nullptr;
    // Mixed case inside the word ("MaArt", "JuLi") is not a month.
    bool upper_rest = false, lower_rest = false;
    for (std::size_t p = t.start + 1; p < t.end; ++p) {
        const char32_t c = d.text()[p];
        if (is_ascii_upper(c)) upper_rest = true;
        else if (is_ascii_lower(c)) lower_rest = true;
    }
    if (upper_rest && lower_rest) return nullptr;
    return found;
}

bool is_weekday(const Document& d, std::size_t i) {
    static constexpr auto WEEKDAYS = word_set("maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag",
                                              "zondag", "ma", "di", "wo", "do", "vr", "za", "zo");
    return WEEKDAYS.contains(d, i);
}

// Two-digit year after an apostrophe: '96. Returns the token after the year
// digits, or NPOS.
std::size_t apostrophe_year(const Document& d, std::size_t i) {
    if (punct_is(d, i, is_apostrophe) && ndigits(d, i + 1) == 2) return i + 2;
    return NPOS;
}

bool four_digit_year(const Document& d, std::size_t i) {
    if (ndigits(d, i) != 4) return false;
    const long y = value(d, i);
    return y >= 1800 && y <= 2199;
}

// A connector inside digit chains.
bool is_chain_char(char32_t c) { return is_dash(c) || c == U'/' || c == U'.' || c == U',' || c == U':'; }

// The numeric item ending before token `end` (exclusive) continues: a
// connector and a digit, or letters or digits glued to it.
bool continues_after(const Document& d, std::size_t end) {
    if (end >= d.size()) return false;
    if (d.is_word(end) || d.is_number(end)) return true;
    return punct_is(d, end, is_chain_char) && d.is_number(end + 1);
}

// The numeric item starting at token `start` is the tail of a longer item.
bool continues_before(const Document& d, std::size_t start) {
    if (start == 0) return false;
    if (d.is_word(start - 1) || d.is_number(start - 1)) return true;
    if (punct_is(d, start - 1, [](char32_t c) { return c == U'+' || c == U'#' || c == U'@'; })) return true;
    // A room and bed written after a one-letter abbreviation: "k.12-1".
    if (start >= 2 && punct_is(d, start - 1, [](char32_t c) { return c == U'.'; }) && d.is_word(start - 2) &&
        len(d[start - 2]) == 1)
        return true;
    return start >= 2 && punct_is(d, start - 1, is_chain_char) && d.is_number(start - 2);
}

// The number at token i is glued to letters or is the fraction of a decimal
// (1,5 or 2.5); a dash before it is fine ("10-12 maart").
bool decimal_before(const Document& d, std::size_t i) {
    if (i == 0) return false;
    if (d.is_word(i - 1) || d.is_number(i - 1)) return true;
    return i >= 2 && punct_is(d, i - 1, [](char32_t c) { return c == U',' || c == U'.' || c == U'/'; }) &&
           d.is_number(i - 2);
}

// Words before a fraction that make it a score or a measurement.
constexpr auto SCORE_WORDS = word_set(
    "vas", "nrs", "mrc", "kracht", "spierkracht", "apgar", "gcs", "emv", "ciwa", "mmse", "moca", "visus", "rr",
    "tensie", "bloeddruk", "bd", "pijn", "cijfer", "rapportcijfer", "sat", "saturatie", "ratio", "verhouding",
    "stand", "uitslag", "score", "punten", "items", "fio", "fio2", "peep", "pols", "hf", "ademfrequentie", "af",
    "nihss", "bmi", "pap", "gleason", "tnm", "grade", "graad", "klasse", "nyha", "asa", "mas", "bishop", "cts",
    "dosis", "dosering", "schema",
    // symptoms and well-being rated on a scale of ten
    "stemming", "slaap", "vermoeidheid", "moeheid", "angst", "spanning", "onrust", "tevredenheid", "welbevinden",
    "energie", "benauwdheid", "dyspneu", "misselijkheid", "jeuk", "kwaliteit",
    // observation, pain and screening scales scored as n/10, n/4 ...
    "painad", "flacc", "cpot", "bps", "rass", "dos", "snaq", "must", "ecog", "katz", "tinetti", "phq", "gad", "hads",
    "ipss", "epds", "borg", "comfort",
    // the head's descent in fifths
    "ingedaald", "indaling",
    // stages and levels
    "stadium", "stage", "fase", "niveau", "gradering",
    // a heart murmur's grade in sixths (Levine)
    "souffle", "geruis", "levine", "systolisch", "diastolisch", "holosystolisch");

// Word token j is a score word or ends as a score's name does.
bool is_score_word(const Document& d, std::size_t j) {
    if (SCORE_WORDS.contains(d, j)) return true;
    WordBuf b;
    const std::string_view w = lower(d, j, b);
    return ends_with(w, "score") || ends_with(w, "test") || ends_with(w, "schaal") || ends_with(w, "index") ||
           ends_with(w, "souffle") || ends_with(w, "geruis");
}

// A dot before a space and a capital: the end of a sentence.
bool sentence_end(const Document& d, std::size_t j) {
    return punct_is(d, j, [](char32_t c) { return c == U'.'; }) && j + 2 < d.size() && d.is_space(j + 1) &&
           d.is_capitalized(j + 2);
}

// A score word among the three words before token i in its sentence,
// unless a word that starts a date stands right before it ("pijn sinds
// 4/10", "misselijk, op 4/10 gezien").
bool score_context(const Document& d, std::size_t i) {
    if (const std::size_t p = prev_solid(d, i);
        p != NPOS && (word_in(d, p, {"sinds", "sedert", "vanaf", "op", "per"}) || is_weekday(d, p)))
        return false;
    std::size_t j = i;
    for (int words = 0; words < 3;) {
        j = prev_solid(d, j);
        if (j == NPOS || sentence_end(d, j)) return false;
        if (d.is_word(j)) {
            if (is_score_word(d, j)) return true;
            ++words;
        } else if (d.is_number(j)) {
            return false;
        } else if (!punct_is(d, j, [](char32_t c) { return c == U':' || c == U'=' || c == U'.' || c == U'('; })) {
            return false;
        }
    }
    return false;
}

bool sentence_break(const Document& d, std::size_t j) {
    if (punct_is(d, j, [](char32_t c) { return c == U';' || c == U'?' || c == U'!'; })) return true;
    // A full stop: a dot before a space or the end ("pijn 4. Controle").
    return punct_is(d, j, [](char32_t c) { return c == U'.'; }) && (j + 1 >= d.size() || d.is_space(j + 1));
}

// A fraction a/b ending at number token j (the denominator).
bool fraction_ending_at(const Document& d, std::size_t j, long denominator) {
    return j >= 2 && d.is_number(j) && value(d, j) == denominator &&
           punct_is(d, j - 1, [](char32_t c) { return c == U'/'; }) && d.is_number(j - 2);
}

// A day/month fraction at token i (denominator at i + 2) that carries on a
// run of scores: a score word earlier in the same sentence on the line
// ("pijn 2/10 in rust, 6/10 bij hoesten", "rapportcijfer: 7/10") and either
// a common scale denominator (10, 5) or an earlier fraction with the same
// denominator in between ("kloktest 2/4, later 3/4"). The caller first
// lets a date word or a weekday right before it make it a date ("VAS 2,
// controle 3/10").
bool score_run_context(const Document& d, std::size_t i) {
    const long den = value(d, i + 2);
    bool same_fraction = false;
    std::size_t j = i;
    for (int words = 0, steps = 0; words < 12 && steps < 40; ++steps) {
        j = prev_solid(d, j);
        if (j == NPOS || sentence_break(d, j)) return false;
        if (d.is_word(j)) {
            if (is_score_word(d, j)) return same_fraction || den == 10 || den == 5;
            ++words;
        } else if (fraction_ending_at(d, j, den)) {
            same_fraction = true;
            j -= 2;
        }
    }
    return false;
}

// Units and counted things after a number pair that make it a range or a
// fraction (2-3 dagen, 1/2 tablet, 3-4 x per dag).
constexpr auto UNIT_WORDS = word_set(
    "dd", "x", "xd", "keer", "maal", "mg", "mcg", "ug", "g", "gr", "gram", "ml", "cc", "l", "liter", "mmol", "mol",
    "e", "ie", "eh", "eenheden", "mmhg", "kg", "cm", "mm", "m", "km", "min", "minuten", "minuut", "sec", "seconden",
    "u", "uur", "uren", "dag", "dagen", "dg", "dgn", "week", "weken", "wk", "wkn", "mnd", "maand", "maanden", "jaar",
    "jr", "jaren", "tablet", "tabletten", "tabl", "tab", "caps", "capsule", "capsules", "stuk", "stuks", "deel",
    "delen", "druppels", "dr", "pufjes", "puf", "puffs", "pogingen", "zakjes", "sachets", "ampul", "ampullen",
    "eetlepels", "theelepels", "el", "tl", "per", "procent", "graden", "slagen", "bpm", "kcal", "sigaretten",
    "glazen", "kopjes", "kop", "potjes", "flessen", "blikjes", "vingers", "cm2", "porties", "nachten", "keren",
    "patienten", "punten", "jarige", "jarigen", "van");

// Word data of rule_fraction_of_portion: words of a meal or an amount
// after a proper fraction, and of eating right before it.
constexpr std::string_view PORTION_WORDS[] = {
#include "engine/lang/nl/date_portion_words.inc"
};
constexpr std::string_view EATING_WORDS[] = {
#include "engine/lang/nl/date_eating_words.inc"
};
constexpr EntryList PORTION_LIST(PORTION_WORDS);
constexpr EntryList EATING_LIST(EATING_WORDS);

// Word data of rule_date_after_plan_word: words of planning and following
// up before a day and a month that could be a range.
constexpr std::string_view PLAN_WORDS[] = {
#include "engine/lang/nl/date_plan_words.inc"
};
constexpr EntryList PLAN_LIST(PLAN_WORDS);

// Dosage units after three numbers that make them a scheme rather than a
// date with a two-digit year (insuline 6-8-10 E, 2-4-2 mg).
bool dose_unit_after(const Document& d, std::size_t end) {
    const std::size_t j = next_solid(d, end - 1);
    static constexpr auto DOSE_UNITS =
        word_set("e", "ie", "eh", "eenheden", "mg", "mcg", "ug", "g", "gr", "ml", "mmol", "dd", "x", "keer", "tablet",
                 "tabletten", "tabl", "tab", "caps", "druppels", "pufjes", "puf");
    return j != NPOS && DOSE_UNITS.contains(d, j);
}

bool unit_after(const Document& d, std::size_t end) {
    const std::size_t j = next_solid(d, end - 1);
    if (j == NPOS) return false;
    if (punct_is(d, j, [](char32_t c) { return c == U'%' || c == U'\u00D7'; })) return true;
    return UNIT_WORDS.contains(d, j);
}

// hh:mm or hh.mm starting at token i.
bool time_at(const Document& d, std::size_t i) {
    return i != NPOS && ndigits(d, i) >= 1 && ndigits(d, i) <= 2 &&
           punct_is(d, i + 1, [](char32_t c) { return c == U':' || c == U'.'; }) && ndigits(d, i + 2) == 2;
}

// Words right before a date without a year that mark it as a date.
bool date_context_before(const Document& d, std::size_t start) {
    const std::size_t j = prev_solid(d, start);
    if (j == NPOS) return false;
    if (punct_is(d, j, [](char32_t c) { return c == U'(' || c == U'['; })) return true;
    if (is_weekday(d, j)) return true;
    auto dot_or_colon = [](char32_t c) { return c == U'.' || c == U':'; };
    if (punct_is(d, j, dot_or_colon)) {
        // d.d. 12-3, geb.: 12-3, datum: 12-3, ma. 12-3, Datum onderzoek: 12-3
        std::size_t k = prev_solid(d, j);
        if (k != NPOS && punct_is(d, k, dot_or_colon)) k = prev_solid(d, k);
        if (k == NPOS || !d.is_word(k)) return false;
        if (is_weekday(d, k) ||
            word_in(d, k, {"d", "dd", "geb", "datum", "dat", "gezien", "opname", "ontslag", "afname", "dag"}))
            return true;
        // A label that names a date a few words back: "Datum van opname:".
        if (!punct_is(d, j, [](char32_t c) { return c == U':'; })) return false;
        for (int words = 0; words < 3; ++words) {
            k = prev_solid(d, k);
            if (k == NPOS || !d.is_word(k)) return false;
            if (word_in(d, k, {"datum", "dd", "dag"})) return true;
        }
        return false;
    }
    static constexpr auto DATE_WORDS =
        word_set("op", "per", "sinds", "sedert", "vanaf", "tot", "m", "tm", "dd", "datum", "dat", "geb", "geboren",
                 "na", "voor", "van", "tussen", "opname", "ontslag", "controle", "afspraak", "gezien", "uiterlijk",
                 "rond", "omstreeks", "d");
    return DATE_WORDS.contains(d, j);
}

bool date_context_after(const Document& d, std::size_t end) {
    const std::size_t j = next_solid(d, end - 1);
    if (j == NPOS) return false;
    if (time_at(d, j)) return true;
    if (word_in(d, j, {"om"})) return true;
    // "12-3: opname via de SEH": a date that heads a line.
    if (punct_is(d, j, [](char32_t c) { return c == U':'; }) && j == end) {
        std::size_t s = end;
        while (s > 0 && !d.is_space(s - 1)) --s;
        return s == 0 || d[s - 1].newlines > 0;
    }
    // 4/8 - 6/8/2022: a range of dates
    if (punct_is(d, j, is_dash)) {
        const std::size_t k = next_solid(d, j);
        return k != NPOS && ndigits(d, k) >= 1 && ndigits(d, k) <= 2 &&
               punct_is(d, k + 1, [](char32_t c) { return is_dash(c) || c == U'/'; });
    }
    return false;
}

// The first day of a range whose last day is a date: "van 1 t/m 9 november",
// "3 tot 7 maart", "12-14 mei", "de nacht van 22 op 23 maart", "2 en 4 juni",
// "1 t/m 9/11", "1, 2 en 3 juni". `last` is the token of the last day;
// each earlier day is its own span. It must be a valid day of that month and come before the last
// (the day right before it after "op").
void range_start(const Document& d, std::size_t last, long month, long last_day, std::vector<Candidate>& out) {
    std::size_t p = prev_solid(d, last);
    if (p == NPOS) return;
    bool next_day = false;
    if (punct_is(d, p, is_dash)) {
        // "12-14 mei", "12 - 14 mei"
    } else if (word_in(d, p, {"m"})) {
        // "t/m"
        if (!(p >= 2 && punct_is(d, p - 1, [](char32_t c) { return c == U'/'; }) && word_in(d, p - 2, {"t"})))
            return;
        p -= 2;
    } else if (word_in(d, p, {"met"})) {
        // "tot en met"
        const std::size_t en = prev_solid(d, p);
        if (en == NPOS || !word_in(d, en, {"en"})) return;
        p = prev_solid(d, en);
        if (p == NPOS || !word_in(d, p, {"tot"})) return;
    } else if (word_in(d, p, {"op"})) {
        next_day = true;
    } else if (!word_in(d, p, {"tm", "tot", "en", "of"})) {
        return;
    }
    std::size_t q = prev_solid(d, p);
    if (q == NPOS || ndigits(d, q) == 0 || ndigits(d, q) > 2 || continues_before(d, q)) return;
    long first = value(d, q);
    if (!valid_day(first, month) || (next_day ? first + 1 != last_day : first >= last_day)) return;
    emit(out, d[q].start, d[q].end, Group::dates);
    // Earlier days of a list: "1, 2 en 3 november".
    if (!word_in(d, p, {"en", "of"})) return;
    for (int n = 0; n < 8; ++n) {
        p = prev_solid(d, q);
        if (p == NPOS || !punct_is(d, p, [](char32_t c) { return c == U','; })) return;
        const std::size_t r = prev_solid(d, p);
        if (r == NPOS || ndigits(d, r) == 0 || ndigits(d, r) > 2 || continues_before(d, r)) return;
        const long day = value(d, r);
        if (!valid_day(day, month) || day >= first) return;
        emit(out, d[r].start, d[r].end, Group::dates);
        q = r, first = day;
    }
}

struct Dates {
    // date-numeric: dates made of numbers only, starting at number token i.
    static void numeric(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const std::size_t n1 = ndigits(d, i);
        if (n1 == 0 || n1 > 4 || i + 2 >= d.size()) return;
        if (!d.is_number(i + 2)) return;
        const char32_t sep = d.text()[d[i + 1].start];
        if (d[i + 1].kind != TokenKind::punct) return;
        const bool dash = is_dash(sep);
        if (!dash && sep != U'/' && sep != U'.') return;
        if (continues_before(d, i)) return;
        const std::size_t n2 = ndigits(d, i + 2);
        const bool third_part = same_separator(d, i + 3, sep);
        // Month and year: 03-2023, 6/2021.
        if (n2 == 4 && n1 <= 2 && sep != U'.' && !third_part) return month_and_year(d, i, out);
        if (n2 == 0 || n2 > 2) return;
        // Three parts: d-m-y or y-m-d.
        if (third_part) return day_month_year(d, i, n1, out);
        // Two parts: day and month, with - or /.
        if (n1 > 2 || sep == U'.') return;
        day_and_month(d, i, dash, out);
    }

    // Token k is the connector `sep` again (any dash after a dash).
    static bool same_separator(const Document& d, std::size_t k, char32_t sep) {
        if (k >= d.size() || d[k].kind != TokenKind::punct) return false;
        const char32_t c = d.text()[d[k].start];
        return is_dash(sep) ? is_dash(c) : c == sep;
    }

    // Month and year (03-2023, 6/2021) at tokens i and i + 2.
    static void month_and_year(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const long m = value(d, i);
        if (m < 1 || m > 12 || !four_digit_year(d, i + 2) || continues_after(d, i + 3)) return;
        if (score_context(d, i) || unit_after(d, i + 3)) return;
        emit(out, d[i].start, d[i + 2].end, Group::dates);
    }

    // Day, month and year (14-06-2019, 1-2-'96, 2021-03-12) from token i,
    // whose number has n1 digits.
    static void day_month_year(const Document& d, std::size_t i, std::size_t n1, std::vector<Candidate>& out) {
        const long a = value(d, i), b = value(d, i + 2);
        std::size_t end_tok = NPOS;
        long y = -1, day = -1, month = -1;
        bool full_year = false;
        if (n1 == 4) {
            const std::size_t n3 = ndigits(d, i + 4);
            if (n3 >= 1 && n3 <= 2 && four_digit_year(d, i)) {
                y = a, month = b, day = value(d, i + 4), end_tok = i + 5, full_year = true;
            }
        } else if (n1 <= 2) {
            day = a, month = b;
            if (four_digit_year(d, i + 4)) {
                y = value(d, i + 4), end_tok = i + 5, full_year = true;
            } else if (ndigits(d, i + 4) == 2) {
                y = value(d, i + 4), end_tok = i + 5;
            } else if (std::size_t k = apostrophe_year(d, i + 4); k != NPOS) {
                y = value(d, k - 1), end_tok = k;
            }
        }
        if (end_tok == NPOS || continues_after(d, end_tok)) return;
        if (!valid_day(day, month, full_year ? y : -1)) return;
        if (!full_year && (score_context(d, i) || dose_unit_after(d, end_tok))) return;
        emit(out, d[i].start, d[end_tok - 1].end, Group::dates);
        if (n1 <= 2) range_start(d, i, month, day, out);
    }

    // Day and month without a year (12/3, 26-09) at tokens i and i + 2,
    // joined by a dash when `dash` is set, else by a slash.
    static void day_and_month(const Document& d, std::size_t i, bool dash, std::vector<Candidate>& out) {
        const long a = value(d, i), b = value(d, i + 2);
        if (!dash && rule_night_span(d, i, out)) return;
        if (!dash && rule_two_dates_joined(d, i, out)) return;
        if (continues_after(d, i + 3)) return;
        if (!valid_day(a, b)) return;
        if (!dash && (rule_fraction_of_portion(d, i) || rule_day_of_course(d, i))) return;
        if (a == 24 && b == 7 && !dash) return;  // "24/7": day and night
        if (score_context(d, i) || unit_after(d, i + 3)) return;
        if (!dash && !date_context_before(d, i) && !date_context_after(d, i + 3) && score_run_context(d, i)) return;
        const char* rule = "";
        if (dash) {
            // A dash between two small numbers is usually a range (2-3); take
            // it as a date when it cannot be one or the context says so.
            const bool leading_zero = d.text()[d[i].start] == U'0' || d.text()[d[i + 2].start] == U'0';
            if (!(a > b || leading_zero || date_context_before(d, i) || date_context_after(d, i + 3))) {
                rule = dash_pair_in_context(d, i);
                if (!rule) return;
            }
        }
        emit(out, d[i].start, d[i + 2].end, Group::dates, rule);
        range_start(d, i, b, a, out);
    }

    // rule_two_dates_joined at tokens i (day), i + 2 (month), i + 4 (the
    // second date): two dates joined by a dash without blanks, the first
    // without its year ("14/03-16/03/2024", "12/3-14/3", "28/12-02/01/2025"):
    // both are dates, when each is valid and the second does not come
    // before the first (a year may end between). A slash joins day and
    // month in both; a score before or a unit after makes them none.
    static bool rule_two_dates_joined(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const std::size_t k = i + 4;
        if (!punct_is(d, i + 3, is_dash) || ndigits(d, k) == 0 || ndigits(d, k) > 2) return false;
        const char32_t sep = d.text()[d[i + 1].start];
        if (!same_separator(d, k + 1, sep) || ndigits(d, k + 2) == 0 || ndigits(d, k + 2) > 2) return false;
        std::size_t end_tok = k + 3;
        long year = -1;
        if (same_separator(d, end_tok, sep) && (four_digit_year(d, end_tok + 1) || ndigits(d, end_tok + 1) == 2)) {
            year = ndigits(d, end_tok + 1) == 4 ? value(d, end_tok + 1) : -1;
            end_tok += 2;
        }
        if (continues_after(d, end_tok)) return false;
        const long a = value(d, i), b = value(d, i + 2), c = value(d, k), m = value(d, k + 2);
        if (!valid_day(a, b) || !valid_day(c, m, year)) return false;
        if (!(b < m || (b == m && a <= c) || (b == 12 && m == 1))) return false;
        if (score_context(d, i) || unit_after(d, end_tok)) return false;
        emit(out, d[i].start, d[i + 2].end, Group::dates, "rule_two_dates_joined");
        emit(out, d[k].start, d[end_tok - 1].end, Group::dates, "rule_two_dates_joined");
        return true;
    }

    // rule_day_of_course at a slash pair at token i: after "dag" (or a
    // word ending in it) a day of a course of at most fourteen days and its
    // length ("amoxicilline dag 8/7", "antibiotica dag 3/7", "kuurdag 2/5"),
    // not a date; a colon after it heads a day ("Dag 12/3: ...").
    static bool rule_day_of_course(const Document& d, std::size_t i) {
        const long a = value(d, i), b = value(d, i + 2);
        if (b > 14 || a > 2 * b) return false;
        const std::size_t p = prev_solid(d, i);
        WordBuf pb;
        if (p == NPOS || p + 2 != i || !d.is_word(p) || !(ends_with(lower(d, p, pb), "dag") || word_in(d, p, {"d"})))
            return false;
        const std::size_t n = next_solid(d, i + 2);
        return n == NPOS || !punct_is(d, n, [](char32_t c) { return c == U':'; });
    }

    // A day and a month joined by a dash that could be a range (5-11):
    // the name of the rule that makes it a date, or nullptr.
    // rule_date_after_plan_word: a word of planning or following up among
    // the four words before it in its clause, and the clause or line ends
    // after it ("logopedist evalueert slikken 5-11", "bellen terug 4-11.").
    // rule_date_before_time: a time among the three words after it in its
    // clause ("3-12 uitval server 02:10-02:40", "3-11 gesprek om
    // 14.30" is the other rule's).
    static const char* dash_pair_in_context(const Document& d, std::size_t i) {
        const std::size_t n = next_solid(d, i + 2);
        const bool ends = n == NPOS || sentence_break(d, n) ||
                          punct_is(d, n, [](char32_t c) { return c == U',' || c == U')' || c == U';'; });
        if (ends && plan_word_before(d, i)) return "rule_date_after_plan_word";
        std::size_t j = i + 2;
        for (int words = 0; words < 3; ++words) {
            j = next_solid(d, j);
            if (j == NPOS || !d.is_word(j)) break;
            if (time_at(d, next_solid(d, j))) return "rule_date_before_time";
        }
        return nullptr;
    }

    // A word of planning among the four words before token i, within its
    // clause and line; a label's colon may stand between ("evaluatie
    // intake: 5-11").
    static bool plan_word_before(const Document& d, std::size_t i) {
        std::size_t j = i;
        for (int words = 0; words < 4; ++words) {
            j = prev_solid(d, j);
            if (j != NPOS && words == 0 && punct_is(d, j, [](char32_t c) { return c == U':'; })) j = prev_solid(d, j);
            if (j == NPOS || !d.is_word(j)) return false;
            WordBuf b;
            if (PLAN_LIST.contains(lower(d, j, b))) return true;
        }
        return false;
    }

    // rule_night_span at tokens i (first day), i + 2 (the next day), i + 4
    // (the month): "11/12-3", "30/31-12-2023", "nacht 28/29-02": the two days
    // of one night written before their month are one date. The second day
    // follows the first, in the same month or on the first of the month
    // after it; units or a score around it make it no date ("1/2-1
    // tablet").
    static bool rule_night_span(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        if (!punct_is(d, i + 3, is_dash) || ndigits(d, i + 4) == 0 || ndigits(d, i + 4) > 2) return false;
        const long a = value(d, i), b = value(d, i + 2), m = value(d, i + 4);
        if (!consecutive_days(a, b, m)) return false;
        std::size_t end_tok = i + 5;
        // With a year: "-2023", "-23".
        if (punct_is(d, end_tok, is_dash) && (four_digit_year(d, end_tok + 1) || ndigits(d, end_tok + 1) == 2))
            end_tok += 2;
        if (continues_after(d, end_tok)) return false;
        if (score_context(d, i) || unit_after(d, end_tok)) return false;
        emit(out, d[i].start, d[end_tok - 1].end, Group::dates, "rule_night_span");
        return true;
    }

    // Day b follows day a in month m, or b is the first of month m and a
    // the last day of the month before.
    static bool consecutive_days(long a, long b, long m) {
        if (b == a + 1) return valid_day(b, m);
        const long before = m == 1 ? 12 : m - 1;
        return b == 1 && m >= 1 && m <= 12 && valid_day(a, before) && !valid_day(a + 1, before);
    }

    // rule_night_span before a month word, asked at the second day's token
    // day2 ("11/12 maart", "30/31 dec."): the first day's token, or NPOS.
    static std::size_t night_before_month(const Document& d, std::size_t day2, long month) {
        if (day2 < 2 || !punct_is(d, day2 - 1, [](char32_t c) { return c == U'/'; }) || ndigits(d, day2 - 2) == 0 ||
            ndigits(d, day2 - 2) > 2 || continues_before(d, day2 - 2))
            return NPOS;
        return consecutive_days(value(d, day2 - 2), value(d, day2), month) ? day2 - 2 : NPOS;
    }

    // rule_fraction_of_portion at a slash pair at token i: a proper fraction
    // (1/2, 3/4, 2/3) before a word of a meal or an amount, before "op" at
    // the end of a clause ("3/4 op."), or after a word of eating.
    static bool rule_fraction_of_portion(const Document& d, std::size_t i) {
        const long a = value(d, i), b = value(d, i + 2);
        if (a < 1 || a >= b || b > 8) return false;
        const std::size_t j = next_solid(d, i + 2);
        WordBuf wb;
        if (j != NPOS && d.is_word(j)) {
            const auto w = lower(d, j, wb);
            if (PORTION_LIST.contains(w)) return true;
            if (w == "op") {
                const std::size_t k = next_solid(d, j);
                if (k == NPOS || punct_is(d, k, [](char32_t c) {
                        return c == U'.' || c == U',' || c == U';' || c == U')' || c == U'!';
                    }) || word_in(d, k, {"en", "maar"}))
                    return true;
            }
        }
        const std::size_t p = prev_solid(d, i);
        WordBuf pb;
        return p != NPOS && d.is_word(p) && EATING_LIST.contains(lower(d, p, pb));
    }

    // rule_ordinal_day at number token i: a day of the month as an ordinal
    // after a preposition of time and "de", where no noun follows it ("op
    // de 5e al gebeld", "vanaf de 12de", "tot de 1ste."): the ordinal with
    // its ending is the date. A word after it must be one that cannot be
    // what the ordinal counts (a verb, an adverb of time): "op de 2e dag",
    // "de 3e keer", "op de 4e verdieping" are no dates.
    static void rule_ordinal_day(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        if (ndigits(d, i) == 0 || ndigits(d, i) > 2 || !word_in(d, i + 1, {"e", "de", "ste"})) return;
        const long day = value(d, i);
        if (day < 1 || day > 31 || continues_after(d, i + 2)) return;
        const std::size_t de = prev_solid(d, i);
        if (de == NPOS || de + 2 != i || !word_in(d, de, {"de"})) return;
        const std::size_t p = prev_solid(d, de);
        if (p == NPOS || !word_in(d, p, {"op", "vanaf", "tot", "sinds", "sedert", "per", "uiterlijk", "rond", "na"}))
            return;
        const std::size_t n = next_solid(d, i + 1);
        if (n != NPOS && !punct_is(d, n, [](char32_t c) { return c == U',' || c == U'.' || c == U';' || c == U')'; }) &&
            !(d.is_word(n) && ORDINAL_FOLLOWERS.contains(d, n)))
            return;
        emit(out, d[i].start, d[i + 1].end, Group::dates, "rule_ordinal_day");
    }

    // Words after an ordinal day that tell it from a count ("op de 5e al
    // gebeld", "tot de 12de om 10 uur").
    static constexpr auto ORDINAL_FOLLOWERS =
        word_set("al", "nog", "weer", "om", "is", "was", "heeft", "had", "wordt", "werd", "zal", "zou", "komt",
                 "kwam", "belt", "belde", "gebeld", "gezien", "terug", "langs", "opgenomen", "ontslagen", "gestart",
                 "gestopt", "begonnen", "ook", "pas", "gepland", "verwacht", "geweest", "niet", "wel");

    // Dates around a month word at token i.
    static void named(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const MonthWord* mw = month_word(d, i);
        if (!mw) return;
        std::size_t start = d[i].start;
        std::size_t end = d[i].end;
        bool has_day = false, has_year = false;

        // The day before: "12 maart", "12-mrt", "12maart", "10-12 maart".
        long day = -1;
        std::size_t k = i;
        if (k > 0 && (d.is_space(k - 1) && d[k - 1].newlines == 0 && len(d[k - 1]) <= 2)) --k;
        else if (k > 0 && punct_is(d, k - 1, [](char32_t c) { return is_dash(c) || c == U'.'; })) --k;
        const char* rule = "";
        if (k > 0 && ndigits(d, k - 1) >= 1 && ndigits(d, k - 1) <= 2 && !decimal_before(d, k - 1)) {
            day = value(d, k - 1);
            if (valid_day(day, mw->month)) {
                start = d[k - 1].start;
                has_day = true;
            }
        } else if (k > 0 && k < i && ndigits(d, k - 1) >= 1 && ndigits(d, k - 1) <= 2) {
            if (const std::size_t first = night_before_month(d, k - 1, mw->month); first != NPOS) {
                start = d[first].start;
                day = value(d, k - 1);
                has_day = true;
                rule = "rule_night_span";
            }
        }

        // A day written out: "vijf februari", "eenentwintig juni" (a
        // dictated letter).
        if (!has_day && i >= 2 && d.is_space(i - 1) && d[i - 1].newlines == 0 && d.is_word(i - 2)) {
            WordBuf b;
            const long spelled = spelled_day(lower(d, i - 2, b));
            if (spelled > 0 && valid_day(spelled, mw->month)) {
                k = i - 1;
                day = spelled;
                start = d[i - 2].start;
                has_day = true;
            }
        }

        // The year after: "maart 2021", "mrt '21", "nov. 2023", "12-mrt-2021".
        std::size_t j = i + 1;
        const bool dot = punct_is(d, j, [](char32_t c) { return c == U'.'; });
        if (dot) ++j;
        std::size_t y_end = NPOS;
        if (j < d.size() && ((d.is_space(j) && d[j].newlines == 0 && len(d[j]) <= 2) ||
                             (!dot && punct_is(d, j, is_dash)))) {
            if (four_digit_year(d, j + 1) && !continues_after(d, j + 2)) y_end = j + 2;
            else if (std::size_t a = apostrophe_year(d, j + 1); a != NPOS && !continues_after(d, a)) y_end = a;
            // "6-nov-23": a two-digit year when dashes join day, month and year.
            else if (has_day && punct_is(d, j, is_dash) && punct_is(d, i - 1, is_dash) && ndigits(d, j + 1) == 2 &&
                     !continues_after(d, j + 2))
                y_end = j + 2;
        }
        if (y_end != NPOS) {
            end = d[y_end - 1].end;
            has_year = true;
        }
        if (has_day && has_year) {
            const long year = value(d, y_end - 1);
            if (!valid_day(day, mw->month, ndigits(d, y_end - 1) == 4 ? year : -1)) return;
        }

        if (!has_day && !has_year) {
            if (!month_alone(d, i, *mw) || recurring_month(d, i)) return;
        }
        emit(out, start, end, Group::dates, rule);
        if (has_day && *rule == '\0') range_start(d, k - 1, mw->month, day, out);
    }

    // The day of the month 2 to 31 written as a word, or 0. "een" (also
    // the article) is left out.
    static long spelled_day(std::string_view w) {
        static constexpr std::string_view DAYS[] = {
            "", "", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", "tien", "elf", "twaalf",
            "dertien", "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien", "twintig",
            "eenentwintig", "tweeentwintig", "drieentwintig", "vierentwintig", "vijfentwintig", "zesentwintig",
            "zevenentwintig", "achtentwintig", "negenentwintig", "dertig", "eenendertig"};
        if (w.size() < 3) return 0;
        for (long n = 2; n < static_cast<long>(std::size(DAYS)); ++n)
            if (w == DAYS[n]) return n;
        return 0;
    }

    // date-recurring-month: the clause around a month alone says it comes
    // back every year: "ieder/elk(e) jaar", "iedere winter", "jaarlijks",
    // "'s winters", "elke" right before the month. Looks a few words either
    // way, within the clause (up to a comma).
    static bool recurring_month(const Document& d, std::size_t i) {
        std::size_t j = i;
        for (int words = 0, steps = 0; words < 8 && steps < 16; ++steps) {
            j = prev_solid(d, j);
            if (j == NPOS || clause_break(d, j)) break;
            if (!d.is_word(j)) continue;
            if (recurrence_at(d, j, i)) return true;
            ++words;
        }
        j = i;
        for (int words = 0, steps = 0; words < 4 && steps < 8; ++steps) {
            j = next_solid(d, j);
            if (j == NPOS || clause_break(d, j)) break;
            if (!d.is_word(j)) continue;
            if (recurrence_at(d, j, i)) return true;
            ++words;
        }
        return false;
    }

    static bool clause_break(const Document& d, std::size_t j) {
        return punct_is(d, j, [](char32_t c) { return c == U'.' || c == U',' || c == U';' || c == U'!' || c == U'?' || c == U':'; });
    }

    // Word j starts a mark of recurrence; `month` is the month word's token.
    static bool recurrence_at(const Document& d, std::size_t j, std::size_t month) {
        static constexpr auto YEARLY = word_set("jaarlijks", "jaarlijkse", "seizoensgebonden", "winters", "zomers");
        if (YEARLY.contains(d, j)) {
            // "'s winters" needs its "'s"; "winters" alone is an adjective.
            if (word_in(d, j, {"winters", "zomers"})) {
                std::size_t p = d[j].start;
                while (p > 0 && d.text()[p - 1] == U' ') --p;
                return p >= 2 && (d.text()[p - 1] | 0x20) == U's' && is_apostrophe(d.text()[p - 2]);
            }
            return true;
        }
        if (!word_in(d, j, {"elk", "elke", "ieder", "iedere"})) return false;
        const std::size_t n = next_solid(d, j);
        if (n == NPOS) return false;
        if (n == month) return true;
        return word_in(d, n, {"jaar", "winter", "zomer", "voorjaar", "najaar", "herfst", "lente", "seizoen",
                              "wintermaand", "zomermaand"});
    }

    // rule_title_not_month: a month's abbreviation that is also a title's
    // ("apr." for a pharmacist) before its dot and a capitalised name or an
    // initial is the title ("(apr. M. Janssens)", "apr. Sofie Claes"),
    // unless a word that puts a month after it stands before ("sinds apr.
    // Nu ..."). `prev` and `next` are the tokens around the month word.
    static bool rule_title_not_month(const Document& d, std::size_t i, std::size_t prev, std::size_t next) {
        if (!word_in(d, i, {"apr"}) || next != i + 1 || !punct_is(d, next, [](char32_t c) { return c == U'.'; }))
            return false;
        const std::size_t name = next_solid(d, next);
        if (name == NPOS || !d.is_capitalized(name) || month_word(d, name)) return false;
        return prev == NPOS || !d.is_word(prev) || !MONTH_CONTEXT.contains(d, prev);
    }

    static constexpr auto MONTH_CONTEXT =
        word_set("in", "sinds", "sedert", "eind", "einde", "begin", "medio", "half", "halverwege", "tot", "vanaf",
                 "per", "na", "voor", "rond", "m", "tm", "van", "tussen", "vorige", "afgelopen", "komende",
                 "volgende", "uiterlijk");

    // A month word without day or year is a date when it is a full month
    // name, or an abbreviation in a date context (sinds febr, (okt)).
    static bool month_alone(const Document& d, std::size_t i, const MonthWord& mw) {
        const bool capital = is_ascii_upper(d.text()[d[i].start]);
        const std::size_t next = next_solid(d, i);
        const std::size_t prev = prev_solid(d, i);
        if (capital) {
            // "April Jansen", "mevr. Juni": a name, not a date.
            if (next != NPOS && d.is_capitalized(next) && !month_word(d, next)) return false;
            if (prev != NPOS && punct_is(d, prev, [](char32_t c) { return c == U'.'; })) {
                const std::size_t p2 = prev_solid(d, prev);
                if (p2 != NPOS && word_in(d, p2, {"mw", "mevr", "dhr", "hr", "dr", "drs", "prof", "zr", "mr", "ir"}))
                    return false;
            }
            if (prev != NPOS && word_in(d, prev, {"mevrouw", "heer", "zuster", "dochter", "zoon", "broer", "zus"}))
                return false;
        }
        if (!mw.abbreviation) return true;
        if (rule_title_not_month(d, i, prev, next)) return false;
        // The first month of a range: "jan-mrt 2024", "sept t/m nov".
        if (next != NPOS) {
            std::size_t k = NPOS;
            if (punct_is(d, next, is_dash)) k = next_solid(d, next);
            else if (word_in(d, next, {"t"}) && punct_is(d, next + 1, [](char32_t c) { return c == U'/'; }) &&
                     word_in(d, next + 2, {"m"}))
                k = next_solid(d, next + 2);
            else if (word_in(d, next, {"tot", "tm"}))
                k = next_solid(d, next);
            if (k != NPOS && month_word(d, k)) return true;
        }
        if (mw.month == 1) return false;  // "jan" alone is a first name
        if (prev == NPOS) return false;
        if (punct_is(d, prev, [](char32_t c) { return c == U'('; })) return true;
        return MONTH_CONTEXT.contains(d, prev);
    }
};

}  // namespace

constinit const std::array<std::uint32_t, 256> MONTH_WORD_LENGTHS = month_lengths_by_first();
constinit const std::array<std::array<std::uint32_t, 26>, 26> MONTH_WORD_PAIR_LENGTHS = month_lengths_by_pair();
constinit const std::array<std::array<std::uint32_t, 26>, 26> MONTH_WORD_PAIR_THIRDS = month_thirds_by_pair();

void dates_at(const Document& d, std::size_t i, std::vector<Candidate>& out) {
    const Token& t = d[i];
    if (t.kind == TokenKind::number) {
        Dates::numeric(d, i, out);
        Dates::rule_ordinal_day(d, i, out);
    } else if (t.kind == TokenKind::word) {
        Dates::named(d, i, out);
    }
}

}  // namespace nimbrel::engine
