// One run from settings to files: names, contents, folders, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <thread>

#include "anonymizer/enums.h"
#include "base/error.h"
#include "controller/main_controller.h"
#include "support/test_support.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

// std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024. Month, day,
// hour, minute and second are single digits on purpose: they show that the texts are padded, as in
// 2024_03_05_H09_M07_S02.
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
    // Points the per-user cache at a temporary folder for the length of one test, as gtest builds
    // a new fixture for each.
    ScopedLocalAppData appdata;
    TempDir dir;
    // The engine is shared by the whole process and would otherwise survive from an earlier test,
    // together with that test's factory and cache folder.
    void SetUp() override { reset_engine_for_testing(); }
    // Turns all groups off, so the text should pass unchanged and the tests can compare bytes.
    // log_dir stays unset, which puts the log beside the output. The output folder is only named
    // here; the run has to create it.
    Settings settings_for(const std::string& input) {
        Settings s;
        s.input_file = input;
        s.output_dir = (dir.path() / "out").string();
        s.disabled_groups = all_filter_groups();
        return s;
    }
};

}  // namespace

// Only the last extension goes, so "notities.kopie.txt" keeps ".kopie". Leading dots do not start
// an extension, a dot in a folder name does not count, and both "/" and "\" separate folders,
// whatever the platform.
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

// The tags are added with persoon first, yet the log lists locatie first: lines are sorted by tag,
// not by order of arrival. The total is the sum, 2 + 1 = 3. Without changes the total line remains
// and the list is absent.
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
    // The clock is passed in as a function, so the file names can be written out in full below.
    const MainController c(s, fixed_time);
    const RunResult r = c.run();
    EXPECT_EQ(r.text, U"Caf\u00E9 in Delft\r\n");
    EXPECT_EQ(fs::path(r.output_path), dir.path() / "a/b/out/notities_anonymized_2024_03_05_H09_M07_S02.txt");
    EXPECT_EQ(fs::path(r.log_path), dir.path() / "a/b/out/notities_log_2024_03_05_H09_M07_S02.txt");
    // The single byte E9 becomes the two bytes C3 A9, while the CR LF line end stays as it was;
    // writing through a layer that translates newlines would break this.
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

    // An empty log folder means the same as an unset one: the log goes beside the output and not
    // to a path made from "".
    s.log_dir = "";
    const RunResult r2 = MainController(s, fixed_time).run();
    EXPECT_EQ(fs::path(r2.log_path).parent_path(), fs::path(s.output_dir));
}

// Reading and decoding come before any folder is made, so a failed read leaves no trace.
TEST_F(RunFixture, UnreadableInputCreatesNothing) {
    Settings s = settings_for((dir.path() / "bestaat-niet.txt").string());
    EXPECT_THROW(MainController(s).run(), Error);
    EXPECT_FALSE(fs::exists(s.output_dir));

    // The UTF-8 mark settles the encoding, and FF can never occur in UTF-8. The run must fail here
    // instead of falling back to Windows-1252, as it does for the unmarked E9 byte in an earlier
    // test.
    s.input_file = dir.write("kapot.txt", "\xEF\xBB\xBF\xFF");
    EXPECT_THROW(MainController(s).run(), Error);
    EXPECT_FALSE(fs::exists(s.output_dir));
}

TEST_F(RunFixture, FolderThatCannotBeCreatedEndsTheRun) {
    const std::string input = dir.write("n.txt", "tekst");
    // A regular file in the place of a parent folder makes creation fail for every user, whereas a
    // folder without write permission would not stop root.
    dir.write("bestand", "ik ben een bestand");
    Settings s = settings_for(input);
    s.output_dir = (dir.path() / "bestand" / "out").string();
    EXPECT_THROW(MainController(s).run(), Error);

    // The output folder exists, the log folder cannot be made: no file written.
    s.output_dir = (dir.path() / "out").string();
    s.log_dir = (dir.path() / "bestand" / "logs").string();
    EXPECT_THROW(MainController(s).run(), Error);
    // The output folder is made before the log folder, so it remains, but both must exist before
    // the first file is written.
    EXPECT_TRUE(fs::is_directory(s.output_dir));
    EXPECT_TRUE(fs::is_empty(s.output_dir));
}

TEST_F(RunFixture, EngineFailureLeavesFoldersButNoFiles) {
    // SetUp has dropped the shared engine, so the run has to ask this factory for a new one. That
    // happens after the folders are made, which is why they exist afterwards.
    set_engine_factory_for_testing([](const std::string&) -> std::unique_ptr<DeidEngine> {
        throw Error("engine kapot");
    });
    const std::string input = dir.write("n.txt", "tekst");
    Settings s = settings_for(input);
    s.log_dir = (dir.path() / "logs").string();
    EXPECT_THROW(MainController(s).run(), Error);
    // The factory is global to the process; left in place it would make the engine fail in later
    // tests too.
    set_engine_factory_for_testing(nullptr);
    EXPECT_TRUE(fs::is_directory(s.output_dir));
    EXPECT_TRUE(fs::is_directory(*s.log_dir));
    EXPECT_TRUE(fs::is_empty(s.output_dir));
}

TEST_F(RunFixture, TakenNamesGetACounterAndNothingIsWrittenThrough) {
    const std::string input = dir.write("n.txt", "nieuwe tekst");
    const std::string victim = dir.write("ander.txt", "blijft staan");
    Settings s = settings_for(input);
    const fs::path out = s.output_dir;
    const std::string stamp = "2024_03_05_H09_M07_S02";
    // The run would create this folder itself, but it must exist now to hold the planted entries.
    fs::create_directories(out);
    // Links planted under the names a run will use, a dangling one among
    // them, and a folder: none is written through or replaced.
    fs::create_symlink(input, out / ("n_anonymized_" + stamp + ".txt"));
    // fs::exists follows links and reports false for a dangling one. A check based on it would
    // take this name for free, and opening the name for writing would then create the target.
    fs::create_symlink(dir.path() / "nog-niet.txt", out / ("n_anonymized_" + stamp + "_2.txt"));
    fs::create_directory(out / ("n_anonymized_" + stamp + "_3.txt"));
    fs::create_symlink(victim, out / ("n_log_" + stamp + "_4.txt"));

    const RunResult r = MainController(s, fixed_time).run();
    // The plain name, _2 and _3 are taken, so the output gets _4. The log does not start again
    // from the plain name, although that is free: it goes on from the output's number, finds _4
    // taken by the link and gets _5.
    EXPECT_EQ(fs::path(r.output_path), out / ("n_anonymized_" + stamp + "_4.txt"));
    EXPECT_EQ(fs::path(r.log_path), out / ("n_log_" + stamp + "_5.txt"));
    EXPECT_EQ(read_bytes(r.output_path), "nieuwe tekst");
    EXPECT_EQ(read_bytes(input), "nieuwe tekst");
    EXPECT_EQ(read_bytes(victim), "blijft staan");
    EXPECT_FALSE(fs::exists(dir.path() / "nog-niet.txt"));

    // A second run in the same second takes the next free names.
    const RunResult r2 = MainController(s, fixed_time).run();
    // Output and log are numbered by their own names: n_anonymized with _5 is still free, whereas
    // n_log with _5 was used by the first run, so this log moves on to _6.
    EXPECT_EQ(fs::path(r2.output_path), out / ("n_anonymized_" + stamp + "_5.txt"));
    EXPECT_EQ(fs::path(r2.log_path), out / ("n_log_" + stamp + "_6.txt"));
    EXPECT_EQ(read_bytes(r.output_path), "nieuwe tekst");
    // Only the final names are left: no temporary file stays behind.
    std::size_t entries = 0;
    // Adds 1 for each name that starts with a dot.
    for (const auto& e : fs::directory_iterator(out)) entries += e.path().filename().string()[0] == '.';
    EXPECT_EQ(entries, 0u);
}

TEST_F(RunFixture, RunsAtOnceNeverShareAFile) {
    // An engine that passes the text through, so that runs may overlap.
    struct Echo : DeidEngine {
        DeidentifyResult deidentify(const Text& t, const std::optional<GroupSet>&,
                                    const std::optional<GroupSet>&) const override {
            // Touches no members, so the threads can use the one shared instance at the same time.
            return {t, std::nullopt};
        }
    };
    set_engine_factory_for_testing([](const std::string&) { return std::make_unique<Echo>(); });
    constexpr int kRuns = 6;
    std::vector<std::string> inputs;
    for (int i = 0; i < kRuns; ++i) {
        // Every input is called brief.txt in a folder of its own. With the fixed clock all runs
        // therefore want the same output name, which forces them to compete for it.
        const fs::path sub = dir.path() / ("in" + std::to_string(i));
        fs::create_directories(sub);
        inputs.push_back(dir.write("in" + std::to_string(i) + "/brief.txt", std::string(20000, char('a' + i))));
    }
    // Sized before the threads start, so each thread assigns its own element and the vector never
    // moves. The lambda copies `i`, since the loop goes on changing the variable.
    std::vector<RunResult> results(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i)
        threads.emplace_back([&, i] { results[i] = MainController(settings_for(inputs[i]), fixed_time).run(); });
    for (auto& t : threads) t.join();
    // First the factory goes back, then the Echo engine is dropped, so the next engine is a real
    // one.
    set_engine_factory_for_testing(nullptr);
    reset_engine_for_testing();

    std::set<std::string> paths;
    for (int i = 0; i < kRuns; ++i) {
        paths.insert(results[i].output_path);
        paths.insert(results[i].log_path);
        // Each run has its own letter, 'a' to 'f', so text from another run in the file would
        // show.
        EXPECT_EQ(read_bytes(results[i].output_path), std::string(20000, char('a' + i)));
    }
    // Six runs with two files each must give 12 different paths; a shared one would collapse in
    // the set.
    EXPECT_EQ(paths.size(), 2u * kRuns);
}

TEST_F(RunFixture, EmptyInputIsNotedInTheLog) {
    // A file with nothing but the UTF-8 mark also counts as empty, as no text is left once the
    // mark is removed. A single blank, further down, does not.
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF")}) {
        const RunResult r = MainController(settings_for(dir.write("leeg.txt", bytes))).run();
        EXPECT_TRUE(r.input_was_empty);
        EXPECT_NE(read_bytes(r.log_path).find("Note: the input file was empty.\n"), std::string::npos);
    }
    const RunResult r = MainController(settings_for(dir.write("vol.txt", " "))).run();
    EXPECT_FALSE(r.input_was_empty);
    EXPECT_EQ(read_bytes(r.log_path).find("empty"), std::string::npos);
}

// The input name has 244 characters and fits the usual limit of 255 bytes. The output name does
// not: 240 + 12 for "_anonymized_" + 22 for the time + 4 for ".txt" = 278.
TEST_F(RunFixture, FileCreationErrorCarriesTheSystemReason) {
    // A name longer than any file system allows.
    const std::string input = dir.write(std::string(240, 'x') + ".txt", "tekst");
    try {
        MainController(settings_for(input), fixed_time).run();
        FAIL() << "the run must fail";
    } catch (const Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("kan niet worden aangemaakt"), std::string::npos) << m;
        // Compares with the text the system itself gives for this error, so the test does not
        // depend on its wording.
        EXPECT_NE(m.find(std::make_error_code(std::errc::filename_too_long).message()), std::string::npos) << m;
    }
    // Reports every leftover file by its path. The iterator throws if the folder is missing, so
    // this also requires that the folder was made.
    for (const auto& e : fs::directory_iterator(dir.path() / "out")) ADD_FAILURE() << e.path();
}

TEST_F(RunFixture, MissingOrSpecialListStopsTheRunBeforeAnyFile) {
    const std::string input = dir.write("n.txt", "tekst");
    for (const std::string& list : {(dir.path() / "bestaat-niet.txt").string(), std::string("/dev/zero"),
                                   dir.str()}) {
        Settings s = settings_for(input);
        // A pair of the tag and the list's path; the message is expected to name that path.
        s.extra_names_paths = {{"locatie", list}};
        try {
            MainController(s).run();
            ADD_FAILURE() << list;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(list), std::string::npos) << e.what();
        }
        // The three runs share this folder, and it must be empty after each. is_empty throws on a
        // missing folder, so the lists are checked after the folder is made and before a file is
        // written.
        EXPECT_TRUE(fs::is_empty(s.output_dir));
    }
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
        // A folder for each phase, so that files from the run that completes cannot disturb the
        // check for emptiness.
        s.output_dir = (dir.path() / ("uit" + std::to_string(static_cast<int>(at)))).string();
        std::atomic<bool> cancel{false};
        std::vector<RunPhase> seen;
        RunHooks hooks;
        // The hooks hold only the address, so `cancel` has to outlive the run. It is set from
        // within the progress callback, as a user would do while the run is under way.
        hooks.cancel = &cancel;
        // `at` is a structured binding, which C++17 does not let a lambda capture directly; `at =
        // at` makes a copy under the same name. The percentage may be -1 as well as 0 to 100.
        hooks.on_progress = [&, at = at](RunPhase p, int percent) {
            seen.push_back(p);
            EXPECT_GE(percent, -1);
            EXPECT_LE(percent, 100);
            if (p == at) cancel = true;
        };
        const MainController c(s, fixed_time);
        if (stops) {
            EXPECT_THROW(c.run(hooks), RunCancelled);
            // The phase that asked for the cancel is the last one reported: the run has to notice
            // the flag before it announces the next phase.
            EXPECT_EQ(seen.back(), at);
            // Which half holds depends on the phase: a cancel may come before the folder exists.
            // The order matters, because is_empty throws on a missing folder.
            EXPECT_TRUE(!fs::exists(s.output_dir) || fs::is_empty(s.output_dir));
        } else {
            const RunResult r = c.run(hooks);
            EXPECT_TRUE(fs::exists(r.output_path));
            // Compares the whole list, so a phase reported twice, left out or out of order fails.
            EXPECT_EQ(seen, (std::vector<RunPhase>{RunPhase::reading, RunPhase::engine,
                                                    RunPhase::name_lists, RunPhase::writing}));
        }
    }
}
