// Unicode character classes and case mappings, defined once for the system.
//
// Whitespace here is the list below, not ICU's own white-space property:
// U+0009..U+000D, U+001C..U+001F, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000. Zero-width
// characters and U+FEFF are not whitespace.
#pragma once

#include "base/text.h"

namespace nimbrel {

// True for exactly the whitespace characters listed above.
bool is_whitespace(char32_t c);

// Letters (general category L) and numbers (general category N).
bool is_letter(char32_t c);
bool is_number(char32_t c);
bool is_uppercase_letter(char32_t c);  // general category Lu or Lt

// Word characters: letters, numbers and the underscore.
bool is_word_char(char32_t c);

// Name characters: word characters, U+0027 and U+2019.
bool is_name_char(char32_t c);

// The ASCII part of case folding, for the fast paths of the folds below and
// of the engine's word keys: A-Z become a-z, every other code point stays.
constexpr char32_t ascii_lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// Simple (one-to-one) case folding of one code point. Two characters match
// case-insensitively when their simple foldings are equal.
char32_t simple_fold(char32_t c);

// The key under which characters match case-insensitively: two characters
// match when they map to one another under the simple (one-to-one) upper- or
// lower-case mappings, which this key captures as lower(upper(c)). Unlike
// simple folding it puts the Turkish dotted and dotless I with I and i
// ("DIYARBAKIR" matches "Diyarbakır") and keeps ẞ with ß.
char32_t case_key(char32_t c);
Text case_key(TextView text);

// Full case folding (common and full mappings, not Turkic). The result can be
// longer than the input: "ß" folds to "ss".
Text case_fold(TextView text);

// Full upper- and lower-case mappings (root locale).
Text to_upper(TextView text);
Text to_lower(TextView text);

// Removes whitespace at both ends.
Text trim(TextView text);

}  // namespace nimbrel
