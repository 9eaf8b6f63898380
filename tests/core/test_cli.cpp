// The command-line runner: exit codes, what it prints, what it creates.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

// Runs nimbrel-cli with `args` (already quoted) under the environment
// assignments `env`.
CommandResult run_cli(const std::string& args, const std::string& env = "") {
    return run_command(env + " " NIMBREL_BUILD_ROOT "/bin/nimbrel-cli " + args);
}

const std::string ALL_OFF =
    " --disable names --disable locations --disable institutions --disable dates --disable ages"
    " --disable identifiers --disable phone_numbers --disable email_addresses --disable urls";

}  // namespace

TEST(Cli, UsageErrorsCreateNothing) {
    TempDir dir;
    const std::string in = dir.write("in.txt", "tekst");
    const std::string out = (dir.path() / "out").string();
    const std::string env = "LOCALAPPDATA=" + (dir.path() / "appdata").string();
    const std::vector<std::string> bad = {
        "",
        "--input " + in,
        "--output-dir " + out,
        "--input " + in + " --output-dir " + out + " --bogus x",
        "--input " + in + " --output-dir " + out + " --disable namen",
        "--input " + in + " --output-dir",
    };
    for (const auto& args : bad) {
        const CommandResult o = run_cli(args + " 2>/dev/null", env);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_EQ(o.output, "") << args;
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir.path() / "appdata"));
    const CommandResult help = run_cli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: nimbrel-cli"), std::string::npos);
}

TEST(Cli, SuccessPrintsBothPathsAndWritesUtf8) {
    TempDir dir;
    const std::string env = "LOCALAPPDATA=" + (dir.path() / "appdata").string();
    // UTF-16 LE with its mark: written back unchanged as UTF-8.
    const std::string in = dir.write("brief.txt", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0", 12));
    const CommandResult o = run_cli("--input " + in + " --output-dir " + (dir.path() / "out").string() +
                                  " --log-dir " + (dir.path() / "log").string() + ALL_OFF,
                              env);
    ASSERT_EQ(o.status, 0) << o.output;
    const auto nl = o.output.find('\n');
    ASSERT_NE(nl, std::string::npos);
    const std::string out_path = o.output.substr(0, nl);
    const std::string log_path = o.output.substr(nl + 1, o.output.size() - nl - 2);
    EXPECT_EQ(fs::path(out_path).parent_path(), dir.path() / "out");
    EXPECT_EQ(fs::path(log_path).parent_path(), dir.path() / "log");
    EXPECT_EQ(read_bytes(out_path), "caf\xC3\xA9\n");
    EXPECT_NE(read_bytes(log_path).find("Total items changed: 0"), std::string::npos);
}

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
