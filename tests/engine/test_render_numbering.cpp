// Numbering and replacement in rendering, against a plain renderer that
// states the rule directly, on generated texts: hundreds of distinct finds
// per group (far more than the numbering table starts with), repeats in
// other letter case and with other whitespace, letters outside ASCII.
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/resolve.h"

namespace nimbrel::engine {
namespace {

// Groups without the person-word rule, so that a find's number depends on
// its folded text alone.
constexpr Group GROUPS[] = {Group::locations, Group::institutions, Group::dates, Group::identifiers, Group::urls};

// An invented word from a number: "Zorvak", "Telquin", ... sometimes with
// a letter outside ASCII.
std::string word_of(std::size_t k) {
    static const char* parts[] = {"zor", "vak", "tel", "quin", "bram", "ost", "lud", "wix", "paar", "mef"};
    std::string w;
    for (std::size_t v = k + 10; v > 0; v /= 10) w += parts[v % 10];
    if (k % 7 == 3) w += "\xC3\xAB";  // ë
    return w;
}

std::string cased(const std::string& w, std::mt19937& rng) {
    std::string out = w;
    const unsigned style = rng() % 3;
    for (std::size_t p = 0; p < out.size(); ++p)
        if (static_cast<unsigned char>(out[p]) < 0x80 && (style == 2 || (style == 1 && p == 0)))
            out[p] = static_cast<char>(out[p] - 'a' + 'A');
    return out;
}

TEST(RenderNumbering, AgreesWithPlainNumberingOnGeneratedFinds) {
    std::mt19937 rng(7031);
    for (int round = 0; round < 20; ++round) {
        const std::size_t distinct = 1 + rng() % 600;
        std::string utf8;
        std::vector<Candidate> finds;
        std::map<std::pair<Group, std::size_t>, int> numbers;  // (group, word) -> number
        std::map<Group, int> counters;
        std::string expected;
        std::size_t length = 0;  // of utf8, in code points
        for (int f = 0; f < 1500; ++f) {
            const std::string gap = rng() % 2 ? " en " : ",\n";
            utf8 += gap;
            expected += gap;
            const std::size_t k = rng() % distinct;
            const Group g = GROUPS[k % std::size(GROUPS)];
            // Two words apart by a run of whitespace fold to one key.
            const std::string span =
                cased(word_of(k), rng) + (rng() % 2 ? " " : " \t ") + cased(word_of(k + 1), rng);
            const std::size_t start = length + gap.size();
            length = start + from_utf8(span).size();
            utf8 += span;
            finds.push_back(Candidate{start, length, g});
            auto [it, fresh] = numbers.try_emplace({g, k}, 0);
            if (fresh) it->second = ++counters[g];
            expected += '{';
            expected += info(g).label;
            expected += '-';
            expected += std::to_string(it->second);
            expected += '}';
        }
        utf8 += ".";
        expected += ".";
        NumberingState fresh;
        const DeidentifyResult r = render(from_utf8(utf8), finds, fresh);
        ASSERT_EQ(to_utf8(r.deidentified_text), expected) << "round " << round;
        ASSERT_TRUE(r.annotations.has_value());
        ASSERT_EQ(r.annotations->size(), finds.size());
    }
}

}  // namespace
}  // namespace nimbrel::engine
