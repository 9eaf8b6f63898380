/*
 * Gives each distinct term a numbered placeholder per entity type. A term is reduced to a key and
 * looked up in the type's mapping; only an unknown key raises the type's counter and stores a new
 * pseudonym. Occurrences are tallied separately, by an explicit call.
 */
#include "anonymizer/utils/pseudonyms.h"

#include <string>

#include "base/unicode.h"

namespace nimbrel {

Text normalize_entity_type(const std::optional<Text>& entity_type) {
    static const Text kDefault = U"persoon";
    const Text& t = (!entity_type || entity_type->empty()) ? kDefault : *entity_type;
    return to_lower(trim(t));
}

Text term_key(TextView term) {
    std::size_t b = 0, e = term.size();
    while (b < e && is_whitespace(term[b])) ++b;
    while (e > b && is_whitespace(term[e - 1])) --e;
    // Case keys first, so that every spelling the list patterns match as one
    // (the dotted and dotless I among them) also shares one pseudonym.
    return case_fold(case_key(term.substr(b, e - b)));
}

Text format_pseudonym(TextView normalized_type, long long number) {
    std::string digits = std::to_string(number);
    // Padding only widens: 7 under "persoon" gives <PERSOON_007>, while 1234 keeps its four
    // digits.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    Text out = U"<";
    out += to_upper(normalized_type);
    out += U'_';
    for (char d : digits) out.push_back(static_cast<char32_t>(d));
    out += U'>';
    return out;
}

Text ExtraNamesContext::pseudonym_for(const std::optional<Text>& entity_type, TextView term) {
    return pseudonym_for_normalized(normalize_entity_type(entity_type), term);
}

const Text& ExtraNamesContext::pseudonym_for_normalized(const Text& t, TextView term) {
    TextMap<Text>& by_key = mapping[t];
    Text key = term_key(term);
    // The look-up comes before the counter is raised, so a repeated term uses up no number and
    // numbering runs from 1 without gaps. Stored entries are not overwritten here, which keeps
    // earlier pseudonyms stable.
    if (auto it = by_key.find(key); it != by_key.end()) return it->second;
    const long long n = ++counters[t];
    return by_key.emplace(std::move(key), format_pseudonym(t, n)).first->second;
}

long long ExtraNamesContext::counter(const Text& normalized_type) const {
    // Uses find, since operator[] would add an entry for a type that was merely asked about.
    auto it = counters.find(normalized_type);
    return it == counters.end() ? 0 : it->second;
}

long long ExtraNamesContext::occurrences_of(const Text& normalized_type) const {
    for (const auto& [type, n] : occurrences)
        if (type == normalized_type) return n;
    return 0;
}

void ExtraNamesContext::count_occurrences(const Text& normalized_type, long long n) {
    // A linear search over a vector keeps the types in first-counted order, which a hash map would
    // lose.
    for (auto& [type, count] : occurrences) {
        if (type == normalized_type) {
            count += n;
            return;
        }
    }
    occurrences.emplace_back(normalized_type, n);
}

}  // namespace nimbrel
