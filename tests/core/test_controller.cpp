// One run from settings to files: names, contents, folders, failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "anonymizer/enums.h"
#include "anonymizer/error.h"
#include "controller/main_controller.h"
#include "support/test_support.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

std::tm fixed_time() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 2;
    return t;
}

// Runs with the real engine under a temporary per-user folder.
struct RunFixture : ::testing::Test {
    ScopedLocalAppData appdata;
    TempDir dir;
    void SetUp() override { reset_engine_for_testing(); }
    Settings settings_for(const std::string& input) {
        Settings s;
        s.input_file = input;
        s.output_dir = (dir.path() / "out").string();
        s.disabled_groups = all_filter_groups();
        return s;
    }
};

}  // namespace

TEST(Controller, StemAndTimeText) {
    const std::vector<std::pair<std::string, std::string>> stems = {
        {"notities.txt", "notities"},         {"map/notities.kopie.txt", "notities.kopie"},
        {"notities", "notities"},             {".verborgen", ".verborgen"},
        {"C:\\data\\brief.TXT", "brief"},     {"..twee", "..twee"},
        {".a.txt", ".a"},                     {"a/b.c/naam", "naam"},
    };
    for (const auto& [in, stem] : stems) EXPECT_EQ(input_stem(in), stem) << in;
    EXPECT_EQ(time_text(fixed_time()), "2024_03_05_H09_M07_S02");
}

TEST(Controller, SummaryLogText) {
    RunStats s;
    s.add("extra persoon", 2);
    s.add("extra locatie", 1);
    EXPECT_EQ(_format_stats_log(s, fixed_time()),
              "Anonymization summary\nTimestamp: 2024-03-05T09:07:02\nTotal items changed: 3\n"
              "- extra locatie: 1\n- extra persoon: 2\n");
    EXPECT_EQ(_format_stats_log(RunStats{}, fixed_time()),
              "Anonymization summary\nTimestamp: 2024-03-05T09:07:02\nTotal items changed: 0\n");
}

TEST_F(RunFixture, WritesOutputAndLogUnderTimestampedNames) {
    const std::string input = dir.write("notities.txt", "Caf\xE9 in Delft\r\n");  // Windows-1252
    Settings s = settings_for(input);
    s.output_dir = (dir.path() / "a" / "b" / "out").string();  // parents are created
    const MainController c(s, fixed_time);
    const RunResult r = c.run();
    EXPECT_EQ(r.text, U"Caf\u00E9 in Delft\r\n");
    EXPECT_EQ(fs::path(r.output_path), dir.path() / "a/b/out/notities_anonymized_2024_03_05_H09_M07_S02.txt");
    EXPECT_EQ(fs::path(r.log_path), dir.path() / "a/b/out/notities_log_2024_03_05_H09_M07_S02.txt");
    EXPECT_EQ(read_bytes(r.output_path), "Caf\xC3\xA9 in Delft\r\n");
    EXPECT_EQ(read_bytes(r.log_path).rfind("Anonymization summary\n", 0), 0u);
}

TEST_F(RunFixture, LogFolderAndEmptyInput) {
    const std::string input = dir.write("leeg.txt", "");
    Settings s = settings_for(input);
    s.log_dir = (dir.path() / "logs").string();
    const RunResult r = MainController(s, fixed_time).run();
    EXPECT_EQ(read_bytes(r.output_path), "");
    EXPECT_EQ(fs::path(r.log_path).parent_path(), dir.path() / "logs");
    EXPECT_NE(read_bytes(r.log_path).find("Total items changed: 0\n"), std::string::npos);

    s.log_dir = "";
    const RunResult r2 = MainController(s, fixed_time).run();
    EXPECT_EQ(fs::path(r2.log_path).parent_path(), fs::path(s.output_dir));
}

TEST_F(RunFixture, UnreadableInputCreatesNothing) {
    Settings s = settings_for((dir.path() / "bestaat-niet.txt").string());
    EXPECT_THROW(MainController(s).run(), Error);
    EXPECT_FALSE(fs::exists(s.output_dir));

    s.input_file = dir.write("kapot.txt", "\xEF\xBB\xBF\xFF");
    EXPECT_THROW(MainController(s).run(), Error);
    EXPECT_FALSE(fs::exists(s.output_dir));
}

TEST_F(RunFixture, FolderThatCannotBeCreatedEndsTheRun) {
    const std::string input = dir.write("n.txt", "tekst");
    dir.write("bestand", "ik ben een bestand");
    Settings s = settings_for(input);
    s.output_dir = (dir.path() / "bestand" / "out").string();
    EXPECT_THROW(MainController(s).run(), Error);

    // The output folder exists, the log folder cannot be made: no file written.
    s.output_dir = (dir.path() / "out").string();
    s.log_dir = (dir.path() / "bestand" / "logs").string();
    EXPECT_THROW(MainController(s).run(), Error);
    EXPECT_TRUE(fs::is_directory(s.output_dir));
    EXPECT_TRUE(fs::is_empty(s.output_dir));
}

TEST_F(RunFixture, EngineFailureLeavesFoldersButNoFiles) {
    set_engine_factory_for_testing([](const std::string&) -> std::unique_ptr<DeidEngine> {
        throw Error("engine kapot");
    });
    const std::string input = dir.write("n.txt", "tekst");
    Settings s = settings_for(input);
    s.log_dir = (dir.path() / "logs").string();
    EXPECT_THROW(MainController(s).run(), Error);
    set_engine_factory_for_testing(nullptr);
    EXPECT_TRUE(fs::is_directory(s.output_dir));
    EXPECT_TRUE(fs::is_directory(*s.log_dir));
    EXPECT_TRUE(fs::is_empty(s.output_dir));
}

TEST_F(RunFixture, OutputWriteFailureStopsBeforeTheLog) {
    const std::string input = dir.write("n.txt", "tekst");
    Settings s = settings_for(input);
    s.log_dir = (dir.path() / "logs").string();
    // A folder in the place of the output file makes the write fail.
    fs::create_directories(fs::path(s.output_dir) / "n_anonymized_2024_03_05_H09_M07_S02.txt");
    EXPECT_THROW(MainController(s, fixed_time).run(), Error);
    EXPECT_TRUE(fs::is_empty(*s.log_dir));
}

TEST_F(RunFixture, PhasesInOrderAndCancelBeforeWriting) {
    const std::string input = dir.write("n.txt", "Bel 020-5550123 voor een afspraak.");
    // The phase during which the cancel is asked for; after "writing" there
    // is nothing left to stop, so that run completes.
    const std::vector<std::pair<RunPhase, bool>> cases = {
        {RunPhase::reading, true},
        {RunPhase::engine, true},
        {RunPhase::name_lists, true},
        {RunPhase::writing, false},
    };
    for (const auto& [at, stops] : cases) {
        Settings s = settings_for(input);
        s.output_dir = (dir.path() / ("uit" + std::to_string(static_cast<int>(at)))).string();
        std::atomic<bool> cancel{false};
        std::vector<RunPhase> seen;
        RunHooks hooks;
        hooks.cancel = &cancel;
        hooks.on_progress = [&, at = at](RunPhase p, int percent) {
            seen.push_back(p);
            EXPECT_GE(percent, -1);
            EXPECT_LE(percent, 100);
            if (p == at) cancel = true;
        };
        const MainController c(s, fixed_time);
        if (stops) {
            EXPECT_THROW(c.run(hooks), RunCancelled);
            EXPECT_EQ(seen.back(), at);
            EXPECT_TRUE(!fs::exists(s.output_dir) || fs::is_empty(s.output_dir));
        } else {
            const RunResult r = c.run(hooks);
            EXPECT_TRUE(fs::exists(r.output_path));
            EXPECT_EQ(seen, (std::vector<RunPhase>{RunPhase::reading, RunPhase::engine,
                                                    RunPhase::name_lists, RunPhase::writing}));
        }
    }
}
