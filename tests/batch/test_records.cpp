// The record formats: JSON lines keep every byte but the text field's value;
// CSV follows RFC 4180 and names the line of a malformed record.
#include <gtest/gtest.h>

#include <sstream>

#include "base/error.h"
#include "batch/records.h"

using namespace nimbrel;
using namespace nimbrel::batch;

// Each row gives a line, the decoded text and the group expected from it, and the line after the
// text value is swapped for NIEUW.
TEST(JsonLine, OnlyTheTextValueIsReplaced) {
    struct Row {
        std::string line, expected_text, rendered;
        std::optional<std::string> group;
    };
    const std::vector<Row> rows = {
        {R"({"id": 7, "tekst": "Hallo", "x": 1.50})", "Hallo", R"({"id": 7, "tekst": "NIEUW", "x": 1.50})", "7"},
        // Escapes decoded; nested objects with the same key are not the field;
        // a large number and spacing stay as written.
        {R"({ "meta":{"tekst":"nee"} ,"tekst" : "a\"b\u00e9\n", "id":123456789012345678901234 })", "a\"b\xC3\xA9\n",
         R"({ "meta":{"tekst":"nee"} ,"tekst" : "NIEUW", "id":123456789012345678901234 })", "123456789012345678901234"},
        {R"({"tekst":"x","id":{"b":[1,"]"]}})", "x", R"({"tekst":"NIEUW","id":{"b":[1,"]"]}})", R"({"b":[1,"]"]})"},
        {R"({"tekst":""})", "", R"({"tekst":"NIEUW"})", std::nullopt},
    };
    for (const auto& r : rows) {
        const JsonLine j = parse_json_line(r.line, "tekst", "id");
        EXPECT_EQ(j.text, r.expected_text) << r.line;
        // The group is the value as written, not a parsed one. The 24-digit id would lose digits
        // as a double, and the object comes back whole, although its "]" string could mislead a
        // plain count of brackets. A missing id gives no group.
        EXPECT_EQ(j.group, r.group) << r.line;
        EXPECT_EQ(render_json_line(j, "NIEUW"), r.rendered) << r.line;
    }
    // The new text is escaped as JSON needs.
    const JsonLine j = parse_json_line(R"({"tekst":"a"})", "tekst", "");
    // Line feed, quotes and tab are escaped, while the two bytes of é pass through as UTF-8.
    EXPECT_EQ(render_json_line(j, "r1\n\"r2\"\t\xC3\xA9"), R"({"tekst":"r1\n\"r2\"\t)" "\xC3\xA9" R"("})");
}

// Pairs each line with a part of its message, so a line refused for the wrong reason fails too. A
// duplicate text field is an error because either value could be meant, and a stray 0xFF byte
// counts as invalid JSON.
TEST(JsonLine, UnusableLinesAreErrorsWithAReason) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"tekst": "a")", "geen geldige JSON"},
        {R"(["tekst", "a"])", "geen JSON-object"},
        {R"({"id": 1})", "ontbreekt"},
        {R"({"tekst": 12})", "geen tekst"},
        {R"({"tekst": null})", "geen tekst"},
        {R"({"tekst": "a", "tekst": "b"})", "meer dan eens"},
        {"{\"tekst\": \"\xFF\"}", "geen geldige JSON"},
    };
    for (const auto& [line, why] : bad) {
        try {
            parse_json_line(line, "tekst", "");
            // Reached only when parsing returned normally.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << line << " -> " << e.what();
        }
    }
}

namespace {

// Malformed records are collected as well, with `error` set; reading ends when next() gives
// nothing.
std::vector<CsvRecord> read_all(const std::string& bytes) {
    std::istringstream in(bytes);
    CsvReader reader(in);
    std::vector<CsvRecord> out;
    while (auto r = reader.next()) out.push_back(std::move(*r));
    return out;
}

}  // namespace

// Mixes quoted breaks, doubled quotes, a blank line, kept spaces and a last record without a line
// end.
TEST(Csv, QuotedFieldsLineBreaksAndLineNumbers) {
    const std::string input =
        "id,tekst\r\n"
        "1,\"regel een\r\nregel \"\"twee\"\"\"\r\n"
        "\r\n"
        "2, spaties blijven ,\"a,b\"\r\n"
        "3,\"\"\r\n"
        "4,laatste zonder regeleinde";
    const auto recs = read_all(input);
    // Six records' worth of line groups give five records, as the blank one is skipped.
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[0].fields, (std::vector<std::string>{"id", "tekst"}));
    EXPECT_EQ(recs[1].fields, (std::vector<std::string>{"1", "regel een\r\nregel \"twee\""}));
    EXPECT_EQ(recs[1].line, 2u);
    EXPECT_EQ(recs[2].fields, (std::vector<std::string>{"2", " spaties blijven ", "a,b"}));
    EXPECT_EQ(recs[2].line, 5u);
    EXPECT_EQ(recs[3].fields, (std::vector<std::string>{"3", ""}));
    EXPECT_EQ(recs[4].fields, (std::vector<std::string>{"4", "laatste zonder regeleinde"}));
    EXPECT_EQ(recs[4].line, 7u);
    for (const auto& r : recs) EXPECT_EQ(r.error, "");

    std::istringstream in("\xEF\xBB\xBF" "a,b\r\n1,2\r\n");
    CsvReader reader(in);
    // The first record is read before the byte order mark and line end are asked for. The mark
    // must not end up in the first field, which is plain "a".
    EXPECT_EQ(reader.next()->fields, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(reader.had_bom());
    EXPECT_EQ(reader.line_end(), "\r\n");
}

// After the stray text behind a closed quote, reading resumes at the next line, so record 3 is
// intact.
TEST(Csv, MalformedRecordsAreNamedAndReadingGoesOn) {
    const auto recs = read_all(
        "id,tekst\n"
        "1,goed\n"
        "2,\"dicht\"rommel\n"
        "3,ook goed\n"
        "4,\"nooit dicht\n"
        "5,verloren\n");
    // Header, four records and no more: "5,verloren" is swallowed by the open quote before it.
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[2].line, 3u);
    EXPECT_NE(recs[2].error, "");
    EXPECT_EQ(recs[3].fields, (std::vector<std::string>{"3", "ook goed"}));
    EXPECT_EQ(recs[3].line, 4u);
    // An unclosed quote runs to the end of the input: one bad record.
    EXPECT_EQ(recs[4].line, 5u);
    EXPECT_NE(recs[4].error, "");
}

// Round trip through writer and reader with the characters that need care: comma, quote, line
// feed, a lone carriage return and an empty last field. The rows differ in length, and the reader
// gives both back as they are.
TEST(Csv, WrittenRecordsReadBackTheSame) {
    const std::vector<std::vector<std::string>> rows = {
        {"plat", "met,komma", "met \"quote\"", "regel\nbreuk", "cr\rla", ""},
        {" rand ", "\xC3\xA9\xC3\xA9n"},
    };
    std::string bytes;
    for (const auto& r : rows) bytes += render_csv_record(r, "\r\n");
    // Outer spaces and non-ASCII letters call for no quotes, and the line end is the one passed
    // in.
    EXPECT_EQ(render_csv_record(rows[1], "\n"), " rand ,\xC3\xA9\xC3\xA9n\n");
    const auto back = read_all(bytes);
    // Stops here on a wrong count, as the loop below indexes `back` by the size of `rows`.
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(back[i].fields, rows[i]);
}
