// From overlapping candidates to the final finds, their numbers and the
// replaced text.
#pragma once

#include <vector>

#include "engine/document.h"
#include "engine/engine.h"
#include "engine/recognizer.h"

namespace nimbrel::engine {

// Chooses non-overlapping finds: candidates are taken longest first, then by
// group priority, then leftmost; a candidate that overlaps one already taken
// is dropped. Returns the finds in text order. Empty spans are ignored.
std::vector<Candidate> resolve_overlaps(std::vector<Candidate> candidates);

// Numbers the finds per tag in order of first occurrence (equal texts after
// case folding and whitespace normalisation share a number; a later person
// find of one word that belongs to exactly one earlier multi-word person
// find takes its number), replaces each by {LABEL-n} and fills `annotations`.
DeidentifyResult render(const Text& text, const std::vector<Candidate>& finds);

}  // namespace nimbrel::engine
