// From overlapping candidates to the final finds, their numbers and the
// replaced text.
#pragma once

#include <array>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/document.h"
#include "engine/engine.h"
#include "engine/recognizer.h"

namespace nimbrel::engine {

// Chooses non-overlapping finds: candidates are taken longest first, then by
// group priority, then leftmost; a candidate that overlaps one already taken
// is dropped. Returns the finds in text order. Empty spans are ignored.
std::vector<Candidate> resolve_overlaps(std::vector<Candidate> candidates);

// The numbers handed out so far, per group: the last number, the number of
// every entity key, and for persons the numbers of the words of earlier
// full names.
struct NumberingState {
    std::array<int, GROUP_COUNT> counters{};
    std::array<std::unordered_map<std::string, int>, GROUP_COUNT> numbers;
    std::unordered_map<std::string, std::set<int>> person_word_numbers;
};

// Numbers the finds per tag in order of first occurrence (equal texts after
// case folding and whitespace normalisation share a number; a later person
// find of one word that belongs to exactly one earlier multi-word person
// find takes its number), replaces each by {LABEL-n} and fills `annotations`.
// Numbering continues from `numbering` and is kept in it.
DeidentifyResult render(const Text& text, const std::vector<Candidate>& finds, NumberingState& numbering);

}  // namespace nimbrel::engine
