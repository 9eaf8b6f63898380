/*
 * Turns terms, given directly or read from a list file, into a shared immutable whole-word
 * matcher, with null standing for no pattern.
 */
#include "anonymizer/utils/term_pattern.h"

#include "anonymizer/utils/name_lists.h"

namespace nimbrel {

std::shared_ptr<const TermPattern> make_term_pattern(std::vector<Text> terms) {
    if (terms.empty()) return nullptr;
    auto p = std::make_shared<TermPattern>();
    p->matcher = TermMatcher(std::move(terms), MatchBoundary::Word);
    return p;
}

std::shared_ptr<const TermPattern> build_namen_pattern(const std::optional<std::string>& pad) {
    if (!pad || pad->empty()) return nullptr;
    std::optional<std::vector<Text>> lines = read_name_list_lines(*pad);
    // An absent result and a list without entries both end as null, so callers test one pointer.
    if (!lines) return nullptr;
    return make_term_pattern(std::move(*lines));
}

}  // namespace nimbrel
