#include "anonymizer/core.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "anonymizer/error.h"
#include "anonymizer/extra_names_stage.h"
#include "engine/lexicon.h"

#ifndef NIMBREL_BUILD_ROOT
#define NIMBREL_BUILD_ROOT "."
#endif

namespace fs = std::filesystem;

namespace nimbrel {

// ---- statistics --------------------------------------------------------

long long RunStats::total() const {
    long long t = 0;
    for (const auto& [k, n] : by_type) t += n;
    return t;
}

void RunStats::add(const std::string& key, long long n) {
    for (auto& [k, v] : by_type)
        if (k == key) {
            v += n;
            return;
        }
    by_type.emplace_back(key, n);
}

long long RunStats::get(const std::string& key) const {
    for (const auto& [k, v] : by_type)
        if (k == key) return v;
    return 0;
}

RunStats compute_stats(const DeidentifyResult& result) {
    RunStats stats;
    if (!result.annotations) return stats;
    for (const auto& a : *result.annotations)
        if (!a.tag.empty()) stats.add(a.tag, 1);
    return stats;
}

// ---- cache folders -----------------------------------------------------

namespace {

fs::path executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The folder resources are read from: beside the executable when it runs
// installed, else the build tree's root, which plays the project root.
fs::path resource_root() {
    const fs::path dir = executable_dir();
    std::error_code ec;
    if (!dir.empty() && fs::exists(dir / "nimbrel.packaged", ec)) return dir;
    return fs::path(NIMBREL_BUILD_ROOT);
}

void copy_tree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec)
        throw Error("De engine-cache kon niet worden gevuld vanuit " + from.string() + ": " + ec.message());
}

}  // namespace

std::string bundled_cache_dir() {
    return (resource_root() / "bundled_assets" / "engine_cache").string();
}

std::string persistent_cache_dir() {
    fs::path base;
    // An empty value counts as unset: it would put the cache below whatever
    // folder the program happens to run in.
    if (const char* v = std::getenv("LOCALAPPDATA"); v && *v) {
        base = v;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home ? home : ".") / "AppData" / "Local";
    }
    const fs::path dir = base / "VelmoraQuarn" / "Nimbrel" / "engine_cache";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw Error("De map voor de engine-cache kan niet worden aangemaakt: " + dir.string() + " (" + ec.message() + ")");
    return dir.string();
}

std::string ensure_cache_seeded() {
    const fs::path seed = bundled_cache_dir();
    const fs::path user = persistent_cache_dir();
    std::error_code ec;
    const bool empty = fs::is_empty(user, ec);
    if (ec) throw Error("De engine-cache kan niet worden gelezen: " + user.string() + " (" + ec.message() + ")");
    if (empty && fs::is_directory(seed, ec)) copy_tree(seed, user);
    return user.string();
}

// ---- the shared engine -------------------------------------------------

namespace {

// Constructs the real engine. A per-user lookup file that is damaged or of
// another version than the seed's is replaced by the seed's once, so that a
// user is not stuck with a broken copy for ever.
std::unique_ptr<DeidEngine> make_real_engine(const std::string& cache_path) {
    try {
        return std::make_unique<Engine>(cache_path, false);
    } catch (const engine::LexiconUnusable&) {
        const fs::path seed = bundled_cache_dir();
        if (!engine::Lexicon::check_file(engine::lexicon_path_in(seed.string())).empty()) throw;
        copy_tree(seed, cache_path);
        return std::make_unique<Engine>(cache_path, false);
    }
}

struct EngineSlot {
    std::mutex mutex;
    std::unique_ptr<DeidEngine> instance;
    EngineFactory factory;
    std::atomic<bool> warm{false};
};

EngineSlot& slot() {
    static EngineSlot s;
    return s;
}

}  // namespace

DeidEngine& get_engine() {
    EngineSlot& s = slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.instance) {
        const std::string cache = ensure_cache_seeded();
        auto made = s.factory ? s.factory(cache) : make_real_engine(cache);
        if (!made) throw Error("De engine kon niet worden aangemaakt.");
        s.instance = std::move(made);
    }
    return *s.instance;
}

Text warmup_sample() {
    return from_utf8(
        "Op 1 januari 2020 had Jan Jansen een afspraak in Groningen. Bel 0612345678 of mail "
        "jan.jansen@voorbeeld.nl. BSN 123456782.");
}

void warmup_engine() {
    EngineSlot& s = slot();
    if (s.warm.load()) return;
    DeidEngine& engine = get_engine();
    const DeidentifyResult r = engine.deidentify(warmup_sample(), std::nullopt, GroupSet{});
    (void)r.deidentified_text;
    s.warm.store(true);
}

void set_engine_factory_for_testing(EngineFactory factory) {
    EngineSlot& s = slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.factory = std::move(factory);
}

void reset_engine_for_testing() {
    EngineSlot& s = slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.instance.reset();
    s.warm.store(false);
}

// ---- Anonymizer --------------------------------------------------------

Anonymizer::Anonymizer(std::optional<GroupSet> enabled_, std::optional<GroupSet> disabled_,
                       std::optional<std::string> extra_names_path,
                       std::optional<NameListMap> extra_names_paths)
    : enabled(std::move(enabled_)), disabled(std::move(disabled_)) {
    engine = &get_engine();
    extra_names_patterns = build_extra_names_patterns(extra_names_path, extra_names_paths);
}

std::pair<Text, RunStats> Anonymizer::anonymize(const Text& text) const {
    return anonymize(text, RunHooks{});
}

std::pair<Text, RunStats> Anonymizer::anonymize(const Text& text, const RunHooks& hooks) const {
    hooks.enter(RunPhase::engine);
    DeidentifyResult result = engine->deidentify(text, enabled, disabled);
    Text working = std::move(result.deidentified_text);
    hooks.enter(RunPhase::name_lists);
    const auto extra = run_extra_names_stage(working, extra_names_patterns);
    RunStats stats = compute_stats(result);
    for (const auto& [type, count] : extra) stats.add("extra " + type, count);
    return {std::move(working), std::move(stats)};
}

}  // namespace nimbrel
