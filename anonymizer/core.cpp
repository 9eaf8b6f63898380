#include "anonymizer/core.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

#include "base/error.h"
#include "base/platform.h"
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

// The folder resources are read from: beside the executable when it runs
// installed, else the build tree's root, which plays the project root.
fs::path resource_root() {
    const fs::path dir = platform::executable_dir();
    std::error_code ec;
    if (!dir.empty() && fs::exists(dir / "nimbrel.packaged", ec)) return dir;
    return fs::path(NIMBREL_BUILD_ROOT);
}

// Copies the seed tree into `to`, file by file, each through a temporary
// sibling and a rename: a reader, another process seeding at the same time,
// or a program that is closed half-way never leaves or sees a half-copied
// file under its final name. Files of the same name are replaced; something
// else standing where a file belongs (a folder, a link) is removed first.
void seed_tree(const fs::path& from, const fs::path& to) {
    auto fail = [&](const fs::path& at, const std::string& why) {
        throw Error("De engine-cache kon niet worden gevuld vanuit " + from.string() + " (" + at.string() + ": " +
                    why + ")");
    };
    std::error_code ec;
    fs::recursive_directory_iterator it(from, ec), end;
    if (ec) fail(from, ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) fail(from, ec.message());
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory(ec)) {
            if (fs::is_symlink(target, ec) || (fs::exists(target, ec) && !fs::is_directory(target, ec)))
                fs::remove(target, ec);
            fs::create_directories(target, ec);
            if (ec || !fs::is_directory(target)) fail(target, ec ? ec.message() : "geen map");
        } else if (it->is_regular_file(ec)) {
            const fs::file_status st = fs::symlink_status(target, ec);
            if (fs::is_directory(st)) fs::remove_all(target, ec);
            std::string reason;
            if (!platform::copy_file_replacing(it->path().string(), target.string(), reason)) fail(target, reason);
        }
    }
}

// The folder below which the per-user cache lies: LOCALAPPDATA, else the
// home folder's AppData/Local; absent when neither is known. An empty value
// counts as unset: it would put the cache below whatever folder the program
// happens to run in.
std::optional<fs::path> user_cache_base() {
    if (const char* v = std::getenv("LOCALAPPDATA"); v && *v) return fs::path(v);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "AppData" / "Local";
    return std::nullopt;
}

}  // namespace

std::string bundled_cache_dir() {
    return (resource_root() / "bundled_assets" / "engine_cache").string();
}

std::string persistent_cache_dir() {
    const std::optional<fs::path> base = user_cache_base();
    if (!base)
        throw Error("Er is geen map voor de engine-cache: LOCALAPPDATA en HOME zijn beide niet ingesteld.");
    const fs::path dir = *base / "VelmoraQuarn" / "Nimbrel" / "engine_cache";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw Error("De map voor de engine-cache kan niet worden aangemaakt: " + dir.string() + " (" + ec.message() + ")");
    return dir.string();
}

std::string ensure_cache_seeded() {
    const fs::path seed = bundled_cache_dir();
    // Without a user folder the engine reads the seed where it lies; nothing
    // is copied into the working folder or anywhere else.
    if (!user_cache_base()) return seed.string();
    const fs::path user = persistent_cache_dir();
    std::error_code ec;
    const bool empty = fs::is_empty(user, ec);
    if (ec) throw Error("De engine-cache kan niet worden gelezen: " + user.string() + " (" + ec.message() + ")");
    if (!fs::is_directory(seed, ec)) return user.string();
    if (!empty) {
        // A copy seeded by an earlier version of the program holds that
        // version's word lists: a newer seed takes its place, so that an
        // update reaches every user. A copy that cannot be read at all is
        // left to the load, which re-seeds it.
        const std::string mine = engine::Lexicon::header_of(engine::lexicon_path_in(user.string()));
        const std::string theirs = engine::Lexicon::header_of(engine::lexicon_path_in(seed.string()));
        if (!mine.empty() && !theirs.empty() && mine != theirs &&
            engine::Lexicon::check_file(engine::lexicon_path_in(seed.string())).empty())
            seed_tree(seed, user);
        return user.string();
    }

    // The copy goes into a temporary sibling, which then takes the empty
    // folder's place in one step: others see the folder empty or complete,
    // never half-filled. When another process got there first, its folder
    // stays and this copy is dropped.
    const fs::path tmp = fs::path(user).concat(".tmp-" + std::to_string(std::random_device{}()) + "-" +
                                               std::to_string(std::random_device{}()));
    try {
        fs::create_directories(tmp);
        seed_tree(seed, tmp);
    } catch (...) {
        fs::remove_all(tmp, ec);
        throw;
    }
    fs::rename(tmp, user, ec);
    if (ec) {
        const std::error_code failed = ec;
        fs::remove_all(tmp, ec);
        if (fs::is_empty(user, ec) || ec)
            throw Error("De engine-cache kon niet worden gevuld: " + user.string() + " (" + failed.message() + ")");
    }
    return user.string();
}

// ---- the shared engine -------------------------------------------------

namespace {

// Constructs the real engine. A per-user lookup file that cannot serve
// (missing, a folder or a device in its place, damaged, of another version)
// is replaced by the seed's, so that a user is not stuck with a broken copy
// for ever. When the load after that still fails, another process was
// replacing the file at the same moment: the load is tried once more.
std::unique_ptr<DeidEngine> make_real_engine(const std::string& cache_path) {
    try {
        return std::make_unique<Engine>(cache_path, false);
    } catch (const engine::LexiconUnusable&) {
        const fs::path seed = bundled_cache_dir();
        std::error_code ec;
        if (fs::equivalent(seed, cache_path, ec)) throw;
        if (!engine::Lexicon::check_file(engine::lexicon_path_in(seed.string())).empty()) throw;
        seed_tree(seed, cache_path);
    }
    try {
        return std::make_unique<Engine>(cache_path, false);
    } catch (const engine::LexiconUnusable&) {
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

std::pair<Text, RunStats> Anonymizer::anonymize(const Text& text) const { return anonymize(text, RunHooks{}); }

std::pair<Text, RunStats> Anonymizer::anonymize(const Text& text, NumberingScope* scope) const {
    return anonymize(text, RunHooks{}, scope);
}

std::pair<Text, RunStats> Anonymizer::anonymize(const Text& text, const RunHooks& hooks,
                                                NumberingScope* scope) const {
    hooks.enter(RunPhase::engine);
    DeidentifyResult result = scope ? engine->deidentify(text, enabled, disabled, &scope->engine)
                                    : engine->deidentify(text, enabled, disabled);
    Text working = std::move(result.deidentified_text);
    hooks.enter(RunPhase::name_lists);
    const auto extra = run_extra_names_stage(working, extra_names_patterns, scope ? &scope->names : nullptr);
    RunStats stats = compute_stats(result);
    for (const auto& [type, count] : extra) stats.add("extra " + type, count);
    return {std::move(working), std::move(stats)};
}

}  // namespace nimbrel
