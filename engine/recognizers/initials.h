// Parsers for the parts of a person's name that are no name word:
// initials ("J.W.M.", "Th.") and infixes ("van der", "in 't").
#pragma once

#include <cstddef>

#include "engine/recognizers/dutch_context.h"

namespace nimbrel::engine::dutch {

// Initials at token i ("J.", "J.W.M.", "J. W.", "Th."): returns the token
// index after the last dot, or i when there are none.
std::size_t parse_initials_at(const Scan& s, std::size_t i);
inline std::size_t parse_initials(const Scan& s, std::size_t i) {
    // Most words are not followed by a dot: no initial.
    return s.ch(i + 1, U'.') ? parse_initials_at(s, i) : i;
}

// A run of name infixes at i ("van der", "van 't", "in 't", "op de", "el"),
// or "van de(r)" written short ("v.d.", "vd", "v/d"): returns the index
// after it (before the space that follows), or i.
std::size_t parse_infixes_at(const Scan& s, std::size_t i);
inline bool short_particle_start(const Scan& s, std::size_t i) {
    return (s.first(i) | 0x20) == U'v' && s.len(i) <= 2;
}
inline std::size_t parse_infixes(const Scan& s, std::size_t i) {
    // Most tokens are neither an infix word nor an apostrophe ("'t").
    if (s.word(i) ? !(s.ctx_has(i, CW_INFIX) || short_particle_start(s, i))
                  : !(s.ch(i, U'\'') || s.ch(i, U'\u2019')))
        return i;
    return parse_infixes_at(s, i);
}

}  // namespace nimbrel::engine::dutch
