#include "anonymizer/text_io.h"

#include <cstdio>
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

std::optional<Text> decode_utf16(std::string_view bytes, bool le) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size() / 2;
    Text out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t u = unit16(p + 2 * i, le);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= n) return std::nullopt;
            const std::uint32_t v = unit16(p + 2 * (i + 1), le);
            if (v < 0xDC00 || v > 0xDFFF) return std::nullopt;
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

std::optional<Text> decode_utf32(std::string_view bytes, bool le) {
    if (bytes.size() % 4 != 0) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    Text out;
    out.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t u = le ? (std::uint32_t(p[i]) | (std::uint32_t(p[i + 1]) << 8) |
                                      (std::uint32_t(p[i + 2]) << 16) | (std::uint32_t(p[i + 3]) << 24))
                                   : ((std::uint32_t(p[i]) << 24) | (std::uint32_t(p[i + 1]) << 16) |
                                      (std::uint32_t(p[i + 2]) << 8) | std::uint32_t(p[i + 3]));
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
        out.push_back(u);
    }
    return out;
}

std::optional<Text> decode_windows_1252(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b <= 0x9F) {
            const char32_t c = CP1252_HIGH[b - 0x80];
            if (c == 0) return std::nullopt;
            out.push_back(c);
        } else {
            out.push_back(b);
        }
    }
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

Text decode_text_smart(std::string_view b, const std::string& path) {
    auto marked = [&](std::optional<Text> t, const char* encoding) {
        if (!t)
            throw Error("Het invoerbestand is gemarkeerd als " + std::string(encoding) +
                        ", maar bevat ongeldige tekens: " + path);
        return std::move(*t);
    };
    if (starts_with(b, "\xEF\xBB\xBF")) return marked(decode_utf8_strict(b.substr(3)), "UTF-8");
    if (starts_with(b, std::string_view("\xFF\xFE\x00\x00", 4))) return marked(decode_utf32(b.substr(4), true), "UTF-32");
    if (starts_with(b, std::string_view("\x00\x00\xFE\xFF", 4))) return marked(decode_utf32(b.substr(4), false), "UTF-32");
    if (starts_with(b, "\xFF\xFE")) return marked(decode_utf16(b.substr(2), true), "UTF-16");
    if (starts_with(b, "\xFE\xFF")) return marked(decode_utf16(b.substr(2), false), "UTF-16");

    const std::string_view head = b.substr(0, 4096);
    std::size_t zeros = 0;
    for (char c : head) zeros += (c == '\0');
    if (!head.empty() && zeros * 5 > head.size()) {
        // Both byte orders are tried; the zero bytes say which goes first,
        // since text in the wrong order often decodes without a flaw.
        if (zeros * 2 > head.size()) {
            const bool le = zeros_say_little_endian(head, 4);
            if (auto t = decode_utf32(b, le)) return std::move(*t);
            if (auto t = decode_utf32(b, !le)) return std::move(*t);
        }
        const bool le = zeros_say_little_endian(head, 2);
        if (auto t = decode_utf16(b, le)) return std::move(*t);
        if (auto t = decode_utf16(b, !le)) return std::move(*t);
    }
    if (auto t = decode_utf8_strict(b)) return std::move(*t);
    if (auto t = decode_windows_1252(b)) return std::move(*t);
    return decode_latin1(b);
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

void write_text_file(const std::string& path, TextView text) {
    if (!write_new_file(path, to_utf8(text)))
        throw Error("Het bestand kan niet worden aangemaakt, want de naam is al in gebruik: " + path);
}

}  // namespace nimbrel
