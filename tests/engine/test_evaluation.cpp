// The evaluator's strict and lenient scoring: every engine figure rests on it.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "base/error.h"
#include "tools/evaluation.h"

namespace nimbrel::testing {
namespace {

using eval::Counts;
using eval::Span;

// Checks the scorer from three sides: span matching, the ratios worked out from the counts, and
// the parsing of marked notes. The table test feeds hand-made spans through eval::score and sums
// the counts over the groups, while the ratio test fills a Counts by hand and so does not depend
// on matching. The last test runs parse_note and score together and looks for the error lines they
// yield.
constexpr std::size_t NAMES = 0, LOCATIONS = 1;

// One row of the scoring table. Spans are half-open, so {0, 5} and {5, 9} share no character. The
// two lenient hits are kept apart because one find may cover two gold spans, giving 2 and 1, or
// the reverse.
struct ScoreCase {
    const char* what;
    std::vector<Span> gold;
    std::vector<Span> found;
    // strict true positives, gold spans hit leniently, finds hit leniently
    long strict_tp, lenient_gold_hit, lenient_found_hit;
};

TEST(Evaluation, StrictAndLenientCounts) {
    const std::vector<ScoreCase> table = {
        {"exact", {{0, 5, NAMES}}, {{0, 5, NAMES}}, 1, 1, 1},
        {"boundary: overlap counts leniently only", {{0, 5, NAMES}}, {{0, 3, NAMES}}, 0, 1, 1},
        {"other group does not count", {{0, 5, NAMES}}, {{0, 5, LOCATIONS}}, 0, 0, 0},
        {"touching is no overlap", {{0, 5, NAMES}}, {{5, 9, NAMES}}, 0, 0, 0},
        {"one find over two marked spans", {{0, 3, NAMES}, {4, 8, NAMES}}, {{0, 8, NAMES}}, 0, 2, 1},
        {"two finds in one marked span", {{0, 8, NAMES}}, {{0, 3, NAMES}, {4, 8, NAMES}}, 0, 1, 2},
        {"miss and false find", {{0, 5, NAMES}}, {{10, 12, NAMES}}, 0, 0, 0},
        {"nothing at all", {}, {}, 0, 0, 0},
    };
    for (const auto& c : table) {
        // The text is only filler: 20 characters hold every offset in the table, the largest being
        // 12.
        eval::Note note{"n.txt", T(std::string(20, 'x')), c.gold};
        eval::GroupCounts counts{};
        eval::score(note, c.found, counts, nullptr);
        // Summing over the groups keeps a gold span and a find of different groups both in the
        // totals.
        Counts all;
        for (const auto& g : counts) all.add(g);
        EXPECT_EQ(all.gold, static_cast<long>(c.gold.size())) << c.what;
        EXPECT_EQ(all.found, static_cast<long>(c.found.size())) << c.what;
        EXPECT_EQ(all.strict_tp, c.strict_tp) << c.what;
        EXPECT_EQ(all.lenient_gold_hit, c.lenient_gold_hit) << c.what;
        EXPECT_EQ(all.lenient_found_hit, c.lenient_found_hit) << c.what;
    }
}

TEST(Evaluation, PrecisionRecallAndF1) {
    Counts c;
    c.gold = 4, c.found = 5, c.strict_tp = 2, c.lenient_gold_hit = 3, c.lenient_found_hit = 4;
    const auto s = eval::strict_prf(c), l = eval::lenient_prf(c);
    EXPECT_DOUBLE_EQ(s.p, 0.4);
    EXPECT_DOUBLE_EQ(s.r, 0.5);
    // F1 is 2pr / (p + r), here 0.4 / 0.9, about 0.444.
    EXPECT_DOUBLE_EQ(s.f, 2 * 0.4 * 0.5 / 0.9);
    // Lenient precision divides found hits by finds, 4 / 5; recall divides gold hits by gold
    // spans, 3 / 4.
    EXPECT_DOUBLE_EQ(l.p, 0.8);
    EXPECT_DOUBLE_EQ(l.r, 0.75);
    // Nothing to find and nothing found is perfect; finds without gold are not.
    const auto empty = eval::strict_prf(Counts{});
    EXPECT_EQ(empty.p, 1.0);
    EXPECT_EQ(empty.f, 1.0);
    Counts only_found;
    only_found.found = 2;
    EXPECT_EQ(eval::strict_prf(only_found).p, 0.0);
    EXPECT_EQ(eval::strict_prf(only_found).f, 0.0);
}

TEST(Evaluation, MarksAreRemovedAndErrorsNameTheRule) {
    const auto note = eval::parse_note("n.txt", T("Dhr. [[names:Teun Jansen]] te [[locations:Sneek]]."));
    EXPECT_EQ(U8(note.plain), "Dhr. Teun Jansen te Sneek.");
    // Stops the test here on a wrong size, since the next lines index into gold.
    ASSERT_EQ(note.gold.size(), 2u);
    // Offsets count in the text without marks: "Dhr. " takes 5 characters and the name 11, so the
    // end is 16.
    EXPECT_EQ(note.gold[0].start, 5u);
    EXPECT_EQ(note.gold[0].end, 16u);
    eval::GroupCounts counts{};
    std::string errors;
    // "Jansen" alone: a boundary error; "Dhr." as a place: a false find.
    eval::score(note, {{10, 16, NAMES, "name_after_trigger"}, {0, 3, LOCATIONS, "place_listed"}}, counts, &errors);
    EXPECT_NE(errors.find("BOUNDARY\tname_after_trigger\t"), std::string::npos) << errors;
    EXPECT_NE(errors.find("FALSE\tplace_listed\t"), std::string::npos) << errors;
    EXPECT_NE(errors.find("MISS\t-\t\"Sneek\""), std::string::npos) << errors;
    // An unknown group name throws, and so does a mark that is never closed.
    EXPECT_THROW(eval::parse_note("n.txt", T("[[onbekend:x]]")), Error);
    EXPECT_THROW(eval::parse_note("n.txt", T("[[names:x")), Error);
}

}  // namespace
}  // namespace nimbrel::testing
