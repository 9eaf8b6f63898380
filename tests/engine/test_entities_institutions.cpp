#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(EntityInstitutions, TypeWordAndName) {
    check_finds("institutions", {
        {"Huisarts: Huisartsenpraktijk De Esdoorn", {"Huisartsenpraktijk De Esdoorn"}},
        {"Herhaalrecepten klaargezet bij apotheek Het Slot.", {"apotheek Het Slot"}},
        {"Zus zit op basisschool De Regenboog.", {"basisschool De Regenboog"}},
        {"Verwezen naar GGZ Amstelstroom voor intake.", {"GGZ Amstelstroom"}},
        {"Thuiszorg Betuwe-Zuid komt 2x daags.", {"Thuiszorg Betuwe-Zuid"}},
        {"Gaat naar kinderdagverblijf 't Hummelhuis.", {"kinderdagverblijf 't Hummelhuis"}},
        {"Aanvrager: Praktijk Jansen & Wiersma, Dokkum", {"Praktijk Jansen & Wiersma"}},
        {"Werkgever: Transportbedrijf Kuijpers & Zn., Venlo", {"Transportbedrijf Kuijpers & Zn."}},
        {"Casemanager van Dementienetwerk Arnhem e.o. neemt contact op.", {"Dementienetwerk Arnhem e.o."}},
        {"Medisch Centrum Noord-Friesland", {"Medisch Centrum Noord-Friesland"}},
        {"Aan: Spoedpost Zuid-Veluwe", {"Spoedpost Zuid-Veluwe"}},
    });
}

TEST(EntityInstitutions, NameBeforeTheTypeWord) {
    check_finds("institutions", {
        {"Opgenomen in het Sint Gerardus Ziekenhuis.", {"Sint Gerardus Ziekenhuis"}},
        {"Verwezen naar het Vechtdal Hartcentrum.", {"Vechtdal Hartcentrum"}},
        {"TIA, destijds opgenomen in het Sint Jorisziekenhuis te Eindhoven", {"Sint Jorisziekenhuis"}},
        {"Vervoer naar het Maasziekenhuis.", {"Maasziekenhuis"}},
        {"Docente op het Lekstroom Lyceum in Vianen.", {"Lekstroom Lyceum"}},
        {"Echo in het St. Antonius Ziekenhuis.", {"St. Antonius Ziekenhuis"}},
    });
    // The leading article stays outside, a place after the name is its own find.
    EXPECT_EQ(finds_of("vervoer naar SEH Zeeuws Gasthuis Goes", "locations", true),
              std::vector<std::string>{"Goes"});
    EXPECT_EQ(finds_of("vervoer naar SEH Zeeuws Gasthuis Goes", "institutions", true),
              std::vector<std::string>{"Zeeuws Gasthuis"});
}

// Where the name begins: an ordinary word that opens a line, or a generic
// type word in lower case, stays outside when a named institution follows.
TEST(EntityInstitutions, LineOpenerAndGenericTypeWordStayOutside) {
    check_finds("institutions", {
        {"Rapportage Zorgcentrum Sint Eligius, afd. Linde", {"Zorgcentrum Sint Eligius"}},
        {"Overdracht Verpleeghuis De Wilgenhoek\nrustige nacht", {"Verpleeghuis De Wilgenhoek"}},
        {"- 2 nachten dagopvang Stichting Kraszewo aangevraagd", {"Stichting Kraszewo"}},
        // A name that opens the line before its type word keeps its place.
        {"Kempenland Ziekenhuis Veldhoven - OK 3", {"Kempenland Ziekenhuis"}},
    });
}

TEST(EntityInstitutions, EmployersAndShortMentions) {
    check_finds("institutions", {
        {"Werkt als lasser bij Metaalbewerking Kuipers in Borne.", {"Metaalbewerking Kuipers"}},
        {"Ze werkt 20 uur per week in de schoonmaak bij Zorgwerk Brabant.", {"Zorgwerk Brabant"}},
        {"Zij werkt als caissière bij de Hema.", {"Hema"}},
        {"Overgeplaatst uit Ziekenhuis Noorderhaven. In Noorderhaven kreeg zij antibiotica.",
         {"Ziekenhuis Noorderhaven", "Noorderhaven"}},
    });
}

// The employer after work, a trade or an employer's label: a count of days
// with a slash before "bij", "voor" right after the work, a place that is
// a firm's name where a town follows, a surname alone, the employer in
// brackets after the label; a given name before a surname's particles, a
// town in the neighbourhood, a frequent word stay out.
TEST(EntityInstitutions, EmployerInTheSlotsOfWork) {
    check_finds("institutions", {
        {"Vader werkt 5 dgn/wk bij Marvelo in Apeldoorn.", {"Marvelo"}},
        {"Hij werkt voor Bezorgklaar als fietskoerier.", {"Bezorgklaar"}},
        {"Zij werkt bij Zwolle in Leeuwarden.", {"Zwolle"}},
        {"Werk: sinds 2020 tegelzetter bij Brouwers, vier dagen.", {"Brouwers"}},
        {"Fabrieksarbeider bij Hendriks sinds jaren.", {"Hendriks"}},
        {"Werkgever (Marvelo, vestiging Oss) is ingelicht.", {"Marvelo"}},
    }, true);
    check_finds("names", {{"Zij werkte voor Jan de Vries in de winkel.", {"Jan de Vries"}}}, true);
    check_no_finds("institutions", {
        "Zij werkte voor Jan de Vries in de winkel.",
        "Hij werkt bij Zwolle in de buurt.",
        "Hij werkt voor Altijd en eeuwig.",
        "Schilder bij Mooi weer buiten.",
    }, true);
}

// A place right after an institution is a place of its own, also when it is
// an ordinary word.
TEST(EntityInstitutions, PlaceAfterTheInstitution) {
    check_finds("locations", {
        {"SEH-verslag Spaarne Gasthuis Hoofddorp", {"Hoofddorp"}},
        {"Verwezen naar Amphia Oosterhout voor een MRI.", {"Oosterhout"}},
        {"Opgenomen in het Maasstad Ziekenhuis, Rotterdam.", {"Rotterdam"}},
        {"Revalidatie in Zorgcentrum De Akker, Putten.", {"Putten"}},
    }, true);
    check_finds("institutions", {
        {"SEH-verslag Spaarne Gasthuis Hoofddorp", {"Spaarne Gasthuis"}},
    }, true);
}

// Listed institutions written short, where the words before announce one.
TEST(EntityInstitutions, ShortFormsOfListedInstitutions) {
    check_finds("institutions", {
        {"Eerder behandeld bij Parnassia in Den Haag.", {"Parnassia"}},
        {"Cliënt is verwezen naar Parnassia voor een intake.", {"Parnassia"}},
        {"Zij werd opgenomen in het Meander na de val.", {"Meander"}},
        {"Overgeplaatst naar het Gelre voor dotering.", {"Gelre"}},
        {"Eerder opgenomen in Zuyderland.", {"Zuyderland"}},
    });
    check_no_finds("institutions", {
        "Op de foto staat een parnassia.",
        "Zij logeert bij Reinier, haar broer.",
        "Eerder bij Jansen geweest.",
        "Verhuisd naar Zwolle.",
        "Zij woont in het Groene Hart.",
    });
}

TEST(EntityInstitutions, GenericWordsAreNoInstitutions) {
    check_no_finds("institutions", {
        "Opgenomen in het ziekenhuis, daarna naar huis.",
        "Verwezen naar de huisarts en de fysiotherapie.",
        "Polikliniek Orthopedie",
        "Polikliniek Interne Geneeskunde - Endocrinologie",
        "consultatiebureau Katwijk",
        "Collaterale banden: MCL graad 1 letsel, LCL intact.",
        "bij crisis: crisisdienst 024-1234567",
    });
}

// A listed name of one word that is also a word counts by its capital inside
// a sentence, a listed acronym before a date, a unit after a slash; a
// listed acronym as a scale's version, as a compound in lower case or as a
// gloss of a treatment, and an adjective before a unit's type, are none.
TEST(EntityInstitutions, ListedWordsByTheirPlaceInTheSentence) {
    check_finds("institutions", {
        {"Een vrijwilliger van Humanitas komt elke dinsdag.", {"Humanitas"}},
        {"Maatjescontact (Humanitas) loopt. Later belt Humanitas terug.", {"Humanitas", "Humanitas"}},
        {"Indicatie VV5 (besluit CIZ 4 januari 2024) ontvangen.", {"CIZ"}},
        {"Herstel bij de Belastingdienst/Toeslagen loopt nog.", {"Belastingdienst/Toeslagen"}},
        // In a list after a comma that follows lower case or a bracket.
        {"Schuldeisers: huur (2 mnd), Belastingdienst/Toeslagen, energie.", {"Belastingdienst/Toeslagen"}},
        {"Hulp bij de administratie, Humanitas komt wekelijks.", {"Humanitas"}},
        // An ampersand for the "en" of a listed name.
        {"Aanvraag bij Kind & Gezin gedaan.", {"Kind & Gezin"}},
    }, true);
    check_no_finds("institutions", {
        "Familiehulp is nodig. Verder geen bijzonderheden.",
        "Thema's: Wonen, Familiehulp, Werk.",
        "Score NPI-Q: onrust en dwalen.",
        "Advies: RT 5x5 Gy en chemo (TNT), daarna evaluatie.",
        "Eerst een UWV-traject, dan verder kijken.",
    }, true);
    check_finds("institutions", {
        {"Hij is VVD-wethouder geworden.", {"VVD"}},
        {"Ziekenhuis Noordstad - Oncologisch Centrum\nVerslag\n", {"Ziekenhuis Noordstad"}},
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

// Listed acronyms: an institution after an article or preposition, another
// abbreviation before a grade or a number.
TEST(EntityInstitutions, ListedAcronymsByContext) {
    check_finds("institutions", {
        {"Opgenomen in het UMCG en later in het LUMC.", {"UMCG", "LUMC"}},
    });
    check_no_finds("institutions", {
        "Collaterale banden: MCL graad 1 letsel.",
    });
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

// A listed name that ends in its town: the town stands apart where the name
// before it is listed too or ends in a type word. A listed name whose last
// word is no town stays whole.
TEST(InstitutionRecall, ListedNameKeepsItsTownApart) {
    check_finds("institutions", {
        {"Verwezen naar Elkerliek Helmond voor een scan.", {"Elkerliek"}},
        {"Opname in het Laurentius Ziekenhuis Roermond.", {"Laurentius Ziekenhuis"}},
        {"Eerder gezien in het St. Laurentius Ziekenhuis Roermond.", {"St. Laurentius Ziekenhuis"}},
        {"Verwezen naar het Maasziekenhuis Boxmeer.", {"Maasziekenhuis"}},
        {"Controle bij OLVG Oost volgt.", {"OLVG Oost"}},
    }, true);
    EXPECT_EQ(finds_of("Verwezen naar Elkerliek Helmond voor een scan.", "locations", true),
              std::vector<std::string>{"Helmond"});
}

// Type words after a name: a firm of lawyers, a bureau of administrators,
// the probation service of an organisation. Persons of a profession in
// lower case are no firm.
TEST(InstitutionRecall, ProfessionalFirmsAfterTheirName) {
    check_finds("institutions", {
        {"Post naar Vanderveen & Huygens Notarissen in Winterswijk.", {"Vanderveen & Huygens Notarissen"}},
        {"Beheer loopt via Wierda Bewindvoerders sinds juni.", {"Wierda Bewindvoerders"}},
        {"Toezicht door Stichting Budgetbeheer Noordoost.", {"Stichting Budgetbeheer Noordoost"}},
    });
    check_no_finds("institutions", {
        "Overleg met de advocaten Huygens en Vanderveen.",
        "De notarissen Huygens en Vanderveen tekenden.",
    });
}

// The first lines of a letter: a word of the lists set off by a separator
// on a line that names a kind of care.
TEST(InstitutionRecall, LetterheadWordOfTheLists) {
    check_finds("institutions", {
        {"Vanderveen - Kliniek Senioren, Winterswijk\nBrief", {"Vanderveen"}},
        {"OPNAMEBRIEF - Zonnewijzer Jeugd- en Gezinspsychiatrie, Winterswijk\nBrief", {"Zonnewijzer"}},
    });
    check_no_finds("institutions", {
        // A town after a separator, an ordinary word without its field.
        "Overleg gezinspsychiatrie - Veendam\nBrief",
        "OPNAMEBRIEF - Zonnewijzer, Winterswijk\nBrief",
        // Not in the first lines.
        "Brief\nTekst\nVerder\nKliniek Senioren - Vanderveen - Winterswijk",
        // A clinic named by whom it treats is a department.
        "Kliniek Senioren, Winterswijk\nBrief",
        // A surname after a given name, an initial or a title is a person's.
        "Huisartsenpraktijk - dokter Anke Vanderveen - dokter Tom Vanderveen\nBrief",
        "Huisartsenpraktijk - dr. A. Vanderveen, Winterswijk\nBrief",
    });
}

// "in het X": persons and towns take no article.
TEST(InstitutionRecall, OneWordAfterPrepositionAndArticle) {
    check_finds("institutions", {
        {"Zij denkt dat ze in het Bonifatius ligt.", {"Bonifatius"}},
        {"Overgeplaatst naar het Lambertus na de val.", {"Lambertus"}},
    });
    check_no_finds("institutions", {
        "Zij spreekt alleen in het Deens.",
        "Tekst in het Latijn op de doos.",
        "Hij woont in het Westland.",
        "Zij wandelde in het Vondelpark.",
        "Het Bonifatius is een naam.",
    });
}

// Ordinary adjectives and a type word name many institutions: the town
// after them is part of the name. A proper name before the type word keeps
// the town apart.
TEST(InstitutionRecall, GenericNameWithItsTown) {
    check_finds("institutions", {
        {"Zit op het Christelijk Lyceum Veendam in de vierde klas.", {"Christelijk Lyceum Veendam"}},
        {"Ze volgt les op het Openbaar Lyceum Veendam.", {"Openbaar Lyceum Veendam"}},
    });
    EXPECT_EQ(finds_of("Zit op het Duinrand Lyceum Veendam in de vierde.", "institutions", true),
              std::vector<std::string>{"Duinrand Lyceum"});
}

// A word with a capital inside it, as organisations write their names,
// with the region it serves. Not a person's name, not without a region.
TEST(InstitutionRecall, InnerCapitalWithItsRegion) {
    check_finds("institutions", {
        {"Aanmelding via ThuisKompas Zuidoost-Drenthe loopt.", {"ThuisKompas Zuidoost-Drenthe"}},
        {"Contact met HulpLijn Oost-Drenthe gehad.", {"HulpLijn Oost-Drenthe"}},
    });
    check_no_finds("institutions", {
        "Bericht via WhatsApp gestuurd.",
        "Overleg met McAllister Donderdag gepland.",
        "Gebeld met HulpLijn gisteren.",
    });
}

// A type word named after a year, and a branch named after a place of
// several words. The kind of note before the type word stays outside.
TEST(InstitutionRecall, YearNamesAndLongPlaces) {
    check_finds("institutions", {
        {"Behandelverslag Centrum '68, locatie Veendam", {"Centrum '68"}},
        {"Verwezen naar Stichting '85 voor dagbesteding.", {"Stichting '85"}},
        {"Overgedragen aan Thuiszorg Ouderkerk aan de Amstel gisteren.", {"Thuiszorg Ouderkerk aan de Amstel"}},
    }, true);
    check_no_finds("institutions", {
        "Sinds de zomer van '85 klachten.",
        "Centrum '68-'70 gesloten.",
    });
    EXPECT_EQ(finds_of("Overgedragen aan thuiszorg in Ouderkerk aan de Amstel.", "locations", true),
              std::vector<std::string>{"Ouderkerk aan de Amstel"});
}

// A sign-off "namens X" and a line of its own above an address: one word
// in no list. A listed person's name or an ordinary word is left alone.
TEST(InstitutionRecall, SignOffAndLineAboveAddress) {
    check_finds("institutions", {
        {"Met vriendelijke groet,\nnamens Zorvanta\nT. Haaksma", {"Zorvanta"}},
        {"Brief\nDatum\nOnderwerp\n\nHeldravo\nPlataanlaan 17\n7461 KL Veendam", {"Heldravo"}},
        {"Brief\nDatum\nOnderwerp\n\nHeldravo Midden\nPostbus 330\n7460 AH Veendam", {"Heldravo Midden"}},
    }, true);
    check_no_finds("institutions", {
        "Met vriendelijke groet,\nnamens Haaksma\nT. Haaksma",
        "namens de patiënt gebeld",
        "Brief\nDatum\nOnderwerp\n\nRetouradres\nPlataanlaan 17\n7461 KL Veendam",
        "Brief\nDatum\nOnderwerp\n\nHeldravo ook\nPlataanlaan 17",
        "Brief\nDatum\nOnderwerp\n\nHeldravo\ngebeld op 12 maart",
    }, true);
}

// A capitalised article and a name after a place of care and "van" or
// "bij". Not a town after "De", not without the place of care.
TEST(InstitutionRecall, NamedResidenceAfterPlaceOfCare) {
    check_finds("institutions", {
        {"Woont in een woonvorm van Het Vlotje in Veendam.", {"Het Vlotje"}},
        {"Twee dagen dagbesteding bij De Lindeboog gepland.", {"De Lindeboog"}},
    }, true);
    check_no_finds("institutions", {
        "Dagbesteding bij De Bilt gepland.",
        "Het verhaal van Het Vlotje las zij voor.",
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

// A listed name of ordinary words ("Kind en Gezin", "Raad voor de
// Kinderbescherming") that opens a sentence with its other words in lower
// case is the words themselves; written with its capitals, or after a
// preposition, it is the institution.
TEST(EntityInstitutions, ListedNameOfOrdinaryWordsAtSentenceStart) {
    check_finds("institutions", {
        {"Afspraak bij Kind en Gezin gemaakt.", {"Kind en Gezin"}},
        {"Kind en Gezin komt op huisbezoek.", {"Kind en Gezin"}},
        {"Moeder zegt: Kind en Gezin belt morgen.", {"Kind en Gezin"}},
        {"Raad voor de Kinderbescherming is ingeschakeld.", {"Raad voor de Kinderbescherming"}},
        // A name with a word that is no ordinary word keeps its find.
        {"Albert Schweitzer ziekenhuis belt terug.", {"Albert Schweitzer ziekenhuis"}},
    });
    check_no_finds("institutions", {
        "Kind en gezin zijn in goede gezondheid.",
        "Overdracht:\nKind en gezin slapen goed.",
        "Moeder is moe. Kind en gezin hebben rust nodig.",
    });
}

// In a note written without capitals, a listed name of ordinary words
// counts after a preposition only; one with a word of its own counts
// anywhere.
TEST(InstitutionRecall, LowerCaseListedNameOfOrdinaryWords) {
    const std::string head = "pt rustig geslapen.\nontbijt gegeten.\nvader belt morgen.\n";
    check_finds("institutions", {
        {head + "melding bij raad voor de kinderbescherming gedaan.", {"raad voor de kinderbescherming"}},
        {head + "afspraak met kind en gezin gemaakt.", {"kind en gezin"}},
        {head + "opgenomen in albert schweitzer ziekenhuis.", {"albert schweitzer ziekenhuis"}},
    });
    check_no_finds("institutions", {
        head + "kind en gezin zijn rustig.",
        head + "gisteren kind en gezin gezien.",
    });
}

}  // namespace
}  // namespace nimbrel::testing
