// Reading text files whatever their encoding, and writing UTF-8 text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

namespace nimbrel {

// Reads the whole file and decodes it: a UTF-8, UTF-32 or UTF-16 byte-order
// mark decides the encoding (a flaw after a mark is an error); otherwise the
// share of zero bytes in the first 4096 bytes selects UTF-32 / UTF-16
// attempts, then UTF-8, then Windows-1252, then ISO-8859-1, each strict.
// Throws Error when the file cannot be read or its marked encoding is flawed.
Text read_text_smart(const std::string& path);

// The decoders, strict: absent on any flaw.
std::optional<Text> decode_utf16(std::string_view bytes, bool little_endian);
std::optional<Text> decode_utf32(std::string_view bytes, bool little_endian);
std::optional<Text> decode_windows_1252(std::string_view bytes);
Text decode_latin1(std::string_view bytes);

// Reads the whole file as bytes; throws Error naming the file on failure.
std::string read_file_bytes(const std::string& path);

// Creates or empties `path` and writes `text` as UTF-8 without a byte-order
// mark, then closes it. Line ends are written as they stand. Throws Error
// naming the file on failure.
void write_text_file(const std::string& path, TextView text);

}  // namespace nimbrel
