// Names built from initials, staff codes and the header forms of a name
// (names_initials.cpp), each with look-alikes that must stay unmarked.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(NamesInitials, CallNameBetweenInitialsAndSurname) {
    check_finds("names", {
        {"dhr. K.L. (Kees) de Wit kwam op controle.", {"K.L. (Kees) de Wit"}},
        {"Cliënt: mw. H.J.M. (Riet) van Loon-Bakker, geb. 1950", {"H.J.M. (Riet) van Loon-Bakker"}},
        {"Betreft: mw. B. (Bep) Smit-Jansen", {"B. (Bep) Smit-Jansen"}},
        {"P.A. (Piet) Zwanenburg belde terug.", {"P.A. (Piet) Zwanenburg"}},
    });
    // A letter heading a part of a report before a bracket is no initial.
    check_no_finds("names", {"Zie bijlage B. (Bloedwaarden) Totaal 12"});
}

TEST(NamesInitials, GivenNameWithTheInitialOfItsSurname) {
    check_finds("names", {
        {"08:00 - Marieke V.\nrustige nacht", {"Marieke V."}},
        {"Laboranten: Jeroen M. / S. Lemmens", {"Jeroen M.", "S. Lemmens"}},
        {"De 38-jarige Fatima el H. werd aangehouden.", {"Fatima el H."}},
        {"08:00 - Jan-Willem K.\nok", {"Jan-Willem K."}},
        // An Arabic prefix in capitals is part of the surname written
        // short, with or without the given name before it.
        {"De zaak tegen Karim El M. en Said B. werd uitgesteld.", {"Karim El M.", "Said B."}},
        {"De advocaat van Youssef Ben A., mr. Kok, vroeg vrijspraak.", {"Youssef Ben A.", "Kok"}},
        {"Volgens El H. was hij er niet bij.", {"El H."}},
        {"De raadsman van Abu T. vroeg uitstel.", {"Abu T."}},
        // The bare initial said again is the same person.
        {"Ricardo M. zou de auto hebben gestolen. M. zelf ontkent alles.", {"Ricardo M.", "M."}},
        // Also after a finite verb or an ordinary word in lower case.
        {"Jeltje K. (29) staat terecht. Volgens de aanklager pleegde K. de inbraak; inmiddels heeft K. de "
         "schade vergoed.",
         {"Jeltje K.", "K.", "K."}},
    });
    check_no_finds("names", {
        "vitamine D. daarna beter.",
        "Hepatitis B. Geen koorts.",
        "kweek: groep A. streptokokken",
        // No given name with its initial before: a letter alone stays.
        "M. zelf ontkent alles.",
        // A frequent word that opens a sentence is no prefix of a name.
        "Al C. was gemeten, de rest volgt.",
        "Ben A. of B. het antwoord?",
    });
    // A letter after a word that is no verb stays a letter.
    check_finds("names", {{"Jeltje K. kwam. Gestart met vitamine K. daarna beter.", {"Jeltje K."}}});
}

TEST(NamesInitials, MixedCaseStaffCodesStandAlone) {
    check_finds("names", {
        {"06.50 dochter gebeld   KdJ", {"KdJ"}},
        {"Gaat goed. /RvD", {"RvD"}},
        {"aandachtspunten nacht: valrisico   B.vd.M", {"B.vd.M"}},
        {"NACHT 23.00-07.30  koen / KdJ", {"koen", "KdJ"}},
        {"LATE 15.00-23.30  bas / B.vd.M", {"bas", "B.vd.M"}},
    });
    // Immunoglobulins, bodies, lab terms and degrees written the same way.
    check_no_finds("names", {
        "IgG en IgM negatief, EtG-urinecontrole en EtG pos.",
        "OvJ geïnformeerd, KvK-nummer volgt, plan (PvA) volgt.",
        "Risico op TdP bij verlengd QT.",
        "N.v.t.; MSc in de verpleegkunde",
    });
}

TEST(NamesInitials, CapitalCodesInStrongSlots) {
    check_finds("names", {
        {"Eetlust matig, ontbijt half op. /WK", {"WK"}},
        {"Valincident gemeld. /K.S.", {"K.S."}},
        {"Paraaf vpk: TdK      Paraaf chauffeur: MeI", {"TdK", "MeI"}},
        {"Technisch gevalideerd : MvdH  14-03-2024 12:41", {"MvdH"}},
        {"Paraaf apotheker: RJF", {"RJF"}},
        {"Door: J. Bakker (JB), analist", {"J. Bakker", "JB"}},
        {"Met vriendelijke groet,\n\ndr. A. Bakker\n\nAB/mv\n", {"A. Bakker", "AB", "mv"}},
        // The typist's letters may open a listed name ("KV Mechelen").
        {"Met vriendelijke groet,\n\ndr. A. Bakker\n\nAB/kv\n", {"A. Bakker", "AB", "kv"}},
        {"| actie | wie | wanneer |\n| bellen huisarts | WR | 14-03 |\n| STRIP | HO / RJK | 20-03 |",
         {"WR", "HO", "RJK"}},
        // Found after a person in a shift header, the code is a name again
        // at the end of an entry line.
        {"VROEG 07.00-15.30  fatma (vpk) / FY\n- wel flatus   FY", {"fatma", "FY", "FY"}},
    });
    check_no_finds("names", {
        "Afdeling Cardiologie / CCU",
        "RR 120/80, kalium 4.1 mmol/L",
        "Hb 6.9 L    mmol/L",
        "Gezien: OK",
        "DM/ht\n",
    });
    // A care abbreviation is a name only in its slot, not said again.
    EXPECT_EQ(finds_of("| actie | wie |\n| bellen | MS |\nDiagnose:    MS", "names"), std::vector<std::string>{"MS"});
}

TEST(NamesInitials, SurnameCommaInitialsAfterTitle) {
    check_finds("names", {
        {"mw Kaplan, E. pt.nr 1234567", {"Kaplan, E."}},
        {"| 3 | dhr van den Broek-Smit, G. | kamer 4 |", {"van den Broek-Smit, G."}},
        {"dhr. Pietersen, J.A.\n", {"Pietersen, J.A."}},
        // A species or another person after the comma stays apart.
        {"mw. Bakker, E. coli positief", {"Bakker"}},
        {"dhr. Jansen, A. Smit en B. de Wit", {"Jansen", "A. Smit", "B. de Wit"}},
    });
}

TEST(NamesInitials, HeaderFieldsWithSurnameInCapitals) {
    check_finds("names", {
        {"Naam : DEKKERS Johannes", {"DEKKERS Johannes"}},
        {"Naam: BAKKER Hendrik Jan", {"BAKKER Hendrik Jan"}},
        // A place is a surname only after a particle.
        {"Naam: VAN ZUTPHEN Maria", {"VAN ZUTPHEN Maria"}},
        {"Locatie: ROTTERDAM Marieke", {"Marieke"}},
        {"VANDEN BROUCKE Luc M ° 01/02/1950", {"VANDEN BROUCKE Luc M"}},
        {"Jeugdige: Laura Sophie DEKKER, geb. 2010", {"Laura Sophie DEKKER"}},
        {"Naam         OKAFOR, Chidi Emeka    M", {"OKAFOR, Chidi Emeka"}},
        // An abbreviation in capitals is no surname.
        {"Professionals: IHT Jildou Wierenga", {"Jildou Wierenga"}},
        {"Marieke MRI gepland", {"Marieke"}},
        // Inside a sentence: particles in capitals that open the surname,
        // or a title before it; the name ends at a comma, a bracket, a
        // sign of birth, a stop or a word in lower case.
        {"Let op: naamgenoot, VAN DEN HEEDE Didier °03/09/1948 (Zele)", {"VAN DEN HEEDE Didier"}},
        {"Verwisseling met VAN DER STEEN Maria voorkomen.", {"VAN DER STEEN Maria"}},
        {"naamgenoot DE GROOT Anna, geb. 1950", {"DE GROOT Anna"}},
        {"Later dhr. MOERMANS Wim (kamer 4) gezien", {"MOERMANS Wim"}},
    });
    // A heading in capitals, an abbreviation after particles.
    check_finds("names", {
        {"ADVIES VAN DE ARTS Anna zegt", {"Anna"}},
        {"uitslag VAN DE MRI Jan gemaild", {}},
    });
}

TEST(NamesInitials, ApostropheSurnamesAndParticleChains) {
    check_finds("names", {
        {"Koen D'hondt belde.", {"Koen D'hondt"}},
        {"Lies d'Haese komt morgen.", {"Lies d'Haese"}},
        {"Overleg met Jan-Willem D'hooghe.", {"Jan-Willem D'hooghe"}},
        {"Gesprek met dhr. D'haene.", {"D'haene"}},
        {"Hugo Da Silva Pereira en Maria dos Santos Ferreira", {"Hugo Da Silva Pereira", "Maria dos Santos Ferreira"}},
        // A place after the chain is no part of it.
        {"Maria dos Santos Amsterdam", {"Maria dos Santos"}},
        // The surname alone elsewhere is the same person, before or after,
        // and a given name takes an apostrophe surname found in part.
        {"Het idee komt van Sarah D'hooghe. Volgens D'hooghe kan het snel.", {"Sarah D'hooghe", "D'hooghe"}},
        {"D'Haese wil door. Dat zegt Lies D'Haese zelf.", {"D'Haese", "Lies D'Haese"}},
        {"Inge O'Neill leidt het team. O'Neill is tevreden.", {"Inge O'Neill", "O'Neill"}},
    });
    // Without a person who holds it, the word with an apostrophe stays.
    check_no_finds("names", {"Het café D'Artagnan sloot. Later opende D'Artagnan opnieuw."});
}

TEST(NamesInitials, ListLettersSegmentsAndFieldLabels) {
    check_no_finds("names", {
        "A. Colon ascendens, biopt: adenocarcinoom\nB. Colon descendens, biopt: geen afwijkingen",
        "A. Maagmucosa met ontsteking\nB. Duodenum zonder afwijkingen",
        "Geb. 01-02-1950",
        "levermetastase segment IVa en IIIb, en VII",
    });
    // A list of persons at line starts keeps its names.
    check_finds("names", {{"Aanwezig:\nA. Jansen\nB. Pietersen", {"A. Jansen", "B. Pietersen"}}});
}

// Staff codes in minutes: those present declare their codes, which are
// persons again wherever they stand alone; speakers opening lines and the
// owners of action items count without; abbreviations and roles in the
// same slots stay unmarked.
TEST(NamesInitials, StaffCodesInMinutes) {
    check_finds("names", {
        {"Aanwezigen: SK, WH en RB\nSK: eens, herindicatie aanvragen.\n- rooster rondsturen (RB)\n"
         "- inwerken, door SK\nSK/RB pakken de avonddiensten.",
         {"SK", "WH", "RB", "SK", "RB", "SK", "SK", "RB"}},
        {"JV: opent de vergadering.\nKL: geen mededelingen.\nJV: sluit af.", {"JV", "KL", "JV"}},
        {"Notulen teamoverleg\nJV: de planning is rond.", {"JV"}},
        {"Acties:\n- bellen met de huisarts (MH)\n- folder meegeven, door JV", {"MH", "JV"}},
        {"Actie: KL", {"KL"}},
        {"Medicatie gegeven door JV.", {"JV"}},
        {"Gebeld met KL, komt morgen.\nOvergedragen aan JV.", {"KL", "JV"}},
        {"Notulen\nJ.V.: opent de vergadering.\nK.L.: eens.", {"J.V.", "K.L."}},
        {"Dienst: JV/KL\nOntvangen: JB", {"JV", "KL", "JB"}},
        {"Nachtdienst MH + JB\nLate dienst KL", {"MH", "JB", "KL"}},
        {"Actiepunten:\n1. bellen huisarts \u2013 JV\n2. rooster maken - KL\n- MH: folders bestellen",
         {"JV", "KL", "MH"}},
        {"08:10 pt gewassen (JV)\n10:30 RR 135/80 (JV)\n14:00 mobiliseert - KL\n16:45 bezoek - KL",
         {"JV", "JV", "KL", "KL"}},
        {"Gezien: P.-J.", {"P.-J."}},
        {"Verslag: P.-J. v.d. B.", {"P.-J. v.d. B."}},
    });
    check_no_finds("names", {
        "Aanwezig: HA, POH, SPV, fysio",
        // Nurses by their field, written short.
        "Notulen\n- WV: medicatie uitzetten\n- FPV: verlof aanvragen",
        "Aanwezig: WV, FPV en POH",
        "Notulen MDO\nRR: 140/85\nSO: pt gezien.\nCT: geen bloeding.\nLO: pulm VAG.\nAO: Hb 7,8",
        "Acties:\n- aanvragen beeldvorming (CT)\n- bespreken door HA\n- controle (INR)",
        "Actie: CT aanvragen",
        "Beoordeeld door MDL.",
        "Overleg met IC, geen plaats.",
        "Vpk: RR 130/80\nTriage: ABC stabiel\nDienst: NVT",
        "Triage MTS oranje\nAvond RR 120/80",
        "Notulen\nN.B.: graag bevestigen.\nP.S.: ook de familie.",
        "Acties:\n- CT: aanvragen\n1. lab herhalen - CRP",
        // A code closing one line, or an abbreviation closing several.
        "08:10 pt gewassen (JV)\n18:00 suiker 7,2 (BS)\n20:00 suiker 8,1 (BS)",
        "Pt gezien door SEH-arts.",
        "Actie: MDL",
        // One speaker alone, outside minutes.
        "JV: zie boven.",
    });
}

TEST(NamesInitials, CodesDeclaredAfterAPersonInMinutes) {
    // Codes declared in brackets after those present, whatever their
    // letters, are the same persons as speakers and owners later; an
    // abbreviation or a word in capitals too, once declared.
    check_finds("names", {
        {"Aanwezig:\n"
         "- Joke Haverkamp, specialist ouderengeneeskunde (JT)\n"
         "- dr. B. Oosterhof, huisarts, vz (HB)\n"
         "- Lieke van Dam, EVV (LvD), notulen\n"
         "Aanwezigen: G. Postma (ergotherapeut, GdP), S. Yilmaz (SPV; IK)\n"
         "\n"
         "JT: slaapt onrustig.\n"
         "HB: Hb volgt.\n"
         "IK: rolstoel aanpassen.\n"
         "- bellen zoon (GdP)\n",
         {"Joke Haverkamp", "JT", "B. Oosterhof", "HB", "Lieke van Dam", "LvD", "G. Postma", "GdP", "S. Yilmaz",
          "IK", "JT", "HB", "IK", "GdP"}},
        // Said again as an owner, beside a slash, after "door"; not as a
        // lab value.
        {"Aanwezig:\n- Tom Bril, arts i.o. (HB)\n- Sara Dekker (psycholoog, MO)\n\n- actie: HB\n"
         "- bloeddruk meten door MO\n- HB/MO bellen familie\nHB 7,2 mmol/l, MO 12.",
         {"Tom Bril", "HB", "Sara Dekker", "MO", "HB", "MO", "HB", "MO"}},
        // A word in capitals with no role beside it, where it spells the
        // person's initials.
        {"Aanwezig:\n- Ingrid Koster (IK)\n- mw. Smit, dochter (DM)\nIK: belt de apotheek.\n",
         {"Ingrid Koster", "IK", "Smit", "IK"}},
        // A header, and items that run on after the brackets.
        {"Voorzitter: Marleen Hofstra (RT)\nRT: opent de vergadering.", {"Marleen Hofstra", "RT", "RT"}},
        {"Aanwezig: Kees Bos (fysiotherapeut; DK) en Ria Mol, diëtist (AB).\nAB: gewicht stabiel.",
         {"Kees Bos", "DK", "Ria Mol", "AB", "AB"}},
    });
    // No code of the person: a role, ward or language in the brackets, sex
    // or age, an organisation before them, a bracket inside a sentence;
    // and a code never declared keeps its other readings.
    check_finds("names", {
        {"Aanwezig: Anouk Verbeek, verpleegkundige (IC)\nIC: bedden vol.", {"Anouk Verbeek"}},
        {"Aanwezig: Jan Smeets (VP), Karin Dijkstra (V)", {"Jan Smeets", "Karin Dijkstra"}},
        {"Aanwezig: Hamid Bakri, tolk (TR), Sanne Groen (67)", {"Hamid Bakri", "Sanne Groen"}},
        {"Aanwezig: Wim de Graaf (MW)\nHB 7,2; IK ben moe.", {"Wim de Graaf"}},
        // A diagnosis after a patient discussed.
        {"Besproken:\n- mw. A. de Vries (CVA)\n- dhr. Bakker, zoon (MS), 78\n- Kees Mol (ALS)",
         {"A. de Vries", "Bakker", "Kees Mol"}},
        {"Aanwezig: Ellen Maas, casemanager (WMO), Bram Smits (BIG), Kim Bos (RN)",
         {"Ellen Maas", "Bram Smits", "Kim Bos"}},
        {"Gebeld met Anouk Verbeek (HB) over de uitslag die volgt.", {"Anouk Verbeek"}},
        {"Uitslag besproken met Anouk Verbeek (HB)\nHB: volgt.", {"Anouk Verbeek"}},
    });
}

}  // namespace
}  // namespace nimbrel::testing
