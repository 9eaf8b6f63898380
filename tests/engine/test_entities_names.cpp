#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(EntityNames, AfterTitlesAndCourtesyWords) {
    // Stacked titles are skipped together, so "Aan: mw. drs." leaves initials and surname. After a
    // title the name may be in lower case or full capitals. "Dhr. Kok werkt als kok." expects one
    // find: the trade at the end is not a later mention.
    check_finds("names", {
        {"Gezien door dr. Verschuren op de poli.", {"Verschuren"}},
        {"Aan: mw. drs. E.M. Langeveld-Bos, huisarts", {"E.M. Langeveld-Bos"}},
        {"prof. dr. H.J. ten Berge, internist", {"H.J. ten Berge"}},
        {"Geachte heer Brouwers,", {"Brouwers"}},
        {"Uw patiënte, mevrouw Van Houten, kwam op controle.", {"Van Houten"}},
        {"Dhr. Kok werkt als kok.", {"Kok"}},
        {"overleg met dr. van wijngaarden gehad", {"van wijngaarden"}},
        {"Aan de weledelgeleerde heer dr. R. ter Steege", {"R. ter Steege"}},
        {"Betreft: DHR. J.W.M. VAN DER LINDEN, geb. 1950", {"J.W.M. VAN DER LINDEN"}},
        {"Geautoriseerd: dr. ir. W. Hofstede, klinisch chemicus", {"W. Hofstede"}},
        {"Aan: Dr. K. O'Neill", {"K. O'Neill"}},
    });
}

// Listed surnames that end like a type word ("-werf", "-hulp", "-dienst")
// stay names; a type word before a name still makes a company.
TEST(EntityNames, SurnamesThatEndLikeATypeWord) {
    check_finds("names", {
        {"Gisteren belde dhr. Hoogewerf over de uitslag.", {"Hoogewerf"}},
        {"Overleg met mw. Verhulp en dhr. Kleindienst.", {"Verhulp", "Kleindienst"}},
        {"Jan Hoogerwerf belt morgen terug.", {"Jan Hoogerwerf"}},
    });
    check_finds("institutions", {
        {"Hij werkt bij Scheepswerf Noordkaap als lasser.", {"Scheepswerf Noordkaap"}},
        {"Jan Hoogerwerf belt morgen terug.", {}},
    });
}

TEST(EntityNames, AfterRelationRoleAndFieldWords) {
    check_finds("names", {
        {"Zijn dochter Marieke belt morgen terug.", {"Marieke"}},
        {"Telefonisch contact met zoon daan over de opname.", {"daan"}},
        {"verzorgende anouk meldt onrust in de nacht", {"anouk"}},
        {"Zoon (Rick) vertelt dat moeder verward is.", {"Rick"}},
        {"controle bij POH (Marloes) over drie maanden", {"Marloes"}},
        {"Patiënt: Shanice Dorothea, geb. 2-3-1990", {"Shanice Dorothea"}},
        {"Contactpersoon 1: Willemijn Hesselink (dochter)", {"Willemijn Hesselink"}},
        {"Echtgenote Jannigje komt dagelijks op bezoek.", {"Jannigje"}},
        {"MDO met de EVV'er jolanda en de psycholoog", {"jolanda"}},
        {"Huisbezoek samen met collega Mark gedaan.", {"Mark"}},
        {"Aanwezig: dr. Smits (cardioloog), Marja (vpk)", {"Smits", "Marja"}},
    });
    // After a relation "van" before a given name alone is the preposition,
    // also where a surname list holds the given name: in brackets or not,
    // before a comma, a bracket or a stop; a name that is a word or a
    // street as well keeps its particle.
    check_finds("names", {
        {"dhr. Teun Wolthuis (partner van mw., vader van Hidde)", {"Teun Wolthuis", "Hidde"}},
        {"Belt als moeder van Bertus, de oudste.", {"Bertus"}},
        {"Gesprek met de oma van Didier.", {"Didier"}},
        {"Zij is de tante van Gijs (8 jr).", {"Gijs"}},
        {"Later belde moeder van Ham terug.", {"van Ham"}},
    });
    // An occupation names a person by her trade as a role does: before a
    // listed given name, also one that is a word, alone or with a surname,
    // before a bracket, a comma or a verb; a language after a teacher and
    // a word that is no given name stay words.
    check_finds("names", {
        {"Visite: dr. R. Wolthuis, chauffeur Arend (bus 3)", {"R. Wolthuis", "Arend"}},
        {"Haar kapster Bette komt aan huis.", {"Bette"}},
        {"vrijwilliger Zwier komt op dinsdag", {"Zwier"}},
        {"De monteur Teun Moermans kwam langs.", {"Teun Moermans"}},
        {"chauffeur: Arend, rit 4", {"Arend"}},
        {"Chauffeur Arend bracht hem thuis.", {"Arend"}},
        {"leraar Frans gaf les", {}},
        {"medewerker Zorg belde", {}},
    });
}

TEST(EntityNames, InitialsGivenNamesInfixesAndCompounds) {
    check_finds("names", {
        {"Verwezen door T. Hofman, huisarts te elders.", {"T. Hofman"}},
        {"De anesthesie werd gedaan door B. in 't Veld.", {"B. in 't Veld"}},
        {"Wondverpleegkundige Petronella op de Weegh kijkt mee.", {"Petronella op de Weegh"}},
        {"Gesproken met Femke van Rijswijk en Iris Wagenvoort.", {"Femke van Rijswijk", "Iris Wagenvoort"}},
        {"Contact: Gerda Hermsen-Claassens, 06-12345678", {"Gerda Hermsen-Claassens"}},
        {"Overleg met dhr. Tjon-A-Joe over de uitslag.", {"Tjon-A-Joe"}},
        {"Zijn vrouw Tineke Ruitenberg-van Eck was aanwezig.", {"Tineke Ruitenberg-van Eck"}},
        {"Echoscopie door Gert-Jan ter Horst verricht.", {"Gert-Jan ter Horst"}},
        {"Radioloog: dr. F.C.A. Verbeek-Minderman", {"F.C.A. Verbeek-Minderman"}},
        {"Revalidatiearts: drs. M.L. Olde Rikkert", {"M.L. Olde Rikkert"}},
        {"Moeder: Khadija El Idrissi, 06-11223344", {"Khadija El Idrissi"}},
        {"Familie: broer Evert-Jan.", {"Evert-Jan"}},
        {"Betreft: mevr. Hendrika (Riek) Smeenk-van Asselt, geb. 1940", {"Hendrika", "Riek", "Smeenk-van Asselt"}},
        {"Overdracht aan dagdienst (Lisanne, Koen).", {"Lisanne", "Koen"}},
        // Initials, a call name in brackets and a surname are one name.
        {"Onderwerp: overdracht dhr. R. (Rutger) Jonker", {"R. (Rutger) Jonker"}},
    });
    // A later part of a double surname that opens with particles in
    // capitals takes them and its word, after a title, initials or a given
    // name, before a bracket, a comma or the line's end.
    check_finds("names", {
        {"3. Mw. H.J. Verstegen-Op den Dijck (Jeltje), geb. 1961", {"H.J. Verstegen-Op den Dijck", "Jeltje"}},
        {"Echtgenote mw. Bakker-De Wit belt terug.", {"Bakker-De Wit"}},
        {"Uitslag naar H. Smeets-Van der Linden, huisarts", {"H. Smeets-Van der Linden"}},
        {"Patiënt: Ineke Verbeek-In 't Veld", {"Ineke Verbeek-In 't Veld"}},
    });
}

// "te", "in" and "uit" before a place end the name; only "ten" and "ter"
// (and "te" in a listed surname) are infixes.
TEST(EntityNames, PlacePrepositionEndsTheName) {
    check_finds("names", {
        {"Fysiotherapie bij dhr. Wouter Claes te Sint-Kruis.", {"Wouter Claes"}},
        {"Controle bij mw. Marloes Bos in Zwolle.", {"Marloes Bos"}},
        {"Eerder gezien door dr. Jansen uit Ede.", {"Jansen"}},
        {"Verwezen door dhr. Gerrit Hofstede te Beilen", {"Gerrit Hofstede"}},
        {"Huisarts: dr. Koster te Meppel", {"Koster"}},
        {"Gesprek met dhr. Jan te Boekhorst over de opname.", {"Jan te Boekhorst"}},
        {"Echo door Gert-Jan ter Horst te Deventer.", {"Gert-Jan ter Horst"}},
        // Before an article in capitals that opens a listed place, "in" and
        // "uit" are prepositions too; particles in lower case after a given
        // name stay in the surname.
        {"Familie: tante mw. Roshni Kalloe-Ramdajal in De Meern (06-12345678)", {"Roshni Kalloe-Ramdajal"}},
        {"Broer dhr. Kees Jansen uit Den Helder belde.", {"Kees Jansen"}},
        {"zus: mw. Anja Smit uit De Bilt", {"Anja Smit"}},
        {"Patiënt: Tom Bakker in 't Veld", {"Tom Bakker in 't Veld"}},
        {"Overleg met dhr. Piet uit den Bogaard.", {"Piet uit den Bogaard"}},
    });
    check_finds("locations", {
        {"Familie: tante mw. Roshni Kalloe-Ramdajal in De Meern (06-12345678)", {"De Meern"}},
        {"Fysiotherapie bij dhr. Wouter Claes te Sint-Kruis.", {"Sint-Kruis"}},
        {"Verwezen door dhr. Gerrit Hofstede te Beilen", {"Beilen"}},
        {"Eerder gezien door dr. Jansen uit Ede.", {"Ede"}},
    }, true);
}

// A place that the places' rules found is no person: after a name and a
// comma at the end of a letter, as a later mention, after a postal code or
// before a country. A
// listed place of the shape of a name stays the person.
TEST(EntityNames, PlacesFoundAreNoPersons) {
    const std::string letter = "Onze zoon woont in Sint-Truiden.\nGriet Peeters, Sint-Truiden";
    check_finds("names", {
        {letter, {"Griet Peeters"}},
        {"Patiënt: mw. H. van Wezeloo-Smit\nAdres: Molenstraat 14, 6621 BK Wezeloo", {"H. van Wezeloo-Smit"}},
        {"Oud-collega Jan Smit, Sint-Maria-Horebeke", {"Jan Smit"}},
        {"Hij werkte in Maria Selam, in Ethiopië.", {}},
        {"Jan Pol belde gisteren.", {"Jan Pol"}},
    }, true);
    check_finds("locations", {{letter, {"Sint-Truiden", "Sint-Truiden"}}}, true);
}

// A double surname stays whole at the end of a sentence, a clause or a line.
TEST(EntityNames, DoubleSurnamesBeforePunctuation) {
    // The part after the hyphen may open with a small particle, as in "van Dam", so neither the
    // hyphen nor the space after the particle may end the find. The first two cases differ in the
    // final full stop alone and expect the same text.
    check_finds("names", {
        {"Aanwezig: zijn vrouw, mevrouw B. de Wit-Jorritsma.", {"B. de Wit-Jorritsma"}},
        {"Aanwezig: zijn vrouw, mevrouw B. de Wit-Jorritsma", {"B. de Wit-Jorritsma"}},
        {"Gebeld met mw. Kramer-Tuinstra, zij komt morgen.", {"Kramer-Tuinstra"}},
        {"Contactpersoon is mw. H.M. van Leeuwen-de Bruijn.", {"H.M. van Leeuwen-de Bruijn"}},
        {"Dochter: mevrouw Ilse Vos-Timmermans.\nZij belt vanavond.", {"Ilse Vos-Timmermans"}},
        {"Overleg met dhr. P. Smits-van Dam, daarna met de huisarts.", {"P. Smits-van Dam"}},
        {"Echtgenote mevr. Jansen-Koopmans;", {"Jansen-Koopmans"}},
    });
}

TEST(EntityNames, LetterHeaderForms) {
    check_finds("names", {
        {"Patiënt     : HOEKSTRA, Wiebe R.  (M)", {"HOEKSTRA, Wiebe R."}},
        {"Patiënt      : KODDE, J.A. (Johan)", {"KODDE, J.A.", "Johan"}},
        {"Naam: Bakker, Johannes", {"Bakker, Johannes"}},
        // Particles after the given names belong to the name; a word after
        // them ends the form before them.
        {"Cliënt: Berg, T. van den (roepnaam Tom)", {"Berg, T. van den", "Tom"}},
        {"Naam: Hout, Pieter van\nGeb.: 1980", {"Hout, Pieter van"}},
        {"Naam: Hout, Pieter van de bakker", {"Hout, Pieter"}},
        // No header but a list of names: after the colon of a field that
        // lists people (a team, those present or addressed, the staff on
        // duty), or where a comma and a given name follow, in capitals or
        // not, in a table cell too.
        {"Verantw. vpk: Liesbet Verstegen | team: Marnix, Gijs, Femmy D.", {"Liesbet Verstegen", "Marnix", "Gijs", "Femmy D."}},
        {"Aanwezig: Bakker, Johannes", {"Bakker", "Johannes"}},
        {"Nachtploeg: Wubbo, Gerdien", {"Wubbo", "Gerdien"}},
        {"Deelnemers: Marnix, Gijs, Johannes", {"Marnix", "Gijs", "Johannes"}},
        {"| Triage: Marnix, Gijs |", {"Marnix", "Gijs"}},
        {"Naam: Bakker, Johannes, Dorpsstraat 4", {"Bakker, Johannes"}},
        {"Patiënt: JANSEN, Piet, geb. 1950", {"JANSEN, Piet"}},
    });
}

TEST(EntityNames, LaterMentionsOfANameFoundEarlier) {
    check_finds("names", {
        {"Mw. Noor Gelderblom werd opgenomen. Noor slaapt slecht.", {"Noor Gelderblom", "Noor"}},
        {"Betreft: dhr. J.W.M. van der Heijden. De heer Van der Heijden vertelt ...",
         {"J.W.M. van der Heijden", "Van der Heijden"}},
        {"Op de poli zag ik dhr. Piet Ruitenberg. Piet wil vaker mee-eten.", {"Piet Ruitenberg", "Piet"}},
        {"Dochter Sanne belde. Sanne's moeder is opgenomen.", {"Sanne", "Sanne"}},
        // Before a colon too, inside a line or heading it, where the name is
        // no ordinary word; a word found as a name stays a label there.
        {"Zoon Teun Gelderblom gebeld.\nApotheek vraagt recept Gelderblom: bevestigd.",
         {"Teun Gelderblom", "Gelderblom"}},
        {"Zoon Teun Gelderblom gebeld.\nGelderblom: belt terug.", {"Teun Gelderblom", "Gelderblom"}},
        {"Mw. Anna Beleid belt.\nBeleid: afwachten", {"Anna"}},
    });
}

// Diseases, signs, tests and scales named after people.
TEST(EntityNames, EponymsAreNoNames) {
    // The cues vary: "ziekte van" or "teken van" in front, a score behind the word, or a compound
    // ending in "-protocol" or "-cyste". The "M." for Morbus would otherwise read as an initial
    // before a surname, and in that case "Broer" stands in the sentence as well.
    check_no_finds("names", {
        "Bekend met de ziekte van Parkinson sinds 2015.",
        "Broer bekend met M. Bechterew.",
        "Kind met het syndroom van Down.",
        "Teken van Babinski negatief, voetzoolreflex plantair.",
        "Geen aanwijzing voor Creutzfeldt-Jakob.",
        "Serologie voor de ziekte van Lyme negatief.",
        "Morbus Crohn in remissie; M. Hodgkin in de voorgeschiedenis.",
        "EMV volgens Glasgow 15, Apgar 9/10, Braden 14.",
        "Test van Lasègue negatief, Lachman negatief.",
        "Kellgren-Lawrence graad 3, Hawkins-Kennedy positief.",
        "Holter 24 uur en fietsergometrie volgens Bruce-protocol.",
        "Kleine Baker-cyste zonder afwijkingen.",
    });
}

// Anatomical abbreviations that look like an initial and a surname.
// Scales and tests named after a person, in English or Dutch.
TEST(EntityNames, NamedScalesAreNoNames) {
    check_no_finds("names", {
        "Beck Depression Inventory: 24 punten.",
        "Score op de Hamilton Rating Scale was 18.",
        "Barthel Index 15/20.",
        "De Morris Schaal toont een laag risico.",
    });
    // The other side of the rule: here "test" is a verb after a full name, and Beck follows a
    // given name. Neither the word nor the eponym may block a person by itself.
    check_finds("names", {
        {"Anna Bos test morgen haar bloedsuiker.", {"Anna Bos"}},
        {"Besproken met Karel Beck, vader.", {"Karel Beck"}},
    });
}

TEST(EntityNames, AnatomicalAbbreviationsAreNoNames) {
    // An artery, nerve or vein has the shape of an initial plus a surname in lower case.
    // Lower-case surnames do count after a title, so the shape alone cannot decide.
    check_no_finds("names", {
        "A. femoralis en A. poplitea palpabel.",
        "Uitval van de N. peroneus links.",
        "V. saphena magna gestript in 2010.",
        "Doppler a. umbilicalis niet verricht.",
    });
}

// Ordinary words that are also names.
TEST(EntityNames, OrdinaryWordsAreNoNames) {
    // Several of these words stand where a name could follow: "Mw." before a verb, "Gesprek met"
    // before two capitalised words, and professions before MSc or KNMG.
    check_no_finds("names", {
        "Mw. vertelt dat de bakker vanochtend niet is geweest.",
        "Hij zit graag in het groen achter het huis.",
        "Kan best goed lopen met de rollator.",
        "Best denkbaar dat de klachten terugkomen.",
        "Hij werkt als visser op de Noordzee.",
        "Cor: geen souffles. Pulm: VAG.",
        "Geb.datum: 14-07-1947",
        "Lichamelijk onderzoek: Algemeen: niet ziek. Hart: normale tonen.",
        "Gesprek met Maatschappelijk Werk en Geestelijke Verzorging.",
        "Fysiotherapeut MSc, verslavingsarts KNMG.",
    });
}

// A name inside an address or an institution belongs to that find.
TEST(EntityNames, NoNamesInsideAddressesOrInstitutions) {
    // "Dr." opens a name elsewhere in these tests, but here it is the start of a street and must
    // not yield a second, overlapping find.
    check_no_finds("names", {
        "Adres: Dr. Ariënslaan 30, 5683 HM Best",
        "Hij werkt bij Loonbedrijf De Jong in Garyp.",
        "Opgenomen in het Sint Antonius Ziekenhuis.",
    });
}

// Case in the particle does not matter: "van der" in the first mention and "Van der" in the last
// both lead to number 1. In the second text the bare surname fits persons 1 and 2 alike, so it
// gets 3; picking one of them could tie the sentence to the wrong person.
TEST(EntityNames, NumberingKeepsOnePersonOneNumber) {
    // A multi-word name is one replacement; a later surname alone takes the
    // full name's number, also with its infixes.
    EXPECT_EQ(replaced("dhr. J.W.M. van der Heijden en dhr. P. Smeets. Later belde dhr. Van der Heijden."),
              "dhr. {PERSOON-1} en dhr. {PERSOON-2}. Later belde dhr. {PERSOON-1}.");
    // Two persons share the surname: the surname alone gets its own number.
    EXPECT_EQ(replaced("Mw. A. ter Welle en zoon Joost ter Welle. Mw. Ter Welle belt."),
              "Mw. {PERSOON-1} en zoon {PERSOON-2}. Mw. {PERSOON-3} belt.");
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

// A given name and a surname before "van" and a listed organisation are
// the person; the organisation is its own find.
TEST(EntityNames, NameBeforeListedOrganisation) {
    check_finds("names", {
        {"Raadslid Janneke Jansen van het CDA wil uitstel.", {"Janneke Jansen"}},
        {"Dat zei Peter de Vries van het UMCG gisteren.", {"Peter de Vries"}},
        {"Volgens Karin Peeters-Lemmens van de KU Leuven is het haalbaar.", {"Karin Peeters-Lemmens"}},
    }, true);
    check_finds("institutions", {
        {"Raadslid Janneke Jansen van het CDA wil uitstel.", {"CDA"}},
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing
