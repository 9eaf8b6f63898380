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

std::vector<Candidate> resolve_overlaps(std::vector<Candidate> c) {
    c.erase(std::remove_if(c.begin(), c.end(), [](const Candidate& x) { return x.end <= x.start; }),
            c.end());
    // The order of choice as two integers per candidate, sorted in place of
    // the candidates: the longest first (the length's complement), then the
    // lowest group priority, then the leftmost. The comparisons give what a
    // comparison of the candidates would, so equal candidates keep the order
    // they always had.
    struct Choice {
        std::uint64_t length;    // complement of the length
        std::uint64_t priority;  // the group's priority above the start
        std::size_t index;       // into c
    };
    std::array<std::uint64_t, GROUP_COUNT> priority{};
    for (std::size_t g = 0; g < GROUP_COUNT; ++g)
        priority[g] = static_cast<std::uint64_t>(info(static_cast<Group>(g)).priority) << 56;
    std::vector<Choice> order(c.size());
    std::size_t limit = 0;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const Candidate& x = c[k];
        order[k] = Choice{~static_cast<std::uint64_t>(x.end - x.start),
                          priority[static_cast<std::size_t>(x.group)] | static_cast<std::uint64_t>(x.start), k};
        limit = std::max(limit, x.end);
    }
    std::sort(order.begin(), order.end(), [](const Choice& a, const Choice& b) {
        return a.length != b.length ? a.length < b.length : a.priority < b.priority;
    });
    // The code points covered by accepted finds, one bit each.
    std::vector<std::uint64_t> taken((limit + 63) / 64);
    // Calls f(word, mask) for the bits of [a, b), one 64-bit word at a time.
    auto for_words = [](std::size_t a, std::size_t b, auto&& f) {
        for (std::size_t p = a; p < b;) {
            const std::size_t w = p / 64, lo = p % 64, hi = std::min<std::size_t>(64, lo + (b - p));
            const std::uint64_t mask = (hi == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << hi) - 1)) &
                                       ~((std::uint64_t(1) << lo) - 1);
            if (!f(w, mask)) return false;
            p += hi - lo;
        }
        return true;
    };
    std::vector<Candidate> out;
    for (const Choice& ch : order) {
        const Candidate& x = c[ch.index];
        // Skipped when it overlaps an accepted find.
        if (!for_words(x.start, x.end, [&](std::size_t w, std::uint64_t m) { return (taken[w] & m) == 0; }))
            continue;
        for_words(x.start, x.end, [&](std::size_t w, std::uint64_t m) { return (taken[w] |= m) != 0; });
        out.push_back(x);
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
    return out;
}

namespace {

// Case-folded, whitespace runs as one space, trimmed; written into `out`,
// whose room is kept from one find to the next.
void entity_key_into(TextView s, std::string& out) {
    out.clear();
    // Most finds are ASCII: fold them here without the general machinery.
    bool space = false;
    for (char32_t ch : s) {
        if (ch >= 0x80) {
            out.clear();
            break;
        }
        // is_whitespace for ASCII, without the call.
        if ((ch >= 0x09 && ch <= 0x0D) || (ch >= 0x1C && ch <= 0x20)) {
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(static_cast<char>(ascii_lower(ch)));
    }
    if (!out.empty() || s.empty()) return;

    Text norm;
    space = false;
    for (char32_t ch : trim(s)) {
        if (is_whitespace(ch)) { space = true; continue; }
        if (space) norm.push_back(U' ');
        space = false;
        norm.push_back(ch);
    }
    out = to_utf8(case_fold(norm));
}

// The words of a person find that can stand for the person alone: words of
// two or more letters that are not initials and not surname infixes ("van",
// "der", "'t"), so that "Van der Linde" is the one word "linde".
// `initials` tells whether the find has initials ("J.W.M.").
std::vector<std::string> person_words(TextView s, bool* initials) {
    std::vector<std::string> words;
    Text cur;
    *initials = false;
    auto flush = [&](char32_t next) {
        if (cur.empty()) return;
        if (next == U'.' && cur.size() <= 3) *initials = true;
        if (cur.size() >= 2 && next != U'.') {
            std::string w = to_utf8(case_fold(cur));
            if (!(dutch::context_flags(w) & dutch::CW_INFIX)) words.push_back(std::move(w));
        }
        cur.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_letter(s[i])) cur.push_back(s[i]);
        else flush(s[i]);
    }
    flush(U' ');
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
    // The opening of each replacement, "{PERSOON-".
    std::array<Text, GROUP_COUNT> openings;
    // The output's exact room at most: no number of a group is longer than
    // its last number so far plus the count of its finds.
    std::size_t room = text.size();
    {
        std::array<std::size_t, GROUP_COUNT> replacement{};
        for (std::size_t g = 0; g < GROUP_COUNT; ++g) {
            const std::string_view label = info(static_cast<Group>(g)).label;
            openings[g].push_back(U'{');
            openings[g].append(label.begin(), label.end());
            openings[g].push_back(U'-');
            std::size_t digits = 1;
            for (std::size_t v = static_cast<std::size_t>(counters[g]) + per_group[g]; v >= 10; v /= 10) ++digits;
            replacement[g] = openings[g].size() + digits + 1;  // and "}"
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
    std::string key;
    for (const auto& f : finds) {
        const auto gi = static_cast<std::size_t>(f.group);
        const TextView span = TextView(text).substr(f.start, f.end - f.start);
        entity_key_into(span, key);
        int n = numbers[gi].find(key);
        if (n == 0 && f.group == Group::names) {
            bool initials = false;
            const auto words = person_words(span, &initials);
            if (words.size() == 1 && !initials) {
                if (auto pw = person_word_numbers.find(words[0]);
                    pw != person_word_numbers.end() && pw->second.size() == 1)
                    n = *pw->second.begin();
            }
            if (n == 0) n = ++counters[gi];
            numbers[gi].add(key, n);
            // A full name: two or more words, or initials and a surname.
            if (words.size() > 1 || (initials && !words.empty()))
                for (const auto& w : words) person_word_numbers[w].insert(n);
        } else if (n == 0) {
            n = ++counters[gi];
            numbers[gi].add(key, n);
        }
        out.append(text, pos, f.start - pos);
        const GroupInfo& g = info(f.group);
        out += openings[gi];
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        (void)ec;
        for (const char* d = digits; d != end; ++d) out.push_back(static_cast<char32_t>(*d));
        out.push_back(U'}');
        pos = f.end;
        result.annotations->push_back(
            Annotation{f.start, f.end, Text(span), std::string(g.tag), std::string(g.key), std::string_view(f.rule)});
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
