// The matcher behind both kinds of list pattern: an ordered alternation of
// literal terms, matched case-insensitively character by character under the
// simple one-to-one case mappings (case_key: one character never matches
// two, and I, i, İ and ı all match one another), with a boundary test on
// either side. Optionally the typographic apostrophe U+2019 and the ASCII
// apostrophe match each other.
//
// At a start position the alternatives are tried in their order and the
// first one that matches there and passes the trailing test wins; it need not
// be the longest. Matches are found left to right without overlap.
//
// All alternatives sit in one trie over case keys; every
// terminal node holds the lowest order index of the alternatives that end
// there. One walk from a start position collects every alternative that
// matches there, so a scan costs the text length times the depth of the
// trie, whatever the number of alternatives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text.h"

namespace nimbrel {

enum class MatchBoundary {
    // Whole words: where the term begins with a word character (letter,
    // number, underscore), the character before the match must not be one;
    // where it ends with one, the character after must not be one. An edge
    // of the term that is no word character ("'s-Hertogenbosch", "St.")
    // delimits itself and needs no test. The text's ends count as non-word
    // characters.
    Word,
    // Neither the character before the match nor the one after it may be a
    // name character (word character, U+0027, U+2019); the text's ends
    // count as no name character.
    NameChar,
};

enum class Apostrophes {
    Distinct,  // ' and ’ are different characters
    Alike,     // ' and ’ match each other
};

struct TermMatch {
    std::size_t begin = 0;
    std::size_t end = 0;          // one past the last matched code point
    std::uint32_t alternative = 0;  // index into alternatives()

    bool operator==(const TermMatch&) const = default;
};

class TermMatcher {
public:
    TermMatcher() = default;
    // Alternatives in their order. Empty alternatives are kept but never
    // match.
    TermMatcher(const std::vector<TextView>& alternatives, MatchBoundary boundary,
                Apostrophes apostrophes = Apostrophes::Distinct);
    TermMatcher(const std::vector<Text>& alternatives, MatchBoundary boundary,
                Apostrophes apostrophes = Apostrophes::Distinct);

    // Every match in `text`, left to right; each is the leftmost one that
    // starts at or after the end of the one before.
    std::vector<TermMatch> find_all(TextView text) const;

    std::size_t size() const { return alt_offsets_.empty() ? 0 : alt_offsets_.size() - 1; }
    TextView alternative(std::size_t i) const {
        return TextView(alt_chars_.data() + alt_offsets_[i], alt_offsets_[i + 1] - alt_offsets_[i]);
    }
    // A copy of all alternatives, in their order.
    std::vector<Text> alternatives() const;
    MatchBoundary boundary() const { return boundary_; }
    Apostrophes apostrophes() const { return apostrophes_; }
    std::size_t node_count() const { return nodes_.size(); }

private:
    static constexpr std::int32_t kNoTerminal = -1;
    static constexpr char32_t kRootDense = 0x250;  // Latin ranges, direct table at the root

    // A node holds its own label, so a search among the children also
    // loads the fields of the child it finds.
    struct Node {
        char32_t label = 0;             // the code point on the edge into this node
        std::uint32_t first_child = 0;  // children are nodes [first_child, first_child + child_count)
        std::uint32_t child_count = 0;
        std::int32_t terminal = kNoTerminal;
    };

    void build();
    char32_t fold(char32_t c) const;
    std::uint32_t child(std::uint32_t node, char32_t c) const;

    std::vector<char32_t> alt_chars_;           // the alternatives as given, one after another
    std::vector<std::size_t> alt_offsets_;      // alternative i is alt_chars_[alt_offsets_[i], alt_offsets_[i + 1])
    MatchBoundary boundary_ = MatchBoundary::Word;
    Apostrophes apostrophes_ = Apostrophes::Distinct;
    std::vector<Node> nodes_;                // children sorted by label
    std::vector<std::uint32_t> root_dense_;  // child of the root per code point below kRootDense, 0 if none
};

}  // namespace nimbrel
