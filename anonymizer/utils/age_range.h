// Age bands for reporting ages coarsely.
#pragma once

#include <string>

namespace nimbrel {

// "lower-upper" where lower is `age` divided by `step`, rounded toward minus
// infinity, times `step`, and upper is lower + `step`: make_range(47) is
// "40-50". Throws std::invalid_argument when `step` is 0.
std::string make_range(long long age, long long step = 10);

}  // namespace nimbrel
