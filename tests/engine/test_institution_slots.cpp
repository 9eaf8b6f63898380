// Institution recall rules for organisations known from their slot, for
// names of several words and for the edges of a find. Each table holds the
// forms a rule must find and the look-alikes it must leave alone.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(InstitutionSlots, OrganisationBeforeBranchOrAddressee) {
    check_finds("institutions", {
        {"Revalidatie bij Kelmora, locatie Noord.", {"Kelmora"}},
        {"Werkgever: Quintel, vestiging Haarlem", {"Quintel"}},
        // A given name or an organ's name in the slot names the organisation.
        {"Dagbesteding bij Madelief, locatie Zuid.", {"Madelief"}},
        {"Kopie: Dravelo t.a.v. de huisarts", {"Dravelo"}},
        {"Kopie: Dravelo, t.a.v. de huisarts", {"Dravelo"}},
        // A capitalised article belongs to the name, also where the pair is a place.
        {"Dagbesteding bij De Wingerd, locatie Noord.", {"De Wingerd"}},
    });
    check_finds("names", {{"Kopie: Dravelo t.a.v. SO Zandbergen", {"Zandbergen"}}}, true);
    // A person after a title, a place, and the last word of a longer name
    // are no organisation of their own.
    check_no_finds("institutions", {
        "Overleg met dhr. Kelmora, locatie Noord.",
        "Hij woont in Haaksbergen, locatie onbekend.",
        "Poli Kinder- en Jeugdzorg, locatie Noord",
        "Brief aan Zandbergen t.a.v. dossier",
        "Kopie: Archief t.a.v. de afdeling",
        "Aan: De Graaff, t.a.v. dossier",
        "Hij woont in De Wingerd, een dorp.",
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
        "Aanvraag bij Zandbergen ingediend.",
        "Aangevraagd bij Madelief, de dochter.",
        "Overleg met moeder, school en Madelief.",
        "Gesprek met school en Haarlem.",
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
        "Crisisdienst Senioren gebeld.",
        "Controle op de poli Cardiologie.",
        "Contact met wijkteam over Jan.",
    }, true);
}

TEST(InstitutionSlots, TypeWordWithPlaceOrDistrict) {
    check_finds("institutions", {
        {"Gezien op consultatiebureau Haarlem-Noord.", {"consultatiebureau Haarlem-Noord"}},
        {"Zij is lid van de PKN gemeente Wolvega.", {"PKN gemeente Wolvega"}},
        {"lid van de Hervormde gemeente Haaksbergen", {"Hervormde gemeente Haaksbergen"}},
        {"Nachtwacht Haarlem belde om 03:00.", {"Nachtwacht Haarlem"}},
        {"Maatschappelijk Werk Dalfsen belde terug.", {"Maatschappelijk Werk Dalfsen"}},
        // A practice of a therapy, also a compound cut short before "en".
        {"Advies via Logopedie Oosterhout.", {"Logopedie Oosterhout"}},
        {"Verwezen naar Fysio- en Oefentherapie Oosterhout.", {"Fysio- en Oefentherapie Oosterhout"}},
        // A district in no list, also after the body the bureau belongs to.
        {"Schoolarts (GGD Zeeland, consultatiebureau Brakkenveld) belde.",
         {"GGD Zeeland", "consultatiebureau Brakkenveld"}},
    }, true);
    // A branch with its town after the organisation named before it keeps
    // the town a place.
    check_finds("institutions", {{"Beoordeling door GGZ Drenthe, crisisdienst Assen.", {"GGZ Drenthe"}}}, true);
    // After the town alone the town is a place; a church elsewhere is none.
    check_finds("locations", {
        {"Gezien op het consultatiebureau Haarlem.", {"Haarlem"}},
        {"Zij gaat naar de kerk in Wolvega.", {"Wolvega"}},
    }, true);
    check_no_finds("institutions", {"Gezien op het consultatiebureau Haarlem.", "Zij gaat naar de kerk in Wolvega."},
                   true);
}

TEST(InstitutionSlots, CompanyNamesAndListedPairs) {
    check_finds("institutions", {
        {"Daarna bij Kortex Steel en later bij Bremix Logistics.", {"Kortex Steel", "Bremix Logistics"}},
        {"Overgeplaatst vanuit Ikazia & Treant.", {"Ikazia & Treant"}},
        {"Offerte van Van Dort Bouw ontvangen.", {"Van Dort Bouw"}},
        {"Kelmor & Van Dort Notarissen", {"Kelmor & Van Dort Notarissen"}},
        // A listed name and the kind of care it offers.
        {"Hulp via Pluryn Thuiszorg.", {"Pluryn Thuiszorg"}},
        // Partners joined by "&", particles and a place inside a firm's name.
        {"Factuur van Jansen & De Boer Partners.", {"Jansen & De Boer Partners"}},
        {"Hij werkt voor Maasland Services.", {"Maasland Services"}},
        {"Vader is partner bij Veldkamp Advocaten.", {"Veldkamp Advocaten"}},
        {"Brief van Gerechtsdeurwaarders Van Dijk & Kramer ontvangen.", {"Gerechtsdeurwaarders Van Dijk & Kramer"}},
        {"Beslag gelegd door Gerechtsdeurwaarders Tongeren.", {"Gerechtsdeurwaarders Tongeren"}},
        {"Contact met Advocaten Bakker & Van Leeuwen over de scheiding.", {"Advocaten Bakker & Van Leeuwen"}},
    }, true);
    // A company word in lower case or after an ordinary adjective.
    check_no_finds("institutions", {
        "Hij werkt in de bouw.",
        "Interklinisch Transport geregeld.",
        "Hij heeft twee Advocaten gesproken.",
        "Transport naar huis met de taxi.",
        "Daarna Transport naar huis.",
        "Volgens Madelief Transport geregeld.",
        "De Advocaten van beide partijen waren aanwezig.",
        "Zij sprak met de advocaten Bos en Haaksma.",
        "Met Utrecht Groep 3 besproken.",
    }, true);
    check_finds("locations", {{"Met Utrecht Groep 3 besproken.", {"Utrecht"}}}, true);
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

TEST(InstitutionSlots, OrganisationAfterWorkOrCarePhrase) {
    check_finds("institutions", {
        {"Hij was buschauffeur bij Tramvolt tot 2021.", {"Tramvolt"}},
        {"Na zijn werk bij Korvenda kwam hij thuis.", {"Korvenda"}},
        {"Ontslag bij Brixalon volgde in mei.", {"Brixalon"}},
        {"Zij staat op de wachtlijst bij Lentavo.", {"Lentavo"}},
        {"De training bij Velquist gaat door.", {"Velquist"}},
        {"Zij werkt als kapster bij Brixelle.", {"Brixelle"}},
        // The slot wins over the lists: a town or a given name is the employer.
        {"Zij werkt als schoonmaakster bij Zwolle sinds mei.", {"Zwolle"}},
        {"Eerder in zorg bij Madelief, nu thuis.", {"Madelief"}},
        // Two capitalised words of no person.
        {"Aanmelding bij Open Poort is gedaan.", {"Open Poort"}},
        // A referral or a move to an organisation.
        {"Verwezen naar Zorgkompas voor verdere behandeling.", {"Zorgkompas"}},
        {"Overplaatsing naar de Velmarke volgt.", {"Velmarke"}},
    }, true);
    // After "naar": a person, a place or a kind of care stays out.
    check_no_finds("institutions", {
        "Verwezen naar Jansen voor verdere behandeling.",
        "Verwezen naar Utrecht.",
        "Verwezen naar Dagbehandeling.",
    }, true);
    // A person, a specialist, an ordinary word and pain on exertion stay out.
    check_no_finds("institutions", {
        "Hij sprak over zijn werk bij dr. Veldkamp.",
        "Zij werkt als kapster bij Janneke Wijnstra thuis.",
        "Aanmelding bij Al-Khatib volgt.",
        "In zorg bij Jansen, de wijkverpleegkundige.",
        "Pijn bij Inspanning en bij Kou.",
        "Hij woont bij zijn dochter in Kampen.",
    }, true);
}

TEST(InstitutionSlots, SportsClubByAbbreviation) {
    check_finds("institutions", {
        // The letters of a club before a listed club open its name.
        {"Hij vertelt over voetbal bij SC Cambuur (jeugd).", {"SC Cambuur"}},
        {"Zij speelt hockey bij HC Duinrand.", {"HC Duinrand"}},
        {"Hij voetbalt bij VV Heidebloem.", {"VV Heidebloem"}},
        {"Vader traint bij RKSV Kloosterhoek.", {"RKSV Kloosterhoek"}},
        {"Lid van KFC Meersdonk sinds 2019.", {"KFC Meersdonk"}},
        // A town after the abbreviation belongs to the club's name.
        {"Hij speelt bij FC Zwolle.", {"FC Zwolle"}},
    }, true);
    // An abbreviation that is part of a compound, or before a person.
    check_no_finds("institutions", {
        "Uitslag FC-bepaling volgt.",
        "Overleg met dhr. Meersdonk over SV.",
    }, true);
}

TEST(InstitutionSlots, DescriptorBeforeListedInsurerStaysOut) {
    check_finds("institutions", {
        {"Hij is verzekerd bij zorgverzekeraar CZ.", {"CZ"}},
        {"Vergoeding via verzekeraar Menzis.", {"Menzis"}},
        // An unlisted name keeps its type word inside the span.
        {"Hij werkte via uitzendbureau Flexvaart.", {"uitzendbureau Flexvaart"}},
        {"Aanvraag bij zorgverzekeraar Zeewind.", {"zorgverzekeraar Zeewind"}},
    }, true);
}

TEST(InstitutionSlots, OrganisationAfterARoleInAStaffList) {
    check_finds("institutions", {
        {"Aanwezig:\nMarit Zwaan   verzorgende, Zorgdelta\nTon Bex   begeleider, Kwintera\n", {"Zorgdelta", "Kwintera"}},
        {"K. de Wit (wijkverpleegkundige, Zorgpunt) belt morgen.", {"Zorgpunt"}},
        {"aanwezig: Joke (casemanager Dementie, Vivenzo), Tom (huisarts, Medicor)", {"Vivenzo", "Medicor"}},
        {"- L. Aerts, maatschappelijk werker, Welzijnsnet\n", {"Welzijnsnet"}},
        {"Deelnemers: Piet Jansen, ergotherapeut, Revalis; Anouk, POH-GGZ, Medicor.", {"Revalis", "Medicor"}},
        {"Ans Kuipers \u2013 casemanager dementie, Omnizorg\n", {"Omnizorg"}},
    }, true);
    // A place, a person, a specialty, a shift, a ward, a kind of care, an
    // adjective, a relation; a role inside a sentence; no end of the item.
    check_no_finds("institutions", {
        "Lies Vercammen (verpleegkundige, Gent)",
        "Wim Verhoef (verzorgende, Jansen)",
        "De verpleegkundige, Marloes, komt morgen terug.",
        "Bram Kok (arts, Cardiologie)",
        "Bram Kok (verpleegkundige, Nachtdienst)",
        "Bram Kok (verpleegkundige, Afdeling 3)",
        "Sanne Peeters   verzorgende, Thuiszorg",
        "Jan de Vries, fysiotherapeut, Zelfstandig",
        "Hij is verpleegkundige, Vader van twee kinderen.",
        "Ik heb gebeld met de verzorgende, Revalis weet ervan.",
        "Ria (dochter, Amsterdam) belt.",
    }, true);
}

TEST(InstitutionSlots, OrganisationAfterAPersonsNameAndRole) {
    check_finds("institutions", {
        {"Aanmelder: K. Verbeek, woonconsulent Veltmaar, tel. volgt", {"Veltmaar"}},
        {"- Anouk Verschuren, casemanager dementie Kestrel", {"Kestrel"}},
        {"- Pieter Halsema, jobcoach Talentwerk", {"Talentwerk"}},
        {"- Anouk Verschuren, casemanager dementie Zandloper", {"Zandloper"}},
    }, true);
    // A role without a name before it, a given name, a place, a degree or
    // a field of care after the role.
    check_no_finds("institutions", {
        "Aanwezig: moeder, casemanager Pieters",
        "Kopie: dr. A. Bos, huisarts Veldhoven.",
        "- Jan Smit, verpleegkundige Anja",
        "Ruben Kalf, ergotherapeut MSc",
        "- Jan Bos, verpleegkundige Oncologie",
    }, true);
}

// A label of a form that names a kind of organisation, and its value.
TEST(InstitutionSlots, OrganisationAfterALabelOfItsKind) {
    check_finds("institutions", {
        {"School: De Wilgenhoek, groep 5", {"De Wilgenhoek"}},
        {"Dagbesteding: De Schakel (3x/wk)", {"De Schakel"}},
        {"Thuiszorg: Zonnedael", {"Zonnedael"}},
        {"Zorgaanbieder: Kervelhof Wonen & Zorg", {"Kervelhof Wonen & Zorg"}},
        {"Naam | Kind\nSchool: Het Baken | groep 3", {"Het Baken"}},
    }, true);
    // An answer, a kind of care, a person, a place, a date or lower case.
    check_no_finds("institutions", {
        "Thuiszorg: Geen",
        "Dagbesteding: Ja, 2x per week",
        "School: groep 5",
        "Thuiszorg: Wijkverpleging 2x/dag",
        "Zorgaanbieder: Jan Smit",
        "Zorgaanbieder: HJ Smit",
        "Apotheek: dr. Bos",
        "Apotheek: Utrecht",
        "Stage: Januari 2024",
        "Ziekenhuis: Nee",
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing
