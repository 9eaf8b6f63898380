#include "engine/engine.h"

#include <algorithm>

#include "base/error.h"
#include "engine/document.h"
#include "engine/groups.h"
#include "engine/lexicon.h"
#include "engine/recognizer.h"
#include "engine/resolve.h"

namespace nimbrel {

using namespace engine;

namespace {

const RecognizerList& recognizers() {
    static const RecognizerList list = [] {
        RecognizerList l;
        add_pattern_recognizers(l);
        add_entity_recognizers(l);
        return l;
    }();
    return list;
}

GroupMask active_groups(const std::optional<GroupSet>& enabled, const std::optional<GroupSet>& disabled) {
    GroupMask m = ALL_GROUPS;
    if (enabled) {
        m = 0;
        for (const auto& k : *enabled)
            if (auto g = group_from_key(k)) m |= bit(*g);
    }
    if (disabled)
        for (const auto& k : *disabled)
            if (auto g = group_from_key(k)) m &= ~bit(*g);
    return m;
}

}  // namespace

Engine::Engine(const std::string& cache_path, bool build_lookup_data) {
    if (build_lookup_data)
        throw Error("Deze versie bouwt de opzoekgegevens van de engine niet zelf; ze worden meegeleverd.");
    lexicon_ = std::make_unique<Lexicon>(Lexicon::load(lexicon_path_in(cache_path)));
    recognizers();
}

Engine::~Engine() = default;

DeidentifyResult Engine::deidentify(const Text& text, const std::optional<GroupSet>& enabled,
                                    const std::optional<GroupSet>& disabled) const {
    return deidentify(text, enabled, disabled, nullptr);
}

DeidentifyResult Engine::deidentify(const Text& text, const std::optional<GroupSet>& enabled,
                                    const std::optional<GroupSet>& disabled,
                                    NumberingContext* numbering) const {
    const GroupMask active = active_groups(enabled, disabled);
    std::vector<Candidate> finds;
    if (active != 0 && !text.empty()) {
        // Every group is detected, also one that is switched off: its finds
        // keep other groups off their text ("collega Wouter Gelderblom" is no
        // place because it is a name). Only the finds of the groups that run
        // are replaced.
        std::vector<Candidate> candidates;
        {
            // The tokens are let go before the overlaps are resolved: the
            // two never take memory at the same time.
            const Document doc(text);
            KnownNames* known = numbering && numbering->state().carry_names ? &numbering->state().known_names : nullptr;
            const RecognizerContext ctx{doc, *lexicon_, ALL_GROUPS, known};
            for (const auto& r : recognizers()) r->find(ctx, candidates);
        }
        finds = resolve_overlaps(std::move(candidates));
        if (active != ALL_GROUPS)
            finds.erase(std::remove_if(finds.begin(), finds.end(),
                                       [&](const Candidate& c) { return (active & bit(c.group)) == 0; }),
                        finds.end());
    }
    if (numbering) return render(text, finds, numbering->state());
    NumberingState fresh;
    return render(text, finds, fresh);
}

}  // namespace nimbrel
