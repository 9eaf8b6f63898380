// The pattern groups together: which group wins where their shapes meet,
// numbering of equal finds, and the enabled/disabled sets.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

const GroupSet PATTERN_GROUPS{"dates", "ages", "identifiers", "phone_numbers", "email_addresses", "urls"};

std::string run(const std::string& text, const std::optional<GroupSet>& enabled = PATTERN_GROUPS,
                const std::optional<GroupSet>& disabled = std::nullopt) {
    return U8(test_engine().deidentify(T(text), enabled, disabled).deidentified_text);
}

TEST(PatternEngine, GroupsMeet) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"geb. 06-12-2023, tel. 06-12345678", "geb. {DATUM-1}, tel. {TELEFOONNUMMER-1}"},
        {"Pat.nr: 0123456789", "Pat.nr: {IDENTIFICATIE-1}"},
        {"Nummer receptenlijn: 0900-1515", "Nummer receptenlijn: {TELEFOONNUMMER-1}"},
        {"poli@example.nl | www.example.nl", "{E-MAILADRES-1} | {URL-1}"},
        {"dhr. X (45 jaar), geb. 12-03-1978, BSN 628194821",
         "dhr. X ({LEEFTIJD-1}), geb. {DATUM-1}, BSN {IDENTIFICATIE-1}"},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(run(in), out) << "in: " << in;
}

TEST(PatternEngine, EachFindNamesTheMatcherOfItsGroup) {
    const auto r = test_engine().deidentify(
        T("Controle 14-06-2019, een vrouw van 58 jaar; bel 06-12345678 of r.veld@praktijkmail.nl, "
          "zie www.zorgpad-noord.nl, BSN 628194821."),
        std::nullopt, std::nullopt);
    ASSERT_TRUE(r.annotations.has_value());
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& a : *r.annotations) got.emplace_back(a.group, std::string(a.rule));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"dates", "date_pattern"},           {"ages", "age_pattern"},
        {"phone_numbers", "phone_pattern"},  {"email_addresses", "email_pattern"},
        {"urls", "url_pattern"},             {"identifiers", "identifier_pattern"},
    };
    EXPECT_EQ(got, expected);
}

TEST(PatternEngine, EqualFindsShareANumber) {
    EXPECT_EQ(run("12 maart 2021, 3-4-2021 en 12 Maart  2021"), "{DATUM-1}, {DATUM-2} en {DATUM-1}");
}

TEST(PatternEngine, EnabledAndDisabled) {
    const std::string text = "geb. 12-03-1978, tel. 06-12345678";
    EXPECT_EQ(run(text, GroupSet{"dates"}), "geb. {DATUM-1}, tel. 06-12345678");
    EXPECT_EQ(run(text, std::nullopt, GroupSet{"dates"}), "geb. 12-03-1978, tel. {TELEFOONNUMMER-1}");
    EXPECT_EQ(run(text, GroupSet{}), text);
}

// Rules look a few tokens past the word they stand on. Every cut of a text
// that ends at a space, a capital or a punctuation mark must leave them
// inside the text (the sanitizer build catches a read past its end).
TEST(PatternEngine, EveryCutOfATextIsSafe) {
    const std::string texts[] = {
        "Mevrouw Hendriks, Zonnehof t.a.v. dr. A. Bakker ",
        "Werkgever: De Kroon Bouw, vestiging Ede , 1234 AB Ede H ",
        "07:15 - lotte / anouk (vpk) aan daan v. ; sein ANIOS 4471 / ",
        // Person contexts whose rules look one token past a find that ends
        // the text, before a trailing space.
        "Dhr Ke *Dhr Kelle Dhr. Zelle B tr mevrouw el ouali meneer de vries ",
    };
    for (const std::string& t : texts) {
        const Text whole = T(t);
        for (std::size_t n = 0; n <= whole.size(); ++n)
            (void)test_engine().deidentify(whole.substr(0, n), std::nullopt, std::nullopt);
    }
}

}  // namespace
}  // namespace nimbrel::testing
