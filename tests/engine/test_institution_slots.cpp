// Institution recall rules for organisations known from their slot, for
// names of several words and for the edges of a find. Each table holds the
// forms a rule must find and the look-alikes it must leave alone.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(InstitutionSlots, OrganisationBeforeBranchOrAddressee) {
    check_finds("institutions", {
        {"Revalidatie bij Kelmora, locatie Noord.", {"Kelmora"}},
        {"Werkgever: Quintel, vestiging Zwolle", {"Quintel"}},
        // A given name or an organ's name in the slot names the organisation.
        {"Dagbesteding bij Iris, locatie Zuid.", {"Iris"}},
        {"Kopie: Dravelo t.a.v. de huisarts", {"Dravelo"}},
        {"Kopie: Dravelo, t.a.v. de huisarts", {"Dravelo"}},
        // A capitalised article belongs to the name, also where the pair is a place.
        {"Dagbesteding bij De Linde, locatie Noord.", {"De Linde"}},
    });
    check_finds("names", {{"Kopie: Dravelo t.a.v. SO Bakker", {"Bakker"}}}, true);
    // A person after a title, a place, and the last word of a longer name
    // are no organisation of their own.
    check_no_finds("institutions", {
        "Overleg met dhr. Kelmora, locatie Noord.",
        "Hij woont in Zwolle, locatie onbekend.",
        "Poli Kinder- en Jeugdzorg, locatie Noord",
        "Brief aan Jansen t.a.v. dossier",
        "Aan: De Vries, t.a.v. dossier",
        "Hij woont in De Linde, een dorp.",
    }, true);
}

TEST(InstitutionSlots, OrganisationAfterRequestOrInListWithOrganisations) {
    check_finds("institutions", {
        {"Hulpmiddelen aangevraagd bij Bremix.", {"Bremix"}},
        {"Rolstoel aanvragen bij Ostavia", {"Ostavia"}},
        {"Evaluatie met ouders, school en Morvena.", {"Morvena"}},
    });
    // Ordinary words, persons and towns after the same words.
    check_no_finds("institutions", {
        "Aanvraag bij Jansen ingediend.",
        "Aangevraagd bij Marloes, de dochter.",
        "Overleg met moeder, school en Peter.",
        "Gesprek met school en Zwolle.",
        "Hulpmiddelen aangevraagd bij de huisarts.",
        "Hulp aanvragen bij Wmo-loket.",
    }, true);
}

TEST(InstitutionSlots, ServiceOrTeamWordInsideTheSpan) {
    check_finds("institutions", {
        {"Contact met crisisdienst Trivanto over de nacht.", {"crisisdienst Trivanto"}},
        {"Afspraak op de poli Morvena volgt.", {"poli Morvena"}},
        {"Gesprek met Sociaal Wijkteam Trivanto.", {"Sociaal Wijkteam Trivanto"}},
        {"Aanmelding bij het Sociaal Wijkteam Oost.", {"Sociaal Wijkteam Oost"}},
    }, true);
    // A specialty or an ordinary group of patients is no organisation.
    check_no_finds("institutions", {
        "Crisisdienst Volwassenen gebeld.",
        "Controle op de poli Cardiologie.",
        "Contact met wijkteam over Jan.",
    }, true);
}

TEST(InstitutionSlots, TypeWordWithPlaceOrDistrict) {
    check_finds("institutions", {
        {"Gezien op consultatiebureau Zwolle-Zuid.", {"consultatiebureau Zwolle-Zuid"}},
        {"Zij is lid van de PKN gemeente Hattem.", {"PKN gemeente Hattem"}},
        {"lid van de Hervormde gemeente Nunspeet", {"Hervormde gemeente Nunspeet"}},
        {"Nachtwacht Zwolle belde om 03:00.", {"Nachtwacht Zwolle"}},
        {"Financiën via Bewindvoering Veluwe.", {"Bewindvoering Veluwe"}},
    }, true);
    // After the town alone the town is a place; a church elsewhere is none.
    check_finds("locations", {
        {"Gezien op het consultatiebureau Zwolle.", {"Zwolle"}},
        {"Zij gaat naar de kerk in Hattem.", {"Hattem"}},
    }, true);
    check_no_finds("institutions", {"Gezien op het consultatiebureau Zwolle.", "Zij gaat naar de kerk in Hattem."},
                   true);
}

TEST(InstitutionSlots, CompanyNamesAndListedPairs) {
    check_finds("institutions", {
        {"Daarna bij Kortex Steel en later bij Bremix Logistics.", {"Kortex Steel", "Bremix Logistics"}},
        {"Overgeplaatst vanuit Isala & Gelre.", {"Isala & Gelre"}},
        {"Offerte van Van Dort Bouw ontvangen.", {"Van Dort Bouw"}},
        {"Kelmor & Van Dort Advocaten", {"Kelmor & Van Dort Advocaten"}},
        {"contact met Kelmor Bewindvoering", {"Kelmor Bewindvoering"}},
        // A listed name and the kind of care it offers.
        {"Toezicht via Pluryn Reclassering.", {"Pluryn Reclassering"}},
    }, true);
    // A company word in lower case or after an ordinary adjective.
    check_no_finds("institutions", {
        "Hij werkt in de bouw.",
        "Interklinisch Transport geregeld.",
        "Hij heeft twee Advocaten gesproken.",
        "Transport naar huis met de taxi.",
        "Daarna Transport naar huis.",
        "Volgens Peter Transport geregeld.",
    }, true);
}

TEST(InstitutionSlots, InsurerEdgesAndScales) {
    check_finds("institutions", {
        {"Zorgverzekeraar: Zorg en Zekerheid", {"Zorg en Zekerheid"}},
        {"Aanvraag via zorgverzekeraar Zorg en Zekerheid.", {"Zorg en Zekerheid"}},
        {"Zij is verzekerd bij De Friesland.", {"De Friesland"}},
        {"Indicatie loopt via VGZ Zorgkantoor.", {"VGZ Zorgkantoor"}},
    }, true);
    // The province with an article in lower case; a scale before its score.
    check_no_finds("institutions", {
        "Zij woonde lang in de Friesland-regio.",
        "NPI-NH: 6, GDS 3.",
        "NPI-NH totaal 6",
        "De NPI-NH is 6.",
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing
