// Records of the batch formats: JSON Lines and CSV (RFC 4180). Only the text
// field of a record is anonymized; every other byte of a JSON line, and
// every other field of a CSV record, stays as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::batch {

// ---- JSON Lines ----------------------------------------------------------

// One JSON line taken apart: the bytes before and after the value of the
// text field, the text itself, and the group key (the group field's value as
// compact JSON, a number as written; absent when the record lacks the field).
struct JsonLine {
    std::string before;
    std::string after;
    std::string text;
    std::optional<std::string> group;
};

// Parses one line (without its line end). Throws Error, in Dutch, when the
// line is not a JSON object, lacks the text field, holds it more than once,
// or holds a value there that is not a string. `group_field` empty: no
// grouping.
JsonLine parse_json_line(std::string_view line, const std::string& text_field, const std::string& group_field);

// The line with `text` (UTF-8) in place of the text field's value.
std::string render_json_line(const JsonLine& line, std::string_view text);

// ---- CSV -------------------------------------------------------------------

// One CSV record: its fields, and the line on which it starts (1-based).
struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0;
    std::string error;  // not empty: the record is malformed, and why
};

// Reads RFC 4180 records from a stream: fields separated by commas, quoted
// fields with doubled quotes, line breaks inside quoted fields; CR LF or LF
// line ends; a leading UTF-8 byte-order mark is noted and skipped; blank
// lines are skipped. A malformed record comes back with its error, and
// reading goes on at the line after it.
class CsvReader {
public:
    explicit CsvReader(std::istream& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record, or nothing at the end of the input.
    std::optional<CsvRecord> next();

    bool had_bom() const { return bom_; }
    // The line end of the first line: "\r\n" or "\n".
    const std::string& line_end() const { return line_end_; }

private:
    struct Parser;
    std::istream& in_;
    Parser* parser_;
    bool bom_ = false;
    bool first_ = true;
    std::string line_end_ = "\n";
};

// The record as one CSV line, fields quoted where needed (a comma, a quote,
// a CR or an LF in them), ending in `line_end`.
std::string render_csv_record(const std::vector<std::string>& fields, const std::string& line_end);

}  // namespace nimbrel::batch
