#include "controller/main_controller.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/error.h"
#include "base/platform.h"
#include "anonymizer/text_io.h"

namespace fs = std::filesystem;

namespace nimbrel {

std::tm local_now() {
    return platform::local_time(std::time(nullptr));
}

namespace {

std::string strftime_text(const std::tm& t, const char* format) {
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &t);
    return std::string(buf, n);
}

void make_folder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw Error("De map kan niet worden aangemaakt: " + dir + (ec ? " (" + ec.message() + ")" : ""));
}

std::string join(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// `dir`/`base`.txt for the first of a name, `base`_n.txt for the n-th.
std::string numbered_path(const std::string& dir, const std::string& base, int n) {
    return join(dir, base + (n > 1 ? "_" + std::to_string(n) : std::string()) + ".txt");
}

// Writes `bytes` as a new file named `base` + ".txt" in `dir`, or, while
// that name is taken, `base` + "_2.txt", "_3.txt", ...; starts at the
// counter `from` and returns the path written and its counter.
std::pair<std::string, int> write_unique(const std::string& dir, const std::string& base, std::string_view bytes,
                                         int from) {
    for (int n = from;; ++n) {
        const std::string path = numbered_path(dir, base, n);
        if (write_new_file(path, bytes)) return {path, n};
    }
}

}  // namespace

std::string time_text(const std::tm& t) { return strftime_text(t, "%Y_%m_%d_H%H_M%M_S%S"); }

std::string input_stem(const std::string& input_file) {
    const auto slash = input_file.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? input_file : input_file.substr(slash + 1);
    std::size_t lead = 0;
    while (lead < name.size() && name[lead] == '.') ++lead;
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot < lead) return name;
    return name.substr(0, dot);
}

std::string _format_stats_log(const RunStats& stats, const std::tm& now, bool input_was_empty) {
    std::string s = "Anonymization summary\n";
    s += "Timestamp: " + strftime_text(now, "%Y-%m-%dT%H:%M:%S") + "\n";
    s += "Total items changed: " + std::to_string(stats.total()) + "\n";
    if (input_was_empty) s += "Note: the input file was empty.\n";
    auto entries = stats.by_type;
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, n] : entries) s += "- " + key + ": " + std::to_string(n) + "\n";
    return s;
}

std::string _format_stats_log(const RunStats& stats) { return _format_stats_log(stats, local_now()); }

MainController::MainController(Settings s, LocalClock clock) : settings(std::move(s)), clock_(std::move(clock)) {}

RunResult MainController::run() const { return run(RunHooks{}); }

RunResult MainController::run(const RunHooks& hooks) const {
    // Each piece frees what the one before it used; those pages are reused
    // rather than handed back and faulted in again. The free memory goes
    // back to the system when the run ends, however it ends.
    platform::keep_freed_memory();
    struct ReleaseAtEnd {
        ~ReleaseAtEnd() { platform::release_free_memory(); }
    } release_at_end;
    hooks.enter(RunPhase::reading);
    // The bytes are held once; only a piece at a time stands decoded.
    const std::string bytes = read_file_bytes(settings.input_file);
    const DetectedEncoding encoding = detect_encoding(bytes, settings.input_file);

    NameListMap lists = settings.extra_names_paths;
    if (lists.empty() && settings.extra_names_path && !settings.extra_names_path->empty())
        lists.emplace_back("patient", *settings.extra_names_path);

    make_folder(settings.output_dir);
    const std::string log_dir =
        settings.log_dir && !settings.log_dir->empty() ? *settings.log_dir : settings.output_dir;
    make_folder(log_dir);

    const Anonymizer anonymizer(std::nullopt, settings.disabled_groups, std::nullopt, lists);
    const std::string stem = input_stem(settings.input_file);
    platform::StagedFile staged(settings.output_dir, stem + "_anonymized");

    RunResult result;
    NumberingScope scope;
    scope.engine.set_carry_names(true);
    TextPieces pieces(bytes, encoding, settings.piece_chars);
    Text piece;
    bool empty = true;
    for (std::size_t before = pieces.bytes_done(); pieces.next(piece); before = pieces.bytes_done()) {
        // A text of one piece cannot tell how far it is; a longer one gives
        // the share of its bytes done.
        const bool whole = empty && pieces.at_end();
        empty = false;
        const int percent = whole ? -1 : static_cast<int>(100.0 * static_cast<double>(before) /
                                                          static_cast<double>(bytes.size()));
        RunHooks piece_hooks;
        piece_hooks.cancel = hooks.cancel;
        if (hooks.on_progress)
            piece_hooks.on_progress = [&](RunPhase phase, int) { hooks.on_progress(phase, percent); };
        auto [out_text, stats] = anonymizer.anonymize(piece, piece_hooks, &scope);
        for (const auto& [key, n] : stats.by_type) result.stats.add(key, n);
        {
            // Freed before the next piece, so that it never adds to the
            // engine's peak memory.
            std::string out_bytes;
            append_utf8(out_text, out_bytes);
            staged.write(out_bytes);
        }
        if (settings.keep_text) result.text += out_text;
    }
    piece = Text();
    hooks.enter(RunPhase::writing);

    const std::string stamp = time_text(clock_());
    // The output gets the first free name; the log takes the output's
    // counter when it can, so that the two names of one run stay alike.
    int n = 1;
    for (;; ++n) {
        const std::string path = numbered_path(settings.output_dir, stem + "_anonymized_" + stamp, n);
        std::string reason;
        const platform::PublishStatus status = staged.publish(path, reason);
        if (status == platform::PublishStatus::Created) {
            result.output_path = path;
            break;
        }
        if (status == platform::PublishStatus::Failed)
            throw Error("Het bestand kan niet worden aangemaakt: " + path + " (" + reason + ")");
    }
    const auto [log_path, m] =
        write_unique(log_dir, stem + "_log_" + stamp, _format_stats_log(result.stats, clock_(), empty), n);
    (void)m;
    result.log_path = log_path;
    result.input_was_empty = empty;
    return result;
}

}  // namespace nimbrel
