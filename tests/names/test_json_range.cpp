/*
 * Checks make_range, which turns an age into the text of the range it falls in, and the JSON
 * reader, through open_json for files and parse_json for text in memory. A JsonValue holds one of
 * several types, and std::get throws when another one is stored, so reading a value also checks
 * its type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/error.h"
#include "anonymizer/utils/age_range.h"
#include "anonymizer/utils/json_file.h"
#include "support/test_support.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

TEST(MakeRange, FloorsTowardMinusInfinity) {
    // Rounding toward zero would put -1 in "0-10"; the floor of -0.1 is -1, so the range starts at
    // -10. With step -10, 47 gives the floor of -4.7, which is -5, so it starts at 50 and ends at
    // 40.
    const std::tuple<long long, long long, const char*> cases[] = {
        {47, 10, "40-50"}, {40, 10, "40-50"}, {0, 10, "0-10"},  {9, 10, "0-10"},
        {-1, 10, "-10-0"}, {-10, 10, "-10-0"}, {47, 5, "45-50"}, {47, -10, "50-40"},
    };
    for (const auto& [age, step, expected] : cases) EXPECT_EQ(make_range(age, step), expected) << age << "/" << step;
    EXPECT_EQ(make_range(47), "40-50");
    EXPECT_THROW(make_range(47, 0), std::invalid_argument);
}

TEST(OpenJson, ReadsValues) {
    TempDir dir;
    const std::string path = dir.write(
        "a.json",
        "{\"naam\": \"Jos\\u00e9 \\ud83d\\ude00\", \"n\": [1, -2.5e1, 12345678901234567890, true, null],"
        " \"n\": 3, \"leeg\": {}, \"\\u00eb\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"x\": NaN}");
    const JsonValue v = open_json(path);
    const auto& obj = std::get<JsonValue::Object>(v.value);
    ASSERT_EQ(obj.size(), 5u);  // the repeated key keeps its place and takes the last value
    EXPECT_EQ(U8(obj[0].first), "naam");
    EXPECT_EQ(U8(std::get<Text>(obj[0].second.value)), "Jos\u00e9 \U0001F600");
    EXPECT_EQ(std::get<long long>(v.find(U"n")->value), 3);
    EXPECT_EQ(U8(std::get<Text>(v.find(U"\u00eb")->value)), "\"\\/\b\f\n\r\t");
    EXPECT_TRUE(std::isnan(std::get<double>(v.find(U"x")->value)));
    EXPECT_EQ(v.find(U"ontbreekt"), nullptr);

    const JsonValue arr = parse_json(U" [1, -2.5e1, 12345678901234567890, true, null] ");
    const auto& items = std::get<JsonValue::Array>(arr.value);
    EXPECT_EQ(std::get<long long>(items[0].value), 1);
    EXPECT_EQ(std::get<double>(items[1].value), -25.0);
    // This number is above the long long maximum of 9223372036854775807, so it is held as a
    // double.
    EXPECT_EQ(std::get<double>(items[2].value), 12345678901234567890.0);
    EXPECT_EQ(std::get<bool>(items[3].value), true);
    EXPECT_TRUE(items[4].is_null());
}

TEST(OpenJson, Errors) {
    for (const char32_t* bad : {U"", U"{", U"[1,]", U"{\"a\" 1}", U"01", U"\"a", U"\"\\ud800\"", U"tru",
                                U"1 2", U"\"\u0001\"", U"\ufeff{}", U"-", U"1.", U"{'a': 1}"}) {
        EXPECT_THROW(parse_json(bad), Error) << U8(bad);
    }
    TempDir dir;
    EXPECT_THROW(open_json((dir.path() / "nope.json").string()), Error);
    EXPECT_THROW(open_json(dir.str()), Error);
    EXPECT_THROW(open_json(dir.write("bad.json", "\"\xE9\"")), Error);
    // Deep nesting has to end in an Error as well, not in an exhausted call stack.
    EXPECT_THROW(open_json(dir.write("deep.json", std::string(5000, '['))), Error);
}

}  // namespace
}  // namespace nimbrel
