// Name alias patterns: every person of a list is recognised under its full
// canonical name, its first part and its last part, and each form found maps
// back to the canonical name, so that all mentions of one person can share
// one pseudonym. A form shared by several persons is, by default, dropped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "anonymizer/utils/extra_pattern.h"
#include "anonymizer/utils/term_matcher.h"
#include "anonymizer/utils/text_interner.h"

namespace nimbrel {

// The key of an alias or of a text found by an alias pattern: case_key of
// every character, with the typographic apostrophe U+2019 as the ASCII one,
// since name splitting writes canonical names with the ASCII apostrophe.
// So a name written in the text exactly as it stands in a list is always
// found, whatever its letters (ß, İ, ı) or apostrophes.
Text alias_key(TextView alias);

struct NameAliasOptions {
    bool include_first = true;  // first parts become aliases
    bool include_last = true;   // last parts become aliases
    bool include_full = true;   // full canonical names become aliases
    bool unique_only = true;    // drop an alias key shared by several canonical names
    long long min_alias_len = 3;  // shorter aliases (code points, before folding) are not added
};

// Alias key -> canonical full name. Keys and names are stored packed, each
// canonical name once, however many aliases lead to it.
class AliasMap {
public:
    std::optional<TextView> find(TextView key) const;
    bool contains(TextView key) const { return find(key).has_value(); }
    // Throws std::out_of_range for an unknown key.
    Text at(TextView key) const;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // All entries, keys in the order in which they were first created.
    std::vector<std::pair<Text, Text>> entries() const;

private:
    friend class AliasMapBuilder;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    TextInterner keys_;                        // every key collected, dropped ones included
    std::vector<std::uint32_t> canonical_of_;  // per key: number of its canonical name, or kNone
    TextInterner canonicals_;
    std::size_t size_ = 0;
};

struct NameAliasPattern {
    // Alternatives: the alias keys (alias_key of the aliases), longest first and,
    // among equally long keys, in the order in which they were first
    // created. Name-character look-behind and look-ahead on either side.
    TermMatcher pattern;
    // Alias key to the canonical full name as written in the list; its keys
    // are exactly the alternatives of `pattern`.
    AliasMap alias_to_canonical;
    // Alias keys dropped because several canonical names shared them, in the
    // order in which they were first created. For inspection only.
    std::vector<Text> ambiguous_aliases;

    std::vector<TermMatch> find_all(TextView text) const { return pattern.find_all(text); }
};

// The alias pattern of `names` (full names, raw or canonical, in order).
// Null when nothing is left to match.
std::shared_ptr<const NameAliasPattern> build_name_alias_pattern_from_names(
    const std::vector<Text>& names, const NameAliasOptions& options = {});

// The alias pattern of the lines of the name list file at `pad`, used as
// they are (not merged). Null for an absent or empty path, a
// file without entries, or nothing to match. Reading errors pass out as
// Error.
std::shared_ptr<const NameAliasPattern> build_name_alias_pattern(
    const std::optional<std::string>& pad, const NameAliasOptions& options = {});

}  // namespace nimbrel
