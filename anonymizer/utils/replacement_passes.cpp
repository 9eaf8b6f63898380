#include "anonymizer/utils/replacement_passes.h"

#include "anonymizer/unicode.h"

namespace nimbrel {

namespace {

// The input with each match replaced by replace(match_view), computed in
// left-to-right order.
template <typename Replace>
Text replace_matches(TextView text, const std::vector<TermMatch>& matches, Replace&& replace) {
    if (matches.empty()) return Text(text);
    Text out;
    out.reserve(text.size() + matches.size() * 8);
    std::size_t copied = 0;
    for (const TermMatch& m : matches) {
        out.append(text.substr(copied, m.begin - copied));
        out += replace(text.substr(m.begin, m.end - m.begin));
        copied = m.end;
    }
    out.append(text.substr(copied));
    return out;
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
    const Text t = normalize_entity_type(entity_type);
    return replace_matches(*text, pattern->find_all(*text), [&](TextView found) {
        ctx.count_occurrence(t);
        return ctx.pseudonym_for(t, found);
    });
}

std::optional<Text> vervang_gemiste_namen_typed_with_aliases(
    const std::optional<Text>& text, const std::shared_ptr<const NameAliasPattern>& namepat,
    const std::optional<Text>& entity_type, ExtraNamesContext& ctx) {
    if (!namepat || !text) return text;
    const Text t = normalize_entity_type(entity_type);
    return replace_matches(*text, namepat->find_all(*text), [&](TextView found) {
        const auto it = namepat->alias_to_canonical.find(case_fold(found));
        ctx.count_occurrence(t);
        if (it == namepat->alias_to_canonical.end()) return ctx.pseudonym_for(t, found);
        return ctx.pseudonym_for(t, it->second);
    });
}

std::optional<Text> vervang_gemiste_namen_multi_any(const std::optional<Text>& text,
                                                    const ExtraPatternMap& patterns_by_type,
                                                    ExtraNamesContext& ctx,
                                                    const std::optional<std::vector<std::string>>& order) {
    if (!text) return text;
    std::optional<Text> current = text;
    for (const std::string& type : pass_types(patterns_by_type, order)) {
        const auto it = find_type(patterns_by_type, type);
        if (it == patterns_by_type.end() || !it->second) continue;
        const Text listed = from_utf8(type);
        if (const auto* alias = std::get_if<std::shared_ptr<const NameAliasPattern>>(&*it->second)) {
            current = vervang_gemiste_namen_typed_with_aliases(current, *alias, listed, ctx);
        } else {
            const auto& plain = std::get<std::shared_ptr<const TermPattern>>(*it->second);
            current = vervang_gemiste_namen_typed(current, plain, listed, ctx);
        }
    }
    return current;
}

std::optional<Text> vervang_gemiste_namen_multi(const std::optional<Text>& text,
                                                const TermPatternMap& patterns_by_type,
                                                ExtraNamesContext& ctx,
                                                const std::optional<std::vector<std::string>>& order) {
    if (!text) return text;
    std::optional<Text> current = text;
    for (const std::string& type : pass_types(patterns_by_type, order)) {
        const auto it = find_type(patterns_by_type, type);
        if (it == patterns_by_type.end() || !it->second) continue;
        current = vervang_gemiste_namen_typed(current, it->second, from_utf8(type), ctx);
    }
    return current;
}

std::optional<Text> vervang_gemiste_namen(const std::optional<Text>& text,
                                          const std::shared_ptr<const TermPattern>& pattern,
                                          const Text& label) {
    if (!pattern || !text) return text;
    return replace_matches(*text, pattern->find_all(*text), [&](TextView) { return label; });
}

}  // namespace nimbrel
