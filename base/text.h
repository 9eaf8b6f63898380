// Text: the one text type of the core.
//
// Every document, name and pattern term is a sequence of Unicode code points
// (std::u32string). Lengths and offsets count code points, and text order is
// code-point order. File paths and group keys stay UTF-8 std::string, since
// they only pass through to the file system or compare as ASCII.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel {

using Text = std::u32string;
using TextView = std::u32string_view;

// Decodes `bytes` as UTF-8, strictly: a stray continuation byte, a cut-off
// sequence, an overlong form, an encoded surrogate or a value above U+10FFFF
// makes the result absent. When `error_offset` is given, it receives the
// byte offset of the first flaw.
std::optional<Text> decode_utf8_strict(std::string_view bytes,
                                       std::size_t* error_offset = nullptr);

// Decodes UTF-8 that is known to be valid (literals, our own files); throws
// std::invalid_argument on a flaw.
Text from_utf8(std::string_view bytes);

// Encodes code points as UTF-8. Requires valid scalar values.
std::string to_utf8(TextView text);

}  // namespace nimbrel
