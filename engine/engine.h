// The de-identification engine for Dutch text.
//
// Engine finds names, places, institutions, dates, ages, identifiers, phone
// numbers, e-mail addresses and URLs and replaces each find by a numbered
// text such as "{PERSOON-1}". The core talks to it through DeidEngine, so
// that tests can put a fake in its place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace nimbrel {

// A set of group keys (keys of FILTER_GROUPS).
using GroupSet = std::set<std::string>;

// One find: code-point offsets [start, end) into the input, the text found,
// its tag ("persoon", "datum", ...), its group key ("names", "dates", ...)
// and the name of the engine rule that made it ("name_after_trigger"; it
// refers to text that lives as long as the program).
struct Annotation {
    std::size_t start = 0;
    std::size_t end = 0;
    Text text;
    std::string tag;
    std::string group;
    std::string_view rule = {};
};

struct DeidentifyResult {
    Text deidentified_text;
    // Absent counts as a result without finds.
    std::optional<std::vector<Annotation>> annotations;
};

namespace engine {
struct NumberingState;
}

// Numbers handed out by the engine that last across deidentify calls: the
// notes of one patient passed with one context share their numbers, so the
// same person is {PERSOON-1} in all of them. A context grows with every call
// and serves one call at a time.
class NumberingContext {
public:
    NumberingContext();
    ~NumberingContext();
    NumberingContext(NumberingContext&&) noexcept;
    NumberingContext& operator=(NumberingContext&&) noexcept;

    // Whether the names found in earlier calls count as found before for
    // the rule of later mentions, as in one long text: a surname found with
    // its given name in one call is found again standing alone in a later
    // call. Off unless set; the pieces of one long text set it.
    void set_carry_names(bool on);

    engine::NumberingState& state();

private:
    std::unique_ptr<engine::NumberingState> state_;
};

class DeidEngine {
public:
    virtual ~DeidEngine() = default;

    // Returns the text with every find replaced, and the finds in text order.
    // A group in `disabled` is not detected; when `enabled` is present, only
    // its groups run. Keeps no state from one call to the next; one call at
    // a time.
    virtual DeidentifyResult deidentify(const Text& text,
                                        const std::optional<GroupSet>& enabled,
                                        const std::optional<GroupSet>& disabled) const = 0;

    // As above, numbering within `numbering` when it is given, so that the
    // numbers continue those of earlier calls with the same context. An
    // engine without numbers of its own ignores the context.
    virtual DeidentifyResult deidentify(const Text& text,
                                        const std::optional<GroupSet>& enabled,
                                        const std::optional<GroupSet>& disabled,
                                        NumberingContext* numbering) const {
        return deidentify(text, enabled, disabled);
    }
};

namespace engine {
class Lexicon;
}

class Engine final : public DeidEngine {
public:
    // Loads the prebuilt lookup file from `cache_path` (build_lookup_data
    // false). Throws Error when the file is missing, damaged or of another
    // format version. The lookup file is produced by the project's build;
    // build_lookup_data true is refused with Error.
    Engine(const std::string& cache_path, bool build_lookup_data = false);
    ~Engine() override;

    DeidentifyResult deidentify(const Text& text,
                                const std::optional<GroupSet>& enabled,
                                const std::optional<GroupSet>& disabled) const override;
    DeidentifyResult deidentify(const Text& text,
                                const std::optional<GroupSet>& enabled,
                                const std::optional<GroupSet>& disabled,
                                NumberingContext* numbering) const override;

private:
    std::unique_ptr<engine::Lexicon> lexicon_;
};

}  // namespace nimbrel
