// The extra-names stage through a real Anonymizer and through the runner,
// with every engine group switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "anonymizer/core.h"
#include "anonymizer/enums.h"
#include "stage_fixture.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

TEST(ExtraNamesEndToEnd, AnonymizerWithAllEngineGroupsOff) {
    // Declared first and so destroyed last, after the anonymizer and the lists.
    ScopedLocalAppData appdata;
    ExampleLists lists;
    // With every group off, each replacement must come from the lists, so the expected text does
    // not depend on what the engine would recognise.
    const Anonymizer anonymizer(std::nullopt, all_filter_groups(), std::nullopt, lists.map());

    const auto [text, stats] = anonymizer.anonymize(T(kExampleText));
    EXPECT_EQ(U8(text), kExampleOutput);
    // The statistics put "extra " before the type of the list. The total of 7 is the 4 persons
    // plus the 3 locations.
    EXPECT_EQ(stats.by_type, (std::vector<std::pair<std::string, long long>>{{"extra persoon", 4}, {"extra locatie", 3}}));
    EXPECT_EQ(stats.total(), 7);

    // The same object takes a second text: the patterns are kept from construction, but numbers
    // and counts start again.
    const auto [again, again_stats] = anonymizer.anonymize(T(kSecondText));
    EXPECT_EQ(U8(again), kSecondOutput);
    EXPECT_EQ(again_stats.by_type, (std::vector<std::pair<std::string, long long>>{{"extra persoon", 2}}));
}

// Runs the command-line runner on `input` with the three lists and every
// engine group off; returns its exit status and what it printed (standard
// error after standard output).
CommandResult run_cli(const std::string& input, const std::string& out_dir, const std::string& patients,
                      const std::string& employees, const std::string& locations) {
    // The build root must be a string literal, as it is joined to the rest of the path at compile
    // time.
    const std::string cli = NIMBREL_BUILD_ROOT "/bin/nimbrel-cli";
    std::string cmd = shell_quoted(cli) + " --input " + shell_quoted(input) + " --output-dir " +
                      shell_quoted(out_dir) + " --patients " + shell_quoted(patients) + " --employees " +
                      shell_quoted(employees) + " --locations " + shell_quoted(locations);
    for (const FilterGroup& g : FILTER_GROUPS) cmd += " --disable " + std::string(g.key);
    // Error messages have to end up in the captured text, because the test with the bad list
    // searches for one there.
    return run_command(cmd + " 2>&1");
}

TEST(ExtraNamesEndToEnd, CommandLineRunner) {
    if (!std::filesystem::exists(NIMBREL_BUILD_ROOT "/bin/nimbrel-cli")) GTEST_SKIP() << "runner not built";
    ScopedLocalAppData appdata;
    ExampleLists lists;
    TempDir work;
    const std::string input = work.write("brief.txt", kExampleText);
    // The test does not create this directory, so the runner has to.
    const std::string out_dir = (work.path() / "uit").string();

    const auto [status, printed] = run_cli(input, out_dir, lists.patients, lists.employees, lists.locations);
    ASSERT_EQ(status, 0) << printed;
    // The runner prints the path of the written file on its first line; anything after the line
    // break is cut off.
    const std::string output_path = printed.substr(0, printed.find('\n'));
    EXPECT_EQ(std::filesystem::path(output_path).parent_path(), std::filesystem::path(out_dir));
    // The bytes are compared directly, so a changed line ending or an added byte-order mark would
    // fail here.
    EXPECT_EQ(read_bytes(output_path), kExampleOutput);
}

TEST(ExtraNamesEndToEnd, BadListEndsTheRunBeforeTheOutput) {
    if (!std::filesystem::exists(NIMBREL_BUILD_ROOT "/bin/nimbrel-cli")) GTEST_SKIP() << "runner not built";
    ScopedLocalAppData appdata;
    ExampleLists lists;
    TempDir work;
    const std::string input = work.write("brief.txt", kExampleText);
    const std::string out_dir = (work.path() / "uit").string();
    // Only the employee list is broken, on its second line, and the other two are good. The line
    // breaks are CRLF, and each pair must count as one line for the message to say 2.
    const std::string bad = work.write("medewerkers.txt", "Karin Jansen\r\nRen\xE9 Smit\r\n");

    const auto [status, printed] = run_cli(input, out_dir, lists.patients, bad, lists.locations);
    EXPECT_NE(status, 0);
    EXPECT_NE(printed.find("Namenlijst '" + bad + "' is geen geldige UTF-8-tekst (regel 2)."), std::string::npos)
        << printed;
    // A missing directory and an empty one both mean that nothing was written. Existence is tested
    // first because is_empty throws on a path that does not exist.
    const bool wrote_output = std::filesystem::exists(out_dir) && !std::filesystem::is_empty(out_dir);
    EXPECT_FALSE(wrote_output);
}

}  // namespace
}  // namespace nimbrel
