// Hash containers keyed by Text.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"

namespace nimbrel {

struct TextHash {
    // Equal texts must hash equal for the containers to find them; the standard hash ensures that
    // and adds no state.
    std::size_t operator()(const Text& t) const noexcept { return std::hash<Text>{}(t); }
};

using TextSet = std::unordered_set<Text, TextHash>;

template <typename V>
using TextMap = std::unordered_map<Text, V, TextHash>;

}  // namespace nimbrel
