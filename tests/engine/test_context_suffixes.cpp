// Whether a word ends in a role, street or institution ending is looked up
// by its last two bytes. Checked here against a plain walk over the lists
// of endings, on every ending with prefixes of every length around the
// bounds the rules set, endings cut short or changed in their last letter,
// and generated words.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/recognizers/dutch_context.h"

namespace nimbrel::engine::dutch {
namespace {

const std::string_view ROLE[] = {
#include "engine/lang/nl/role_suffixes.inc"
};
const std::string_view STREET[] = {
#include "engine/lang/nl/street_suffixes.inc"
};
const std::string_view INSTITUTION[] = {
#include "engine/lang/nl/institution_suffixes.inc"
};
const std::string_view GENERIC[] = {
#include "engine/lang/nl/generic_institution_words.inc"
};

// True when `key` ends in an ending of `list` with more than `extra` bytes
// before it.
template <std::size_t N>
bool plain_ends(const std::string_view (&list)[N], std::string_view key, std::size_t extra) {
    for (std::string_view suf : list)
        if (key.size() > suf.size() + extra && key.substr(key.size() - suf.size()) == suf) return true;
    return false;
}

std::vector<std::string> words_to_check() {
    std::vector<std::string> words;
    const std::vector<std::string> prefixes = {"", "a", "ab", "abc", "wijk", "kinder", "\xC3\xA9"};
    const auto add_endings = [&](const auto& list) {
        for (std::string_view suf : list) {
            for (const auto& p : prefixes) {
                words.push_back(p + std::string(suf));
                words.push_back(p + std::string(suf.substr(1)));
                std::string changed = p + std::string(suf);
                changed.back() = static_cast<char>(changed.back() == 'x' ? 'y' : 'x');
                words.push_back(changed);
            }
        }
    };
    add_endings(ROLE);
    add_endings(STREET);
    add_endings(INSTITUTION);
    add_endings(GENERIC);
    std::mt19937 rng(20270103);
    const std::string letters = "aeiouzorgstraatlnkdhpwij";
    for (int k = 0; k < 3000; ++k) {
        std::string w;
        for (std::size_t n = rng() % 14; n > 0; --n) w += letters[rng() % letters.size()];
        words.push_back(w);
    }
    return words;
}

TEST(ContextSuffixes, EndingsAgreeWithAPlainWalkOverTheLists) {
    for (const std::string& w : words_to_check()) {
        EXPECT_EQ(has_street_suffix(w), plain_ends(STREET, w, 1)) << w;
        bool generic = false;
        for (std::string_view g : GENERIC) generic = generic || w == g;
        const bool bare_type = (context_flags(w) & CW_INST_TYPE) != 0;
        bool bare = false;
        EXPECT_EQ(institution_type_word(w, &bare), bare_type || (plain_ends(INSTITUTION, w, 2) && !generic)) << w;
        EXPECT_EQ(bare, bare_type) << w;
        // Every role ending ends in a letter the rule lets through, and the
        // rule looks at words of four bytes or more.
        const bool role = w.size() >= 4 && plain_ends(ROLE, w, 0);
        EXPECT_EQ((context_flags_full(w) & CW_ROLE_SUFFIX) != 0, role) << w;
    }
}

}  // namespace
}  // namespace nimbrel::engine::dutch
