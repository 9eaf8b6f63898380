// The pool gives the same results in the same order whatever the number of
// threads, and runs a group's items in input order on one scope.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/text.h"
#include "batch/pipeline.h"

using namespace nimbrel;
using namespace nimbrel::batch;

namespace {

// 300 items in 7 groups, every fifth without a group, one that fails before
// it runs and one whose work throws. The output of an item is the pseudonym
// of its name in its scope, so it depends on the order within the group.
std::vector<std::string> run(unsigned jobs, std::size_t window) {
    std::size_t next = 0;
    std::vector<std::string> seen;
    run_pipeline(
        [&]() -> std::optional<Item> {
            if (next == 300) return std::nullopt;
            Item item;
            item.line = ++next;
            item.input = "naam" + std::to_string(next % 11);
            if (next % 5) item.group = "g" + std::to_string(next % 7);
            if (next == 42) item.error = "vooraf fout";
            return item;
        },
        [](const Item& item, NumberingScope* scope) {
            if (item.line == 99) throw std::runtime_error("werk fout");
            // Uneven work, so that threads finish out of order.
            std::this_thread::sleep_for(std::chrono::microseconds((item.line * 37) % 200));
            ExtraNamesContext fresh;
            ExtraNamesContext& ctx = scope ? scope->names : fresh;
            ItemResult r;
            r.ok = true;
            r.output = to_utf8(ctx.pseudonym_for(std::nullopt, from_utf8(item.input)));
            return r;
        },
        [&](const Item& item, const ItemResult& r) {
            seen.push_back(std::to_string(item.line) + ":" + (r.ok ? r.output : "!" + r.error));
        },
        jobs, window);
    return seen;
}

}  // namespace

TEST(Pipeline, ResultsDoNotDependOnTheNumberOfThreads) {
    const auto one = run(1, 0);
    ASSERT_EQ(one.size(), 300u);
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].substr(0, one[i].find(':')), std::to_string(i + 1));
    EXPECT_EQ(one[41], "42:!vooraf fout");
    EXPECT_EQ(one[98], "99:!werk fout");
    // Item 7 is the first of group g0; item 14 its second, with another name.
    EXPECT_EQ(one[6], "7:<PERSOON_001>");
    EXPECT_EQ(one[13], "14:<PERSOON_002>");
    // Items without a group number on their own.
    EXPECT_EQ(one[4], "5:<PERSOON_001>");
    for (unsigned jobs : {2u, 8u}) {
        EXPECT_EQ(run(jobs, 0), one) << jobs;
        EXPECT_EQ(run(jobs, 3), one) << jobs << " with a small window";
    }
}

TEST(Pipeline, AnErrorOfTheSourceStopsTheRun) {
    std::size_t next = 0, sunk = 0;
    EXPECT_THROW(run_pipeline(
                     [&]() -> std::optional<Item> {
                         if (++next == 20) throw std::runtime_error("leesfout");
                         return Item{};
                     },
                     [](const Item&, NumberingScope*) { return ItemResult{true, {}, {}, {}}; },
                     [&](const Item&, const ItemResult&) { ++sunk; }, 4),
                 std::runtime_error);
    EXPECT_LT(sunk, 20u);
}
