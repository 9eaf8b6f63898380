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

// The decoding of read_text_smart, on bytes in memory; `name` goes into the
// error message.
Text decode_text_smart(std::string_view bytes, const std::string& name);

// The decoders, strict: absent on any flaw.
std::optional<Text> decode_utf16(std::string_view bytes, bool little_endian);
std::optional<Text> decode_utf32(std::string_view bytes, bool little_endian);
std::optional<Text> decode_windows_1252(std::string_view bytes);
Text decode_latin1(std::string_view bytes);

// The byte order that the zero bytes of `head` point to, for text in UTF-16
// (unit 2) or UTF-32 (unit 4) without a mark: ASCII-range characters put
// their zero bytes at the high end of each unit. True for little-endian,
// also when the evidence is even.
bool zeros_say_little_endian(std::string_view head, std::size_t unit);

// Reads the whole regular file as bytes; throws Error naming the file on
// failure. Anything but a regular file (a folder, a pipe, a device) is
// refused before a byte is read, and a pipe never blocks the caller.
std::string read_file_bytes(const std::string& path);

// Writes `bytes` into a new file at `path`, whole or not at all, never
// replacing or writing through anything that has that name (a file, a
// folder, a symbolic link). Returns false, writing nothing, when the name is
// taken. Throws Error naming the file and the system's reason on failure;
// nothing remains under the name then.
bool write_new_file(const std::string& path, std::string_view bytes);

// Writes `text` as UTF-8 without a byte-order mark into a new file at
// `path`, as write_new_file; throws Error when the name is taken. Line ends
// are written as they stand.
void write_text_file(const std::string& path, TextView text);

}  // namespace nimbrel
