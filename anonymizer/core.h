// The anonymization core: the engine's cache folders, the one shared engine
// instance and its warm-up, the run statistics, and the Anonymizer, which
// runs the engine pass followed by the extra-names stage.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "anonymizer/run_hooks.h"
#include "base/text.h"
#include "anonymizer/utils/extra_pattern.h"
#include "anonymizer/utils/pseudonyms.h"
#include "engine/engine.h"

namespace nimbrel {

// Statistics of one run: finds and replacements counted per category text.
struct RunStats {
    // Entries stand in the order in which their category was first counted;
    // consumers sort by key.
    std::vector<std::pair<std::string, long long>> by_type;

    // The sum of all counts; 0 for an empty map.
    long long total() const;

    // Adds `n` to the entry `key`, creating it at the end when new.
    void add(const std::string& key, long long n);
    // The count of `key`, 0 when absent.
    long long get(const std::string& key) const;
};

// Counts the result's finds per tag, in the order of the tags' first
// appearance; a find with an empty tag is skipped; absent annotations give
// an empty RunStats.
RunStats compute_stats(const DeidentifyResult& result);

// The seed cache: <resource root>/bundled_assets/engine_cache. Touches
// nothing on disk. The resource root is the folder of the executable when it
// runs installed (a nimbrel.packaged marker beside it), else the project root
// of the build tree.
std::string bundled_cache_dir();

// The per-user engine cache: $LOCALAPPDATA (or $HOME/AppData/Local when
// unset or empty)/VelmoraQuarn/Nimbrel/engine_cache. Creates it, with its
// parents, on every call. Throws Error when neither variable is set.
std::string persistent_cache_dir();

// Returns persistent_cache_dir(), first copying the seed tree into it when
// the per-user folder is empty and the seed exists. The copy is made in a
// temporary sibling folder that then replaces the empty one in one rename,
// so a process never sees a half-filled cache; when several seed at once,
// the first rename wins and the others drop their copy. When neither LOCALAPPDATA nor HOME is set, returns
// the seed cache itself and copies nothing. (The engine construction
// re-seeds a per-user lookup file that cannot serve.)
std::string ensure_cache_seeded();

// The shared engine, created on the first successful call. A failed creation
// stores nothing; the next call tries again.
DeidEngine& get_engine();

// Runs the warm-up sample through the shared engine once per process. A
// failed warm-up does not count as done.
void warmup_engine();

// The warm-up sample text.
Text warmup_sample();

// Test seams: replace how the shared engine is made (given the per-user
// cache path), and forget the instance and the warm-up state.
using EngineFactory = std::function<std::unique_ptr<DeidEngine>(const std::string& cache_path)>;
void set_engine_factory_for_testing(EngineFactory factory);
void reset_engine_for_testing();

// Numbering that lasts across anonymize calls: the engine's numbers and the
// name lists' pseudonyms. Texts anonymized with one scope, in order, share
// one numbering, as if they were one text. One call at a time.
struct NumberingScope {
    NumberingContext engine;
    ExtraNamesContext names;
};

// One run's pass over a text: the engine, then the extra-names stage.
class Anonymizer {
public:
    // Obtains the shared engine (so an engine failure surfaces here first),
    // then reads the name lists and builds their patterns. Errors of reading
    // a list pass out unchanged.
    Anonymizer(std::optional<GroupSet> enabled = std::nullopt,
               std::optional<GroupSet> disabled = std::nullopt,
               std::optional<std::string> extra_names_path = std::nullopt,
               std::optional<NameListMap> extra_names_paths = std::nullopt);

    // Returns the anonymized text and its statistics. Each call stands alone.
    std::pair<Text, RunStats> anonymize(const Text& text) const;
    // As above, numbering within `scope` when given; the statistics are this
    // call's own.
    std::pair<Text, RunStats> anonymize(const Text& text, NumberingScope* scope) const;
    // As above, entering the phases "engine" and "name_lists" of `hooks` (so
    // a cancel is seen between them).
    std::pair<Text, RunStats> anonymize(const Text& text, const RunHooks& hooks,
                                        NumberingScope* scope = nullptr) const;

    std::optional<GroupSet> enabled;
    std::optional<GroupSet> disabled;
    DeidEngine* engine = nullptr;
    ExtraPatternMap extra_names_patterns;
};

}  // namespace nimbrel
