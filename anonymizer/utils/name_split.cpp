#include "anonymizer/utils/name_split.h"

#include <initializer_list>
#include <vector>

#include "anonymizer/unicode.h"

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
        if (pending_space && !out.empty()) out.push_back(U' ');
        pending_space = false;
        out.push_back(c == U'\u2019' ? U'\'' : c);
    }
    return out;
}

Text _maybe_swap_comma_name(TextView s) {
    const std::size_t comma = s.find(U',');
    if (comma == TextView::npos) return Text(s);
    const Text left = trim(s.substr(0, comma));
    const Text right = trim(s.substr(comma + 1));
    if (left.empty() || right.empty()) return Text(s);
    return right + U' ' + left;
}

namespace {

Text join(const std::vector<Text>& tokens, std::size_t begin, std::size_t end) {
    Text out;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) out.push_back(U' ');
        out += tokens[i];
    }
    return out;
}

}  // namespace

NameSplit split_dutch_full_name(TextView raw) {
    const Text text = _normalize_spaces(_maybe_swap_comma_name(_normalize_spaces(raw)));
    if (text.empty()) return {};

    std::vector<Text> tokens;
    for (std::size_t pos = 0;;) {
        const std::size_t sp = text.find(U' ', pos);
        tokens.emplace_back(text.substr(pos, sp == Text::npos ? Text::npos : sp - pos));
        if (sp == Text::npos) break;
        pos = sp + 1;
    }

    std::size_t first = 0;
    while (first < tokens.size() && TITLE_WORDS_CF.count(case_fold(tokens[first]))) ++first;
    if (first == tokens.size()) return {};
    if (first + 1 == tokens.size()) return {tokens[first], tokens[first], Text()};

    // Right-to-left surname scan: `start` is the index of the leftmost token
    // already in the surname; the token before it may join as an infix,
    // either on its own or together with its right neighbour.
    std::size_t start = tokens.size() - 1;
    while (start > first) {
        const Text t = case_fold(tokens[start - 1]);
        const Text pair = t + U' ' + case_fold(tokens[start]);
        if (TUSSENVOEGSELS_CF.count(pair) || TUSSENVOEGSELS_CF.count(t))
            --start;
        else
            break;
    }

    NameSplit out;
    out.first_part = join(tokens, first, start);
    out.last_part = join(tokens, start, tokens.size());
    out.canonical = out.first_part.empty()
                        ? out.last_part
                        : _normalize_spaces(out.first_part + U' ' + out.last_part);
    return out;
}

}  // namespace nimbrel
