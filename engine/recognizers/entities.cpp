// Registers the recognizer of names, places and institutions. The three
// groups share one scan of the tokens (keys and lexicon flags are looked up
// once per token), and later groups see what earlier ones found. The rule
// families run in this order: places (locations.cpp), institutions
// (institutions.cpp, institutions_recall.cpp, institutions_context.cpp), names (names.cpp,
// names_recall.cpp, names_initials.cpp); each file lists its rules.
#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_rules.h"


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
        state.known_names = ctx.known_names;
        // Room for about one find per 16 tokens, so that the vector is not
        // copied as it grows.
        out.reserve(out.size() + ctx.doc.size() / 16);
        if (ctx.wants(Group::names) && ctx.wants(Group::locations) && ctx.wants(Group::institutions)) {
            // Every find is kept: they go straight to `out`, in the same order.
            dutch::find_locations(scan, out, state);
            dutch::find_institutions(scan, out, state);
            dutch::find_institutions_recall(scan, out, state);
            dutch::find_institutions_context(scan, out, state);
            dutch::find_names(scan, out, state);
            dutch::find_names_recall(scan, out, state);
            dutch::find_names_initials(scan, out, state);
            return;
        }
        // Places and institutions also run when only names are wanted: a
        // name inside an address or an institution is not a person find.
        std::vector<Candidate> tmp;
        dutch::find_locations(scan, tmp, state);
        dutch::find_institutions(scan, tmp, state);
        dutch::find_institutions_recall(scan, tmp, state);
        dutch::find_institutions_context(scan, tmp, state);
        if (ctx.wants(Group::names)) dutch::find_names(scan, tmp, state);
        if (ctx.wants(Group::names)) dutch::find_names_recall(scan, tmp, state);
        if (ctx.wants(Group::names)) dutch::find_names_initials(scan, tmp, state);
        // Names never start inside a street or an institution, also when
        // those groups do not run: their text then passes unchanged.
        for (const Candidate& c : tmp)
            if (ctx.wants(c.group)) out.push_back(c);
    }
};

}  // namespace

void add_entity_recognizers(RecognizerList& list) { list.push_back(std::make_unique<EntityRecognizer>()); }

}  // namespace nimbrel::engine
