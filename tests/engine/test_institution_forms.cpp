// Institutions written in forms outside the usual type-word-and-name: clubs,
// choirs and congregations by their compound, a coined name before a kind
// of care, an organisation with its region, a letterhead of one word, and
// the places and streets around them. Each table holds the forms a rule
// must find and the look-alikes it must leave alone.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(InstitutionForms, CompoundTypeWordsOfClubsChoirsAndCongregations) {
    check_finds("institutions", {
        {"Hij traint bij Hockeyclub Kwikstaart.", {"Hockeyclub Kwikstaart"}},
        {"Zij zingt in het Gospelkoor Halleluja.", {"Gospelkoor Halleluja"}},
        {"Hij zingt in het mannenkoor Orfeo.", {"mannenkoor Orfeo"}},
        {"Lid van de Pinkstergemeente Sharon.", {"Pinkstergemeente Sharon"}},
        {"Lid van de Zwem- en Reddingsbrigade Zeester.", {"Zwem- en Reddingsbrigade Zeester"}},
        {"Zij bezoekt de Vrij-Evangelische Gemeente Nijkerk.", {"Vrij-Evangelische Gemeente Nijkerk"}},
        {"Hij traint bij Tennisclub De Smash.", {"Tennisclub De Smash"}},
        {"Zij speelt viool in Jeugdorkest Allegro.", {"Jeugdorkest Allegro"}},
        // Committees of residents, theatres, museums, libraries; a school or
        // an institute in one word after a saint's name.
        {"Het Buurtcomité Lindeveld belde.", {"Buurtcomité Lindeveld"}},
        {"Het Wijkcomite Oosterpoort belde.", {"Wijkcomite Oosterpoort"}},
        {"Voorstelling in de Stadsschouwburg Utrecht.", {"Stadsschouwburg Utrecht"}},
        {"Hij werkt bij de Stadsbibliotheek Zwolle.", {"Stadsbibliotheek Zwolle"}},
        {"Zij zit op het Sint-Lievenscollege.", {"Sint-Lievenscollege"}},
        {"Hij werkt op het Sint-Jozefsinstituut.", {"Sint-Jozefsinstituut"}},
    }, true);
    // A compound for a municipality by its relation names no organisation.
    check_finds("locations", {{"Zij verhuist naar de buurgemeente Zeist.", {"Zeist"}}}, true);
    check_no_finds("institutions", {
        "Zij verhuist naar de buurgemeente Zeist.",
        "Hij zit op een voetbalclub in de buurt.",
        "Zij zingt in een koor.",
        "Het comité vergadert maandag.",
        "Naar het museum in Utrecht geweest.",
    }, true);
}

TEST(InstitutionForms, TypeNameAndPlaceAsOneSpan) {
    check_finds("institutions", {
        {"Hij volgt een opleiding bij ROC Waterland Purmerend.", {"ROC Waterland Purmerend"}},
        {"Lid van Judoclub Tsunami Doetinchem.", {"Judoclub Tsunami Doetinchem"}},
        {"Controle bij Tandzorg in de Buurt Leiden.", {"Tandzorg in de Buurt Leiden"}},
        {"Dagcentrum: vzw De Klaproos.", {"vzw De Klaproos"}},
        {"Vrijwilliger bij VZW Ommekeer.", {"VZW Ommekeer"}},
        {"Sportmedisch Centrum Noord-West belde.", {"Sportmedisch Centrum Noord-West"}},
    }, true);
    // After a comma, "in" or "te" the place stands apart.
    check_finds("locations", {
        {"Lid van Judoclub Tsunami, Doetinchem.", {"Doetinchem"}},
        {"Lid van Judoclub Tsunami in Doetinchem.", {"Doetinchem"}},
        {"Opgenomen in de kliniek te Doetinchem.", {"Doetinchem"}},
    }, true);
    // A phrase with a place in it stays outside the name.
    check_no_finds("institutions", {"Zij werkt in de zorg in de Achterhoek."}, true);
}

TEST(InstitutionForms, CoinedNameBeforeCareWordOrRegion) {
    check_finds("institutions", {
        {"Zij krijgt zorg van Velmora wijkverpleging.", {"Velmora wijkverpleging"}},
        {"Hulp via Doriva thuiszorg sinds maart.", {"Doriva thuiszorg"}},
        {"Gesprek met Arbo Dienst regio Twente gepland.", {"Arbo Dienst regio Twente"}},
        {"Gesprek met Werkpunt Oost regio Drenthe.", {"Werkpunt Oost regio Drenthe"}},
    }, true);
    // A heading, a person or a place before the care word; a region after
    // an ordinary phrase.
    check_no_finds("institutions", {
        "Zorgverslag thuiszorg 12-03-2024",
        "Mevrouw Velmora thuiszorg gaat door.",
        "Zij woont in Zwolle thuiszorg is gestart.",
        "Zij woont in de regio Twente.",
    }, true);
}

TEST(InstitutionForms, OrganisationKnownFromItsSlot) {
    check_finds("institutions", {
        {"Traject bij Kompaswerk sinds januari.", {"Kompaswerk"}},
        {"Begeleiding bij i-Groeikracht loopt.", {"i-Groeikracht"}},
        {"Onder voogdij van Koersvast.", {"Koersvast"}},
        {"Eerder in zorg bij Lindepad.", {"Lindepad"}},
        {"Moeder werkt bij De Graaf Transport.", {"De Graaf Transport"}},
        {"Vader werkt bij i-Vormgroep als planner.", {"i-Vormgroep"}},
        // A listed shop named like a person stays a shop.
        {"Werkt als vakkenvuller bij Albert Heijn in het weekend.", {"Albert Heijn"}},
        {"Daarnaast verkoper bij Douwe Egberts in Utrecht.", {"Douwe Egberts"}},
    }, true);
    // Persons and ordinary words in the same slots.
    check_finds("names", {
        {"Begeleiding bij dr. Kompaswerk.", {"Kompaswerk"}},
        {"Traject bij Jeroen Bosveld loopt.", {"Jeroen Bosveld"}},
        {"Zij werkt bij Jeroen Bosveld op kantoor.", {"Jeroen Bosveld"}},
    }, true);
    check_no_finds("institutions", {
        "Zij werkt bij Jeroen Bosveld op kantoor.",
        "Zij werkt bij El-Amrani in de winkel.",
        "Begeleiding bij dr. Kompaswerk.",
        "Traject bij Jeroen Bosveld loopt.",
        "Begeleiding bij Zelfstandig wonen.",
        "Onder voogdij van de oom.",
        "Begeleiding bij het aankleden.",
    }, true);
}

TEST(InstitutionForms, LetterheadWordAboveLineOfCare) {
    check_finds("institutions", {
        {"Klimoprank\nhuisartsen en praktijkondersteuning\nKerkpad 4\n", {"Klimoprank"}},
        {"Tweestroom\nfysiotherapie en oefentherapie\n", {"Tweestroom"}},
    }, true);
    // A person's name or a place heading the letter, or a line that names no care.
    check_no_finds("institutions", {
        "Zwolle\nhuisartsen en praktijkondersteuning\n",
        "Klimoprank\nbeste collega, hierbij de brief\n",
        "Geachte collega,\nhuisartsen en praktijkondersteuning\n",
    }, true);
}

TEST(InstitutionForms, MunicipalityAsPayer) {
    check_finds("institutions", {
        {"Zorg in opdracht van de gemeente Kampen.", {"gemeente Kampen"}},
        {"Betaald door gemeente Apeldoorn.", {"gemeente Apeldoorn"}},
    }, true);
    check_finds("locations", {{"De gemeente Kampen ligt aan de IJssel.", {"Kampen"}}}, true);
}

// A municipality that is asked, decides, pays or writes, or one of its
// desks, is a body; where it is only where someone lives, its town is a place.
TEST(InstitutionForms, MunicipalityActingAsBody) {
    check_finds("institutions", {
        {"Moeder wil een beschikking aanvragen bij gemeente Zwolle.", {"gemeente Zwolle"}},
        {"Zorgen zijn gemeld aan gemeente Breda en aan de huisarts.", {"gemeente Breda"}},
        {"Besluit van de gemeente Haarlem volgt.", {"gemeente Haarlem"}},
        {"Huishoudelijke hulp (Wmo) van gemeente Weert is gestart.", {"gemeente Weert"}},
        {"Zij heeft een PGB gemeente Gouda voor begeleiding.", {"gemeente Gouda"}},
        {"Aan: gemeente Venlo\nBetreft: mw. Jansen", {"gemeente Venlo"}},
        {"Contact met gemeente Tiel, cluster Zorg over de woning.", {"gemeente Tiel"}},
        {"Zie gemeente Delft - Wmo-loket voor de aanvraag.", {"gemeente Delft"}},
        {"Contactpersoon: gemeente Hengelo / Jeugdteam", {"gemeente Hengelo"}},
        {"Hij werkt bij stad Lier als poetsman.", {"stad Lier"}},
        {"Eerder dit jaar. De gemeente Ede heeft besloten tot een traplift.", {"gemeente Ede"}},
    }, true);
    check_finds("locations", {
        {"Verhuisd van gemeente Tiel naar gemeente Oss.", {"Tiel", "Oss"}},
        {"Hij woont in de gemeente Zwolle, samen met zijn vrouw.", {"Zwolle"}},
        {"Contact met vrienden in gemeente Breda.", {"Breda"}},
    }, true);
    check_no_finds("institutions", {
        "Verhuisd van gemeente Tiel naar gemeente Oss.",
        "Hij woont in de gemeente Zwolle, samen met zijn vrouw.",
        "De gemeente Ede telt veel inwoners.",
        "Eerder dit jaar. De gemeente Ede heeft veel inwoners.",
        "Zij woont in gemeente Hoorn en heeft contact met haar zus.",
        "Zij woont binnen gemeente Hoorn - vlak bij haar dochter.",
        "Geboren in de gemeente Delft, opgegroeid in Gouda.",
        "Zij woont bij haar zus in de stad Lier.",
        "De stad Lier is mooi in de zomer.",
    }, true);
}

TEST(LocationForms, StreetsNeighbourhoodsAndDistricts) {
    check_finds("locations", {
        {"Adres: Havenweg Noord 12, Zwolle.", {"Havenweg Noord 12", "Zwolle"}},
        {"Zij woont in Almere-Haven.", {"Almere-Haven"}},
        {"Zij woont in Zwolle-Stadshagen.", {"Zwolle-Stadshagen"}},
        {"Hij woont in de Bomen Buurt.", {"Bomen Buurt"}},
        {"Jongens uit het Spoor-kwartier.", {"Spoor-kwartier"}},
        {"Zij is geboren in Strevelo.", {"Strevelo"}},
        {"Hij had zijn jeugd in Kaldermeer.", {"Kaldermeer"}},
    }, true);
    // A number label, a branch of an institution, a country after
    // "geboren in" and a drug after "in".
    check_no_finds("locations", {
        "Factuur Nr 2024 volgt.",
        "Bij bezoek aan het UMCG, locatie Oost, niets gevonden.",
        "Verwezen naar de jeugdarts regio Oost.",
        "Zij is geboren in Nederland.",
        "Verandering in Metoprolol dosering.",
    }, true);
}

TEST(InstitutionForms, TypePhrasesWithAndAndBelgianAbbreviations) {
    check_finds("institutions", {
        {"Betrokken: Buurtteam Jeugd en Gezin Oosthaven.", {"Buurtteam Jeugd en Gezin Oosthaven"}},
        {"Verwezen door het Centrum voor Jeugd en Gezin Steenwijk.", {"Centrum voor Jeugd en Gezin Steenwijk"}},
        {"Oma gaat naar de Gereformeerde Kerk Zandhove.", {"Gereformeerde Kerk Zandhove"}},
        {"Contact met het Mobiel team Ravenhorst.", {"Mobiel team Ravenhorst"}},
        {"Hoortoestel via Klinkaert Audiologie.", {"Klinkaert Audiologie"}},
        {"Steunzolen via Pedalo Orthopedie.", {"Pedalo Orthopedie"}},
        {"Eerder opgenomen in PZ Heidevelde.", {"PZ Heidevelde"}},
        {"Hij werd gezien in AZ Meulestede.", {"AZ Meulestede"}},
    }, true);
    // The phrase without a name, a church as a building, a specialty alone.
    check_no_finds("institutions", {
        "Zorgen rond Jeugd en Gezin besproken.",
        "Zij gaat naar de kerk in Steenwijk.",
        "Verwezen naar Orthopedie voor controle.",
        "Het mobiel team komt morgen.",
    }, true);
}

TEST(InstitutionForms, TypesWrittenShortWithANameOrRegion) {
    check_finds("institutions", {
        {"Twee dagen naar LDC De Kruidhof en vrijdag naar DVC Het Veer.", {"LDC De Kruidhof", "DVC Het Veer"}},
        {"Eerder opgenomen op de PAAZ Kennemerland.", {"PAAZ Kennemerland"}},
        {"Vervoer door RAV Brabant Zuidoost naar de SEH.", {"RAV Brabant Zuidoost"}},
        {"Melding bij GHOR Hollands Midden.", {"GHOR Hollands Midden"}},
        {"Gezien op de HAP Noord-Veluwe in de nacht.", {"HAP Noord-Veluwe"}},
        {"Contact met MEE Zuid-Holland Noord over begeleiding.", {"MEE Zuid-Holland Noord"}},
        {"Aangemeld bij CJG Zwolle-Zuid.", {"CJG Zwolle-Zuid"}},
        {"Zoon volgt les aan de DKO Academie Zuidrand.", {"DKO Academie Zuidrand"}},
        {"Huurt via SVK Antwerpen een woning.", {"SVK Antwerpen"}},
        // A type word in lower case only describes.
        {"Zij bezocht het dagverzorgingscentrum WZC De Klaproos.", {"WZC De Klaproos"}},
        // Before a listed hospital the unit stays out.
        {"Overgebracht naar de SEH Rijnstate.", {"Rijnstate"}},
        // The town it serves after "van" or a hyphen; particles open a name.
        {"Leefgeld via het OCMW van Genk.", {"OCMW van Genk"}},
        {"Poetshulp via OCMW-Zottegem sinds mei.", {"OCMW-Zottegem"}},
        {"Opvolging door het LDC Ter Weide.", {"LDC Ter Weide"}},
        // A team written short and the district it serves, also a listed one.
        {"Aanmelding bij SWT Noord.", {"SWT Noord"}},
        {"Betrokken: OKT Kanaleneiland (jeugdverpleegkundige).", {"OKT Kanaleneiland"}},
    }, true);
    // The month written short stays a date.
    check_no_finds("institutions", {"Sinds Okt. 2023 bekend.", "Gezien op 3 okt Jansen."}, true);
    // An asylum seekers' centre and its town: the town is a place.
    check_finds("locations", {{"Eerst in AZC Gilze, daarna in Assen.", {"Gilze", "Assen"}}}, true);
    // The unit for whom, the abbreviation alone, a compound; a role written
    // with the same letters as a club before a person's name.
    check_no_finds("institutions", {
        "Overdracht SEH Kinderen om 14:00.",
        "SEH KINDEREN - overdracht",
        "De HAP belde terug.",
        "Uitslag SEH-arts volgt.",
        "VK Mirjam de Graaf belde om 14:00.",
    }, true);
    check_finds("names", {{"VK Mirjam de Graaf belde om 14:00.", {"Mirjam de Graaf"}}}, true);
}

TEST(InstitutionForms, LowerCaseDictatedNote) {
    const std::string dictated =
        "dictaat van de poli.\npatient is bekend bij zorgcentrum de wilgenweide in zwolle.\n"
        "eerder opgenomen in het leids universitair medisch centrum.\n"
        "daarna naar het verpleeghuis de volgende dag.\ngeen bijzonderheden.\n";
    EXPECT_EQ(finds_of(dictated, "institutions", true),
              (std::vector<std::string>{"zorgcentrum de wilgenweide", "leids universitair medisch centrum"}));
    // With ordinary capitals the same words in lower case are no name.
    check_no_finds("institutions", {
        "Dictaat van de poli.\nZij woont bij zorgcentrum de wilgenweide.\nGeen bijzonderheden.\nVerder goed.\n",
    }, true);
}

TEST(InstitutionForms, AdjectiveBeforeTypeWordOpensTheName) {
    check_finds("institutions", {
        {"School: Vrije Basisschool De Wilgenhoek, Belsele", {"Vrije Basisschool De Wilgenhoek"}},
        {"Psychiatrisch Ziekenhuis Sint-Amandus\nKerkstraat 4, 8200 Brugge", {"Psychiatrisch Ziekenhuis Sint-Amandus"}},
        {"Opvang: Naschoolse Kinderopvang De Speelhoek", {"Naschoolse Kinderopvang De Speelhoek"}},
        {"Hij wil naar het Turkse Steunpunt Salland.", {"Turkse Steunpunt Salland"}},
        {"Opname via Ambulante Dienst Zwolle na melding.", {"Ambulante Dienst Zwolle"}},
        // A service named after a place before the type word of its kind.
        {"Melder: Meldkamer Ambulancezorg Gelderland-Zuid (14:02)", {"Meldkamer Ambulancezorg Gelderland-Zuid"}},
        // An adjective that points at the thing, at a sentence's start.
        {"Huidige Thuiszorg Zonnedael komt 2x per dag.", {"Thuiszorg Zonnedael"}},
        {"Vorige Basisschool De Wilg was te ver.", {"Basisschool De Wilg"}},
        // A noun ending in e whose stem is a word opens a sentence.
        {"Opname Kinderopvang De Speelhoek gepland.", {"Kinderopvang De Speelhoek"}},
        {"Ronde Kinderopvang De Speelhoek gepland.", {"Kinderopvang De Speelhoek"}},
    }, true);
}

TEST(InstitutionForms, TownAfterBelgianHospitalGroupIsAPlace) {
    check_finds("institutions", {{"Opgenomen in AZ Klina Brasschaat, dr. Peeters.", {"AZ Klina"}}}, true);
    check_finds("locations", {{"Opgenomen in AZ Klina Brasschaat, dr. Peeters.", {"Brasschaat"}}}, true);
}

TEST(InstitutionForms, OrganisationNamedAfterTheCountryItServes) {
    check_finds("institutions", {
        {"Lotgenotencontact via Darmkanker Vlaanderen.", {"Darmkanker Vlaanderen"}},
        {"Hij is lid van Dove Jongeren Vlaanderen.", {"Dove Jongeren Vlaanderen"}},
        {"Vervoer via Rode Kruis Vlaanderen vrijwilligers.", {"Rode Kruis Vlaanderen"}},
        // A listed name takes the country in.
        {"Folder van Hartstichting Nederland meegegeven.", {"Hartstichting Nederland"}},
    }, true);
    check_no_finds("institutions", {
        "Zij woont sinds 1990 in Nederland.",
        "Verhuisd van Utrecht Nederland naar Gent.",
        "Het klimaat in Oost Nederland.",
        "In Nederland geboren.",
        "Jan Nederland belde.",
        "OVERDRACHT NEDERLAND",
    }, true);
}

// Letters in capitals before a capitalised type word name its organisation;
// a clinical abbreviation, a role or a heading there names none.
TEST(InstitutionForms, AcronymBeforeATypeWord) {
    check_finds("institutions", {
        {"Zij krijgt zorg van KVB Thuiszorg.", {"KVB Thuiszorg"}},
        {"Hij zit op RSG Scholengroep.", {"RSG Scholengroep"}},
        {"Ilse Bos\nCasemanager dementie\nHBZ Zorggroep - team Oost\n", {"HBZ Zorggroep"}},
    }, true);
    check_no_finds("institutions", {
        "Verwezen naar de KNO Kliniek.",
        "Controle op de MDL Poli.",
        "Via de SPV Thuiszorg geregeld.",
        "VERSLAG THUISZORG",
    }, true);
}

// Lodgings where a patient stays or works: the type word and its name.
TEST(InstitutionForms, CampingsAndHolidayParks) {
    check_finds("institutions", {
        {"Verblijft op Vakantiepark Het Zeepaard, Duinweg 3.", {"Vakantiepark Het Zeepaard"}},
        {"Hij logeert op Camping De Duinrand.", {"Camping De Duinrand"}},
    }, true);
    check_no_finds("institutions", {"Hij logeert op een camping in Zeeland."}, true);
}

TEST(InstitutionForms, NameGoesOnOverAParticle) {
    check_finds("institutions", {
        {"Opgenomen in Woonzorgcentrum Hof ter Ravels sinds mei.", {"Woonzorgcentrum Hof ter Ravels"}},
        {"Woonzorgcentrum Hof ter Hulshout vzw - Kerkstraat 2, 2200 Olen", {"Woonzorgcentrum Hof ter Hulshout"}},
        {"HA: dr. Bos, Huisartsenpraktijk Achter de Kerk; melder.", {"Huisartsenpraktijk Achter de Kerk"}},
        // "te" and "in de" say where.
        {"Thuiszorg Zonnedael te Zwolle belde.", {"Thuiszorg Zonnedael"}},
        {"Apotheek De Vijzelhoek in de Meern belde.", {"Apotheek De Vijzelhoek"}},
    }, true);
    check_finds("locations", {{"Thuiszorg Zonnedael te Zwolle belde.", {"Zwolle"}}}, true);
}

}  // namespace
}  // namespace nimbrel::testing
