// The plain term pattern: the terms of a list (for instance places), each
// matched literally and case-insensitively as a whole word, in file order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "anonymizer/utils/extra_pattern.h"
#include "anonymizer/utils/term_matcher.h"

namespace nimbrel {

struct TermPattern {
    // Alternatives are the terms in file order, duplicates included;
    // boundaries are word boundaries.
    TermMatcher matcher;

    std::vector<Text> terms() const { return matcher.alternatives(); }
    std::vector<TermMatch> find_all(TextView text) const { return matcher.find_all(text); }
};

// A plain term pattern over `terms`, in their order; null when there is no
// term.
std::shared_ptr<const TermPattern> make_term_pattern(std::vector<Text> terms);

// The pattern of the term list file at `pad`: its trimmed, non-empty lines,
// used as written. Null for an absent or empty path or a
// file without entries. Reading errors pass out as Error.
std::shared_ptr<const TermPattern> build_namen_pattern(const std::optional<std::string>& pad);

}  // namespace nimbrel
