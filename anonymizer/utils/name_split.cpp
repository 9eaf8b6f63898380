/*
 * Splits one written name by normalising its spaces, turning it round at a comma, cutting it into
 * tokens, dropping leading titles and then growing the surname leftwards from the last token. The
 * word tables are built during static initialisation in the order written here, and the folded
 * ones copy the plain ones, so they must stay below them. Look-ups fold each token first and use
 * only the folded tables.
 */
#include "anonymizer/utils/name_split.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/unicode.h"

namespace nimbrel {

namespace {

TextSet make_set(std::initializer_list<const char*> entries) {
    TextSet out;
    for (const char* e : entries) out.insert(from_utf8(e));
    return out;
}

TextSet folded(const TextSet& in) {
    TextSet out;
    for (const Text& t : in) out.insert(case_fold(t));
    return out;
}

}  // namespace

const TextSet TITLE_WORDS = make_set({
    "dr.", "dr", "ir.", "ir", "mr.", "mr", "mw.", "mw", "dhr.", "dhr",
    "ing.", "ing", "mevr.", "mevr", "prof.", "prof", "deheer",
});

// By the time a name is looked up its U+2019 has become an apostrophe, so the straight form of 't
// is the one that matches. Two-word entries are found only by the pair test in the surname scan.
const TextSet TUSSENVOEGSELS = make_set({
    "\u2019t", "'t", "de", "op", "aan", "bij", "den", "der", "ten", "ter",
    "uit", "van", "over", "voor", "onder",
    "in 't", "van de", "van den", "van der", "van het",
});

const TextSet TITLE_WORDS_CF = folded(TITLE_WORDS);
const TextSet TUSSENVOEGSELS_CF = folded(TUSSENVOEGSELS);

Text _normalize_spaces(TextView s) {
    Text out;
    out.reserve(s.size());
    bool pending_space = false;
    for (char32_t c : s) {
        if (is_whitespace(c)) {
            pending_space = true;
            continue;
        }
        // A space is written only once a later character follows, which drops leading and trailing
        // whitespace without a separate trim.
        if (pending_space && !out.empty()) out.push_back(U' ');
        pending_space = false;
        out.push_back(c == U'\u2019' ? U'\'' : c);
    }
    return out;
}

// Only the first comma counts: "a, b, c" becomes "b, c a".
Text _maybe_swap_comma_name(TextView s) {
    const std::size_t comma = s.find(U',');
    if (comma == TextView::npos) return Text(s);
    const Text left = trim(s.substr(0, comma));
    const Text right = trim(s.substr(comma + 1));
    if (left.empty() || right.empty()) return Text(s);
    return right + U' ' + left;
}

namespace {

Text join(const std::vector<TextView>& tokens, std::size_t begin, std::size_t end) {
    Text out;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) out.push_back(U' ');
        out += tokens[i];
    }
    return out;
}

// The case folding of `t` in `buf` (reused between calls).
const Text& fold_into(TextView t, Text& buf) {
    buf.clear();
    for (char32_t c : t) {
        if (c >= 0x80) {
            // The full folding replaces whatever ASCII prefix was already in the buffer.
            buf = case_fold(t);
            return buf;
        }
        buf.push_back(ascii_lower(c));
    }
    return buf;
}

std::size_t longest(const TextSet& set) {
    std::size_t n = 0;
    for (const Text& t : set) n = std::max(n, t.size());
    return n;
}

}  // namespace

NameSplit split_dutch_full_name(TextView raw) {
    // Case folding never shortens a text, so a token longer than every
    // entry of a table is not in it.
    static const std::size_t max_title = longest(TITLE_WORDS_CF);
    static const std::size_t max_infix = longest(TUSSENVOEGSELS_CF);

    // The swap comes before the title strip, so that in "Jansen, dr. Jan" the title ends up in
    // front and is dropped.
    const Text text = _normalize_spaces(_maybe_swap_comma_name(_normalize_spaces(raw)));
    if (text.empty()) return {};

    // The tokens are views into `text`, which must stay unchanged until they have been joined.
    std::vector<TextView> tokens;
    for (std::size_t pos = 0;;) {
        const std::size_t sp = text.find(U' ', pos);
        tokens.push_back(TextView(text).substr(pos, sp == Text::npos ? Text::npos : sp - pos));
        if (sp == Text::npos) break;
        pos = sp + 1;
    }

    // Two buffers, because the pair test still needs the folded left token while it folds the
    // right one.
    Text folded, pair;
    std::size_t first = 0;
    while (first < tokens.size() && tokens[first].size() <= max_title &&
           TITLE_WORDS_CF.count(fold_into(tokens[first], folded)))
        ++first;
    if (first == tokens.size()) return {};
    // A single remaining token counts as a first part: "dr. Jan" gives canonical and first part
    // "Jan" and an empty last part.
    if (first + 1 == tokens.size()) return {Text(tokens[first]), Text(tokens[first]), Text()};

    // Right-to-left surname scan: `start` is the index of the leftmost token
    // already in the surname; the token before it joins as an infix, either
    // together with its right neighbour (two-word entry) or on its own.
    // Either test moves that one token.
    std::size_t start = tokens.size() - 1;
    // For "Jan van der Berg", "der" joins on its own, "van" joins through the pair "van der", and
    // "Jan" matches neither way and ends the scan, leaving "van der Berg" as last part.
    while (start > first) {
        const TextView t = tokens[start - 1];
        if (t.size() > max_infix) break;
        fold_into(t, folded);
        bool joins = false;
        if (folded.size() + 1 + tokens[start].size() <= max_infix) {
            fold_into(tokens[start], pair);
            pair.insert(pair.begin(), U' ');
            pair.insert(pair.begin(), folded.begin(), folded.end());
            joins = TUSSENVOEGSELS_CF.count(pair) > 0;
        }
        if (!joins) joins = TUSSENVOEGSELS_CF.count(folded) > 0;
        if (!joins) break;
        --start;
    }

    NameSplit out;
    out.first_part = join(tokens, first, start);
    out.last_part = join(tokens, start, tokens.size());
    // The first part is empty when infixes reach back to the first token, as in "van Dijk".
    out.canonical = out.first_part.empty()
                        ? out.last_part
                        : _normalize_spaces(out.first_part + U' ' + out.last_part);
    return out;
}

}  // namespace nimbrel
