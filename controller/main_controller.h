// One run: from a Settings record to the anonymized file and its summary log.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "anonymizer/core.h"

namespace nimbrel {

// What one run needs. Paths are UTF-8.
struct Settings {
    std::string input_file;
    std::string output_dir;
    std::optional<std::string> log_dir;  // absent or empty: output_dir
    std::optional<std::string> extra_names_path;
    NameListMap extra_names_paths;
    std::optional<GroupSet> disabled_groups;
};

// The result of a run: anonymized text, output path, log path, statistics.
struct RunResult {
    Text text;
    std::string output_path;
    std::string log_path;
    RunStats stats;
    // The decoded input held no character at all.
    bool input_was_empty = false;
};

// The local clock, as a seam for tests: returns the broken-down local time.
using LocalClock = std::function<std::tm()>;
std::tm local_now();

class MainController {
public:
    explicit MainController(Settings settings, LocalClock clock = local_now);

    // Decodes the input, creates the folders, anonymizes, writes the output
    // file and then the summary log. Throws the error that stopped it; what
    // was created before stays.
    //
    // Each file is written whole or not at all and never replaces or writes
    // through anything: when its name is taken (an earlier run in the same
    // second, a link, the input itself), "_2", "_3", ... goes before ".txt"
    // and the result holds the names actually written.
    RunResult run() const;
    // The same, reporting its phases to `hooks` and stopping with
    // RunCancelled when asked to before it writes anything.
    RunResult run(const RunHooks& hooks) const;

    const Settings settings;

private:
    LocalClock clock_;
};

// The summary log text (lines joined by LF, one LF at the end); `now` is the
// moment for its Timestamp line. An empty input gets a line saying so after
// the total.
std::string _format_stats_log(const RunStats& stats, const std::tm& now, bool input_was_empty = false);
std::string _format_stats_log(const RunStats& stats);

// The input's stem: last path component (after / or \) less its last
// extension, where dots that begin the name do not start an extension.
std::string input_stem(const std::string& input_file);

// "%Y_%m_%d_H%H_M%M_S%S" of `t`.
std::string time_text(const std::tm& t);

}  // namespace nimbrel
