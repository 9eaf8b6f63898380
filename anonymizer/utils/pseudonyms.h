// The pseudonym state of one run: per entity type, how many pseudonyms were
// handed out, the pseudonym of every term seen, and how many matches the
// passes replaced.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "anonymizer/utils/text_hash.h"

namespace nimbrel {

// An absent or empty type stands for "persoon"; the result is trimmed and
// lower-cased.
Text normalize_entity_type(const std::optional<Text>& entity_type);

// The term trimmed, then case-folded after its case keys (case_key), so the
// dotted and dotless I fall together with I and i.
Text term_key(TextView term);

// "<" + upper-cased type + "_" + number with at least three digits + ">".
Text format_pseudonym(TextView normalized_type, long long number);

struct ExtraNamesContext {
    // All keyed by the normalised entity type.
    TextMap<long long> counters;          // distinct pseudonyms handed out, also the last number used
    TextMap<TextMap<Text>> mapping;       // term key -> pseudonym
    std::vector<std::pair<Text, long long>> occurrences;  // replaced matches, types in first-counted order

    // The pseudonym of `term` under `entity_type`, handing out the next
    // number when the term is new. Leaves `occurrences` alone.
    Text pseudonym_for(const std::optional<Text>& entity_type, TextView term);

    // As pseudonym_for, for a type as normalize_entity_type returns it
    // (used as it stands); the result stays valid as long as the context.
    const Text& pseudonym_for_normalized(const Text& normalized_type, TextView term);

    long long counter(const Text& normalized_type) const;
    long long occurrences_of(const Text& normalized_type) const;
    // Adds n (at least 1) to the occurrences of a normalised type.
    void count_occurrences(const Text& normalized_type, long long n = 1);
};

}  // namespace nimbrel
