// Institutions in the families of forms that authors write differently: an
// organisation with the town of its local branch, an employer with the
// town where one works, and the variants of each (after a preposition, in
// brackets, in a table cell, heading a letter). Each table holds the forms
// a rule must find and the look-alikes it must leave alone.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(InstitutionFamilies, OrganisationOfLocalBranchesWithItsTown) {
    check_finds("institutions", {
        {"Warme maaltijd via Tafeltje Dekje Assen, 5x per week.", {"Tafeltje Dekje Assen"}},
        {"Zij is lid van OKRA Wevelgem en kaart daar.", {"OKRA Wevelgem"}},
        {"Ze ging naar Femma Heverlee op dinsdag.", {"Femma Heverlee"}},
        {"Contact met maatje (Humanitas Deventer) loopt.", {"Humanitas Deventer"}},
        {"| KBO Zwolle | soos | wekelijks |", {"KBO Zwolle"}},
        {"Vluchtelingenwerk Tilburg-Noord\nKerkstraat 4\n", {"Vluchtelingenwerk Tilburg-Noord"}},
        {"Zij werkt als vrijwilliger bij Voedselbank Zottegem.", {"Voedselbank Zottegem"}},
    }, true);
    // After a comma or "in" the town stands apart; an organisation that is
    // no branch of a movement keeps its town apart too.
    check_finds("locations", {
        {"Lid van OKRA, Wevelgem.", {"Wevelgem"}},
        {"Maaltijden van Tafeltje Dekje in Assen.", {"Assen"}},
        {"Opname in Isala Zwolle gepland.", {"Zwolle"}},
    }, true);
    check_no_finds("institutions", {
        "Ferm Zwolle is een mooie stad.",
        "Zij is ferm en woont in Assen.",
    }, true);
}

TEST(InstitutionFamilies, EmployerWithTheTownOfItsBranch) {
    // The town where one works is a place; a chain's branch after "werkt
    // bij" is the chain.
    check_finds("institutions", {
        {"Zij werkt bij Lidl Zwolle als kassière.", {"Lidl"}},
        {"Moeder werkt parttime bij Action Deventer.", {"Action"}},
        {"Hij werkte bij Colruyt Lier tot maart.", {"Colruyt"}},
        {"Zij werkt bij Tafeltje Dekje Assen als bezorger.", {"Tafeltje Dekje Assen"}},
    }, true);
    check_finds("locations", {
        {"Zij werkt bij Lidl Zwolle als kassière.", {"Zwolle"}},
        {"Moeder werkt parttime bij Action Deventer.", {"Deventer"}},
    }, true);
    // A chain's branch named after its street, without a house number; with
    // the number it is the address.
    check_finds("institutions", {
        {"Bijbaan bij Jumbo Stationsweg, leidinggevende belde.", {"Jumbo Stationsweg"}},
        {"Boodschappen via Lidl Julianalaan (bezorging).", {"Lidl Julianalaan"}},
    }, true);
    check_finds("locations", {{"Eerst naar Lidl, Julianalaan 4.", {"Julianalaan 4"}}}, true);
}

TEST(InstitutionFamilies, MunicipalityInBracketsAfterWhatItPays) {
    check_finds("institutions", {
        {"Vervoer via Wmo (gemeente Zwolle), consulent gebeld.", {"gemeente Zwolle"}},
        {"Bijstand (gemeente Assen) loopt door.", {"gemeente Assen"}},
    }, true);
    check_finds("locations", {{"Zij woont nu (gemeente Zwolle) apart.", {"Zwolle"}}}, true);
}

TEST(InstitutionFamilies, DescriptorBeforeAListedNameOrTypeWordOfItsName) {
    // A type word in lower case or written short before a listed name
    // describes it; with its own capital a fund's type word is part of the
    // name.
    check_finds("institutions", {
        {"Werkgever: interimkantoor Randstad, sinds mei.", {"Randstad"}},
        {"Hij werkt via uitzendbureau Start People.", {"Start People"}},
        {"Dochter gaat naar kinderopvang Partou (3 dagen).", {"Partou"}},
        {"Zoon zit op KDV Partou op maandag.", {"Partou"}},
        {"Terugbetaling via zorgkas Helan.", {"Helan"}},
        {"Aanvraag ligt bij woningcorporatie Ymere.", {"Ymere"}},
        {"Aanvraag bij Zorgkas Helan loopt.", {"Zorgkas Helan"}},
        {"3. Zorgkas CM: zorgbudget aangevraagd.", {"Zorgkas CM"}},
        {"| Zorgkas Solidaris | zorgbudget |", {"Zorgkas Solidaris"}},
    }, true);
    // A name that opens with an article keeps the type word; so does the
    // start of a sentence, which gives a capital to any word.
    check_finds("institutions", {
        {"Hij gaat naar basisschool De Regenboog.", {"basisschool De Regenboog"}},
        {"Geen inkomen. Mutualiteit Partena: geen uitkering.", {"Partena"}},
    }, true);
}

TEST(InstitutionFamilies, ClubAfterASportOrByItsLetters) {
    check_finds("institutions", {
        // After a sport and "bij": letters, a name, a place in the name,
        // hyphens, a town alone as its club.
        {"Hij voetbalt bij DVV Zwaluwen (O11).", {"DVV Zwaluwen"}},
        {"Zwemles bij ZPC De Zeester, zaterdag.", {"ZPC De Zeester"}},
        {"Zij hockeyt bij de MHC Zwaluwen Zwolle.", {"MHC Zwaluwen Zwolle"}},
        {"Zoon basketbalt bij BC Kangoeroes Wevelgem, 2x/wk.", {"BC Kangoeroes Wevelgem"}},
        {"Voetbal bij Sparta-Rapid, contributie open.", {"Sparta-Rapid"}},
        {"Dochter turnt bij Olympia en zwemt graag.", {"Olympia"}},
        {"Hij voetbalt bij Westerlo in de jeugd.", {"Westerlo"}},
        // Club letters in no list, and a town in the club's name.
        {"Training bij RZSC Aquarius op dinsdag.", {"RZSC Aquarius"}},
        {"Lid van KFC Olympia Wevelgem sinds 2019.", {"KFC Olympia Wevelgem"}},
    }, true);
    // A person, a relation, a term of medicine or letters before an
    // ordinary word stay what they are.
    check_no_finds("institutions", {
        "Zij danst bij Jan de Vries.",
        "Hij voetbalt bij de buren.",
        "Hij voetbalt bij Opa in de tuin.",
        "HSV Encefalitis bevestigd.",
        "RSV Positief bij opname.",
    }, true);
    check_finds("names", {{"Zij danst bij Jan de Vries.", {"Jan de Vries"}}}, true);
}

TEST(InstitutionFamilies, ServiceCourtMosqueOrHospitalAbroadWithItsPlace) {
    check_finds("institutions", {
        // A service or a point of help in one compound and its place.
        {"Zij belde de Dierenambulance Zwolle voor de kat.", {"Dierenambulance Zwolle"}},
        {"Kleding via de Kledingbank Deventer (1x/mnd).", {"Kledingbank Deventer"}},
        {"| Steunpunt Mantelzorg Assen | respijt |", {"Steunpunt Mantelzorg Assen"}},
        {"Informatiepunt Zwolle\nPostbus 12\n", {"Informatiepunt Zwolle"}},
        {"Aanmelding bij het Zorgloket Wevelgem.", {"Zorgloket Wevelgem"}},
        // A network with its capital and its region or town.
        {"Ondersteuning door Palliatief Netwerk Zottegem.", {"Palliatief Netwerk Zottegem"}},
        // A court and the area it serves after "van".
        {"Bewindvoerder aangesteld door het vredegerecht van het kanton Zottegem.",
         {"vredegerecht van het kanton Zottegem"}},
        {"Zaak bij de rechtbank van het arrondissement Zwolle.", {"rechtbank van het arrondissement Zwolle"}},
        // A mosque's congregation, its type word first or a Turkish one after
        // the name with the town.
        {"Voedselpakket via Moskee Al Amal, elke vrijdag.", {"Moskee Al Amal"}},
        {"Koranles in de Yeni Camii Deventer op zaterdag.", {"Yeni Camii Deventer"}},
        // Hospitals, pharmacies and clubs abroad by their own type words.
        {"Zoon werkt in het Klinikum Oldenburg als verpleger.", {"Klinikum Oldenburg"}},
        {"Eerder opgenomen in de Uniklinik Bonn (2019).", {"Uniklinik Bonn"}},
        {"Medicatie afhalen bij Pharmacie Saint-Michel.", {"Pharmacie Saint-Michel"}},
        {"Hij kaart in de Circolo Italiano Genk.", {"Circolo Italiano Genk"}},
    }, true);
    // Ordinary compounds of "punt", a service in lower case before a place,
    // a network in lower case, a mosque without a name, and a name before
    // "Moskee" (a building, a place of the places' rules).
    check_no_finds("institutions", {
        "Aandachtspunt Zwolle: geen bijzonderheden.",
        "Zij gaat naar de moskee in Deventer.",
        "Haar netwerk Zwolle is klein.",
        "AMBULANCE RITFORMULIER",
    }, true);
}

TEST(InstitutionFamilies, FirmOfATradeAndItsOwnersName) {
    check_finds("institutions", {
        // A surname with particles before a company word, a trade in one
        // compound, a salon, a company word in English after a given name.
        {"Hij is chauffeur bij Van der Linden Transport in Tiel.", {"Van der Linden Transport"}},
        {"Werkt als inpakker bij Vishandel Gebr. de Wit, Urk.", {"Vishandel Gebr. de Wit"}},
        {"Bijbaan bij Houthandel Jansen B.V. op zaterdag.", {"Houthandel Jansen B.V."}},
        {"Zij gaat elke maand naar Kapsalon Sandra.", {"Kapsalon Sandra"}},
        {"Afspraak bij Salon Sophie in de Dorpsstraat.", {"Salon Sophie"}},
        {"Vader werkt bij Marco Motors in Tiel.", {"Marco Motors"}},
        {"Hij woont via Flexwonen Housing in Tilburg.", {"Flexwonen Housing"}},
        {"Hij werkt via Polder Staffing als orderpicker.", {"Polder Staffing"}},
    }, true);
    // A trade as a crime or a sector, and a person after "werkt bij".
    check_no_finds("institutions", {
        "Verdacht van mensenhandel, Zwolle.",
        "Zij werkt in de detailhandel Zwolle.",
        "Zij werkt bij Jeroen Bosveld op kantoor.",
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing
