#include "engine/groups.h"

namespace nimbrel::engine {

namespace {
// Priority: the most specific shapes first; between a name and a place of the
// same extent the name wins, since a person is the worse leak.
constexpr std::array<GroupInfo, GROUP_COUNT> GROUPS = {{
    {Group::names, "names", "persoon", "PERSOON", 7},
    {Group::locations, "locations", "locatie", "LOCATIE", 8},
    {Group::institutions, "institutions", "instelling", "INSTELLING", 6},
    {Group::dates, "dates", "datum", "DATUM", 4},
    {Group::ages, "ages", "leeftijd", "LEEFTIJD", 5},
    {Group::identifiers, "identifiers", "identificatie", "IDENTIFICATIE", 2},
    {Group::phone_numbers, "phone_numbers", "telefoonnummer", "TELEFOONNUMMER", 3},
    {Group::email_addresses, "email_addresses", "e-mailadres", "E-MAILADRES", 0},
    {Group::urls, "urls", "url", "URL", 1},
}};
}  // namespace

const GroupInfo& info(Group g) { return GROUPS[static_cast<std::size_t>(g)]; }

std::optional<Group> group_from_key(std::string_view key) {
    for (const auto& g : GROUPS)
        if (g.key == key) return g.group;
    return std::nullopt;
}

}  // namespace nimbrel::engine
