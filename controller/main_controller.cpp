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

// Writes `bytes` as a new file named `base` + ".txt" in `dir`, or, while
// that name is taken, `base` + "_2.txt", "_3.txt", ...; starts at the
// counter `from` and returns the path written and its counter.
std::pair<std::string, int> write_unique(const std::string& dir, const std::string& base, std::string_view bytes,
                                         int from) {
    for (int n = from;; ++n) {
        const std::string path = join(dir, base + (n > 1 ? "_" + std::to_string(n) : std::string()) + ".txt");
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
    hooks.enter(RunPhase::reading);
    const Text text = read_text_smart(settings.input_file);

    NameListMap lists = settings.extra_names_paths;
    if (lists.empty() && settings.extra_names_path && !settings.extra_names_path->empty())
        lists.emplace_back("patient", *settings.extra_names_path);

    make_folder(settings.output_dir);
    const std::string log_dir =
        settings.log_dir && !settings.log_dir->empty() ? *settings.log_dir : settings.output_dir;
    make_folder(log_dir);

    const Anonymizer anonymizer(std::nullopt, settings.disabled_groups, std::nullopt, lists);
    auto [out_text, stats] = anonymizer.anonymize(text, hooks);
    hooks.enter(RunPhase::writing);

    const std::string stem = input_stem(settings.input_file);
    const std::string stamp = time_text(clock_());
    const bool empty = text.empty();

    // The log takes the output's counter when it can, so that the two names
    // of one run stay alike.
    const auto [out_path, n] = write_unique(settings.output_dir, stem + "_anonymized_" + stamp, to_utf8(out_text), 1);
    const auto [log_path, m] =
        write_unique(log_dir, stem + "_log_" + stamp, _format_stats_log(stats, clock_(), empty), n);
    (void)m;

    return RunResult{std::move(out_text), out_path, log_path, std::move(stats), empty};
}

}  // namespace nimbrel
