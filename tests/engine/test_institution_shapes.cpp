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

TEST(InstitutionShapes, ServiceCourtOrOfficeWithItsTownOrRegion) {
    check_finds("institutions", {
        {"Gezien door de Crisisdienst Utrecht vannacht.", {"Crisisdienst Utrecht"}},
        {"Bekend bij FACT-team Zwolle-Zuid.", {"FACT-team Zwolle-Zuid"}},
        {"Via Politie Oost-Brabant aangemeld.", {"Politie Oost-Brabant"}},
        {"Zitting bij de rechtbank Den Haag op dinsdag.", {"rechtbank Den Haag"}},
        {"Het parket Antwerpen opent een onderzoek.", {"parket Antwerpen"}},
        {"Het hof van beroep Gent bevestigde het vonnis.", {"hof van beroep Gent"}},
        {"Aanvraag bij Sociaal Huis Kessel-Lo ingediend.", {"Sociaal Huis Kessel-Lo"}},
        {"Overleg met Eerstelijnszone Kempen gepland.", {"Eerstelijnszone Kempen"}},
        {"Verwezen naar CLB Mechelen.", {"CLB Mechelen"}},
        {"Ingeschreven bij VDAB Gent als werkzoekende.", {"VDAB Gent"}},
        {"Lid van ziekenfonds CM Leuven.", {"CM Leuven"}},
        {"Beschermingsbewind door Bewindvoering De Brug.", {"Bewindvoering De Brug"}},
        // A district names a consultation bureau, the town alone does not.
        {"Gezien op consultatiebureau Haarlem-Zuid.", {"consultatiebureau Haarlem-Zuid"}},
    }, true);
    // The branch of an institution named before it keeps its town; a
    // phrase head alone, a town after a lower-case "veilig", a town alone
    // after a consultation bureau.
    check_no_finds("institutions", {
        "Hij voelt zich veilig thuis Utrecht is ver weg.",
        "Het huis Utrecht staat te koop.",
        "Gezien op consultatiebureau Nieuw-Vennep.",
        "De politie in Utrecht is gebeld.",
    }, true);
    check_finds("institutions", {{"Spoedbeoordeling GGZ Drenthe, crisisdienst Assen", {"GGZ Drenthe"}}}, true);
    check_finds("locations", {{"Gezien op consultatiebureau Nieuw-Vennep.", {"Nieuw-Vennep"}}}, true);
}

TEST(InstitutionShapes, OrganisationInAWorkBenefitOrArrearsSlot) {
    check_finds("institutions", {
        {"Behandeling bij Moveris is afgerond.", {"Moveris"}},
        {"Hij werkt via Randolia (interim) als planner.", {"Randolia"}},
        {"Groeipakket via Kidslim wordt uitbetaald.", {"Kidslim"}},
        {"Gezinszorg via h-zorg twee keer per week.", {"h-zorg"}},
        {"Hulp in de huishouding via t-Zorg.", {"t-Zorg"}},
        {"Er is een huurachterstand bij Woonveste.", {"Woonveste"}},
        {"Huurachterstand Woonveste loopt op.", {"Woonveste"}},
        {"Hij is gedetacheerd via Tempolux.", {"Tempolux"}},
        {"Hij voetbalt bij AVV Kerkhoven.", {"AVV Kerkhoven"}},
        {"Dochter zit op turnen bij KSK Molenbeke.", {"KSK Molenbeke"}},
        {"KRC Genk won van RSC Anderlecht.", {"KRC Genk", "RSC Anderlecht"}},
        // Evaluation, aids and housing given by an organisation; a benefit
        // paid by a fund with a given name's or a place's name.
        {"Evaluatie via Kwadrant na 6 maanden.", {"Kwadrant"}},
        {"Rolstoel via Medimove aangevraagd.", {"Medimove"}},
        {"Woning bij Woonkracht gevonden.", {"Woonkracht"}},
        {"Groeipakket via Fons wordt betaald.", {"Fons"}},
    }, true);
    // A disease, a person, a town, a channel, a drug and a month in the same slots.
    check_no_finds("institutions", {
        "Behandeling bij Parkinson is gestart.",
        "Schulden bij Jansen en bij de bank.",
        "Zorg via Utrecht geregeld.",
        "Thuiszorg via e-mail geregeld.",
        "Gezinszorg via e-health.",
        "Hulp via Paracetamol.",
        "Huurachterstand Januari 2024.",
        "Achterstand Nederlands op school.",
        "Hij werkt via Jan aan zijn conditie.",
        "Advies via WhatsApp gegeven.",
        "Uitkering via Amsterdam aangevraagd.",
        "Evaluatie via Jansen gepland.",
        "Contact via Fons (zoon) verloopt goed.",
    }, true);
}

// The firm that collects a debt, and the first cell of a table of debts.
TEST(InstitutionShapes, CollectorAndCreditorOfADebt) {
    check_finds("institutions", {
        {"Energie: achterstand, incasso Kollectis sinds maart.", {"Kollectis"}},
        {"Brief van deurwaarder Vorderink ontvangen.", {"Vorderink"}},
        // A surname alone names the firm it runs.
        {"Brief via deurwaarder Grevelink; regeling volgt.", {"Grevelink"}},
        {"schuldeiser | soort | bedrag\nWoonzorg Oost | huur | € 2.100\nEnexis | energie | € 640\n"
         "Petra Jansen (zus) | lening | € 500\nTotaal | | € 3.240\n\nMarvelo | los\n",
         {"Woonzorg Oost", "Enexis"}},
        {"Crediteur   | bedrag\nMediplan    | € 1.200\n", {"Mediplan"}},
    }, true);
    // A bailiff's given name is a person; a table of other heads names nobody.
    check_no_finds("institutions", {
        "Daarna belt deurwaarder Jansen terug.",
        "Incasso gestart.",
        "medicatie | dosis\nMetformine | 500 mg\n",
    }, true);
}

// The site of an organisation after a dash or a comma; a listed name with a
// prefix in lower case; a home-care organisation by its first word after a
// kind of care given at home.
TEST(InstitutionShapes, SiteOfAnOrganisationAndShortListedForms) {
    check_finds("institutions", {
        {"AZ Groeninge - campus Sint-Maarten\nVerslag\n", {"AZ Groeninge", "Sint-Maarten"}},
        {"Opname in Zorggroep Noorderbreedte - locatie Het Anker, Leeuwarden.",
         {"Zorggroep Noorderbreedte", "Het Anker"}},
        {"Thuisverpleging (i-mens) komt dagelijks.", {"i-mens"}},
        {"Zij krijgt wijkverpleging Aafje sinds maart.", {"Aafje"}},
    }, true);
    // A town or a district as the site stays a place; no site without an
    // organisation before it.
    check_finds("institutions", {{"Huisartsenpost Midden-Brabant - locatie Tilburg\n", {"Huisartsenpost Midden-Brabant"}}},
                true);
    check_finds("locations", {{"Huisartsenpost Midden-Brabant - locatie Tilburg\n", {"Tilburg"}}}, true);
    check_no_finds("institutions", {"De afspraak is op locatie Het Anker.", "Zij krijgt wijkverpleging Anna."}, true);
}

// The firm in brackets after a service bought from it, or after "via" in
// brackets; a person, a language, a place or an app there stays out.
TEST(InstitutionShapes, ProviderOfAServiceInBrackets) {
    check_finds("institutions", {
        {"Gesprek met Turkse tolk (Tolkpunt Zuid) om 14:00.", {"Tolkpunt Zuid"}},
        {"De ongediertebestrijding (Kilpest) komt dinsdag.", {"Kilpest"}},
        {"Vervoer per taxi (via Rijlijn) geregeld.", {"Rijlijn"}},
    }, true);
    check_no_finds("institutions", {
        "Gesprek met tolk (Ahmed Yilmaz) gevoerd.",
        "Met tolk (Arabisch) besproken.",
        "Vervoer (Utrecht) geregeld.",
        "Verwezen (via ZorgDomein) naar de poli.",
        "Met tolk (Morgen Vroeg) besproken.",
    }, true);
}

TEST(InstitutionShapes, BrandLikeNameInASlotOrAfterAKindOfCare) {
    check_finds("institutions", {
        {"Huurder van een woning van WoonGoed in de wijk.", {"WoonGoed"}},
        {"Begeleider: mw. P. Smit (ZorgPlus), tel. volgt.", {"ZorgPlus"}},
        {"Begeleider VluchtelingenWerk is aanwezig.", {"VluchtelingenWerk"}},
        // After "in", "op" or "uit", also with an article between.
        {"Na een feest in KunstHal deed hij raar.", {"KunstHal"}},
        {"Opname in het ZorgHuis tot maandag.", {"ZorgHuis"}},
        {"Pt reed als bezorger (werkgever FlitsMaal B.V., eigen scooter).", {"FlitsMaal B.V."}},
        {"Hij krijgt gezinszorg Familiehulp twee keer per week.", {"Familiehulp"}},
        {"Wijkverpl. Carinova komt 1x per dag.", {"Carinova"}},
        {"Ontslag naar huis met thuiszorg van ThuisVerder.", {"ThuisVerder"}},
        // A part in capitals before one in lower case, after a role.
        {"- F. Ploeg, ouderenadviseur WIJstad\nWIJstad: aanvraag loopt.", {"WIJstad", "WIJstad"}},
    }, true);
    // Apps, programs, drugs, devices and tests written with a capital
    // inside; a person in brackets after a kind of care; a weekday.
    check_no_finds("institutions", {
        "Start met NovoRapid 3x daags.",
        "Omgezet naar NovoMix 30.",
        "Insuline via FlexPen.",
        "Verwezen via ZorgDomein.",
        "Contact via WhatsApp.",
        "Bericht in WhatsApp gestuurd.",
        "Zij oefent met NovoRapid.",
        "Inloggen met DigiD.",
        "Brief van VanDijk ontvangen.",
        "Afasie (ScreeLing fonologie 18/24).",
        "De thuiszorg (Els) komt om 8 uur.",
        "De thuiszorg Maandag niet.",
        "Uitslag van de CTscan volgt.",
        "Zij heeft een MRIcerebrum gehad.",
    }, true);
}

TEST(InstitutionShapes, UnitsKindsOfCareHeadingsAndCodesAreNoOrganisation) {
    check_no_finds("institutions", {
        "Opname op de Neurologische Revalidatie voor drie weken.",
        "Zij bezoekt de Hindoestaanse dagbesteding twee dagen per week.",
        "Turkse thuiszorg is geregeld.",
        "Beschikking jeugdhulp JH-24-10021 afgegeven.",
        "Vakgroep Heelkunde\nAfdeling Interne Geneeskunde\n",
        "INZETADRES\nKerkstraat 12, 1234 AB Zwolle\n",
        // Headings of a meeting or a report around a type word.
        "MULTIDISCIPLINAIR ZORGOVERLEG THUISZORG\nAanwezig: dochter\n",
        "VERSLAG ZORGOVERLEG WIJKTEAM\n",
        "OVERDRACHT THUISZORG NOORD\n",
        "EVALUATIE DAGBESTEDING ZORGBOERDERIJ\n",
        "Verslag Zorgoverleg Thuiszorg\n",
        "OVERLEG SEH KINDEREN\n",
    }, true);
    // A coined name before the same kinds of care stays an organisation, also
    // in a heading.
    check_finds("institutions", {
        {"Hulp via Doriva thuiszorg sinds maart.", {"Doriva thuiszorg"}},
        {"Revalidatie bij Lindeborg Revalidatie.", {"Lindeborg Revalidatie"}},
        {"OVERDRACHT THUISZORG RIVIERLAND\n", {"THUISZORG RIVIERLAND"}},
    }, true);
}

TEST(InstitutionShapes, DictatedNoteWithoutCapitals) {
    const std::string dictated =
        "pt gezien op de poli.\nnaar het ziekenhuis gebracht door dochter.\n"
        "huisartsenpraktijk gebeld over de uitslag.\nopgenomen in st. jozef ziekenhuis na val.\n"
        "verwezen naar rivierland ziekenhuis.\ncontrole bij tandartspraktijk molenhof.\n"
        "afspraak bij apotheek de vijzel.\nopgenomen in het dichtstbijzijnde ziekenhuis.\n"
        "naar de sint maartenskliniek verwezen.\napotheek morgen bellen.\n";
    EXPECT_EQ(finds_of(dictated, "institutions", true),
              (std::vector<std::string>{"st. jozef ziekenhuis", "rivierland ziekenhuis", "tandartspraktijk molenhof",
                                        "apotheek de vijzel", "sint maartenskliniek"}));
    // A word in no list where only an organisation stands: work, care,
    // a waiting list, help via; not an ordinary word or a given name.
    const std::string slots =
        "dictaat huisbezoek.\nze werkt bij zorgkracht in de thuiszorg.\nbegeleiding bij kwintera loopt.\n"
        "zoon staat op de wachtlijst bij lunetzorg.\nhulp via thuishulpo.\nze werkt bij de bakker.\n"
        "begeleiding bij het aankleden.\nhulp via marloes.\nevaluatie via teams.\n";
    EXPECT_EQ(finds_of(slots, "institutions", true),
              (std::vector<std::string>{"zorgkracht", "kwintera", "lunetzorg", "thuishulpo"}));
    // A type and the region it serves written short in lower case.
    const std::string region =
        "triage 's nachts.\ngebeld met huisartsenpost zuid-limburg om 3 uur.\nnaar de huisartsenpost noord gegaan.\n";
    EXPECT_EQ(finds_of(region, "institutions", true), (std::vector<std::string>{"huisartsenpost zuid-limburg"}));
}

TEST(InstitutionShapes, PartyAfterAPersonOrBeforeAnOffice) {
    check_finds("institutions", {
        {"Burgemeester Frank Mertens-Wouters (Vooruit) relativeert.", {"Vooruit"}},
        {"Oppositieraadslid Wendy De Smet (Vlaams Belang) wil een volksraadpleging.", {"Vlaams Belang"}},
        {"Minister van Wonen Hans de Haas (VVD) reageert.", {"VVD"}},
        {"Wethouder Karel Verhoeven (CD&V) is tevreden.", {"CD&V"}},
        {"Groen-fractieleider Jonas Vande Velde vindt het niets.", {"Groen"}},
        {"D66-woordvoerder Priya Ramdin wilde het weten.", {"D66"}},
        {"VVD-fractievoorzitter Tom Bakker reageerde.", {"VVD"}},
    }, true);
    // A role, a place or a relation in brackets after a name, a name
    // without an office, a prefix before an office, a unit before a role.
    check_no_finds("institutions", {
        "Jan Jansen (SPV) belt morgen terug.",
        "Wethouder Jan Smit (SPV) belt.",
        "Minister Jan Smit (Den Haag) sprak.",
        "Kees de Vries (EVV) en Anja Smit (MW) waren aanwezig.",
        "Oud-minister Jan Smit sprak.",
        "MDO-voorzitter: dr. Smit.",
        "Vice-voorzitter Jan Smit opende.",
    }, true);
}

TEST(InstitutionShapes, EdgesOfListedNamesAndRegions) {
    check_finds("institutions", {
        {"CT abdomen Maastricht UMC+ (ingelezen).", {"Maastricht UMC+"}},
        {"Melding bij Veilig Thuis Haaglanden gedaan.", {"Veilig Thuis Haaglanden"}},
        // Regions of several words, a type with its adjective, a school's branch.
        {"Melding gedaan bij Veilig Thuis Noord- en Midden-Limburg.", {"Veilig Thuis Noord- en Midden-Limburg"}},
        {"Vervoer door RAV Zuid-Holland Zuid.", {"RAV Zuid-Holland Zuid"}},
        {"Hij huurt bij Sociaal Verhuurkantoor Antwerpen.", {"Sociaal Verhuurkantoor Antwerpen"}},
        {"Zij zit op het Wellant College Rozenpark.", {"Wellant College Rozenpark"}},
        {"Zoon gaat naar het Horizon College Westwijk.", {"Horizon College Westwijk"}},
    }, true);
    // A listed name as the label of its own number.
    check_no_finds("institutions", {"Lentis-nr: L0881263\n"}, true);
    // A town after a comma, or right after a school's name, stays a place;
    // an ordinary word after a school is no branch.
    check_finds("institutions", {
        {"Melding bij Veilig Thuis, Maastricht.", {"Veilig Thuis"}},
        {"Zij zit op het Horizon College Zwolle.", {"Horizon College"}},
        {"Zoon zit op het Wellant College Examens doen.", {"Wellant College"}},
    }, true);
    check_finds("locations", {{"Zij zit op het Horizon College Zwolle.", {"Zwolle"}}}, true);
}

TEST(InstitutionShapes, TypeFieldAndPlaceAsOneName) {
    check_finds("institutions", {
        // A team in one compound, also cut short before "en", and its place.
        {"Aanmelding bij het Jeugd- en Gezinsteam Lelystad volgt.", {"Jeugd- en Gezinsteam Lelystad"}},
        {"Gesprek met het Buurtgezinsteam Overvecht morgen.", {"Buurtgezinsteam Overvecht"}},
        // Banks, laboratories, schools and city services named after a town.
        {"Pakket via Voedselbank Mechelen opgehaald.", {"Voedselbank Mechelen"}},
        {"Zij zit op Atheneum Mortsel in het tweede jaar.", {"Atheneum Mortsel"}},
        // The field in capitalised ordinary words, a purpose, "Stad" before a
        // Flemish town.
        {"Uitslag van Laboratorium Pathologie Noord-Holland volgt.", {"Laboratorium Pathologie Noord-Holland"}},
        {"Melding bij Dienst Huisvesting Stad Antwerpen gedaan.", {"Dienst Huisvesting Stad Antwerpen"}},
        {"Verwezen naar het Centrum voor Ontwikkelingsstoornissen Leuven.",
         {"Centrum voor Ontwikkelingsstoornissen Leuven"}},
        // A club written short in lower case after a preposition.
        {"Zij voetbalt bij vv Zuidwolde op zaterdag.", {"vv Zuidwolde"}},
        // A listed name of a type and everyday words takes the town it serves.
        {"Het Vrij CLB Leuven wordt betrokken.", {"Vrij CLB Leuven"}},
        {"Consultatie bij Huis van het Kind Brugge op dinsdag.", {"Huis van het Kind Brugge"}},
        // Letterheads in capitals.
        {"POLITIE MIDDEN-NEDERLAND\nDistrict Noord\n", {"POLITIE MIDDEN-NEDERLAND"}},
        {"Aan: REGIONALE KREDIETBANK DRENTHE\n", {"REGIONALE KREDIETBANK DRENTHE"}},
        {"TANDARTSENCENTRUM OVERVECHT\nKerkstraat 12\n", {"TANDARTSENCENTRUM OVERVECHT"}},
    }, true);
    // Without a place a type and its field name a department; a heading of
    // a report in capitals names none; "de dienst" in lower case is a ward.
    check_no_finds("institutions", {
        "Uitslag volgt via het Laboratorium Klinische Chemie op afdeling 3.",
        "Teamoverleg Kindergeneeskunde morgen.",
        "OVERDRACHT WIJKTEAM NOORD\n",
        "Zij ligt op de dienst Geriatrie in Brugge.",
        "Een teamlid van vv. in Zwolle.",
    }, true);
    // A proper name before its type keeps its town apart.
    check_finds("locations", {{"Opname in het Duinrand Ziekenhuis Lisse.", {"Lisse"}}}, true);
}

TEST(InstitutionShapes, LaterMentionOfAnOrganisationFoundBySlot) {
    check_finds("institutions", {
        {"Hulp: gezinszorg Familiehulp ma-wo-vr. Overleg met Dr. Cuppens, Familiehulp en het OCMW.",
         {"Familiehulp", "Familiehulp"}},
        {"Begeleider VluchtelingenWerk belt. Daarna mailt VluchtelingenWerk de stukken.",
         {"VluchtelingenWerk", "VluchtelingenWerk"}},
    }, true);
    // The coined name before a company word is the company alone too, also
    // before the full name; a name of a type and its purpose is one span.
    check_finds("institutions", {
        {"Korvalis schrapt banen. Het chipbedrijf Korvalis Systems sluit een fabriek; Korvalis zwijgt.",
         {"Korvalis", "chipbedrijf Korvalis Systems", "Korvalis"}},
        {"Volgens het Vlaams Centrum voor de Binnenvaart zijn er minder schepen.", {"Vlaams Centrum voor de Binnenvaart"}},
    }, true);
    // A surname before the company word stays a person's name alone; a type
    // word alone takes no purpose.
    check_finds("institutions", {{"Hij werkt bij Jansen Transport. Jansen belde.", {"Jansen Transport"}}}, true);
    check_no_finds("institutions", {"Het Centrum voor Volwassenen is dicht."}, true);
    // A person's name or a place found in a slot is not taken again alone.
    check_finds("institutions", {{"Dagbesteding bij Madelief, locatie Zuid. Madelief belt.", {"Madelief"}}}, true);
}

}  // namespace
}  // namespace nimbrel::testing
