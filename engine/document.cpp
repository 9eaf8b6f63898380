#include "engine/document.h"

#include <algorithm>
#include <cstdint>
#include <unicode/uchar.h>

#include "base/platform.h"
#include "base/unicode.h"
#include "engine/lexicon.h"

namespace nimbrel::engine {

namespace {

// Token kinds of the ASCII characters, looked up instead of tested.
struct AsciiKinds {
    TokenKind kind[128];
    constexpr AsciiKinds() : kind() {
        for (int c = 0; c < 128; ++c) {
            if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') kind[c] = TokenKind::word;
            else if (c >= '0' && c <= '9') kind[c] = TokenKind::number;
            else if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) kind[c] = TokenKind::space;
            else kind[c] = TokenKind::punct;
        }
    }
};
constexpr AsciiKinds ASCII_KINDS;

TokenKind classify_other(char32_t c) {
    if (is_whitespace(c)) return TokenKind::space;
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    if (mask & (U_GC_L_MASK | U_GC_M_MASK)) return TokenKind::word;
    if (mask & U_GC_ND_MASK) return TokenKind::number;
    return TokenKind::punct;
}

inline TokenKind classify(char32_t c) { return c < 0x80 ? ASCII_KINDS.kind[c] : classify_other(c); }

bool is_line_end(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C;
}

// The end of the run of code points of kind k (a word or a number) that
// goes on at p. The text ends in a NUL, which is punctuation: every run
// stops there without a test for the end. `ascii` is cleared when a code
// point of the run is not ASCII.
inline const char32_t* run_end(const char32_t* p, TokenKind k, bool& ascii) {
    for (;; ++p) {
        const char32_t c = *p;
        if (c < 0x80) {
            if (ASCII_KINDS.kind[c] != k) return p;
        } else {
            if (classify_other(c) != k) return p;
            ascii = false;
        }
    }
}

// The end of the run of whitespace that goes on at p (stopped by the NUL
// at the end as above); `newlines` counts the line ends in it (CR LF as
// one), `prev` is the code point before p.
const char32_t* space_run_end(const char32_t* p, char32_t prev, std::uint32_t& newlines, bool& ascii) {
    for (; classify(*p) == TokenKind::space; ++p) {
        if (is_line_end(*p) && !(*p == U'\n' && prev == U'\r')) ++newlines;
        if (*p >= 0x80) ascii = false;
        prev = *p;
    }
    return p;
}

// Where the tokens go: the three arrays parallel to the tokens, and the
// block index of Document::token_at: entry b + 1 is set to k + 1 by every
// token k that ends in block b, so that once the tokens are cut, an entry
// that was set holds the number of tokens that end before its block.
struct TokenSink {
    Token* toks;
    std::uint8_t* shapes;
    std::uint8_t* firsts;
    std::uint32_t* blocks;
};

// Marks an entry of the block index that no token set.
constexpr std::uint32_t NO_ENTRY = 0xFFFFFFFFu;

// Cuts the code points from p on into tokens, written from index `count`
// of the arrays of `sink`, until a token starts at or after `stop` (a token
// may run past it). Each token takes at least one code point, so the arrays
// need room for stop - p more tokens. Returns the new count; p moves past
// the last token.
std::size_t cut_tokens(const char32_t*& p, const char32_t* stop, const char32_t* begin, TokenSink& sink,
                       std::size_t count) {
    Token* const toks = sink.toks;
    std::uint8_t* const shapes = sink.shapes;
    std::uint8_t* const firsts = sink.firsts;
    std::uint32_t* const blocks = sink.blocks;
    const char32_t* q = p;
    std::size_t k = count;
    while (q < stop) {
        const char32_t* const at = q;
        const char32_t c = *q++;
        const TokenKind kind = classify(c);
        std::uint32_t nl = 0;
        std::uint8_t shape = static_cast<std::uint8_t>(kind);
        bool ascii = c < 0x80;
        switch (kind) {
            case TokenKind::word:
                q = run_end(q, kind, ascii);
                if (c < 0x80 ? (c >= 'A' && c <= 'Z') : is_uppercase_letter(c)) shape |= SHAPE_CAP;
                break;
            case TokenKind::number:
                q = run_end(q, kind, ascii);
                break;
            case TokenKind::space:
                // Most spaces are one blank between two words.
                if (c == U' ' && classify(*q) != TokenKind::space) break;
                if (is_line_end(c)) ++nl;
                q = space_run_end(q, c, nl, ascii);
                if (nl > 0) shape |= SHAPE_NEWLINE;
                break;
            case TokenKind::punct:
                break;
        }
        if (q == at + 1) shape |= SHAPE_LEN1;
        if (ascii) shape |= SHAPE_ASCII;
        const auto end = static_cast<std::uint32_t>(q - begin);
        toks[k] = Token{static_cast<std::uint32_t>(at - begin), end, kind,
                        static_cast<std::uint8_t>(std::min<std::uint32_t>(nl, 255))};
        shapes[k] = shape;
        firsts[k] = static_cast<std::uint8_t>(c < 0x80 ? c : 0x80);
        ++k;
        blocks[(end >> Document::BLOCK_BITS) + 1] = static_cast<std::uint32_t>(k);
    }
    p = q;
    return k;
}

}  // namespace

Document::Document(const Text& text) : text_(text) {
    const std::size_t n = text.size();
    // Clinical text averages about one token per 2.6 code points; room for
    // one per two is made first, and for one per code point (the most there
    // can be) should the text need more.
    std::size_t cap = n / 2 + 1;
    tokens_ = std::make_unique_for_overwrite<Token[]>(cap);
    shapes_ = std::make_unique_for_overwrite<std::uint8_t[]>(cap + 2 * SHAPE_PAD);
    firsts_ = std::make_unique_for_overwrite<std::uint8_t[]>(cap + 2 * SHAPE_PAD);
    const std::size_t entries = (n >> BLOCK_BITS) + 2;
    blocks_ = std::make_unique_for_overwrite<std::uint32_t[]>(entries);
    std::fill_n(blocks_.get(), entries, NO_ENTRY);
    blocks_[0] = 0;
    platform::advise_huge_pages(tokens_.get(), cap * sizeof(Token));
    // The text's own terminating NUL ends every run of letters, digits or
    // whitespace.
    const char32_t* const begin = text.c_str();
    const char32_t* const end = begin + n;
    const char32_t* p = begin;
    std::size_t count = 0;
    TokenSink sink{tokens_.get(), shapes_.get() + SHAPE_PAD, firsts_.get() + SHAPE_PAD, blocks_.get()};
    for (;;) {
        // The text is cut in stretches of no more code points than there is
        // room for tokens: no token needs a test of the room.
        const std::size_t room = cap - count;
        const char32_t* const stop = p + std::min<std::size_t>(room, static_cast<std::size_t>(end - p));
        count = cut_tokens(p, stop, begin, sink, count);
        if (p >= end) break;
        if (count == cap) {
            const std::size_t bigger = n + 1;
            auto t = std::make_unique_for_overwrite<Token[]>(bigger);
            auto sh = std::make_unique_for_overwrite<std::uint8_t[]>(bigger + 2 * SHAPE_PAD);
            auto fi = std::make_unique_for_overwrite<std::uint8_t[]>(bigger + 2 * SHAPE_PAD);
            std::copy(tokens_.get(), tokens_.get() + count, t.get());
            std::copy(shapes_.get() + SHAPE_PAD, shapes_.get() + SHAPE_PAD + count, sh.get() + SHAPE_PAD);
            std::copy(firsts_.get() + SHAPE_PAD, firsts_.get() + SHAPE_PAD + count, fi.get() + SHAPE_PAD);
            tokens_ = std::move(t);
            shapes_ = std::move(sh);
            firsts_ = std::move(fi);
            sink.toks = tokens_.get();
            sink.shapes = shapes_.get() + SHAPE_PAD;
            sink.firsts = firsts_.get() + SHAPE_PAD;
            cap = bigger;
        }
    }
    count_ = count;
    // A block that no token ends in lies inside a long token: as many
    // tokens end before it as before the block in front.
    for (std::size_t b = 1; b < entries; ++b)
        if (blocks_[b] == NO_ENTRY) blocks_[b] = blocks_[b - 1];
    // The padding on both sides (see SHAPE_PAD).
    std::fill_n(shapes_.get(), SHAPE_PAD, std::uint8_t(0xFF));
    std::fill_n(firsts_.get(), SHAPE_PAD, std::uint8_t(0));
    std::fill_n(shapes_.get() + SHAPE_PAD + count_, SHAPE_PAD, std::uint8_t(0xFF));
    std::fill_n(firsts_.get() + SHAPE_PAD + count_, SHAPE_PAD, std::uint8_t(0));
}

std::size_t Document::token_at(std::size_t pos) const {
    // Past the text: the last token (none: -1).
    if (pos >= text_.size()) return count_ - 1;
    // The tokens cover the text without gaps: the one that holds pos is the
    // first that ends after it, after those that end before its block. The
    // last token ends after pos.
    std::size_t k = blocks_[pos >> BLOCK_BITS];
    while (tokens_[k].end <= pos) ++k;
    return k;
}

const std::string& Document::key(std::size_t i) const {
    // The cache is made on first use: recognizers that never ask for keys
    // do not pay for a string per token.
    if (keys_.empty()) {
        keys_.resize(count_);
        key_done_.assign(count_, false);
    }
    if (!key_done_[i]) {
        keys_[i] = lexicon_key(view(tokens_[i]));
        key_done_[i] = true;
    }
    return keys_[i];
}

bool Document::is_capitalized(std::size_t i) const {
    return is_word(i) && is_uppercase_letter(text_[tokens_[i].start]);
}

bool Document::is_all_caps(std::size_t i) const {
    if (!is_word(i)) return false;
    const Token& t = tokens_[i];
    if (t.end - t.start < 2) return false;
    for (std::size_t p = t.start; p < t.end; ++p)
        if (is_letter(text_[p]) && !is_uppercase_letter(text_[p])) return false;
    return true;
}

}  // namespace nimbrel::engine
