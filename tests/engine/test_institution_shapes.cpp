// Institution recall rules for the shape of a name: legal forms and family
// firms after a name. Each table holds the forms a rule must find and the
// look-alikes it must leave alone.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(InstitutionShapes, LegalFormOrFamilyTailClosesTheName) {
    check_finds("institutions", {
        // A find cut short inside the form, or ending before it, takes it in.
        {"Werkzaam bij Brouwer Schoonmaak B.V. als schoonmaker.", {"Brouwer Schoonmaak B.V."}},
        {"Werkt als monteur bij Van Dijk Techniek B.V., al jaren.", {"Van Dijk Techniek B.V."}},
        {"Werkgever: Transportbedrijf Gebr. van der Wiel B.V., Veghel", {"Transportbedrijf Gebr. van der Wiel B.V."}},
        // The form alone names the company, also after a surname.
        {"Zij is eigenaar van Hendriks BV.", {"Hendriks BV"}},
        {"Aandelen in Rabonet N.V. verkocht.", {"Rabonet N.V."}},
        {"Hij werkte bij Janssens bvba in de bouw.", {"Janssens bvba"}},
        {"Vrijwilliger bij Den Achterhoek vzw sinds mei.", {"Den Achterhoek vzw"}},
        {"Daarna Kortman BV gebeld.", {"Kortman BV"}},
        {"Werkt bij Smits & Zonen als timmerman.", {"Smits & Zonen"}},
        {"Werkgever: Bakkerij Verbeek & Zn. in Oss", {"Bakkerij Verbeek & Zn."}},
        {"In dienst bij Kessels en Zonen B.V. sinds 2019.", {"Kessels en Zonen B.V."}},
    }, true);
    // Initials with dots, a form without a name, an ordinary pair with "en".
    check_no_finds("institutions", {
        "Gesprek met Jan B.V. Smit over de zorg.",
        "Mevr. A.B.V. Smit belt terug.",
        "BV opgericht in 2010.",
        "De relatie tussen Vader en Zoon is goed.",
        "Het CV is bijgevoegd.",
        "Oorzaak: SA-blok.",
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing
