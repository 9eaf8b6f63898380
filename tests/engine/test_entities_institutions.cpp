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
