#include "anonymizer/text_io.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/error.h"
#include "base/platform.h"

namespace nimbrel {

namespace {

// Windows-1252 bytes 80..9F; 0 marks the five bytes without a character.
constexpr char32_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::uint32_t unit16(const unsigned char* p, bool le) {
    return le ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
}

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

namespace {

// The decoders below walk the bytes once and hand each character to `put`;
// they return false on the first flaw. With a sink that keeps nothing they
// check a text without decoding it.
template <class Put>
bool walk_utf16(std::string_view bytes, bool le, Put&& put) {
    if (bytes.size() % 2 != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t u = unit16(p + 2 * i, le);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= n) return false;
            const std::uint32_t v = unit16(p + 2 * (i + 1), le);
            if (v < 0xDC00 || v > 0xDFFF) return false;
            put(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else {
            put(u);
        }
    }
    return true;
}

template <class Put>
bool walk_utf32(std::string_view bytes, bool le, Put&& put) {
    if (bytes.size() % 4 != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t u = le ? (std::uint32_t(p[i]) | (std::uint32_t(p[i + 1]) << 8) |
                                      (std::uint32_t(p[i + 2]) << 16) | (std::uint32_t(p[i + 3]) << 24))
                                   : ((std::uint32_t(p[i]) << 24) | (std::uint32_t(p[i + 1]) << 16) |
                                      (std::uint32_t(p[i + 2]) << 8) | std::uint32_t(p[i + 3]));
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        put(u);
    }
    return true;
}

template <class Put>
bool walk_windows_1252(std::string_view bytes, Put&& put) {
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b <= 0x9F) {
            const char32_t c = CP1252_HIGH[b - 0x80];
            if (c == 0) return false;
            put(c);
        } else {
            put(b);
        }
    }
    return true;
}

constexpr auto KEEP_NOTHING = [](char32_t) {};

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The end of a block of UTF-8 bytes that starts at `from`, about `want`
// bytes long, moved on past the continuation bytes of a character that
// would be split; at most `end`. The block holds no more characters than
// `want`.
std::size_t utf8_block_end(std::string_view bytes, std::size_t from, std::size_t want, std::size_t end) {
    std::size_t e = from + want;
    if (e >= end) return end;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // A character has at most three continuation bytes; a longer run is a
    // flaw that one of the blocks reports.
    for (int k = 0; k < 3 && e < end && is_continuation(p[e]); ++k) ++e;
    return e;
}

// Walks UTF-8: ASCII bytes go to `put` as they are, eight at a time where
// they can; every other sequence is decoded by the text base's strict
// decoder, so that the two never differ on what is a flaw. No decoded copy
// of the whole text is made.
template <class Put>
bool walk_utf8(std::string_view bytes, Put&& put) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        for (std::uint64_t w; i + 8 <= n && (std::memcpy(&w, p + i, 8), (w & 0x8080808080808080ull) == 0); i += 8)
            for (int k = 0; k < 8; ++k) put(p[i + k]);
        if (i >= n) break;
        if (p[i] < 0x80) {
            put(p[i++]);
            continue;
        }
        // The sequence: its first byte and up to three continuation bytes.
        std::size_t e = i + 1;
        while (e < n && e < i + 4 && is_continuation(p[e])) ++e;
        const auto t = decode_utf8_strict(bytes.substr(i, e - i));
        if (!t) return false;
        for (char32_t c : *t) put(c);
        i = e;
    }
    return true;
}

bool valid_utf8(std::string_view bytes) { return walk_utf8(bytes, KEEP_NOTHING); }

std::size_t unit_of(Encoding e) {
    switch (e) {
        case Encoding::utf16le:
        case Encoding::utf16be: return 2;
        case Encoding::utf32le:
        case Encoding::utf32be: return 4;
        default: return 1;
    }
}

// Appends the characters of `bytes`, which are known to be valid in `e`.
// Every unit of the encoding gives at most one character, so `out` grows
// once by that bound, is written through a pointer, and is cut to length:
// no per-character check of its room. (The caller reserves that room, so
// that the growth does not copy.)
void append_decoded(std::string_view bytes, Encoding e, Text& out) {
    const std::size_t old = out.size();
    out.resize(old + bytes.size() / unit_of(e));
    char32_t* w = out.data() + old;
    auto put = [&w](char32_t c) { *w++ = c; };
    switch (e) {
        case Encoding::utf8: walk_utf8(bytes, put); break;
        case Encoding::utf16le: walk_utf16(bytes, true, put); break;
        case Encoding::utf16be: walk_utf16(bytes, false, put); break;
        case Encoding::utf32le: walk_utf32(bytes, true, put); break;
        case Encoding::utf32be: walk_utf32(bytes, false, put); break;
        case Encoding::windows_1252: walk_windows_1252(bytes, put); break;
        case Encoding::latin1:
            for (unsigned char b : bytes) put(b);
            break;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

}  // namespace

std::optional<Text> decode_utf16(std::string_view bytes, bool le) {
    Text out;
    out.reserve(bytes.size() / 2);
    if (!walk_utf16(bytes, le, [&](char32_t c) { out.push_back(c); })) return std::nullopt;
    return out;
}

std::optional<Text> decode_utf32(std::string_view bytes, bool le) {
    Text out;
    out.reserve(bytes.size() / 4);
    if (!walk_utf32(bytes, le, [&](char32_t c) { out.push_back(c); })) return std::nullopt;
    return out;
}

std::optional<Text> decode_windows_1252(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    if (!walk_windows_1252(bytes, [&](char32_t c) { out.push_back(c); })) return std::nullopt;
    return out;
}

Text decode_latin1(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) out.push_back(b);
    return out;
}

std::string read_file_bytes(const std::string& path) {
    std::string bytes, reason;
    switch (platform::read_regular_file(path, std::numeric_limits<std::uint64_t>::max(), bytes, reason)) {
        case platform::ReadStatus::Ok: return bytes;
        case platform::ReadStatus::NotFound: throw Error("Het bestand bestaat niet: " + path);
        case platform::ReadStatus::NotRegular:
            throw Error("Het bestand kan niet worden gelezen, want het is geen gewoon bestand (" + reason + "): " + path);
        case platform::ReadStatus::TooLarge: throw Error("Het bestand is te groot om te lezen: " + path);
        case platform::ReadStatus::Failed: break;
    }
    throw Error("Het bestand kan niet worden gelezen: " + path + " (" + reason + ")");
}

bool zeros_say_little_endian(std::string_view head, std::size_t unit) {
    // Zeros in the first byte of a unit point to big-endian, zeros in the
    // last byte to little-endian.
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i + unit <= head.size(); i += unit) {
        first += head[i] == '\0';
        last += head[i + unit - 1] == '\0';
    }
    return first <= last;
}

Text read_text_smart(const std::string& path) { return decode_text_smart(read_file_bytes(path), path); }

DetectedEncoding detect_encoding(std::string_view b, const std::string& path) {
    auto marked = [&](bool valid, Encoding e, std::size_t mark, const char* name) {
        if (!valid)
            throw Error("Het invoerbestand is gemarkeerd als " + std::string(name) +
                        ", maar bevat ongeldige tekens: " + path);
        return DetectedEncoding{e, mark};
    };
    if (starts_with(b, "\xEF\xBB\xBF")) return marked(valid_utf8(b.substr(3)), Encoding::utf8, 3, "UTF-8");
    if (starts_with(b, std::string_view("\xFF\xFE\x00\x00", 4)))
        return marked(walk_utf32(b.substr(4), true, KEEP_NOTHING), Encoding::utf32le, 4, "UTF-32");
    if (starts_with(b, std::string_view("\x00\x00\xFE\xFF", 4)))
        return marked(walk_utf32(b.substr(4), false, KEEP_NOTHING), Encoding::utf32be, 4, "UTF-32");
    if (starts_with(b, "\xFF\xFE")) return marked(walk_utf16(b.substr(2), true, KEEP_NOTHING), Encoding::utf16le, 2, "UTF-16");
    if (starts_with(b, "\xFE\xFF")) return marked(walk_utf16(b.substr(2), false, KEEP_NOTHING), Encoding::utf16be, 2, "UTF-16");

    const std::string_view head = b.substr(0, 4096);
    std::size_t zeros = 0;
    for (char c : head) zeros += (c == '\0');
    if (!head.empty() && zeros * 5 > head.size()) {
        // Both byte orders are tried; the zero bytes say which goes first,
        // since text in the wrong order often decodes without a flaw.
        if (zeros * 2 > head.size()) {
            const bool le = zeros_say_little_endian(head, 4);
            if (walk_utf32(b, le, KEEP_NOTHING)) return {le ? Encoding::utf32le : Encoding::utf32be, 0};
            if (walk_utf32(b, !le, KEEP_NOTHING)) return {!le ? Encoding::utf32le : Encoding::utf32be, 0};
        }
        const bool le = zeros_say_little_endian(head, 2);
        if (walk_utf16(b, le, KEEP_NOTHING)) return {le ? Encoding::utf16le : Encoding::utf16be, 0};
        if (walk_utf16(b, !le, KEEP_NOTHING)) return {!le ? Encoding::utf16le : Encoding::utf16be, 0};
    }
    if (valid_utf8(b)) return {Encoding::utf8, 0};
    if (walk_windows_1252(b, KEEP_NOTHING)) return {Encoding::windows_1252, 0};
    return {Encoding::latin1, 0};
}

Text decode_text_smart(std::string_view b, const std::string& path) {
    const DetectedEncoding d = detect_encoding(b, path);
    Text out;
    out.reserve((b.size() - d.mark) / unit_of(d.encoding));
    append_decoded(b.substr(d.mark), d.encoding, out);
    return out;
}

// ---- pieces --------------------------------------------------------------

namespace {

bool is_line_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\f' || c == U'\v'; }

bool is_break_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\f' || c == U'\v' || c == U'\r' || c == U'\n' || c == 0x2028 ||
           c == 0x2029 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

}  // namespace

std::size_t piece_cut(TextView t) {
    const std::size_t n = t.size();
    if (n < 2) return n;
    // Candidates p cut between t[p-1] and t[p]; t[p] is known for every p
    // below n, so a CR is never parted from the LF after it.
    const std::size_t low = n / 2;
    std::size_t line_end = 0;
    for (std::size_t p = n - 1; p > low; --p) {
        if (t[p - 1] != U'\n') continue;
        if (line_end == 0) line_end = p;
        // A blank line: nothing but spaces between this LF and the one before.
        std::size_t j = p - 1;
        while (j > 0 && is_line_space(t[j - 1])) --j;
        if (j > 0 && t[j - 1] == U'\n') return p;
    }
    if (line_end != 0) return line_end;
    for (std::size_t p = n - 1; p > low; --p)
        if (t[p - 1] == U'\r' && t[p] != U'\n') return p;
    for (std::size_t p = n - 1; p > 0; --p)
        if (is_break_space(t[p - 1]) && !(t[p - 1] == U'\r' && t[p] == U'\n')) return p;
    return n;
}

TextPieces::TextPieces(std::string_view bytes, DetectedEncoding encoding, std::size_t piece_chars)
    : bytes_(bytes), encoding_(encoding.encoding), pos_(std::min(encoding.mark, bytes.size())),
      piece_chars_(std::max<std::size_t>(piece_chars, 2)) {}

void TextPieces::fill() {
    // Decoded in blocks, so that no block needs more than a small copy.
    constexpr std::size_t BLOCK = 1 << 16;
    const std::size_t unit = unit_of(encoding_);
    // Room for the whole piece at once, never more than the rest of the
    // text can fill: the window does not grow by copies.
    // A block may run up to three bytes past its share, to keep a character
    // whole; the room the decoder takes before it cuts to length counts them.
    if (pos_ < bytes_.size())
        window_.reserve(std::min(piece_chars_ + 3, window_.size() + (bytes_.size() - pos_) / unit));
    while (pos_ < bytes_.size() && window_.size() < piece_chars_) {
        // Every unit gives at most one character, so the window never
        // grows past its size.
        const std::size_t want = std::min(BLOCK, piece_chars_ - window_.size()) * unit;
        std::size_t end = std::min(bytes_.size(), pos_ + want);
        if (encoding_ == Encoding::utf8) {
            end = utf8_block_end(bytes_, pos_, want, bytes_.size());
        } else if ((encoding_ == Encoding::utf16le || encoding_ == Encoding::utf16be) && end < bytes_.size()) {
            // A surrogate pair stays whole; its two units make one character.
            const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
            const std::uint32_t last = unit16(p + end - 2, encoding_ == Encoding::utf16le);
            if (last >= 0xD800 && last <= 0xDBFF) end += 2;
        }
        append_decoded(bytes_.substr(pos_, end - pos_), encoding_, window_);
        pos_ = end;
    }
}

bool TextPieces::next(Text& piece) {
    // The caller's last piece goes first, so that it and the next one never
    // take memory at the same time.
    Text().swap(piece);
    fill();
    if (window_.empty()) return false;
    piece.swap(window_);
    if (pos_ < bytes_.size()) {
        const std::size_t cut = piece_cut(piece);
        window_.assign(piece, cut);
        piece.resize(cut);
    }
    return true;
}

bool write_new_file(const std::string& path, std::string_view bytes) {
    std::string reason;
    switch (platform::publish_new_file(path, bytes, reason)) {
        case platform::PublishStatus::Created: return true;
        case platform::PublishStatus::Exists: return false;
        case platform::PublishStatus::Failed: break;
    }
    throw Error("Het bestand kan niet worden aangemaakt: " + path + " (" + reason + ")");
}

void append_utf8(TextView text, std::string& out) {
    // One pass. The room made first fits the text as if it were all ASCII;
    // before a longer character is written, the room is grown (by half at
    // least) when it would not hold that character and the rest as ASCII.
    // So at every step the room left is at least the characters left.
    const std::size_t old = out.size();
    out.resize(old + text.size());
    char* w = out.data() + old;
    const char32_t* p = text.data();
    const char32_t* const end = p + text.size();
    while (p < end) {
        // Runs of ASCII, four characters at a time.
        while (end - p >= 4 && (p[0] | p[1] | p[2] | p[3]) < 0x80) {
            w[0] = static_cast<char>(p[0]);
            w[1] = static_cast<char>(p[1]);
            w[2] = static_cast<char>(p[2]);
            w[3] = static_cast<char>(p[3]);
            w += 4;
            p += 4;
        }
        if (p == end) break;
        const char32_t c = *p++;
        if (c < 0x80) {
            *w++ = static_cast<char>(c);
            continue;
        }
        const auto room = static_cast<std::size_t>(out.data() + out.size() - w);
        const auto need = static_cast<std::size_t>(end - p) + 4;
        if (room < need) {
            const auto at = static_cast<std::size_t>(w - out.data());
            out.resize(out.size() + std::max(need - room, out.size() / 2));
            w = out.data() + at;
        }
        if (c < 0x800) {
            *w++ = static_cast<char>(0xC0 | (c >> 6));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *w++ = static_cast<char>(0xE0 | (c >> 12));
            *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | (c >> 18));
            *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

void write_text_file(const std::string& path, TextView text) {
    if (!write_new_file(path, to_utf8(text)))
        throw Error("Het bestand kan niet worden aangemaakt, want de naam is al in gebruik: " + path);
}

}  // namespace nimbrel
