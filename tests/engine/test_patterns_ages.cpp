#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(PatternAges, Ages) {
    // The expected span holds number and unit but not the words around them: "45 jaar oud" gives
    // "45 jaar", and "57 jr." loses its full stop. A bare number needs a cue, such as "leeftijd",
    // a person with "van", or a name before brackets, as in "Mark Jansen (34)". In "3 en 6 jaar"
    // the two ages are separate finds, and the first has no unit.
    check_finds("ages", {
        {"de heer Jansen (66 jaar) op de poli", {"66 jaar"}},
        {"mw. De Boer, 57 jr.", {"57 jr"}},
        {"dhr. Bakker, 62 jaar, op het spreekuur", {"62 jaar"}},
        {"Hij is 45 jaar oud.", {"45 jaar"}},
        {"een 71-jarige vrouw", {"71-jarige"}},
        {"een 71 jarige vrouw", {"71 jarige"}},
        {"overleden op 63-jarige leeftijd", {"63-jarige"}},
        {"moeder CVA op 49 jaar", {"49 jaar"}},
        {"Broertje (2,5 jaar) verkouden", {"2,5 jaar"}},
        {"een jongetje van 5 maanden oud", {"5 maanden"}},
        {"een baby van 7 weken met diarree", {"7 weken"}},
        {"bij overplaatsing 4 dagen oud", {"4 dagen"}},
        {"Leeftijd: 79 jaar", {"79 jaar"}},
        {"leeftijd: 14 maanden", {"14 maanden"}},
        {"leeftijd 45", {"45"}},
        {"Leeftijd: 8", {"8"}},
        {"alcohol sinds zij 15 jaar was", {"15 jaar"}},
        {"een man van ruim 80 jaar", {"80 jaar"}},
        {"een 45 jaar oude man", {"45 jaar"}},
        {"Vraagstelling: 58 jr, sinds 2 dg koorts", {"58 jr"}},
        {"Cliënt: Mark Jansen (34), woont in Tiel", {"34"}},
        {"dhr. Jansen (34 j) op de SEH", {"34 j"}},
        {"2 kinderen (3 en 6 jaar)", {"3", "6 jaar"}},
        {"zusje Lieke (18 maanden) gezond", {"18 maanden"}},
        {"Kleinzoon van 7 weken op bezoek", {"7 weken"}},
        {"een nichtje van 10 maanden", {"10 maanden"}},
        {"Een vrouw van 45 met buikpijn", {"45"}},
        {"Kind: Lieke, 14 maanden, gezond", {"14 maanden"}},
        {"zoontje, 9 maanden, koorts", {"9 maanden"}},
        {"Leeftijd: 45 jaar 3 maanden", {"45 jaar 3 maanden"}},
        {"Cliënt: 34 jaar, 2 kinderen", {"34 jaar"}},
        {"een man van 80, bekend met COPD", {"80"}},
        {"patiënte van 67 werd gezien", {"67"}},
    });
}

// Years and months together are one age; a limit or norm is no age.
TEST(PatternAges, YearsWithMonthsAndThresholds) {
    // In "6;10 jaar" the semicolon parts years from months, so the whole is one span of 6 years
    // and 10 months.
    check_finds("ages", {
        {"Leeftijd: 6;10 jaar", {"6;10 jaar"}},
        {"zoon (4;3 jr) speelt", {"4;3 jr"}},
        {"dochter van 3 jaar en 7 maanden", {"3 jaar en 7 maanden"}},
        {"Kind is 1 jr 5 mnd oud.", {"1 jr 5 mnd"}},
        {"was toen 5 jaar", {"5 jaar"}},
        {"op de leeftijd van 52 jaar", {"52 jaar"}},
    });
    // "6;14 jaar" fails because 14 months cannot follow a count of years. "woonde daar 6 jaar" is
    // a stay, unlike "was toen 5 jaar" above.
    check_no_finds("ages", {
        "6;14 jaar",
        "mensen van 75 jaar en ouder",
        "kinderen van 4 jaar of jonger",
        "vanaf de leeftijd van 18 jaar",
        "tot een leeftijd van 4 jaar",
        "ouder dan 70 jaar",
        "jongeren van 12-18 jaar",
        "sinds 2 jaar en 4 maanden",
        "zwangerschapsduur 36 weken",
        "woonde daar 6 jaar",
    });
}

// The letter j for years in tables and Flemish headers, and the hours of a
// newborn; an anniversary or a wait is no person's age.
TEST(PatternAges, LetterJHoursAndThingsOfYears) {
    check_finds("ages", {
        {"Dhr. P. Smit, 72j, COPD", {"72j"}},
        {"Leeftijd | 68j | M", {"68j"}},
        {"Mw. de Groot (81 j.) opgenomen", {"81 j"}},
        {"geb. 02/03/1950 - 74 j.", {"74 j"}},
        {"M/81j", {"81j"}},
        {"Mw. is 86 j. Woont alleen.", {"86 j"}},
        {"pasgeborene, 6 uur oud, drinkt goed", {"6 uur"}},
        {"een 12 uur oude zuigeling", {"12 uur"}},
        {"een 3-jarig jongetje", {"3-jarig"}},
        {"de 40-jarige man", {"40-jarige"}},
    });
    check_no_finds("ages", {
        "sinds 3 j. klachten",
        "3 j. geleden",
        "Sinds 3 j. Daarna beter.",
        "om 6 uur",
        "na 6 uur oud brood",
        "vieren hun 40-jarig huwelijk",
        "hun 25-jarig huwelijksjubileum",
        "het 10-jarig bestaan van de praktijk",
        "na een 15-jarige relatie",
        "wachtlijst ca. 1 jaar",
        "wachttijd ongeveer 2 jaar",
        "behandelduur ruim 1 jaar",
    });
}

// A bare number in brackets after a date of birth, and months after "met"
// or "rond" in a clause about a child's milestones.
TEST(PatternAges, AfterBirthDatesAndAtMilestones) {
    check_finds("ages", {
        {"geb. 12-03-1943 (81)", {"81"}},
        {"Geboortedatum: 02-11-1957 (66)", {"66"}},
        {"Geb.datum | 02-11-1957 (66) |", {"66"}},
        {"Liep los met 13 maanden, eerste woordjes rond 11 maanden.", {"13 maanden", "11 maanden"}},
        {"met 7 maanden zitten, met 10 maanden kruipen", {"7 maanden", "10 maanden"}},
    });
    check_no_finds("ages", {
        "sinds 12-03-2019 (5)",
        "Datum: 12-03-2019 (5)",
        "geb. 12-03-1943 (3x)",
        "geb. 12-03-1943 (12)",
        "kwam met 3 maanden terug",
        "loopt al 3 maanden met krukken",
        "controle over 3 maanden",
    });
}

// Months and weeks of a child after its name in a row of a list or a
// table, and in brackets after a date of birth (days too); durations after
// a name or a place, and a name that does not open its item, stay out.
TEST(PatternAges, AfterANameInARow) {
    check_finds("ages", {
        {"K1 = Sem de Wit, 9 mnd, peuterspeelzaal", {"9 mnd"}},
        {"Kind 2: Mila Jansen-Bakker, 14 maanden, gezond", {"14 maanden"}},
        {"| 3 | Noor van Dam | 6 wk | zuigeling |", {"6 wk"}},
        {"- Yara El Amrani (10 maanden) en haar broer", {"10 maanden"}},
        {"Kinderen: Ties \u00B003/01/2024 (9 weken); Fenna (4 jaar)", {"9 weken", "4 jaar"}},
        {"Kind: Ties geb. 03-01-2024 (5 dagen)", {"5 dagen"}},
        {"zuigeling, geb. 03-01-2024, 9 weken, borstvoeding", {"9 weken"}},
        // One name after the index of a child in its family.
        {"K2 = Ties, 10 mnd, creche", {"10 mnd"}},
        {"Kind 3: Noa, 14 maanden", {"14 maanden"}},
        // One name where the next item is the child's care or feeding, or
        // after a sibling's age in a list.
        {"Ties, 10 mnd, kinderdagverblijf 2 dagen", {"10 mnd"}},
        {"- Noa, 9 weken, borstvoeding", {"9 weken"}},
        {"Kinderen: Sem (6 jaar), Noa (9 maanden)", {"6 jaar", "9 maanden"}},
        {"Sem (6 jaar) en Noa (9 maanden)", {"6 jaar", "9 maanden"}},
    });
    check_no_finds("ages", {
        "Vakantie: Gran Canaria, 2 weken",
        "- Augmentin Duo (7 dagen) en daarna",
        "- Gips, 6 weken, daarna brace",
        "| Paracetamol Forte | 6 weken |",
        "Gips, 6 weken, school mag",
        "Augmentin (7 dagen), Prednison (6 weken)",
        "Ties (10 mnd) sinds",
        "- Rivaroxaban Teva, 3 maanden, daarna",
        "K2 = amoxicilline, 2 weken,",
        "| Gips Onderarm | 6 dagen |",
        "Opname Utrecht, 2 weken, daarna thuis",
        "verblijf in Den Haag, 2 weken, daarna",
        "Zoon Thijs, 2 weken geleden gevallen",
        "| Naam | Duur |",
        "sinds 12-03-2024 (5 dagen)",
    });
}

// Years that a sentence, an order, a treatment, a drug, a job or the field
// of work or use lasts.
TEST(PatternAges, DurationsOfSentencesTreatmentsAndWork) {
    check_no_finds("ages", {
        "taakstraf met een proeftijd van 3 jaar",
        "proeftijd 3 jaar, reclasseringstoezicht",
        "ondertoezichtstelling voor 1 jaar verlengd",
        "zorgmachtiging 2 jaar",
        "adjuvant anastrozol 5 jaar",
        "daarna pembrolizumab 2 jaar",
        "tamoxifen 5 jaar gepland",
        "immunotherapie 1 jaar",
        "Werk: 18 jaar magazijnmedewerker, nu in de WW",
        "Beroep: 30 jaar",
        "Alcoholgebruik: 20 jaar",
        "was 12 jaar vrachtwagenchauffeur",
        "gevolgd door 1 jaar nivolumab",
        "2 jaar proeftijd en een meldplicht",
        "5 jaar hormoontherapie gepland",
    });
    check_finds("ages", {
        // A person's age before a job, after a person; a relation of years.
        {"zoon 23 jaar monteur", {"23 jaar"}},
        {"Dhr. Smit, 58 jaar, chauffeur", {"58 jaar"}},
        {"Werk: docent, 45 jaar", {"45 jaar"}},
    });
}

TEST(PatternAges, Durations) {
    check_no_finds("ages", {
        "sinds 3 jaar klachten",
        "al 4 jaar wisselende klachten",
        "5 jaar geleden geopereerd",
        "3 jaar lang gerookt",
        "monteur, 31 jaar in dienst bij de gemeente",
        "gedurende 2 jaar behandeld",
        "sinds ca. 6 jaar",
        "Sinds ruim 10 jaar",
        "na 2 jaar gestopt",
        "controle over 1 jaar",
        "de afgelopen 2 jaar",
        "een periode van 2 jaar",
        "klachten 2-3 jaar",
        "om de 2 jaar een controle",
        "1x per 3 jaar",
        "ticagrelor 12 maanden",
        "terugkomen over 3 maanden",
        "sinds 4 dagen koorts",
        "Ctrl 6 mnd.",
        "de stad is 750 jaar",
        "CHA2DS2-VASc 3 (DM, vrouw, leeftijd 1)",
        "38+2 wk",
        "rookt 20 sig/dag x 30 jaar",
        "klachten tussen 2 en 5 jaar geleden",
        "al 2 à 3 jaar",
        "Kreatinine (88) stabiel",
        "na de behandeling (6 maanden) klachtenvrij",
        "Roken: 25 jaar 1 pakje per dag",
        "alcohol 12 jaar 3 glazen per dag",
        "Duur van de klachten: 2 jaar",
        "Duur klachten: 4 jaar",
        "kinderen onder 12 jaar",
        "boven 65 jaar een griepprik",
        "Klachten: hoest, 3 weken",
        "Opname Utrecht, 2 weken",
        "een vrouw van 45 kg",
        "een man van 1,80 m",
        "een man van 80 mg per dag",
        "een vrouw van 3 tot 4 kinderen",
    });
}

}  // namespace
}  // namespace nimbrel::testing
