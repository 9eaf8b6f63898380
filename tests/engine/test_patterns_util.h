// Shared by the pattern-group tests: one engine on the build's lookup file,
// and the texts that one group finds in a text when only that group runs.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/test_support.h"

namespace nimbrel::testing {

inline const Engine& pattern_engine() {
    static const Engine engine(NIMBREL_BUILD_ROOT "/bundled_assets/engine_cache");
    return engine;
}

// The finds of `group` in `text` (UTF-8), in text order, with only that
// group enabled.
inline std::vector<std::string> finds(const std::string& text, const std::string& group) {
    const auto result = pattern_engine().deidentify(T(text), GroupSet{group}, std::nullopt);
    std::vector<std::string> out;
    if (result.annotations)
        for (const auto& a : *result.annotations) out.push_back(U8(a.text));
    return out;
}

// One row of a table: a text and what the group must find in it (nothing
// for a look-alike).
struct Case {
    std::string text;
    std::vector<std::string> expected;
};

inline void check_table(const std::string& group, const std::vector<Case>& table) {
    for (const auto& c : table) EXPECT_EQ(finds(c.text, group), c.expected) << "in: " << c.text;
}

// Look-alikes: the group must find nothing in any of them.
inline void check_none(const std::string& group, const std::vector<std::string>& texts) {
    for (const auto& t : texts) EXPECT_EQ(finds(t, group), std::vector<std::string>{}) << "in: " << t;
}

}  // namespace nimbrel::testing
