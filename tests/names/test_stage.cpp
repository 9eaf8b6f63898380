/*
 * Checks the stage that turns list files named by the user into patterns and then replaces the
 * listed names in a text. The build step takes a map of keyed paths, a single path to a person
 * list, or both, and returns pattern entries by type. The run step rewrites the text in place and
 * returns the replacements counted per type. Most tests write small lists to a temporary
 * directory, build from them and compare text and counts together. A list that cannot be used has
 * to stop the build, before a text is touched.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "anonymizer/extra_names_stage.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/term_pattern.h"
#include "names_test_util.h"
#include "stage_fixture.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;
using Counts = std::vector<std::pair<std::string, long long>>;

// The stage changes its argument, so it works on a local copy. Text and counts come back as a
// pair, which lets one comparison check both.
std::pair<std::string, Counts> run(const ExtraPatternMap& patterns, const std::string& text) {
    Text t = T(text);
    Counts counts = run_extra_names_stage(t, patterns);
    return {U8(t), counts};
}

std::vector<std::string> keys_of(const ExtraPatternMap& m) {
    std::vector<std::string> out;
    for (const auto& entry : m) out.push_back(entry.first);
    return out;
}

TEST(ExtraNamesStage, EndToEndExample) {
    ExampleLists lists;
    const ExtraPatternMap patterns = build_extra_names_patterns(std::nullopt, lists.map());
    // The order is part of the result: persons run before locations, so a word in both lists
    // becomes a person.
    ASSERT_EQ(keys_of(patterns), (std::vector<std::string>{"persoon", "locatie"}));
    const auto& persons = std::get<std::shared_ptr<const NameAliasPattern>>(*patterns[0].second);
    // An alias that fits more than one person cannot point to either of them, so it is kept apart
    // from the usable ones.
    EXPECT_EQ(utf8(persons->ambiguous_aliases), std::vector<std::string>{"jansen"});
    EXPECT_EQ(persons->alias_to_canonical.size(), 10u);
    // Locations use a plain term pattern, as a place has no first or last name to derive aliases
    // from.
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const TermPattern>>(*patterns[1].second));

    EXPECT_EQ(run(patterns, kExampleText), (std::pair<std::string, Counts>{kExampleOutput, {{"persoon", 4}, {"locatie", 3}}}));
    // Every call numbers afresh.
    EXPECT_EQ(run(patterns, kSecondText), (std::pair<std::string, Counts>{kSecondOutput, {{"persoon", 2}}}));
}

TEST(ExtraNamesStage, ListKeys) {
    TempDir dir;
    // Keys are trimmed and compared without regard to case, and several spellings lead to the same
    // role. An entry with an unknown key is ignored without an error.
    const NameListMap map = {
        {" Pati\u00ebnt\t", dir.write("1.txt", "Anna Aalders\n")},
        {"PATIENT", dir.write("2.txt", "Bram Bos\n")},
        {"Persons", dir.write("3.txt", "Cor Claes\n")},
        {"Medewerker", dir.write("4.txt", "Dirk Dekker\n")},
        {"employee", dir.write("5.txt", "Fien Fokker\n")},
        {"PERSOON", dir.write("6.txt", "Gijs Groen\n")},
        {"instelling", dir.write("7.txt", "Eva Evers\nHaarlem\n")},
        {"pati\u0065\u0308nt", dir.write("8.txt", "Ida Isik\n")},  // decomposed \u00eb: no key
        {"Locaties", dir.write("9.txt", "Gouda\n")},
        {"LOCATION", dir.write("10.txt", "Delft\n")},
        {"patient", ""},
    };
    const auto patterns = build_extra_names_patterns(std::nullopt, map);
    // All six person files are merged, and the numbers follow the order in the text. Eva, Haarlem
    // and Ida stay because their keys are unknown. Gouda stays because the later location entry
    // replaces the earlier one instead of adding to it.
    EXPECT_EQ(run(patterns, "Anna, Bram, Cor, Dirk, Fien, Gijs, Eva, Ida, Haarlem, Gouda, Delft"),
              (std::pair<std::string, Counts>{
                  "<PERSOON_001>, <PERSOON_002>, <PERSOON_003>, <PERSOON_004>, <PERSOON_005>, <PERSOON_006>, "
                  "Eva, Ida, Haarlem, Gouda, <LOCATIE_001>",
                  {{"persoon", 6}, {"locatie", 1}}}));
}

TEST(ExtraNamesStage, PersonRoutes) {
    TempDir dir;
    const std::string employees = dir.write("m.txt", "Karin Smit\n");
    const std::string single = dir.write("single.txt", "Jan Jansen\n");
    // This path is never written, so it stands for a list that was named but does not exist.
    const std::string missing = (dir.path() / "missing.txt").string();
    const std::string text = "Karin en Jan";
    struct Case {
        std::optional<std::string> single;
        std::optional<NameListMap> map;
        const char* out;
    };
    const Case cases[] = {
        // An empty person path is skipped; the employee file still counts.
        {std::nullopt, NameListMap{{"patient", ""}, {"medewerker", employees}}, "<PERSOON_001> en Jan"},
        // The single path serves only when no person entry was collected.
        {single, std::nullopt, "Karin en <PERSOON_001>"},
        {single, NameListMap{}, "Karin en <PERSOON_001>"},
        {single, NameListMap{{"patient", ""}}, "Karin en <PERSOON_001>"},
        {single, NameListMap{{"medewerker", employees}}, "<PERSOON_001> en Jan"},
        {std::string(), std::nullopt, "Karin en Jan"},
    };
    // The cases separate a path that is empty from one that cannot be found: an empty path counts
    // as not given, in the map as well as for the single list, and the build goes on without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(run(build_extra_names_patterns(c.single, c.map), text).first, c.out);
    }
    // A list the user named that is not there stops the build, whichever
    // route it takes: left out, its names would stay in the text.
    for (const auto& map : {NameListMap{{"patient", ""}, {"locatie", missing}}, NameListMap{{"patient", missing}},
                            NameListMap{{"medewerker", employees}, {"patient", missing}}})
        EXPECT_THROW(build_extra_names_patterns(single, map), Error);
    // The single route fails on a missing file in the same way as the map.
    EXPECT_THROW(build_extra_names_patterns(missing, std::nullopt), Error);
    // The single-file route does not merge: two spellings of one person
    // make every alias ambiguous.
    const std::string twice = dir.write("twice.txt", "Jan Jansen\nJAN JANSEN\n");
    // Both lines claim "jan", "jansen" and "jan jansen". With every alias ambiguous nothing is
    // left to match, and the result has no entry at all.
    EXPECT_TRUE(build_extra_names_patterns(twice, std::nullopt).empty());
    // The same file by way of the map keeps its entry, because there the two spellings are merged
    // into one person first.
    EXPECT_EQ(keys_of(build_extra_names_patterns(std::nullopt, NameListMap{{"patient", twice}})),
              std::vector<std::string>{"persoon"});
}

TEST(ExtraNamesStage, LocationRouteAndOverlap) {
    TempDir dir;
    const std::string persons = dir.write("p.txt", "Sanne Delft\n");
    const std::string first = dir.write("l1.txt", "Delft\n");
    const std::string second = dir.write("l2.txt", "Gouda\n");
    auto patterns = build_extra_names_patterns(std::nullopt, NameListMap{{"patient", persons}, {"locatie", first}});
    // "Delft" is both a last name and a place here. The person pass takes it first, so the
    // location pass finds nothing and adds no count.
    EXPECT_EQ(run(patterns, "Sanne woont in Delft."),
              (std::pair<std::string, Counts>{"<PERSOON_001> woont in <PERSOON_001>.", {{"persoon", 2}}}));
    // The later location entry wins.
    patterns = build_extra_names_patterns(std::nullopt, NameListMap{{"locatie", first}, {"locaties", second}});
    EXPECT_EQ(run(patterns, "Delft en Gouda"), (std::pair<std::string, Counts>{"Delft en <LOCATIE_001>", {{"locatie", 1}}}));
}

TEST(ExtraNamesStage, NothingToDo) {
    TempDir dir;
    // A line with only a title leaves an empty name after splitting, so this list yields no person
    // although it is not blank.
    const std::string titles = dir.write("t.txt", "Dr.\n\n");
    const std::string blank = dir.write("b.txt", " \n");
    EXPECT_TRUE(build_extra_names_patterns(std::nullopt, std::nullopt).empty());
    EXPECT_TRUE(build_extra_names_patterns(std::nullopt, NameListMap{}).empty());
    const auto none = build_extra_names_patterns(
        std::nullopt, NameListMap{{"patient", titles}, {"medewerker", blank}, {"locatie", blank}});
    // Lists without usable names give no entry, rather than an entry whose pattern matches
    // nothing.
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(run(none, "Jan in Delft"), (std::pair<std::string, Counts>{"Jan in Delft", {}}));
    // Patterns that match nothing add no count, not even a zero.
    ExampleLists lists;
    EXPECT_EQ(run(build_extra_names_patterns(std::nullopt, lists.map()), "Niemand hier."),
              (std::pair<std::string, Counts>{"Niemand hier.", {}}));
}

TEST(ExtraNamesStage, BadListFileFailsTheBuild) {
    TempDir dir;
    // The byte E9 opens a multi-byte sequence in UTF-8, but a space follows it, so the second line
    // cannot be decoded.
    const std::string bad = dir.write("bad.txt", "Jan Jansen\nJos\xE9 Pereira\n");
    const std::string good = dir.write("good.txt", "Karin Smit\n");
    // The good list comes first in both maps, which shows that a usable list does not make up for
    // a broken one, whether that holds persons or locations.
    for (const NameListMap& map : {NameListMap{{"patient", good}, {"medewerker", bad}},
                                   NameListMap{{"patient", good}, {"locatie", bad}}}) {
        try {
            build_extra_names_patterns(std::nullopt, map);
            // Without this line a build that wrongly succeeds would pass, since the check on the
            // message only runs in the handler.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The message gives the path as it was passed in and counts lines from 1.
            EXPECT_EQ(std::string(e.what()), "Namenlijst '" + bad + "' is geen geldige UTF-8-tekst (regel 2).");
        }
    }
    EXPECT_THROW(build_extra_names_patterns(bad, std::nullopt), Error);
    // A directory exists but cannot be read as a list, so it fails too.
    EXPECT_THROW(build_extra_names_patterns(std::nullopt, NameListMap{{"patient", dir.str()}}), Error);
}

TEST(ExtraNamesStage, ListedNamesAreFoundAsWrittenAndUnderOneToOneCaseMappings) {
    TempDir dir;
    // Each list starts with a byte-order mark, as editors on Windows write.
    const std::string persons = dir.write(
        "p.txt", "\xEF\xBB\xBF" "Daan Vos\n\u00d6mer K\u0131l\u0131\u00e7\nGreta Strau\u00df\n"
                 "\u0130pek Ayd\u0131n\nJoost van \u2019t Hek\n");
    // A mark left in place would become part of the first word of a list, and neither "Daan" nor
    // this first place would be found in the rows below.
    const std::string places = dir.write("l.txt", "\xEF\xBB\xBFK\u0131r\u015fehir\nZwolle\n");
    const auto patterns =
        build_extra_names_patterns(std::nullopt, NameListMap{{"patient", persons}, {"locatie", places}});
    struct Row {
        const char* text;
        const char* out;
    };
    // Each row is a run of its own and numbers from 001, whatever the position of the name in the
    // list. Matching goes character by character: the sharp s matches its single capital form
    // U+1E9E, but not the two letters in "STRAUSS". Both apostrophes find "van 't Hek", though the
    // list has only the typographic one.
    const Row rows[] = {
        {"Daan belde.", "<PERSOON_001> belde."},
        // Dotless and dotted I match I and i, as their case mappings say.
        {"K\u0131l\u0131\u00e7 en KILI\u00c7 en k\u0131l\u0131\u00e7", "<PERSOON_001> en <PERSOON_001> en <PERSOON_001>"},
        {"\u0130pek, IPEK en ipek", "<PERSOON_001>, <PERSOON_001> en <PERSOON_001>"},
        {"AYDIN kwam", "<PERSOON_001> kwam"},
        // Written exactly as listed: always found.
        {"Greta Strau\u00df kwam; Strau\u00df en STRAU\u1e9e", "<PERSOON_001> kwam; <PERSOON_001> en <PERSOON_001>"},
        {"Joost van \u2019t Hek, van \u2019t Hek, van 't Hek", "<PERSOON_001>, <PERSOON_001>, <PERSOON_001>"},
        // One character never matches two.
        {"STRAUSS", "STRAUSS"},
        {"KIR\u015eEHIR en K\u0131r\u015fehir bij Zwolle", "<LOCATIE_001> en <LOCATIE_001> bij <LOCATIE_002>"},
    };
    for (const Row& r : rows) EXPECT_EQ(run(patterns, r.text).first, r.out) << r.text;
}

}  // namespace
}  // namespace nimbrel
