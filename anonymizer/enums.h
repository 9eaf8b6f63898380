// The filter groups the user can switch off, and the administrative units.
#pragma once

#include <array>
#include <string_view>

namespace nimbrel {

struct FilterGroup {
    std::string_view key;    // engine group key, e.g. "names"
    std::string_view label;  // Dutch label of the filter check box (UTF-8)
};

// The nine engine groups in the order of the filter check boxes.
inline constexpr std::array<FilterGroup, 9> FILTER_GROUPS = {{
    {"names", "Namen (persoon/pati\u00ebnt)"},
    {"locations", "Locaties (plaats, straat, postcode, huisnummer)"},
    {"institutions", "Instellingen (ziekenhuis / zorginstelling)"},
    {"dates", "Datums"},
    {"ages", "Leeftijden"},
    {"identifiers", "Identificatie (BSN / ID / pati\u00ebntnr)"},
    {"phone_numbers", "Telefoonnummers"},
    {"email_addresses", "E-mailadressen"},
    {"urls", "URL\u2019s / websites"},
}};

// True when `key` is one of the keys of FILTER_GROUPS.
bool is_filter_group_key(std::string_view key);

enum class administrative_unit { GEMEENTE = 3, PROVINCIE = 2, LAND = 1 };

}  // namespace nimbrel
