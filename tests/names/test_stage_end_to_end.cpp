// The extra-names stage through a real Anonymizer and through the runner,
// with every engine group switched off.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "anonymizer/core.h"
#include "anonymizer/enums.h"
#include "stage_fixture.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

GroupSet all_groups() {
    GroupSet groups;
    for (const FilterGroup& g : FILTER_GROUPS) groups.insert(std::string(g.key));
    return groups;
}

TEST(ExtraNamesEndToEnd, AnonymizerWithAllEngineGroupsOff) {
    ScopedLocalAppData appdata;
    ExampleLists lists;
    const Anonymizer anonymizer(std::nullopt, all_groups(), std::nullopt, lists.map());

    const auto [text, stats] = anonymizer.anonymize(T(kExampleText));
    EXPECT_EQ(U8(text), kExampleOutput);
    EXPECT_EQ(stats.by_type, (std::vector<std::pair<std::string, long long>>{{"extra persoon", 4}, {"extra locatie", 3}}));
    EXPECT_EQ(stats.total(), 7);

    const auto [again, again_stats] = anonymizer.anonymize(T(kSecondText));
    EXPECT_EQ(U8(again), kSecondOutput);
    EXPECT_EQ(again_stats.by_type, (std::vector<std::pair<std::string, long long>>{{"extra persoon", 2}}));
}

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

TEST(ExtraNamesEndToEnd, CommandLineRunner) {
    const std::string cli = NIMBREL_BUILD_ROOT "/bin/nimbrel-cli";
    if (!std::filesystem::exists(cli)) GTEST_SKIP() << "runner not built";
    ScopedLocalAppData appdata;
    ExampleLists lists;
    TempDir work;
    const std::string input = work.write("brief.txt", kExampleText);
    const std::string out_dir = (work.path() / "uit").string();

    std::string cmd = shell_quoted(cli) + " --input " + shell_quoted(input) + " --output-dir " + shell_quoted(out_dir) +
                      " --patients " + shell_quoted(lists.patients) + " --employees " + shell_quoted(lists.employees) +
                      " --locations " + shell_quoted(lists.locations);
    for (const FilterGroup& g : FILTER_GROUPS) cmd += " --disable " + std::string(g.key);

    std::string stdout_text;
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) stdout_text.append(buf.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << stdout_text;

    const std::string output_path = stdout_text.substr(0, stdout_text.find('\n'));
    EXPECT_EQ(std::filesystem::path(output_path).parent_path(), std::filesystem::path(out_dir));
    EXPECT_EQ(read_bytes(output_path), kExampleOutput);
}

}  // namespace
}  // namespace nimbrel
