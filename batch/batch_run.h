// Batch runs: a folder (or several files) of text notes, a JSON Lines or CSV
// file with a text field, or a JSON Lines stream from standard input to
// standard output. Built on the same Anonymizer as the single-file run.
#pragma once

#include <ctime>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "anonymizer/core.h"

namespace nimbrel::batch {

enum class Format { text_files, jsonl, csv };

struct BatchOptions {
    Format format = Format::text_files;
    std::vector<std::string> inputs;  // files or folders (text files); one file (jsonl, csv)
    std::string output_dir;
    std::optional<std::string> log_dir;  // absent or empty: output_dir
    std::string text_field;
    std::string group_by;  // empty: every record numbers on its own
    unsigned jobs = 1;
    bool progress = true;  // on standard error
};

struct BatchResult {
    bool all_ok = true;
    std::vector<std::string> outputs;  // record file: the output file
    std::string log_path;
};

// Runs a folder or record-file batch. Failing items are named on `errors`
// with their line and reason, left out of the output, and counted in the
// batch log; the rest goes on. Throws Error when the batch cannot run at
// all (an unreadable input, a missing text column, a folder that cannot be
// made); nothing is left behind then but folders.
BatchResult run_batch(const BatchOptions& options, const Anonymizer& anonymizer, std::ostream& errors,
                      const std::tm& now);

// The JSON Lines filter: reads records from `in` and writes each anonymized
// record to `out` as soon as it and all before it are done. A failing record
// is named on `errors` and left out. Returns false when any record failed.
bool run_jsonl_stream(std::istream& in, std::ostream& out, std::ostream& errors, const std::string& text_field,
                      const std::string& group_by, unsigned jobs, const Anonymizer& anonymizer,
                      bool progress);

// The output name of a record file, as a single run names its output, with
// the input's extension kept: <stem>_anonymized_<time><ext>.
std::string record_output_name(const std::string& input, const std::string& stamp);

// Anonymizes one JSON line's text field (line without its line end) with
// `scope` when given; throws Error with the reason when the line is not
// usable.
std::string anonymize_json_line(const Anonymizer& anonymizer, const std::string& line,
                                const std::string& text_field, NumberingScope* scope, RunStats* stats = nullptr);

}  // namespace nimbrel::batch
