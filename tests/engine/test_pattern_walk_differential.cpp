// The pattern walk passes most tokens over from their kind and first
// character. Checked here against a plain walk that hands every token to
// every matcher of its kind, on generated text dense in digits, connectors,
// month words, codes and addresses; and the short cut of the word lists
// against plain folding and comparing.
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/document.h"
#include "engine/recognizer.h"
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"
#include "engine_test_util.h"
#include "fixture_lexicon.h"

namespace nimbrel::engine {
namespace {

using nimbrel::testing::T;

// Pieces that start, continue or end the shapes of every pattern group, and
// plain words between them.
const std::vector<std::string> PIECES = {
    "0",     "06",    "010",   "31",    "7",      "12",      "2019",    "'96",     "123456782", "4127",
    "58",    "3",     "10",    "45",    "-",      "/",       ".",       ":",       ",",         ";",
    "(",     ")",     "+",     "@",     "#",      "'",       "\u2013",  " ",       " ",         "  ",
    "\n",    "\r\n",  "maart", "Mei",   "JUNI",   "sept",    "dec",     "jan",     "Mrt",       "jaar",
    "jr",    "jarige", "maanden", "oud",  "leeftijd", "Leeftijd", "van", "en",     "of",        "t",
    "m",     "sinds", "BSN",   "BIG",   "Pat",    "nr",      "nummer",  "KP",      "NL",        "ABNA",
    "sein",  "tst",   "mg",    "VAS",   "www",    "http",    "https",   "nl",      "com",       "praktijk",
    "Jansen", "de",   "patiënt", "Zoë", "é",      "x",       "dd",      "geb",     "om",        "uur",
    // Capitalised words of every length, account numbers in one piece and
    // in groups, and digits of another script.
    "NL47QWER0123456789", "NL47", "QWER", "0123", "4567", "89", "BE53301234567891", "BE53", "3012",
    "Zorgnummer", "ZORGNR", "BEstand", "Kamer", "Q", "QWERT", "QWERTY", "1234567", "98765432",
    // System names, a table's bar, the letters of a case's kind.
    "ZIS", "PA", "|", "RK", "nrs",
    // Words around dates: a day of a course, a murmur, a plan, a title.
    "dag", "apr", "souffle", "evalueert", "=", "mnd", "wk",
    // Short numbers of services.
    "14", "030", "1733", "bel", "via",
    // An ordinal day.
    "e", "ste", "op", "al",
    // Words that open like a month word or an age's unit or label, and
    // words of measures after a number.
    "met", "den", "MRI", "SEH", "mg", "E", "lft", "age", "\u00C0ge", "\u00E9n", "Jr", "dgn", "pols",
    "\u0664\u0665", "1\u0665",
};

Text generated_text(std::mt19937& rng, std::size_t pieces) {
    std::string text;
    for (std::size_t k = 0; k < pieces; ++k) text += PIECES[rng() % PIECES.size()];
    return T(text);
}

using Find = std::tuple<std::size_t, std::size_t, Group>;

std::vector<Find> spans(const std::vector<Candidate>& finds) {
    std::vector<Find> out;
    for (const auto& c : finds) out.emplace_back(c.start, c.end, c.group);
    return out;
}

// Every matcher on every token of its kind, in the walk's order.
std::vector<Candidate> plain_walk(const Document& d) {
    std::vector<Candidate> out;
    std::size_t covered = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        switch (d[i].kind) {
            case TokenKind::number:
                dates_at(d, i, out);
                ages_at(d, i, out);
                identifiers_at(d, i, out);
                phones_at(d, i, out);
                urls_at(d, i, out, covered);
                break;
            case TokenKind::word:
                dates_at(d, i, out);
                identifiers_at(d, i, out);
                urls_at(d, i, out, covered);
                break;
            case TokenKind::punct:
                phones_at(d, i, out);
                emails_at(d, i, out);
                break;
            case TokenKind::space:
                break;
        }
    }
    return out;
}

// The recognizer's walk beside the plain walk, on one text at a time.
class WalkCheck {
public:
    WalkCheck() { add_pattern_recognizers(list_); }
    // Both walks make the same finds on `s`; with `finds`, at least one.
    void agree(const char* s, bool finds = true) const {
        const Text text = T(s);
        const Document doc(text);
        std::vector<Candidate> fast;
        list_[0]->find(RecognizerContext{doc, lex_.get(), ALL_GROUPS}, fast);
        EXPECT_EQ(spans(fast), spans(plain_walk(doc))) << s;
        if (finds) {
            EXPECT_FALSE(fast.empty()) << s;
        }
    }

private:
    const nimbrel::testing::FixtureLexicon lex_;
    RecognizerList list_;
};

TEST(PatternWalk, AgreesWithAPlainWalkOnGeneratedText) {
    const nimbrel::testing::FixtureLexicon lex;
    RecognizerList list;
    add_pattern_recognizers(list);
    ASSERT_EQ(list.size(), 1u);
    std::mt19937 rng(4127);
    std::size_t total = 0;
    for (int round = 0; round < 300; ++round) {
        const Text text = generated_text(rng, 20 + rng() % 200);
        const Document doc(text);
        std::vector<Candidate> fast;
        list[0]->find(RecognizerContext{doc, lex.get(), ALL_GROUPS}, fast);
        const auto plain = plain_walk(doc);
        ASSERT_EQ(spans(fast), spans(plain)) << "round " << round;
        total += fast.size();
    }
    // The text is dense enough that the groups do find something.
    EXPECT_GT(total, 100u);
}

// The walk with one group on (made apart from the walk with every group
// on) finds what the full walk finds of that group.
TEST(PatternWalk, EachGroupAloneFindsItsShareOfTheFullWalk) {
    const nimbrel::testing::FixtureLexicon lex;
    RecognizerList list;
    add_pattern_recognizers(list);
    std::mt19937 rng(2260);
    for (int round = 0; round < 60; ++round) {
        const Text text = generated_text(rng, 20 + rng() % 200);
        const Document doc(text);
        std::vector<Candidate> all;
        list[0]->find(RecognizerContext{doc, lex.get(), ALL_GROUPS}, all);
        for (Group g : {Group::dates, Group::ages, Group::identifiers, Group::phone_numbers, Group::email_addresses,
                        Group::urls}) {
            std::vector<Candidate> alone, share;
            list[0]->find(RecognizerContext{doc, lex.get(), bit(g)}, alone);
            for (const auto& c : all)
                if (c.group == g) share.push_back(c);
            ASSERT_EQ(spans(alone), spans(share)) << "round " << round << " group " << static_cast<int>(g);
        }
    }
}

// Codes after a cue word, whose letters the walk judges by length, and
// account numbers, which a long capitalised word can only open with a
// second capital: each text holds a find, made alike by both walks.
TEST(PatternWalk, CodesAndAccountNumbersAfterTheirWords) {
    const WalkCheck check;
    for (const char* s : {"nummer QWERT1234567", "nummer QWER-98765432", "nummer Q1234567",
                          "rekening NL47QWER0123456789 ok", "rekening NL47 QWER 0123 4567 89",
                          "rekening BE53301234567891",
                          // Short numbers and words that open a code only by
                          // what follows them.
                          "polisnr. ZK 12345678", "BSN 123.456.782", "BSN 123 456 782",
                          "nummer 12\u201334567890", "nummer KP/98765432",
                          // A system's name as the cue, a table's bars, a
                          // study after its date, a case number's second part.
                          "ZIS 5120398", "(PA Q23-44107)", "| Patiëntnr. | Q3318207 |",
                          "MRI 14-03-2024 (RAD24031187, dr. X)", "Zaaknr.: C/13/712345 / FA RK 22-1187",
                          "Monsternrs.: K24-55120 (bloed), K24-55121", "Dossiernr. KLM-0391",
                          // Codes opening with a short number, which the walk
                          // hands on only where four digits can follow.
                          "nummer 12-AB-34567", "nummer 1.2-3-456789", "nummer 12-A-34567", "nummer 12ab-34567", "nummer 3x-45678",
                          // Codes opening with capitals, a connector and more
                          // capitals or digits.
                          "ordernr. FV-CT-2403-11842", "Dossiernr. AB-KL-4471"})
        check.agree(s);
}

// Ages and codes next to the marks by which the walk passes numbers over
// (a decimal or a years;months age, a code after its cue word and a dot or
// dash): each text holds a find, made alike by both walks.
TEST(PatternWalk, AgesAndCodesNextToMarks) {
    const WalkCheck check;
    for (const char* s : {"2,5 jaar", "1.5 jaar oud", "6;10 jaar", "leeftijd: 45", "dhr. Jansen (34)",
                          "3 jaar en 7 maanden", "een man van 80.", "(34 j)", "pat.nr.1234567", "HIS-nr-1234567",
                          "Pat.-nr. 1234567", "BSN: 123.456.782", "ordernr. KP19-304716",
                          // A child's months after its name in a row or cell,
                          // or in brackets after its date of birth.
                          "K1 = Sem de Wit, 9 mnd, x", "| Noor van Dam | 6 wk |", "Ties \u00B003/01/2024 (9 weken)",
                          "K1 = Sem de Wit,9 mnd, x", "Ties, 10 mnd, kinderdagverblijf",
                          "Sem (6 jaar), Noa (9 maanden)",
                          // An age without its unit, by each word or mark
                          // that lets the walk hand it on.
                          "lft. 45", "\u00C0ge: 45", "leeftijd = 14", "een vrouw van 45 met", "kinderen 3, 6 en 9 jaar",
                          "5 \u00E9n 7 jaar", "geb. 12-03-1943 (81)"})
        check.agree(s);
}

// Dates joined by a dash, a day and a month after a word of planning or
// before a time, and the words that make a pair or a month's abbreviation
// none (a day of a course, a murmur, a pharmacist): made alike by both
// walks, the first texts each with a find.
TEST(PatternWalk, JoinedAndPlannedDates) {
    const WalkCheck check;
    const std::vector<std::pair<const char*, bool>> texts = {
        {"(03/04-05/04/2024)", true},       {"herhaalt slikvideo 3-11", true}, {"2-9 uitval pomp 03:15", true},
        {"sinds apr. Nu", true},            {"28/12-02/01/2025", true},        {"dag 8/7", false},
        {"op de 5e al", true},              {"vanaf de 12DE.", true},          {"op de 2e dag", false},
        {"souffle 4/6", false},             {"(apr. M. Janssens)", false},      {"kuurdag 2/5", false},
        // Dates in numbers by each connector the walk lets open one.
        {"op 12.03.2024 gezien", true},     {"2024-03-05", true},              {"sinds 03-2023", true},
        {"op 12\u20133-2024", true},        {"12/3", true}};
    for (const auto& [s, finds] : texts) check.agree(s, finds);
}

// Extensions, which the walk hands to the phone matcher only after a word
// that may be theirs or a colon, dot, '#' or bracket, and short numbers of
// services: each text holds a find, made alike by both walks.
TEST(PatternWalk, ExtensionsAfterTheirWords) {
    const WalkCheck check;
    for (const char* s : {"sein 4127", "tst. 3390", "Pieper (2260)", "pieper: 2260", "sein SEH-arts 2210",
                          "sein dienstdoend ANIOS 4471", "toestel nr. 512", "Dect #4471", "bieper 4127 of 4128",
                          "tel.nr.: 3390",
                          // Short numbers of services, which the walk hands on
                          // by their first digits.
                          "gemeente 14 030", "bel 1733", "Wachtpost (1733)", "1700 bellen", "via 1813"})
        check.agree(s);
}

TEST(PatternWords, WordInAgreesWithFoldingAndComparing) {
    const std::initializer_list<std::string_view> words = {"jaar", "mei", "t", "nummer", "leeftijd", "patient"};
    std::mt19937 rng(58);
    for (int round = 0; round < 100; ++round) {
        const Text text = generated_text(rng, 60);
        const Document doc(text);
        for (std::size_t i = 0; i < doc.size(); ++i) {
            pat::WordBuf b;
            const auto folded = pat::lower(doc, i, b);
            const bool plain = !folded.empty() && pat::in(folded, words);
            ASSERT_EQ(pat::word_in(doc, i, words), plain) << "token " << i << " round " << round;
        }
    }
}

// The hashed word sets against folding and comparing one by one, both for
// a folded word and for a word token (which the set folds only where it
// compares).
TEST(PatternWords, WordSetAgreesWithFoldingAndComparing) {
    static constexpr auto set = pat::word_set("jaar", "mei", "t", "nummer", "leeftijd", "patient", "zoe", "maart",
                                              "nr", "praktijk", "jansen", "de", "sinds", "www", "e", "m", "x");
    const std::initializer_list<std::string_view> words = {"jaar", "mei", "t", "nummer", "leeftijd", "patient",
                                                           "zoe", "maart", "nr", "praktijk", "jansen", "de",
                                                           "sinds", "www", "e", "m", "x"};
    std::mt19937 rng(4471);
    std::size_t hits = 0;
    for (int round = 0; round < 100; ++round) {
        const Text text = generated_text(rng, 60);
        const Document doc(text);
        for (std::size_t i = 0; i < doc.size(); ++i) {
            pat::WordBuf b;
            const auto folded = pat::lower(doc, i, b);
            const bool plain = !folded.empty() && pat::in(folded, words);
            ASSERT_EQ(set.contains(doc, i), plain) << "token " << i << " round " << round;
            ASSERT_EQ(set.contains(folded), plain) << "token " << i << " round " << round;
            hits += plain;
        }
    }
    EXPECT_GT(hits, 100u);
    for (std::string_view w : {"", "jaa", "jaarr", "nummers", "mee", "zz", "leeftijdje"})
        EXPECT_FALSE(set.contains(w)) << w;
}

// A list of words, tails and heads, read through its filter and its words
// kept by their last two letters, against matches_entry() reading the list
// one entry after another: on words made of the list's letters and on the
// entries themselves with letters before and after them. Tails of one
// letter and entries ending outside a-z are compared with every word.
TEST(PatternWords, EntryListAgreesWithReadingEveryEntry) {
    static constexpr std::string_view LIST[] = {"kweek", "-kweek", "-buis", "bestand-", "pre-", "-s",   "x",
                                                "ab",    "-ab",    "tube",  "-\xc3\xa9", "q-",  "-", "sb"};
    static constexpr pat::EntryList<std::size(LIST)> list(LIST);
    const std::string letters = "abkwesxqutdnrpi";
    std::vector<std::string> words = {"", "-", "\xc3\xa9", "caf\xc3\xa9", "a"};
    for (std::string_view e : LIST)
        for (const char* around : {"", "k", "ab", "s"}) {
            words.push_back(std::string(e) + around);
            words.push_back(around + std::string(e));
        }
    std::mt19937 rng(1733);
    for (int k = 0; k < 20000; ++k) {
        std::string w;
        for (std::size_t n = 1 + rng() % 8; n > 0; --n) w += letters[rng() % letters.size()];
        words.push_back(w);
    }
    std::size_t hits = 0;
    for (const std::string& w : words) {
        const bool plain = pat::matches_entry(w, LIST);
        ASSERT_EQ(list.contains(w), plain) << w;
        if (plain) {
            const std::size_t n = w.size();
            EXPECT_TRUE(list.may_contain(w[0], n >= 2 ? w[n - 2] : 0, n >= 2 ? w[n - 1] : 0)) << w;
        }
        hits += plain;
    }
    EXPECT_GT(hits, 1000u);
}

}  // namespace
}  // namespace nimbrel::engine
