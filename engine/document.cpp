#include "engine/document.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unicode/uchar.h>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "base/platform.h"
#include "base/unicode.h"
#include "engine/lexicon.h"

namespace nimbrel::engine {

namespace {

// Token kinds of the ASCII characters, looked up instead of tested.
struct AsciiKinds {
    TokenKind kind[128];
    constexpr AsciiKinds() : kind() {
        for (int c = 0; c < 128; ++c) kind[c] = ascii_kind(static_cast<char32_t>(c));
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

#if defined(__SSE2__) || defined(_M_X64)

// The shape of a token of ASCII code points by its first one, without the
// length and line-end bits.
struct AsciiShapes {
    std::uint8_t shape[128];
    constexpr AsciiShapes() : shape() {
        for (int c = 0; c < 128; ++c) {
            shape[c] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(ASCII_KINDS.kind[c]) | SHAPE_ASCII);
            if (c >= 'A' && c <= 'Z') shape[c] |= SHAPE_CAP;
        }
    }
};
constexpr AsciiShapes ASCII_SHAPES;

// The line ends in the whitespace token [s, e), CR LF as one, as
// space_run_end counts them.
std::uint32_t line_ends(const char32_t* begin, std::uint32_t s, std::uint32_t e) {
    char32_t prev = begin[s];
    std::uint32_t nl = is_line_end(prev) ? 1 : 0;
    for (std::uint32_t i = s + 1; i < e; ++i) {
        const char32_t x = begin[i];
        if (is_line_end(x) && !(x == U'\n' && prev == U'\r')) ++nl;
        prev = x;
    }
    return nl;
}

// The bits below bit x (x < 64).
inline std::uint64_t below(std::uint32_t x) { return (std::uint64_t(1) << x) - 1; }

// The code points looked at together by cut_ascii_windows.
constexpr std::size_t WINDOW = 64;

// The kinds of the WINDOW code points at p, one bit each (bit i for p + i):
// letters, digits and whitespace; the rest is punctuation. False when one
// of them is not ASCII.
struct WindowKinds {
    std::uint64_t word, number, space;
};

inline bool ascii_window(const char32_t* p, WindowKinds& w) {
    const auto* v = reinterpret_cast<const __m128i*>(p);
    __m128i any = _mm_setzero_si128();
    for (int i = 0; i < 16; ++i) any = _mm_or_si128(any, _mm_loadu_si128(v + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, _mm_set1_epi32(~0x7F)), _mm_setzero_si128())) != 0xFFFF)
        return false;
    const auto between = [](__m128i b, char lo, char hi) {
        return _mm_and_si128(_mm_cmpgt_epi8(b, _mm_set1_epi8(static_cast<char>(lo - 1))),
                             _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(hi + 1)), b));
    };
    w = WindowKinds{0, 0, 0};
    for (int g = 0; g < 4; ++g) {
        // Sixteen code points below 0x80 narrowed to bytes.
        const __m128i lo = _mm_packs_epi32(_mm_loadu_si128(v + 4 * g), _mm_loadu_si128(v + 4 * g + 1));
        const __m128i hi = _mm_packs_epi32(_mm_loadu_si128(v + 4 * g + 2), _mm_loadu_si128(v + 4 * g + 3));
        const __m128i b = _mm_packus_epi16(lo, hi);
        // The kinds of ASCII_KINDS.
        const __m128i letter = between(_mm_or_si128(b, _mm_set1_epi8(0x20)), 'a', 'z');
        const __m128i digit = between(b, '0', '9');
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(' ')),
                                           _mm_or_si128(between(b, 0x09, 0x0D), between(b, 0x1C, 0x1F)));
        const unsigned shift = 16 * static_cast<unsigned>(g);
        w.word |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(letter))) << shift;
        w.number |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(digit))) << shift;
        w.space |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(blank))) << shift;
    }
    return true;
}

// Cuts the text from p (a token start) on into tokens WINDOW code points at
// a time, while the next WINDOW code points are ASCII and lie before `end`
// and there is room (below `cap`) for as many tokens: a token starts at each
// punctuation mark and where a run of letters, digits or whitespace begins.
// The token still open when it stops is not written: p moves to its start,
// `reached` to the first code point not looked at. Returns the new count.
// The tokens are written as cut_tokens writes them.
std::size_t cut_ascii_windows(const char32_t*& p, const char32_t* end, const char32_t* begin, TokenSink& sink,
                              std::size_t count, std::size_t cap, const char32_t*& reached) {
    // Held here, not in the sink: the byte stores could change the sink.
    Token* const toks = sink.toks;
    std::uint8_t* const shapes = sink.shapes;
    std::uint8_t* const firsts = sink.firsts;
    std::uint32_t* const blocks = sink.blocks;
    const char32_t* w = p;
    // The open token starts at p; each start found closes it and opens the
    // next. The kinds of the code point before w, when part of it.
    auto open = static_cast<std::uint32_t>(p - begin);
    std::uint64_t carry_word = 0, carry_number = 0, carry_space = 0;
    std::uint64_t skip = 1;  // the start at p, which is open already
    std::size_t k = count;
    WindowKinds kinds;
    while (static_cast<std::size_t>(end - w) >= WINDOW && cap - k >= WINDOW && ascii_window(w, kinds)) {
        const std::uint64_t punct = ~(kinds.word | kinds.number | kinds.space);
        std::uint64_t starts = punct | (kinds.word & ~((kinds.word << 1) | carry_word)) |
                               (kinds.number & ~((kinds.number << 1) | carry_number)) |
                               (kinds.space & ~((kinds.space << 1) | carry_space));
        starts &= ~skip;
        skip = 0;
        carry_word = kinds.word >> 63;
        carry_number = kinds.number >> 63;
        carry_space = kinds.space >> 63;
        const auto base = static_cast<std::uint32_t>(w - begin);
        w += WINDOW;
        // Closes the open token at each start of `bits` and opens the next.
        const auto close = [&](std::uint64_t bits) {
            for (; bits != 0; bits &= bits - 1) {
                const std::uint32_t e = base + static_cast<std::uint32_t>(std::countr_zero(bits));
                const std::uint32_t s = open;
                const char32_t c = begin[s];
                std::uint8_t shape = ASCII_SHAPES.shape[c];
                if (e == s + 1) shape |= SHAPE_LEN1;
                std::uint32_t nl = 0;
                // Most spaces are one blank, which holds no line end.
                if ((shape & SHAPE_KIND) == std::uint8_t(TokenKind::space) && (c != U' ' || e != s + 1))
                    nl = line_ends(begin, s, e);
                if (nl > 0) shape |= SHAPE_NEWLINE;
                toks[k] = Token{s, e, static_cast<TokenKind>(shape & SHAPE_KIND),
                                static_cast<std::uint8_t>(std::min<std::uint32_t>(nl, 255))};
                shapes[k] = shape;
                firsts[k] = static_cast<std::uint8_t>(c);
                ++k;
                open = e;
            }
        };
        // The block index: the window holds two block edges, the first
        // `edge` code points in (1 to BLOCK); as many tokens end before an
        // edge as are closed before it. No token that comes later ends
        // before it.
        static_assert(WINDOW == 2 * Document::BLOCK);
        const std::uint32_t edge = Document::BLOCK - (base & (Document::BLOCK - 1));
        const std::uint64_t first = below(edge), second = edge == Document::BLOCK ? ~std::uint64_t(0)
                                                                                   : below(edge + Document::BLOCK);
        close(starts & first);
        blocks[(base + edge) >> Document::BLOCK_BITS] = static_cast<std::uint32_t>(k);
        close(starts & second & ~first);
        blocks[((base + edge) >> Document::BLOCK_BITS) + 1] = static_cast<std::uint32_t>(k);
        close(starts & ~second);
    }
    reached = w;
    p = begin + open;
    return k;
}

#endif

}  // namespace

Document::Document(const Text& text, [[maybe_unused]] Cut cut) : text_(text) {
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
        // room for tokens: no token needs a test of the room. Where the fast
        // cut stops, the plain one goes on at least past what stopped it.
        const char32_t* reached = end;
#if defined(__SSE2__) || defined(_M_X64)
        if (cut == Cut::fast) {
            count = cut_ascii_windows(p, end, begin, sink, count, cap, reached);
            reached = reached + std::min<std::size_t>(WINDOW, static_cast<std::size_t>(end - reached));
        }
#endif
        const auto stretch = static_cast<std::size_t>(reached - p);
        const std::size_t room = cap - count;
        const char32_t* const stop = p + std::min(room, stretch);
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
