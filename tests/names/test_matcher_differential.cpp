// The trie matcher against a direct reading of the matching rules: at each
// position, each alternative in order, character by character, with the
// boundary tests written out.
#include <gtest/gtest.h>

#include <random>

#include "base/unicode.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/replacement_passes.h"
#include "anonymizer/utils/term_pattern.h"
#include "names_test_util.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

// Scans from left to right and takes, at each position, the first alternative in list order whose
// characters and trailing boundary both fit. Matches never overlap, because the scan goes on at
// the end of the last one. The recorded index is that of the alternative taken, so of two equal
// terms the earlier one is reported.
std::vector<TermMatch> reference_find_all(const std::vector<Text>& alts, MatchBoundary boundary, const Text& text,
                                          Apostrophes apostrophes = Apostrophes::Distinct) {
    const std::size_t n = text.size();
    // One character is compared with one, so a match is always as long as its alternative. U+2019
    // equals the ASCII apostrophe only under Alike.
    auto key = [&](char32_t c) {
        return apostrophes == Apostrophes::Alike && c == U'\u2019' ? U'\'' : case_key(c);
    };
    // A position past the end counts as no word character, so the end of the text is a boundary
    // without a separate test.
    auto word = [&](std::size_t i) { return i < n && is_word_char(text[i]); };
    auto name = [&](std::size_t i) { return i < n && is_name_char(text[i]); };
    // Word refuses a start only between two word characters, so a term that begins with an
    // apostrophe may follow a letter. NameChar looks at the preceding character alone, whatever
    // the term begins with.
    auto lead = [&](std::size_t p) {
        if (boundary == MatchBoundary::Word) return !(p > 0 && word(p - 1) && word(p));
        return p == 0 || !name(p - 1);
    };
    auto trail = [&](std::size_t e) {
        if (boundary == MatchBoundary::Word) return !(word(e - 1) && word(e));
        return !name(e);
    };
    std::vector<TermMatch> out;
    std::size_t p = 0;
    while (p < n) {
        bool found = false;
        if (lead(p)) {
            for (std::size_t i = 0; i < alts.size() && !found; ++i) {
                const Text& a = alts[i];
                // Skipping empty alternatives keeps `e - 1` in `trail` from wrapping below zero
                // and guarantees that a match moves `p` forward.
                if (a.empty() || p + a.size() > n) continue;
                bool eq = true;
                for (std::size_t k = 0; k < a.size() && eq; ++k) eq = key(a[k]) == key(text[p + k]);
                if (eq && trail(p + a.size())) {
                    out.push_back({p, p + a.size(), static_cast<std::uint32_t>(i)});
                    p += a.size();
                    found = true;
                }
            }
        }
        if (!found) ++p;
    }
    return out;
}

// Letters in several cases and scripts, characters whose folding is special,
// apostrophes, digits, underscore and separators.
const std::u32string kAlphabet =
    U"aAbBeE\u00e9\u00c9sS\u00df\u1e9e\u017fiI\u0130\u0131\u0307\u03c3\u03c2\u03a3\u03b1\u0391"
    U"'\u2019_19 -.\u00a0,";

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // `n` must be at least 1, since 0 would wrap `n - 1` to the largest std::size_t. The standard
    // does not fix how the distribution uses the engine, so one seed can give other cases with
    // another standard library.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    Text random_text(std::size_t max_len) {
        Text t;
        const std::size_t len = below(max_len + 1);
        for (std::size_t i = 0; i < len; ++i) t.push_back(kAlphabet[below(kAlphabet.size())]);
        return t;
    }

    // A copy of `t` with the case of some characters changed.
    Text recase(const Text& t) {
        // Each character is mapped on its own and the result appended as a text, so the copy may
        // differ in length from `t` where a mapping expands a character.
        Text out;
        for (char32_t c : t) {
            const std::size_t r = below(3);
            if (r == 0) out += to_upper(Text(1, c));
            else if (r == 1) out += to_lower(Text(1, c));
            else out.push_back(c);
        }
        return out;
    }

    // Gives 1 to 25 alternatives, many derived from earlier ones so that they share prefixes or
    // differ only in case. The first is always random, as there is nothing yet to derive from. The
    // list is never empty, but an entry can be, and such an entry must never match.
    std::vector<Text> alternatives() {
        std::vector<Text> alts;
        const std::size_t count = 1 + below(25);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t kind = alts.empty() ? 0 : below(4);
            if (kind == 0) alts.push_back(random_text(6));
            else if (kind == 1) alts.push_back(recase(alts[below(alts.size())]));  // case variant
            else if (kind == 2) {                                                    // prefix or extension
                Text a = alts[below(alts.size())];
                // Cutting keeps between one character and the whole entry; an empty entry is
                // always extended instead.
                if (below(2) && !a.empty()) a.resize(below(a.size()) + 1);
                else a += random_text(3);
                alts.push_back(a);
            } else alts.push_back(alts[below(alts.size())]);  // duplicate
        }
        return alts;
    }

    // Joins up to 11 pieces, each with at most four random characters and, two times in three, a
    // recased alternative. Nothing separates them on purpose, so boundaries accept some and refuse
    // others.
    Text text_with(const std::vector<Text>& alts) {
        Text t;
        const std::size_t pieces = below(12);
        for (std::size_t i = 0; i < pieces; ++i) {
            t += random_text(4);
            if (!alts.empty() && below(3)) t += recase(alts[below(alts.size())]);
        }
        return t;
    }

    // All draws come from this one engine, so adding or moving a draw changes every case after it.
    std::mt19937 rng_;
};

TEST(MatcherDifferential, PlainTerms) {
    Generator gen(20240611);
    std::size_t total_matches = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::vector<Text> alts = gen.alternatives();
        const TermMatcher m(alts, MatchBoundary::Word);
        for (int k = 0; k < 4; ++k) {
            const Text text = gen.text_with(alts);
            const auto expected = reference_find_all(alts, MatchBoundary::Word, text);
            ASSERT_EQ(m.find_all(text), expected) << "text: " << U8(text) << " first term: " << U8(alts[0]);
            total_matches += expected.size();
        }
    }
    EXPECT_GT(total_matches, 5000u);  // the generated cases do exercise matching
}

TEST(MatcherDifferential, NameCharBoundaries) {
    Generator gen(77);
    std::size_t total_matches = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::vector<Text> alts = gen.alternatives();
        const TermMatcher m(alts, MatchBoundary::NameChar);
        for (int k = 0; k < 4; ++k) {
            const Text text = gen.text_with(alts);
            const auto expected = reference_find_all(alts, MatchBoundary::NameChar, text);
            ASSERT_EQ(m.find_all(text), expected) << "text: " << U8(text) << " first term: " << U8(alts[0]);
            total_matches += expected.size();
        }
    }
    // Without a minimum, a run in which neither side found anything would pass.
    EXPECT_GT(total_matches, 2000u);
}

TEST(MatcherDifferential, AliasPatternsFromGeneratedNames) {
    const std::vector<Text> given = texts({"Jan", "jan", "Piet", "Anna", "Stra\u00dfe", "\u0130lse", "\u03a3\u03bf\u03c6\u03af\u03b1", "Ed", "Ma'at", "A.", "B."});
    const std::vector<Text> infix = texts({"", "", "van", "de", "van der", "in \u2019t", "'t", "VAN"});
    const std::vector<Text> sur = texts({"Jansen", "JANSEN", "Bakker", "Gro\u00df", "O'Neil", "\u00c9mile", "Ko_1", "\u03a3\u03bf\u03c6\u03b9\u03b1\u03c2", "Veld"});
    Generator gen(4242);
    std::size_t total_matches = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<Text> names;
        const std::size_t count = 1 + gen.below(8);
        for (std::size_t i = 0; i < count; ++i) {
            Text name = given[gen.below(given.size())];
            const Text& inf = infix[gen.below(infix.size())];
            if (!inf.empty()) name += U' ' + inf;
            name += U' ' + sur[gen.below(sur.size())];
            // About one name in four is replaced by the surname-first form, such as "Veld, Jan",
            // which has no infix.
            if (gen.below(4) == 0) name = sur[gen.below(sur.size())] + U", " + given[gen.below(given.size())];
            names.push_back(name);
        }
        const NameAliasOptions options{.unique_only = gen.below(2) == 0,
                                       .min_alias_len = static_cast<long long>(gen.below(5))};
        auto p = build_name_alias_pattern_from_names(names, options);
        // No pattern comes back when no alias is left, for instance when all of them are
        // ambiguous.
        if (!p) continue;
        const auto& alts = p->pattern.alternatives();
        // The reference takes the alternatives in the pattern's own order, so a wrong order would
        // not show in the comparison below and is checked here.
        for (std::size_t i = 1; i < alts.size(); ++i) ASSERT_GE(alts[i - 1].size(), alts[i].size());
        for (int k = 0; k < 4; ++k) {
            Text text;
            for (int piece = 0; piece < 6; ++piece) {
                text += gen.random_text(3);
                const std::size_t pick = gen.below(3);
                if (pick == 0) text += gen.recase(names[gen.below(names.size())]);
                else if (pick == 1) text += gen.recase(alts[gen.below(alts.size())]);
            }
            // Alias patterns treat both apostrophes as one, so the reference has to do the same.
            const auto expected = reference_find_all(alts, MatchBoundary::NameChar, text, Apostrophes::Alike);
            ASSERT_EQ(p->pattern.find_all(text), expected) << "text: " << U8(text);
            total_matches += expected.size();
        }
    }
    EXPECT_GT(total_matches, 1000u);
}

// The passes replace in place; lengths of the replacements against those of
// the matches vary in both directions within one text.
TEST(MatcherDifferential, ReplacementsMatchReference) {
    Generator gen(99);
    const std::vector<Text> labels = {U"", U"#", U"[P]", U"[PERSOON]", U"<<<<<<<<<<<<>>>>>>>>>>>>"};
    for (int round = 0; round < 1500; ++round) {
        const std::vector<Text> alts = gen.alternatives();
        auto pattern = make_term_pattern(alts);
        const Text text = gen.text_with(alts);
        const Text& label = labels[gen.below(labels.size())];
        // `copied` is the end of the input already taken over. Each match adds the gap before it
        // and the label, and the tail follows after the loop. With the term "ab", the text "x ab
        // y" and the label "#", this gives "x #" and then " y".
        Text expected;
        std::size_t copied = 0;
        for (const TermMatch& m : reference_find_all(alts, MatchBoundary::Word, text)) {
            expected += text.substr(copied, m.begin - copied) + label;
            copied = m.end;
        }
        expected += text.substr(copied);
        ASSERT_EQ(U8(*vervang_gemiste_namen(text, pattern, label)), U8(expected)) << U8(text);
    }
}

}  // namespace
}  // namespace nimbrel
