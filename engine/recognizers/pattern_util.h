// Small helpers shared by the pattern recognizers (dates, ages, identifiers,
// phone numbers, e-mail addresses, URLs). They look at tokens and code points
// directly and never consult the lexicon, so that the pattern groups stay
// cheap and independent of the word lists.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/document.h"
#include "engine/recognizer.h"

namespace nimbrel::engine::pat {

inline constexpr std::size_t NPOS = static_cast<std::size_t>(-1);

inline bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool is_ascii_alpha(char32_t c) { return (c | 0x20) >= U'a' && (c | 0x20) <= U'z'; }
inline bool is_ascii_alnum(char32_t c) { return is_ascii_digit(c) || is_ascii_alpha(c); }
inline bool is_ascii_lower(char32_t c) { return c >= U'a' && c <= U'z'; }
inline bool is_ascii_upper(char32_t c) { return c >= U'A' && c <= U'Z'; }
inline bool is_apostrophe(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'\u2018' || c == U'`'; }
inline bool is_dash(char32_t c) { return c == U'-' || c == U'\u2013' || c == U'\u2010' || c == U'\u2011'; }

// The code point at `pos`, or 0 outside the text.
inline char32_t at(const Document& d, std::size_t pos) {
    return pos < d.text().size() ? d.text()[pos] : 0;
}

inline std::size_t len(const Token& t) { return t.end - t.start; }

// A number token made of ASCII digits only.
// (The digits of other scripts are number tokens too; a number token all of
// whose code points are ASCII holds only 0-9, which its shape byte tells.)
inline bool is_digits(const Document& d, std::size_t i) {
    return d.is_number(i) && (d.shapes()[i] & SHAPE_ASCII) != 0;
}

// Number of digits of token i when it is an ASCII number token, else 0.
inline std::size_t ndigits(const Document& d, std::size_t i) { return is_digits(d, i) ? len(d[i]) : 0; }

// The value of an ASCII number token of at most 9 digits, else -1.
inline long value(const Document& d, std::size_t i) {
    if (!is_digits(d, i) || len(d[i]) > 9) return -1;
    long v = 0;
    for (std::size_t p = d[i].start; p < d[i].end; ++p) v = v * 10 + static_cast<long>(d.text()[p] - U'0');
    return v;
}

// True when token i is a punctuation token whose character satisfies pred.
template <class Pred>
bool punct_is(const Document& d, std::size_t i, Pred pred) {
    return i < d.size() && d[i].kind == TokenKind::punct && pred(d.text()[d[i].start]);
}

// A space token without a line end.
inline bool is_inline_space(const Document& d, std::size_t i) {
    return d.is_space(i) && d[i].newlines == 0;
}

// Index of the first token after i that is not space (crossing line ends
// only when `lines` is set); NPOS at the end.
inline std::size_t next_solid(const Document& d, std::size_t i, bool lines = false) {
    std::size_t j = i + 1;
    while (j < d.size() && d.is_space(j)) {
        if (!lines && d[j].newlines) return NPOS;
        ++j;
    }
    return j < d.size() ? j : NPOS;
}

// Index of the last token before i that is not space (same rule); NPOS at the
// start.
inline std::size_t prev_solid(const Document& d, std::size_t i, bool lines = false) {
    std::size_t j = i;
    while (j > 0) {
        --j;
        if (!d.is_space(j)) return j;
        if (!lines && d[j].newlines) return NPOS;
    }
    return NPOS;
}

// The lower-case ASCII form of a word token, with the diacritics of Latin
// letters dropped ("Patiëntnr" -> "patientnr"); empty when the word holds
// another character or is longer than the buffer.
inline constexpr std::size_t MAX_WORD = 40;
struct WordBuf {
    std::array<char, MAX_WORD> chars;
};

inline char fold_latin(char32_t c) {
    if (c < 0x80) return is_ascii_alpha(c) ? static_cast<char>(c | 0x20) : 0;
    switch (c) {
        case U'à': case U'á': case U'â': case U'ä': case U'À': case U'Á': case U'Â': case U'Ä': return 'a';
        case U'è': case U'é': case U'ê': case U'ë': case U'È': case U'É': case U'Ê': case U'Ë': return 'e';
        case U'ì': case U'í': case U'î': case U'ï': case U'Ì': case U'Í': case U'Î': case U'Ï': return 'i';
        case U'ò': case U'ó': case U'ô': case U'ö': case U'Ò': case U'Ó': case U'Ô': case U'Ö': return 'o';
        case U'ù': case U'ú': case U'û': case U'ü': case U'Ù': case U'Ú': case U'Û': case U'Ü': return 'u';
        case U'ç': case U'Ç': return 'c';
        case U'ñ': case U'Ñ': return 'n';
        default: return 0;
    }
}

inline std::string_view lower(const Document& d, std::size_t i, WordBuf& buf) {
    if (!d.is_word(i)) return {};
    const Token& t = d[i];
    if (len(t) > buf.chars.size()) return {};
    std::size_t n = 0;
    for (std::size_t p = t.start; p < t.end; ++p) {
        const char c = fold_latin(d.text()[p]);
        if (!c) return {};
        buf.chars[n++] = c;
    }
    return std::string_view(buf.chars.data(), n);
}

// A word of up to twelve lower-case ASCII letters packed into an integer,
// five bits a letter; 0 for anything else. Comparing packed words costs one
// integer comparison.
constexpr std::uint64_t pack(std::string_view w) {
    if (w.empty() || w.size() > 12) return 0;
    std::uint64_t k = 0;
    for (char c : w) {
        if (c < 'a' || c > 'z') return 0;
        k = k * 32 + static_cast<std::uint64_t>(c - 'a' + 1);
    }
    return k;
}

// The packed form of word token i, folded as lower() does; 0 when it does
// not pack.
inline std::uint64_t pack_word(const Document& d, std::size_t i) {
    const Token& t = d[i];
    if (t.kind != TokenKind::word || len(t) > 12) return 0;
    std::uint64_t k = 0;
    for (std::size_t p = t.start; p < t.end; ++p) {
        const char32_t c = d.text()[p];
        char f;
        if (c < 0x80) {
            f = static_cast<char>(c | 0x20);
            if (f < 'a' || f > 'z') return 0;
        } else if (!(f = fold_latin(c))) {
            return 0;
        }
        k = k * 32 + static_cast<std::uint64_t>(f - 'a' + 1);
    }
    return k;
}

// True when word token i, folded as above, is one of `words`.
inline bool word_in(const Document& d, std::size_t i, std::initializer_list<std::string_view> words) {
    // Folding keeps the length, so a word whose length none of `words` has
    // is settled without folding it.
    if (!d.is_word(i)) return false;
    const std::size_t n = len(d[i]);
    bool length_fits = false;
    for (auto x : words) length_fits = length_fits || x.size() == n;
    if (!length_fits) return false;
    WordBuf b;
    const auto w = lower(d, i, b);
    if (w.empty()) return false;
    for (auto x : words)
        if (w == x) return true;
    return false;
}

// A fixed list of words, made into a hash table when the program is built.
// A lookup hashes the length and three letters, so that a word token is
// looked up without folding it whole: only a word that meets a listed word
// of its length in the table is compared, letter by letter as it folds.
// Lists of more than a few words use it; `in` and `word_in` with a brace
// list compare one by one.
template <std::size_t N>
class WordSet {
public:
    static constexpr std::size_t SLOTS = std::bit_ceil(2 * N + 2);

    consteval explicit WordSet(const std::array<std::string_view, N>& words) {
        for (std::string_view w : words) {
            if (w.empty() || w.size() > MAX_WORD) throw "a word of the set is empty or too long";
            lengths_ |= std::uint64_t{1} << w.size();
            std::size_t h = home(w.size(), w[0], w[w.size() / 2], w.back());
            while (!slots_[h].empty() && slots_[h] != w) h = (h + 1) & (SLOTS - 1);
            slots_[h] = w;
        }
    }

    // `w` is one of the words.
    constexpr bool contains(std::string_view w) const {
        if (!may_hold(w.size())) return false;
        for (std::size_t h = home(w.size(), w[0], w[w.size() / 2], w.back()); !slots_[h].empty();
             h = (h + 1) & (SLOTS - 1))
            if (slots_[h] == w) return true;
        return false;
    }

    // Word token i, folded as lower() does, is one of the words.
    bool contains(const Document& d, std::size_t i) const {
        if (!d.is_word(i)) return false;
        const std::size_t n = len(d[i]);
        if (!may_hold(n)) return false;
        const char32_t* const p = d.text().data() + d[i].start;
        // A letter that does not fold (0) hashes like any other: no listed
        // word holds it, so the comparison fails.
        for (std::size_t h = home(n, fold_latin(p[0]), fold_latin(p[n / 2]), fold_latin(p[n - 1]));
             !slots_[h].empty(); h = (h + 1) & (SLOTS - 1))
            if (folds_to(p, n, slots_[h])) return true;
        return false;
    }

    // Some word of the set has n letters: a word of another length needs
    // no folding.
    constexpr bool may_hold(std::size_t n) const { return n <= MAX_WORD && ((lengths_ >> n) & 1u) != 0; }

private:
    static constexpr std::size_t home(std::size_t n, char first, char middle, char last) {
        const auto c = [](char x) { return static_cast<std::uint64_t>(static_cast<unsigned char>(x)); };
        const std::uint64_t mix = (std::uint64_t{n} << 24) ^ (c(first) << 16) ^ (c(middle) << 8) ^ c(last);
        return static_cast<std::size_t>((mix * 0x9E3779B97F4A7C15ull) >> 40) & (SLOTS - 1);
    }

    static bool folds_to(const char32_t* p, std::size_t n, std::string_view w) {
        if (w.size() != n) return false;
        for (std::size_t k = 0; k < n; ++k)
            if (fold_latin(p[k]) != w[k]) return false;
        return true;
    }

    std::array<std::string_view, SLOTS> slots_{};
    std::uint64_t lengths_ = 0;
};

// The set of the given words, for a constant: `static constexpr auto UNITS =
// word_set("mg", "ml")`.
template <class... W>
consteval auto word_set(const W&... words) {
    return WordSet<sizeof...(W)>(std::array<std::string_view, sizeof...(W)>{std::string_view(words)...});
}

inline bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

inline bool in(std::string_view w, std::initializer_list<std::string_view> words) {
    for (auto x : words)
        if (w == x) return true;
    return false;
}

// True when the folded word w matches an entry of a word list of the
// language data: the entry itself, "-tail" for tail and every word that
// ends in it, "head-" for head and every word that starts with it.
inline bool matches_entry(std::string_view w, const std::string_view* list, std::size_t n) {
    if (w.empty()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view e = list[i];
        if (e.size() > 1 && e.front() == '-') {
            const std::string_view tail = e.substr(1);
            if (ends_with(w, tail)) return true;
        } else if (e.size() > 1 && e.back() == '-') {
            if (w.starts_with(e.substr(0, e.size() - 1))) return true;
        } else if (w == e) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool matches_entry(std::string_view w, const std::string_view (&list)[N]) {
    return matches_entry(w, list, N);
}

// A word list of the language data, read as matches_entry() reads it, with
// a filter in front: the last two letters of its words and tails, and the
// first letters of its heads. Most words are turned away by one look at
// the filter; a list is asked about for many words. A word that passes
// is compared only with the words and tails that end in its last two
// letters (kept in order of those letters when the program is built), the
// few that are shorter or end otherwise, and the heads.
template <std::size_t N>
class EntryList {
public:
    explicit constexpr EntryList(const std::string_view (&list)[N]) {
        for (std::string_view e : list) {
            if (e.size() > 1 && e.front() == '-' && e.back() == '-') throw "an entry both a head and a tail";
            if (e.size() > 1 && e.back() == '-') {
                heads_ |= first_bit(e[0]);
                heads_list_[n_heads_++] = e.substr(0, e.size() - 1);
                continue;
            }
            const bool tail = e.size() > 1 && e.front() == '-';
            const std::string_view x = tail ? e.substr(1) : e;
            const std::size_t k = x.size() >= 2 ? pair_slot(x[x.size() - 2], x.back()) : OTHER;
            tails_[k / 64] |= std::uint64_t(1) << (k % 64);
            std::size_t p = n_words_++;
            for (; p > 0 && words_[p - 1].slot > k; --p) words_[p] = words_[p - 1];
            words_[p] = Word{x, static_cast<std::uint16_t>(k), tail};
        }
    }

    // The filter of contains() alone, from a word's first and last two
    // letters (folded; `a` and `b` 0 for a word of one letter): false means
    // contains() is false for every word with those letters.
    constexpr bool may_contain(char first, char a, char b) const {
        const std::size_t k = a != 0 ? pair_slot(a, b) : OTHER;
        return has_slot(k) || has_slot(OTHER) || (heads_ & first_bit(first)) != 0;
    }

    constexpr bool contains(std::string_view w) const {
        if (w.empty()) return false;
        const std::size_t k = w.size() >= 2 ? pair_slot(w[w.size() - 2], w.back()) : OTHER;
        if (has_slot(k) && matches_slot(w, k)) return true;
        if (k != OTHER && has_slot(OTHER) && matches_slot(w, OTHER)) return true;
        if (heads_ & first_bit(w[0]))
            for (std::size_t h = 0; h < n_heads_; ++h)
                if (w.starts_with(heads_list_[h])) return true;
        return false;
    }

private:
    static constexpr std::size_t OTHER = 26 * 26;  // a pair outside a-z, or a word of one letter
    static constexpr std::size_t pair_slot(char a, char b) {
        return a >= 'a' && a <= 'z' && b >= 'a' && b <= 'z' ? std::size_t(a - 'a') * 26 + std::size_t(b - 'a')
                                                            : OTHER;
    }
    static constexpr std::uint64_t first_bit(char c) { return std::uint64_t(1) << (static_cast<unsigned char>(c) & 63); }
    constexpr bool has_slot(std::size_t k) const { return ((tails_[k / 64] >> (k % 64)) & 1u) != 0; }

    // w is one of the words or ends in one of the tails that end in slot k.
    constexpr bool matches_slot(std::string_view w, std::size_t k) const {
        std::size_t lo = 0, hi = n_words_;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (words_[mid].slot < k) lo = mid + 1;
            else hi = mid;
        }
        for (std::size_t p = lo; p < n_words_ && words_[p].slot == k; ++p)
            if (words_[p].tail ? w.ends_with(words_[p].text) : w == words_[p].text) return true;
        return false;
    }

    struct Word {
        std::string_view text;  // the word, or the tail without its '-'
        std::uint16_t slot = 0;
        bool tail = false;
    };
    Word words_[N] = {};
    std::size_t n_words_ = 0;
    std::string_view heads_list_[N] = {};  // without their '-'
    std::size_t n_heads_ = 0;
    std::uint64_t tails_[OTHER / 64 + 1] = {};
    std::uint64_t heads_ = 0;
};

// Calendar checks.
inline bool is_leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// Day d of month m is valid; y < 0 means the year is unknown (29 Feb allowed).
inline bool valid_day(long d, long m, long y = -1) {
    if (m < 1 || m > 12 || d < 1) return false;
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > DAYS[m - 1]) return false;
    if (m == 2 && d == 29 && y >= 0 && !is_leap(y)) return false;
    return true;
}

inline void emit(std::vector<Candidate>& out, std::size_t start, std::size_t end, Group g) {
    if (end > start) out.push_back(Candidate{start, end, g});
}

// The same for a find of the rule named `rule` (static text), which the
// find then carries instead of its matcher's name.
inline void emit(std::vector<Candidate>& out, std::size_t start, std::size_t end, Group g, const char* rule) {
    if (end > start) out.push_back(Candidate{start, end, g, rule});
}

}  // namespace nimbrel::engine::pat
