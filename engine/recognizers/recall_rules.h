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

// Marks per token of the finds in `out`, made in one walk over them so that
// no rule walks all earlier finds again:
// - `claimed`: CLAIMED where a find covers the token, and HELD too where that
//   find is no place;
// - `cover` (when given): 1 + the index in `out` of the first find of
//   `group` over the token, 0 where none; a rule that joins a word to an
//   earlier find looks there;
// - `memo.find_tokens`: per find, the token it starts at (NO_TOKEN for an
//   empty find); entries already there that still hold are kept, so the
//   second pass only looks up the finds made since.
// With `memo.claimed` holding the marks of the first `memo.claimed_finds`
// finds (finds are only added between the passes, never changed), those
// are taken over and only the finds after them are walked in full; of the
// earlier ones only those of `group` are walked, for `cover`.
// The widest run of spaces between a field's label and its value in a
// form laid out in columns ("Huisarts      Verwimp").
inline constexpr std::size_t FORM_GAP = 32;
inline constexpr std::uint8_t CLAIMED = 1, HELD = 2;
inline constexpr std::uint32_t NO_TOKEN = 0xFFFFFFFFu;
void mark_tokens(const Scan& s, const std::vector<Candidate>& out, std::vector<std::uint8_t>& claimed, Group group,
                 std::vector<std::uint32_t>* cover, RecallMemo& memo);

}  // namespace nimbrel::engine::dutch
