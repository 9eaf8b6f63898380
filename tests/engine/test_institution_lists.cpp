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

}  // namespace
}  // namespace nimbrel::testing
