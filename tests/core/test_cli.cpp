// The command-line runner: exit codes, what it prints, what it creates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "support/test_support.h"

using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

// Runs nimbrel-cli with `args` (already quoted) under the environment
// assignments `env`.
CommandResult run_cli(const std::string& args, const std::string& env = "") {
    // The literals around NIMBREL_BUILD_ROOT join at compile time. The result is one shell command
    // line, so `env` may also hold a whole prefix such as `timeout 20 env X=y`, and redirections
    // inside `args` take effect. With no `env` the line merely starts with a blank.
    return run_command(env + " " NIMBREL_BUILD_ROOT "/bin/nimbrel-cli " + args);
}

// The leading blank lets this be appended straight after a path. With these nine groups off, the
// text comes back as it went in, which the byte comparisons below rely on.
const std::string ALL_OFF =
    " --disable names --disable locations --disable institutions --disable dates --disable ages"
    " --disable identifiers --disable phone_numbers --disable email_addresses --disable urls";

}  // namespace

TEST(Cli, UsageErrorsCreateNothing) {
    TempDir dir;
    const std::string in = dir.write("in.txt", "tekst");
    const std::string out = (dir.path() / "out").string();
    const std::string env = "LOCALAPPDATA=" + (dir.path() / "appdata").string();
    // In order: no options, no output folder, no input, an unknown option, an unknown group (the
    // key is "names", not "namen"), and an option without its value.
    const std::vector<std::string> bad = {
        "",
        "--input " + in,
        "--output-dir " + out,
        "--input " + in + " --output-dir " + out + " --bogus x",
        "--input " + in + " --output-dir " + out + " --disable namen",
        "--input " + in + " --output-dir",
    };
    for (const auto& args : bad) {
        // Standard error is dropped, so `output` holds standard output alone. It must stay empty,
        // because a caller reads the result paths from there.
        const CommandResult o = run_cli(args + " 2>/dev/null", env);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_EQ(o.output, "") << args;
    }
    // One check after the loop covers all six runs, since they share the same output and appdata
    // folders.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir.path() / "appdata"));
    const CommandResult help = run_cli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: nimbrel-cli"), std::string::npos);
}

// The input has an explicit length of 12: two mark bytes and five characters of two bytes. Without
// it the string would end at the first zero byte, right after the "c".
TEST(Cli, SuccessPrintsBothPathsAndWritesUtf8) {
    TempDir dir;
    const std::string env = "LOCALAPPDATA=" + (dir.path() / "appdata").string();
    // UTF-16 LE with its mark: written back unchanged as UTF-8.
    const std::string in = dir.write("brief.txt", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0", 12));
    const CommandResult o = run_cli("--input " + in + " --output-dir " + (dir.path() / "out").string() +
                                  " --log-dir " + (dir.path() / "log").string() + ALL_OFF,
                              env);
    // The parsing below needs a successful run, hence ASSERT rather than EXPECT.
    ASSERT_EQ(o.status, 0) << o.output;
    const auto nl = o.output.find('\n');
    ASSERT_NE(nl, std::string::npos);
    const std::string out_path = o.output.substr(0, nl);
    // Takes the second line without its newline: for "a\nbc\n" the size is 5 and nl is 1, so 5 - 1
    // - 2 = 2 characters, "bc". A third printed line would end up in log_path and fail the folder
    // check.
    const std::string log_path = o.output.substr(nl + 1, o.output.size() - nl - 2);
    EXPECT_EQ(fs::path(out_path).parent_path(), dir.path() / "out");
    EXPECT_EQ(fs::path(log_path).parent_path(), dir.path() / "log");
    EXPECT_EQ(read_bytes(out_path), "caf\xC3\xA9\n");
    EXPECT_NE(read_bytes(log_path).find("Total items changed: 0"), std::string::npos);
}

// A well-formed command line whose input file does not exist gives status 1, where a usage error
// gives 2. The output folder must not appear either, so the input has to be read before folders
// are made.
TEST(Cli, RunErrorExitsOneWithTheMessage) {
    TempDir dir;
    const std::string env = "LOCALAPPDATA=" + (dir.path() / "appdata").string();
    const CommandResult o = run_cli("--input " + (dir.path() / "weg.txt").string() + " --output-dir " +
                                  (dir.path() / "out").string() + " 2>&1",
                              env);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.output.find("weg.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

namespace {

// A folder with a per-user cache that a first run has seeded, so that later
// runs under tight limits only write their own files.
struct SeededCli {
    // Must stay declared before `env`, whose initializer calls dir.path(); members are initialized
    // in the order of declaration.
    TempDir dir;
    std::string env = "LOCALAPPDATA=" + shell_quoted((dir.path() / "appdata").string());
    // The first run writes to "seed-out", so that outputs() still starts out empty for the test
    // itself. Its status is not checked here.
    SeededCli() {
        const std::string in = dir.write("seed.txt", "x");
        run_cli("--input " + in + " --output-dir " + shell_quoted((dir.path() / "seed-out").string()) + ALL_OFF +
                    " >/dev/null 2>&1",
                env);
    }
    std::string out() const { return (dir.path() / "out").string(); }
    // The names in the output folder, sorted.
    std::vector<std::string> outputs() const {
        std::vector<std::string> names;
        // A run may stop before it creates the folder, and iterating over a missing folder throws.
        // A missing folder therefore counts as no files.
        if (fs::is_directory(out()))
            for (const auto& e : fs::directory_iterator(out())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

// Opening a pipe without a writer blocks, and /dev/zero has no end, so the run has to look at the
// kind of file before it opens or reads it. This holds for the input as well as for the name
// lists.
TEST(Cli, SpecialFilesAreRefusedWithoutWaiting) {
    SeededCli cli;
    const std::string fifo = (cli.dir.path() / "pijp").string();
    // Without the pipe these cases would test a file that does not exist, which is a different
    // error.
    ASSERT_EQ(run_command("mkfifo " + shell_quoted(fifo)).status, 0);
    const std::string plain = cli.dir.write("n.txt", "tekst");
    // `timeout` ends a run that would wait for ever.
    const std::vector<std::string> cases = {
        "--input " + fifo,
        "--input /dev/zero",
        "--input " + plain + " --locations /dev/zero",
        "--input " + plain + " --patients " + fifo,
    };
    for (const auto& args : cases) {
        // `timeout` starts a program and does not understand shell assignments, so `env` sets the
        // variable. A run that hangs ends with status 124, which the check for 1 tells apart from
        // a refusal.
        const CommandResult o =
            run_cli("--output-dir " + cli.out() + " " + args + " 2>&1", "timeout 20 env " + cli.env);
        EXPECT_EQ(o.status, 1) << args << "\n" << o.output;
        EXPECT_NE(o.output.find("geen gewoon bestand"), std::string::npos) << args << "\n" << o.output;
        EXPECT_TRUE(cli.outputs().empty()) << args;
    }
}

TEST(Cli, NamedListThatDoesNotExistStopsTheRun) {
    SeededCli cli;
    const std::string in = cli.dir.write("n.txt", "tekst");
    // The same relative name goes to each option, and the message must quote it just as it was
    // typed.
    for (const std::string opt : {"--patients", "--employees", "--locations"}) {
        const CommandResult o = run_cli(
            "--input " + in + " --output-dir " + cli.out() + " " + opt + " bestaat_niet.txt 2>&1", cli.env);
        EXPECT_EQ(o.status, 1) << opt;
        EXPECT_NE(o.output.find("'bestaat_niet.txt' bestaat niet"), std::string::npos) << o.output;
        EXPECT_TRUE(cli.outputs().empty());
    }
}

TEST(Cli, EmptyInputIsSaidOnStandardError) {
    SeededCli cli;
    const std::string in = cli.dir.write("leeg.txt", "");
    // The order of the redirections matters: standard error first goes to the captured stream,
    // then standard output alone is thrown away. The other way round both would vanish.
    const CommandResult o = run_cli("--input " + in + " --output-dir " + cli.out() + " 2>&1 >/dev/null", cli.env);
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.output.find("invoerbestand is leeg"), std::string::npos) << o.output;
    const std::string full = cli.dir.write("vol.txt", "tekst");
    EXPECT_EQ(run_cli("--input " + full + " --output-dir " + cli.out() + " 2>&1 >/dev/null", cli.env).output, "");
}

TEST(Cli, FullDiskLeavesNothingPartial) {
    SeededCli cli;
    // prlimit caps the size of every file the run writes, as a full disk
    // would; the ignored signal turns the overflow into a write error.
    auto limited = [&](const std::string& in, int bytes) {
        // An ignored signal stays ignored in the programs the shell starts, so the trap reaches
        // nimbrel-cli through env and prlimit. Without it the process would be killed instead of
        // getting an error from its write. The final `--` ends prlimit's own options, and run_cli
        // puts the program after it.
        return run_cli("--input " + in + " --output-dir " + cli.out() + ALL_OFF + " 2>&1",
                       "trap '' XFSZ; env " + cli.env + " prlimit --fsize=" + std::to_string(bytes) + " --");
    };
    // The output does not fit: nothing at all remains.
    const CommandResult big = limited(cli.dir.write("groot.txt", std::string(4000, 'a')), 1000);
    // 4000 bytes against a cap of 1000, so the output file itself cannot be completed.
    EXPECT_EQ(big.status, 1) << big.output;
    EXPECT_NE(big.output.find("kan niet worden aangemaakt"), std::string::npos) << big.output;
    EXPECT_TRUE(cli.outputs().empty());

    // The output fits, the log does not: the output stays whole, no log.
    const CommandResult small = limited(cli.dir.write("klein.txt", "ab"), 40);
    EXPECT_EQ(small.status, 1) << small.output;
    const std::vector<std::string> names = cli.outputs();
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 tests for a prefix: it looks at the start of the string alone and
    // returns 0 on a match.
    EXPECT_EQ(names[0].rfind("klein_anonymized_", 0), 0u) << names[0];
    EXPECT_EQ(read_bytes(fs::path(cli.out()) / names[0]), "ab");
}

TEST(Cli, RunsStartedTogetherWriteSeparateFiles) {
    SeededCli cli;
    const std::string in = cli.dir.write("brief.txt", std::string(100000, 'z'));
    std::string cmd = "(";
    // Each `&` puts a run in the background, so the four overlap. `wait` keeps the subshell open
    // until all have ended, and `sort` collects the paths they print.
    for (int i = 0; i < 4; ++i)
        cmd += "env " + cli.env + " " NIMBREL_BUILD_ROOT "/bin/nimbrel-cli --input " + in + " --output-dir " +
               cli.out() + ALL_OFF + " & ";
    cmd += "wait) | sort";
    const CommandResult o = run_command(cmd);
    // A set, so that a path printed by two runs counts once: four runs with an output and a log
    // each must give 8 different paths.
    std::set<std::string> printed;
    std::size_t start = 0;
    for (std::size_t nl; (nl = o.output.find('\n', start)) != std::string::npos; start = nl + 1)
        printed.insert(o.output.substr(start, nl - start));
    EXPECT_EQ(printed.size(), 8u) << o.output;
    EXPECT_EQ(cli.outputs().size(), 8u);
    for (const auto& p : printed) {
        // Log paths are skipped. Each output must hold the full 100000 characters, so a file cut
        // short or written by two runs one after the other would show.
        if (p.find("_anonymized_") != std::string::npos) {
            EXPECT_EQ(read_bytes(p), std::string(100000, 'z'));
        }
    }
}
