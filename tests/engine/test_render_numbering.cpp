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
#include "base/unicode.h"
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

// The key a find is numbered by, stated plainly: whitespace trimmed and
// runs of it as one blank, then case folded.
std::string plain_key(TextView span) {
    Text norm;
    bool space = false;
    for (char32_t ch : trim(span)) {
        if (is_whitespace(ch)) {
            space = true;
            continue;
        }
        if (space) norm.push_back(U' ');
        space = false;
        norm.push_back(ch);
    }
    return to_utf8(case_fold(norm));
}

// Finds of any ASCII characters (those around the letters, '@' '[' '`' '{',
// and every blank among them), some with a letter outside ASCII, of every
// length up to several times what the renderer folds at once: two finds
// share a number exactly when their plain keys are equal. Each annotation
// carries its find's span, text and rule name (of a few hundred rules).
TEST(RenderNumbering, FindsShareANumberExactlyWhenTheirKeysAreEqual) {
    static const std::vector<std::string> rule_names = [] {
        std::vector<std::string> v;
        for (int r = 0; r < 300; ++r) v.push_back("rule_" + std::to_string(r) + std::string(r % 40, 'x'));
        return v;
    }();
    const Text other = U"\u00EB\u00C9\u00A0\u2028\u212A";
    const std::string often = "aAzZ@[`{ \t\n";
    std::mt19937 rng(20270103);
    for (int round = 0; round < 20; ++round) {
        Text text;
        std::vector<Candidate> finds;
        std::vector<std::string> keys;
        for (int f = 0; f < 400; ++f) {
            text += U"|";
            Text span;
            const std::size_t n = rng() % 30;
            for (std::size_t k = 0; k < n; ++k) {
                const unsigned pick = rng() % 16;
                if (pick < 6) span += static_cast<char32_t>(often[rng() % often.size()]);
                else if (pick == 6 && rng() % 4 == 0) span += other[rng() % other.size()];
                else span += static_cast<char32_t>(1 + rng() % 127);
            }
            // Repeats of an earlier find with bit 0x20 flipped here and there
            // from '@' on: a letter in the other case (the same key), or one
            // of the marks beside the letters ('@' and '`', '[' and '{').
            if (!finds.empty() && rng() % 3 == 0) {
                const Candidate& c = finds[rng() % finds.size()];
                span = text.substr(c.start, c.end - c.start);
                for (char32_t& ch : span)
                    if (ch >= 0x40 && ch < 0x80 && rng() % 2) ch ^= 0x20;
            }
            finds.push_back(Candidate{text.size(), text.size() + span.size(), Group::locations,
                                      rule_names[rng() % rule_names.size()].c_str()});
            keys.push_back(plain_key(span));
            text += span;
        }
        text += U"|";
        NumberingState fresh;
        const DeidentifyResult r = render(text, finds, fresh);
        ASSERT_EQ(r.annotations->size(), finds.size());
        for (std::size_t i = 0; i < finds.size(); ++i) {
            const Annotation& a = (*r.annotations)[i];
            ASSERT_TRUE(a.start == finds[i].start && a.end == finds[i].end) << "round " << round << " find " << i;
            ASSERT_EQ(a.text, text.substr(a.start, a.end - a.start)) << "round " << round << " find " << i;
            ASSERT_EQ(a.rule, std::string_view(finds[i].rule)) << "round " << round << " find " << i;
        }
        // The numbers, read back from the output in order.
        std::vector<int> numbers;
        const std::string out = to_utf8(r.deidentified_text);
        for (std::size_t at = out.find("{LOCATIE-"); at != std::string::npos; at = out.find("{LOCATIE-", at + 1))
            numbers.push_back(std::stoi(out.substr(at + 9)));
        ASSERT_EQ(numbers.size(), finds.size()) << "round " << round;
        for (std::size_t a = 0; a < finds.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                ASSERT_EQ(numbers[a] == numbers[b], keys[a] == keys[b])
                    << "round " << round << " finds " << b << " and " << a;
    }
}

}  // namespace
}  // namespace nimbrel::engine
