/*
 * List keys decide which lists feed the person pattern and which the location pattern; the
 * replacement pass then edits the text in place with whatever patterns exist. Pseudonyms and
 * running counts live in the context, which is either local to the call or the caller's own, so
 * the counts returned are the difference between its state before and after the pass.
 */
#include "anonymizer/extra_names_stage.h"

#include "base/unicode.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/name_lists.h"
#include "anonymizer/utils/replacement_passes.h"
#include "anonymizer/utils/term_pattern.h"
#include "anonymizer/utils/text_hash.h"

namespace nimbrel {

namespace {

enum class ListKind { Person, Location, Other };

// List keys compare trimmed and case-folded.
ListKind list_kind(const std::string& key) {
    static const TextSet person_keys = {U"pati\u00ebnt", U"patient", U"persons",
                                        U"persoon", U"employee", U"medewerker"};
    static const TextSet location_keys = {U"locatie", U"locaties", U"location", U"locations"};
    // A key that is not valid UTF-8 counts as Other, so its list is skipped without an error.
    const std::optional<Text> decoded = decode_utf8_strict(key);
    if (!decoded) return ListKind::Other;
    const Text k = case_fold(trim(*decoded));
    if (person_keys.count(k)) return ListKind::Person;
    if (location_keys.count(k)) return ListKind::Location;
    return ListKind::Other;
}

}  // namespace

ExtraPatternMap build_extra_names_patterns(const std::optional<std::string>& extra_names_path,
                                           const std::optional<NameListMap>& extra_names_paths) {
    ExtraPatternMap patterns;
    std::vector<std::optional<std::string>> person_paths;
    std::optional<std::string> location_path;

    if (extra_names_paths) {
        for (const auto& [key, path] : *extra_names_paths) {
            if (path.empty()) continue;
            switch (list_kind(key)) {
                case ListKind::Person: person_paths.emplace_back(path); break;
                // Person lists add up, but only one location list is kept: the last one iterated
                // replaces any before it.
                case ListKind::Location: location_path = path; break;
                case ListKind::Other: break;
            }
        }
    }

    // Patients and employees are merged first, so aliases are judged over
    // both lists together and one person numbering covers them.
    std::shared_ptr<const NameAliasPattern> persons;
    // The single path is a fallback: it is read only when the map gave no person list with a
    // non-empty path.
    if (!person_paths.empty()) {
        persons = build_name_alias_pattern_from_names(merge_name_lists(person_paths));
    } else if (extra_names_path && !extra_names_path->empty()) {
        persons = build_name_alias_pattern(*extra_names_path);
    }
    if (persons) patterns.emplace_back("persoon", ExtraPattern(persons));

    if (location_path) {
        if (auto places = build_namen_pattern(location_path)) patterns.emplace_back("locatie", ExtraPattern(places));
    }
    return patterns;
}

std::vector<std::pair<std::string, long long>> run_extra_names_stage(Text& text, const ExtraPatternMap& patterns,
                                                                     ExtraNamesContext* shared) {
    ExtraNamesContext fresh;
    ExtraNamesContext& ctx = shared ? *shared : fresh;
    // A shared context already holds the counts of earlier texts.
    std::vector<long long> before;
    for (const auto& entry : ctx.occurrences) before.push_back(entry.second);
    if (!patterns.empty()) {
        static const std::vector<std::string> order = {"persoon", "locatie"};
        vervang_gemiste_namen_multi_any_in_place(text, patterns, ctx, order);
    }
    std::vector<std::pair<std::string, long long>> counts;
    for (std::size_t i = 0; i < ctx.occurrences.size(); ++i) {
        // Entries are matched by position, so the context must only append types, never reorder
        // them. With counts of 3 before and 5 after, this call reports 2; a type added during the
        // pass has no earlier count and reports its full number.
        const long long n = ctx.occurrences[i].second - (i < before.size() ? before[i] : 0);
        if (n > 0) counts.emplace_back(to_utf8(ctx.occurrences[i].first), n);
    }
    return counts;
}

}  // namespace nimbrel
