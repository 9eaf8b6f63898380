// Batch runs of nimbrel-cli: folders, JSON Lines and CSV files, grouping,
// the number of jobs, the stream filter and bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/test_support.h"

using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

// One temporary folder per test, with LOCALAPPDATA of the child process pointing inside it. `dir`
// must stay declared before `env`, whose initializer reads its path.
struct Cli {
    TempDir dir;
    std::string env = "LOCALAPPDATA=" + (dir.path() / "appdata").string();

    // Runs nimbrel-cli; standard error goes to err.txt in the folder.
    CommandResult run(const std::string& args) const {
        // The command is shell text and args go in unquoted. That lets a test append " < file",
        // but paths within args must hold no spaces or shell characters.
        return run_command(env + " " NIMBREL_BUILD_ROOT "/bin/nimbrel-cli " + args + " 2>" +
                           shell_quoted((dir.path() / "err.txt").string()));
    }
    // Each run truncates err.txt, so this is the standard error of the latest run only.
    std::string err() const { return read_bytes(dir.path() / "err.txt"); }
    std::string out(const std::string& name = "out") const { return (dir.path() / name).string(); }
};

// A final line end adds no empty last line, so the size equals the number of printed lines.
std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

bool contains(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

// Patient notes of three patients, interleaved; one without a patient id.
const std::string NOTES =
    R"({"pid":"p1","tekst":"Dhr. Wouter Klaassema belde op 14 februari 2022.","n":1})" "\n"
    R"({"pid":"p2","tekst":"Mevrouw Ilse Dorrestijn kwam op 3 maart 2022."})" "\n"
    "dit is geen json\n"
    R"({"pid":"p1","tekst":"Dhr. Klaassema kwam op 9 mei 2022 terug met Ilse Dorrestijn."})" "\n"
    R"({"tekst":"Zonder groep: Ilse Dorrestijn."})" "\n"
    R"({"pid":"p2","tekst":42})" "\n";

}  // namespace

// Good and bad records in one file: the run goes on past the bad ones, writes the good ones in
// input order and reports the rest by line number.
TEST(BatchCli, JsonlGroupsNumberPerPatientAndBadLinesAreNamed) {
    Cli cli;
    const std::string in = cli.dir.write("notities.jsonl", NOTES);
    const CommandResult r = cli.run("--jsonl " + in + " --text-field tekst --group-by pid --output-dir " +
                                    cli.out() + " --jobs 2");
    // Status 1 means that some records failed, although the output was written; usage errors give
    // 2.
    EXPECT_EQ(r.status, 1) << cli.err();
    const auto printed = lines_of(r.output);
    // A record run prints two paths: first the output file, then the log.
    ASSERT_EQ(printed.size(), 2u) << r.output;
    EXPECT_EQ(fs::path(printed[0]).parent_path(), fs::path(cli.out()));
    EXPECT_TRUE(fs::path(printed[0]).filename().string().starts_with("notities_anonymized_"));
    EXPECT_EQ(fs::path(printed[0]).extension(), ".jsonl");
    // Numbers belong to a group. In p1 the fourth line finds Klaassema again as {PERSOON-1},
    // though only the surname is given, and goes on to {DATUM-2}. Dorrestijn is {PERSOON-2} there,
    // but {PERSOON-1} in p2 and in the record without a pid.
    EXPECT_EQ(read_bytes(printed[0]),
              R"({"pid":"p1","tekst":"Dhr. {PERSOON-1} belde op {DATUM-1}.","n":1})" "\n"
              R"({"pid":"p2","tekst":"Mevrouw {PERSOON-1} kwam op {DATUM-1}."})" "\n"
              R"({"pid":"p1","tekst":"Dhr. {PERSOON-1} kwam op {DATUM-2} terug met {PERSOON-2}."})" "\n"
              R"({"tekst":"Zonder groep: {PERSOON-1}."})" "\n");
    // Line numbers count the lines of the input, including the bad ones before.
    EXPECT_TRUE(contains(cli.err(), "notities.jsonl, regel 3: geen geldige JSON")) << cli.err();
    EXPECT_TRUE(contains(cli.err(), "regel 6: het tekstveld \"tekst\" is geen tekst")) << cli.err();
    const std::string log = read_bytes(printed[1]);
    // The counts follow from the four written records: persons 1 + 1 + 2 + 1 = 5 and dates 1 + 1 +
    // 1 = 3, together 8.
    for (const char* line : {"Records: 6\n", "Written: 4\n", "Failed: 2\n", "Without group field \"pid\": 1 ",
                             "- line 3: ", "- line 6: ", "Total items changed: 8\n", "- persoon: 5\n"})
        EXPECT_TRUE(contains(log, line)) << line << "\n" << log;
}

// Runs the same input with one job, with three, and through the stream filter, and expects
// identical bytes each time.
TEST(BatchCli, JobsAndTheStreamFilterGiveTheSameBytes) {
    Cli cli;
    // Enough interleaved groups that two jobs finish out of order.
    const std::vector<std::string> names = {"Wouter Klaassema", "Ilse Dorrestijn", "Bram Velthuizen",
                                            "Noor Hagedoorn", "Sven Rietbergen"};
    std::string notes;
    for (int i = 0; i < 120; ++i) {
        // The second index runs at another pace, so the pairs vary; for i = 2 both give names[2],
        // and the note mentions one person twice.
        const std::string a = names[i % 5], b = names[(i * 3 + 1) % 5];
        // The pid is a bare number here, 0 to 8, so grouping also has to work on values that are
        // not strings. Each fourth note, starting with the first, names both places.
        notes += "{\"pid\":" + std::to_string(i % 9) + ",\"tekst\":\"In Kerkewijk Oost" + (i % 4 ? "" : " en Molenhof") +
                 ": gesprek met dhr. " + a + " op " +
                 std::to_string(1 + i % 27) + " juni 2021; " + b.substr(b.find(' ') + 1) + " belde 06-" +
                 std::to_string(10000000 + i * 7919) + ".\\nVervolg: mevrouw " + b + ".\"}\n";
    }
    const std::string in = cli.dir.write("reeks.jsonl", notes);
    // The name lists' pass runs on the pool too.
    const std::string lists = " --locations " + cli.dir.write("plaatsen.txt", "Kerkewijk Oost\nMolenhof\n") +
                              " --disable locations";
    std::string first;
    for (const char* jobs : {"1", "3"}) {
        const std::string out = cli.out(std::string("out") + jobs);
        const CommandResult r =
            cli.run("--jsonl " + in + " --text-field tekst --group-by pid --jobs " + jobs + " --output-dir " + out + lists);
        ASSERT_EQ(r.status, 0) << cli.err();
        const std::string bytes = read_bytes(lines_of(r.output)[0]);
        // The run with one job sets the reference, so its own comparison below holds trivially;
        // the run with three jobs is the real check.
        if (first.empty()) first = bytes;
        EXPECT_EQ(bytes, first) << "--jobs " << jobs;
    }
    EXPECT_EQ(lines_of(first).size(), 120u);
    EXPECT_FALSE(contains(first, "Klaassema"));
    // The engine's locations group is disabled, yet the listed places are still replaced: names
    // from a list do not depend on that switch. Note 0 holds both places, hence 001 and 002.
    EXPECT_TRUE(contains(first, "In <LOCATIE_001> en <LOCATIE_002>: ")) << first.substr(0, 400);

    const CommandResult s = cli.run("--stdin --stdout --text-field tekst --group-by pid --jobs 2" + lists + " < " + in);
    EXPECT_EQ(s.status, 0) << cli.err();
    // In stream mode standard output carries the records alone, without the paths that a file run
    // prints.
    EXPECT_EQ(s.output, first);

    // A bad line in the stream is named; the rest is written.
    const std::string mixed = cli.dir.write("mixed.jsonl", "{\"tekst\":\"Dhr. Bram Velthuizen\"}\n{kapot\n{\"tekst\":\"ok\"}\n");
    const CommandResult m = cli.run("--stdin --stdout --text-field tekst < " + mixed);
    EXPECT_EQ(m.status, 1);
    // Only the broken second line is missing; the record after it still comes through.
    EXPECT_EQ(m.output, "{\"tekst\":\"Dhr. {PERSOON-1}\"}\n{\"tekst\":\"ok\"}\n");
    EXPECT_TRUE(contains(cli.err(), "regel 2")) << cli.err();
}

// Checks that the byte order mark, CRLF, quoting and the untouched columns survive, and that bad
// records are dropped without disturbing the others.
TEST(BatchCli, CsvKeepsBomLineEndsAndOtherFields) {
    Cli cli;
    const std::string in = cli.dir.write(
        "export.csv",
        "\xEF\xBB\xBF" "pid,tekst,afdeling\r\n"
        "a1,\"Dhr. Wouter Klaassema, \"\"zeer\"\" tevreden\r\nop 14 februari 2022.\",cardio\r\n"
        "a2,\"kapot\"x,cardio\r\n"
        "a1,Dhr. Klaassema belde.,\"long, links\"\r\n"
        "a3,te weinig velden\r\n");
    const CommandResult r = cli.run("--csv " + in + " --text-field tekst --group-by pid --output-dir " + cli.out());
    EXPECT_EQ(r.status, 1);
    const auto printed = lines_of(r.output);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(fs::path(printed[0]).extension(), ".csv");
    // The second a1 record still gets {PERSOON-1}, although a failed record stands between the
    // two.
    EXPECT_EQ(read_bytes(printed[0]),
              "\xEF\xBB\xBF" "pid,tekst,afdeling\r\n"
              "a1,\"Dhr. {PERSOON-1}, \"\"zeer\"\" tevreden\r\nop {DATUM-1}.\",cardio\r\n"
              "a1,Dhr. {PERSOON-1} belde.,\"long, links\"\r\n");
    EXPECT_TRUE(contains(cli.err(), "export.csv, regel 4: ")) << cli.err();
    EXPECT_TRUE(contains(cli.err(), "export.csv, regel 6: verwacht 3 velden, gevonden 2")) << cli.err();

    // A missing text column stops the file before anything is written.
    const std::string other = cli.dir.write("ander.csv", "pid,notitie\nx,y\n");
    const CommandResult m = cli.run("--csv " + other + " --text-field tekst --output-dir " + cli.out("out2"));
    EXPECT_EQ(m.status, 1);
    EXPECT_TRUE(contains(cli.err(), "de kolom \"tekst\" ontbreekt")) << cli.err();
    // is_empty throws for a missing path, so this also requires that the folder was created.
    EXPECT_TRUE(fs::is_empty(cli.out("out2")));
}

// Each text file is written at its relative place under the output folder, and one log covers them
// all.
TEST(BatchCli, FoldersMirrorTheirStructureWithOneLog) {
    Cli cli;
    cli.dir.write("in/a.txt", "Dhr. Wouter Klaassema kwam.");
    cli.dir.write("in/sub/diep/b.txt", "Mevrouw Ilse Dorrestijn belde op 3 maart 2022.");
    cli.dir.write("in/sub/overslaan.md", "Dhr. Wouter Klaassema");
    // A byte order mark followed by two bytes that are never valid in UTF-8, so this file must
    // fail by itself.
    cli.dir.write("in/sub/kapot.txt", "\xEF\xBB\xBF\xFF\xFE");
    const CommandResult r = cli.run("--input " + (cli.dir.path() / "in").string() + " --output-dir " + cli.out() +
                                    " --log-dir " + cli.out("log"));
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(cli.out()))
        if (e.is_regular_file()) written.push_back(fs::relative(e.path(), cli.out()).string());
    // Directory iteration has no fixed order; sorting puts "a_…" before "sub/…" for the checks by
    // index.
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(written[0].starts_with("a_anonymized_")) << written[0];
    EXPECT_TRUE(written[1].starts_with("sub/diep/b_anonymized_")) << written[1];
    // Numbering starts anew in each file: this person is 1 although a.txt has a {PERSOON-1} of its
    // own.
    EXPECT_EQ(read_bytes(fs::path(cli.out()) / written[1]), "Mevrouw {PERSOON-1} belde op {DATUM-1}.");
    EXPECT_TRUE(contains(cli.err(), "kapot.txt")) << cli.err();
    const auto printed = lines_of(r.output);
    // Only the log is printed for a folder run, not the files written.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(fs::path(printed[0]).parent_path(), fs::path(cli.out("log")));
    const std::string log = read_bytes(printed[0]);
    // The .md file is not counted, which leaves three files. The total is one person in a.txt plus
    // a person and a date in b.txt.
    for (const char* line : {"Files: 3\n", "Written: 2\n", "Failed: 1\n", "Total items changed: 3\n",
                             "a.txt: 1 items changed\n", "b.txt: 2 items changed\n", "kapot.txt: FAILED: "})
        EXPECT_TRUE(contains(log, line)) << line << "\n" << log;
}

// Nothing to do is not a failure: status 0, an empty output file and a log that says zero.
TEST(BatchCli, EmptyInputGivesEmptyOutputAndAZeroLog) {
    Cli cli;
    for (const char* name : {"leeg.jsonl", "leeg.csv"}) {
        const std::string in = cli.dir.write(name, "");
        const bool csv = std::string(name).ends_with(".csv");
        const CommandResult r = cli.run(std::string(csv ? "--csv " : "--jsonl ") + in +
                                        " --text-field tekst --output-dir " + cli.out(std::string("uit_") + name));
        EXPECT_EQ(r.status, 0) << cli.err();
        const auto printed = lines_of(r.output);
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_EQ(read_bytes(printed[0]), "");
        EXPECT_TRUE(contains(read_bytes(printed[1]), "Records: 0\n"));
    }
    fs::create_directories(cli.dir.path() / "leeg");
    const CommandResult r = cli.run("--input " + (cli.dir.path() / "leeg").string() + " --output-dir " + cli.out());
    EXPECT_EQ(r.status, 0);
    // at(0) throws when nothing was printed, which fails the test instead of reading past the end.
    EXPECT_TRUE(contains(read_bytes(lines_of(r.output).at(0)), "Files: 0\n"));
}

// Covers no output for the stream, no text field, two inputs at once, --group-by with --input, and
// a job count that is zero or not a number.
TEST(BatchCli, UsageErrors) {
    Cli cli;
    const std::string in = cli.dir.write("x.jsonl", "{}\n");
    for (const std::string& args : std::vector<std::string>{
             "--stdin --text-field tekst",
             "--jsonl " + in + " --output-dir " + cli.out(),
             "--jsonl " + in + " --csv " + in + " --text-field t --output-dir " + cli.out(),
             "--input " + in + " --group-by pid --output-dir " + cli.out(),
             "--jsonl " + in + " --text-field t --output-dir " + cli.out() + " --jobs 0",
             "--jsonl " + in + " --text-field t --output-dir " + cli.out() + " --jobs veel",
         }) {
        const CommandResult r = cli.run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.output, "") << args;
    }
    // Checked after all the runs: arguments have to be refused before the output folder is
    // created.
    EXPECT_FALSE(fs::exists(cli.out()));
}
