#include "engine/resolve.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/platform.h"
#include "base/unicode.h"
#include "engine/recognizers/dutch_context.h"

namespace nimbrel::engine {

namespace {

// The order of choice of a candidate: the longest first, then the lowest
// group priority, then the leftmost.
struct Choice {
    std::uint64_t length;    // complement of the length
    std::uint64_t priority;  // the group's priority above the start
    std::size_t index;       // into the candidates
};

// The same order in one integer, where lengths, starts and priorities fit:
// a comparison of two keys gives what the comparison of their Choices
// does, so the sort moves the candidates exactly as it would move Choices.
struct PackedChoice {
    std::uint64_t key;  // complement of the length, priority, start
    std::size_t index;
};
constexpr unsigned PACKED_START_BITS = 36;
constexpr unsigned PACKED_PRIORITY_BITS = 4;
constexpr unsigned PACKED_LENGTH_BITS = 64 - PACKED_START_BITS - PACKED_PRIORITY_BITS;

// The indices of the candidates in their order of choice.
std::vector<std::size_t> order_of_choice(const std::vector<Candidate>& c, std::size_t max_length,
                                         std::size_t limit) {
    std::array<std::uint64_t, GROUP_COUNT> priority{};
    bool packs = max_length < (std::uint64_t(1) << PACKED_LENGTH_BITS) &&
                 limit < (std::uint64_t(1) << PACKED_START_BITS);
    for (std::size_t g = 0; g < GROUP_COUNT; ++g) {
        priority[g] = static_cast<std::uint64_t>(info(static_cast<Group>(g)).priority);
        packs = packs && priority[g] < (std::uint64_t(1) << PACKED_PRIORITY_BITS);
    }
    std::vector<std::size_t> indices(c.size());
    if (packs) {
        const std::uint64_t length_mask = (std::uint64_t(1) << PACKED_LENGTH_BITS) - 1;
        std::vector<PackedChoice> order(c.size());
        for (std::size_t k = 0; k < c.size(); ++k) {
            const Candidate& x = c[k];
            order[k] = PackedChoice{
                ((length_mask - (x.end - x.start)) << (PACKED_START_BITS + PACKED_PRIORITY_BITS)) |
                    (priority[static_cast<std::size_t>(x.group)] << PACKED_START_BITS) | x.start,
                k};
        }
        std::sort(order.begin(), order.end(),
                  [](const PackedChoice& a, const PackedChoice& b) { return a.key < b.key; });
        for (std::size_t k = 0; k < order.size(); ++k) indices[k] = order[k].index;
        return indices;
    }
    std::vector<Choice> order(c.size());
    for (std::size_t k = 0; k < c.size(); ++k) {
        const Candidate& x = c[k];
        order[k] = Choice{~static_cast<std::uint64_t>(x.end - x.start),
                          (priority[static_cast<std::size_t>(x.group)] << 56) | static_cast<std::uint64_t>(x.start),
                          k};
    }
    std::sort(order.begin(), order.end(), [](const Choice& a, const Choice& b) {
        return a.length != b.length ? a.length < b.length : a.priority < b.priority;
    });
    for (std::size_t k = 0; k < order.size(); ++k) indices[k] = order[k].index;
    return indices;
}

// Calls f(word, mask) for the bits of [a, b) of a bit set, one 64-bit word
// at a time, while f returns true; returns whether it always did.
template <class F>
bool for_words(std::size_t a, std::size_t b, F&& f) {
    for (std::size_t p = a; p < b;) {
        const std::size_t w = p / 64, lo = p % 64, hi = std::min<std::size_t>(64, lo + (b - p));
        const std::uint64_t mask =
            (hi == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << hi) - 1)) & ~((std::uint64_t(1) << lo) - 1);
        if (!f(w, mask)) return false;
        p += hi - lo;
    }
    return true;
}

}  // namespace

std::vector<Candidate> resolve_overlaps(std::vector<Candidate> c) {
    c.erase(std::remove_if(c.begin(), c.end(), [](const Candidate& x) { return x.end <= x.start; }),
            c.end());
    std::size_t limit = 0, max_length = 0;
    for (const Candidate& x : c) {
        limit = std::max(limit, x.end);
        max_length = std::max(max_length, x.end - x.start);
    }
    // The code points covered by accepted finds, one bit each.
    const std::size_t words = (limit + 63) / 64;
    std::vector<std::uint64_t> taken(words);
    std::vector<std::size_t> accepted;
    for (const std::size_t k : order_of_choice(c, max_length, limit)) {
        const Candidate& x = c[k];
        // Skipped when it overlaps an accepted find. Most finds lie in one
        // word of the bit set.
        if (const std::size_t w = x.start / 64; w == (x.end - 1) / 64) {
            const std::uint64_t m =
                (~std::uint64_t(0) >> (63 - (x.end - 1) % 64)) & (~std::uint64_t(0) << (x.start % 64));
            if (taken[w] & m) continue;
            taken[w] |= m;
        } else {
            if (!for_words(x.start, x.end, [&](std::size_t v, std::uint64_t m) { return (taken[v] & m) == 0; }))
                continue;
            for_words(x.start, x.end, [&](std::size_t v, std::uint64_t m) { return (taken[v] |= m) != 0; });
        }
        accepted.push_back(k);
    }
    // Text order: the accepted finds are counted out by the word of the bit
    // set their start lies in, then put in order within it, where few lie
    // (no two accepted finds share a start).
    std::vector<std::size_t> word_end(words + 1);
    for (const std::size_t k : accepted) ++word_end[c[k].start / 64 + 1];
    for (std::size_t w = 0; w < words; ++w) word_end[w + 1] += word_end[w];
    std::vector<std::size_t> in_text_order(accepted.size());
    for (const std::size_t k : accepted) in_text_order[word_end[c[k].start / 64]++] = k;
    for (std::size_t i = 1; i < in_text_order.size(); ++i) {
        const std::size_t k = in_text_order[i];
        std::size_t j = i;
        for (; j > 0 && c[in_text_order[j - 1]].start > c[k].start; --j) in_text_order[j] = in_text_order[j - 1];
        in_text_order[j] = k;
    }
    std::vector<Candidate> out;
    out.reserve(accepted.size());
    for (const std::size_t k : in_text_order) out.push_back(c[k]);
    return out;
}

namespace {

// Case-folded, whitespace runs as one space, trimmed; written into `out`,
// whose room is kept from one find to the next.
// The key character of each ASCII character: its lower case, or BLANK for
// whitespace (is_whitespace for ASCII, without the call).
constexpr unsigned char BLANK = 0xFF;
struct AsciiKeyChars {
    unsigned char of[128] = {};
    constexpr AsciiKeyChars() {
        for (int c = 0; c < 128; ++c) {
            const bool blank = (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20);
            of[c] = blank ? BLANK : static_cast<unsigned char>(ascii_lower(static_cast<char32_t>(c)));
        }
    }
};
constexpr AsciiKeyChars ASCII_KEY_CHARS;

// The key of find `s`, written into `room`, whose size is kept from one
// find to the next (it only grows): no find pays for a resize of its own.
std::string_view entity_key_into(TextView s, std::string& room) {
    // Most finds are ASCII: fold them here without the general machinery,
    // writing into room made once for the whole span.
    if (room.size() < s.size()) room.resize(std::max(s.size(), 2 * room.size()));
    char* w = room.data();
    char* const begin = w;
    bool space = false;
    for (char32_t ch : s) {
        if (ch >= 0x80) {
            w = begin;
            break;
        }
        const unsigned char k = ASCII_KEY_CHARS.of[ch];
        if (k == BLANK) {
            space = w != begin;
            continue;
        }
        if (space) *w++ = ' ';
        space = false;
        *w++ = static_cast<char>(k);
    }
    if (w != begin || s.empty()) return std::string_view(begin, static_cast<std::size_t>(w - begin));

    Text norm;
    space = false;
    for (char32_t ch : trim(s)) {
        if (is_whitespace(ch)) { space = true; continue; }
        if (space) norm.push_back(U' ');
        space = false;
        norm.push_back(ch);
    }
    const std::string key = to_utf8(case_fold(norm));
    if (room.size() < key.size()) room.resize(key.size());
    std::copy(key.begin(), key.end(), room.begin());
    return std::string_view(room.data(), key.size());
}

// The words of a person find that can stand for the person alone: words of
// two or more letters that are not initials and not surname infixes ("van",
// "der", "'t"), so that "Van der Linde" is the one word "linde".
// `initials` tells whether the find has initials ("J.W.M.").
std::vector<std::string> person_words(TextView s, bool* initials) {
    const auto letter = [](char32_t c) {
        return c < 0x80 ? static_cast<char32_t>((c | 0x20) - U'a') < 26 : is_letter(c);
    };
    std::vector<std::string> words;
    *initials = false;
    for (std::size_t i = 0; i < s.size();) {
        if (!letter(s[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool ascii = true;
        for (; j < s.size() && letter(s[j]); ++j) ascii = ascii && s[j] < 0x80;
        const char32_t next = j < s.size() ? s[j] : U' ';
        const std::size_t n = j - i;
        if (next == U'.' && n <= 3) *initials = true;
        if (n >= 2 && next != U'.') {
            // The case folding of ASCII letters is their lower case.
            std::string w;
            if (ascii) {
                w.resize(n);
                for (std::size_t k = 0; k < n; ++k) w[k] = static_cast<char>(ascii_lower(s[i + k]));
            } else {
                w = to_utf8(case_fold(s.substr(i, n)));
            }
            if (!(dutch::context_flags(w) & dutch::CW_INFIX)) words.push_back(std::move(w));
        }
        i = j;
    }
    return words;
}

}  // namespace

DeidentifyResult render(const Text& text, const std::vector<Candidate>& finds, NumberingState& numbering) {
    DeidentifyResult result;
    result.annotations.emplace();
    result.annotations->reserve(finds.size());
    platform::advise_huge_pages(result.annotations->data(), result.annotations->capacity() * sizeof(Annotation));
    auto& counters = numbering.counters;
    auto& numbers = numbering.numbers;
    std::array<std::size_t, GROUP_COUNT> per_group{};
    for (const auto& f : finds) ++per_group[static_cast<std::size_t>(f.group)];
    // Each group's replacement, "{PERSOON-" followed by room for the
    // number and "}", and its tag and key, copied into every annotation.
    std::array<Text, GROUP_COUNT> openings;
    std::array<std::size_t, GROUP_COUNT> opening_size{};
    std::array<std::string, GROUP_COUNT> tags, keys;
    // The output's exact room at most: no number of a group is longer than
    // its last number so far plus the count of its finds.
    std::size_t room = text.size();
    {
        std::array<std::size_t, GROUP_COUNT> replacement{};
        for (std::size_t g = 0; g < GROUP_COUNT; ++g) {
            const GroupInfo& gi = info(static_cast<Group>(g));
            tags[g] = gi.tag;
            keys[g] = gi.key;
            const std::string_view label = gi.label;
            openings[g].push_back(U'{');
            openings[g].append(label.begin(), label.end());
            openings[g].push_back(U'-');
            std::size_t digits = 1;
            for (std::size_t v = static_cast<std::size_t>(counters[g]) + per_group[g]; v >= 10; v /= 10) ++digits;
            opening_size[g] = openings[g].size();
            replacement[g] = opening_size[g] + digits + 1;  // and "}"
            openings[g].resize(replacement[g]);
        }
        for (const auto& f : finds) room += replacement[static_cast<std::size_t>(f.group)] - (f.end - f.start);
    }
    // Person words of earlier multi-word person finds: word -> numbers.
    auto& person_word_numbers = numbering.person_word_numbers;

    Text& out = result.deidentified_text;
    // The output is never copied while it grows.
    out.reserve(room);
    platform::advise_huge_pages(out.data(), out.capacity() * sizeof(char32_t));
    std::size_t pos = 0;
    std::string key_room;
    // The rule names as views, by the address of their text: a rule makes
    // many finds, and its name is measured once.
    struct RuleName {
        const char* text = nullptr;
        std::string_view view;
    };
    std::array<RuleName, 64> rule_names{};
    for (const auto& f : finds) {
        const auto gi = static_cast<std::size_t>(f.group);
        const TextView span = TextView(text).substr(f.start, f.end - f.start);
        const std::string_view key = entity_key_into(span, key_room);
        const std::size_t h = NumberTable::hash(key);
        int n = numbers[gi].find(key, h);
        if (n == 0 && f.group == Group::names) {
            bool initials = false;
            const auto words = person_words(span, &initials);
            if (words.size() == 1 && !initials) {
                if (auto pw = person_word_numbers.find(words[0]);
                    pw != person_word_numbers.end() && pw->second.size() == 1)
                    n = *pw->second.begin();
            }
            if (n == 0) n = ++counters[gi];
            numbers[gi].add(key, h, n);
            // A full name: two or more words, or initials and a surname.
            if (words.size() > 1 || (initials && !words.empty()))
                for (const auto& w : words) person_word_numbers[w].insert(n);
        } else if (n == 0) {
            n = ++counters[gi];
            numbers[gi].add(key, h, n);
        }
        out.append(text.data() + pos, f.start - pos);
        // The number and "}" are written after the group's opening, which
        // goes out with them in one piece.
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        (void)ec;
        Text& replacement = openings[gi];
        std::size_t nd = opening_size[gi];
        for (const char* d = digits; d != end; ++d) replacement[nd++] = static_cast<char32_t>(*d);
        replacement[nd++] = U'}';
        out.append(replacement.data(), nd);
        pos = f.end;
        // Filled in place: no whole annotation is built and then moved.
        Annotation& a = result.annotations->emplace_back();
        a.start = f.start;
        a.end = f.end;
        a.text = Text(span);
        a.tag = tags[gi];
        a.group = keys[gi];
        RuleName& rn = rule_names[(reinterpret_cast<std::uintptr_t>(f.rule) >> 3) % rule_names.size()];
        if (rn.text != f.rule) rn = RuleName{f.rule, f.rule};
        a.rule = rn.view;
    }
    out.append(text, pos, std::string::npos);
    return result;
}

}  // namespace nimbrel::engine

namespace nimbrel {

NumberingContext::NumberingContext() : state_(std::make_unique<engine::NumberingState>()) {}
NumberingContext::~NumberingContext() = default;
NumberingContext::NumberingContext(NumberingContext&&) noexcept = default;
NumberingContext& NumberingContext::operator=(NumberingContext&&) noexcept = default;

void NumberingContext::set_carry_names(bool on) { state().carry_names = on; }

engine::NumberingState& NumberingContext::state() {
    if (!state_) state_ = std::make_unique<engine::NumberingState>();
    return *state_;
}

}  // namespace nimbrel
