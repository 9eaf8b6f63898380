// Registers the recognizer of names, places and institutions. The three
// groups share one scan of the tokens (keys and lexicon flags are looked up
// once per token), and later groups see what earlier ones found. The rule
// families run in the order of FAMILIES below: places (locations.cpp),
// institutions (institutions.cpp, institutions_recall.cpp), names
// (names.cpp, names_recall.cpp, names_roles.cpp, names_initials.cpp,
// names_staff.cpp); each file lists its rules.
#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_rules.h"

namespace nimbrel::engine {

namespace dutch {

namespace {

using FindFamily = void (*)(const Scan&, std::vector<Candidate>&, EntityState&);

// The rule families in the order they run; `names` marks the families that
// find persons alone, which are left out when names are not wanted.
struct Family {
    FindFamily find;
    bool names;
};

constexpr Family FAMILIES[] = {
    {find_locations, false},    {find_institutions, false}, {find_institutions_recall, false},
    {find_names, true},         {find_names_recall, true},  {find_names_roles, true},
    {find_names_initials, true}, {find_names_staff, true},
};

}  // namespace

void find_entities(const Scan& scan, std::vector<Candidate>& out, EntityState& state, bool names) {
    for (const Family& f : FAMILIES)
        if (names || !f.names) f.find(scan, out, state);
}

}  // namespace dutch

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
            dutch::find_entities(scan, out, state, true);
            return;
        }
        // Places and institutions also run when only names are wanted: a
        // name inside an address or an institution is not a person find.
        std::vector<Candidate> tmp;
        dutch::find_entities(scan, tmp, state, ctx.wants(Group::names));
        // Names never start inside a street or an institution, also when
        // those groups do not run: their text then passes unchanged.
        for (const Candidate& c : tmp)
            if (ctx.wants(c.group)) out.push_back(c);
    }
};

}  // namespace

void add_entity_recognizers(RecognizerList& list) { list.push_back(std::make_unique<EntityRecognizer>()); }

}  // namespace nimbrel::engine
