#include <gtest/gtest.h>

#include <map>
#include <random>

#include "anonymizer/utils/text_interner.h"

namespace nimbrel {
namespace {

// Against an ordinary map, through many growths of the table, with short,
// empty and non-ASCII texts, and with and without reserving room first.
TEST(TextInterner, NumbersDistinctTextsInOrderOfFirstInsertion) {
    for (const bool reserve : {false, true}) {
        std::mt19937 rng(3);
        TextInterner set;
        if (reserve) set.reserve(1000, 5000);
        std::map<Text, std::uint32_t> ref;
        std::vector<Text> order;
        for (int i = 0; i < 50000; ++i) {
            Text t;
            const std::size_t len = rng() % 6;
            for (std::size_t k = 0; k < len; ++k) t.push_back(U"ab\u00e9\u03c3\U0001F600"[rng() % 5]);
            const auto [id, added] = set.insert(t);
            const auto [it, fresh] = ref.try_emplace(t, static_cast<std::uint32_t>(order.size()));
            if (fresh) order.push_back(t);
            ASSERT_EQ(added, fresh);
            ASSERT_EQ(id, it->second);
        }
        ASSERT_EQ(set.size(), order.size());
        for (std::uint32_t id = 0; id < order.size(); ++id) {
            ASSERT_EQ(Text(set[id]), order[id]);
            ASSERT_EQ(set.find(order[id]), id);
        }
        EXPECT_FALSE(set.find(U"abababab").has_value());
    }
    EXPECT_FALSE(TextInterner().find(U"").has_value());
}

}  // namespace
}  // namespace nimbrel
