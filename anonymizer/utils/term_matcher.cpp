/*
 * Finds a fixed list of alternatives in a text by walking a trie of folded code points. The
 * constructors flatten the alternatives into one array with offsets, and build() sorts them and
 * lays out the nodes and the direct table for the root; find_all only reads these. Pattern and
 * text go through the same fold(), so they meet under equal labels. At a given start the
 * alternative earliest in the list wins, not the longest, and the scan goes on from the end of the
 * match.
 */
#include "anonymizer/utils/term_matcher.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/unicode.h"

namespace nimbrel {

namespace {

// Class bits: every word character is also a name character, while an apostrophe is a name
// character only.
constexpr std::uint8_t kWord = 1;
constexpr std::uint8_t kName = 2;

constexpr std::uint8_t ascii_class(char32_t c) {
    const bool word = (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
    if (word) return kWord | kName;
    return c == U'\'' ? kName : 0;
}

struct AsciiClasses {
    std::uint8_t cls[128];
    constexpr AsciiClasses() : cls() {
        for (char32_t c = 0; c < 128; ++c) cls[c] = ascii_class(c);
    }
};
constexpr AsciiClasses kAscii;

inline std::uint8_t char_class(char32_t c) {
    if (c < 0x80) return kAscii.cls[c];
    if (is_word_char(c)) return kWord | kName;
    return c == U'\u2019' ? kName : 0;
}

}  // namespace

// Maps one code point to one code point, so folded copies keep the offsets of the originals and
// match positions hold for the unfolded text.
inline char32_t TermMatcher::fold(char32_t c) const {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if (c == U'\u2019' && apostrophes_ == Apostrophes::Alike) return U'\'';
    return case_key(c);
}

TermMatcher::TermMatcher(const std::vector<TextView>& alternatives, MatchBoundary boundary, Apostrophes apostrophes)
    : boundary_(boundary), apostrophes_(apostrophes) {
    // Terminals store the list index as a signed 32-bit number.
    if (alternatives.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many pattern alternatives");
    std::size_t total = 0;
    for (TextView a : alternatives) total += a.size();
    alt_chars_.reserve(total);
    alt_offsets_.reserve(alternatives.size() + 1);
    // One offset more than there are alternatives, so that alternative i runs from offset i up to
    // offset i + 1: "an" and "Jan" give 0, 2, 5.
    alt_offsets_.push_back(0);
    for (TextView a : alternatives) {
        alt_chars_.insert(alt_chars_.end(), a.begin(), a.end());
        alt_offsets_.push_back(alt_chars_.size());
    }
    // The trie has at most one node per character plus the root, so this bound keeps every node
    // number within range.
    if (alt_chars_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("pattern alternatives too long");  // trie nodes are numbered in 32 bits
    build();
}

TermMatcher::TermMatcher(const std::vector<Text>& alternatives, MatchBoundary boundary, Apostrophes apostrophes)
    : TermMatcher(std::vector<TextView>(alternatives.begin(), alternatives.end()), boundary, apostrophes) {}

std::vector<Text> TermMatcher::alternatives() const {
    std::vector<Text> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back(alternative(i));
    return out;
}

void TermMatcher::build() {
    // Simple-folded copies of all alternatives, in the same layout.
    std::vector<char32_t> buf(alt_chars_.size());
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = fold(alt_chars_[i]);
    const std::vector<std::size_t>& off = alt_offsets_;
    const std::size_t count = size();

    auto len = [&](std::uint32_t i) { return off[i + 1] - off[i]; };
    auto at = [&](std::uint32_t i, std::size_t d) { return buf[off[i] + d]; };

    std::vector<std::uint32_t> order;
    order.reserve(count);
    // Empty alternatives stay out of the trie but keep their index, so the numbers reported in
    // matches still refer to the caller's list.
    for (std::uint32_t i = 0; i < count; ++i)
        if (len(i) > 0) order.push_back(i);
    // Sorting by folded text puts alternatives with a common prefix side by side, and one that is
    // a prefix of another comes before it. The range splitting below depends on both.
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
        // Alternatives that end at this node stand at the front of its range. Several do when they
        // fold alike; the lowest index is kept, so "Jan" at 0 hides "JAN" at 3.
        while (w.lo < w.hi && len(order[w.lo]) == w.depth) {
            const auto idx = static_cast<std::int32_t>(order[w.lo]);
            if (terminal == kNoTerminal || idx < terminal) terminal = idx;
            ++w.lo;
        }
        nodes_[w.node].terminal = terminal;
        if (w.lo == w.hi) continue;

        // Nodes are addressed by index because push_back may move the array. With "ab", "an" and
        // "b", the root gets children 1 (a) and 2 (b), and node 1 later gets 3 (b) and 4 (n).
        const auto first_child = static_cast<std::uint32_t>(nodes_.size());
        std::uint32_t children = 0;
        for (std::size_t i = w.lo; i < w.hi;) {
            const char32_t c = at(order[i], w.depth);
            std::size_t j = i + 1;
            while (j < w.hi && at(order[j], w.depth) == c) ++j;
            nodes_.push_back(Node{c});
            stack.push_back({first_child + children, i, j, w.depth + 1});
            ++children;
            i = j;
        }
        nodes_[w.node].first_child = first_child;
        nodes_[w.node].child_count = children;
    }
    nodes_.shrink_to_fit();

    // Zero can mean "no child" here and in child(), since node 0 is the root and is never a child.
    root_dense_.assign(kRootDense, 0);
    const Node& root = nodes_[0];
    for (std::uint32_t k = 0; k < root.child_count; ++k) {
        const std::uint32_t ch = root.first_child + k;
        if (nodes_[ch].label < kRootDense) root_dense_[nodes_[ch].label] = ch;
    }
}

std::uint32_t TermMatcher::child(std::uint32_t node, char32_t c) const {
    const Node& n = nodes_[node];
    const Node* first = nodes_.data() + n.first_child;
    const Node* last = first + n.child_count;
    // Short child lists are scanned in order; longer ones use a binary search, which relies on
    // build() adding children in label order.
    if (n.child_count <= 8) {
        for (const Node* p = first; p != last; ++p)
            if (p->label == c) return static_cast<std::uint32_t>(p - nodes_.data());
        return 0;
    }
    const Node* p = std::lower_bound(first, last, c, [](const Node& x, char32_t v) { return x.label < v; });
    return (p != last && p->label == c) ? static_cast<std::uint32_t>(p - nodes_.data()) : 0;
}

std::vector<TermMatch> TermMatcher::find_all(TextView text) const {
    std::vector<TermMatch> out;
    const std::size_t n = text.size();
    // A lone root means there was no non-empty alternative.
    if (n == 0 || nodes_.size() <= 1) return out;

    // Classes and foldings are computed as the scan goes, so a scan needs
    // no memory in proportion to the text. cls(n) is the end of the text.
    auto cls = [&](std::size_t i) -> std::uint8_t { return i < n ? char_class(text[i]) : 0; };
    const bool word_mode = boundary_ == MatchBoundary::Word;
    // Trailing test after a match that ends at e (e > 0).
    auto trail_ok = [&](std::size_t e) {
        // In word mode an end is refused only between two word characters, so an alternative that
        // ends in a full stop may be followed by a letter. In the other mode the next character
        // alone decides.
        if (word_mode) return (char_class(text[e - 1]) & cls(e) & kWord) == 0;
        return (cls(e) & kName) == 0;
    };

    std::uint8_t before = 0;  // class of text[p - 1]; 0 at the start
    std::size_t p = 0;
    while (p < n) {
        // Skip the positions where the leading test fails: inside a word, or
        // after a name character.
        std::uint8_t here;
        if (word_mode) {
            for (;;) {
                here = char_class(text[p]);
                if ((before & here & kWord) == 0) break;
                before = here;
                if (++p == n) return out;
            }
        } else {
            while (before & kName) {
                before = char_class(text[p]);
                if (++p == n) return out;
            }
            here = char_class(text[p]);
        }

        const char32_t f = fold(text[p]);
        std::uint32_t node = f < kRootDense ? root_dense_[f] : child(0, f);
        std::int32_t best = kNoTerminal;
        std::size_t best_end = 0;
        std::size_t q = p;
        while (node != 0) {
            ++q;
            const Node& nd = nodes_[node];
            // The trailing test is part of the choice, so a failed end does not stop the walk:
            // with "Jan" before "Jansen" in the list, the text "Jansen" rejects "Jan" and still
            // finds "Jansen". In the text "Jan Jansen", "Jan" listed before "Jan Jansen" wins
            // although it is shorter.
            if (nd.terminal != kNoTerminal && (best == kNoTerminal || nd.terminal < best) && trail_ok(q)) {
                best = nd.terminal;
                best_end = q;
            }
            if (q == n || nd.child_count == 0) break;
            node = child(node, fold(text[q]));
        }
        if (best == kNoTerminal) {
            // Without a match the scan moves on by one character, not to where the walk stopped,
            // because another alternative may start in between.
            before = here;
            ++p;
            continue;
        }
        out.push_back({p, best_end, static_cast<std::uint32_t>(best)});
        // The next leading test looks at the last matched character of the input, so a match
        // directly after this one must still meet the boundary rule. Since the trie holds no empty
        // alternative, best_end lies beyond p and the scan always advances.
        before = char_class(text[best_end - 1]);
        p = best_end;
    }
    return out;
}

}  // namespace nimbrel
