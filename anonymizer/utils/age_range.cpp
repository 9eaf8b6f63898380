/*
 * Turns an age into a band label with integer arithmetic alone.
 */
#include "anonymizer/utils/age_range.h"

#include <stdexcept>

namespace nimbrel {

std::string make_range(long long age, long long step) {
    if (step == 0) throw std::invalid_argument("make_range: step 0");
    long long q = age / step;
    // With age -3 and step 10, division gives 0, so q drops to -1 and the label is "-10-0".
    if ((age % step != 0) && ((age < 0) != (step < 0))) --q;  // floor, not truncation
    const long long lower = q * step;
    return std::to_string(lower) + "-" + std::to_string(lower + step);
}

}  // namespace nimbrel
