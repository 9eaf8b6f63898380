#include "anonymizer/utils/alias_pattern.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "base/unicode.h"
#include "anonymizer/utils/name_lists.h"
#include "anonymizer/utils/name_split.h"

namespace nimbrel {

Text alias_key(TextView alias) {
    Text out(alias);
    for (char32_t& c : out) c = c == U'\u2019' ? U'\'' : case_key(c);
    return out;
}

std::optional<TextView> AliasMap::find(TextView key) const {
    const std::optional<std::uint32_t> id = keys_.find(key);
    if (!id || canonical_of_[*id] == kNone) return std::nullopt;
    return canonicals_[canonical_of_[*id]];
}

Text AliasMap::at(TextView key) const {
    const std::optional<TextView> v = find(key);
    if (!v) throw std::out_of_range("unknown alias");
    return Text(*v);
}

std::vector<std::pair<Text, Text>> AliasMap::entries() const {
    std::vector<std::pair<Text, Text>> out;
    out.reserve(size_);
    for (std::uint32_t id = 0; id < keys_.size(); ++id)
        if (canonical_of_[id] != kNone) out.emplace_back(keys_[id], canonicals_[canonical_of_[id]]);
    return out;
}

// The collection map of the builder: alias key -> the canonical names filed
// under it, keys in the order in which they were first created. Canonical
// names are numbered, so two entries are the same text exactly when their
// numbers are equal; per key only what resolving needs is kept: whether it
// holds more than one text, and its smallest text in code-point order.
class AliasMapBuilder {
public:
    // Room for `names` names of `chars` code points in all: each gives one
    // canonical name and up to three keys about twice its length together.
    void reserve(std::size_t names, std::size_t chars) {
        map_.canonicals_.reserve(names, chars);
        map_.keys_.reserve(names * 3 / 2, chars * 2);
        slots_.reserve(names * 3 / 2);
    }

    void add(TextView alias, TextView canonical) {
        const std::uint32_t c = map_.canonicals_.insert(canonical).first;
        const auto [key, fresh] = map_.keys_.insert(alias_key(alias));
        if (fresh) {
            slots_.push_back({c, c, false});
            return;
        }
        Slot& s = slots_[key];
        if (c != s.first) s.multi = true;
        if (map_.canonicals_[c] < map_.canonicals_[s.min]) s.min = c;
    }

    bool empty() const { return slots_.empty(); }

    // Enters every key in the map, or drops it as ambiguous; returns the
    // keys entered, in key order.
    std::vector<std::uint32_t> resolve(bool unique_only, std::vector<Text>& ambiguous) {
        std::vector<std::uint32_t> entered;
        map_.canonical_of_.assign(slots_.size(), AliasMap::kNone);
        for (std::uint32_t id = 0; id < slots_.size(); ++id) {
            if (unique_only && slots_[id].multi) {
                ambiguous.emplace_back(map_.keys_[id]);
                continue;
            }
            map_.canonical_of_[id] = slots_[id].min;
            entered.push_back(id);
        }
        map_.size_ = entered.size();
        std::vector<Slot>().swap(slots_);
        return entered;
    }

    TextView key(std::uint32_t id) const { return map_.keys_[id]; }
    AliasMap& map() { return map_; }

private:
    struct Slot {
        std::uint32_t first;
        std::uint32_t min;
        bool multi;
    };

    AliasMap map_;
    std::vector<Slot> slots_;
};

namespace {

bool long_enough(const Text& alias, long long min_len) {
    return static_cast<long long>(alias.size()) >= min_len;
}

bool blank(const Text& t) {
    return std::all_of(t.begin(), t.end(), [](char32_t c) { return is_whitespace(c); });
}

}  // namespace

std::shared_ptr<const NameAliasPattern> build_name_alias_pattern_from_names(
    const std::vector<Text>& names, const NameAliasOptions& options) {
    AliasMapBuilder coll;
    std::size_t chars = 0;
    for (const Text& name : names) chars += name.size();
    coll.reserve(names.size(), chars);
    bool any_entry = false;
    for (const Text& name : names) {
        if (blank(name)) continue;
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
    std::vector<std::uint32_t> entered = coll.resolve(options.unique_only, out->ambiguous_aliases);
    if (entered.empty()) return nullptr;

    // Longest key first; equally long keys stay in key order.
    std::stable_sort(entered.begin(), entered.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return coll.key(a).size() > coll.key(b).size(); });
    std::vector<TextView> alternatives;
    alternatives.reserve(entered.size());
    for (std::uint32_t id : entered) alternatives.push_back(coll.key(id));
    out->pattern = TermMatcher(alternatives, MatchBoundary::NameChar, Apostrophes::Alike);
    out->alias_to_canonical = std::move(coll.map());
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
