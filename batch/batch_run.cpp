/*
 * Anonymizes in bulk: folders of text files, one CSV or JSON-lines file, or a JSON-lines stream.
 * Each form hands run_pipeline a source that yields items, a work function that anonymizes one
 * item, and a sink that counts, writes and reports the results. Output files are NewFile objects,
 * so a result gets its name only at commit(), after the last write. The file-based forms collect
 * counts and detail lines in a Tally and write a log from it at the end, under the same time stamp
 * as the outputs.
 */
#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "base/error.h"
#include "anonymizer/text_io.h"
#include "base/platform.h"
#include "batch/pipeline.h"
#include "batch/records.h"
#include "controller/main_controller.h"

namespace fs = std::filesystem;

namespace nimbrel::batch {

namespace {

// ---- Progress on standard error -----------------------------------------

class Progress {
public:
    // A total of 0 means unknown. last_ starts at start_, so the first report waits a full
    // interval.
    Progress(bool enabled, std::size_t total_items, std::size_t total_bytes)
        : enabled_(enabled), tty_(enabled && platform::stderr_is_terminal()), total_items_(total_items),
          total_bytes_(total_bytes), start_(Clock::now()), last_(start_) {}

    void advance(std::size_t bytes) {
        ++items_;
        bytes_ += bytes;
        if (!enabled_) return;
        const auto now = Clock::now();
        // Counting goes on above, but drawing is held to once per 200 ms on a terminal and once
        // per 5 s elsewhere, where each report adds a line.
        if (now - last_ < (tty_ ? std::chrono::milliseconds(200) : std::chrono::milliseconds(5000))) return;
        last_ = now;
        show(false);
    }

    void finish() {
        if (!enabled_) return;
        // Skips the interval test, so the closing report shows the final counts.
        show(true);
    }

private:
    using Clock = std::chrono::steady_clock;

    static std::string clock_text(double seconds) {
        // Rounds to the nearest second: 3725.6 becomes 3726 and prints as 1:02:06.
        const long s = static_cast<long>(seconds + 0.5);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
        return buf;
    }

    void show(bool last) {
        const double secs = std::chrono::duration<double>(Clock::now() - start_).count();
        const double mbs = secs > 0 ? bytes_ / 1e6 / secs : 0.0;
        // Stays -1 when neither total is known, and no remaining time is shown then. The cap at 1
        // is needed because JSON lines count a newline per line, even for a last line that has
        // none, so bytes_ can pass the file size.
        double fraction = -1;
        if (total_bytes_ > 0) fraction = std::min(1.0, double(bytes_) / double(total_bytes_));
        else if (total_items_ > 0) fraction = std::min(1.0, double(items_) / double(total_items_));
        std::string count = std::to_string(items_);
        if (total_items_ > 0) count += "/" + std::to_string(total_items_);
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.2f MB/s", mbs);
        std::string left;
        if (last) left = "klaar in " + clock_text(secs);
        else if (fraction > 0) left = "nog " + clock_text(secs / fraction - secs);
        if (tty_) {
            // Sixty columns are kept for the figures: an 80-column terminal gets a bar of 20.
            const int width = std::max(10, std::min(40, platform::stderr_columns() - 60));
            const int filled = fraction < 0 ? 0 : static_cast<int>(fraction * width);
            std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
            // The carriage return redraws the same line and the escape sequence clears what a
            // longer earlier line left behind. The line is ended only by the last call.
            std::fprintf(stderr, "\r%s %s items  %s  %s\x1b[K%s", bar.c_str(), count.c_str(), rate, left.c_str(),
                         last ? "\n" : "");
        } else {
            std::fprintf(stderr, "voortgang: %s items, %s, %s\n", count.c_str(), rate, left.c_str());
        }
        std::fflush(stderr);
    }

    bool enabled_, tty_;
    std::size_t total_items_, total_bytes_, items_ = 0, bytes_ = 0;
    Clock::time_point start_, last_;
};

// ---- Helpers -------------------------------------------------------------

std::string strftime_text(const std::tm& t, const char* format) {
    char buf[64];
    // strftime returns 0 when the text does not fit, which makes the result empty.
    const std::size_t n = std::strftime(buf, sizeof buf, format, &t);
    return std::string(buf, n);
}

void make_folder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that exists already is no error, so callers can repeat the call for the same
    // folder.
    if (ec || !fs::is_directory(dir))
        throw Error("De map kan niet worden aangemaakt: " + dir.string() + (ec ? " (" + ec.message() + ")" : ""));
}

std::string log_folder(const BatchOptions& o) {
    // An absent and an empty log folder both fall back to the output folder.
    return o.log_dir && !o.log_dir->empty() ? *o.log_dir : o.output_dir;
}

std::string sorted_counts(const RunStats& stats) {
    // Sorts a copy by key, so the log does not depend on the order in which types were first met.
    auto entries = stats.by_type;
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string s;
    for (const auto& [key, n] : entries) s += "- " + key + ": " + std::to_string(n) + "\n";
    return s;
}

void add_stats(RunStats& into, const RunStats& from) {
    for (const auto& [key, n] : from.by_type) into.add(key, n);
}

// What a batch log reports.
struct Tally {
    // `without_group` is raised by the record sources while reading; the sinks raise the others.
    std::size_t items = 0, written = 0, failed = 0, without_group = 0;
    RunStats totals;
    std::string details;  // per file or per failed record, one line each
};

std::string render_log(const std::string& kind, const std::string& input, const Tally& t, const BatchOptions& o,
                       const std::tm& now) {
    // `kind` labels what was counted, Files or Records. The group line appears only when grouping
    // was asked for.
    std::string s = "Batch summary\n";
    s += "Timestamp: " + strftime_text(now, "%Y-%m-%dT%H:%M:%S") + "\n";
    s += "Input: " + input + "\n";
    s += kind + ": " + std::to_string(t.items) + "\n";
    s += "Written: " + std::to_string(t.written) + "\n";
    s += "Failed: " + std::to_string(t.failed) + "\n";
    if (!o.group_by.empty())
        s += "Without group field \"" + o.group_by + "\": " + std::to_string(t.without_group) +
             " (each numbered as a group of its own)\n";
    s += "Total items changed: " + std::to_string(t.totals.total()) + "\n";
    s += sorted_counts(t.totals);
    if (!t.details.empty()) s += (o.format == Format::text_files ? "Files:\n" : "Failed records:\n") + t.details;
    return s;
}

void write_new_file(const std::string& path, const std::string& bytes) {
    // If write() throws, commit() is never reached and the temporary file goes away with f.
    platform::NewFile f(path);
    f.write(bytes);
    f.commit();
}

// ---- Folders of text files ----------------------------------------------

struct TextInput {
    fs::path file;
    fs::path relative_dir;  // under the output folder
};

// Folders are searched recursively, and the matches of each are sorted so that the order does not
// depend on the file system; the order of the inputs themselves is kept. A path that is not a
// folder is taken as given, whatever its extension, and is not checked for existence here.
std::vector<TextInput> collect_text_inputs(const std::vector<std::string>& inputs) {
    std::vector<TextInput> out;
    for (const auto& in : inputs) {
        std::error_code ec;
        const fs::path root(in);
        if (fs::is_directory(root, ec)) {
            std::vector<TextInput> found;
            fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
            if (ec) throw Error("De map kan niet worden gelezen: " + in + " (" + ec.message() + ")");
            for (; it != end; it.increment(ec)) {
                if (ec) throw Error("De map kan niet worden gelezen: " + in + " (" + ec.message() + ")");
                // The comparison is case-sensitive: notes.TXT is skipped.
                if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
                // The output tree mirrors the input tree: for root `in`, the file in/a/b.txt gets
                // `a`, and a file directly in the root gets `.`.
                found.push_back(TextInput{it->path(), it->path().parent_path().lexically_relative(root)});
            }
            std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
            out.insert(out.end(), found.begin(), found.end());
        } else {
            out.push_back(TextInput{root, fs::path()});
        }
    }
    return out;
}

BatchResult run_text_files(const BatchOptions& o, const Anonymizer& anonymizer, std::ostream& errors,
                           const std::tm& now) {
    const std::vector<TextInput> inputs = collect_text_inputs(o.inputs);
    make_folder(o.output_dir);
    const std::string log_dir = log_folder(o);
    make_folder(log_dir);
    const std::string stamp = time_text(now);

    // The sizes serve only the progress display, so a file whose size cannot be read simply adds
    // nothing.
    std::size_t total_bytes = 0;
    for (const auto& in : inputs) {
        std::error_code ec;
        const auto n = fs::file_size(in.file, ec);
        if (!ec) total_bytes += n;
    }
    Progress progress(o.progress, inputs.size(), total_bytes);
    Tally tally;
    BatchResult result;

    std::size_t next = 0;
    // Here item.input carries the path and not the text, so a file's contents are loaded in
    // `work`, not while listing. item.aux carries the output path.
    auto source = [&]() -> std::optional<Item> {
        if (next >= inputs.size()) return std::nullopt;
        const TextInput& in = inputs[next++];
        Item item;
        item.name = in.file.string();
        std::error_code ec;
        const auto n = fs::file_size(in.file, ec);
        item.bytes = ec ? 0 : n;
        const fs::path dir = fs::path(o.output_dir) / in.relative_dir;
        item.input = in.file.string();
        // Two inputs with the same stem and relative folder get the same path. NewFile never
        // replaces, so the later commit is refused and the earlier result stays.
        item.aux = (dir / (input_stem(in.file.string()) + "_anonymized_" + stamp + ".txt")).string();
        return item;
    };
    // The scope is ignored and anonymize is called without one: grouping applies to records, not
    // to text files.
    auto work = [&](const Item& item, NumberingScope*) {
        const Text text = read_text_smart(item.input);
        auto [out, stats] = anonymizer.anonymize(text);
        // Made only once there is a result, so a subfolder without any success is not created.
        make_folder(fs::path(item.aux).parent_path());
        write_new_file(item.aux, to_utf8(out));
        ItemResult r;
        r.ok = true;
        r.output = item.aux;
        r.stats = std::move(stats);
        return r;
    };
    auto sink = [&](const Item& item, const ItemResult& r) {
        ++tally.items;
        if (r.ok) {
            ++tally.written;
            add_stats(tally.totals, r.stats);
            tally.details += "- " + item.name + ": " + std::to_string(r.stats.total()) + " items changed\n";
        } else {
            ++tally.failed;
            tally.details += "- " + item.name + ": FAILED: " + r.error + "\n";
            errors << "nimbrel-cli: " << item.name << ": " << r.error << "\n";
        }
        // Runs for failed files as well, so the bar still reaches its end.
        progress.advance(item.bytes);
    };
    run_pipeline(source, work, sink, o.jobs);
    progress.finish();

    std::string input_text;
    for (const auto& in : o.inputs) input_text += (input_text.empty() ? "" : ", ") + in;
    result.log_path = (fs::path(log_dir) / ("batch_log_" + stamp + ".txt")).string();
    // Waits for the pipeline to end, when the tally is final. The log is a new file too: if its
    // name is taken this throws, with the outputs already in place.
    write_new_file(result.log_path, render_log("Files", input_text, tally, o, now));
    result.all_ok = tally.failed == 0;
    return result;
}

// ---- Record files ----------------------------------------------------------

// Reads JSON lines as pipeline items; `bytes_read` follows the input.
class JsonlSource {
public:
    // Keeps references, so the stream, the options and the tally must outlive the source.
    JsonlSource(std::istream& in, const BatchOptions& o, Tally& tally) : in_(in), o_(o), tally_(tally) {}

    std::optional<Item> operator()() {
        std::string line;
        while (std::getline(in_, line)) {
            // Counted before blank lines are skipped, so reported numbers match the lines of the
            // input.
            ++line_no_;
            Item item;
            item.line = line_no_;
            // The extra byte stands for the newline that getline took off.
            item.bytes = line.size() + 1;
            // A byte order mark would break the parsing of the first line, so it is removed here.
            // `bom` tells the caller to write it back.
            if (line_no_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
                bom = true;
                line.erase(0, 3);
            }
            std::string eol = "\n";
            // getline leaves the \r of a CRLF ending. It is taken off before parsing and travels
            // on in `after`, so mixed endings are kept line by line; a last line without a newline
            // gains one.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                eol = "\r\n";
            }
            if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank line
            // A line that cannot be parsed still yields an item, carrying the message in `error`,
            // instead of ending the run. It is not counted as lacking a group.
            try {
                JsonLine j = parse_json_line(line, o_.text_field, o_.group_by);
                if (!o_.group_by.empty()) {
                    if (j.group) item.group = *j.group;
                    else ++tally_.without_group;
                }
                item.input = std::move(j.text);
                item.fields = {std::move(j.before), std::move(j.after) + eol};
            } catch (const Error& e) {
                item.error = e.what();
            }
            return item;
        }
        return std::nullopt;
    }

    bool bom = false;

private:
    std::istream& in_;
    const BatchOptions& o_;
    Tally& tally_;
    std::size_t line_no_ = 0;
};

ItemResult anonymize_json_item(const Anonymizer& anonymizer, const Item& item, NumberingScope* scope) {
    auto [out, stats] = anonymizer.anonymize(from_utf8(item.input), scope);
    ItemResult r;
    r.ok = true;
    // `fields` holds the parts JsonlSource stored, the second with the line ending attached. The
    // last two members stay empty because the new text is passed separately.
    r.output = render_json_line(JsonLine{item.fields[0], item.fields[1], {}, {}}, to_utf8(out));
    r.stats = std::move(stats);
    return r;
}

// Reads CSV records as pipeline items; the header comes first.
class CsvSource {
public:
    CsvSource(std::istream& in, const BatchOptions& o, Tally& tally) : reader(in), o_(o), tally_(tally) {}

    // Reads the header; false when the input is empty. Throws Error when the
    // header is unusable or lacks the text column.
    bool read_header(const std::string& name) {
        std::optional<CsvRecord> h = reader.next();
        if (!h) return false;
        if (!h->error.empty()) throw Error(name + ", regel " + std::to_string(h->line) + ": " + h->error);
        header = std::move(h->fields);
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == o_.text_field) {
                // Only one column is replaced, so a second one of the same name would go out
                // unanonymized; hence the refusal. For a repeated group column the first is used.
                if (text_column) throw Error(name + ": de kolom \"" + o_.text_field + "\" komt meer dan eens voor");
                text_column = i;
            }
            if (!o_.group_by.empty() && header[i] == o_.group_by && !group_column) group_column = i;
        }
        if (!text_column) throw Error(name + ": de kolom \"" + o_.text_field + "\" ontbreekt in de kopregel");
        return true;
    }

    // Needs a successful read_header() first: the header must be off the reader, and its field
    // count is the measure for each record.
    std::optional<Item> operator()() {
        std::optional<CsvRecord> rec = reader.next();
        if (!rec) return std::nullopt;
        Item item;
        item.line = rec->line;
        item.error = rec->error;
        // One byte is added per field for its separator. Quotes are not counted, so progress over
        // a CSV file is approximate.
        for (const auto& f : rec->fields) item.bytes += f.size() + 1;
        // Guards the indexing by group_column here and by the text column in anonymize_csv_item,
        // which could otherwise run past the end of a short record.
        if (item.error.empty() && rec->fields.size() != header.size()) {
            item.error = "verwacht " + std::to_string(header.size()) + " velden, gevonden " +
                         std::to_string(rec->fields.size());
        }
        if (item.error.empty()) {
            if (!o_.group_by.empty()) {
                // A missing column and an empty field are treated alike: the item gets no group
                // and is counted as such.
                if (group_column && !rec->fields[*group_column].empty()) item.group = rec->fields[*group_column];
                else ++tally_.without_group;
            }
            item.fields = std::move(rec->fields);
        }
        return item;
    }

    CsvReader reader;
    std::vector<std::string> header;
    // text_column is set whenever read_header returns true; group_column can stay empty even when
    // grouping was asked for.
    std::optional<std::size_t> text_column, group_column;

private:
    const BatchOptions& o_;
    Tally& tally_;
};

ItemResult anonymize_csv_item(const Anonymizer& anonymizer, const Item& item, std::size_t column,
                              const std::string& line_end, NumberingScope* scope) {
    const std::string& field = item.fields[column];
    // Decoded without from_utf8, so that bad bytes give an Error that speaks of the text field.
    std::optional<Text> text = decode_utf8_strict(field);
    if (!text) throw Error("het tekstveld is geen geldige UTF-8");
    auto [out, stats] = anonymizer.anonymize(*text, scope);
    // The item is const, so the record is copied and a single column replaced.
    std::vector<std::string> fields = item.fields;
    fields[column] = to_utf8(out);
    ItemResult r;
    r.ok = true;
    r.output = render_csv_record(fields, line_end);
    r.stats = std::move(stats);
    return r;
}

std::string where(const std::string& name, const Item& item) {
    return name + ", regel " + std::to_string(item.line);
}

BatchResult run_record_file(const BatchOptions& o, const Anonymizer& anonymizer, std::ostream& errors,
                            const std::tm& now) {
    // Uses the first input and no other; the list must not be empty, since front() is undefined
    // then.
    const std::string& input = o.inputs.front();
    // Binary mode keeps CRLF endings intact on Windows, where text mode would hide them from the
    // sources.
    std::ifstream in(input, std::ios::binary);
    if (!in) throw Error("Het bestand kan niet worden gelezen: " + input);
    std::error_code ec;
    const auto size = fs::file_size(input, ec);
    const std::size_t total_bytes = ec ? 0 : size;

    make_folder(o.output_dir);
    const std::string log_dir = log_folder(o);
    make_folder(log_dir);
    const std::string stamp = time_text(now);

    Tally tally;
    BatchResult result;
    const std::string out_path = (fs::path(o.output_dir) / record_output_name(input, stamp)).string();
    // The number of records is unknown before reading, so progress goes by bytes alone.
    Progress progress(o.progress, 0, total_bytes);

    // Makes a sink bound to a given file, because the two formats open theirs at different
    // moments. The file must outlive the sink.
    auto sink_into = [&](platform::NewFile& file) {
        return [&](const Item& item, const ItemResult& r) {
            ++tally.items;
            if (r.ok) {
                ++tally.written;
                add_stats(tally.totals, r.stats);
                file.write(r.output);
            } else {
                // A failed record is left out of the output; its line number goes both to the log
                // and to `errors`.
                ++tally.failed;
                tally.details += "- line " + std::to_string(item.line) + ": " + r.error + "\n";
                errors << "nimbrel-cli: " << where(input, item) << ": " << r.error << "\n";
            }
            progress.advance(item.bytes);
        };
    };

    if (o.format == Format::jsonl) {
        JsonlSource source(in, o, tally);
        platform::NewFile file(out_path);
        bool first = true;
        auto write = sink_into(file);
        run_pipeline(
            [&] {
                auto item = source();
                // Whether there is a mark is known only after the first read, and it must precede
                // the first record. Writing it before the first item is handed over ensures that;
                // `first` keeps it to one time.
                if (first && item && source.bom) file.write("\xEF\xBB\xBF");
                first = false;
                return item;
            },
            [&](const Item& item, NumberingScope* scope) { return anonymize_json_item(anonymizer, item, scope); },
            write, o.jobs);
        // getline stops on a read error just as it does at the end of the input, and bad() tells
        // the two apart. Throwing before commit() keeps a cut-off result from getting its name.
        if (in.bad()) throw Error("Het bestand kan niet worden gelezen: " + input);
        file.commit();
    } else {
        CsvSource source(in, o, tally);
        // Comes before the output file is opened, so an unusable header throws without a temporary
        // file being made. An empty input skips the pipeline and leads to an empty output file and
        // a log of 0 records.
        const bool has_header = source.read_header(input);
        platform::NewFile file(out_path);
        if (has_header) {
            if (source.reader.had_bom()) file.write("\xEF\xBB\xBF");
            file.write(render_csv_record(source.header, source.reader.line_end()));
            // Taken once the header is accepted, so text_column has a value. The work function
            // uses these copies and need not touch the reader, which the source keeps advancing.
            const std::size_t column = *source.text_column;
            const std::string line_end = source.reader.line_end();
            run_pipeline(
                [&] { return source(); },
                [&](const Item& item, NumberingScope* scope) {
                    return anonymize_csv_item(anonymizer, item, column, line_end, scope);
                },
                sink_into(file), o.jobs);
            if (in.bad()) throw Error("Het bestand kan niet worden gelezen: " + input);
        }
        // Unlike a missing text column, this is only a warning; the records are still processed,
        // without a group.
        if (!o.group_by.empty() && has_header && !source.group_column)
            errors << "nimbrel-cli: " << input << ": de kolom \"" << o.group_by
                   << "\" ontbreekt; elk record krijgt een eigen nummering\n";
        file.commit();
    }
    progress.finish();
    result.outputs.push_back(out_path);
    result.log_path = (fs::path(log_dir) / (input_stem(input) + "_log_" + stamp + ".txt")).string();
    write_new_file(result.log_path, render_log("Records", input, tally, o, now));
    // Failed records do not stop the output and the log from being written; the caller learns of
    // them here.
    result.all_ok = tally.failed == 0;
    return result;
}

}  // namespace

std::string record_output_name(const std::string& input, const std::string& stamp) {
    const std::string stem = input_stem(input);
    const auto slash = input.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    // The ending is what follows the stem in the bare name, so the suffix lands between them: with
    // stem `data`, in/data.csv becomes data_anonymized_<stamp>.csv. This relies on the stem being
    // the start of that name.
    const std::string ext = name.size() > stem.size() ? name.substr(stem.size()) : std::string();
    return stem + "_anonymized_" + stamp + ext;
}

// Handles one line outside the pipeline, so parse errors reach the caller as exceptions. `stats`
// may be null and is left untouched on failure.
std::string anonymize_json_line(const Anonymizer& anonymizer, const std::string& line,
                                const std::string& text_field, NumberingScope* scope, RunStats* stats) {
    JsonLine j = parse_json_line(line, text_field, std::string());
    auto [out, s] = anonymizer.anonymize(from_utf8(j.text), scope);
    if (stats) *stats = std::move(s);
    return render_json_line(j, to_utf8(out));
}

BatchResult run_batch(const BatchOptions& options, const Anonymizer& anonymizer, std::ostream& errors,
                      const std::tm& now) {
    // Any other format goes to run_record_file, which tells JSON lines from CSV itself.
    if (options.format == Format::text_files) return run_text_files(options, anonymizer, errors, now);
    return run_record_file(options, anonymizer, errors, now);
}

// The filter form of the JSON-lines run, without output file or log. A failed line is reported on
// `errors` and left out of `out`, and makes the result false once the whole input is done.
bool run_jsonl_stream(std::istream& in, std::ostream& out, std::ostream& errors, const std::string& text_field,
                      const std::string& group_by, unsigned jobs, const Anonymizer& anonymizer, bool progress) {
    BatchOptions o;
    o.format = Format::jsonl;
    o.text_field = text_field;
    o.group_by = group_by;
    Tally tally;
    JsonlSource source(in, o, tally);
    // Both totals are unknown for a stream, so the display shows count and rate but no time left.
    Progress shown(progress && platform::stderr_is_terminal(), 0, 0);
    bool first = true;
    bool ok = true;
    run_pipeline(
        [&] {
            auto item = source();
            if (first && item && source.bom) out << "\xEF\xBB\xBF";
            first = false;
            return item;
        },
        [&](const Item& item, NumberingScope* scope) { return anonymize_json_item(anonymizer, item, scope); },
        [&](const Item& item, const ItemResult& r) {
            if (r.ok) {
                out << r.output;
                // Flushed per record, so a program reading the other end gets each result without
                // waiting for a buffer to fill.
                out.flush();
            } else {
                ok = false;
                errors << "nimbrel-cli: invoer, regel " << item.line << ": " << r.error << "\n";
            }
            shown.advance(item.bytes);
        },
        jobs);
    shown.finish();
    // Reported once at the end, since no log carries the count here.
    if (tally.without_group > 0)
        errors << "nimbrel-cli: " << tally.without_group << " records zonder veld \"" << group_by
               << "\"; elk kreeg een eigen nummering\n";
    return ok;
}

}  // namespace nimbrel::batch
