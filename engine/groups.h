// The engine's groups: key, tag, replacement label and priority.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbrel::engine {

// In the order of the filter groups.
enum class Group : std::uint8_t {
    names, locations, institutions, dates, ages, identifiers, phone_numbers, email_addresses, urls
};
inline constexpr std::size_t GROUP_COUNT = 9;

struct GroupInfo {
    Group group;
    std::string_view key;    // "names"
    std::string_view tag;    // "persoon"
    std::string_view label;  // "PERSOON": {PERSOON-n}
    int priority;            // lower wins between equally long overlapping finds
};

const GroupInfo& info(Group g);
std::optional<Group> group_from_key(std::string_view key);

// A set of groups as a bit mask (bit = 1 << index).
using GroupMask = std::uint32_t;
inline constexpr GroupMask bit(Group g) { return GroupMask(1) << static_cast<unsigned>(g); }
inline constexpr GroupMask ALL_GROUPS = (GroupMask(1) << GROUP_COUNT) - 1;

}  // namespace nimbrel::engine
