// One run: from a Settings record to the anonymized file and its summary log.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "anonymizer/core.h"
#include "anonymizer/text_io.h"

namespace nimbrel {

// What one run needs. Paths are UTF-8.
struct Settings {
    std::string input_file;
    std::string output_dir;
    std::optional<std::string> log_dir;  // absent or empty: output_dir
    std::optional<std::string> extra_names_path;
    NameListMap extra_names_paths;
    std::optional<GroupSet> disabled_groups;
    // Whether RunResult::text receives the anonymized text, for a preview.
    // The run itself goes through the text piece by piece and holds only
    // the input's bytes and one piece at a time; a kept text adds 4 bytes
    // per character. Callers that do not show the text (the command line,
    // the benchmark) set this false.
    bool keep_text = true;
    // The most characters anonymized at once. A text that fits is one piece
    // and comes out as if anonymized whole; a longer one is cut where
    // piece_cut says (at a blank line where it can), numbered as one text.
    std::size_t piece_chars = TextPieces::DEFAULT_PIECE_CHARS;
};

// The result of a run: anonymized text, output path, log path, statistics.
struct RunResult {
    // The whole anonymized text as written; empty unless Settings::keep_text.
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

    // Reads the input, creates the folders, then decodes and anonymizes it
    // piece by piece, writing each piece as it is done into a hidden
    // temporary file in the output folder; when all is done, that file gets
    // its name, then the summary log is written. Throws the error that
    // stopped it; the folders created before stay, the temporary file does
    // not. The numbers, the name lists' pseudonyms and the names found for
    // later mentions run on from piece to piece; the statistics are summed.
    //
    // Each file is written whole or not at all and never replaces or writes
    // through anything: when its name is taken (an earlier run in the same
    // second, a link, the input itself), "_2", "_3", ... goes before ".txt"
    // and the result holds the names actually written.
    RunResult run() const;
    // The same, reporting its phases to `hooks` and stopping with
    // RunCancelled when asked to before the output gets its name. The
    // phases "engine" and "name_lists" come once per piece; for a text of
    // several pieces they carry the share of the input done before it.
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
