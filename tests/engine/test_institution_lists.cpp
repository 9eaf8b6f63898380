// The organisations of the hand-written institutions list beyond care
// (data/sources/handwritten/institutions.txt), found by name alone, and the
// names the list leaves out or asks context for.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

// One listed name of each kind, with no type word before it.
TEST(InstitutionList, OrganisationsByNameAlone) {
    check_finds("institutions", {
        {"Zij krijgt een uitkering van de Sociale Verzekeringsbank.", {"Sociale Verzekeringsbank"}},
        {"Schulden bij het CJIB, een brief van de IND.", {"CJIB", "IND"}},
        {"Gesprek met Veilig Thuis Haaglanden gepland.", {"Veilig Thuis Haaglanden"}},
        {"Ondersteuning aangevraagd via MEE Zuid-Holland Noord.", {"MEE Zuid-Holland Noord"}},
        {"Ingeschreven bij VDAB; het VAPH kent een budget toe.", {"VDAB", "VAPH"}},
        {"Het groeipakket loopt via Kidslife.", {"Kidslife"}},
        {"Thuisverpleging door Wit-Gele Kruis Limburg.", {"Wit-Gele Kruis Limburg"}},
        {"Poetshulp via Familiehulp aangevraagd.", {"Familiehulp"}},
        {"Jeugdhulp door Jeugdformaat, voogdij bij Jeugdbescherming west.",
         {"Jeugdformaat", "Jeugdbescherming west"}},
        {"Bloedafname door Saltro, thuis geleverd door Vegro.", {"Saltro", "Vegro"}},
        {"Zij huurt een woning van Ymere.", {"Ymere"}},
        {"Hij is bezorger voor PostNL en werkte eerder bij Tempo-Team.", {"PostNL", "Tempo-Team"}},
        {"Zij volgt de opleiding verzorgende bij ROC Mondriaan.", {"ROC Mondriaan"}},
        {"Hij studeert geneeskunde aan de KU Leuven.", {"KU Leuven"}},
        {"Hij is actief in de gemeenteraad voor de VVD.", {"VVD"}},
        {"Hij was voorzitter van een afdeling van Vlaams Belang.", {"Vlaams Belang"}},
        {"Hij heeft een seizoenkaart van Go Ahead Eagles.", {"Go Ahead Eagles"}},
        {"Vader is trainer bij KRC Genk.", {"KRC Genk"}},
    });
}

// Names that are also an ordinary word, a person's name or a clinical
// abbreviation: the list leaves them out or they count only where the words
// before them announce an institution.
TEST(InstitutionList, AmbiguousNamesNeedContextOrStayOut) {
    check_no_finds("institutions", {
        "Groen is haar lievelingskleur.",
        "Fons komt morgen op bezoek.",
        "Standard dosering gegeven.",
        "De lijn werd verwijderd.",
        "Veilig thuis aangekomen na het onderzoek.",
        "Eigen haard is goud waard, zegt ze.",
        "Voldoet aan de DSM-5 criteria.",
        "Verdenking NEC bij de neonaat.",
        "Start NAC volgens protocol.",
        "Gamma-GT verhoogd.",
        "Rug: pijnlijk bij palpatie.",
    });
    // A given name or surname that is also a shop or firm stays a person.
    check_finds("names", {
        {"Mevrouw Zeeman is gevallen.", {"Zeeman"}},
        {"Meneer Heijmans belt terug.", {"Heijmans"}},
        {"Aldi Jansen kwam op controle.", {"Aldi Jansen"}},
    });
    // An ordinary word on the list counts after a preposition.
    check_finds("institutions", {
        {"Zij werkt als verkoopster bij Kwantum.", {"Kwantum"}},
        {"Een brief ontvangen van het Kadaster.", {"Kadaster"}},
    });
}

// The kinds added in the second round, one or two of each, with no type
// word before them: lenders and collectors, public safety and justice,
// benefits, suppliers of aids, occupational health, transport, associations
// and funds, energy and telecom, childcare, hospital sites and clubs.
TEST(InstitutionList, FurtherKindsByNameAlone) {
    check_finds("institutions", {
        {"Hij heeft een hypotheek bij Obvion en een lening bij Freo.", {"Obvion", "Freo"}},
        {"Het dossier ligt bij Intrum, de registratie bij het BKR.", {"Intrum", "BKR"}},
        {"Aangifte gedaan bij Politiezone Carma.", {"Politiezone Carma"}},
        {"Hij verblijft sinds maart in PI De Schie.", {"PI De Schie"}},
        {"Alimentatie loopt via het LBIO.", {"LBIO"}},
        {"Terugvordering door Belastingdienst Toeslagen, bezwaar bij de Belastingdienst-Toeslagen.",
         {"Belastingdienst Toeslagen", "Belastingdienst-Toeslagen"}},
        {"Tolk geregeld via Tolkcontact.", {"Tolkcontact"}},
        {"Zuurstof wordt geleverd door Vivisol, het hoortoestel door Beter Horen.", {"Vivisol", "Beter Horen"}},
        {"De bedrijfsarts van ArboNed belt terug.", {"ArboNed"}},
        {"Vervoer via Valys, warme maaltijden van Apetito.", {"Valys", "Apetito"}},
        {"Ze is lid van OKRA en de Gezinsbond.", {"OKRA", "Gezinsbond"}},
        {"Bijdrage van Stichting Leergeld voor de schoolreis.", {"Stichting Leergeld"}},
        {"Energie via Greenchoice, internet van Delta Fiber.", {"Greenchoice", "Delta Fiber"}},
        {"Opvang door Partou drie dagen per week.", {"Partou"}},
        {"Opgenomen in ZAS Cadix na de val.", {"ZAS Cadix"}},
        {"Hij speelt hockey bij HC Bloemendaal.", {"HC Bloemendaal"}},
    });
}

// Clinical abbreviations that a listed body or firm would share (PMT, TCA,
// BCC, TBI, ISS, ABP) stay out of the list: in the slots where a listed
// acronym counts ("naar X voor", "met X in", "van de X bij") they are none.
// Brands that are also a surname stay a person.
TEST(InstitutionList, ClinicalAbbreviationsAndSurnamesStayOut) {
    check_no_finds("institutions", {
        "Verwezen naar PMT voor ontspanning.",
        "Start met TCA in lage dosis.",
        "Excisie van het BCC op de neus.",
        "Na de TBI is hij vergeetachtig.",
        "Score van de ISS bij opname: 16.",
        "Verwezen naar ABP voor controle.",
    });
    check_finds("names", {
        {"Meneer Vermeiren belt terug.", {"Vermeiren"}},
        {"Mevrouw Lapperre komt op controle.", {"Lapperre"}},
    });
}

// GeoNames holds the buildings of organisations as places (a bank, a garden
// centre, a prison, a university by its town); the cleaning drops those
// that the institutions list names (data/clean_lists.py, places()). After
// "in" a place of the same words as a listed name that ends in its town
// would win over it. A name of a type and everyday words takes the town
// it is named after into its span ("Vrije Universiteit Amsterdam").
TEST(InstitutionList, ListedOrganisationsAreNoPlaces) {
    check_finds("institutions", {
        {"Hij heeft een lening bij Rabobank.", {"Rabobank"}},
        {"Plantjes gekocht bij Intratuin.", {"Intratuin"}},
        {"Hij verblijft in Penitentiaire Inrichting De Schie.", {"Penitentiaire Inrichting De Schie"}},
        {"Zij werkte in Vrije Universiteit Amsterdam als schoonmaakster.", {"Vrije Universiteit Amsterdam"}},
        {"Zij studeert in Technische Universiteit Eindhoven.", {"Technische Universiteit Eindhoven"}},
    }, true);
    check_no_finds("locations", {
        "Hij heeft een lening bij Rabobank.",
        "Plantjes gekocht bij Intratuin.",
        "Hij verblijft in Penitentiaire Inrichting De Schie.",
        "Zij werkte in Vrije Universiteit Amsterdam als schoonmaakster.",
        "Zij studeert in Technische Universiteit Eindhoven.",
    }, true);
}

// A listed name of one word that running text does not use as a word
// leaves the common words and counts where it opens a sentence; one that
// ends in a type word keeps the team named after it, and an interjection
// that opens a sentence stays a word (data/clean_lists.py,
// institutions_as_words()).
TEST(InstitutionList, OneWordNamesOutsideTheWordLists) {
    check_finds("institutions", {
        {"Kwantum belde over de levering.", {"Kwantum"}},
        {"Natuurpunt organiseert de wandeling.", {"Natuurpunt"}},
        {"Jumbo bezorgt de boodschappen.", {"Jumbo"}},
        {"Wondzorg door Buurtzorg Lindenholt.", {"Buurtzorg Lindenholt"}},
    }, true);
    check_no_finds("institutions", {"Awel, ik weet het niet."}, true);
    check_no_finds("locations", {"Wondzorg door Buurtzorg Lindenholt."}, true);
}

}  // namespace
}  // namespace nimbrel::testing
