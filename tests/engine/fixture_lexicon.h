// A small lookup file written by the test itself, so that rule tests do not
// depend on the word lists the product ships.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/lexicon.h"
#include "support/test_support.h"

namespace nimbrel::testing {

// The fixture's words and their flags (keys in key form).
inline const std::map<std::string, std::uint32_t>& fixture_words() {
    using namespace engine;
    static const std::map<std::string, std::uint32_t> words = {
        {"janneke", LEX_FIRST_NAME},
        {"bartel", LEX_FIRST_NAME},
        {"wijnstra", LEX_SURNAME},
        {"weerman", LEX_SURNAME | LEX_COMMON_WORD},
        {"lelie", LEX_FIRST_NAME | LEX_COMMON_WORD},
        {"steenwijk", LEX_PLACE},
        {"sint", LEX_PREFIX},
        {"sint maartensdijk", LEX_PLACE},
        {"wilgenlaan", LEX_STREET},
        {"de", LEX_COMMON_WORD | LEX_FREQUENT_WORD},
        {"en", LEX_COMMON_WORD | LEX_FREQUENT_WORD},
        {"ziekenhuis", LEX_COMMON_WORD},
        {"élodie", LEX_FIRST_NAME},
        {"straße", LEX_STREET},
        {"tussenvoorzieningen", LEX_COMMON_WORD},
        {"menière", LEX_EPONYM | LEX_SURNAME},
    };
    return words;
}

// The fixture written to a temporary folder and loaded.
class FixtureLexicon {
public:
    FixtureLexicon() {
        const std::string path = (dir_.path() / "fixture.lookup").string();
        engine::write_lexicon(fixture_words(), path);
        lexicon_ = std::make_unique<engine::Lexicon>(engine::Lexicon::load(path));
    }
    const engine::Lexicon& get() const { return *lexicon_; }

private:
    TempDir dir_;
    std::unique_ptr<engine::Lexicon> lexicon_;
};

}  // namespace nimbrel::testing
