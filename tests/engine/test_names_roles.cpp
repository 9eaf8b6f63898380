// Names of persons in the slots of a role: a surname alone after a care
// role, a function or a role written short, a name before its role in
// brackets, a name heading an item before a verb of speech, and the form
// fields of a letter; each with the look-alikes that name nobody.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

// The role vocabulary is a whole class: interpreters, specialists named by
// their field, support staff, volunteers, chaplains, police, and the care
// roles written short.
TEST(NamesRoles, SurnameAfterRoleOfAnyKind) {
    check_finds("names", {
        {"Gesprek gevoerd met tolk Wolterbeek, zij vertaalt.", {"Wolterbeek"}},
        {"Vrijwilliger Brandsema komt op donderdag.", {"Brandsema"}},
        {"Geestelijk verzorger: pastor Kolkhuis", {"Kolkhuis"}},
        {"Intensivist Stoelhorst is akkoord.", {"Stoelhorst"}},
        {"Orthoptist Ruytenbeek meet de oogstand.", {"Ruytenbeek"}},
        {"Melding van verbalisant Schuttenbeld over de val.", {"Schuttenbeld"}},
        {"Aalmoezenier:  Terpstra", {"Terpstra"}},
        {"Overleg met ASO Verstraete over de opname.", {"Verstraete"}},
        {"VIG Brandsema heeft de zorg overgenomen.", {"Brandsema"}},
        {"PMT Kolkhuis: 1x per week.", {"Kolkhuis"}},
    });
    // A language after an interpreter, a job title before an ordinary
    // word, and a degree before a field name nobody.
    check_no_finds("names", {
        "Tolk Arabisch aanwezig bij het gesprek.",
        "Advies: professionele tolk Marokkaans-Arabisch bij gesprekken.",
        "Gesprek via tolk Tigrinya.",
        "MA Kunstgeschiedenis afgerond.",
        "Planner Outlook bijgewerkt.",
    });
}

// Names of many origins: an Arabic prefix joined by a hyphen after a title
// with its dot, and the hyphenated initials of a double given name.
TEST(NamesRoles, PrefixedSurnameAndHyphenatedInitials) {
    check_finds("names", {
        {"Gesproken met dhr. Al-Khatib over de medicatie.", {"Al-Khatib"}},
        {"Mw. El-Amrani kwam op controle.", {"El-Amrani"}},
        {"Mw. Ben-Haim is aanwezig.", {"Ben-Haim"}},
        {"Overleg met P.-J. Verstraete over het verslag.", {"P.-J. Verstraete"}},
        {"Gezien door dr. M.-L. Vermeersch.", {"M.-L. Vermeersch"}},
        {"Uitslag besproken met A.-M. de Clercq.", {"A.-M. de Clercq"}},
    });
    // An organisation that opens with the prefix stays out.
    check_no_finds("names", {
        "Dhr. woont in Al-Amal Zorgcentrum.",
    });
}

// The fields of a form laid out in columns: a role opening the line, also
// after a word that qualifies it or with its colon, and a wide gap before
// the value; a surname that is an ordinary word counts there, a frequent
// word or a term does not.
TEST(NamesRoles, FormFieldWithWideGap) {
    check_finds("names", {
        {"Huisarts      Bakker\nAdres      Dorpsstraat 3", {"Bakker"}},
        {"Mentor:       Timmer, tel. volgt", {"Timmer"}},
        {"Behandelend arts     Terpstra\nAfdeling   Geriatrie", {"Terpstra"}},
        {"Eerste contactpersoon     Broekhuis (zoon)", {"Broekhuis"}},
        {"Tolk:        Amrani", {"Amrani"}},
    });
    check_no_finds("names", {
        "Huisarts      Praktijk\nAdres      onbekend",
        "Contactpersoon      Zoon",
        "Specialist      Interne",
        "Verwijzer      Spoed",
        "Huisarts      Onbekend",
    });
}

// The one who speaks opens an item of minutes or a report before a verb of
// speech; at a list mark or a line's start a surname that is an ordinary
// word counts, and capital particles before a place make it a surname.
TEST(NamesRoles, SpeakerOpensItem) {
    check_finds("names", {
        {"MDO\n- Brandsema bespreekt de voortgang.\n- Koster vraagt of de dochter is ingelicht.",
         {"Brandsema", "Koster"}},
        {"2. Van der Wal meldt dat de aanvraag loopt.", {"Van der Wal"}},
        {"Besproken in het MDO. Stoelhorst adviseert af te bouwen.", {"Stoelhorst"}},
        {"- De Clercq licht toe dat de opname nodig is.", {"De Clercq"}},
        {"- Ter Horst geeft aan dat het goed gaat.", {"Ter Horst"}},
        {"- Okonkwo meldt dat het goed gaat.\nLater belt Okonkwo terug.", {"Okonkwo", "Okonkwo"}},
        {"- Al-Khatib vertelt dat hij goed slaapt.", {"Al-Khatib"}},
        {"- Ben Haddou meldt dat de aanvraag loopt.", {"Ben Haddou"}},
    }, true);
    // Relations, roles, teams, services, terms and a town as the subject.
    check_no_finds("names", {
        "Familie meldt dat het goed gaat.",
        "- Moeder vertelt dat hij slecht slaapt.",
        "- Thuiszorg meldt dat de wond lekt.",
        "- Directie vraagt om een rapportage.",
        "- Planning meldt een wijziging.",
        "Neuro adviseert een MRI.",
        "- Radiologie meldt geen afwijkingen.",
        "- Wondzorg bespreekt het beleid.",
        "- Utrecht meldt dat het goed gaat.",
        "- Team geeft aan dat het druk is.",
    });
}

// A name before its role in brackets is the person, also a surname that is
// a place, with its particles; a heading, a term or a place where someone
// stays before such a bracket names nobody.
TEST(NamesRoles, NameBeforeRoleInBrackets) {
    check_finds("names", {
        {"Overleg met Van Dijk (SO) over het ontslag.", {"Van Dijk"}},
        {"Advies van Ter Horst (fysiotherapeut) opgevolgd.", {"Ter Horst"}},
        {"Terugbelverzoek van Den Helder (VS) genoteerd.", {"Den Helder"}},
        {"De Rijp (AIOS) heeft de patiënt gezien.", {"De Rijp"}},
        {"Advies van Van den Heuvel (maatschappelijk werker) opgevolgd.", {"Van den Heuvel"}},
        {"Gesproken met Kolkhuis (SO ouderengeneeskunde) over het beleid.", {"Kolkhuis"}},
        {"Overleg met De Graaf (HA, praktijk aan de Kerkweg).", {"De Graaf"}},
    }, true);
    check_no_finds("names", {
        "Geriatrie (SO) is in consult gevraagd.",
        "Visite (AIOS) om 10:00.",
        "Wondzorg (wondverpleegkundige): verband gewisseld.",
        "Tolk (Arabisch) geregeld.",
        "Verhuisd naar Utrecht (HA gewisseld).",
        "Adres: Dorpsstraat 56, 3881 BE Putten (bij moeder)",
        "Zorgplan (EVV) bijgewerkt.",
    });
}

// After "namens" a surname; after "namens", "volgens" and "aldus" a
// surname with capital particles, also one that is a frequent word or a
// place, but not a town that opens with an article.
TEST(NamesRoles, NameOnBehalfOrInTheWordsOf) {
    check_finds("names", {
        {"Namens Lagendijk werd de afspraak verzet.", {"Lagendijk"}},
        {"De brief is namens Bakker verstuurd.", {"Bakker"}},
        {"Namens Van der Meer werd gebeld.", {"Van der Meer"}},
        {"De pijn is afgenomen, aldus Van Dijk.", {"Van Dijk"}},
        {"Volgens Ter Horst is de wond goed genezen.", {"Ter Horst"}},
        {"Volgens Ait Taleb is het goed gegaan.", {"Ait Taleb"}},
    }, true);
    check_no_finds("names", {
        "Namens de huisarts werd gebeld.",
        "Namens Zorggroep Oost werd een brief gestuurd.",
        "namens het team: veel sterkte.",
        "Volgens Den Haag moet het anders.",
    }, true);
}

// A surname set beside its role by a comma: in apposition, or opening a
// signature line before its role; headings and lists of roles stay
// unmarked.
TEST(NamesRoles, NameBesideRoleWithComma) {
    check_finds("names", {
        {"Gesproken met de SO, Brandsema, over het beleid.", {"Brandsema"}},
        {"Kolkhuis, specialist ouderengeneeskunde", {"Kolkhuis"}},
        {"Stoelhorst, AIOS interne geneeskunde", {"Stoelhorst"}},
        {"Van der Wal, GZ-psycholoog", {"Van der Wal"}},
        {"Behandelaar is Stoelhorst (GZ-psycholoog).", {"Stoelhorst"}},
    });
    check_no_finds("names", {
        "Anamnese, verpleegkundige",
        "Wondzorg, wondverpleegkundige",
        "Beleid, SO",
        "Aanwezig: HA, SO, VS en familie.",
        "Overleg met HA, Praktijk Oost, over de medicatie.",
        "Gebeld met de SO, Geriatrie, over de opname.",
        "Gesprek met de tolk, Arabisch, via telefoon.",
        "Dagbesteding, begeleider",
    });
}

// A role, a copula and a surname that ends the clause; a language, an
// adjective of a people, a term or an organisation there names nobody.
TEST(NamesRoles, NameAfterRoleAndCopula) {
    check_finds("names", {
        {"Huisarts is Kolkhuis, tel. volgt.", {"Kolkhuis"}},
        {"De casemanager is Ruytenbeek.", {"Ruytenbeek"}},
        {"De huisarts is Bakker.", {"Bakker"}},
        {"Behandelaar was Van der Wal (GZ-psycholoog).", {"Van der Wal"}},
    });
    check_no_finds("names", {
        "De huisarts is Marokkaans.",
        "De tolk is Arabisch.",
        "Huisarts is Praktijk De Linde.",
        "Behandelaar is Geriatrie.",
        "Huisarts is Onbekend.",
    });
}

}  // namespace
}  // namespace nimbrel::testing
