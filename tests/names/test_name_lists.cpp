/*
 * Checks the way from a name-list file to the lists and patterns built on it. read_name_list_lines
 * turns the bytes into trimmed, non-empty lines; _read_names_file_canonical and merge_name_lists
 * make canonical person names of them, while build_namen_pattern keeps them as literal terms. The
 * tests write small files into a TempDir and hold the readers to shared rules: no path means no
 * list, but a path that is missing, unreadable or not valid UTF-8 gives an Error that names it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/error.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/name_lists.h"
#include "anonymizer/utils/term_pattern.h"
#include "names_test_util.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;
using Strings = std::vector<std::string>;

// An absent result is reported here, because the empty list returned for it would otherwise pass
// as that of an empty file.
Strings lines_of(const std::string& path) {
    auto lines = read_name_list_lines(path);
    EXPECT_TRUE(lines.has_value());
    return lines ? utf8(*lines) : Strings{};
}

TEST(NameListFile, LineEndsTrimmingAndEmptyLines) {
    TempDir dir;
    // U+2028 inside a line is a character and no line end, yet at the edges it is trimmed like
    // U+0085, spaces and tabs. LF, CRLF and CR files must all give these three lines.
    const Strings expected = {"Jan Jansen", "Piet\u2028Bakker", "Delft"};
    EXPECT_EQ(lines_of(dir.write("lf.txt", "Jan Jansen\n\n  Piet\u2028Bakker\t\n\u0085Delft\u2028")), expected);
    EXPECT_EQ(lines_of(dir.write("crlf.txt", "Jan Jansen\r\n\r\n  Piet\u2028Bakker\t\r\n\u0085Delft\u2028\r\n")), expected);
    EXPECT_EQ(lines_of(dir.write("cr.txt", "Jan Jansen\r\r  Piet\u2028Bakker\t\r\u0085Delft\u2028")), expected);
    EXPECT_EQ(lines_of(dir.write("blank.txt", " \n\t\t\n\u00a0\r\n")), Strings{});
    EXPECT_EQ(lines_of(dir.write("empty.txt", "")), Strings{});
    // A byte-order mark at the start is dropped; one further on is a character.
    EXPECT_EQ(lines_of(dir.write("bom.txt", "\xEF\xBB\xBFGouda\n")), Strings{"Gouda"});
    EXPECT_EQ(lines_of(dir.write("bom-only.txt", "\xEF\xBB\xBF")), Strings{});
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and E is one.
    EXPECT_EQ(lines_of(dir.write("bom-later.txt", "Ede\n\xEF\xBB\xBF" "Epe")), (Strings{"Ede", "\ufeffEpe"}));
    // A single-byte code page file holding only ASCII is valid UTF-8.
    EXPECT_EQ(lines_of(dir.write("ascii.txt", "Ede\r\nEpe")), (Strings{"Ede", "Epe"}));
}

TEST(NameListFile, MissingFileIsAnErrorNoPathIsNoList) {
    TempDir dir;
    const std::string missing = (dir.path() / "nope.txt").string();
    const std::string message = "Namenlijst '" + missing + "' bestaat niet.";
    EXPECT_THROW(read_name_list_lines(missing), Error);
    EXPECT_THROW(_read_names_file_canonical(missing), Error);
    EXPECT_THROW(merge_name_lists({missing, std::nullopt, std::string()}), Error);
    EXPECT_THROW(build_namen_pattern(missing), Error);
    EXPECT_THROW(build_name_alias_pattern(missing), Error);
    // EXPECT_THROW looks only at the type of the exception, so the wording is compared separately.
    try {
        merge_name_lists({missing});
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    // No path and a file of blank lines end alike: a null pattern here, an empty list from the
    // merge.
    EXPECT_EQ(build_namen_pattern(std::string()), nullptr);
    EXPECT_EQ(build_namen_pattern(std::nullopt), nullptr);
    EXPECT_EQ(build_namen_pattern(dir.write("blank.txt", "  \n\t\n")), nullptr);
    EXPECT_TRUE(merge_name_lists({std::nullopt, std::string()}).empty());
    EXPECT_TRUE(merge_name_lists({}).empty());
}

// Returns the message for comparison. The fixed text at the end makes a missing exception show up
// as a plain mismatch, and exceptions other than Error pass through to the test framework.
std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(NameListFile, InvalidUtf8NamesFileAndLine) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"cp1252.txt", "Jan\nPiet\n\xE9mile\n", 3},
        {"crlf.txt", "a\r\nb\r\n\r\nc\xFF", 4},
        {"cr.txt", "a\rb\r\xC3", 3},
        {"utf16.txt", std::string("\xFF\xFE" "J\0a\0n\0", 8), 1},
        {"surrogate.txt", "ok\n\xED\xA0\x80\n", 2},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write(c.name, c.bytes);
        const std::string expected =
            "Namenlijst '" + path + "' is geen geldige UTF-8-tekst (regel " + std::to_string(c.line) + ").";
        EXPECT_EQ(error_of([&] { read_name_list_lines(path); }), expected);
        // Every reader passes the error on.
        EXPECT_EQ(error_of([&] { merge_name_lists({path}); }), expected);
        EXPECT_EQ(error_of([&] { build_namen_pattern(path); }), expected);
        EXPECT_EQ(error_of([&] { build_name_alias_pattern(path); }), expected);
    }
}

TEST(NameListFile, UnreadablePathIsAnError) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    const std::string folder = (dir.path() / "folder").string();
    const std::string not_a_file = "Namenlijst '" + folder + "' kan niet worden gelezen, want het is geen gewoon bestand (een map).";
    EXPECT_EQ(error_of([&] { read_name_list_lines(folder); }), not_a_file);
    EXPECT_EQ(error_of([&] { build_namen_pattern(folder); }), not_a_file);
    // A device would read without end: refused before a byte is read.
    EXPECT_NE(error_of([&] { build_namen_pattern(std::string("/dev/zero")); }).find("geen gewoon bestand"),
              std::string::npos);
    if (geteuid() != 0) {  // permissions do not stop the superuser
        const std::string locked = dir.write("locked.txt", "Jan Jansen\n");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the reason in brackets open.
        EXPECT_EQ(error_of([&] { merge_name_lists({locked}); }).rfind("Namenlijst '" + locked + "' kan niet worden gelezen (", 0), 0u);
    }
}

TEST(ReadNamesFileCanonical, SplitsAndKeepsDuplicates) {
    TempDir dir;
    // The surname-first line is turned round and so equals the fourth line; both stay, as this
    // reader does not merge. "Dr." alone leaves no name and is dropped.
    const std::string path = dir.write("p.txt", "Berg, Jan van der\nDr.\n  \nJan van der Berg\nMw. A. de Vries\n");
    EXPECT_EQ(utf8(_read_names_file_canonical(path)),
              (Strings{"Jan van der Berg", "Jan van der Berg", "A. de Vries"}));
    // A byte-order mark does not hide the first entry's title or make it
    // another person.
    const std::string bom = dir.write("bom.txt", "\xEF\xBB\xBF" "Dr. Jan Jansen\nDr. Jan Jansen\n");
    EXPECT_EQ(utf8(_read_names_file_canonical(bom)), (Strings{"Jan Jansen", "Jan Jansen"}));
    EXPECT_EQ(utf8(merge_name_lists({bom})), (Strings{"Jan Jansen"}));
}

TEST(MergeNameLists, FirstWrittenFormWins) {
    TempDir dir;
    const std::string a = dir.write("a.txt", "JAN JANSEN\n");
    const std::string b = dir.write("b.txt", "Jan Jansen\nJansen, Jan\nDr. Jan Jansen\nPiet  Bakker\nPIET BAKKER\n");
    // Case, a title, the order around the comma and double spaces make no difference, so the first
    // three lines of b are the person already taken from a. With b in front, its own spelling is
    // kept.
    EXPECT_EQ(utf8(merge_name_lists({a, b})), (Strings{"JAN JANSEN", "Piet Bakker"}));
    EXPECT_EQ(utf8(merge_name_lists({std::nullopt, b, std::string(), a})),
              (Strings{"Jan Jansen", "Piet Bakker"}));
    EXPECT_EQ(utf8(merge_name_lists({b, b})), (Strings{"Jan Jansen", "Piet Bakker"}));
    // Full case folding decides sameness: "ß" and "SS" are one key.
    const std::string c = dir.write("c.txt", "Anna Stra\u00dfer\nANNA STRASSER\n");
    EXPECT_EQ(utf8(merge_name_lists({c})), (Strings{"Anna Stra\u00dfer"}));
}

// `found` holds the stretches as they stand in `text`, so it also shows which case was met.
struct TermRow {
    std::vector<const char*> terms;
    const char* text;
    Strings found;
};

TEST(PlainTermPattern, Matching) {
    // Underscores and digits are word characters, so Utrecht_Oost, Utrecht2 and 1Utrecht are
    // refused, while brackets and hyphens delimit a term. The two apostrophes stay distinct here,
    // unlike in alias patterns: the term with U+2019 is not found in "x's-Gravenhage".
    const TermRow rows[] = {
        // File order decides, not length.
        {{"Den", "Den Haag"}, "Den Haag", {"Den"}},
        {{"Den Haag", "Den"}, "Den Haag", {"Den Haag"}},
        // The first alternative that also passes the trailing boundary wins.
        {{"Den", "Den Haag"}, "Den Haag_x Den Haag2", {"Den", "Den"}},
        {{"Den Haag", "Den"}, "Den Haagse", {"Den"}},
        {{"Putten"}, "Puttershoek", {}},
        {{"Utrecht"}, "UTRECHT utrecht Utrecht_Oost Utrecht2 _Utrecht 1Utrecht", {"UTRECHT", "utrecht"}},
        {{"Utrecht"}, "(Utrecht)-Utrecht.", {"Utrecht", "Utrecht"}},
        // A leading or trailing non-word character delimits the term itself:
        // a listed place that begins with an apostrophe is found after a
        // space and at the start of the text.
        {{"'s-Hertogenbosch"}, "'s-Hertogenbosch, in 's-Hertogenbosch of x's-Hertogenbosch",
         {"'s-Hertogenbosch", "'s-Hertogenbosch", "'s-Hertogenbosch"}},
        {{"St."}, "St. Jan, St.Anna", {"St.", "St."}},
        {{"(Delft)"}, "(Delft) a(Delft)b", {"(Delft)", "(Delft)"}},
        // Terms are literal: spaces and metacharacters match only themselves.
        {{"Den  Haag"}, "Den Haag, Den  Haag, Den\tHaag", {"Den  Haag"}},
        {{"a.b"}, "axb a.b", {"a.b"}},
        {{"\u2019s-Gravenhage"}, "x's-Gravenhage x\u2019S-GRAVENHAGE", {"\u2019S-GRAVENHAGE"}},
        // One character never matches two.
        {{"Stra\u00dfe"}, "STRASSE Stra\u00dfe STRA\u1e9eE", {"Stra\u00dfe", "STRA\u1e9eE"}},
        {{"Strasse"}, "Stra\u00dfe", {}},
        {{"\u03a3\u03bf\u03c6\u03af\u03b1"}, "\u03a3\u039f\u03a6\u038a\u0391 \u03c3\u03bf\u03c6\u03af\u03b1", {"\u03a3\u039f\u03a6\u038a\u0391", "\u03c3\u03bf\u03c6\u03af\u03b1"}},
        {{"\u03a0\u03ac\u03c4\u03bc\u03bf\u03c2"}, "\u03a0\u0386\u03a4\u039c\u039f\u03a3", {"\u03a0\u0386\u03a4\u039c\u039f\u03a3"}},
        {{"\u00c9de"}, "\u00e9de \u00c9DE Ede", {"\u00e9de", "\u00c9DE"}},
        // A leading byte-order mark is no word character.
        {{"\ufeffGouda"}, "\ufeffGouda Gouda x\ufeffGouda", {"\ufeffGouda", "\ufeffGouda"}},
        // Duplicates and case variants are harmless.
        {{"Delft", "DELFT", "Delft"}, "delft", {"delft"}},
        {{"Delft"}, "", {}},
    };
    for (const TermRow& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<Text> terms;
        for (const char* t : row.terms) terms.push_back(T(t));
        auto pattern = make_term_pattern(terms);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(matched(pattern->matcher, row.text), row.found);
    }
    // No terms give no pattern at all, so callers have to test the pointer before using the
    // matcher.
    EXPECT_EQ(make_term_pattern({}), nullptr);
}

TEST(PlainTermPattern, FromFileKeepsTermsAsWritten) {
    TempDir dir;
    const std::string path = dir.write("loc.txt", "  Den Haag \r\nDen\r\n\r\nden haag\r\n\u2019s-Gravenhage\r\n");
    auto pattern = build_namen_pattern(path);
    ASSERT_NE(pattern, nullptr);
    // The lines are trimmed but neither merged nor sorted, so "den haag" stays beside "Den Haag".
    // As "Den Haag" stands before "Den", the text below gives "DEN HAAG" whole, and only "Den"
    // from Den Bosch.
    EXPECT_EQ(utf8(pattern->terms()), (Strings{"Den Haag", "Den", "den haag", "\u2019s-Gravenhage"}));
    EXPECT_EQ(matched(pattern->matcher, "DEN HAAG, Den Bosch"), (Strings{"DEN HAAG", "Den"}));
}

}  // namespace
}  // namespace nimbrel
