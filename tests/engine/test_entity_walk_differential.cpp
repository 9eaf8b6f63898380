// The scans for places, institutions and names turn most words away by
// their flags or their neighbours before a rule is tried. Checked here
// against the plain walk, which tries every rule at every token
// (EntityState::plain), on generated text dense in names, titles, infixes,
// addresses, places and institutions, with the product's lookup data.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lexicon.h"
#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_rules.h"
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

using namespace engine;

// Pieces that start, continue or end a find of each family, words around
// them that they must not take, and the glue between them.
const std::vector<std::string> PIECES = {
    // Titles, courtesy, relation, role and field words.
    "dhr.", "Dhr", "mw.", "mevr.", "dr.", "Dr", "prof.", "de heer", "mevrouw", "Geachte", "dochter", "zoon",
    "echtgenote", "huisarts", "verpleegkundige", "fysiotherapeut", "POH", "Patiënt:", "Naam:", "Contactpersoon 1:",
    "EVV'er", "collega", "volgens", "ziekte van", "M.",
    // Initials, given names, surnames, infixes.
    "J.", "J.W.M.", "Th.", "A. B.", "Karin", "Els", "Zoë", "Marieke", "Daan", "daan", "Jansen", "JANSEN", "Bakker",
    "Visser", "Claassen", "Hendriks", "Brouwers", "Linde", "Vries", "Berg", "Os", "Kok", "Rutgers", "Jansens", "van", "Van",
    "de", "De", "der", "Der", "van der", "van de", "in 't", "'t", "op de", "v.d.", "vd", "ten", "te", "El-", "Lim-A-Po",
    "Visser-Brouwers", "Kok-van Os",
    // Places, streets, numbers and postal codes.
    "Amsterdam", "Assen", "Best", "Ede", "Bergen op Zoom", "'s-Gravenhage", "’s-Hertogenbosch", "Den Haag",
    "Almere-Haven", "Amsterdam-Noord", "Nieuw-Amsterdam", "Aan 't Hoolven", "Noord-Holland", "Gent", "Vondellaan", "Parallelweg", "Dorpsstraat",
    "Burgemeester", "Laan van Meerdervoort", "Havenweg Noord", "aan de", "op het", "Esdoornstraat", "Kerkpad",
    "12", "155", "12a", "9 bis", "88 A", "-III", "4957", "2019", "3512 AB", "3512AB", "8500", "1000", "RM", "CT",
    "mg", "Postbus", "postbus 4021", "Nr", "Rivieren Buurt", "geboren in", "woont in", "wonend te", "amersfoort",
    "Adres:",
    // Places in no list, districts, sites, places abroad and streets in
    // running text, with the words around them that open their rules.
    "Varsemond", "Holtervelde", "Oud-", "Nieuw", "Nieuw-", "Oost", "Zuid", "West", "Zuidoost", "-Z", "Zwolle",
    "Zwolse Poort", "Varsemondse", "Poort", "geboren te", "uit", "vanuit", "locatie", "wijk", "het dorp",
    "centrum van", "bedrijventerrein", "industrieterrein", "Odulfuskerk", "Kerk", "Grote", "Mardelo", "Tech Campus",
    "Holtmeer", "Moskee", "stadion", "(Marokko)", ", Marokko", "Marokko", "Ouarzat", "shenzhen", "Wilgenstraat",
    "de drukke", "Het", "Kanaalweg", "Dorpsplein", "EDE -", "Mol", "Lint", "Indicator",
    // The same street, site and phrase words in other cases and outside
    // ASCII: what a word alone lets through is decided once for all its
    // spellings.
    "WILGENSTRAAT", "wilgenstraat", "Esdoornplein", "ESDOORNPLEIN", "Lindekaai", "LINDEKAAI", "ODULFUSKERK",
    "odulfuskerk", "Bakkersstraße", "Ĳsselkade", "DEN", "den", "SINT", "BERGEN",
    // Institutions and the words around them.
    "Ziekenhuis", "ziekenhuis", "Huisartsenpraktijk", "Apotheek", "apotheek", "Stichting", "Medisch Centrum",
    "Isala", "UMCG", "Rivierduin", "De Horst", "Sint", "St.", "Maasziekenhuis", "Centrum '68", "werkt bij",
    "Albert Schweitzer ziekenhuis", "Medisch Centrum Leeuwarden", "Canisius-Wilhelmina Ziekenhuis", "Novadic-Kentron",
    "Maas-Waal", "Ringweg-zuid",
    "werkzaam bij", "bij", "in het", "opgenomen in", "behandeld bij", "&", "Zn.", "e.o.", "GGD van", "Kliniek",
    "Flevoland",
    // Plain words and glue.
    "gezien", "het", "en", "of", "patiënt", "vanmiddag", "op", "Op", "Gisteren", "met", "naar", "werkt", "KNMG",
    "Werk", " ", " ", " ", " ", "  ", ", ", ". ", ":", "\n", "\n\n", "(", ")", "-", "/", "'", "’",
};

// `count` pieces drawn from `from`, most of them joined by a space.
template <class Pieces>
std::string generated_text(std::mt19937& rng, const Pieces& from, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        text += from[rng() % from.size()];
        if (rng() % 3 != 0) text += ' ';
    }
    return text;
}

using Find = std::tuple<std::size_t, std::size_t, Group, std::string>;

// The finds, in order, with the rules that made them: of the three main
// scans, or with `all` of every family.
std::vector<Find> entity_finds(const Text& text, bool plain, bool all = false) {
    const Document doc(text);
    const dutch::Scan scan(doc, lookup_data());
    dutch::EntityState state;
    state.plain = plain;
    std::vector<Candidate> out;
    if (all) {
        dutch::find_entities(scan, out, state, true);
    } else {
        dutch::find_locations(scan, out, state);
        dutch::find_institutions(scan, out, state);
        dutch::find_names(scan, out, state);
    }
    std::vector<Find> finds;
    for (const auto& c : out) finds.emplace_back(c.start, c.end, c.group, c.rule);
    return finds;
}

TEST(EntityWalk, AgreesWithThePlainWalkOnGeneratedText) {
    std::mt19937 rng(6121);
    std::vector<std::size_t> per_group(GROUP_COUNT, 0);
    for (int round = 0; round < 400; ++round) {
        const Text text = T(generated_text(rng, PIECES, 10 + rng() % 120));
        const auto fast = entity_finds(text, false);
        ASSERT_EQ(fast, entity_finds(text, true)) << "round " << round << ": " << U8(text);
        for (const auto& f : fast) ++per_group[static_cast<std::size_t>(std::get<2>(f))];
    }
    // The text is dense enough that every family finds something.
    for (Group g : {Group::names, Group::locations, Group::institutions})
        EXPECT_GT(per_group[static_cast<std::size_t>(g)], 200u) << static_cast<int>(g);
}

// Finds that only a later word or the word before makes: the short cuts
// must leave each to its rule.
TEST(EntityWalk, FindsMadeByTheirNeighboursAgree) {
    for (const char* s : {"dhr. Van der Linde belde. Van der Linde komt morgen.",
                          "Ziekenhuis Rivierduin te Assen; later naar Rivierduin.",
                          "Zij is geboren in Kaldermeer en woont in de Vogelwijk.",
                          "Wij wonen in de Rivieren Buurt, postbus 4021, 8500 Kortrijk.",
                          "Adres: Havenweg Noord 12, 3512 AB 's-Gravenhage",
                          "woont in amersfoort sinds 2019", "Mw. Zoë Brouwers. Later: Brouwers en Zoë.",
                          "Rutgers vrouw belt; dhr. Rutgers zelf niet.", "dhr. Jansen belt; Jansens dochter komt.",
                          "Dr. B. in 't Veld opereert; in 't Veld belt terug.",
                          "Gesprek met dhr. van Der Berg; van Der Berg belt terug.",
                          "Ziekenhuis Maas-Waal en later Maas-Waal zelf.", "Zij woont aan de Esdoornstraat.",
                          "Hij loopt op het Schoolpad.", "Ringweg-zuid 12, Assen",
                          "Opgenomen in het Novadic-Kentron, daarna Albert Schweitzer ziekenhuis.",
                          "\nKaldermeer-Strevelo Oosterlinde, fysiotherapeut\n",
                          "Afzender: arts/Kaldermeer Oosterlinde, huisarts\n",
                          "Zij is opgenomen in het Bravis.", "Zij ging naar het Accolade."}) {
        const Text text = T(s);
        const auto fast = entity_finds(text, false);
        EXPECT_EQ(fast, entity_finds(text, true)) << s;
        EXPECT_FALSE(fast.empty()) << s;
    }
}

// Each rule of places in no list, districts, sites and streets in running
// text, at a word that the fast walk asks only because a cheap test lets it
// through: the rule named fires, and the two walks agree.
TEST(EntityWalk, PlaceRulesFireInBothWalks) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Adres: Beukenhof 3, 7421 KT Varsemond", "place_after_postal_code"},
        {"Zij is geboren te Holtervelde in 1948.", "place_of_origin"},
        {"Hij is geboren in Sint-Arvelde en verhuisde.", "place_of_origin"},
        {"Zij verhuisde vorig jaar naar Oud-Oost.", "district_unlisted"},
        {"Zij woont al jaren in de Varsemondse Poort.", "district_unlisted"},
        {"De rouwdienst is in de Odulfuskerk.", "place_site"},
        {"Hij werkt op industrieterrein Holtmeer.", "place_site"},
        {"Het lab op de Mardelo Tech Campus sluit.", "place_site"},
        {"Vader komt uit Ouarzat, Marokko.", "place_before_country"},
        {"Zij werkte jaren in Mendaro (Ethiopië) als lerares.", "place_before_country"},
        {"De Wilgenstraat gaat morgen dicht.", "rule_street_named_alone"},
        {"Zij viel in de drukke Wilgenstraat, waar het glad was.", "rule_street_named_alone"},
        {"De bakkerij aan de Beukenweg Oost sluit.", "street_after_preposition"},
        {"Zij verhuisde naar Best. Sindsdien bevalt Best haar goed.", "place_mentioned_again"},
        {"Zij woont in Zwolle Zuid bij haar dochter.", "place_listed"},
        {"EDE - De raad stemde gisteren in.", "place_listed"},
        {"overleden in shenzhen, china", "place_listed"},
    };
    for (const auto& [s, rule] : cases) {
        const Text text = T(s);
        const auto fast = entity_finds(text, false);
        EXPECT_EQ(fast, entity_finds(text, true)) << s;
        std::string rules = " ";
        for (const auto& f : fast) rules += std::get<3>(f) + " ";
        EXPECT_NE(rules.find(" " + std::string(rule) + " "), std::string::npos) << s << ": found only" << rules;
    }
}

// Pieces for the recall rules of names: roles, relations and labels before
// a name, given names in lower case, call names in quotes, sign-offs,
// reporting verbs, lists of names, and the marks that open their rules.
const std::vector<std::string> RECALL_PIECES = {
    "roepnaam", "rn.", "alias", "bijnaam", "genoemd", "heet", "\"", "'", "\u201C", "\u201D", "(", ")", "(roepnaam",
    "vpk", "zus", "dochter", "zoon", "broer", "huisarts", "HA", "SO", "AIOS:", "technicus", "dokter", "dhr.", "mw.",
    "dr.", "Dr", "heer", "collega", "agenten", "verpleegkundigen", "artsen", "act.begel.", "fysioth.", "eigen",
    "Paraaf:", "paraaf", "nachtparaaf", "get.", "gez.", "groeten", "Groet", "volgens", "Volgens", "aldus", "zegt",
    "zei", "overdracht", "Overdracht:", "klaar", "naar", "aan", "door", "bij", "met", "en", "van", "Van", "de", "in",
    "over", "cc", "Kopie:", "Triage:", "Acties:", "Aanwezig:", "08:00", "14:00-22:00", "Beste", "Lieve",
    "Cultuurminister", "wethouder", "ANIOS", "Naam", "Fysio:", "Jansen", "JANSEN", "Verhoeckx", "Drenthel",
    "Okonkwo", "Wubbolding", "Kraszewiak", "Ondrabeek", "Zwartendijk", "Eijkelkamp", "Xiulan", "Karim", "Al-Farsi",
    "Al", "Abu", "Samra", "Tjong", "A", "Hung", "femke", "jorieke", "hidde", "maartje", "tessa", "joris", "Femke",
    "Roos", "roos", "Iris", "An", "Els", "Damme", "Axel", "Bree", "Kiki", "Obi", "Zoë", "Çelik", "Ëlla", "Bakker",
    "is", "heeft", "belt", "komt", "gezien", "het", "een", "Amsterdam", "Assen", "Ziekenhuis", "Turks", "spreekt",
    "Kreat", "171", "12,4", "J.", "K.v.B.", "W.d.K.", "JB", "KdJ", "B.vd.M", " ", " ", " ", " ", "  ", "      ",
    ", ", ". ", ":", ": ", "\n", "\n\n", "-", "- ", "/", "&", "|", "\u2013", "; ",
    // Whole forms that open the rules, which the words around then vary.
    "(roepnaam \"Obi\")", "bijnaam 'Mien'", "'Kiki' genoemd", "Goossens: \"We", "\",\" zegt Wenneker",
    "aldus Brinkhoven", "met vriendelijke groet\nr van dijk", "hartelijke groet,\nj. de boer\n", "get. abc / xyz",
    "gez. KvB", "paraaf: tvd",
    "\n- Okonkwo: belt", "overdracht klaar, jildou / wessel", "joost en femke hebben", "naar: fleur, ibrahim",
    "van het wijkteam (Lien Verbeke, tel.", "\nBRINKHORST, Femke", "SEH-arts Kooistra", "AIOS cardiologie Brinkhorst",
    "consult bij el amrani", "Lo-A-Kwie", "\nMarieke: heeft", "\n(kvdm)\n\n", "femke d (lwo)",
    "in aanwezigheid van Wubbolding", "samen met Fokje", "Triage 03:10 (wessel, vpk)", "(hanneke/leerling)",
    "Zoon Karim Al-Farsi belt", "HA (Drenthel, Gezondheidshuis)", "Naam        HOEKSTRA, Chidi",
    // Entries closed by the writer's name, a handover's list after an
    // arrow, the staff of a field named by a compound, and given names of
    // three and four letters, which the gates of the lower-case rules
    // must let through.
    "terugbellen. bente\n", "advies gegeven (bente)\n", "gegeten - jildou\n", "van: sanne (vpk) -> naar: fleur",
    "Nachtploeg: tessa / joris", "overname van femke", "ilse", "daan", "rik",
    // The same words in other cases: one word id, written otherwise.
    "ROEPNAAM", "Roepnaam", "VAN", "PARAAF:", "Groeten", "Vpk", "ZUS", "Huisarts", "AGENTEN", "FEMKE",
    // Roles after a person and a comma, before the organisation: listed,
    // or a compound ending in an occupation, in any case (a role is decided
    // once per distinct word).
    "A. Bos,", "woonconsulent", "Woonconsulent", "WOONCONSULENT", "magazijnmedewerker", "Magazijnmedewerker",
    "fietsenmaker", "Wilgenhof", "Qorvana", "A. Bos, woonconsulent Qorvana,", "K. Verbeek, fietsenmaker Wilgenhof\n",
    "R. Smeets, magazijnmedewerker Qorvana)", "R. Smeets, Woonconsulent Qorvana,",
};

// The recall rules of names skip words by what the word alone lets
// through (decided once per distinct word) and by the marks around it:
// on generated text the finds are those of the plain walk, with words in
// and outside ASCII and in any case.
TEST(EntityWalk, RecallOfNamesAgreesWithThePlainWalk) {
    std::mt19937 rng(4242);
    std::set<std::string> rules;
    for (int round = 0; round < 600; ++round) {
        const std::string s = generated_text(rng, RECALL_PIECES, 8 + rng() % 80);
        const Text text = T(s);
        const auto fast = entity_finds(text, false, true);
        ASSERT_EQ(fast, entity_finds(text, true, true)) << "round " << round << ": " << s;
        for (const auto& f : fast)
            if (std::get<2>(f) == Group::names) rules.insert(std::get<3>(f));
    }
    // Dense enough that many rules of the recall passes find something.
    std::size_t recall_rules = 0;
    for (const std::string& r : rules) recall_rules += r.rfind("rule_", 0) == 0;
    EXPECT_GT(recall_rules, 40u);
}

// A role after a person and a comma is decided once per distinct word: the
// organisation after it is found by both walks, when the same role comes
// again, in another case, or written outside ASCII, and a capitalised role
// takes none.
TEST(EntityWalk, RolesBeforeAnOrganisationAgree) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Aanmelder: K. Verbeek, woonconsulent Veltmaar, tel. volgt", true},
        {"A. Bos, woonconsulent Qorvana, en later R. Smeets, woonconsulent Wilgenhof,", true},
        {"R. Smeets, Woonconsulent Qorvana, daarna A. Bos, woonconsulent Veltmaar,", true},
        {"K. Verbeek, magazijnmedewerker Qorvana; A. Bos, magazijnmedewerker Wilgenhof;", true},
        {"K. Verbeek, fietsenmakér Qorvana, A. Bos, fietsenmakér Wilgenhof,", false},
    };
    for (const auto& [s, fires] : cases) {
        const Text text = T(s);
        const auto fast = entity_finds(text, false, true);
        EXPECT_EQ(fast, entity_finds(text, true, true)) << s;
        std::size_t found = 0;
        for (const auto& f : fast) found += std::get<3>(f) == "rule_organisation_after_person_role";
        if (fires) {
            EXPECT_GT(found, 0u) << s;
        }
    }
}

// A place phrase is asked for only where one may start: at every token of
// generated text, the answer is that of the walk.
TEST(EntityWalk, PlacePhrasesAgreeWithTheWalk) {
    std::mt19937 rng(2718);
    std::size_t phrases = 0;
    std::string k, plain_k;
    for (int round = 0; round < 200; ++round) {
        const Text text = T(generated_text(rng, PIECES, 10 + rng() % 60));
        const Document doc(text);
        const dutch::Scan scan(doc, lookup_data());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            std::uint32_t f = 1, plain_f = 1;
            const std::size_t e = dutch::place_phrase_end(scan, i, &f, k);
            ASSERT_EQ(e, dutch::place_phrase_walk(scan, i, &plain_f, plain_k)) << U8(text) << " token " << i;
            ASSERT_EQ(f, plain_f) << U8(text) << " token " << i;
            phrases += e != dutch::NONE;
        }
    }
    EXPECT_GT(phrases, 500u);
}

// The capitalised words are listed eight shapes at a time: on generated
// text of every length (a capital in the last token, runs of capitals, words
// outside ASCII), the list is every token that Scan::cap takes, in order,
// and the plain walk lists the same; the capitals of given word ids are
// those of the list.
TEST(EntityWalk, CapitalWordsAreEveryCapitalisedToken) {
    std::mt19937 rng(1613);
    std::size_t listed = 0;
    for (int round = 0; round < 300; ++round) {
        std::string s = round % 2 == 0 ? "" : "A B C D E F G H ";
        const std::size_t pieces = 1 + rng() % 40;
        for (std::size_t k = 0; k < pieces; ++k) {
            s += PIECES[rng() % PIECES.size()];
            if (rng() % 3 != 0) s += ' ';
        }
        if (round % 3 == 0) s += "Ende";
        const Text text = T(s);
        const Document doc(text);
        const dutch::Scan scan(doc, lookup_data());
        std::vector<std::uint32_t> expected;
        for (std::size_t t = 0; t < scan.size(); ++t)
            if (scan.cap(t)) expected.push_back(static_cast<std::uint32_t>(t));
        dutch::EntityState fast, plain;
        plain.plain = true;
        const auto listed_fast = dutch::capital_words(scan, fast);
        ASSERT_EQ(std::vector<std::uint32_t>(listed_fast.begin(), listed_fast.end()), expected) << s;
        const auto listed_plain = dutch::capital_words(scan, plain);
        ASSERT_EQ(std::vector<std::uint32_t>(listed_plain.begin(), listed_plain.end()), expected) << s;
        // Kept: a second call gives the same list without a new pass.
        EXPECT_EQ(dutch::capital_words(scan, fast).data(), listed_fast.data());
        listed += expected.size();
        // The capitals of a few word ids (some asked twice, some of tokens
        // that are no word or no capital) by their chains: those of the
        // list with such an id, in order; the plain walk gives them all.
        std::vector<std::uint32_t> ids;
        for (int q = 0; q < 1 + round % 4; ++q) ids.push_back(scan.word_id(rng() % scan.size()));
        if (round % 5 == 0 && !ids.empty()) ids.push_back(ids.front());
        std::vector<std::uint32_t> of_ids, got;
        for (const std::uint32_t t : expected)
            if (std::find(ids.begin(), ids.end(), scan.word_id(t)) != ids.end()) of_ids.push_back(t);
        dutch::capitals_of(scan, fast, ids, got);
        ASSERT_EQ(got, of_ids) << s;
        dutch::capitals_of(scan, plain, ids, got);
        ASSERT_EQ(got, expected) << s;
    }
    EXPECT_GT(listed, 2000u);
}

}  // namespace
}  // namespace nimbrel::testing
