// Registers the recognizer of names, places and institutions. The three
// groups share one scan of the tokens (keys and lexicon flags are looked up
// once per token), and later groups see what earlier ones found.
#include "engine/recognizers/entities_impl.h"

#include <algorithm>
#include <cstdint>

namespace nimbrel::engine {

namespace {

class EntityRecognizer final : public Recognizer {
public:
    GroupMask groups() const override {
        return bit(Group::names) | bit(Group::locations) | bit(Group::institutions);
    }

    void find(const RecognizerContext& ctx, std::vector<Candidate>& out) const override {
        dutch::Scan scan(ctx.doc, ctx.lexicon);
        dutch::EntityState state;
        // Places and institutions also run when only names are wanted: a
        // name inside an address or an institution is not a person find.
        std::vector<Candidate> tmp;
        dutch::find_locations(scan, tmp, state);
        dutch::find_institutions(scan, tmp, state);
        const std::size_t n_inst = tmp.size();
        if (ctx.wants(Group::names)) dutch::find_names(scan, tmp, state);
        // A place or institution that does not run as a group in this call
        // still shields the names inside it: its text passes unchanged.
        std::vector<std::pair<std::size_t, std::size_t>> shields;
        for (std::size_t k = 0; k < n_inst; ++k)
            if (!ctx.wants(tmp[k].group)) shields.emplace_back(tmp[k].start, tmp[k].end);
        std::sort(shields.begin(), shields.end());
        std::vector<std::size_t> reach(shields.size());
        for (std::size_t k = 0; k < shields.size(); ++k)
            reach[k] = std::max(k ? reach[k - 1] : 0, shields[k].second);
        for (std::size_t k = 0; k < tmp.size(); ++k) {
            const Candidate& c = tmp[k];
            if (!ctx.wants(c.group)) continue;
            if (k >= n_inst && !shields.empty()) {
                // Shields are sorted by start; the one starting last at or
                // before c.start is the only one that can hold c (they may
                // overlap, so also check the longest reach so far).
                auto it = std::upper_bound(shields.begin(), shields.end(), std::make_pair(c.start, SIZE_MAX));
                if (it != shields.begin() && reach[static_cast<std::size_t>(it - shields.begin()) - 1] >= c.end)
                    continue;
            }
            out.push_back(c);
        }
    }
};

}  // namespace

void add_entity_recognizers(RecognizerList& list) { list.push_back(std::make_unique<EntityRecognizer>()); }

}  // namespace nimbrel::engine
