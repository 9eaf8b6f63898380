/*
 * Builds alias patterns from short lists of names and checks which aliases are kept and in what
 * order, which canonical name an alias stands for, and what the pattern finds in a text. `build`
 * turns literals into a pattern; `mapping_of`, `utf8` and `matched` turn its parts back into
 * UTF-8, so they compare with plain strings. A list that leaves no alias gives a null pointer, so
 * a test that goes on to read the pattern needs names that leave at least one.
 */
#include <gtest/gtest.h>

#include <map>

#include "anonymizer/utils/alias_pattern.h"
#include "names_test_util.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;
using Strings = std::vector<std::string>;

// The copy is sorted by key, so comparing it says nothing about order; that is checked through
// alternatives().
std::map<std::string, std::string> mapping_of(const NameAliasPattern& p) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : p.alias_to_canonical.entries()) out[U8(k)] = U8(v);
    return out;
}

std::shared_ptr<const NameAliasPattern> build(std::initializer_list<const char*> names,
                                              const NameAliasOptions& options = {}) {
    return build_name_alias_pattern_from_names(texts(names), options);
}

TEST(NameAliasPattern, UniqueAliasesAndOrder) {
    auto p = build({"Jan de Vries", "Piet Bakker", "Jan Bakker"});
    ASSERT_NE(p, nullptr);
    // "jan" belongs to the first and third name and "bakker" to the second and third. Neither
    // points to one person, so both are missing from the map and the pattern below.
    EXPECT_EQ(utf8(p->ambiguous_aliases), (Strings{"jan", "bakker"}));
    EXPECT_EQ(mapping_of(*p), (std::map<std::string, std::string>{{"jan de vries", "Jan de Vries"},
                                                                   {"de vries", "Jan de Vries"},
                                                                   {"piet bakker", "Piet Bakker"},
                                                                   {"piet", "Piet Bakker"},
                                                                   {"jan bakker", "Jan Bakker"}}));
    // Longest first: 12, 11, 10, 8 and 4 characters. The first alternative that fits is taken, so
    // "piet" ahead of "piet bakker" would cut the match short.
    EXPECT_EQ(utf8(p->pattern.alternatives()),
              (Strings{"jan de vries", "piet bakker", "jan bakker", "de vries", "piet"}));
    EXPECT_EQ(p->pattern.boundary(), MatchBoundary::NameChar);
}

TEST(NameAliasPattern, SharedAliasesTakeSmallestCanonicalWithoutUniqueOnly) {
    auto p = build({"Jan de Vries", "Piet Bakker", "Jan Bakker"}, {.unique_only = false});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->ambiguous_aliases.empty());
    // "Jan Bakker" is smaller than "Jan de Vries" because B (0x42) comes before d (0x64).
    EXPECT_EQ(U8(p->alias_to_canonical.at(U"jan")), "Jan Bakker");
    EXPECT_EQ(U8(p->alias_to_canonical.at(U"bakker")), "Jan Bakker");
    EXPECT_EQ(utf8(p->pattern.alternatives()),
              (Strings{"jan de vries", "piet bakker", "jan bakker", "de vries", "bakker", "piet", "jan"}));
    // Code-point order: upper case before lower case, a prefix first.
    auto q = build({"Jan Smitse", "jan Smit", "Jan Smit"}, {.unique_only = false});
    EXPECT_EQ(U8(q->alias_to_canonical.at(U"jan")), "Jan Smit");
    EXPECT_EQ(U8(q->alias_to_canonical.at(U"jan smit")), "Jan Smit");
}

TEST(NameAliasPattern, AlternativeOrderExamples) {
    const std::pair<std::vector<const char*>, Strings> cases[] = {
        {{"Anna Smit", "Piet Kok"}, {"anna smit", "piet kok", "anna", "smit", "piet", "kok"}},
        {{"Jan de Vries", "Piet de Vries"}, {"piet de vries", "jan de vries", "piet", "jan"}},
        {{"Bo Li"}, {"bo li"}},
        {{"Ed de Vries"}, {"ed de vries", "de vries"}},
        {{"Jan", "Jan Jansen"}, {"jan jansen", "jansen"}},
        {{"Jansen, Jan"}, {"jan jansen", "jansen", "jan"}},
        {{"Mw. A. B. de Vries"}, {"a. b. de vries", "de vries", "a. b."}},
        {{"Jan Jansen", "Jan Jansen"}, {"jan jansen", "jansen", "jan"}},
        // Keys map each character to one character: "ß" stays, and the
        // Turkish I falls together with I and i.
        {{"Piet Bakker", "Anna Stra\u00dfe"}, {"piet bakker", "anna stra\u00dfe", "bakker", "stra\u00dfe", "piet", "anna"}},
        {{"\u00dfa Kok"}, {"\u00dfa kok", "kok"}},
        {{"\u0130nci Y\u0131ld\u0131r"}, {"inci yildir", "yildir", "inci"}},
        {{"  ", "", "Dr. Mw.", "Piet Kok"}, {"piet kok", "piet", "kok"}},
    };
    for (const auto& [names, expected] : cases) {
        SCOPED_TRACE(names.front());
        std::vector<Text> in;
        for (const char* n : names) in.push_back(T(n));
        auto p = build_name_alias_pattern_from_names(in);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(utf8(p->pattern.alternatives()), expected);
        // The map and the pattern must agree in size, or one would hold an alias the other lacks.
        EXPECT_EQ(p->alias_to_canonical.size(), expected.size());
    }
    auto one = build({"Jan", "Jan Jansen"});
    // "jan" is the full name of one entry and the first name of the other.
    EXPECT_EQ(utf8(one->ambiguous_aliases), Strings{"jan"});
}

TEST(NameAliasPattern, OptionsAndAbsentResults) {
    EXPECT_EQ(build({}), nullptr);
    EXPECT_EQ(build({"", "  \t", "Dr.", "dr mr"}), nullptr);
    EXPECT_EQ(build({"Jan Jansen"}, {.include_first = false, .include_last = false, .include_full = false}), nullptr);
    EXPECT_EQ(build({"Bo", "Li"}), nullptr);                   // too short
    EXPECT_EQ(build({"Jan Jansen", "JAN JANSEN"}), nullptr);   // all ambiguous
    EXPECT_EQ(utf8(build({"Jan Jansen"}, {.include_first = false})->pattern.alternatives()),
              (Strings{"jan jansen", "jansen"}));
    EXPECT_EQ(utf8(build({"Jan Jansen"}, {.include_last = false})->pattern.alternatives()),
              (Strings{"jan jansen", "jan"}));
    EXPECT_EQ(utf8(build({"Jan Jansen"}, {.include_full = false})->pattern.alternatives()),
              (Strings{"jansen", "jan"}));
    EXPECT_EQ(utf8(build({"Bo Li"}, {.min_alias_len = 2})->pattern.alternatives()),
              (Strings{"bo li", "bo", "li"}));
    // The minimum length holds for full names too: "bo li" has five characters.
    EXPECT_EQ(build({"Bo Li"}, {.min_alias_len = 6}), nullptr);
}

TEST(NameAliasPattern, FileRouteUsesLinesAsTheyAre) {
    TempDir dir;
    // The lines are not merged first. Two spellings that differ in case stay two canonical names
    // sharing every alias, so nothing is left, whereas merge_name_lists would keep the first
    // spelling.
    EXPECT_EQ(build_name_alias_pattern(dir.write("a.txt", "Jan Jansen\r\nJAN JANSEN\r\n")), nullptr);
    auto p = build_name_alias_pattern(dir.write("b.txt", "Jan Jansen\n\n  Jan Jansen \n"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(utf8(p->pattern.alternatives()), (Strings{"jan jansen", "jansen", "jan"}));
    EXPECT_EQ(build_name_alias_pattern(dir.write("c.txt", " \n\n")), nullptr);
    EXPECT_EQ(build_name_alias_pattern(std::string()), nullptr);
    EXPECT_EQ(build_name_alias_pattern(std::nullopt), nullptr);
    auto q = build_name_alias_pattern(dir.write("d.txt", "Jan Jansen\n"), {.include_full = false});
    EXPECT_EQ(utf8(q->pattern.alternatives()), (Strings{"jansen", "jan"}));
}

TEST(NameAliasPattern, Matching) {
    auto jan = build({"Jan Jansen"});
    // Apostrophes, digits and the underscore count as name characters beside letters, so the first
    // row finds nothing, while a hyphen or full stop ends a name. The space in an alias matches
    // exactly one space: across a newline or two spaces the full name fails and its parts are
    // found separately.
    const std::pair<const char*, Strings> jan_cases[] = {
        {"Jansen's Jansen\u2019s Jansens Jansen_ Jansen2 'Jansen \u2019Jansen _Jansen", {}},
        {"Jansen-de Boer", {"Jansen"}},
        {"Jansen.", {"Jansen"}},
        {"Jan\nJansen", {"Jan", "Jansen"}},
        {"Jan Jansen", {"Jan Jansen"}},
        {"Jan  Jansen", {"Jan", "Jansen"}},
        {"JAN JANSEN,jan jansen", {"JAN JANSEN", "jan jansen"}},
        {"Jan Jansens", {"Jan"}},
        {"\"Jansen\" (Jan)", {"Jansen", "Jan"}},
    };
    for (const auto& [text, expected] : jan_cases) EXPECT_EQ(matched(jan->pattern, text), expected) << text;

    auto anna = build({"Anna in 't Veld"});
    EXPECT_EQ(utf8(anna->pattern.alternatives()), (Strings{"anna in 't veld", "in 't veld", "anna"}));
    // Either apostrophe: name splitting writes the list's typographic one as
    // the ASCII one, and the name as listed must still be found.
    EXPECT_EQ(matched(anna->pattern, "Anna in \u2019t Veld"), Strings{"Anna in \u2019t Veld"});
    EXPECT_EQ(matched(anna->pattern, "ANNA IN 'T VELD"), Strings{"ANNA IN 'T VELD"});
    EXPECT_EQ(matched(anna->pattern, "anna's"), Strings{});

    auto initials = build({"Mw. A. B. de Vries"});
    // Only the characters outside the match are tested: the brackets around the first "A. B."
    // allow it, the x before the second refuses it.
    EXPECT_EQ(matched(initials->pattern, "(A. B.) xA. B."), Strings{"A. B."});

    // One character matches one: the name is found as written and in the
    // other case, never in a two-letter spelling.
    auto strasse = build({"Jan Stra\u00dfer"});
    EXPECT_EQ(matched(strasse->pattern, "Stra\u00dfer STRASSER Stra\u1e9eer"),
              (Strings{"Stra\u00dfer", "Stra\u1e9eer"}));
}

}  // namespace
}  // namespace nimbrel
