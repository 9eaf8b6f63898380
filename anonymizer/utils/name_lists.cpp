#include "anonymizer/utils/name_lists.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "anonymizer/error.h"
#include "anonymizer/unicode.h"
#include "anonymizer/utils/name_split.h"
#include "anonymizer/utils/text_hash.h"

namespace nimbrel {

namespace {

namespace fs = std::filesystem;

fs::path fs_path(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

[[noreturn]] void throw_unreadable(const std::string& path) {
    throw Error("Namenlijst '" + path + "' kan niet worden gelezen.");
}

// Line number (from 1) of the byte at `offset`, counting LF, CR LF and a
// lone CR as one line end each.
std::size_t line_of_offset(const std::string& bytes, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
        } else if (bytes[i] == '\r') {
            ++line;
            if (i + 1 < offset && bytes[i + 1] == '\n') ++i;
        }
    }
    return line;
}

}  // namespace

std::vector<Text> split_name_list_lines(TextView content) {
    std::vector<Text> lines;
    std::size_t start = 0;
    const std::size_t n = content.size();
    auto take = [&](std::size_t end) {
        Text line = trim(content.substr(start, end - start));
        if (!line.empty()) lines.push_back(std::move(line));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = content[i];
        if (c != U'\n' && c != U'\r') continue;
        take(i);
        if (c == U'\r' && i + 1 < n && content[i + 1] == U'\n') ++i;
        start = i + 1;
    }
    if (start < n) take(n);
    return lines;
}

std::optional<std::vector<Text>> read_name_list_lines(const std::string& path) {
    const fs::path p = fs_path(path);
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (st.type() == fs::file_type::not_found) return std::nullopt;
    // A status that cannot be determined (for instance a folder on the way
    // without search permission) is a read error, not a missing list: the
    // user chose this file and must hear that it was not used.
    if (ec || fs::is_directory(st)) throw_unreadable(path);

    std::string bytes;
    {
        std::ifstream in(p, std::ios::binary);
        if (!in) throw_unreadable(path);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw_unreadable(path);
    }

    std::size_t bad_offset = 0;
    std::optional<Text> content = decode_utf8_strict(bytes, &bad_offset);
    if (!content) {
        throw Error("Namenlijst '" + path + "' is geen geldige UTF-8-tekst (regel " +
                    std::to_string(line_of_offset(bytes, bad_offset)) + ").");
    }
    return split_name_list_lines(*content);
}

std::vector<Text> _read_names_file_canonical(const std::string& path) {
    std::vector<Text> out;
    std::optional<std::vector<Text>> lines = read_name_list_lines(path);
    if (!lines) return out;
    for (const Text& line : *lines) {
        NameSplit s = split_dutch_full_name(line);
        if (!s.canonical.empty()) out.push_back(std::move(s.canonical));
    }
    return out;
}

std::vector<Text> merge_name_lists(const std::vector<std::optional<std::string>>& paths) {
    std::vector<Text> out;
    TextSet seen;
    for (const auto& path : paths) {
        if (!path || path->empty()) continue;
        for (Text& name : _read_names_file_canonical(*path)) {
            if (seen.insert(case_fold(name)).second) out.push_back(std::move(name));
        }
    }
    return out;
}

}  // namespace nimbrel
