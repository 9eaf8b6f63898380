// Small helpers for the name-list tests.
#pragma once

#include <string>
#include <vector>

#include "anonymizer/utils/term_matcher.h"
#include "support/test_support.h"

namespace nimbrel::testing {

// The matched stretches of `text`, as UTF-8, left to right.
inline std::vector<std::string> matched(const TermMatcher& m, const std::string& text) {
    const Text t = T(text);
    std::vector<std::string> out;
    for (const TermMatch& x : m.find_all(t)) out.push_back(U8(t.substr(x.begin, x.end - x.begin)));
    return out;
}

inline std::vector<Text> texts(std::initializer_list<const char*> items) {
    std::vector<Text> out;
    for (const char* s : items) out.push_back(T(s));
    return out;
}

inline std::vector<std::string> utf8(const std::vector<Text>& items) {
    std::vector<std::string> out;
    for (const Text& t : items) out.push_back(U8(t));
    return out;
}

}  // namespace nimbrel::testing
