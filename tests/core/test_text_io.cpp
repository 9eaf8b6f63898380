// Decoding of input files: marks, the zero-byte heuristics and the fallbacks.
#include <gtest/gtest.h>

#include "base/error.h"
#include "anonymizer/text_io.h"
#include "support/test_support.h"

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

std::string utf16(const std::u16string& s, bool le) {
    std::string out;
    for (char16_t c : s) {
        const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        out += le ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

std::string utf32(const std::u32string& s, bool le) {
    std::string out;
    for (char32_t c : s)
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<char>(le ? (c >> (8 * k)) & 0xFF : (c >> (8 * (3 - k))) & 0xFF));
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

}  // namespace

TEST(ReadTextSmart, DecodesEveryEncoding) {
    const std::u32string word = U"Pati\u00EBnt \u20AC5 \U0001F4C1\r\nregel";
    const std::u16string word16 = u"Pati\u00EBnt \u20AC5 \U0001F4C1\r\nregel";
    const std::vector<DecodeCase> cases = {
        {"utf8 with mark", "\xEF\xBB\xBF" + to_utf8(word), word},
        {"utf8 without mark", to_utf8(word), word},
        {"utf16le mark", "\xFF\xFE" + utf16(word16, true), word},
        {"utf16be mark", "\xFE\xFF" + utf16(word16, false), word},
        {"utf32le mark", std::string("\xFF\xFE\0\0", 4) + utf32(word, true), word},
        {"utf32be mark", std::string("\0\0\xFE\xFF", 4) + utf32(word, false), word},
        {"utf16le no mark", utf16(u"Jansen woont in Delft", true), U"Jansen woont in Delft"},
        {"utf32le no mark", utf32(U"Jansen", true), U"Jansen"},
        {"utf32be no mark", utf32(U"Jansen", false), U"Jansen"},
        // Without a mark the zero bytes choose the byte order: text in the
        // other order often decodes without a flaw, as CJK characters.
        {"utf16be no mark", utf16(u"Bert Smid, BSN 111222333", false), U"Bert Smid, BSN 111222333"},
        {"utf16be no mark, some non-ascii", utf16(u"Één coördinator", false),
         U"Één coördinator"},
        {"utf32be no mark, astral", utf32(U"📁 map", false), U"📁 map"},
        {"windows-1252 euro", "prijs \x80 5 caf\xE9", U"prijs \u20AC 5 caf\u00E9"},
        {"latin1 when 1252 has a hole", "\x80\x81\xE9", U"\u0080\u0081\u00E9"},
        {"empty file", "", U""},
        {"mark later stays", "a\xEF\xBB\xBF" "b", U"a\uFEFFb"},
        {"cr lf kept", "a\r\nb\rc\n", U"a\r\nb\rc\n"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto path = dir.write("in.txt", c.bytes);
        EXPECT_EQ(read_text_smart(path), c.expected) << c.name;
    }
}

TEST(ReadTextSmart, FlawAfterAMarkIsAnError) {
    TempDir dir;
    const std::vector<std::string> flawed = {
        "\xEF\xBB\xBF" "abc\xFF",                          // utf-8 mark, bad byte
        std::string("\xFF\xFE\0\0a\0\0", 7),               // utf-32 LE, not a multiple of four
        "\xFF\xFE" "a",                                    // utf-16 LE, odd length
        "\xFE\xFF\xD8\x00\x00\x41",                        // utf-16 BE, unpaired high surrogate
        std::string("\x00\x00\xFE\xFF\x00\x11\x00\x00", 8) // utf-32 BE, above U+10FFFF
    };
    for (const auto& bytes : flawed) EXPECT_THROW(read_text_smart(dir.write("in.txt", bytes)), Error);
}

TEST(ReadTextSmart, FfFe0000IsUtf32EvenWhenMeantAsUtf16) {
    TempDir dir;
    // UTF-16 LE mark, then U+0000 and "A": read as UTF-32 LE -> one unit 0x00000041.
    EXPECT_EQ(read_text_smart(dir.write("a", std::string("\xFF\xFE\0\0A\0\0\0", 8))), U"A");
}

TEST(ReadTextSmart, ZeroByteThresholds) {
    TempDir dir;
    // Ten bytes, exactly two zeros (one fifth): no UTF-16 attempt; valid UTF-8.
    const std::string fifth("ab\0cdefg\0h", 10);
    EXPECT_EQ(read_text_smart(dir.write("a", fifth)), Text(U"ab\0cdefg\0h", 10));
    // Exactly half zeros: UTF-16 attempts only (UTF-32 would also succeed on 8 bytes).
    const std::string half("A\0B\0C\0D\0", 8);
    EXPECT_EQ(read_text_smart(dir.write("b", half)), U"ABCD");
    // More than half: UTF-32 LE first.
    const std::string most("A\0\0\0B\0\0\0", 8);
    EXPECT_EQ(read_text_smart(dir.write("c", most)), U"AB");
    // Zeros at even offsets say big-endian; an even split stays little-endian.
    EXPECT_EQ(read_text_smart(dir.write("d", std::string("\0A\0B", 4))), U"AB");
    EXPECT_EQ(read_text_smart(dir.write("e", std::string("\0A\x41\0", 4))), U"\u4100\u0041");
}

TEST(ReadTextSmart, Utf8MarkThenBadByteFailsButWithoutMarkFallsThrough) {
    TempDir dir;
    EXPECT_THROW(read_text_smart(dir.write("a", "\xEF\xBB\xBFzo\xE9")), Error);
    EXPECT_EQ(read_text_smart(dir.write("b", "zo\xE9")), U"zo\u00E9");
}

TEST(ReadTextSmart, UnreadableFileIsAnError) {
    TempDir dir;
    EXPECT_THROW(read_text_smart((dir.path() / "missing.txt").string()), Error);
    EXPECT_THROW(read_text_smart(dir.str()), Error);
}

TEST(StrictDecoders, RejectWhatTheStandardForbids) {
    const std::vector<std::string> bad_utf8 = {
        "\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xF8\x88\x80\x80\x80"};
    for (const auto& b : bad_utf8) EXPECT_FALSE(decode_utf8_strict(b).has_value()) << b.size();
    EXPECT_FALSE(decode_utf16(std::string("\x00\xDC", 2), true).has_value());  // lone low surrogate
    EXPECT_EQ(*decode_utf16(std::string("\x3D\xD8\x01\xDC", 4), true), U"\U0001F401");
    EXPECT_FALSE(decode_utf32(std::string("\x00\xD8\x00\x00", 4), true).has_value());
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(decode_windows_1252(std::string(1, static_cast<char>(b))).has_value());
}

TEST(AppendUtf8, SameBytesAsTheTextBaseEncoder) {
    // Lengths around the four-character ASCII steps, every UTF-8 length, a
    // lone surrogate and the last code point, at the start, middle and end.
    std::vector<std::u32string> texts = {
        U"", U"a", U"abc", U"abcd", U"abcde", U"\u00EB", U"abc\u00EBdefg\u20AC",
        U"\U0001F4C1abcd", U"abcdefg\U0001F4C1", std::u32string(1, char32_t(0xD800)) + U"xyz",
        U"regel\r\n\u00E9\u00E9\u00E9\u00E9 \u4E2D\u6587 " + std::u32string(1, char32_t(0x10FFFF)),
    };
    // Long runs of longer characters, so that the output grows many times.
    for (const std::u32string unit : {U"\u00E9", U"\u4E2D", U"\U0001F4C1", U"ab\u00EBc\U0001F4C1"}) {
        std::u32string t;
        for (int i = 0; i < 3000; ++i) t += unit;
        texts.push_back(t);
    }
    for (const auto& t : texts) {
        std::string out = "voor";
        append_utf8(t, out);
        EXPECT_EQ(out, "voor" + to_utf8(t)) << to_utf8(t);
    }
}
