// Tokens of a document: kinds, spans, line ends in spaces and the per-token
// shape and first-character bytes, around single blanks and runs of spaces.
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/document.h"

namespace nimbrel::engine {
namespace {

// One token as "w:Tessa" (word), "n:12", "p:," (punct) or "s1" (a space with
// one line end; "s0" without), with "^" after a word that starts upper case.
std::string describe(const Document& doc, std::size_t i) {
    const Token& t = doc[i];
    const std::uint8_t shape = doc.shapes()[i];
    EXPECT_EQ(shape & SHAPE_KIND, static_cast<std::uint8_t>(t.kind));
    EXPECT_EQ((shape & SHAPE_LEN1) != 0, t.end - t.start == 1);
    bool ascii = true;
    for (std::size_t p = t.start; p < t.end; ++p) ascii = ascii && doc.text()[p] < 0x80;
    EXPECT_EQ((shape & SHAPE_ASCII) != 0, ascii) << to_utf8(doc.view(t));
    const char32_t first = doc.text()[t.start];
    EXPECT_EQ(doc.firsts()[i], first < 0x80 ? first : 0x80);
    std::string d;
    switch (t.kind) {
        case TokenKind::space:
            EXPECT_EQ((shape & SHAPE_NEWLINE) != 0, t.newlines > 0);
            d += 's';
            d += std::to_string(t.newlines);
            d += 'x';
            d += std::to_string(t.end - t.start);
            return d;
        case TokenKind::word: d += "w:"; break;
        case TokenKind::number: d += "n:"; break;
        case TokenKind::punct: d += "p:"; break;
    }
    d += to_utf8(doc.view(t));
    if (shape & SHAPE_CAP) d += '^';
    return d;
}

TEST(DocumentTokens, SpacesWordsAndLineEnds) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"Tessa ging", {"w:Tessa^", "s0x1", "w:ging"}},
        {"a ", {"w:a", "s0x1"}},
        {" b", {"s0x1", "w:b"}},
        {"a  b", {"w:a", "s0x2", "w:b"}},
        {"a \nb", {"w:a", "s1x2", "w:b"}},
        {"a\r\n\r\nb", {"w:a", "s2x4", "w:b"}},
        {"a \tb", {"w:a", "s0x2", "w:b"}},
        {"a \xC2\xA0" "b", {"w:a", "s0x2", "w:b"}},  // blank and no-break space
        {"12 mrt,3", {"n:12", "s0x1", "w:mrt", "p:,", "n:3"}},
        {"Één x", {"w:Één^", "s0x1", "w:x"}},
        {" ", {"s0x1"}},
        // A run that a character of another script ends, or that holds one.
        {"Jan\u2019s caf\u00E9", {"w:Jan^", "p:\u2019", "w:s", "s0x1", "w:caf\u00E9"}},
        {"nr \u0664\u0665 12\u00A0", {"w:nr", "s0x1", "n:\u0664\u0665", "s0x1", "n:12", "s0x1"}},
        // More tokens than half the code points, and a word that runs on
        // past a stretch of the text cut at once.
        {"a.b,c;d", {"w:a", "p:.", "w:b", "p:,", "w:c", "p:;", "w:d"}},
        {"......Boterbloemstraat", {"p:.", "p:.", "p:.", "p:.", "p:.", "p:.", "w:Boterbloemstraat^"}},
    };
    for (const auto& c : cases) {
        const Text text = from_utf8(c.text);
        const Document doc(text);
        std::vector<std::string> got;
        for (std::size_t i = 0; i < doc.size(); ++i) got.push_back(describe(doc, i));
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

// Dense ASCII texts of every length up to 60, against a plain count: a new
// token starts at every punctuation mark and wherever the kind changes; the
// tokens cover the text without gap or overlap.
TEST(DocumentTokens, DenseTextsAgreeWithPlainCount) {
    const std::string alphabet = ".,a1 B-9x";
    for (std::size_t n = 0; n <= 60; ++n)
        for (std::size_t seed = 0; seed < 9; ++seed) {
            std::string s;
            for (std::size_t k = 0; k < n; ++k) s += alphabet[(k * k * 7 + seed * (k + 3)) % alphabet.size()];
            const Text text = from_utf8(s);
            const Document doc(text);
            const auto kind = [](char c) {
                if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return 0;
                if (c >= '0' && c <= '9') return 1;
                return c == ' ' ? 2 : 3;
            };
            std::size_t expected = 0;
            for (std::size_t k = 0; k < n; ++k)
                if (k == 0 || kind(s[k]) == 3 || kind(s[k]) != kind(s[k - 1])) ++expected;
            ASSERT_EQ(doc.size(), expected) << s;
            std::size_t at = 0;
            for (std::size_t i = 0; i < doc.size(); ++i) {
                ASSERT_EQ(doc[i].start, at) << s;
                at = doc[i].end;
            }
            EXPECT_EQ(at, n) << s;
        }
}

// The fast cut of `text` gives what the plain one gives: tokens, shapes and
// first bytes (padding included) and token_at.
void expect_same_cut(const Text& text, int round) {
    const Document fast(text, Document::Cut::fast), plain(text, Document::Cut::plain);
    ASSERT_EQ(fast.size(), plain.size()) << "round " << round;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const Token &f = fast[i], &p = plain[i];
        ASSERT_TRUE(f.start == p.start && f.end == p.end && f.kind == p.kind && f.newlines == p.newlines)
            << "round " << round << " token " << i;
    }
    const auto pad = static_cast<std::ptrdiff_t>(Document::SHAPE_PAD);
    for (std::ptrdiff_t i = -pad; i < static_cast<std::ptrdiff_t>(fast.size()) + pad; ++i) {
        ASSERT_EQ(fast.shapes()[i], plain.shapes()[i]) << "round " << round << " token " << i;
        ASSERT_EQ(fast.firsts()[i], plain.firsts()[i]) << "round " << round << " token " << i;
    }
    for (std::size_t pos = 0; pos <= text.size(); ++pos)
        ASSERT_EQ(fast.token_at(pos), plain.token_at(pos)) << "round " << round << " pos " << pos;
}

// The fast cut against the plain one on generated texts: stretches of
// ASCII of every kind longer than the fast cut's window, line ends of every
// sort (CR LF across the window's edge), code points outside ASCII (letters,
// digits, spaces, marks, values beyond Unicode and where 16 bits saturate)
// alone, often, or in words that run across windows,
// runs that start or end on a window's edge, and texts dense enough in
// tokens that the room for them must grow.
TEST(DocumentTokens, FastCutAgreesWithPlainCut) {
    const std::vector<Text> ascii = {
        U"a",   U"Tessa", U"ZORG", U"7",    U"2024", U" ",    U"  ",   U"\t",   U"\r\n", U"\n",
        U"\r", U"\v\f", U"\x1C", U"\x1F", U"\x1B", U"\x0E", U"\x08", U".",    U",",      U"-",
        U"@",   U"[",     U"`",    U"{",    U"/",    U":",    Text(1, U'\0'), Text(70, U'x'), Text(65, U' '),
        Text(64, U'9'), Text(63, U'.'), Text(40, U'\n'),
    };
    const std::vector<Text> other = {
        U"\u00E9", U"\u00C9", U"\u00A0", U"\u2028", U"\u0085", U"\u0664", U"\u4E2D", U"\u0301", U"\u2019",
        Text(1, char32_t(0x80000000u)), Text(1, char32_t(0xFFFFFFFFu)), Text(1, char32_t(0x7FFFFFFFu)),
        Text(1, char32_t(0x8000u)), Text(70, U'\u00EB'),
    };
    std::mt19937 rng(20240917);
    for (int round = 0; round < 3000; ++round) {
        Text text;
        const std::size_t parts = rng() % 120;
        // Some rounds dense in punctuation; now and then a code point
        // outside ASCII, in some rounds often.
        const bool dense = rng() % 4 == 0;
        const unsigned foreign = rng() % 3 == 0 ? 3 : 40;
        for (std::size_t k = 0; k < parts; ++k) {
            if (dense && rng() % 2) text += U".";
            else if (rng() % foreign == 0) text += other[rng() % other.size()];
            else text += ascii[rng() % ascii.size()];
        }
        expect_same_cut(text, round);
    }
}

// token_at against a plain search over every token, on texts whose tokens
// run across several blocks of the index (long words, numbers and spaces),
// fill blocks with one-character tokens, or end on a block's edge, and past
// the end of the text.
TEST(DocumentTokens, TokenAtAgreesWithPlainSearch) {
    const std::vector<std::string> pieces = {"a", ".", " ", "12", "Boterbloemstraat", std::string(70, 'x'),
                                             std::string(33, ' '), std::string(40, '7'), "\n", "\xC3\xA9"};
    for (std::size_t seed = 0; seed < 60; ++seed) {
        std::string s;
        for (std::size_t k = 0; k < seed * 3; ++k) s += pieces[(k * k * 5 + seed * (k + 1)) % pieces.size()];
        const Text text = from_utf8(s);
        const Document doc(text);
        for (std::size_t pos = 0; pos < text.size() + 3; ++pos) {
            std::size_t plain = 0;
            while (plain + 1 < doc.size() && doc[plain + 1].start <= pos) ++plain;
            if (doc.size() == 0) plain = static_cast<std::size_t>(-1);
            ASSERT_EQ(doc.token_at(pos), plain) << "seed " << seed << " pos " << pos;
        }
    }
}

}  // namespace
}  // namespace nimbrel::engine
