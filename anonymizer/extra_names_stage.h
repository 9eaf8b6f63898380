// The extra-names stage of the Anonymizer: builds the person and location
// patterns from the user's lists, and applies them to the engine's output.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "anonymizer/utils/extra_pattern.h"
#include "anonymizer/utils/pseudonyms.h"

namespace nimbrel {

// Classifies the lists by key and builds at most one pattern per entity type
// ("persoon", "locatie"). Errors of reading a list file pass out unchanged.
ExtraPatternMap build_extra_names_patterns(const std::optional<std::string>& extra_names_path,
                                           const std::optional<NameListMap>& extra_names_paths);

// Applies the patterns to `text` (persons first, then locations) with a fresh
// pseudonym context, or with `ctx` when given, so that pseudonyms continue
// those of earlier texts; returns this call's replacement counts per
// normalised entity type, in the order in which each type was first counted
// (in `ctx`, when given).
std::vector<std::pair<std::string, long long>> run_extra_names_stage(
    Text& text, const ExtraPatternMap& patterns, ExtraNamesContext* ctx = nullptr);

}  // namespace nimbrel
