#include "anonymizer/utils/term_matcher.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "anonymizer/unicode.h"

namespace nimbrel {

namespace {

inline char32_t fold(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    return simple_fold(c);
}

constexpr std::uint8_t kWord = 1;
constexpr std::uint8_t kName = 2;

inline std::uint8_t char_class(char32_t c) {
    if (c < 0x80) {
        const bool word = (c >= U'0' && c <= U'9') || ((c | 0x20) >= U'a' && (c | 0x20) <= U'z') || c == U'_';
        if (word) return kWord | kName;
        return c == U'\'' ? kName : 0;
    }
    if (is_word_char(c)) return kWord | kName;
    return c == U'\u2019' ? kName : 0;
}

}  // namespace

TermMatcher::TermMatcher(std::vector<Text> alternatives, MatchBoundary boundary)
    : alternatives_(std::move(alternatives)), boundary_(boundary) {
    if (alternatives_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many pattern alternatives");
    build();
}

void TermMatcher::build() {
    // Simple-folded copies of all alternatives, packed into one buffer.
    std::vector<char32_t> buf;
    std::vector<std::size_t> off;
    off.reserve(alternatives_.size() + 1);
    std::size_t total = 0;
    for (const Text& a : alternatives_) total += a.size();
    buf.reserve(total);
    for (const Text& a : alternatives_) {
        off.push_back(buf.size());
        for (char32_t c : a) buf.push_back(fold(c));
    }
    off.push_back(buf.size());

    auto len = [&](std::uint32_t i) { return off[i + 1] - off[i]; };
    auto at = [&](std::uint32_t i, std::size_t d) { return buf[off[i] + d]; };

    std::vector<std::uint32_t> order;
    order.reserve(alternatives_.size());
    for (std::uint32_t i = 0; i < alternatives_.size(); ++i)
        if (len(i) > 0) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::size_t la = len(a), lb = len(b);
        const char32_t* pa = buf.data() + off[a];
        const char32_t* pb = buf.data() + off[b];
        const std::size_t n = std::min(la, lb);
        for (std::size_t k = 0; k < n; ++k)
            if (pa[k] != pb[k]) return pa[k] < pb[k];
        if (la != lb) return la < lb;
        return a < b;
    });

    nodes_.assign(1, Node{});
    labels_.assign(1, 0);

    // Depth-first over ranges of the sorted order that share a prefix of
    // `depth` code points; the children of one node are allocated together,
    // so they lie next to each other, sorted by label.
    struct Work {
        std::uint32_t node;
        std::size_t lo, hi, depth;
    };
    std::vector<Work> stack;
    if (!order.empty()) stack.push_back({0, 0, order.size(), 0});
    while (!stack.empty()) {
        Work w = stack.back();
        stack.pop_back();
        std::int32_t terminal = kNoTerminal;
        while (w.lo < w.hi && len(order[w.lo]) == w.depth) {
            const auto idx = static_cast<std::int32_t>(order[w.lo]);
            if (terminal == kNoTerminal || idx < terminal) terminal = idx;
            ++w.lo;
        }
        nodes_[w.node].terminal = terminal;
        if (w.lo == w.hi) continue;

        const auto first_child = static_cast<std::uint32_t>(nodes_.size());
        std::uint32_t count = 0;
        for (std::size_t i = w.lo; i < w.hi;) {
            const char32_t c = at(order[i], w.depth);
            std::size_t j = i + 1;
            while (j < w.hi && at(order[j], w.depth) == c) ++j;
            nodes_.push_back(Node{});
            labels_.push_back(c);
            stack.push_back({first_child + count, i, j, w.depth + 1});
            ++count;
            i = j;
        }
        nodes_[w.node].first_child = first_child;
        nodes_[w.node].child_count = count;
    }
    nodes_.shrink_to_fit();
    labels_.shrink_to_fit();

    root_dense_.assign(kRootDense, 0);
    const Node& root = nodes_[0];
    for (std::uint32_t k = 0; k < root.child_count; ++k) {
        const std::uint32_t ch = root.first_child + k;
        if (labels_[ch] < kRootDense) root_dense_[labels_[ch]] = ch;
    }
}

std::uint32_t TermMatcher::child(std::uint32_t node, char32_t c) const {
    const Node& n = nodes_[node];
    const char32_t* first = labels_.data() + n.first_child;
    const char32_t* last = first + n.child_count;
    if (n.child_count <= 8) {
        for (const char32_t* p = first; p != last; ++p)
            if (*p == c) return static_cast<std::uint32_t>(p - labels_.data());
        return 0;
    }
    const char32_t* p = std::lower_bound(first, last, c);
    return (p != last && *p == c) ? static_cast<std::uint32_t>(p - labels_.data()) : 0;
}

std::vector<TermMatch> TermMatcher::find_all(TextView text) const {
    std::vector<TermMatch> out;
    const std::size_t n = text.size();
    if (n == 0 || nodes_.size() <= 1) return out;

    // Folded code points and character classes of the text, computed once;
    // cls has one extra entry for the end of the text (no class).
    std::vector<char32_t> folded(n);
    std::vector<std::uint8_t> cls(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        folded[i] = fold(text[i]);
        cls[i] = char_class(text[i]);
    }

    const bool word_mode = boundary_ == MatchBoundary::Word;
    // Leading test at p, given the class of the character before p (0 at
    // the start) and at p.
    auto lead_ok = [&](std::size_t p) {
        const std::uint8_t before = p > 0 ? cls[p - 1] : 0;
        if (word_mode) return ((before ^ cls[p]) & kWord) != 0;
        return (before & kName) == 0;
    };
    // Trailing test after a match that ends at e (e > 0).
    auto trail_ok = [&](std::size_t e) {
        if (word_mode) return ((cls[e - 1] ^ cls[e]) & kWord) != 0;
        return (cls[e] & kName) == 0;
    };

    std::size_t p = 0;
    while (p < n) {
        if (!lead_ok(p)) {
            ++p;
            continue;
        }
        const char32_t c0 = folded[p];
        std::uint32_t node = c0 < kRootDense ? root_dense_[c0] : child(0, c0);
        std::int32_t best = kNoTerminal;
        std::size_t best_end = 0;
        std::size_t q = p;
        while (node != 0) {
            ++q;
            const std::int32_t t = nodes_[node].terminal;
            if (t != kNoTerminal && (best == kNoTerminal || t < best) && trail_ok(q)) {
                best = t;
                best_end = q;
            }
            if (q == n) break;
            node = child(node, folded[q]);
        }
        if (best == kNoTerminal) {
            ++p;
            continue;
        }
        out.push_back({p, best_end, static_cast<std::uint32_t>(best)});
        p = best_end;
    }
    return out;
}

}  // namespace nimbrel
