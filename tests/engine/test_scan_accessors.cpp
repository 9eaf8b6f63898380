// The one-token tests of a Scan read the per-token bytes (shape, first
// character, word entry) instead of the token and its text. Checked here
// against their plain meaning, read off the document's tokens, at every
// token and in the padding on both sides, on generated text with every
// ASCII character, line ends, runs of blanks and code points outside ASCII.
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lexicon.h"
#include "engine/recognizers/dutch_context.h"

namespace nimbrel::testing {
namespace {

using namespace engine;

const Lexicon& lookup_data() {
    static const Lexicon lex = Lexicon::load(lexicon_path_in(NIMBREL_BUILD_ROOT "/bundled_assets/engine_cache"));
    return lex;
}

Text generated_text(std::mt19937& rng) {
    const std::vector<Text> pieces = {
        U"Zorg", U"zorg", U"ZORG", U"a", U"de", U"12", U" ", U"  ", U"   ", U"\n", U" \n ", U"\r\n", U"\t",
        U"caf\u00E9", U"\u00C9\u00E9n", U"\u00A0", U"\u2028", U"\u2019", U"\u2022", U"\u0664", U"K\u212Aa",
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
        // Equal ids exactly for equal folded keys.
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
