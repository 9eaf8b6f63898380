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

// The same into `claimed`, and with `cover` given, per token 1 + the index
// in `out` of the first find of `group` over it (0 where none): a rule that
// joins a word to an earlier find looks there, not through all finds.
void mark_tokens(const Scan& s, const std::vector<Candidate>& out, std::vector<std::uint8_t>& claimed,
                 bool skip_locations, Group group, std::vector<std::uint32_t>* cover);

}  // namespace nimbrel::engine::dutch
