// Shared ground for the recognizers of names, places and institutions: a
// per-call view of the tokens with cached lexicon flags, the Dutch context
// words (titles, relation words, prepositions of place, institution types,
// ...) and small token-walking helpers.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "base/unicode.h"
#include "engine/document.h"
#include "engine/lexicon.h"
#include "engine/recognizer.h"

namespace nimbrel::engine::dutch {

inline constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// Categories of context words (a word may have several).
enum CtxFlag : std::uint32_t {
    CW_TITLE = 1u << 0,        // dhr, mw, dr, prof, ... (abbreviated, dot optional)
    CW_COURTESY = 1u << 1,     // heer, mevrouw, meneer, amice
    CW_RELATION = 1u << 2,     // dochter, zoon, echtgenote, buurvrouw, ...
    CW_ROLE = 1u << 3,         // verpleegkundige, fysiotherapeut, juf, ...
    CW_LABEL = 1u << 4,        // patiënt, naam, betreft: a person field before ':'
    CW_PLACE_PREP = 1u << 5,   // te, in, uit, woonachtig, geboren, ...
    CW_INFIX = 1u << 6,        // van, de, der, ter, 't, el, ...
    CW_INST_TYPE = 1u << 7,    // ziekenhuis, apotheek, huisartsenpraktijk, ...
    CW_STREET_QUAL = 1u << 8,  // burgemeester, lange, prins, ... may begin a street name
    CW_STREET_TYPE = 1u << 9,  // laan, straat, plein, ... a street word on its own
    CW_EPONYM_HEAD = 1u << 10, // ziekte, syndroom, teken, test, ... "X van <name>"
    CW_MONTH_DAY = 1u << 11,   // month and weekday names and abbreviations
    CW_NOT_PLACE = 1u << 12,   // provinces and regions: never a place find
    CW_NOT_GIVEN = 1u << 13,   // words that never start a person's name (sint, prins, ...)
    CW_DIRECTION = 1u << 14,   // noord, zuid, oost, west, midden, centrum: parts of names
    CW_INST_QUAL = 1u << 15,   // medisch, academisch, algemeen: begins an institution name
    CW_WORK_PREP = 1u << 16,   // werkt/werkzaam ... bij: an employer follows
    CW_GREETING = 1u << 17,    // beste, geachte, lieve, waarde: a name may follow
    CW_FUNCTION = 1u << 18,    // function words and frequent adverbs/verbs: never a name
    // Derived from the word's ending, not from the table:
    CW_ROLE_SUFFIX = 1u << 19,    // kinderarts, wijkverpleegkundige, fysiotherapeut
    CW_INST_COMPOUND = 1u << 20,  // a type word or a compound of one (institution_type_word)
    CW_INST_BARE = 1u << 21,      // ... that is a type word itself
    CW_STREET_SUFFIX = 1u << 22,  // ends in a street word (has_street_suffix)
    // From the table again: words that follow an eponym in the name of a
    // scale, test or sign ("Rating Scale", "Inventory", "Index", "Score").
    CW_SCALE_WORD = 1u << 23,
};

// Context flags including those derived from the ending (slower; cached by Scan).
std::uint32_t context_flags_full(std::string_view key);

// The context flags Scan gives a word with the lexicon flags `lex_flags`:
// those of context_flags_full, less what the ending says of a listed surname.
std::uint32_t word_context_flags(std::string_view key, std::uint32_t lex_flags);

// The context categories of a key (folded word), 0 when none.
std::uint32_t context_flags(std::string_view key);

// One row of a word table of the language data: words separated by single
// spaces, all with the same flags.
struct WordRow {
    const char* words;  // space separated, folded
    std::uint32_t flags;
};

// Calls f(word) for every word of a list of words separated by spaces (the
// form of the word tables in engine/lang/nl/), in order.
template <class F>
void for_each_key(std::string_view all, F&& f) {
    std::size_t p = 0;
    while (p < all.size()) {
        std::size_t q = all.find(' ', p);
        if (q == std::string_view::npos) q = all.size();
        if (q > p) f(all.substr(p, q - p));
        p = q + 1;
    }
}

// The words of such a list, as a set of keys.
inline std::unordered_set<std::string> key_set(std::string_view all) {
    std::unordered_set<std::string> set;
    for_each_key(all, [&set](std::string_view k) { set.emplace(k); });
    return set;
}

// Calls f(word, flags) for every word of every row.
template <class F>
void for_each_word(const WordRow* rows, std::size_t count, F&& f) {
    for (std::size_t r = 0; r < count; ++r)
        for_each_key(rows[r].words, [&](std::string_view k) { f(k, rows[r].flags); });
}

// The flags of each word of a word table, or-ed over the rows that hold it;
// 0 for a word of no row. For tables asked rarely, by a folded key.
class WordKinds {
public:
    template <std::size_t N>
    explicit WordKinds(const WordRow (&rows)[N]) {
        for_each_word(rows, N, [this](std::string_view k, std::uint32_t f) { kinds_[std::string(k)] |= f; });
    }
    std::uint32_t operator()(std::string_view key) const {
        const auto it = kinds_.find(std::string(key));
        return it == kinds_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<std::string, std::uint32_t> kinds_;
};

// True when `key` (folded) ends in a street suffix (straat, laan, weg, ...)
// and has something before it.
bool has_street_suffix(std::string_view key);
// True when `key` is a compound ending in an institution type word
// (ziekenhuis, praktijk, centrum, zorg, kliniek, ...) or is one. Sets
// `generic` when the word is only a type word or a generic compound.
bool institution_type_word(std::string_view key, bool* bare = nullptr);
// True when `key` ends in "ziekenhuis" or "gasthuis" after a name part
// ("maasziekenhuis"); the part before is stored in `prefix`.
bool hospital_compound(std::string_view key, std::string_view* prefix);

// Per length n <= 16, the masks that keep the first n bytes of a word
// packed into two integers (Scan::packed_letters).
struct KeepBytes {
    std::uint64_t lo[17], hi[17];
    constexpr KeepBytes() : lo(), hi() {
        const std::uint64_t ALL = ~std::uint64_t(0);
        for (std::size_t n = 0; n <= 16; ++n) {
            lo[n] = n >= 8 ? ALL : ~(ALL << (8 * n));
            hi[n] = n >= 16 ? ALL : n <= 8 ? 0 : ~(ALL << (8 * (n - 8)));
        }
    }
};
inline constexpr KeepBytes KEEP_BYTES{};

// Per-call token view with cached keys and flags.
class Scan {
public:
    Scan(const Document& doc, const Lexicon& lex);

    const Document& doc;
    const Lexicon& lex;

    std::size_t size() const { return n_; }
    // Token tests from the one-byte shapes: most calls need neither the
    // token nor its text. Past the end the shape is 0xFF, which is no word,
    // number, space or capital: the document pads its arrays on both sides
    // (Document::SHAPE_PAD), so that no test of the index is needed for a
    // token a few places beyond the text or before its start (NONE and a
    // little less wrap around to the padding in front).
    static constexpr std::size_t PAD = Document::SHAPE_PAD;
    // True when token i may be read: in the text or its padding.
    bool readable(std::size_t i) const { return i + PAD < n_ + 2 * PAD; }
    // Index i as an offset from token 0: NONE is -1.
    static std::ptrdiff_t at(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }
    std::uint8_t shape(std::size_t i) const {
        assert(readable(i));
        return shapes_[at(i)];
    }
    // The shapes of tokens i to i + 7, that of token i in the lowest byte,
    // for a rule that tests several neighbours at once: readable from the
    // first token of the padding in front to the eighth before its end.
    std::uint64_t shape_run(std::size_t i) const {
        static_assert(std::endian::native == std::endian::little);
        assert(readable(i) && readable(i + 7));
        std::uint64_t v;
        std::memcpy(&v, shapes_ + at(i), 8);
        return v;
    }
    bool word(std::size_t i) const { return (shape(i) & SHAPE_KIND) == std::uint8_t(TokenKind::word); }
    bool number(std::size_t i) const { return (shape(i) & SHAPE_KIND) == std::uint8_t(TokenKind::number); }
    bool space(std::size_t i) const { return (shape(i) & SHAPE_KIND) == std::uint8_t(TokenKind::space); }
    bool ch(std::size_t i, char32_t c) const {
        // A token whose first character is ASCII punctuation is that one
        // character: its first byte alone tells (one load, where c is a
        // constant). An ASCII letter, digit or blank starts no punctuation
        // token. The padding has first byte 0, which no character asked
        // for is.
        assert(readable(i) && c != 0);
        if (c < 0x80) return ascii_kind(c) == TokenKind::punct && firsts_[at(i)] == c;
        if ((shapes_[at(i)] & SHAPE_KIND) != std::uint8_t(TokenKind::punct)) return false;
        return firsts_[at(i)] == 0x80 && text_[toks_[i].start] == c;
    }
    bool cap(std::size_t i) const {
        return (shape(i) & (SHAPE_KIND | SHAPE_CAP)) == (std::uint8_t(TokenKind::word) | SHAPE_CAP);
    }
    // Every letter upper case (two or more letters); ASCII words are decided
    // here, usually by their second letter.
    bool caps(std::size_t i) const {
        if (!word(i)) return false;
        const Token& t = toks_[i];
        if (t.end - t.start < 2) return false;
        const char32_t* d = text_;
        for (std::size_t p = t.start; p < t.end; ++p) {
            const char32_t c = d[p];
            if (c >= 0x80) return doc.is_all_caps(i);
            if (c >= 'a' && c <= 'z') return false;
        }
        return true;
    }
    // The first token at or after token i (at most size()) whose shape,
    // masked by `mask`, is `value`, or size(): eight shapes are tested at
    // once. The padding after the text, which matches no word, number or
    // space, lets the last eight be read whole.
    std::size_t next_shape(std::size_t i, std::uint8_t mask, std::uint8_t value) const {
        constexpr std::uint64_t ONES = 0x0101010101010101ull;
        static_assert(PAD >= 8);
        assert(value != (0xFF & mask));
        for (; i < n_; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, shapes_ + i, 8);
            // A zero byte where a shape matches; the lowest high bit set
            // below marks the first of them (a borrow only runs upwards).
            const std::uint64_t x = (v & (ONES * mask)) ^ (ONES * value);
            const std::uint64_t hit = (x - ONES) & ~x & (ONES * 0x80);
            if (hit != 0) {
                i += static_cast<std::size_t>(std::countr_zero(hit)) / 8;
                break;
            }
        }
        return i < n_ ? i : n_;
    }
    // The first capitalised word at or after token i, or size().
    std::size_t next_cap(std::size_t i) const {
        return next_shape(i, SHAPE_KIND | SHAPE_CAP, std::uint8_t(TokenKind::word) | SHAPE_CAP);
    }
    // The first number at or after token i, or size().
    std::size_t next_number(std::size_t i) const {
        return next_shape(i, SHAPE_KIND, std::uint8_t(TokenKind::number));
    }
    // The indexes of the word tokens, in order: a rule
    // family that starts only at words walks these instead of every token.
    std::span<const std::uint32_t> word_tokens() const { return {words_.get(), word_count_}; }
    // Lower case first letter.
    bool lower(std::size_t i) const { return word(i) && !cap(i); }
    // Length in code points; 0 past either end (rules look a few tokens
    // ahead without asking whether a token is there).
    std::size_t len(std::size_t i) const { return i < n_ ? toks_[i].end - toks_[i].start : 0; }
    // Token i holds only ASCII characters.
    bool ascii(std::size_t i) const { return (shapes_[i] & SHAPE_ASCII) != 0; }
    char32_t first(std::size_t i) const {
        const std::uint8_t f = firsts_[i];
        return f < 0x80 ? char32_t(f) : text_[toks_[i].start];
    }

    // Folded key of token i (made on each call; short keys need no heap).
    std::string key(std::size_t i) const;
    // Appends the folded key of token i to `out` (no allocation once `out`
    // has room).
    void key_into(std::size_t i, std::string& out) const;
    // The folded key of word token i packed into two integers, one letter a
    // byte (`lo` the first eight): possible for ASCII words of up to 16
    // letters, which never hold a zero byte, so equal pairs are equal keys.
    // Returns false for other words.
    bool packed_key(std::size_t i, std::uint64_t& lo, std::uint64_t& hi) const {
        const Token& t = toks_[i];
        const std::size_t n = t.end - t.start;
        if (n > 16) return false;
        const char32_t* d = text_ + t.start;
        std::uint64_t a = 0, b = 0;
        char32_t any = 0;  // >= 0x80 when a code point is not ASCII
        const std::size_t n_lo = n < 8 ? n : 8;
        for (std::size_t p = 0; p < n_lo; ++p) {
            const char32_t c = d[p];
            any |= c;
            a |= std::uint64_t(c) << (8 * p);
        }
        for (std::size_t p = 8; p < n; ++p) {
            const char32_t c = d[p];
            any |= c;
            b |= std::uint64_t(c) << (8 * (p - 8));
        }
        if (any >= 0x80) return false;
        lo = lower_bytes(a);
        hi = lower_bytes(b);
        return true;
    }
    // packed_key() of an ASCII word of up to 16 letters, which the shape
    // tells: no letter needs a test.
    void packed_ascii(std::size_t i, std::uint64_t& lo, std::uint64_t& hi) const {
        packed_letters(i, lo, hi);
        lo = lower_bytes(lo);
        hi = lower_bytes(hi);
    }
    // The letters of such a word as written, packed the same way.
    void packed_letters(std::size_t i, std::uint64_t& lo, std::uint64_t& hi) const {
        const Token& t = toks_[i];
        const std::size_t n = t.end - t.start;
        assert(n <= 16 && (shapes_[i] & SHAPE_ASCII) != 0);
        const char32_t* d = text_ + t.start;
#if defined(__SSE2__) || defined(_M_X64)
        // Sixteen code points narrowed to bytes at once, when the text goes
        // on that far; the bytes past the word are cleared after.
        if (t.start + 16 <= text_size_) {
            packed_wide(d, n, lo, hi);
            return;
        }
#endif
        std::uint64_t a = 0, b = 0;
        const std::size_t n_lo = n < 8 ? n : 8;
        for (std::size_t p = 0; p < n_lo; ++p) a |= std::uint64_t(d[p]) << (8 * p);
        for (std::size_t p = 8; p < n; ++p) b |= std::uint64_t(d[p]) << (8 * (p - 8));
        lo = a;
        hi = b;
    }
    // The lexicon flags of the phrase of word tokens a and b joined by `sep`
    // (' ' or '-'), as lex.lookup(key(a) + sep + key(b)): remembered per
    // pair of words, so that a pair that recurs builds no key.
    std::uint32_t pair_flags(std::size_t a, char sep, std::size_t b) const;
    // True when word token i is `lower` (an ASCII lower-case literal) in any case.
    bool is(std::size_t i, std::string_view lower) const {
        if (!word(i)) return false;
        // The first letter from its byte: most words differ there.
        const std::uint8_t f = firsts_[i];
        if (ascii_lower(f) != static_cast<unsigned char>(lower[0])) return false;
        if (len(i) != lower.size()) return false;
        const char32_t* t = text_ + toks_[i].start;
        for (std::size_t p = 0; p < lower.size(); ++p) {
            const char32_t c = t[p];
            if (ascii_lower(c) != static_cast<unsigned char>(lower[p])) return false;
        }
        return true;
    }
    // Lexicon flags of word token i (cached), 0 for other tokens.
    std::uint32_t lex_flags(std::size_t i) const { return static_cast<std::uint32_t>(info(i) & 0xFFFFFFu); }
    // Context flags of word token i (cached).
    std::uint32_t ctx(std::size_t i) const { return static_cast<std::uint32_t>((info(i) >> 24) & 0xFFFFFFFFu); }
    bool lex_has(std::size_t i, std::uint32_t f) const { return (lex_flags(i) & f) != 0; }
    // A number per distinct folded word: two word tokens have the same one
    // exactly when their keys are equal, so that words compare without
    // building keys. 0 for tokens that are no word.
    std::uint32_t word_id(std::size_t i) const {
        // Tokens that are no word, and the padding, hold entry 0.
        assert(readable(i));
        return info_[at(i)];
    }
    // One more than the largest word_id: ids are handed out only while the
    // scan is made.
    std::size_t word_ids() const { return flag_table_.size(); }
    // The word_id of the folded key `k`, or 0 when no word of the text has
    // that key: a rule that asks for one word at every token compares ids
    // (a word of other letters that folds to the same key, such as one
    // with a Kelvin sign, has the id too, so a match is confirmed by is()).
    std::uint32_t id_of(std::string_view k) const;
    bool ctx_has(std::size_t i, std::uint32_t f) const { return (ctx(i) & f) != 0; }
    // Set in every flag_table_ entry in use.
    static constexpr std::uint64_t INFO_DONE = std::uint64_t(1) << 63;
    static constexpr std::uint32_t DERIVED_FLAGS =
        CW_ROLE_SUFFIX | CW_INST_COMPOUND | CW_INST_BARE | CW_STREET_SUFFIX;


    // A word that is an ordinary Dutch word (common or frequent list); the
    // word lists also hold names used as words ("roos", "mark").
    bool common(std::size_t i) const { return lex_has(i, LEX_COMMON_WORD | LEX_FREQUENT_WORD); }
    // An ordinary word that is not listed as a name either.
    bool plain(std::size_t i) const { return common(i) && !lex_has(i, LEX_FIRST_NAME | LEX_SURNAME); }
    // A function word (article, pronoun, preposition, auxiliary, ...).
    bool func(std::size_t i) const { return ctx_has(i, CW_FUNCTION); }

    // Token i is a space without line end, at most `max_len` long.
    bool inline_space(std::size_t i, std::size_t max_len = 1) const {
        const std::uint8_t sh = shape(i);
        // One blank, the common case, in one test of the shape.
        constexpr std::uint8_t ONE_MASK = SHAPE_KIND | SHAPE_NEWLINE | SHAPE_LEN1;
        if ((sh & ONE_MASK) == (std::uint8_t(TokenKind::space) | SHAPE_LEN1)) return true;
        if (max_len <= 1 || (sh & (SHAPE_KIND | SHAPE_NEWLINE)) != std::uint8_t(TokenKind::space)) return false;
        return len(i) <= max_len;
    }
    // The next token after i that is not a space; NONE at the end or, with
    // same_line, when a line end comes first.
    std::size_t next(std::size_t i, bool same_line = true) const {
        // Most tokens are followed by another, or by one space and another.
        if (!space(i + 1)) return i + 1 < n_ ? i + 1 : NONE;
        return next_walk(i, same_line);
    }
    // The previous token before i that is not a space (same rules).
    std::size_t prev(std::size_t i, bool same_line = true) const {
        // As in next(); before token 0 lies the padding, no space: i - 1
        // is then NONE.
        if (!space(i - 1)) return i - 1;
        if ((shape(i - 1) & SHAPE_NEWLINE) == 0 && !space(i - 2)) return i - 2;
        return prev_walk(i, same_line);
    }
    // True when token i starts a line (only spaces without line end, or
    // nothing, before it on its line).
    bool line_start(std::size_t i) const {
        if (i == 0) return true;
        return space(i - 1) && ((shape(i - 1) & SHAPE_NEWLINE) || i == 1);
    }
    // True when token i begins a sentence: at a line start, or after . ! ? :
    // or an opening bracket/quote/dash at a sentence start.
    bool sentence_start(std::size_t i) const;

    // The text of tokens [a, b) as code-point offsets.
    std::size_t start_of(std::size_t i) const { return toks_[i].start; }
    std::size_t end_of(std::size_t i) const { return toks_[i].end; }

private:
#if defined(__SSE2__) || defined(_M_X64)
    // packed_letters() of the n (<= 16) ASCII code points at d, of which
    // sixteen may be read.
    static void packed_wide(const char32_t* d, std::size_t n, std::uint64_t& lo, std::uint64_t& hi) {
        const auto* v = reinterpret_cast<const __m128i*>(d);
        // Signed saturation keeps a code point below 0x80 as it is; one
        // above may become any other value, but it lies past the word.
        const __m128i w01 = _mm_packs_epi32(_mm_loadu_si128(v), _mm_loadu_si128(v + 1));
        const __m128i w23 = _mm_packs_epi32(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3));
        const __m128i bytes = _mm_packus_epi16(w01, w23);
        std::uint64_t a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(bytes));
        std::uint64_t b = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(bytes, bytes)));
        // Keep the first n bytes.
        lo = a & KEEP_BYTES.lo[n];
        hi = b & KEEP_BYTES.hi[n];
    }
#endif
    // ASCII lower case of eight packed bytes below 0x80 at once: a byte in
    // 'A'..'Z' gains 0x20, the others stay.
    static std::uint64_t lower_bytes(std::uint64_t x) {
        constexpr std::uint64_t ONES = 0x0101010101010101ull;
        const std::uint64_t ge_a = x + ONES * (0x80 - 'A');      // high bit: byte >= 'A'
        const std::uint64_t gt_z = x + ONES * (0x80 - 'Z' - 1);  // high bit: byte > 'Z'
        return x | (((ge_a & ~gt_z) & (ONES * 0x80)) >> 2);
    }
    std::size_t n_;
    // The document's tokens and text, held here so that a test reads them
    // without going through the document.
    const Token* toks_;
    const char32_t* text_;
    std::size_t text_size_;
    const std::uint8_t* shapes_;
    const std::uint8_t* firsts_;
    // Per distinct word: lexicon flags in bits 0-23, context flags (with
    // those derived from the ending) in bits 24-55, bit 63 set. Entry 0
    // stands for tokens that are no word (no flags), entry 1 is unused:
    // word ids start at 2.
    mutable std::vector<std::uint64_t> flag_table_;
    // Per token: its entry in flag_table_, filled once when the scan is
    // made. Four bytes a token keep the table small. PAD entries on both
    // sides hold 0 (no word), like the shapes.
    struct FreeDeleter {
        void operator()(std::uint32_t* p) const;
    };
    std::unique_ptr<std::uint32_t[], FreeDeleter> info_mem_;
    std::uint32_t* info_;  // info_mem_ + PAD: entry of token 0
    // The entry per distinct key, so that a word that recurs costs one small
    // hash lookup instead of a lookup in the large lexicon.
    struct MemoSlot {
        std::uint64_t hash = 0;
        std::uint32_t id = 0;  // 0: empty slot
        std::uint32_t off = 0, len = 0;
    };
    mutable std::vector<MemoSlot> memo_;
    // In front of it, for ASCII words of up to 16 letters (nearly all): the
    // letters as written packed into two integers, so that a word costs one
    // pass over its code points and two compares; each way of writing a
    // word ("Zorg", "zorg", "ZORG") has a slot of its own, all with the
    // entry of the folded key.
    struct ShortSlot {
        std::uint64_t lo = 0, hi = 0;
        std::uint32_t id = 0;  // 0: empty slot
    };
    std::vector<ShortSlot> short_memo_;
    std::size_t short_used_ = 0;
    unsigned short_bits_ = 10;  // short_memo_ has 2^short_bits_ slots
    // The flag_table_ entry of an ASCII word of n <= 16 letters, and its
    // addition to short_memo_ at the empty slot j.
    std::uint32_t short_entry(std::size_t i, std::size_t n);
    std::uint32_t short_add(std::size_t j, std::uint64_t lo, std::uint64_t hi, std::size_t n);
    // Beside it, for words with a letter outside ASCII: their letters as
    // written (in raw_letters_), so that each spelling is folded once.
    struct RawSlot {
        std::uint64_t hash = 0;
        std::uint32_t off = 0, len = 0;
        std::uint32_t id = 0;  // 0: empty slot
    };
    std::vector<RawSlot> raw_memo_;
    std::u32string raw_letters_;
    std::size_t raw_used_ = 0;
    // The flag_table_ entry of a word with a letter outside ASCII.
    std::uint32_t raw_entry(std::size_t i);
    // The flags of recent word pairs (pair_flags), one slot per hash.
    struct PairSlot {
        std::uint32_t a = 0, b = 0;  // word ids; 0: empty slot
        std::uint32_t flags = 0;
        char sep = 0;
    };
    mutable std::vector<PairSlot> pair_memo_;
    mutable std::string pair_key_;
    mutable std::string memo_keys_;
    mutable std::size_t memo_used_ = 0;
    // The flags of token i: every token's entry is known from the start.
    std::uint64_t info(std::size_t i) const {
        // The padding around the tokens holds entry 1: no flags.
        assert(readable(i));
        return flag_table_[info_[at(i)]];
    }
    // next() and prev() token by token.
    std::size_t next_walk(std::size_t i, bool same_line) const;
    std::size_t prev_walk(std::size_t i, bool same_line) const;
    // Fills every token's entry and the list of word tokens, in one pass
    // over the shapes.
    void fill_entries();
    // The flag_table_ entry of word token i, by its folded key; that of a
    // word outside ASCII or of more than 16 letters from long_entry.
    std::uint32_t word_entry(std::size_t i);
    std::uint32_t long_entry(std::size_t i);
    std::unique_ptr<std::uint32_t[]> words_;
    std::size_t word_count_ = 0;
    // The flag_table_ entry of a key, added on first sight.
    std::uint32_t memo_id(std::string_view k) const;
};

// A quick filter for sets of keys: a word whose length and first letter no
// key in the set has cannot be in it. Only an ASCII word is judged by its
// length: folding may change the length of others ("Straße", "Ĳsselmonde",
// letters kept as they are), so they always pass.
class KeyFilter {
public:
    void add(std::string_view k) {
        if (k.empty()) return;
        len_ |= std::uint64_t(1) << (k.size() & 63);
        first_ |= std::uint64_t(1) << (static_cast<unsigned char>(k[0]) & 63);
    }
    // Word token i without its last `drop` letters, by its text
    // (case-insensitive for ASCII).
    bool may_hold(const Scan& s, std::size_t i, std::size_t drop = 0) const {
        if (s.len(i) <= drop) return false;
        if (!(len_ & (std::uint64_t(1) << ((s.len(i) - drop) & 63))) && s.ascii(i)) return false;
        char32_t c = s.first(i);
        c = ascii_lower(c);
        if (c >= 0x80) return true;  // the key's first byte is not the letter
        return (first_ & (std::uint64_t(1) << (c & 63))) != 0;
    }

private:
    std::uint64_t len_ = 0, first_ = 0;
};

// A test of a word by its letters alone, in any case (as is() and
// ends_with() compare them), decided once per distinct word of one scan:
// an ASCII word's id stands for its letters in lower case, so that all its
// spellings share the answer; any other token is tested each time (a
// folded key may join words of other letters).
class WordMemo {
public:
    template <class Test>
    bool operator()(const Scan& s, std::size_t i, Test&& test) {
        if (!s.word(i) || !s.ascii(i)) return test(i);
        if (memo_.empty()) memo_.assign(s.word_ids(), 0);
        std::uint8_t& m = memo_[s.word_id(i)];
        if (m == 0) m = test(i) ? 2 : 1;
        return m == 2;
    }

private:
    std::vector<std::uint8_t> memo_;  // per word id: 0 not asked yet, 1 no, 2 yes
};

// True when word token w is a compound of two ordinary words
// ("Intakeverslag", "Zorgportaal"), with or without a linking s or e.
bool ordinary_compound(const Scan& s, std::size_t w);

// Appends a candidate for tokens [a, b), made by the rule named `rule`.
inline void emit(const Scan& s, std::vector<Candidate>& out, std::size_t a, std::size_t b, Group g,
                 const char* rule) {
    out.push_back(Candidate{s.start_of(a), s.end_of(b - 1), g, rule});
}

}  // namespace nimbrel::engine::dutch
