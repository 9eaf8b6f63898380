// A text cut into tokens, shared by every recognizer of one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"

namespace nimbrel::engine {

enum class TokenKind : std::uint8_t {
    word,    // a run of letters (and combining marks)
    number,  // a run of decimal digits
    space,   // a run of whitespace; `newlines` counts the line ends in it
    punct,   // any other single character
};

// One byte per token, for scans that look at every token: the kind in the
// low two bits and what else a scan asks most, so that it need not load the
// token and its first character.
enum TokenShape : std::uint8_t {
    SHAPE_KIND = 0x03,     // TokenKind
    SHAPE_CAP = 0x04,      // a word starting with an upper-case letter
    SHAPE_NEWLINE = 0x08,  // a space with a line end in it
    SHAPE_LEN1 = 0x10,     // one code point long
    SHAPE_ASCII = 0x20,    // every code point below 0x80 (a number: ASCII digits only)
};

// The kind of a token that starts with the ASCII character c: a letter
// starts a word, a digit a number, a blank a space; anything else (NUL and
// the other control characters among them) is a punctuation token of its
// own. The tokenizer and the scans share this one definition.
constexpr TokenKind ascii_kind(char32_t c) {
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return TokenKind::word;
    if (c >= '0' && c <= '9') return TokenKind::number;
    if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return TokenKind::space;
    return TokenKind::punct;
}

struct Token {
    std::uint32_t start;  // code-point offsets into the text
    std::uint32_t end;
    TokenKind kind;
    std::uint8_t newlines;  // for space tokens: line ends inside (capped at 255)
};


class Document {
public:
    // How the text is cut: `fast` takes stretches of ASCII text many code
    // points at a time, `plain` one token at a time; both give the same
    // tokens (tests compare them).
    enum class Cut { fast, plain };
    explicit Document(const Text& text, Cut cut = Cut::fast);

    const Text& text() const { return text_; }
    std::span<const Token> tokens() const { return {tokens_.get(), count_}; }
    // Tokens past either end read as padding: SHAPE_PAD bytes of shape
    // 0xFF (no word, number, space or capital) and first byte 0 on both
    // sides, so that a scan may look a few tokens beyond the text, or at
    // the token before the first (index -1 by wrap-around), without a test.
    static constexpr std::size_t SHAPE_PAD = 64;
    // The TokenShape bits of every token, parallel to tokens().
    const std::uint8_t* shapes() const { return shapes_.get() + SHAPE_PAD; }
    // Per token, parallel to tokens(): its first code point when below 0x80,
    // else 0x80. Scans that test for a character or a word read this byte
    // instead of the token and the text.
    const std::uint8_t* firsts() const { return firsts_.get() + SHAPE_PAD; }
    std::size_t size() const { return count_; }
    const Token& operator[](std::size_t i) const { return tokens_[i]; }

    TextView view(const Token& t) const { return TextView(text_).substr(t.start, t.end - t.start); }
    TextView view(std::size_t start, std::size_t end) const {
        return TextView(text_).substr(start, end - start);
    }
    // The index of the token that contains code point `pos` (the last token
    // for a position past the text). A short walk over the tokens that end
    // in pos's block of BLOCK code points: no search of the whole text.
    std::size_t token_at(std::size_t pos) const;
    static constexpr unsigned BLOCK_BITS = 5;
    static constexpr std::size_t BLOCK = std::size_t(1) << BLOCK_BITS;

    // Key form (folded UTF-8) of token i; computed once and cached.
    const std::string& key(std::size_t i) const;

    bool is_word(std::size_t i) const { return i < count_ && tokens_[i].kind == TokenKind::word; }
    bool is_number(std::size_t i) const { return i < count_ && tokens_[i].kind == TokenKind::number; }
    bool is_space(std::size_t i) const { return i < count_ && tokens_[i].kind == TokenKind::space; }
    // True when token i is the single character c.
    bool is_char(std::size_t i, char32_t c) const {
        return i < count_ && tokens_[i].kind == TokenKind::punct && text_[tokens_[i].start] == c;
    }
    // True when token i is a word starting with an upper-case letter.
    bool is_capitalized(std::size_t i) const;
    // True when every letter of word token i is upper case (and it has two or more).
    bool is_all_caps(std::size_t i) const;

private:
    const Text& text_;
    // The tokens and their bytes are written once, front to back, through
    // plain pointers into buffers allocated without being cleared.
    std::unique_ptr<Token[]> tokens_;
    std::size_t count_ = 0;
    std::unique_ptr<std::uint8_t[]> shapes_;
    std::unique_ptr<std::uint8_t[]> firsts_;
    // Per block of BLOCK code points (and one past the last), the number of
    // tokens that end before it.
    std::unique_ptr<std::uint32_t[]> blocks_;
    mutable std::vector<std::string> keys_;
    mutable std::vector<bool> key_done_;
};

}  // namespace nimbrel::engine
