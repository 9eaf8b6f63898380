#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(EntityLocations, PlacesFromTheGazetteer) {
    check_finds("locations", {
        {"Verhuisd van Groningen naar Assen.", {"Groningen", "Assen"}},
        {"Woont in Bergen op Zoom bij haar dochter.", {"Bergen op Zoom"}},
        {"Den Haag, 14 maart 2024", {"Den Haag"}},
        {"Kantoor 's-Hertogenbosch", {"'s-Hertogenbosch"}},
        {"Zorgcentrum in Sint-Oedenrode", {"Sint-Oedenrode"}},
        {"Vader was visser op Urk.", {"Urk"}},
        {"7553 AM  HENGELO", {"7553 AM", "HENGELO"}},
        {"Opgegroeid in Casablanca, Marokko.", {"Casablanca"}},
        {"Verhuisd van Rotterdam-Zuid naar Amsterdam-West.", {"Rotterdam-Zuid", "Amsterdam-West"}},
        {"Opgegroeid in Antwerpen en Gent.", {"Antwerpen", "Gent"}},
    });
}

// Places abroad and places of origin in no list, by the country after them
// or the words before them, and places in lower case in notes written
// without capitals.
TEST(EntityLocations, PlacesAbroadAndOfOrigin) {
    check_finds("locations", {
        {"Zij is geboren te Kandorra (Eritrea) en kwam in 2015 hier.", {"Kandorra"}},
        {"Vader komt uit Tamrit, Marokko.", {"Tamrit"}},
        {"Werkte in een fabriek in Port Selim, in Maleisië.", {"Port Selim"}},
        {"Sociaal: geboren in Nieuw-Marsdam, kwam in 1975 hierheen.", {"Nieuw-Marsdam"}},
        {"geboren te Kaldermeer in 1950", {"Kaldermeer"}},
        {"overleden in guangzhou, china", {"guangzhou"}},
        {"locatie nieuwegein, kamer 3", {"nieuwegein"}},
    });
    check_no_finds("locations", {
        "Zij werkt in Zorg, Nederland.",
        "Geboren in Nieuw-Zeeland.",
        "Opname in Mei (Nederland) gepland.",
        "geboren in beeld gebracht",
    });
}

// Districts and neighbourhoods: as an item of a line, after a preposition
// and "de", with a point of the compass, "Nieuw" or "Oud", a letter, or a
// town's adjective and a word for a district. Waters and ordinary words
// stay out.
TEST(EntityLocations, DistrictsAndNeighbourhoods) {
    check_finds("locations", {
        {"Dhr. P. Smit, 80 jr, Bloemenwijk", {"Bloemenwijk"}},
        {"Zij woont in de Bomenbuurt sinds maart.", {"Bomenbuurt"}},
        {"Woont in de Beemster bij haar zoon.", {"Beemster"}},
        {"Verhuisd naar Oud-West.", {"Oud-West"}},
        {"Zij woont in Amsterdam Zuidoost.", {"Amsterdam Zuidoost"}},
        {"Lelystad Noord is nieuw gebouwd.", {"Lelystad Noord"}},
        {"werkt op Woensel-Z bij een bakker", {"Woensel-Z"}},
        {"Werkt op Woensel-Z. Daar is het druk.", {"Woensel-Z"}},
        {"zowel in Nieuw Brugge als in de Gentse Poort", {"Nieuw Brugge", "Gentse Poort"}},
    });
    check_no_finds("locations", {
        "Zwemt graag in de IJssel.",
        "In de woonwijk is het rustig.",
        "Hij kent de Gentse Feesten goed.",
        "Vitamine-D en Hepatitis-B",
    });
    // A point of the compass after a place inside the name of an
    // institution belongs to neither.
    check_finds("locations", {{"Verwezen naar UMC Utrecht West.", {}}}, true);
}

// Churches, stadiums, campuses and grounds are places; denominations,
// ordinary compounds and a branch named by a point of the compass are not.
TEST(EntityLocations, ChurchesStadiumsAndGrounds) {
    check_finds("locations", {
        {"De uitvaart is in de Sint-Servaaskerk om 11 uur.", {"Sint-Servaaskerk"}},
        {"Getrouwd in de Lambertikerk.", {"Lambertikerk"}},
        {"De Lambertikerk is gesloten.", {"Lambertikerk"}},
        {"Concert in de Nieuwe Kerk.", {"Nieuwe Kerk"}},
        {"Het lab op de Noorder Science Campus blijft open.", {"Noorder Science Campus"}},
        {"Naar de wedstrijd in het Piet Smitsstadion.", {"Piet Smitsstadion"}},
        {"Vader bidt in de Ulu Moskee.", {"Ulu Moskee"}},
        {"Werkt op bedrijventerrein De Mortel.", {"De Mortel"}},
    });
    check_no_finds("locations", {
        "Lid van de Protestantse Kerk.",
        "Zij gaat elke zondag naar de kerk.",
        "Hij bezocht de Dorpskerk.",
        "De polikliniek op campus Noord.",
        "Dhr. Van de Kerk belde.",
        "De Campus is groot.",
    });
}

// Place names that are also ordinary words need context.
TEST(EntityLocations, AmbiguousPlacesWithContext) {
    check_finds("locations", {
        {"Zij woont te Best sinds vorig jaar.", {"Best"}},
        {"Geboren in Ede, opgegroeid in Putten.", {"Ede", "Putten"}},
        {"5683 HM Best", {"5683 HM", "Best"}},
        {"Best, 14 april 2023", {"Best"}},
        {"Dochter woont in Dieren en komt 2x per week.", {"Dieren"}},
        {"Contact: p/a Kerkplein 1, Haren.", {"Kerkplein 1", "Haren"}},
        {"pt gezien met dochter, woont in amersfoort.", {"amersfoort"}},
        {"BEST - De gemeenteraad stemde gisteren in.", {"BEST"}},
        {"Het plan voor de binnenstad van Mol ligt klaar.", {"Mol"}},
        {"Zij woont in het dorp Kapellen.", {"Kapellen"}},
        {"Ze verhuisde naar Lint. Sindsdien bevalt Lint haar goed.", {"Lint", "Lint"}},
        {"Woont in De Hoek, vlakbij de kerk.", {"De Hoek"}},
        {"Overleg ouderenpsychiatrie Noord - Lint\n12-03-2024", {"Lint"}},
        {"Rapportage wijkverpleging, team Mol", {"Mol"}},
    });
    check_no_finds("locations", {
        "Kan best goed lopen.",
        "Haar haren worden dunner.",
        "Zij doet haar best, maar het lukt niet.",
        "Het is het beste om te putten uit ervaring.",
        "BEST PRACTICE - nog te bespreken",
        "Thuiszorg Regio - wijkteam Oost",
        "De hoek van de kamer is vochtig.",
        "Het stuk gaat over haar jeugd.",
    });
    // A place found by its context, mentioned again after a title or a word
    // for a person, is the person.
    check_finds("locations", {
        {"Ze gaat naar Mol. Dhr. Mol belde.", {"Mol"}},
        {"Ze gaat naar Mol. Later belde haar buurman Mol.", {"Mol"}},
    });
}

TEST(EntityLocations, StreetsWithHouseNumbers) {
    // The find starts at an ordinal, rank or title and runs through the addition to the house
    // number: a letter, bis, a Roman numeral or a range. Stopping at 101 would leave "-III" behind
    // in the text.
    check_finds("locations", {
        {"Adres: Kerkstraat 12a", {"Kerkstraat 12a"}},
        {"Laan van Meerdervoort 101-III, 2517 AA Den Haag", {"Laan van Meerdervoort 101-III", "2517 AA", "Den Haag"}},
        {"Prins Bernhardstraat 9 bis", {"Prins Bernhardstraat 9 bis"}},
        {"woont op de Brinkweg 22 in het dorp", {"Brinkweg 22"}},
        {"2e Hugo de Grootstraat 34-III", {"2e Hugo de Grootstraat 34-III"}},
        {"Burgemeester Meslaan 40", {"Burgemeester Meslaan 40"}},
        {"Dokter van Heesweg 2", {"Dokter van Heesweg 2"}},
        {"Dr. Ariënslaan 30", {"Dr. Ariënslaan 30"}},
        {"Ringbaan-Oost 312", {"Ringbaan-Oost 312"}},
        {"Lange Nieuwstraat 88 A, Utrecht", {"Lange Nieuwstraat 88 A", "Utrecht"}},
        {"Parkweg 3-5", {"Parkweg 3-5"}},
        {"Tarweweg 19-B", {"Tarweweg 19-B"}},
        {"Tweede Hogeweg 7, Barneveld", {"Tweede Hogeweg 7", "Barneveld"}},
    });
}

// A post office box, a Belgian box number, a street of no known form in an
// address, and a street or district named without a number.
TEST(EntityLocations, AddressFormsAndStreetsWithoutNumber) {
    // "bus 3" joins the street when it follows a house number. Kloosterbrink and Zuiderhaar lack a
    // usual street ending; the number and the postal code after it, also on the next line, make
    // them streets. "Kamer 12" has that shape too, yet gives no street.
    check_finds("locations", {
        {"Antwoordnummer: Postbus 7731, 3500 GA Utrecht", {"Postbus 7731", "3500 GA", "Utrecht"}},
        {"postbus 12 te Assen", {"postbus 12", "Assen"}},
        {"Adres: Meersenstraat 41 bus 3, 9000 Gent", {"Meersenstraat 41 bus 3", "9000", "Gent"}},
        {"Kloosterbrink 4, 9000 Gent", {"Kloosterbrink 4", "9000", "Gent"}},
        {"Zuiderhaar 17\n7418 BK Deventer", {"Zuiderhaar 17", "7418 BK", "Deventer"}},
        {"Zij woont aan de Esdoornstraat sinds maart.", {"Esdoornstraat"}},
        {"Gevallen op de Meidoornlaan met de fiets.", {"Meidoornlaan"}},
        {"Opgegroeid in de Vogelwijk.", {"Vogelwijk"}},
        {"Kamer 12, 1234 AB", {"1234 AB"}},
    });
    check_no_finds("locations", {
        "Opname op de Kinderafdeling.",
        "Rijdt over de Snelweg naar huis.",
        "Rijdt veel bus 3 dagen per week.",
        "In de Straat van Gibraltar.",
    });
}

// A Belgian postal code is four digits before the place; units and years
// are not.
TEST(EntityLocations, BelgianPostalCodes) {
    check_finds("locations", {
        {"Zij woonde vroeger in 8310 Assebroek.", {"8310", "Assebroek"}},
        {"wonende Molenstraat 7, 9000 Gent", {"Molenstraat 7", "9000", "Gent"}},
        {"Hoogstraat 3\n2000 Antwerpen", {"Hoogstraat 3", "2000", "Antwerpen"}},
        {"Adres: 3500 Hasselt", {"3500", "Hasselt"}},
        {"Nu verhuisd naar 3000 Leuven", {"3000", "Leuven"}},
    });
    // "2008 Leuven" has the shape of code plus town, but after "Sinds" the digits are a year: they
    // drop out and the town remains. The capital in "Eenheden" does not make it a town. An empty
    // list means that no find is expected.
    check_finds("locations", {
        {"Zij neemt 3000 mg paracetamol per dag.", {}},
        {"Sinds 2008 Leuven als woonplaats.", {"Leuven"}},
        {"Totaal 1500 Eenheden toegediend.", {}},
    });
}

TEST(EntityLocations, PostalCodes) {
    check_finds("locations", {
        {"3512 AB Utrecht", {"3512 AB", "Utrecht"}},
        {"Postcode/woonplaats: 6001ED  Weert", {"6001ED", "Weert"}},
        {"Operetteweg 12, 1323va Almere", {"Operetteweg 12", "1323va", "Almere"}},
        {"Adres: Molenstraat 14, 6621 BK Dinxhoven", {"Molenstraat 14", "6621 BK", "Dinxhoven"}},
    });
    check_no_finds("locations", {
        "Start 1000 IE vitamine D per dag.",
        "In 2019 CT-scan zonder afwijkingen.",
        "Furosemide 1000mg per dag.",
    });
}

// Countries, provinces, wards and rooms are not marked.
TEST(EntityLocations, CountriesProvincesAndWardsAreNoPlaces) {
    check_no_finds("locations", {
        "Op vakantie geweest in Spanje en Turkije.",
        "Hij reisde drie maanden door Azië en Noord-Amerika.",
        "Rondreis door Scandinavië en de Balkan.",
        "Ze komt uit Limburg en werkte in Friesland.",
        "Opname afdeling B3, kamer 14.",
        "Opname op 4-Oost, kamer 12.",
        "Score volgens de Utrecht Coma Scale 15.",
        "Toronto ankle rules negatief.",
        "Amsterdam Frailty Indicator 5.",
        "Afdeling De Kempen, app. 23",
        "Op de afdeling Longziekten opgenomen.",
    });
}

// Streets named without a house number after a preposition and an
// article, after an address label or as an item of a line, with their
// qualifiers and "'s-"; streets with a number of Flemish endings, with
// "'s-" or of no known form in an address line. Ordinary compounds, words
// in lower case, institutions and eponyms are left alone.
TEST(EntityLocations, StreetsNamedAloneAndInAddressLines) {
    check_finds("locations", {
        {"Woont aan de Lindelaan sinds 2019.", {"Lindelaan"}},
        {"Stond op de Botermarkt te roepen.", {"Botermarkt"}},
        {"Fietste over de 's-Heerenbergseweg en viel.", {"'s-Heerenbergseweg"}},
        {"Ter hoogte van de Burgemeester de Vlugtlaan aangereden.", {"Burgemeester de Vlugtlaan"}},
        {"ter hoogte van de Kastanjedreef", {"Kastanjedreef"}},
        {"bij dhr. Jansen aan de Lindelaan", {"Lindelaan"}},
        {"Bezoek van dhr. Pietersen van de Kerkstraat.", {"Kerkstraat"}},
        {"op de hoek van de Kerkstraat en de Molenweg", {"Kerkstraat", "Molenweg"}},
        {"aanrijding hoek Kerkstraat/Molenweg", {"Kerkstraat", "Molenweg"}},
        {"kruising Beukenlaan - Eikenlaan", {"Beukenlaan", "Eikenlaan"}},
        {"Adres: Marterlaan (3-hoog)", {"Marterlaan"}},
        {"Mw. C. de Wit, 91 jaar, Briljantlaan", {"Briljantlaan"}},
        {"Vlaamsekaai 25, Gent", {"Vlaamsekaai 25", "Gent"}},
        {"Sint-Pietersnieuwstraat 41 bus 3", {"Sint-Pietersnieuwstraat 41 bus 3"}},
        {"woont 's-Gravelandseweg 12", {"'s-Gravelandseweg 12"}},
        {"Adres | De Wiek 62 |", {"De Wiek 62"}},
        {"Ruddershove 10, 8000 Brugge", {"Ruddershove 10", "8000", "Brugge"}},
    });
    check_no_finds("locations", {
        "Reed over de snelweg naar huis.",
        "Via de Snelweg naar huis.",
        "Slijm in de luchtweg.",
        "Het marktplein was druk.",
        "De Weg naar herstel",
        "Dhr. Vandijk kwam langs.",
        "Het Zorgpad volgt.",
        "kine bij Kinepraktijk Zwartberg 2x/week",
        "Cliënt: mw. J.C.M. (Jo) Verhoeven-Mertens",
        "koffie en de Snelweg",
    });
    // The street in an institution's name belongs to the institution.
    check_finds("institutions", {
        {"Huisartsenpraktijk Lindelaan, Utrecht", {"Huisartsenpraktijk Lindelaan"}},
        {"apotheek Kastanjelaan", {"apotheek Kastanjelaan"}},
    }, true);
    check_no_finds("locations", {
        "Huisartsenpraktijk Lindelaan belt terug.",
        "via apotheek Kastanjelaan",
    }, true);
}

TEST(EntityLocations, StreetAfterPrepositionAndHet) {
    check_finds("locations", {
        {"Zij woont op het Lindeplein.", {"Lindeplein"}},
        {"Hij traint aan het Molenpad.", {"Molenpad"}},
        {"Afspraak bij het Ravelijnhof om tien uur.", {"Ravelijnhof"}},
    });
    // Not a square or path, or no preposition before the article.
    check_no_finds("locations", {
        "Op het Spreekuur kwam zij samen met haar moeder.",
        "Zij gaat vaak naar het Bos.",
    });
}

// A street in running text: after an article, also with an adjective
// between, before a comma and a place, or anywhere inside a sentence, with
// a point of the compass after it. Headings, names of persons of the same
// shape, units and ordinary words stay out.
TEST(EntityLocations, StreetsInRunningText) {
    check_finds("locations", {
        {"De Lindestraat gaat dicht.", {"Lindestraat"}},
        {"Het Lindeplein is druk.", {"Lindeplein"}},
        {"Het Marktplein is afgesloten.", {"Marktplein"}},
        {"Zij viel in de drukke Bakkersstraat, waar het glad was.", {"Bakkersstraat"}},
        {"Jansen en de Lindelaan", {"Lindelaan"}},
        {"Gezien in de kapel, Kerkplein, Hamme.", {"Kerkplein", "Hamme"}},
        {"Verhuisd naar Rozenlaan vorig jaar.", {"Rozenlaan"}},
        {"Gisteren gevallen. Rozenlaan was glad.", {"Rozenlaan"}},
        {"naar Willem de Zwijgerlaan verhuisd", {"Willem de Zwijgerlaan"}},
        {"De fabriek aan de Parallelweg Noord sluit.", {"Parallelweg Noord"}},
        {"Woont aan de Dorpsweg West sinds 2019.", {"Dorpsweg West"}},
    });
    check_no_finds("locations", {
        "Rozenlaan",
        "Rozenlaan: geen bijzonderheden",
        "Gesprek met Verlaan en zoon.",
        "Anna Versteeg belde.",
        "Gezien door J. Verlaan, arts.",
        "Pt gezien op Zorgstraat B.",
        "Het Zorgplein belde over de verwijzing.",
        "Het Gezondheidsplein is open.",
        "De kastanjelaan staat in bloei.",
        "Loopt elke dag over de Snelweg.",
    });
}

}  // namespace
}  // namespace nimbrel::testing
