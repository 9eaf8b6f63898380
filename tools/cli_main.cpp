// nimbrel-cli: one anonymization run from the command line, with the same
// Settings record the window builds; or a batch over many notes: a folder of
// text files, a JSON Lines or CSV file, or a JSON Lines stream.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "anonymizer/enums.h"
#include "batch/batch_run.h"
#include "controller/main_controller.h"

namespace {

// Goes to standard output for --help and to standard error after a usage error. The option names
// and exit statuses here are plain text, so a change to the options or return values in main must
// be repeated here.
const char USAGE[] =
    "usage: nimbrel-cli --input FILE --output-dir DIR [--log-dir DIR]\n"
    "                   [--patients FILE] [--employees FILE] [--locations FILE]\n"
    "                   [--disable GROUP]...\n"
    "       nimbrel-cli --input FILE|DIR [--input FILE|DIR]... --output-dir DIR [...]\n"
    "       nimbrel-cli --jsonl FILE|--csv FILE --text-field NAME [--group-by NAME]\n"
    "                   --output-dir DIR [...]\n"
    "       nimbrel-cli --stdin --stdout --text-field NAME [--group-by NAME] [...]\n"
    "\n"
    "Anonymizes one text file and writes the result and a summary log.\n"
    "GROUP is one of: names locations institutions dates ages identifiers\n"
    "                 phone_numbers email_addresses urls\n"
    "On success prints the output file's path and the log file's path: a name\n"
    "that is taken already gets _2, _3, ... before .txt, and nothing is ever\n"
    "overwritten. An empty input is no error; a note says so on stderr.\n"
    "\n"
    "Batch runs:\n"
    "  --input DIR or a repeated --input anonymizes every .txt file below the\n"
    "  folders, mirrored under --output-dir, with one batch log; prints its path.\n"
    "  --jsonl / --csv anonymize the field --text-field of every record and keep\n"
    "  everything else; prints the output file's path and the log file's path.\n"
    "  --group-by NAME numbers the records that share the field NAME as one text.\n"
    "  --stdin --stdout reads JSON Lines on standard input and writes them on\n"
    "  standard output, one record per line.\n"
    "  --jobs N runs N notes at once (default: the number of cores); the output\n"
    "  does not depend on N.\n"
    "Exit status: 0 success, 1 run error or a failed file or record, 2 usage error.\n";

// Returns 2 so that a check in main can report and leave in one statement. Standard output stays
// empty, since scripts read paths or records from it.
int usage_error(const std::string& what) {
    std::cerr << "nimbrel-cli: " << what << "\n" << USAGE;
    return 2;
}

}  // namespace

// Refuses bad combinations before any work starts, then takes one of three routes: a single run
// through MainController, the JSON Lines stream, or a batch. The order of the checks matters, as
// later ones rely on what earlier ones ruled out.
int main(int argc, char** argv) {
    std::vector<std::string> inputs, disabled;
    std::string output_dir, log_dir, patients, employees, locations;
    std::string jsonl, csv, text_field, group_by;
    bool use_stdin = false, use_stdout = false, help = false;
    // hardware_concurrency may return 0 when the number of cores can't be told; the maximum makes
    // that 1.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());

    CLI::App app("nimbrel-cli", "nimbrel-cli");
    // Removes the library's built-in help flag, so that --help is an ordinary flag and prints
    // USAGE.
    app.set_help_flag();
    // Unknown options and stray words are gathered in remaining() instead of throwing, so the
    // check below can name the first one.
    app.allow_extras();
    app.add_flag("-h,--help", help);
    // A vector option would otherwise take all the values that follow it. With one value per
    // --input, the second word in "--input a.txt b.txt" is left over and refused.
    app.add_option("--input", inputs)->allow_extra_args(false);
    app.add_option("--output-dir", output_dir);
    app.add_option("--log-dir", log_dir);
    app.add_option("--patients", patients);
    app.add_option("--employees", employees);
    app.add_option("--locations", locations);
    app.add_option("--disable", disabled)->allow_extra_args(false);
    app.add_option("--jsonl", jsonl);
    app.add_option("--csv", csv);
    app.add_option("--text-field", text_field);
    app.add_option("--group-by", group_by);
    auto* jobs_opt = app.add_option("--jobs", jobs);
    app.add_flag("--stdin", use_stdin);
    app.add_flag("--stdout", use_stdout);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return usage_error(e.what());
    }
    // Tested before the other checks, so --help works without an input; a parse error, such as a
    // missing value, has returned by now.
    if (help) {
        std::cout << USAGE;
        return 0;
    }
    if (!app.remaining().empty()) return usage_error("unknown option: " + app.remaining().front());
    for (const auto& g : disabled)
        if (!nimbrel::is_filter_group_key(g)) return usage_error("unknown group: " + g);
    // The default is at least 1, so a 0 can only come from the command line.
    if (jobs_opt->count() && jobs == 0) return usage_error("--jobs moet minstens 1 zijn");

    const bool records = !jsonl.empty() || !csv.empty();
    // True for either flag alone, which lets a check below catch one without the other; after that
    // check it means both.
    const bool stream = use_stdin || use_stdout;
    if (!jsonl.empty() && !csv.empty()) return usage_error("--jsonl en --csv gaan niet samen");
    if (stream && !(use_stdin && use_stdout)) return usage_error("--stdin en --stdout horen bij elkaar");
    if (stream && (records || !inputs.empty() || !output_dir.empty() || !log_dir.empty()))
        return usage_error("--stdin --stdout gaat niet samen met --input, --jsonl, --csv, --output-dir of --log-dir");
    if (records && !inputs.empty()) return usage_error("--input gaat niet samen met --jsonl of --csv");
    if ((records || stream) && text_field.empty()) return usage_error("--text-field is verplicht bij --jsonl, --csv en --stdin");
    if (!records && !stream && !text_field.empty()) return usage_error("--text-field hoort bij --jsonl, --csv of --stdin");
    if (!records && !stream && !group_by.empty()) return usage_error("--group-by hoort bij --jsonl, --csv of --stdin");
    if (!stream && !records && inputs.empty()) return usage_error("--input is required");
    if (!stream && output_dir.empty()) return usage_error("--output-dir is required");
    // is_directory is false for an empty path, which would otherwise pass as a single file.
    for (const auto& in : inputs)
        if (in.empty()) return usage_error("--input is required");

    nimbrel::NameListMap lists;
    if (!patients.empty()) lists.emplace_back("patient", patients);
    if (!employees.empty()) lists.emplace_back("medewerker", employees);
    if (!locations.empty()) lists.emplace_back("locatie", locations);
    const nimbrel::GroupSet disabled_set(disabled.begin(), disabled.end());

    std::error_code ec;
    // With an error_code, is_directory returns false on failure instead of throwing outside the
    // try blocks, so a missing file goes to the single run. One folder, or two inputs such as
    // a.txt and b.txt, makes a batch.
    const bool single = !records && !stream && inputs.size() == 1 && !std::filesystem::is_directory(inputs[0], ec);
    if (single) {
        nimbrel::Settings settings;
        settings.input_file = inputs[0];
        settings.output_dir = output_dir;
        // Assigned only when given, so the default in Settings stands otherwise.
        if (!log_dir.empty()) settings.log_dir = log_dir;
        settings.disabled_groups = disabled_set;
        settings.extra_names_paths = lists;
        // Nothing shows the text: the run holds one piece at a time.
        settings.keep_text = false;
        try {
            const nimbrel::MainController controller(settings);
            const nimbrel::RunResult result = controller.run();
            std::cout << result.output_path << "\n" << result.log_path << "\n";
            if (result.input_was_empty)
                std::cerr << "Let op: het invoerbestand is leeg; er was niets te anonimiseren.\n";
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    try {
        // Built once and used for the whole stream or batch, so the name lists and disabled groups
        // are the same for every note.
        const nimbrel::Anonymizer anonymizer(std::nullopt, disabled_set, std::nullopt, lists);
        if (stream) {
            // Must come before the first read or write on the standard streams; nothing on this
            // route has used them yet.
            std::ios::sync_with_stdio(false);
            const bool ok = nimbrel::batch::run_jsonl_stream(std::cin, std::cout, std::cerr, text_field, group_by,
                                                             jobs, anonymizer, true);
            // Pushes out buffered records first, so that a failed write, on a full disk for
            // example, shows in the stream state tested next.
            std::cout.flush();
            return ok && std::cout ? 0 : 1;
        }
        nimbrel::batch::BatchOptions o;
        o.format = !jsonl.empty() ? nimbrel::batch::Format::jsonl
                   : !csv.empty() ? nimbrel::batch::Format::csv
                                  : nimbrel::batch::Format::text_files;
        // A record run has exactly one source, as --jsonl and --csv exclude each other; text runs
        // pass the inputs in the order given.
        o.inputs = records ? std::vector<std::string>{!jsonl.empty() ? jsonl : csv} : inputs;
        o.output_dir = output_dir;
        if (!log_dir.empty()) o.log_dir = log_dir;
        o.text_field = text_field;
        o.group_by = group_by;
        o.jobs = jobs;
        const auto result = nimbrel::batch::run_batch(o, anonymizer, std::cerr, nimbrel::local_now());
        for (const auto& p : result.outputs) std::cout << p << "\n";
        std::cout << result.log_path << "\n";
        // The paths are printed even when a file or record failed, so a caller must look at the
        // status as well.
        return result.all_ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
