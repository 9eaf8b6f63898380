// The one-token tests of a Scan read the per-token bytes (shape, first
// character, word entry) instead of the token and its text, and its word
// entries come from keys packed into integers. Checked here against their
// plain meaning, read off the document's tokens and the lookup data, at
// every token and in the padding on both sides, on generated text with
// every ASCII character, line ends, runs of blanks, code points outside
// ASCII and words of the lengths where the packing changes.
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lexicon.h"
#include "engine/recognizers/dutch_context.h"
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

using namespace engine;

Text generated_text(std::mt19937& rng) {
    const std::vector<Text> pieces = {
        U"Zorg", U"zorg", U"ZORG", U"a", U"de", U"12", U" ", U"  ", U"   ", U"\n", U" \n ", U"\r\n", U"\t",
        U"caf\u00E9", U"\u00C9\u00E9n", U"\u00A0", U"\u2028", U"\u2019", U"\u2022", U"\u0664", U"K\u212Aa",
        // Words around the lengths where the packed keys change: 8, 9, 16
        // and 17 letters and more, listed words among them, and words that
        // differ from them in their last letter alone.
        U"Apotheek", U"apotheeK", U"Apotheem", U"Apotheken", U"Apotheker", U"Amsterdam", U"AMSTERDAM",
        U"Boterbloemstraat", U"boterbloemstraaT", U"Boterbloemstraal", U"Boterbloemstraatje",
        U"huisartsenpraktijk", U"Huisartsenpraktijken",
    };
    Text text;
    const std::size_t parts = rng() % 90;
    for (std::size_t k = 0; k < parts; ++k) {
        if (rng() % 3 == 0) text += static_cast<char32_t>(1 + rng() % 127);  // any ASCII character
        else text += pieces[rng() % pieces.size()];
    }
    return text;
}

TEST(ScanAccessors, OneTokenTestsAgreeWithTheTokens) {
    std::vector<char32_t> asked;
    for (char32_t c = 1; c < 0x80; ++c) asked.push_back(c);
    for (char32_t c : {U'\u2019', U'\u2022', U'\u00E9', U'\u00A0', U'\u0664'}) asked.push_back(c);
    std::mt19937 rng(20270103);
    for (int round = 0; round < 400; ++round) {
        const Text text = generated_text(rng);
        const Document doc(text);
        const dutch::Scan s(doc, lookup_data());
        const auto n = static_cast<std::ptrdiff_t>(doc.size());
        const auto pad = static_cast<std::ptrdiff_t>(dutch::Scan::PAD);
        for (std::ptrdiff_t at = -pad; at < n + pad; ++at) {
            const auto i = static_cast<std::size_t>(at);
            const bool inside = at >= 0 && at < n;
            const Token* t = inside ? &doc[i] : nullptr;
            const std::size_t len = t ? t->end - t->start : 0;
            for (char32_t c : asked) {
                const bool plain = t && t->kind == TokenKind::punct && text[t->start] == c;
                ASSERT_EQ(s.ch(i, c), plain) << "round " << round << " token " << at << " char " << static_cast<unsigned>(c);
            }
            for (std::size_t max_len = 0; max_len <= 3; ++max_len) {
                const bool blank_run = t && t->kind == TokenKind::space && t->newlines == 0;
                const bool plain = blank_run && (len == 1 || (max_len > 1 && len <= max_len));
                ASSERT_EQ(s.inline_space(i, max_len), plain) << "round " << round << " token " << at;
            }
            if (!t || t->kind != TokenKind::word) {
                ASSERT_EQ(s.word_id(i), 0u) << "round " << round << " token " << at;
            }
        }
        // The flags of every word are those of its folded key; equal ids
        // exactly for equal keys.
        for (std::size_t i = 0; i < doc.size(); ++i) {
            if (doc[i].kind != TokenKind::word) continue;
            const std::string k = lexicon_key(doc.view(doc[i]));
            ASSERT_EQ(s.key(i), k);
            const std::uint32_t lf = lookup_data().lookup(k);
            ASSERT_EQ(s.lex_flags(i), lf) << k;
            ASSERT_EQ(s.ctx(i), dutch::word_context_flags(k, lf)) << k;
        }
        for (std::size_t a = 0; a < doc.size(); ++a)
            for (std::size_t b = 0; b < doc.size(); ++b)
                if (doc[a].kind == TokenKind::word && doc[b].kind == TokenKind::word) {
                    ASSERT_EQ(s.word_id(a) == s.word_id(b), s.key(a) == s.key(b))
                        << "round " << round << " tokens " << a << ", " << b;
                }
    }
}

}  // namespace
}  // namespace nimbrel::testing
