// Recall rules for names and institutions: forms that the main recognizers
// leave, found in notes of many kinds (handovers in shorthand, minutes,
// letters, Flemish notes, reported speech). They run after the recognizer of
// their group and never claim a token that an earlier find holds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/recognizers/entities_impl.h"

namespace nimbrel::engine::dutch {

// After find_institutions, before find_names.
void find_institutions_recall(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// After find_names.
void find_names_recall(const Scan& s, std::vector<Candidate>& out, EntityState& st);

// One byte per token: 1 where a candidate in `out` covers the token (with
// `skip_locations`, a candidate of a place does not count).
std::vector<std::uint8_t> claimed_tokens(const Scan& s, const std::vector<Candidate>& out,
                                         bool skip_locations = false);

}  // namespace nimbrel::engine::dutch
