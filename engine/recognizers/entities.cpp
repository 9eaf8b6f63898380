// Registers the recognizer of names, places and institutions. The three
// groups share one scan of the tokens (keys and lexicon flags are looked up
// once per token), and later groups see what earlier ones found. The rule
// families run in the order of FAMILIES below: places (locations.cpp),
// institutions (institutions.cpp, institutions_recall.cpp,
// institutions_context.cpp), names (names.cpp, names_recall.cpp,
// names_roles.cpp, names_initials.cpp, names_staff.cpp); each file lists
// its rules.
#include <algorithm>
#include <bit>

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
    {find_locations, false},      {find_institutions, false}, {find_institutions_recall, false},
    {find_institutions_context, false},
    {find_names, true},           {find_names_recall, true},  {find_names_roles, true},
    {find_names_initials, true},  {find_names_staff, true},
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

namespace nimbrel::engine::dutch {

std::span<const std::uint32_t> capital_words(const Scan& s, EntityState& st) {
    if (st.capitals_listed) return {st.capitals.get(), st.capital_count};
    st.capitals_listed = true;
    const std::size_t n = s.size();
    // There are no more capitals than words, and the last eight shapes read
    // below add at most eight: the list is written without a test of its
    // room, then cut to the text.
    st.capitals = std::make_unique_for_overwrite<std::uint32_t[]>(s.word_tokens().size() + 8);
    std::uint32_t* out = st.capitals.get();
    std::size_t k = 0;
    if (st.plain) {
        for (std::size_t t = s.next_cap(0); t < n; t = s.next_cap(t + 1)) out[k++] = static_cast<std::uint32_t>(t);
    } else {
        // Eight shapes at a time, as Scan::next_shape, but every match of
        // the eight is taken: a zero byte of `x` is a capitalised word,
        // found exactly (no borrow crosses a byte). The padding after the
        // text matches nothing and lets the last eight be read whole.
        static_assert(Scan::PAD >= 8, "the last eight shapes stay in the padding");
        constexpr std::uint64_t ONES = 0x0101010101010101ull, LOW7 = ONES * 0x7F;
        constexpr std::uint64_t MASK = ONES * (SHAPE_KIND | SHAPE_CAP);
        constexpr std::uint64_t VALUE = ONES * (std::uint8_t(TokenKind::word) | SHAPE_CAP);
        for (std::size_t i = 0; i < n; i += 8) {
            const std::uint64_t x = (s.shape_run(i) & MASK) ^ VALUE;
            for (std::uint64_t hit = ~(((x & LOW7) + LOW7) | x | LOW7); hit != 0; hit &= hit - 1)
                out[k++] = static_cast<std::uint32_t>(i + static_cast<std::size_t>(std::countr_zero(hit)) / 8);
        }
        while (k > 0 && out[k - 1] >= n) --k;
    }
    st.capital_count = k;
    return {out, k};
}

void capitals_of(const Scan& s, EntityState& st, std::span<const std::uint32_t> ids, std::vector<std::uint32_t>& out) {
    const std::span<const std::uint32_t> caps = capital_words(s, st);
    out.clear();
    if (st.plain) {
        out.assign(caps.begin(), caps.end());
        return;
    }
    if (st.capital_heads.empty()) {
        st.capital_heads.assign(s.word_ids() + 1, 0);
        st.capital_next = std::make_unique_for_overwrite<std::uint32_t[]>(caps.size() + 1);
        for (std::size_t k = caps.size(); k-- > 0;) {
            std::uint32_t& head = st.capital_heads[s.word_id(caps[k])];
            st.capital_next[k] = head;
            head = static_cast<std::uint32_t>(k + 1);
        }
    }
    for (const std::uint32_t id : ids) {
        if (id >= st.capital_heads.size()) continue;
        for (std::uint32_t k = st.capital_heads[id]; k != 0; k = st.capital_next[k - 1]) out.push_back(caps[k - 1]);
    }
    // The chains of several ids are merged into text order (an id asked
    // twice gives its tokens once).
    if (ids.size() > 1) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

}  // namespace nimbrel::engine::dutch
