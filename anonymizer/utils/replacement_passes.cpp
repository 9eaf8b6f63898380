#include "anonymizer/utils/replacement_passes.h"

#include <string_view>
#include <unordered_map>

#include "base/unicode.h"

namespace nimbrel {

namespace {

// Replaces the matched stretches of `text` by their replacements, in place.
// Matches are sorted and do not overlap; reps[i] belongs to matches[i].
//
// When the result fits in the text's capacity, the stretches between
// matches move by the running difference in length to their left: those
// that move left first, left to right; those that move right then, right to
// left; the replacements are written last. No stretch is overwritten before
// it has been moved, and no second buffer is needed.
void replace_in_place(Text& text, const std::vector<TermMatch>& matches, const std::vector<const Text*>& reps) {
    if (matches.empty()) return;
    const std::size_t n = text.size();
    const std::size_t k = matches.size();

    // shift[i]: displacement of the stretch after match i-1 (stretch 0 lies
    // before the first match and never moves).
    std::vector<std::ptrdiff_t> shift(k + 1, 0);
    for (std::size_t i = 0; i < k; ++i) {
        shift[i + 1] = shift[i] + static_cast<std::ptrdiff_t>(reps[i]->size()) -
                       static_cast<std::ptrdiff_t>(matches[i].end - matches[i].begin);
    }
    const std::size_t new_size = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n) + shift[k]);

    if (new_size > text.capacity()) {
        // A new buffer is needed anyway: assemble the result in it, with
        // room for a later pass to grow in place.
        Text out;
        out.reserve(new_size + new_size / 8);
        std::size_t copied = 0;
        for (std::size_t i = 0; i < k; ++i) {
            out.append(text, copied, matches[i].begin - copied);
            out.append(*reps[i]);
            copied = matches[i].end;
        }
        out.append(text, copied, n - copied);
        text.swap(out);
        return;
    }

    if (new_size > n) text.resize(new_size);
    char32_t* d = text.data();
    auto stretch_begin = [&](std::size_t i) { return matches[i - 1].end; };
    auto stretch_end = [&](std::size_t i) { return i < k ? matches[i].begin : n; };
    auto move_stretch = [&](std::size_t i) {
        const std::size_t b = stretch_begin(i), e = stretch_end(i);
        if (e > b) Text::traits_type::move(d + b + shift[i], d + b, e - b);
    };
    for (std::size_t i = 1; i <= k; ++i)
        if (shift[i] < 0) move_stretch(i);
    for (std::size_t i = k; i >= 1; --i)
        if (shift[i] > 0) move_stretch(i);
    for (std::size_t i = 0; i < k; ++i) {
        const Text& r = *reps[i];
        Text::traits_type::copy(d + matches[i].begin + shift[i], r.data(), r.size());
    }
    if (new_size < n) text.resize(new_size);
}

// Pseudonyms of one pass, memoised per matched text: a text that occurs
// again gets the answer of its first occurrence, which is what the
// context would give it anyway (entries never change once made).
class PassReplacements {
public:
    PassReplacements(TextView text, const std::vector<TermMatch>& matches) : text_(text), matches_(matches) {
        reps_.reserve(matches.size());
    }

    template <typename Compute>
    void fill(Compute&& compute) {
        for (const TermMatch& m : matches_) {
            const TextView found = text_.substr(m.begin, m.end - m.begin);
            auto [it, fresh] = memo_.try_emplace(found, nullptr);
            if (fresh) it->second = &compute(found);
            reps_.push_back(it->second);
        }
    }

    const std::vector<const Text*>& reps() const { return reps_; }

private:
    TextView text_;
    const std::vector<TermMatch>& matches_;
    std::unordered_map<TextView, const Text*> memo_;
    std::vector<const Text*> reps_;
};

// One typed pass: every match is counted under the normalised type and
// replaced by the pseudonym of key_of(matched text).
template <typename KeyOf>
void pass_in_place(Text& text, const std::vector<TermMatch>& matches, const std::optional<Text>& entity_type,
                   ExtraNamesContext& ctx, KeyOf&& key_of) {
    if (matches.empty()) return;
    const Text t = normalize_entity_type(entity_type);
    const Text key_type = normalize_entity_type(t);  // what pseudonym_for makes of t
    PassReplacements reps(text, matches);
    reps.fill([&](TextView found) -> const Text& { return ctx.pseudonym_for_normalized(key_type, key_of(found)); });
    ctx.count_occurrences(t, static_cast<long long>(matches.size()));
    replace_in_place(text, matches, reps.reps());
}

void typed_in_place(Text& text, const TermPattern& pattern, const std::optional<Text>& entity_type,
                    ExtraNamesContext& ctx) {
    pass_in_place(text, pattern.find_all(text), entity_type, ctx, [](TextView found) { return found; });
}

// The key of an alias match is its person's canonical name, or the matched
// text itself when the alias has no entry.
void aliases_in_place(Text& text, const NameAliasPattern& namepat, const std::optional<Text>& entity_type,
                      ExtraNamesContext& ctx) {
    pass_in_place(text, namepat.find_all(text), entity_type, ctx, [&](TextView found) {
        const std::optional<TextView> canonical = namepat.alias_to_canonical.find(alias_key(found));
        return canonical ? *canonical : found;
    });
}

template <typename Map>
auto find_type(const Map& map, const std::string& type) {
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->first == type) return it;
    return map.end();
}

template <typename Map>
std::vector<std::string> pass_types(const Map& map, const std::optional<std::vector<std::string>>& order) {
    if (order) return *order;
    std::vector<std::string> types;
    for (const auto& entry : map) types.push_back(entry.first);
    return types;
}

}  // namespace

std::optional<Text> vervang_gemiste_namen_typed(const std::optional<Text>& text,
                                                const std::shared_ptr<const TermPattern>& pattern,
                                                const std::optional<Text>& entity_type,
                                                ExtraNamesContext& ctx) {
    if (!pattern || !text) return text;
    Text out = *text;
    typed_in_place(out, *pattern, entity_type, ctx);
    return out;
}

std::optional<Text> vervang_gemiste_namen_typed_with_aliases(
    const std::optional<Text>& text, const std::shared_ptr<const NameAliasPattern>& namepat,
    const std::optional<Text>& entity_type, ExtraNamesContext& ctx) {
    if (!namepat || !text) return text;
    Text out = *text;
    aliases_in_place(out, *namepat, entity_type, ctx);
    return out;
}

void vervang_gemiste_namen_multi_any_in_place(Text& text, const ExtraPatternMap& patterns_by_type,
                                              ExtraNamesContext& ctx,
                                              const std::optional<std::vector<std::string>>& order) {
    for (const std::string& type : pass_types(patterns_by_type, order)) {
        const auto it = find_type(patterns_by_type, type);
        if (it == patterns_by_type.end() || !it->second) continue;
        const Text listed = from_utf8(type);
        if (const auto* alias = std::get_if<std::shared_ptr<const NameAliasPattern>>(&*it->second)) {
            if (*alias) aliases_in_place(text, **alias, listed, ctx);
        } else {
            const auto& plain = std::get<std::shared_ptr<const TermPattern>>(*it->second);
            if (plain) typed_in_place(text, *plain, listed, ctx);
        }
    }
}

std::optional<Text> vervang_gemiste_namen_multi_any(const std::optional<Text>& text,
                                                    const ExtraPatternMap& patterns_by_type,
                                                    ExtraNamesContext& ctx,
                                                    const std::optional<std::vector<std::string>>& order) {
    if (!text) return text;
    Text out = *text;
    vervang_gemiste_namen_multi_any_in_place(out, patterns_by_type, ctx, order);
    return out;
}

std::optional<Text> vervang_gemiste_namen_multi(const std::optional<Text>& text,
                                                const TermPatternMap& patterns_by_type,
                                                ExtraNamesContext& ctx,
                                                const std::optional<std::vector<std::string>>& order) {
    if (!text) return text;
    Text out = *text;
    for (const std::string& type : pass_types(patterns_by_type, order)) {
        const auto it = find_type(patterns_by_type, type);
        if (it == patterns_by_type.end() || !it->second) continue;
        typed_in_place(out, *it->second, from_utf8(type), ctx);
    }
    return out;
}

std::optional<Text> vervang_gemiste_namen(const std::optional<Text>& text,
                                          const std::shared_ptr<const TermPattern>& pattern,
                                          const Text& label) {
    if (!pattern || !text) return text;
    Text out = *text;
    const std::vector<TermMatch> matches = pattern->find_all(out);
    replace_in_place(out, matches, std::vector<const Text*>(matches.size(), &label));
    return out;
}

}  // namespace nimbrel
