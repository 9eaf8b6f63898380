#include "anonymizer/text_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/error.h"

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
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Error("Het bestand kan niet worden gelezen, het is een map: " + path);
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) throw Error("Het bestand kan niet worden geopend: " + path);
    const std::streamoff size = f.tellg();
    if (size < 0) throw Error("Het bestand kan niet worden gelezen: " + path);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    f.seekg(0);
    if (!f.read(bytes.data(), size)) throw Error("Het bestand kan niet worden gelezen: " + path);
    return bytes;
}

Text read_text_smart(const std::string& path) {
    const std::string data = read_file_bytes(path);
    const std::string_view b(data);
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
        if (zeros * 2 > head.size()) {
            if (auto t = decode_utf32(b, true)) return std::move(*t);
            if (auto t = decode_utf32(b, false)) return std::move(*t);
        }
        if (auto t = decode_utf16(b, true)) return std::move(*t);
        if (auto t = decode_utf16(b, false)) return std::move(*t);
    }
    if (auto t = decode_utf8_strict(b)) return std::move(*t);
    if (auto t = decode_windows_1252(b)) return std::move(*t);
    return decode_latin1(b);
}

void write_text_file(const std::string& path, TextView text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw Error("Het bestand kan niet worden aangemaakt: " + path);
    const std::string bytes = to_utf8(text);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) throw Error("Het bestand kan niet worden geschreven: " + path);
}

}  // namespace nimbrel
