#include "anonymizer/utils/name_lists.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "base/error.h"
#include "base/unicode.h"
#include "anonymizer/utils/name_split.h"
#include "anonymizer/utils/text_interner.h"
#include "base/platform.h"

namespace nimbrel {

namespace {

// Reads the whole file. Every path that reaches here is one the user chose,
// so a missing file is an error like an unreadable one: a list that is
// silently left out leaves its names in the text.
std::string read_file_bytes(const std::string& path) {
    std::string bytes, reason;
    switch (platform::read_regular_file(path, std::numeric_limits<std::uint64_t>::max(), bytes, reason)) {
        case platform::ReadStatus::Ok: return bytes;
        case platform::ReadStatus::NotFound: throw Error("Namenlijst '" + path + "' bestaat niet.");
        case platform::ReadStatus::NotRegular:
            throw Error("Namenlijst '" + path + "' kan niet worden gelezen, want het is geen gewoon bestand (" +
                        reason + ").");
        case platform::ReadStatus::TooLarge: throw Error("Namenlijst '" + path + "' is te groot om te lezen.");
        case platform::ReadStatus::Failed: break;
    }
    throw Error("Namenlijst '" + path + "' kan niet worden gelezen (" + reason + ").");
}

// Calls line(bytes_of_line, number) for each line of `bytes`; lines end at
// LF, CR LF or a lone CR. These bytes never occur inside a multi-byte UTF-8
// sequence, so lines can be cut before they are decoded.
template <typename Line>
void for_each_raw_line(std::string_view bytes, Line&& line) {
    std::size_t start = 0, number = 1;
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') continue;
        line(bytes.substr(start, i - start), number++);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) line(bytes.substr(start), number);
}

}  // namespace

bool for_each_name_list_line(const std::string& path, const std::function<void(TextView)>& entry) {
    std::string file = read_file_bytes(path);
    // A UTF-8 byte-order mark, as editors on Windows write it, is no part of
    // the first entry.
    std::string_view bytes(file);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // The whole file is checked first, so that a flaw anywhere leaves no
    // partial result behind.
    for_each_raw_line(bytes, [&](std::string_view raw, std::size_t number) {
        if (!decode_utf8_strict(raw)) {
            throw Error("Namenlijst '" + path + "' is geen geldige UTF-8-tekst (regel " + std::to_string(number) +
                        ").");
        }
    });
    Text line;
    for_each_raw_line(bytes, [&](std::string_view raw, std::size_t) {
        line.clear();
        for (unsigned char b : raw) {
            if (b >= 0x80) {
                line = *decode_utf8_strict(raw);
                break;
            }
            line.push_back(b);
        }
        std::size_t b = 0, e = line.size();
        while (b < e && is_whitespace(line[b])) ++b;
        while (e > b && is_whitespace(line[e - 1])) --e;
        if (e > b) entry(TextView(line).substr(b, e - b));
    });
    return true;
}

std::optional<std::vector<Text>> read_name_list_lines(const std::string& path) {
    std::vector<Text> lines;
    if (!for_each_name_list_line(path, [&](TextView line) { lines.emplace_back(line); })) return std::nullopt;
    return lines;
}

std::vector<Text> _read_names_file_canonical(const std::string& path) {
    std::vector<Text> out;
    for_each_name_list_line(path, [&](TextView line) {
        NameSplit s = split_dutch_full_name(line);
        if (!s.canonical.empty()) out.push_back(std::move(s.canonical));
    });
    return out;
}

std::vector<Text> merge_name_lists(const std::vector<std::optional<std::string>>& paths) {
    std::vector<Text> out;
    TextInterner seen;  // case-folded names
    for (const auto& path : paths) {
        if (!path || path->empty()) continue;
        for (Text& name : _read_names_file_canonical(*path)) {
            if (seen.insert(case_fold(name)).second) out.push_back(std::move(name));
        }
    }
    return out;
}

}  // namespace nimbrel
