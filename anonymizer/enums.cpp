/*
 * Looks up a group key by an exact, case-sensitive linear search.
 */
#include "anonymizer/enums.h"

namespace nimbrel {

bool is_filter_group_key(std::string_view key) {
    for (const auto& g : FILTER_GROUPS)
        if (g.key == key) return true;
    return false;
}

}  // namespace nimbrel
