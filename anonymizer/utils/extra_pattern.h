// The kinds of pattern the extra-names stage applies, and the list map.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nimbrel {

struct TermPattern;       // plain term pattern (name list of terms)
struct NameAliasPattern;  // alias-aware person pattern

// Either kind of pattern; a holder can tell which one it holds.
using ExtraPattern = std::variant<std::shared_ptr<const TermPattern>,
                                  std::shared_ptr<const NameAliasPattern>>;

// Entity type text (UTF-8) to pattern, in insertion order; a value may be absent.
using ExtraPatternMap = std::vector<std::pair<std::string, std::optional<ExtraPattern>>>;

// List key (UTF-8, e.g. "patient") to list file path, in insertion order.
using NameListMap = std::vector<std::pair<std::string, std::string>>;

}  // namespace nimbrel
