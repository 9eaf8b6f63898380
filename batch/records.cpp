/*
 * Takes JSON lines and CSV records apart and writes them back with new text. For JSON, the library
 * validates and decodes the line, and a second scan over the same bytes finds where the top-level
 * values start and end, so that everything around the text can be copied unchanged. For CSV,
 * next() feeds libcsv one physical line at a time; the callbacks gather fields and push finished
 * records onto `done`, from which next() hands out the oldest. A malformed record travels through
 * the same queue with its error set.
 */
#include "batch/records.h"

#include <csv.h>

#include <nlohmann/json.hpp>

#include "base/error.h"

namespace nimbrel::batch {

// ---- JSON Lines ----------------------------------------------------------

namespace {

using json = nlohmann::json;

// Positions in a line that the JSON library has already accepted, so the
// scan only needs to skip over strings and nested values.
std::size_t skip_ws(std::string_view s, std::size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    return i;
}

// Expects `i` on the opening quote and returns the position after the closing one. A backslash
// skips the byte behind it, so in "a\"b" the inner quote at 3 is passed over and the result is 6.
std::size_t skip_string(std::string_view s, std::size_t i) {
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == '"') return i + 1;
    }
    return s.size();
}

// Returns the position just after the value at `i`. Braces and brackets share one depth counter,
// which suffices because the nesting is known to be valid; strings are skipped whole, so the
// bracket inside ["]"] does not close the array.
std::size_t skip_value(std::string_view s, std::size_t i) {
    if (s[i] == '"') return skip_string(s, i);
    if (s[i] == '{' || s[i] == '[') {
        int depth = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '"') { i = skip_string(s, i); continue; }
            if (c == '{' || c == '[') ++depth;
            else if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
            ++i;
        }
        return i;
    }
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && s[i] != ' ' && s[i] != '\t' &&
           s[i] != '\r' && s[i] != '\n')
        ++i;
    return i;
}

struct Member {
    std::string key;
    std::size_t value_start, value_end;
};

// Lists the members in the order written, duplicates included, with value positions that count
// from the start of the line, byte-order mark and all.
std::vector<Member> top_level_members(std::string_view s) {
    std::vector<Member> members;
    // A byte-order mark before the first line's object.
    std::size_t i = skip_ws(s, s.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    ++i;  // '{'
    while (true) {
        i = skip_ws(s, i);
        if (i >= s.size() || s[i] == '}') break;
        const std::size_t key_end = skip_string(s, i);
        std::string key = json::parse(s.substr(i, key_end - i)).get<std::string>();
        i = skip_ws(s, key_end) + 1;  // ':'
        i = skip_ws(s, i);
        const std::size_t value_end = skip_value(s, i);
        members.push_back(Member{std::move(key), i, value_end});
        i = skip_ws(s, value_end);
        if (i < s.size() && s[i] == ',') ++i;
    }
    return members;
}

}  // namespace

JsonLine parse_json_line(std::string_view line, const std::string& text_field, const std::string& group_field) {
    json doc;
    try {
        doc = json::parse(line);
    } catch (const json::parse_error& e) {
        throw Error("geen geldige JSON (bij teken " + std::to_string(e.byte) + ")");
    }
    if (!doc.is_object()) throw Error("de regel is geen JSON-object");

    JsonLine out;
    const Member* text_member = nullptr;
    const auto members = top_level_members(line);
    for (const auto& m : members) {
        if (m.key != text_field) continue;
        // The parsed document keeps one value per key, so a repeated field shows up only in the
        // scanned members.
        if (text_member) throw Error("het tekstveld \"" + text_field + "\" komt meer dan eens voor");
        text_member = &m;
    }
    if (!text_member) throw Error("het tekstveld \"" + text_field + "\" ontbreekt");
    const json& value = doc[text_field];
    if (!value.is_string()) throw Error("het tekstveld \"" + text_field + "\" is geen tekst");
    out.text = value.get<std::string>();
    out.before = std::string(line.substr(0, text_member->value_start));
    out.after = std::string(line.substr(text_member->value_end));
    if (!group_field.empty()) {
        if (auto it = doc.find(group_field); it != doc.end()) {
            // Numbers group by their spelling: 7 and 7.0 are two groups. If the field is repeated
            // the last one wins, as in the parsed document.
            if (it->is_number()) {
                // As written: a long number read as a double could make two
                // patients one.
                for (const auto& m : members)
                    if (m.key == group_field) out.group = std::string(line.substr(m.value_start, m.value_end - m.value_start));
            } else {
                // A dumped string keeps its quotes, so "12" and the number 12 stay separate
                // groups. A null value gives the key null, which is a group too, unlike a missing
                // field.
                out.group = it->dump();
            }
        }
    }
    return out;
}

std::string render_json_line(const JsonLine& line, std::string_view text) {
    std::string out = line.before;
    // dump() adds the quotes and escapes, and throws when the text is not valid UTF-8.
    out += json(std::string(text)).dump();
    out += line.after;
    return out;
}

// ---- CSV -------------------------------------------------------------------

namespace {

// The parser's state before a record has begun (libcsv's ROW_NOT_BEGUN).
constexpr int ROW_NOT_BEGUN = 0;

// libcsv drops spaces and tabs around unquoted fields by default; with no byte counted as space
// they are kept.
int no_space(unsigned char) { return 0; }

}  // namespace

struct CsvReader::Parser {
    csv_parser p{};
    std::vector<std::string> fields;
    std::vector<CsvRecord> done;
    std::size_t line = 0;        // the physical line being fed
    std::size_t start_line = 0;  // where the current record began
    bool eof = false;

    Parser() { reset(); }
    ~Parser() { csv_free(&p); }

    // Also serves as the initial setup: csv_free on the zeroed parser has nothing to release.
    // Strict mode reports misplaced quotes, and strict finish reports a quoted field still open at
    // the end.
    void reset() {
        csv_free(&p);
        p = csv_parser{};
        csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_space_func(&p, no_space);
        fields.clear();
    }

    static void on_field(void* s, std::size_t len, void* data) {
        auto* self = static_cast<Parser*>(data);
        self->fields.emplace_back(s ? static_cast<const char*>(s) : "", s ? len : 0);
    }
    // Called by libcsv at the end of a record. One feed can complete several records, because a
    // lone CR ends a record as well; hence `done` is a queue.
    static void on_record(int, void* data) {
        auto* self = static_cast<Parser*>(data);
        self->done.push_back(CsvRecord{std::move(self->fields), self->start_line, {}});
        self->fields.clear();
    }

    // Resetting drops the half-read fields and the parser's quote state, so the next line starts a
    // new record.
    void fail(const std::string& why) {
        done.push_back(CsvRecord{{}, start_line, why});
        reset();
    }

    void feed(std::string_view bytes) {
        // A record that runs over several lines keeps the number of its first one, since the state
        // is then no longer ROW_NOT_BEGUN.
        if (p.pstate == ROW_NOT_BEGUN) start_line = line;
        const std::size_t n = csv_parse(&p, bytes.data(), bytes.size(), on_field, on_record, this);
        // libcsv stops at the offending byte and returns a smaller count; the rest of this line is
        // discarded.
        if (n != bytes.size()) fail("ongeldig CSV-record (aanhalingstekens kloppen niet)");
    }

    // Completes a last record that has no line end.
    void finish() {
        if (csv_fini(&p, on_field, on_record, this) != 0)
            fail("ongeldig CSV-record (een veld tussen aanhalingstekens wordt niet afgesloten)");
    }
};

CsvReader::CsvReader(std::istream& in) : in_(in), parser_(new Parser) {}

CsvReader::~CsvReader() { delete parser_; }

std::optional<CsvRecord> CsvReader::next() {
    Parser& ps = *parser_;
    std::string line;
    while (ps.done.empty() && !ps.eof) {
        if (!std::getline(in_, line)) {
            ps.eof = true;
            ps.finish();
            break;
        }
        ++ps.line;
        // getline sets eof only when it ran out of input before a newline, so a newline is given
        // back just where there was one.
        const bool had_newline = !in_.eof();
        if (first_) {
            first_ = false;
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
                bom_ = true;
                line.erase(0, 3);
            }
            if (!line.empty() && line.back() == '\r') line_end_ = "\r\n";
        }
        // Inside an open quoted field an empty line is data and must reach the parser.
        if (ps.p.pstate == ROW_NOT_BEGUN && (line.empty() || line == "\r")) continue;  // blank line
        if (had_newline) line.push_back('\n');
        ps.feed(line);
    }
    if (ps.done.empty()) return std::nullopt;
    CsvRecord r = std::move(ps.done.front());
    ps.done.erase(ps.done.begin());
    return r;
}

std::string render_csv_record(const std::vector<std::string>& fields, const std::string& line_end) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out.push_back(',');
        const std::string& f = fields[i];
        // Fields without special characters go out bare; a"b becomes "a""b".
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out.push_back('"');
        for (char c : f) {
            if (c == '"') out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out += line_end;
    return out;
}

}  // namespace nimbrel::batch
