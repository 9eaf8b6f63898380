/*
 * Checks how a full Dutch name is split into a canonical form, a first part and a last part. One
 * table of inputs and expected results drives two tests: the first compares the three texts
 * literally, the second checks rules that hold across the rows and splits the canonical name
 * again. The other tests take the word tables, the space normaliser and the comma swap on their
 * own.
 */
#include <gtest/gtest.h>

#include "base/unicode.h"
#include "anonymizer/utils/name_split.h"
#include "support/test_support.h"

namespace nimbrel {
namespace {

using testing::T;
using testing::U8;

struct SplitRow {
    const char* input;
    const char* canonical;
    const char* first;
    const char* last;
};

// The rows fix the order of the steps: the comma swap comes first, then titles go from the front
// only. "Jansen, Dr. Jan" swaps to "Dr. Jan Jansen" and loses its title, while "Dr. Jansen, Jan"
// swaps to "Jan Dr. Jansen" and keeps it.
const SplitRow kSplitTable[] = {
    {"Jan van der Berg", "Jan van der Berg", "Jan", "van der Berg"},
    {"Berg, Jan van der", "Jan van der Berg", "Jan", "van der Berg"},
    {"Prof. dr. ir. Jan Jansen", "Jan Jansen", "Jan", "Jansen"},
    {"Jansen, Dr. Jan", "Jan Jansen", "Jan", "Jansen"},
    {"Dr. Jansen, Jan", "Jan Dr. Jansen", "Jan Dr.", "Jansen"},
    {"Dhr. Jansen", "Jansen", "Jansen", ""},
    {"Dr.", "", "", ""},
    {"MEVR. P. TER HORST", "P. TER HORST", "P.", "TER HORST"},
    {"De heer Jansen", "De heer Jansen", "De heer", "Jansen"},
    {"deheer Jansen", "Jansen", "Jansen", ""},
    {"van der Berg", "van der Berg", "", "van der Berg"},
    {"van der", "van der", "", "van der"},
    {"Van Gogh", "Van Gogh", "", "Van Gogh"},
    {"Anna in \u2019t Veld", "Anna in 't Veld", "Anna", "in 't Veld"},
    {"Jan van 't Hof", "Jan van 't Hof", "Jan", "van 't Hof"},
    {"Jan van het Hof", "Jan van het Hof", "Jan van het", "Hof"},
    {"Jan van het", "Jan van het", "Jan", "van het"},
    {"Jan in Hooft", "Jan in Hooft", "Jan in", "Hooft"},
    {"Jan de la Cruz", "Jan de la Cruz", "Jan de la", "Cruz"},
    {"Mw. A. de Vries-Bakker", "A. de Vries-Bakker", "A.", "de Vries-Bakker"},
    {"Jansen,", "Jansen,", "Jansen,", ""},
    {", Jan", ", Jan", ",", "Jan"},
    {"Jansen, Jan, Piet", "Jan, Piet Jansen", "Jan, Piet", "Jansen"},
    // Whitespace of every kind, case of titles and infixes, other inputs.
    {" \tJan\t\u00a0Jansen \u3000", "Jan Jansen", "Jan", "Jansen"},
    {"DR. Jan VAN Dijk", "Jan VAN Dijk", "Jan", "VAN Dijk"},
    {"Jan IN 'T Veld", "Jan IN 'T Veld", "Jan", "IN 'T Veld"},
    {"Dr.Jansen", "Dr.Jansen", "Dr.Jansen", ""},
    {"Jan Dr. Jansen", "Jan Dr. Jansen", "Jan Dr.", "Jansen"},
    {"Jan, Jansen", "Jansen Jan", "Jansen", "Jan"},
    {"de Jansen", "de Jansen", "", "de Jansen"},
    {"Jan in van Veld", "Jan in van Veld", "Jan in", "van Veld"},
    {"", "", "", ""},
    {" \t\u2028", "", "", ""},
    {"dr mr ir", "", "", ""},
    {"Jan\u200bJansen", "Jan\u200bJansen", "Jan\u200bJansen", ""},  // zero-width space is no whitespace
    {"\xef\xbb\xbf" "Dr. Jan", "\xef\xbb\xbf" "Dr. Jan", "\xef\xbb\xbf" "Dr.", "Jan"},
};

TEST(SplitDutchFullName, Table) {
    for (const SplitRow& row : kSplitTable) {
        SCOPED_TRACE(row.input);
        const NameSplit s = split_dutch_full_name(T(row.input));
        EXPECT_EQ(U8(s.canonical), row.canonical);
        EXPECT_EQ(U8(s.first_part), row.first);
        EXPECT_EQ(U8(s.last_part), row.last);
    }
}

TEST(SplitDutchFullName, InvariantsAndResplitting) {
    for (const SplitRow& row : kSplitTable) {
        SCOPED_TRACE(row.input);
        const NameSplit s = split_dutch_full_name(T(row.input));
        for (const Text* part : {&s.canonical, &s.first_part, &s.last_part}) {
            // Normalising a part again must change nothing, so no part has outer blanks or runs of
            // whitespace.
            EXPECT_EQ(*part, _normalize_spaces(*part));
            EXPECT_EQ(part->find(U'\u2019'), Text::npos);
        }
        // "Dr." is all title, so all three come back empty together.
        EXPECT_EQ(s.canonical.empty(), s.first_part.empty() && s.last_part.empty());
        if (!s.first_part.empty() && !s.last_part.empty()) {
            EXPECT_EQ(s.canonical, s.first_part + U' ' + s.last_part);
        }
        // A canonical name with a comma between two pieces swaps again.
        const std::size_t comma = s.canonical.find(U',');
        const bool swaps = comma != Text::npos && !trim(TextView(s.canonical).substr(0, comma)).empty() &&
                           !trim(TextView(s.canonical).substr(comma + 1)).empty();
        // Splitting a canonical name again is stable only without such a comma. "Jansen, Jan,
        // Piet" gives "Jan, Piet Jansen", which would swap once more, whereas "Jansen," has
        // nothing after its comma and stays as it is.
        if (!swaps) {
            EXPECT_EQ(split_dutch_full_name(s.canonical), s);
        }
    }
    const NameSplit again = split_dutch_full_name(T("Jan, Piet Jansen"));
    EXPECT_EQ(U8(again.canonical), "Piet Jansen Jan");
    EXPECT_EQ(U8(again.first_part), "Piet Jansen");
    EXPECT_EQ(U8(again.last_part), "Jan");
}

TEST(SplitDutchFullName, Tables) {
    EXPECT_EQ(TITLE_WORDS.size(), 17u);
    EXPECT_EQ(TUSSENVOEGSELS.size(), 20u);
    // The folded tables equal the plain ones, so the entries must be written in folded form
    // already.
    EXPECT_EQ(TITLE_WORDS_CF, TITLE_WORDS);
    EXPECT_EQ(TUSSENVOEGSELS_CF, TUSSENVOEGSELS);
    EXPECT_TRUE(TUSSENVOEGSELS.count(T("\u2019t")));
    EXPECT_TRUE(TUSSENVOEGSELS.count(T("in 't")));
}

TEST(NormalizeSpaces, ApostrophesAndWhitespace) {
    // Only U+2019 becomes an ASCII apostrophe; U+2018 and U+02BC stay.
    EXPECT_EQ(U8(_normalize_spaces(T("\u2018a\u2019b\u02bcc"))), "\u2018a'b\u02bcc");
    // U+0085, U+2029 and U+001C count as whitespace too: a run shrinks to one space and the ends
    // are cut.
    EXPECT_EQ(U8(_normalize_spaces(T("\u0085a\u2029\u2029 b\u001c"))), "a b");
    // U+FEFF is no whitespace and stays. That is why the last row of the split table keeps its
    // title: the first word there is the mark plus "Dr.".
    EXPECT_EQ(U8(_normalize_spaces(T("\ufeffa  b"))), "\ufeffa b");
}

TEST(MaybeSwapCommaName, Cases) {
    // The swap cuts at the first comma, so "a,b,c" becomes "b,c" followed by "a". With a blank
    // side the input comes back untouched, outer spaces included.
    const std::pair<const char*, const char*> cases[] = {
        {"Jansen Jan", "Jansen Jan"},
        {"Jansen , Jan ", "Jan Jansen"},
        {"a,b,c", "b,c a"},
        {"Jansen, ", "Jansen, "},
        {" ,Jan", " ,Jan"},
        {",", ","},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(U8(_maybe_swap_comma_name(T(in))), out) << in;
}

}  // namespace
}  // namespace nimbrel
