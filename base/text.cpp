/*
 * Converts between UTF-8 bytes and code points, one character at a time in both directions.
 * Decoding checks each sequence and stops at the first flaw with an absent result, which from_utf8
 * turns into an exception for callers that have no use for an offset. Encoding checks nothing, so
 * it relies on its input holding valid scalar values.
 */
#include "base/text.h"

#include <stdexcept>

namespace nimbrel {

std::optional<Text> decode_utf8_strict(std::string_view bytes, std::size_t* error_offset) {
    // Sized once for the worst case (all ASCII) and cut to length at the end.
    Text out(bytes.size(), U'\0');
    char32_t* w = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    auto fail = [&](std::size_t at) -> std::optional<Text> {
        if (error_offset) *error_offset = at;
        return std::nullopt;
    };
    while (i < n) {
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            *w++ = b0;
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        char32_t min;
        // C0 and C1 could only start overlong forms and F5 and up would pass U+10FFFF, so they
        // fail here together with stray continuation bytes. `min` is the smallest value that needs
        // this length: E0 80 80 decodes to 0, below 0x800, and is refused after the loop.
        if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; min = 0x80; }
        else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; min = 0x800; }
        else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; min = 0x10000; }
        else return fail(i);
        // Must come before the loop, which reads up to p[i + len - 1].
        if (i + len > n) return fail(i);
        for (int k = 1; k < len; ++k) {
            const unsigned char b = p[i + k];
            if ((b & 0xC0) != 0x80) return fail(i);
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail(i);
        *w++ = cp;
        i += len;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

Text from_utf8(std::string_view bytes) {
    auto t = decode_utf8_strict(bytes);
    if (!t) throw std::invalid_argument("invalid UTF-8");
    return std::move(*t);
}

std::string to_utf8(TextView text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace nimbrel
