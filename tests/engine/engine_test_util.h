// Shared by the engine's tests: one engine and one lexicon on the build's
// lookup file, and what one group finds in a text.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/lexicon.h"
#include "support/test_support.h"

namespace nimbrel::testing {

inline const Engine& test_engine() {
    static const Engine engine(NIMBREL_BUILD_ROOT "/bundled_assets/engine_cache");
    return engine;
}

// The lexicon of the build's lookup file, for tests of the scan and the
// rule families below the engine.
inline const engine::Lexicon& lookup_data() {
    static const engine::Lexicon lex =
        engine::Lexicon::load(engine::lexicon_path_in(NIMBREL_BUILD_ROOT "/bundled_assets/engine_cache"));
    return lex;
}

// The texts found for `group` in `text` (UTF-8), in text order. By default
// only that group runs; with `all_groups` every group runs and only the finds
// of `group` are kept, so that a longer find of another group can win.
inline std::vector<std::string> finds_of(const std::string& text, const std::string& group,
                                         bool all_groups = false) {
    const auto result = all_groups ? test_engine().deidentify(T(text), std::nullopt, std::nullopt)
                                   : test_engine().deidentify(T(text), GroupSet{group}, std::nullopt);
    std::vector<std::string> out;
    if (result.annotations)
        for (const auto& a : *result.annotations)
            if (a.group == group) out.push_back(U8(a.text));
    return out;
}

// One row of a table: a text and what the group must find in it.
struct Case {
    std::string text;
    std::vector<std::string> expected;
};

inline void check_finds(const std::string& group, const std::vector<Case>& table, bool all_groups = false) {
    for (const auto& c : table) EXPECT_EQ(finds_of(c.text, group, all_groups), c.expected) << "in: " << c.text;
}

// Look-alikes and traps: the group must find nothing in any of them.
inline void check_no_finds(const std::string& group, const std::vector<std::string>& texts,
                           bool all_groups = false) {
    for (const auto& t : texts)
        EXPECT_EQ(finds_of(t, group, all_groups), std::vector<std::string>{}) << "in: " << t;
}

// The replaced text with every group on.
inline std::string replaced(const std::string& text) {
    return U8(test_engine().deidentify(T(text), std::nullopt, std::nullopt).deidentified_text);
}

}  // namespace nimbrel::testing
