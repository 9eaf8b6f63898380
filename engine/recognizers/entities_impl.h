// Internal interface between the recognizers of names, places and
// institutions: they run in one pass over a shared Scan, places first, then
// institutions, then names, and leave what they found for the ones after.
#pragma once

#include <utility>
#include <vector>

#include "anonymizer/text.h"
#include "engine/recognizers/dutch_context.h"

namespace nimbrel::engine::dutch {

using TokenRange = std::pair<std::size_t, std::size_t>;  // tokens [first, second)

struct EntityState {
    std::vector<TokenRange> postal_codes;
    std::vector<TokenRange> streets;
    std::vector<TokenRange> places;
    std::vector<TokenRange> institutions;
};

void find_locations(const Scan& s, std::vector<Candidate>& out, EntityState& st);
void find_institutions(const Scan& s, std::vector<Candidate>& out, EntityState& st);
void find_names(const Scan& s, std::vector<Candidate>& out, EntityState& st);

}  // namespace nimbrel::engine::dutch
