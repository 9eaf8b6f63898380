// The entity rules on a small fixture lexicon: the per-word flag caches
// against plain look-ups, and which rule makes which find.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_words.h"
#include "engine_test_util.h"
#include "fixture_lexicon.h"

namespace nimbrel::testing {
namespace {

using namespace engine;

// Words of the fixture in varied case, words unknown to it (long ones past
// the packed-key limit, non-ASCII ones, many distinct ones so that the caches
// grow), punctuation and numbers.
std::string generated_text(std::mt19937& rng, std::size_t words) {
    const std::vector<std::string> vocab = {
        "janneke", "Janneke", "JANNEKE", "Bartel", "wijnstra", "Wijnstra", "Weerman", "lelie", "Lelie", "Steenwijk",
        "Sint", "Maartensdijk", "Wilgenlaan", "de", "De", "en", "Ziekenhuis", "Élodie", "ÉLODIE", "Straße",
        "STRASSE", "tussenvoorzieningen", "Tussenvoorzieningen", "Menière", "MENIÈRE", "dhr", "Mw", "dochter",
        "kinderarts", "huisartsenpraktijk", "Populierenlaan", "ongeëvenaard", "verpleegkundige", "Ĳsselmonde", "Ørsted"};
    const std::vector<std::string> glue = {" ", " ", " ", ", ", ". ", "\n", " (", ") ", "-", " 12 ", " 3a "};
    std::string text;
    for (std::size_t k = 0; k < words; ++k) {
        if (rng() % 5 == 0) {
            std::string w;
            const std::size_t len = 2 + rng() % 22;
            for (std::size_t c = 0; c < len; ++c) w.push_back(static_cast<char>('a' + rng() % 26));
            if (rng() % 3 == 0) w[0] = static_cast<char>(w[0] - 32);
            text += w;
        } else {
            text += vocab[rng() % vocab.size()];
        }
        text += glue[rng() % glue.size()];
    }
    return text;
}

TEST(FlagCaches, AgreeWithPlainLookupsOnGeneratedText) {
    const FixtureLexicon lex;
    std::mt19937 rng(77);
    for (int round = 0; round < 20; ++round) {
        const Text text = T(generated_text(rng, 400 + 200 * static_cast<std::size_t>(round)));
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        // Asked in a random order, twice: the first ask fills the caches,
        // the second reads them.
        std::vector<std::size_t> order(doc.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i : order) {
                if (!doc.is_word(i)) {
                    EXPECT_EQ(scan.lex_flags(i), 0u);
                    continue;
                }
                const std::string key = lexicon_key(doc.view(doc[i]));
                ASSERT_EQ(scan.key(i), key);
                ASSERT_EQ(scan.lex_flags(i), lex.get().lookup(key)) << key;
                ASSERT_EQ(scan.ctx(i), dutch::word_context_flags(key, lex.get().lookup(key))) << key;
            }
    }
}

// The key of every token (words, numbers, marks, spaces; short and long,
// ASCII or not, at the end of the text), made and appended to a string that
// holds something already, against the lexicon's key.
TEST(FlagCaches, KeysOfEveryTokenAgreeWithLexiconKeys) {
    const FixtureLexicon lex;
    std::mt19937 rng(23);
    for (int round = 0; round < 8; ++round) {
        const Text text = T(generated_text(rng, 50 + 150 * static_cast<std::size_t>(round)));
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            const std::string key = lexicon_key(doc.view(doc[i]));
            ASSERT_EQ(scan.key(i), key);
            std::string after = "x";
            scan.key_into(i, after);
            ASSERT_EQ(after, "x" + key);
        }
    }
}

// The token tests read past either end of the text without a bounds test
// (the arrays are padded): there, and at NONE, every test must answer as
// for no token at all, and inside the text as the document's own tests.
TEST(FlagCaches, TokenTestsPastEitherEndAnswerAsNoToken) {
    const FixtureLexicon lex;
    std::mt19937 rng(5);
    std::vector<std::string> texts = {"", "x", "Janneke", ".", "\n"};
    for (int round = 0; round < 4; ++round) texts.push_back(generated_text(rng, 30 + 50 * round));
    for (const std::string& t : texts) {
        const Text text = T(t);
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        std::vector<std::uint32_t> store;
        const dutch::RecallTokens rf(scan, store);
        const std::size_t n = doc.size();
        const auto pad = static_cast<std::ptrdiff_t>(dutch::Scan::PAD);
        for (std::ptrdiff_t k = -pad; k < static_cast<std::ptrdiff_t>(n) + pad; ++k) {
            const auto i = static_cast<std::size_t>(k);  // -1 is NONE
            SCOPED_TRACE(::testing::Message() << "text \"" << t.substr(0, 20) << "\" token " << k);
            const bool inside = k >= 0 && i < n;
            EXPECT_EQ(scan.word(i), inside && doc.is_word(i));
            EXPECT_EQ(scan.number(i), inside && doc.is_number(i));
            EXPECT_EQ(scan.space(i), inside && doc.is_space(i));
            EXPECT_EQ(scan.cap(i), inside && doc.is_capitalized(i));
            if (k + 7 < static_cast<std::ptrdiff_t>(n) + pad) {
                const std::uint64_t run = scan.shape_run(i);
                for (std::size_t b = 0; b < 8; ++b) EXPECT_EQ(std::uint8_t(run >> (8 * b)), scan.shape(i + b)) << b;
            }
            for (char32_t c : {U'.', U'-', U')', U'\n', U' ', U'(', U'a', U'1', U'\u2019'})
                EXPECT_EQ(scan.ch(i, c), inside && doc.is_char(i, c));
            if (inside) continue;
            EXPECT_EQ(scan.shape(i), 0xFF);
            EXPECT_FALSE(scan.inline_space(i, 3));
            EXPECT_EQ(scan.lex_flags(i), 0u);
            EXPECT_EQ(scan.ctx(i), 0u);
            EXPECT_EQ(scan.word_id(i), 0u);
            EXPECT_EQ(rf[i], 0u);
        }
    }
}

// A test kept per distinct word answers as the test itself, at every token,
// for every spelling of a word: also for a word that folds to the key of an
// ASCII word but is written with other letters (a Kelvin sign for "K"),
// which the test may tell apart.
TEST(FlagCaches, WordMemoAnswersAsItsTest) {
    const FixtureLexicon lex;
    std::mt19937 rng(404);
    for (int round = 0; round < 6; ++round) {
        std::string t = generated_text(rng, 300);
        for (const char* w : {"kliniek ", "Kliniek ", "KLINIEK. ", "\u212Aliniek ", "wijkteam ", "Wijkteam, "})
            t += rng() % 2 ? std::string(w) : std::string(w) + "en ";
        const Text text = T(t);
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        const auto kliniek = [&](std::size_t w) { return scan.is(w, "kliniek"); };
        const auto team = [&](std::size_t w) { return dutch::ends_with(scan, w, "team", 2); };
        const auto ascii_letters = [&](std::size_t w) { return scan.ascii(w) && scan.len(w) > 6; };
        dutch::WordMemo kliniek_memo, team_memo, ascii_memo;
        std::vector<std::size_t> order(doc.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (std::size_t i : order) {
            ASSERT_EQ(kliniek_memo(scan, i, kliniek), kliniek(i)) << U8(Text(doc.view(doc[i])));
            ASSERT_EQ(team_memo(scan, i, team), team(i)) << U8(Text(doc.view(doc[i])));
            ASSERT_EQ(ascii_memo(scan, i, ascii_letters), ascii_letters(i)) << U8(Text(doc.view(doc[i])));
        }
    }
}

// The word ids and the memo of word pairs against keys and plain look-ups:
// equal ids for equal keys only, the id of a key found again by id_of, and the flags of "a b" and "a-b" as the
// lexicon gives them, asked twice in a random order.
TEST(FlagCaches, WordIdsAndPairMemoAgreeWithKeys) {
    const FixtureLexicon lex;
    std::mt19937 rng(91);
    for (int round = 0; round < 10; ++round) {
        const Text text = T(generated_text(rng, 600 + 300 * static_cast<std::size_t>(round)));
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        std::map<std::string, std::uint32_t> id_of_key;
        std::map<std::uint32_t, std::string> key_of_id;
        std::vector<std::size_t> firsts;
        for (std::size_t i = 0; i < doc.size(); ++i) {
            if (!doc.is_word(i)) {
                EXPECT_EQ(scan.word_id(i), 0u);
                continue;
            }
            const std::string key = lexicon_key(doc.view(doc[i]));
            const std::uint32_t id = scan.word_id(i);
            ASSERT_NE(id, 0u);
            // The packing of a word known to be ASCII, against the one that
            // tests each letter.
            std::uint64_t lo = 0, hi = 0, plain_lo = 0, plain_hi = 0;
            if (scan.ascii(i) && scan.len(i) <= 16) {
                scan.packed_ascii(i, lo, hi);
                ASSERT_TRUE(scan.packed_key(i, plain_lo, plain_hi)) << key;
                ASSERT_EQ(std::make_pair(lo, hi), std::make_pair(plain_lo, plain_hi)) << key;
            }
            ASSERT_EQ(id_of_key.emplace(key, id).first->second, id) << key;
            ASSERT_EQ(key_of_id.emplace(id, key).first->second, key) << key;
            ASSERT_EQ(scan.id_of(key), id) << key;
            if (doc.is_word(i + 2)) firsts.push_back(i);
        }
        // A key that no word of the text has has no id.
        ASSERT_FALSE(id_of_key.empty());
        for (const std::string& key : {std::string("qzxv"), std::string(), id_of_key.begin()->first + "qz"})
            if (!id_of_key.contains(key)) {
                EXPECT_EQ(scan.id_of(key), 0u) << key;
            }
        std::shuffle(firsts.begin(), firsts.end(), rng);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i : firsts)
                for (char sep : {' ', '-'}) {
                    const std::string phrase = lexicon_key(doc.view(doc[i])) + sep + lexicon_key(doc.view(doc[i + 2]));
                    ASSERT_EQ(scan.pair_flags(i, sep, i + 2), lex.get().lookup(phrase)) << phrase;
                }
    }
}

// Plain token-by-token walks: the first token from i on that `pred` holds
// for, and the neighbours of Scan::next and Scan::prev.
std::size_t plain_first(const Document& doc, std::size_t i, bool (Document::*pred)(std::size_t) const) {
    while (i < doc.size() && !(doc.*pred)(i)) ++i;
    return i < doc.size() ? i : doc.size();
}
std::size_t plain_next(const Document& doc, std::size_t i, bool same_line) {
    for (std::size_t j = i + 1; j < doc.size(); ++j) {
        if (!doc.is_space(j)) return j;
        if (same_line && doc[j].newlines > 0) return dutch::NONE;
    }
    return dutch::NONE;
}
std::size_t plain_prev(const Document& doc, std::size_t i, bool same_line) {
    for (std::size_t j = i; j-- > 0;) {
        if (!doc.is_space(j)) return j;
        if (same_line && doc[j].newlines > 0) return dutch::NONE;
    }
    return dutch::NONE;
}

void expect_plain_walks_at(const dutch::Scan& scan, const Document& doc, std::size_t i) {
    EXPECT_EQ(scan.next_cap(i), plain_first(doc, i, &Document::is_capitalized));
    EXPECT_EQ(scan.next_number(i), plain_first(doc, i, &Document::is_number));
    EXPECT_EQ(scan.line_start(i), i == 0 || (doc.is_space(i - 1) && (doc[i - 1].newlines > 0 || i == 1)));
    for (bool same_line : {true, false}) {
        EXPECT_EQ(scan.next(i, same_line), plain_next(doc, i, same_line));
        EXPECT_EQ(scan.prev(i, same_line), plain_prev(doc, i, same_line));
    }
}

// The walks to the next capitalised word or number, eight shapes at once,
// and the neighbours before and after a token, tested first for the
// nearest token: against plain walks, at every token, on texts dense in
// spaces, line ends and words, also at both ends.
TEST(FlagCaches, TokenWalksAgreeWithPlainWalks) {
    const FixtureLexicon lex;
    std::mt19937 rng(37);
    std::vector<std::string> texts = {"", " ", "\n", "x", "X", "1", "  \n Janneke", "Janneke\n\n", "a 1 B\n2"};
    for (int round = 0; round < 8; ++round) texts.push_back(generated_text(rng, 20 + 60 * round));
    for (const std::string& t : texts) {
        const Text text = T(t);
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        for (std::size_t i = 0; i <= doc.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "text \"" << t.substr(0, 20) << "\" token " << i);
            expect_plain_walks_at(scan, doc, i);
        }
    }
}

// The families that start only at words walk the list of word tokens: it
// must hold every word token, in order, and nothing else, also for a text
// that ends in a word or holds none.
TEST(FlagCaches, WordTokensAreExactlyTheWordsInOrder) {
    const FixtureLexicon lex;
    std::mt19937 rng(29);
    std::vector<std::string> texts = {"", " ", "12 - 7", "woord", "(a) b.c 3d"};
    for (int round = 0; round < 4; ++round) texts.push_back(generated_text(rng, 300 + 200 * static_cast<std::size_t>(round)));
    for (const std::string& t : texts) {
        const Text text = T(t);
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        std::vector<std::uint32_t> plain;
        for (std::size_t i = 0; i < doc.size(); ++i)
            if (doc.is_word(i)) plain.push_back(static_cast<std::uint32_t>(i));
        const auto listed = scan.word_tokens();
        EXPECT_EQ(std::vector<std::uint32_t>(listed.begin(), listed.end()), plain) << t.substr(0, 30);
    }
}

// The recall flags are looked up once per distinct word and shared by its
// other tokens: every token must still get what the plain look-up of its
// own letters gives, whatever its case, accents or length.
TEST(FlagCaches, RecallFlagsPerWordAgreeWithPlainLookup) {
    const FixtureLexicon lex;
    std::mt19937 rng(53);
    std::vector<std::string> texts = {
        "Volgens de technicus, VOLGENS de Technicus en volgens TECHNICUS; aldus Aldus ALDUS.\n"
        "Bij het UWV, bij Uwv, uwv en met MET Met; paraaf: Paraaf PARAAF kopie Kopie cc CC.\n"
        "Overdracht OVERDRACHT overdracht; Thuiszorg thuiszorg THUISZORG Kraamzorg kraamzörg.\n"
        "Magazijnmedewerkersvereniging magazijnmedewerkersvereniging Zóé zóé ZÓÉ Élodie élodie.\n"};
    for (int round = 0; round < 6; ++round)
        texts.push_back(generated_text(rng, 500 + 250 * static_cast<std::size_t>(round)));
    for (const std::string& t : texts) {
        const Text text = T(t);
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        std::vector<std::uint32_t> store;
        const dutch::RecallTokens rf(scan, store);
        for (std::size_t i = 0; i < doc.size(); ++i)
            ASSERT_EQ(rf[i], dutch::recall_word_flags(scan, i)) << U8(Text(doc.view(doc[i])));
    }
}

// The token that is no space before (step -1) or after (step 1) token i,
// walking the document itself; NONE when none comes first or, with
// same_line, a line end does.
std::size_t plain_walk(const Document& doc, std::size_t i, int step, bool same_line) {
    for (std::size_t j = i + static_cast<std::size_t>(step); j < doc.size(); j += static_cast<std::size_t>(step)) {
        if (!doc.is_space(j)) return j;
        if (same_line && doc[j].newlines > 0) break;
    }
    return dutch::NONE;
}

// The walks to the previous and the next token that is no space, on every
// line or within one, against plain walks over the document: from each token,
// from the end of the text, on texts that start or end with spaces and line
// ends.
TEST(FlagCaches, WalksPastSpacesAgreeWithPlainWalks) {
    const FixtureLexicon lex;
    std::mt19937 rng(17);
    std::vector<std::string> texts = {"", " ", "\n", " \n x", "x \n ", "a  b\n\n c"};
    for (int round = 0; round < 6; ++round) texts.push_back(" \n" + generated_text(rng, 40 + 60 * round) + " \n ");
    for (const std::string& t : texts) {
        const Text text = T(t);
        const Document doc(text);
        const dutch::Scan scan(doc, lex.get());
        for (std::size_t i = 0; i <= doc.size(); ++i)
            for (const bool same_line : {true, false}) {
                ASSERT_EQ(scan.prev(i, same_line), plain_walk(doc, i, -1, same_line)) << "token " << i << " of " << t;
                if (i == doc.size()) continue;
                ASSERT_EQ(scan.next(i, same_line), plain_walk(doc, i, 1, same_line)) << "token " << i << " of " << t;
            }
    }
}

// The key filter may let through words that are not in its set, but never
// turns away one that is: the keys of non-ASCII words ("Straße", "Ĳsselmonde",
// "Ørsted") differ in length from the words, and must still pass.
TEST(FlagCaches, KeyFilterNeverTurnsAwayAKeyItHolds) {
    const FixtureLexicon lex;
    std::mt19937 rng(5);
    const Text text = T(generated_text(rng, 1500));
    const Document doc(text);
    const dutch::Scan scan(doc, lex.get());
    std::map<std::string, std::vector<std::size_t>> tokens_of_key;
    for (std::size_t i = 0; i < doc.size(); ++i)
        if (doc.is_word(i)) tokens_of_key[scan.key(i)].push_back(i);
    // A filter of one key at a time, so that no other key's length lets the
    // word through by chance.
    for (const auto& [key, tokens] : tokens_of_key) {
        dutch::KeyFilter filter;
        filter.add(key);
        for (std::size_t i : tokens) ASSERT_TRUE(filter.may_hold(scan, i)) << key;
    }
}

struct RuleCase {
    std::string text;
    std::string found;  // the text of the find
    std::string rule;
};

// The finds of the place, institution and name rules on the fixture lexicon.
std::vector<Candidate> entity_finds(const FixtureLexicon& lex, const Text& text) {
    const Document doc(text);
    const dutch::Scan scan(doc, lex.get());
    dutch::EntityState state;
    std::vector<Candidate> out;
    dutch::find_locations(scan, out, state);
    dutch::find_institutions(scan, out, state);
    dutch::find_names(scan, out, state);
    return out;
}

TEST(EntityRules, EachFindNamesTheRuleThatMadeIt) {
    const FixtureLexicon lex;
    const std::vector<RuleCase> table = {
        {"Adres: Wilgenlaan 12, 7941 KL Steenwijk", "Wilgenlaan 12", "street_with_number"},
        {"Adres: Wilgenlaan 12, 7941 KL Steenwijk", "7941 KL", "postal_code"},
        {"Zij woont sinds kort in Steenwijk.", "Steenwijk", "place_listed"},
        {"Gesprek met dhr. Wijnstra over de uitslag.", "Wijnstra", "name_after_trigger"},
        {"Verwezen door A.B. Wijnstra, kinderarts.", "A.B. Wijnstra", "name_initials_surname"},
        {"Vanmiddag belde Janneke Wijnstra terug.", "Janneke Wijnstra", "name_given_surname"},
    };
    for (const auto& c : table) {
        const Text text = T(c.text);
        bool seen = false;
        for (const auto& f : entity_finds(lex, text)) {
            if (U8(text.substr(f.start, f.end - f.start)) != c.found) continue;
            seen = true;
            EXPECT_EQ(std::string(f.rule), c.rule) << c.text;
        }
        EXPECT_TRUE(seen) << "no find \"" << c.found << "\" in: " << c.text;
    }
}

TEST(EntityRules, EveryFindOfTheEngineNamesItsRule) {
    const std::string text =
        "Mw. Janneke Jansen (72 jaar), Populierenlaan 14, 7941 KL Steenwijk, opgenomen in Kliniek Bosrand op "
        "3 maart 2022; tel. 038-4261100, a.boer@voorbeeld.nl, www.voorbeeld.nl, BSN 123456782.";
    const auto r = test_engine().deidentify(T(text), std::nullopt, std::nullopt);
    ASSERT_TRUE(r.annotations.has_value());
    EXPECT_GE(r.annotations->size(), 8u);
    for (const auto& a : *r.annotations) EXPECT_FALSE(a.rule.empty()) << U8(a.text);
}

}  // namespace
}  // namespace nimbrel::testing
