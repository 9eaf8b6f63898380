// Dutch full-name splitting: one person's name as a user writes it in a list
// ("Berg, Jan van der", "Prof. dr. Jan Jansen") becomes a canonical full name,
// a first part (given names or initials) and a last part (the surname with
// its infixes).
#pragma once

#include "base/text.h"
#include "anonymizer/utils/text_hash.h"

namespace nimbrel {

// Title words stripped from the front of a name (17 entries).
extern const TextSet TITLE_WORDS;
// Dutch surname infixes (15 one-word and 5 two-word entries).
extern const TextSet TUSSENVOEGSELS;
// The same tables, every entry case-folded; all look-ups go against these.
extern const TextSet TITLE_WORDS_CF;
extern const TextSet TUSSENVOEGSELS_CF;

struct NameSplit {
    Text canonical;
    Text first_part;
    Text last_part;

    bool operator==(const NameSplit&) const = default;
};

// U+2019 becomes U+0027, every run of whitespace one U+0020, then trimmed.
Text _normalize_spaces(TextView s);

// "Left, Right" becomes "Right Left" (both pieces trimmed) when both pieces
// are non-empty; otherwise the text comes back unchanged.
Text _maybe_swap_comma_name(TextView s);

// Splits one name; never fails. An empty canonical means "no name".
NameSplit split_dutch_full_name(TextView raw);

}  // namespace nimbrel
