// Overlap resolution against a plain resolver that states the rule directly,
// on generated candidates: spans across the 64-bit words of the fast
// resolver's bit set, equal lengths, equal starts, empty spans.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resolve.h"

namespace nimbrel::engine {
namespace {

bool before(const Candidate& a, const Candidate& b) {
    const auto la = a.end - a.start, lb = b.end - b.start;
    if (la != lb) return la > lb;
    if (info(a.group).priority != info(b.group).priority) return info(a.group).priority < info(b.group).priority;
    return a.start < b.start;
}

// Takes the best remaining candidate that overlaps nothing taken, until none is left.
std::vector<Candidate> brute_force(std::vector<Candidate> left) {
    std::vector<Candidate> taken;
    std::erase_if(left, [](const Candidate& c) { return c.end <= c.start; });
    while (!left.empty()) {
        auto best = left.begin();
        for (auto it = left.begin(); it != left.end(); ++it)
            if (before(*it, *best)) best = it;
        const Candidate c = *best;
        left.erase(best);
        const bool free = std::none_of(taken.begin(), taken.end(), [&](const Candidate& t) {
            return c.start < t.end && t.start < c.end;
        });
        if (free) taken.push_back(c);
    }
    std::sort(taken.begin(), taken.end(), [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
    return taken;
}

// The resolver and the brute force choose the same spans of the same groups.
void expect_same_choice(const std::vector<Candidate>& cands, int round) {
    const auto fast = resolve_overlaps(cands);
    const auto plain = brute_force(cands);
    ASSERT_EQ(fast.size(), plain.size()) << "round " << round;
    for (std::size_t k = 0; k < fast.size(); ++k) {
        EXPECT_EQ(fast[k].start, plain[k].start) << "round " << round;
        EXPECT_EQ(fast[k].end, plain[k].end) << "round " << round;
        EXPECT_EQ(fast[k].group, plain[k].group) << "round " << round;
    }
}

TEST(ResolveOverlaps, AgreesWithBruteForceOnGeneratedCandidates) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t text_len = 1 + rng() % 400;
        const std::size_t count = rng() % 40;
        std::vector<Candidate> cands;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t start = rng() % text_len;
            const std::size_t len = rng() % 4 == 0 ? rng() % 130 : rng() % 12;  // long ones cross words
            const auto group = static_cast<Group>(rng() % GROUP_COUNT);
            cands.push_back(Candidate{start, std::min(text_len, start + len), group});
        }
        // Duplicated spans of another group, to test the priority.
        if (!cands.empty() && rng() % 2)
            cands.push_back(Candidate{cands[0].start, cands[0].end, static_cast<Group>(rng() % GROUP_COUNT)});
        expect_same_choice(cands, round);
    }
}

// A span longer than the packed order of choice holds (16 Mi code points)
// sends the resolver down its general order; it must choose the same.
TEST(ResolveOverlaps, AgreesWithBruteForceWithAVeryLongSpan) {
    std::mt19937 rng(20240612);
    const std::size_t huge = (std::size_t(1) << 24) + 5;
    for (int round = 0; round < 50; ++round) {
        std::vector<Candidate> cands;
        for (std::size_t k = 0; k < 30; ++k) {
            const std::size_t start = rng() % 300 + (rng() % 2 ? huge : 0);
            cands.push_back(Candidate{start, start + 1 + rng() % 12, static_cast<Group>(rng() % GROUP_COUNT)});
        }
        cands.push_back(Candidate{rng() % 200, huge + rng() % 200, static_cast<Group>(rng() % GROUP_COUNT)});
        expect_same_choice(cands, round);
    }
}

}  // namespace
}  // namespace nimbrel::engine
