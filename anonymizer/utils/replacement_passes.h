// The replacement passes: they scan a text once with a list pattern, left to
// right and without overlap, and replace every match by its pseudonym (or a
// fixed label). Matching always runs over the pass's input, never over text
// the pass has inserted. A missing text comes back unchanged.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/extra_pattern.h"
#include "anonymizer/utils/pseudonyms.h"
#include "anonymizer/utils/term_pattern.h"

namespace nimbrel {

// Entity type (UTF-8) to plain term pattern, in insertion order; a null
// pattern stands for an absent one.
using TermPatternMap = std::vector<std::pair<std::string, std::shared_ptr<const TermPattern>>>;

// Every match becomes the pseudonym of the matched text; counts each one.
std::optional<Text> vervang_gemiste_namen_typed(const std::optional<Text>& text,
                                                const std::shared_ptr<const TermPattern>& pattern,
                                                const std::optional<Text>& entity_type,
                                                ExtraNamesContext& ctx);

// Every match becomes the pseudonym of its canonical name (the matched text
// itself when its folded form is no known alias); counts each one.
std::optional<Text> vervang_gemiste_namen_typed_with_aliases(
    const std::optional<Text>& text, const std::shared_ptr<const NameAliasPattern>& namepat,
    const std::optional<Text>& entity_type, ExtraNamesContext& ctx);

// One pass per type of `order` (or, when absent, per key of the map in its
// order), each over the output of the one before. Types are looked up by
// their exact text; a missing or absent entry is skipped.
std::optional<Text> vervang_gemiste_namen_multi_any(
    const std::optional<Text>& text, const ExtraPatternMap& patterns_by_type, ExtraNamesContext& ctx,
    const std::optional<std::vector<std::string>>& order = std::nullopt);

// As vervang_gemiste_namen_multi_any, over `text` itself.
void vervang_gemiste_namen_multi_any_in_place(Text& text, const ExtraPatternMap& patterns_by_type,
                                              ExtraNamesContext& ctx,
                                              const std::optional<std::vector<std::string>>& order = std::nullopt);

// As vervang_gemiste_namen_multi_any, for plain term patterns only.
std::optional<Text> vervang_gemiste_namen_multi(
    const std::optional<Text>& text, const TermPatternMap& patterns_by_type, ExtraNamesContext& ctx,
    const std::optional<std::vector<std::string>>& order = std::nullopt);

// Every match becomes `label`; no context, nothing counted.
std::optional<Text> vervang_gemiste_namen(const std::optional<Text>& text,
                                          const std::shared_ptr<const TermPattern>& pattern = nullptr,
                                          const Text& label = U"[PERSOON]");

}  // namespace nimbrel
