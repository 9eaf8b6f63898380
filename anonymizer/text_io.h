// Reading text files whatever their encoding, and writing UTF-8 text files.
#pragma once

#include <cstddef>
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

// The encodings that decode_text_smart tells apart.
enum class Encoding { utf8, utf16le, utf16be, utf32le, utf32be, windows_1252, latin1 };

// The encoding of a text's bytes and the length of its byte-order mark.
struct DetectedEncoding {
    Encoding encoding = Encoding::utf8;
    std::size_t mark = 0;
};

// The choice decode_text_smart makes, by the same rules, with every
// candidate checked over all the bytes but nothing decoded. Throws Error
// when a marked encoding is flawed.
DetectedEncoding detect_encoding(std::string_view bytes, const std::string& name);

// Where to end a piece of a long text that goes on after `window`: after a
// blank line in the second half of the window, else after the last line end
// in that half, else after the last white space; never between a CR and its
// LF and never inside a word. A window without any white space is cut at its
// end. Returns a position in (0, window.size()] (0 only for an empty window).
std::size_t piece_cut(TextView window);

// The decoded text of bytes in memory, handed out piece by piece, so that a
// long text never stands decoded whole. Each piece holds at most
// `piece_chars` characters and ends where piece_cut says; a text of at most
// `piece_chars` characters is one piece. The bytes must outlive the object
// and must be valid in the encoding (as detect_encoding found).
class TextPieces {
public:
    static constexpr std::size_t DEFAULT_PIECE_CHARS = std::size_t(1) << 18;

    TextPieces(std::string_view bytes, DetectedEncoding encoding,
               std::size_t piece_chars = DEFAULT_PIECE_CHARS);

    // Puts the next piece into `piece`; false, with `piece` empty, once the
    // text is used up.
    bool next(Text& piece);
    // The bytes decoded so far, the byte-order mark included.
    std::size_t bytes_done() const { return pos_; }
    // Whether every piece has been handed out.
    bool at_end() const { return pos_ >= bytes_.size() && window_.empty(); }

private:
    void fill();

    std::string_view bytes_;
    Encoding encoding_;
    std::size_t pos_;
    std::size_t piece_chars_;
    Text window_;  // decoded, not yet handed out
};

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

// Appends `text` encoded as UTF-8 to `out`, byte for byte as to_utf8 gives
// it, in one pass over the characters.
void append_utf8(TextView text, std::string& out);

// Writes `text` as UTF-8 without a byte-order mark into a new file at
// `path`, as write_new_file; throws Error when the name is taken. Line ends
// are written as they stand.
void write_text_file(const std::string& path, TextView text);

}  // namespace nimbrel
