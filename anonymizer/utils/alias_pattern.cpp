#include "anonymizer/utils/alias_pattern.h"

#include <algorithm>
#include <cstdint>

#include "anonymizer/unicode.h"
#include "anonymizer/utils/name_lists.h"
#include "anonymizer/utils/name_split.h"

namespace nimbrel {

namespace {

// Alias key -> the canonical names filed under it. Keys keep the order in
// which they were first created. Canonical names are interned, so two
// entries are the same text exactly when their indices are equal; per key
// only what resolving needs is kept: whether it holds more than one text,
// and its smallest text in code-point order.
class AliasCollection {
public:
    void add(TextView alias, const Text& canonical) {
        const std::uint32_t c = intern(canonical);
        Text key = case_fold(alias);
        auto [it, fresh] = key_index_.try_emplace(std::move(key), static_cast<std::uint32_t>(slots_.size()));
        if (fresh) {
            keys_.push_back(&it->first);
            slots_.push_back({c, c, false});
            return;
        }
        Slot& s = slots_[it->second];
        if (c != s.first) s.multi = true;
        if (canon_[c] < canon_[s.min]) s.min = c;
    }

    bool empty() const { return slots_.empty(); }
    std::size_t size() const { return slots_.size(); }
    const Text& key(std::size_t i) const { return *keys_[i]; }
    bool ambiguous(std::size_t i) const { return slots_[i].multi; }
    const Text& smallest(std::size_t i) const { return canon_[slots_[i].min]; }

private:
    struct Slot {
        std::uint32_t first;
        std::uint32_t min;
        bool multi;
    };

    std::uint32_t intern(const Text& canonical) {
        auto [it, fresh] = canon_index_.try_emplace(canonical, static_cast<std::uint32_t>(canon_.size()));
        if (fresh) canon_.push_back(canonical);
        return it->second;
    }

    TextMap<std::uint32_t> key_index_;
    std::vector<const Text*> keys_;  // into key_index_ (node-based, stable)
    std::vector<Slot> slots_;
    TextMap<std::uint32_t> canon_index_;
    std::vector<Text> canon_;
};

bool long_enough(const Text& alias, long long min_len) {
    return static_cast<long long>(alias.size()) >= min_len;
}

}  // namespace

std::shared_ptr<const NameAliasPattern> build_name_alias_pattern_from_names(
    const std::vector<Text>& names, const NameAliasOptions& options) {
    AliasCollection coll;
    bool any_entry = false;
    for (const Text& name : names) {
        if (trim(name).empty()) continue;
        any_entry = true;
        const NameSplit s = split_dutch_full_name(name);
        if (s.canonical.empty()) continue;
        if (options.include_full && long_enough(s.canonical, options.min_alias_len))
            coll.add(s.canonical, s.canonical);
        if (options.include_first && !s.first_part.empty() && long_enough(s.first_part, options.min_alias_len))
            coll.add(s.first_part, s.canonical);
        if (options.include_last && !s.last_part.empty() && long_enough(s.last_part, options.min_alias_len))
            coll.add(s.last_part, s.canonical);
    }
    if (!any_entry || coll.empty()) return nullptr;

    auto out = std::make_shared<NameAliasPattern>();
    std::vector<Text> alternatives;  // in key order for now
    out->alias_to_canonical.reserve(coll.size());
    for (std::size_t i = 0; i < coll.size(); ++i) {
        if (options.unique_only && coll.ambiguous(i)) {
            out->ambiguous_aliases.push_back(coll.key(i));
            continue;
        }
        out->alias_to_canonical.emplace(coll.key(i), coll.smallest(i));
        alternatives.push_back(coll.key(i));
    }
    if (alternatives.empty()) return nullptr;

    std::stable_sort(alternatives.begin(), alternatives.end(),
                     [](const Text& a, const Text& b) { return a.size() > b.size(); });
    out->pattern = TermMatcher(std::move(alternatives), MatchBoundary::NameChar);
    return out;
}

std::shared_ptr<const NameAliasPattern> build_name_alias_pattern(
    const std::optional<std::string>& pad, const NameAliasOptions& options) {
    if (!pad || pad->empty()) return nullptr;
    std::optional<std::vector<Text>> lines = read_name_list_lines(*pad);
    if (!lines || lines->empty()) return nullptr;
    return build_name_alias_pattern_from_names(*lines, options);
}

}  // namespace nimbrel
