// The recall rules for names and institutions: forms from handovers in
// shorthand, minutes, letters, Flemish notes and reported speech, each with
// look-alikes that must stay unmarked.
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(RecallNames, SurnameAfterRoleWrittenShortOrRoleWord) {
    // The role stays out of the find, and so does an organisation after the comma inside the
    // brackets. Initials written without full stops, such as "Jw" and "HJ", belong to the name.
    check_finds("names", {
        {"SO Verhoeckx gebeld om 02:40, komt morgen kijken.", {"Verhoeckx"}},
        {"Overleg met HA Drenthel over de medicatie.", {"Drenthel"}},
        {"AIOS: ten Wolde, supervisie door de chirurg.", {"ten Wolde"}},
        {"Melding door brigadier Van Zuylekom van de wijkpost.", {"Van Zuylekom"}},
        {"Foto's gemaakt door technicus Okonkwo.", {"Okonkwo"}},
        {"Gezien door dokter Van den Bossche vandaag.", {"Van den Bossche"}},
        {"Aan dokter Vanhoutteghem, huisarts", {"Vanhoutteghem"}},
        {"Terugkoppeling aan HA (Drenthel, Gezondheidshuis) per mail.", {"Drenthel"}},
        {"Vraag van arts-assistent (Op de Weegh): graag overleg.", {"Op de Weegh"}},
        {"Fysio: Knipscheer, twee keer per week.", {"Knipscheer"}},
        {"Huisarts: Jw Kraszewiak (Praktijk De Es)", {"Jw Kraszewiak"}},
        {"Verwijzer: HJ Dekkers, tel. volgt", {"HJ Dekkers"}},
        {"Regiebehandelaar: Ondrabeek", {"Ondrabeek"}},
    });
    // Short roles count in capitals only, and a role before an ordinary
    // word, a term or a compound names nobody.
    check_no_finds("names", {
        "ha ha, zei hij lachend.",
        "SO Gebeld om 02:40.",
        "HA-post gebeld om 23:00.",
        "Fysio: Tromp-test 12/20.",
        "VS Ziekenhuis in Amerika.",
        "Verwijzer: Huisarts",
        "Behandelaar: MDL 2x per jaar",
    });
}

// Bare initials say little by themselves, so a sign-off word has to come first. The find keeps the
// small particle letters and the last full stop, as in "W.v.H."
TEST(RecallNames, InitialsAloneAfterSignOff) {
    check_finds("names", {
        {"Paraaf: W.v.H.", {"W.v.H."}},
        {"Notulist: P.d.G.", {"P.d.G."}},
        {"Verslag door H.K.", {"H.K."}},
        {"Notulen: E.B.", {"E.B."}},
    });
    // "z.s.m." and "o.k." have the same dotted shape behind similar labels, but contain no
    // capital.
    check_no_finds("names", {
        "Verslag: z.s.m. versturen",
        "Paraaf: o.k.",
        "Notulen volgen.",
    });
}

TEST(RecallNames, LowerCaseGivenNameInStaffSlot) {
    // Without a capital the position carries the evidence: after a dash behind a shift or a time,
    // after "door" or "aan", or before a role in brackets. In the first case the line break ends
    // the find.
    check_finds("names", {
        {"14-02 ND - maartje\nrustige nacht", {"maartje"}},
        {"di 07:15 - jorieke", {"jorieke"}},
        {"medicatie gedeeld door floor (vpk)", {"floor"}},
        {"overdracht aan jorieke en hidde", {"jorieke", "hidde"}},
        {"signaleringsplan met jildou besproken", {"jildou"}},
        {"ochtendzorg door annemiek", {"annemiek"}},
    });
    // The same positions filled with ordinary words, such as "matig" after a dash and "moeder"
    // after "met". The position alone does not make a name.
    check_no_finds("names", {
        "pijn - matig\nslaapt goed",
        "gesprek met moeder over de nacht",
        "door de pijn niet geslapen",
    });
}

TEST(RecallNames, ActionItemsAndCcLines) {
    check_finds("names", {
        {"Acties:\n- Hazelhoff: belt de apotheek\n- Okonkwo: plant MDO", {"Hazelhoff", "Okonkwo"}},
        {"cc: Verhoeckx; Drenthel", {"Verhoeckx", "Drenthel"}},
        {"Aanwezig: Verhoeckx, Drenthel", {"Verhoeckx", "Drenthel"}},
        {"Afwezig met bericht: Okonkwo", {"Okonkwo"}},
        {"Kopie: Hazelhoff W. (MDL); dossier", {"Hazelhoff W."}},
    });
    check_no_finds("names", {
        "- Beleid: afwachten\n- Medicatie: ongewijzigd",
        "- Lab: Hb 7,2",
        "cc: dossier",
        "Aanwezig: Geen",
        "Aanwezig bij Het Overleg: ja",
    });
}

TEST(RecallNames, NamesOfManyOrigins) {
    // "Al-", "Abu", a single "A" and a capitalised "Van de" stay inside the find. Ending at the
    // lone "A" would leave the last part of that surname unmarked.
    check_finds("names", {
        {"Bezoek van Xiulan Eijkelkamp vanmiddag.", {"Xiulan Eijkelkamp"}},
        {"Zoon Karim Al-Farsi belt terug.", {"Karim Al-Farsi"}},
        {"Gesprek met Tarek Abu Samra over ontslag.", {"Tarek Abu Samra"}},
        {"Vader: Hidde Tjong A Hung", {"Hidde Tjong A Hung"}},
        {"Overleg met Lieven Van de Walle en Tarek Vandenbroucke.", {"Lieven Van de Walle", "Tarek Vandenbroucke"}},
    });
    // A capitalised run that names a rule, test or disease is no person.
    check_no_finds("names", {
        "de Pittsburgh Knee Verhoeckx is positief",
        "past bij het syndroom van Xiulan Eijkelkamp",
    });
}

TEST(RecallNames, UnlistedCapitalisedWordInsideSentence) {
    check_finds("names", {
        {"Vanmiddag sprak ik met Kraszewiak over de planning.", {"Kraszewiak"}},
        {"Het gesprek werd geleid door Ondrabeek en verliep rustig.", {"Ondrabeek"}},
        {"Moeder belde, en Tuwinkoma Ebrelli kwam later langs.", {"Tuwinkoma Ebrelli"}},
        {"Volgens Kraszewiak is de wond schoon.", {"Kraszewiak"}},
        {"Gisteren Ondrabeek gesproken over het ontslag.", {"Ondrabeek"}},
    });
    // Sentence starts, headings, brands in brackets, drugs, compounds of
    // ordinary words, abbreviations, languages, codes and terms stay unmarked.
    check_no_finds("names", {
        "Kraszewiak belde vanmiddag.",
        "Verslag Van Het Overleg Met Ondrabeek",
        "Besproken met Ondrabeek:",
        "Gestart met insuline (Ondrabeek) 1dd 10 E.",
        "Gestart met Vexalotamine 20 mg.",
        "Reactie graag via Zorgwinkel of per post.",
        "Beoordeling in het kader van de Wkkgz vandaag.",
        "De patiënt spreekt Ondrabeek en wat Nederlands.",
        "Tolk Kraszewisch aanwezig.",
        "Kweek toont groei van Ondrabeek 40 kolonies.",
        "Dosis verhoogd naar 5 mg Kraszewiak per dag.",
        "Gemeten met de VeriKlop meter.",
        "Afspraak op de poli - Ondrabeek volgt.",
        // The channel a message goes by (an app, a portal) after "via",
        // "per" or "middels"; a service or specialty written short as the
        // one who acts, in a table cell or not.
        "Verslag via Berichtvak verstuurd aan aanwezigen.",
        "Uitslag per Veilomail gedeeld met de huisarts.",
        "Aanvraag middels Zorgportaal ingediend.",
        "02:10 | melding | Neuro belt: CVA, naar de SEH.",
        "Overleg gehad, Cardio adviseert een betablokker.",
    });
}

// A word after a role before a person named in brackets is where that
// person works, also when it is a place or a word, and again after the
// role later in the note; a person's own name in brackets, or the same
// surname, leave the word a person.
TEST(RecallNames, WorkplaceAfterRoleBeforePersonInBrackets) {
    check_finds("names", {
        {"Overdracht aan dienstdoende HA Dorpshoeve (dr. Ter Welle).\nterugkoppeling HA Dorpshoeve.",
         {"Ter Welle"}},
        {"Overleg met apotheker Kerkbuurt (mw. Jeltje Hofstee) gehad.", {"Jeltje Hofstee"}},
        {"dhr. Wolthuis (Bertus) gezien", {"Wolthuis", "Bertus"}},
        {"HA Bakker (dr. P. Bakker) gebeld", {"Bakker", "P. Bakker"}},
    });
    check_finds("locations", {
        {"Gebeld met huisarts Haaksbergen (dr. Wolthuis) over de uitslag.", {"Haaksbergen"}},
    }, true);
}

// "Van Ommeren" occurs in both tables with different results: behind "SO" the two words are one
// person, behind "De trein" the place is found without "Van".
TEST(RecallNames, CapitalisedParticleJoinsTheName) {
    check_finds("names", {
        {"Aan dokter Van de Walle, thuis.", {"Van de Walle"}},
        {"Besproken met SO Van Ommeren vandaag.", {"Van Ommeren"}},
        {"Overleg met mw. De Tollenaere en dhr. Van der Kraszewiak.", {"De Tollenaere", "Van der Kraszewiak"}},
    }, true);
    // Without a role or title a place keeps its particle outside.
    check_finds("locations", {
        {"De trein Van Ommeren naar Tiel had vertraging.", {"Ommeren", "Tiel"}},
    }, true);
}

TEST(RecallNames, GivenNameThatIsAlsoAPlace) {
    check_finds("names", {
        {"Triage Axel (SEH-vpk): geel", {"Axel"}},
        {"Acties:\n- Axel: belt de wijkagent\n- Bree: plant het MDO", {"Axel", "Bree"}},
        {"Broer Axel Dekkers belde. Later kwam Axel zelf langs.", {"Axel Dekkers", "Axel"}},
        // A double surname that no rule took, with a listed surname in it.
        {"Axel Wolfkamp-Smits, 52, reageerde verrast.", {"Axel Wolfkamp-Smits"}},
        {"Dat vindt ook Bree Smits-Olderkamp.", {"Bree Smits-Olderkamp"}},
    }, true);
    check_finds("locations", {
        {"Ze woont in Axel sinds 2019.", {"Axel"}},
        {"Verhuisd van Bree naar Axel (Zeeland).", {"Bree", "Axel"}},
    }, true);
    // A place with a district or a word of no surname after it.
    check_no_finds("names", {
        "Ze woont in Axel-Oost sinds 2019.",
        "De bus rijdt van Axel Terneuzen-Zuid in.",
    }, true);
}

TEST(RecallNames, NameBeforeOrganisationEndsAtVan) {
    // "van" is also an infix in surnames, so the find could run on into the organisation. "het" or
    // a type word such as "Zorggroep" behind it shows that the name has ended.
    check_finds("names", {
        {"Afspraak bij dr. Hazelhoff van het Sint Bonifatius Ziekenhuis.", {"Hazelhoff"}},
        {"Gesprek met dhr. Verhoeckx van Zorggroep Oosterlanden.", {"Verhoeckx"}},
    });
}

TEST(RecallNames, ReportedSpeechAndFunctions) {
    // "Volgens" is weak evidence, so these cases add something: a function after the comma, or a
    // given name before the surname.
    check_finds("names", {
        {"Volgens Verhoeckx, de woordvoerder, is het rond.", {"Verhoeckx"}},
        {"Volgens Tessa Drenthel is de zaak rond.", {"Tessa Drenthel"}},
        {"wethouder Okonkwo opende de school.", {"Okonkwo"}},
    });
    // After "volgens" a method or classification follows as often.
    check_no_finds("names", {
        "inspanningstest volgens Kessler-protocol",
        "gesloten volgens Hazelhoff onder narcose",
        "atrofie volgens Drenthel 2 bdz",
    });
}

TEST(RecallNames, FunctionsOfNewsTextBeforeSurnameAlone) {
    check_finds("names", {
        // A surname that is also an ordinary word.
        {"Dat zei premier Snijders gisteren.", {"Snijders"}},
        {"Gisteren zei schepen Snijders dat het klopt.", {"Snijders"}},
        {"Burgemeester Snijders liet weten dat het klopt.", {"Snijders"}},
        // A compound that ends in a function.
        {"Cultuurminister Snijders feliciteerde hem.", {"Snijders"}},
        {"Later sprak onderzoeksrechter Snijders met de pers.", {"Snijders"}},
        // Particles in capitals before a surname that is a word or a place
        // of one word, also a double surname.
        {"Dat zei wethouder Van der Linden gisteren.", {"Van der Linden"}},
        {"Gisteren zei schepen De Smet dat het klopt.", {"De Smet"}},
        {"Dat zei minister De Jonge-Verbeek gisteren.", {"De Jonge-Verbeek"}},
        {"Burgemeester Van Dam, die al jaren in functie is, reageerde.", {"Van Dam"}},
        // A family, a household or a couple named by its surname.
        {"De familie Weerdenburg woont al jaren in het dorp.", {"Weerdenburg"}},
        {"Het echtpaar De Wolf viert zijn zestigste huwelijksdag.", {"De Wolf"}},
        {"Het gezin Snijders kreeg hulp van de buren.", {"Snijders"}},
    });
    check_no_finds("names", {
        "Hij kijkt graag naar de Premier League op tv.",
        "Dat zei minister Steenwijk gisteren.",
        "Daarna volgde de premier Weerman Holding naar de beurs.",
        // A place that opens with the particle, a ministry in capitals.
        "Hij werd burgemeester Den Haag in 2010.",
        "Dat zei de minister Van Buitenlandse Zaken gisteren.",
        "Overleg met familie. Morgen volgt de uitslag.",
        "Het gezin Amsterdam verlaten, zei hij.",
        "Steun voor het gezin Jeugdzorg Noord ingeschakeld.",
    });
}

TEST(RecallNames, GenitiveSOutsideFullName) {
    // The surname named alone elsewhere tells that the s is a genitive;
    // the mention alone is the same person, before or after.
    check_finds("names", {
        {"Het was Bartel Weerdenburgs plan. Later zei Weerdenburg dat het klopt.",
         {"Bartel Weerdenburg", "Weerdenburg"}},
        {"Weerdenburg wil het zo. Janneke Weerdenburgs voorstel kreeg steun.", {"Weerdenburg", "Janneke Weerdenburg"}},
    });
    // A surname that ends in s stays whole without that mention.
    check_finds("names", {
        {"Dat is Lieve Peeters nieuwe boek. Peeters zei het zelf.", {"Lieve Peeters", "Peeters"}},
        {"Het was Bartel Weerdenburgs plan om te stoppen.", {"Bartel Weerdenburgs"}},
    });
}

TEST(RecallNames, FullNameEndsBeforeParty) {
    // "van" stays outside before a party, union or university, but inside a surname. Both readings
    // look alike up to the next words, so these must be read before the find is closed.
    check_finds("names", {
        {"Raadslid Janneke Wijnstra van het CDA wil uitstel.", {"Janneke Wijnstra"}},
        {"Bartel Wijnstra van de FNV spreekt van een klap.", {"Bartel Wijnstra"}},
        {"Kamerlid Janneke Wijnstra van GroenLinks-PvdA reageerde.", {"Janneke Wijnstra"}},
        {"Bartel Wijnstra-Weerman van de KU Leuven noemt het haalbaar.", {"Bartel Wijnstra-Weerman"}},
        {"Dat schreef criticus Bartel Wijnstra in De Standaard.", {"Bartel Wijnstra"}},
        // A surname with its own particle stays whole.
        {"Dat zei Janneke van der Weerman gisteren.", {"Janneke van der Weerman"}},
    });
}

TEST(RecallNames, SpeakerBeforeColonAndQuotation) {
    // A colon followed by an opening quotation mark shows a speaker, which is enough for a surname
    // that is also a word and stands alone at the start of a line.
    check_finds("names", {
        {"Het werd laat.\nSnijders: \"We zijn er klaar voor.\"", {"Snijders"}},
        {"Festivaldirecteur Janneke Xobrinski: \"Dit zien we zelden.\"", {"Janneke Xobrinski"}},
    });
    // Each text lacks one part of the evidence: "Conclusie" is a heading word although a quotation
    // follows, and the second text has the surname and colon but no quotation marks.
    check_no_finds("names", {
        "Het werd laat.\nConclusie: \"we zijn er klaar voor.\"",
        "Het werd laat.\nSnijders: we zijn er klaar voor.",
    });
}

TEST(RecallNames, SurnameThatIsAPlaceOrAWordInNewsForms) {
    // In the last text the second mention opens a sentence and could be read as the town. It
    // counts as a person because the full name came just before.
    check_finds("names", {
        {"Volgens Snijders is het rond.", {"Snijders"}},
        // A surname that is also a place.
        {"Het rapport schreef hoogleraar Janneke Bunnik.", {"Janneke Bunnik"}},
        {"Dat zei premier Bunnik gisteren.", {"Bunnik"}},
        {"Volgens Bunnik, de voorzitter, is het rond.", {"Bunnik"}},
        {"Het rapport schreef hoogleraar Janneke Bunnik. Bunnik wil niet reageren.",
         {"Janneke Bunnik", "Bunnik"}},
    }, true);
    // "in" decides for the place, even with a function in the same sentence. The last text holds
    // both readings: the first Bunnik belongs to the person and the second is the location, so a
    // name found earlier must not claim a later place.
    check_finds("locations", {
        {"Ze woont sinds vorig jaar in Bunnik.", {"Bunnik"}},
        {"Dat zei de premier in Bunnik gisteren.", {"Bunnik"}},
        {"Bondscoach Oranje bleef thuis in Bunnik.", {"Bunnik"}},
        {"Hoogleraar Janneke Bunnik woont sinds 2010 in Bunnik.", {"Bunnik"}},
    }, true);
    // The third sentence again from the names side: the capitalised word directly behind
    // "Bondscoach" is no surname here.
    check_no_finds("names", {"Bondscoach Oranje bleef thuis in Bunnik."});
}

TEST(RecallNames, PartiesClubsAndMediaAreNoPersons) {
    // These words fill positions that yield a person elsewhere, such as after "Volgens" or before
    // a colon and quotation. "Friezin" has a capital because it names an inhabitant of a province.
    check_no_finds("names", {
        "Dinsdag speelde de ploeg thuis tegen Vitesse.",
        "Volgens Reuters is de deal rond.",
        "De 27-jarige Friezin bleef de rest voor.",
        "Het werd laat.\nVooruit: \"Dit is een lege doos.\"",
    });
    // The same sentence frame as the one with the news agency, so it is the word and not the
    // pattern that blocks the find there.
    check_finds("names", {
        {"Volgens Xobrinski is de deal rond.", {"Xobrinski"}},
    });
}

TEST(RecallNames, CapitalParticleOpensSentenceAfterFullName) {
    // The second mention opens a sentence, where a capital proves little; the full name before it
    // supplies the evidence. The find starts at the particle, and the apostrophe of the possessive
    // stays outside.
    check_finds("names", {
        {"Gisteren sprak Janneke Vanden Xobrinski met de pers. Vanden Xobrinski' zaak ligt aan de markt.",
         {"Janneke Vanden Xobrinski", "Vanden Xobrinski"}},
    });
}

TEST(RecallNames, GivenNameFoundAloneTakesItsSurname) {
    // The find grows to the right from the given name, over a second given name, "D'" or "Ait",
    // and stops at the lower-case word behind it. In the last text the surname with "Ait" is then
    // found again without the given name.
    check_finds("names", {
        {"Scheidsrechter Bartel D'Xobrinski gaf geen commentaar.", {"Bartel D'Xobrinski"}},
        {"Boerenleider Bartel Janneke Xobrinski uit Ede reageerde.", {"Bartel Janneke Xobrinski"}},
        {"Ook Bartel Ait Xobrinski wil opheldering. Volgens Ait Xobrinski is het rond.",
         {"Bartel Ait Xobrinski", "Ait Xobrinski"}},
    });
}

TEST(RecallNames, LaterMentionsOfSurnamesFoundHere) {
    // "SO" supports the first mention only. The second has no role in front and opens a sentence,
    // so it depends on the first.
    check_finds("names", {
        {"SO Verhoeckx gebeld. Verhoeckx komt om 9 uur.", {"Verhoeckx", "Verhoeckx"}},
    });
}

TEST(RecallInstitutions, OrganisationKnownFromContext) {
    // The word in front is treated in two ways: "Crisisdienst" and "poli" are part of the find,
    // while "FACT-team van", "in zorg bij" and "aangemeld bij" are context and stay outside.
    check_finds("institutions", {
        {"Crisisdienst Zonnedael gebeld om 22:00.", {"Crisisdienst Zonnedael"}},
        {"Sinds 2019 in zorg bij een FACT-team van Kompasgroep.", {"Kompasgroep"}},
        {"Spiegel via poli Lindewaard.", {"poli Lindewaard"}},
        {"Zij is sinds mei in zorg bij Horizonta.", {"Horizonta"}},
        {"Hij is aangemeld bij Traverzo.", {"Traverzo"}},
    });
    // A specialty, a place, a person or an ordinary word after the same
    // words is no organisation.
    check_no_finds("institutions", {
        "Controle op de poli Cardiologie.",
        "poli KNO over 6 weken",
        "in zorg bij Jansen, psycholoog",
        "opname Maandag gepland",
    });
}

// Position counts: in the accepted texts the letterhead is the first line, while the rejected
// "Poli ouderen" line is the fourth. The specialty stays outside the find, even directly behind
// the name, as with "Jeugdpsychiatrie".
TEST(RecallInstitutions, OrganisationInLetterhead) {
    check_finds("institutions", {
        // The clinic named by whom it treats is a department, no institution.
        {"Zorgvestra - Kliniek Ouderen, Tiel\nDatum: 3-4-2024", {"Zorgvestra"}},
        {"OPNAMEVERSLAG - Brakelmond Jeugdpsychiatrie\nCliënt: mw. Pot", {"Brakelmond"}},
        {"Teamoverleg ouderenpsychiatrie Zorgvestra - Tiel\n12/03", {"Zorgvestra"}},
        {"GGZ De Dommelstroom - Opnamebehandelplan volwassenen", {"GGZ De Dommelstroom"}},
    }, true);
    // Not on a line without a type word, not below the first lines, not
    // the kind of note, and not a word glued to a hyphen.
    check_no_finds("institutions", {
        "Verslag - Zorgvestra, dagdienst\nrustig",
        "Regel een\nRegel twee\nRegel drie\nPoli ouderen - Zorgvestra, Tiel",
        "Zorgvestra-kliniek, Tiel",
    }, true);
}

TEST(RecallInstitutions, InsurersFundsAndPublicBodies) {
    // The type word is kept when the name follows it directly and left out when a colon turns it
    // into a label, as the first two cases show. A hyphenated region and the "&" of a firm stay
    // inside.
    check_finds("institutions", {
        {"Aanvraag ingediend bij zorgverzekeraar Zeewind.", {"zorgverzekeraar Zeewind"}},
        {"Zorgverzekeraar: Veronza", {"Veronza"}},
        {"Lid van de Liberale Mutualiteit sinds 2010.", {"Liberale Mutualiteit"}},
        {"Contact met UWV over re-integratie.", {"UWV"}},
        {"zitting bij het Kantongerecht West-Kennemerland", {"Kantongerecht West-Kennemerland"}},
        {"Zitting bij de Rechtbank Zuid-Veluwe om 10:00.", {"Rechtbank Zuid-Veluwe"}},
        {"urgentie aangevraagd bij Woningbouwvereniging Hardenberg", {"Woningbouwvereniging Hardenberg"}},
        {"contact via Traverzo Jeugdbescherming over de voogdij", {"Traverzo Jeugdbescherming"}},
        {"Hazelhoff & Van Loon Notarissen", {"Hazelhoff & Van Loon Notarissen"}},
    });
    check_no_finds("institutions", {
        "zorgverzekering: basispakket",
        "De mutualiteit betaalt terug.",
    });
}

TEST(RecallInstitutions, MunicipalityOnlyAsEmployerOrPayer) {
    // "werkt bij", "via" or a department after the comma presents the municipality as a body, and
    // then the word "gemeente" is part of the find.
    check_finds("institutions", {
        {"Hij werkt bij de gemeente Hardenberg als schoonmaker.", {"gemeente Hardenberg"}},
        {"Bijstandsuitkering via de gemeente Oldenzaal.", {"gemeente Oldenzaal"}},
        {"Gemeente Winterswijk, afdeling Werk en Inkomen", {"Gemeente Winterswijk"}},
    }, true);
    // After "woont in" it is a residence: the find is the place alone, and the next check makes
    // sure that the institution side leaves the same sentence unmarked.
    check_finds("locations", {
        {"Ze woont in de gemeente Oldenzaal.", {"Oldenzaal"}},
    }, true);
    check_no_finds("institutions", {"Ze woont in de gemeente Oldenzaal."}, true);
}

TEST(RecallInstitutions, RegionEndsTheNameAndEmployers) {
    check_finds("institutions", {
        {"casemanager via Stichting Thuishulp Geheugen Zuid-Kennemerland", {"Stichting Thuishulp Geheugen Zuid-Kennemerland"}},
        {"Hij is taxichauffeur bij Vervoerlijn, nu ziek.", {"Vervoerlijn"}},
        {"Werkgever: Bakkerij Brouwerink", {"Bakkerij Brouwerink"}},
    });
    // A job plus "bij" announces an employer above, but not when a given name, a place or an
    // ordinary word with a capital comes next.
    check_no_finds("institutions", {
        "Zij is verpleegkundige bij Anna, haar buurvrouw.",
        "Hij is monteur bij Oldenzaal in de buurt.",
        "Hij is schoonmaker bij Thuis, zegt hij.",
    });
}

TEST(RecallNames, SurnameInPartsAfterInitialsAndActionItemPairs) {
    // "Ould" and "Abu" belong to the surname after the initial, and "en" separates two persons.
    // Before the colon of an action item a pair likewise gives two finds.
    check_finds("names", {
        {"Gezien door S. Ould Brahimi en F. Abu Zeidan.", {"S. Ould Brahimi", "F. Abu Zeidan"}},
        {"Acties:\n- Kleinjanssen en Dorrestijn: plannen het MDO", {"Kleinjanssen", "Dorrestijn"}},
    });
    check_no_finds("names", {
        "- Beleid en Medicatie: ongewijzigd",
    });
}

// "roos" is a flower as well as a given name. It stands on a line with a shift word and before
// "heeft", just like the names that are found, and must still stay unmarked. The supporting word
// may also be on the line above, as in "23:00 overdracht".
TEST(RecallNames, LowerCaseGivenNameInShorthandLine) {
    check_finds("names", {
        {"07:30 overdracht. femke heeft de medicatie gedeeld, lijst ligt bij jeroen", {"femke", "jeroen"}},
        {"nachtdienst rustig verlopen, ook met lieke besproken", {"lieke"}},
        {"di 22.15 vpk: bram belt de dienstdoende arts", {"bram"}},
        {"23:00 overdracht\nfemke en jeroen hebben de ronde gedaan", {"femke", "jeroen"}},
    });
    // Outside a handover, or where the word is an ordinary word, nobody is named.
    check_no_finds("names", {
        "Zij las het verslag van femke over school.",
        "07:30 overdracht. pijn heeft afgenomen, lijst ligt bij de balie",
        "nachtdienst: roos heeft uitgebloeid in de tuin",
    });
}

TEST(RecallNames, InitialsInSeriesAfterLabelOfSeveralWords) {
    // Initials in a series are separate finds, whether a slash, "en" or a comma stands between
    // them. The label may be a compound or have a second word before its colon.
    check_finds("names", {
        {"paraaf nacht: W.d.K. / H.S.", {"W.d.K.", "H.S."}},
        {"gezien: T.B. en R.v.L.", {"T.B.", "R.v.L."}},
        {"Nachtparaaf: J.K., E.v.W.", {"J.K.", "E.v.W."}},
    });
    // "o.k. / n.v.t." copies the series down to the slash; the missing capitals tell it apart.
    check_no_finds("names", {
        "gezien: z.o.z.",
        "paraaf nacht: o.k. / n.v.t.",
        "Gezien en akkoord: zie bijlage",
    });
}

TEST(RecallNames, SurnameAfterRoleAndSpecialty) {
    // The specialty between role and surname is skipped and stays outside, so the find starts at
    // the capitalised word behind it.
    check_finds("names", {
        {"AIOS cardiologie Vrolijkhoeve belt terug.", {"Vrolijkhoeve"}},
        {"Overleg met arts-assistent interne Wubbeling over de uitslag.", {"Wubbeling"}},
        {"Gezien door SEH-arts Kranenbroek om 03:10.", {"Kranenbroek"}},
        {"verpleegkundige longziekten Ongerhoeve", {"Ongerhoeve"}},
    });
    // What follows must be able to be a surname: "geneeskunde" continues the specialty, Nederland
    // is a country and KNMG an abbreviation.
    check_no_finds("names", {
        "Overleg met arts-assistent interne geneeskunde.",
        "AIOS cardiologie Nederland",
        "SEH-arts KNMG",
    });
}

TEST(RecallNames, SurnameInCapitalsBeforeGivenNames) {
    check_finds("names", {
        {"ZWARTBERGEN, Femke\nGeboren: 03-04-1961", {"ZWARTBERGEN, Femke"}},
        {"Aan: KRANENBROEK, Ilse M.", {"KRANENBROEK, Ilse M."}},
        {"Patiënt: OLDEHINKEL-TER WEEME, J.M.", {"OLDEHINKEL-TER WEEME, J.M."}},
        // After a title or courtesy word, in several parts, with given
        // names or initials, inside a line.
        {"Betreft: aanvraag - dhr. NSIMBA LUKUSA, Didier, geb. 1981", {"NSIMBA LUKUSA, Didier"}},
        {"Gezien door dr. VAN DER STEEN, J. vandaag", {"VAN DER STEEN, J."}},
        {"overleg met mevrouw PHAM THANH, Lan over de zorg", {"PHAM THANH, Lan"}},
        {"- mw DA SILVA SANTOS, Joana Maria", {"DA SILVA SANTOS, Joana Maria"}},
    });
    check_no_finds("names", {
        "CONCLUSIE, Beleid en afspraken",
        "MRI, CT en echo aangevraagd",
        "NEDERLAND, Europa",
    });
}

TEST(RecallNames, PlaceAfterTitleOrRoleIsAPerson) {
    check_finds("names", {
        {"Besproken met dr. Zelhem en mw. Borne.", {"Zelhem", "Borne"}},
        {"Broer Axel Dekkers belde.", {"Axel Dekkers"}},
    }, true);
    // A place after a postal code or a preposition stays a place.
    check_finds("locations", {
        {"Dorpsstraat 4, 7021 CM Zelhem", {"Dorpsstraat 4", "7021 CM", "Zelhem"}},
        {"Gezien door de huisarts in Borne.", {"Borne"}},
    }, true);
}

// "CM" shows the rule at its sharpest: behind "Ziekenfonds:" it is a fund, behind the number 12 it
// is a length, with the same capitals in both.
TEST(RecallInstitutions, InsurersAndHealthFundsByName) {
    check_finds("institutions", {
        {"Verzekerd bij Zilveren Kruis, polis volgt.", {"Zilveren Kruis"}},
        {"Aangesloten bij de Socialistische Mutualiteit sinds 2012.", {"Socialistische Mutualiteit"}},
        {"Machtiging aangevraagd bij Menzis en bij VGZ.", {"Menzis", "VGZ"}},
        {"Ziekenfonds: CM, lidnummer volgt", {"CM"}},
    });
    // A name that is also a word, a unit or an abbreviation counts only on
    // a line about insurance, and never as part of a compound.
    check_no_finds("institutions", {
        "Omtrek 12 CM, wond schoon.",
        "Just in time gezien.",
        "CZ-polis verlengd",
        "vgz en dsw",
    });
}

// One small word makes the difference: "apotheek Zelhem" is a single find, but in "apotheek in
// Zelhem" the preposition separates the two and no institution is named.
TEST(RecallInstitutions, TypeWordWithPlaceOrDistrictIsOneName) {
    check_finds("institutions", {
        {"Aangemeld bij wijkteam Zuid.", {"wijkteam Zuid"}},
        {"Melding gedaan bij Veilig Thuis Drenthe.", {"Veilig Thuis Drenthe"}},
        {"Recept naar apotheek Zelhem gefaxt.", {"apotheek Zelhem"}},
        {"Fysiotherapie Borne-Noord behandelt twee keer per week.", {"Fysiotherapie Borne-Noord"}},
    }, true);
    // A team of an organisation named just before it, a type word without a
    // place, or one in lower case that is also a word, stays unmarked.
    check_no_finds("institutions", {
        "naar de apotheek in Zelhem",
        "vv Borne",
        "de fysiotherapie gaat door",
    }, true);
}

TEST(RecallInstitutions, MunicipalityOnBehalfAndRegisterLabels) {
    check_finds("institutions", {
        {"Huishoudelijke hulp loopt via de gemeente Zelhem.", {"gemeente Zelhem"}},
        {"Werkgever: gemeente Borne", {"gemeente Borne"}},
        // The label of a decision or a benefit, a list item after one, work.
        {"Beschikking: gemeente Zelhem, kenmerk volgt.", {"gemeente Zelhem"}},
        {"Inkomen: bijstand, gemeente Borne, klantmanager belt.", {"gemeente Borne"}},
        {"Ik werk parttime bij Gemeente Zelhem op kantoor.", {"Gemeente Zelhem"}},
    }, true);
    check_no_finds("institutions", {
        "Verhuisd, gemeente Zelhem.",
        "RIZIV-nummer 1-23456-78-901",
        "RIZIV nr. 1-23456-78-901",
        "RIZIV: 12345678901",
        "Ze is verhuisd naar de gemeente Zelhem.",
    }, true);
}

TEST(RecallNames, MultiPartSurnameAfterTitleAndInitials) {
    // The surname has three parts with a single capital "A" in the middle. That letter could pass
    // for another initial, so the find has to continue to the part behind it.
    check_finds("names", {
        {"t.a.v. dr. P. Sem A Loy, internist", {"P. Sem A Loy"}},
        {"Gesprek met mw. D. Tjin A Foek over de uitslag.", {"D. Tjin A Foek"}},
        {"dhr. W. Kon A Sjoe belt terug.", {"W. Kon A Sjoe"}},
    });
}

TEST(RecallNames, VolgensAtSentenceStart) {
    // One given name is enough when a verb follows it directly, at the start of the text or of a
    // later sentence.
    check_finds("names", {
        {"Volgens Mirte eet hij weinig.", {"Mirte"}},
        {"Patiënt is onrustig. Volgens Wobbe slaapt zij slecht.", {"Wobbe"}},
    });
    // In the last case a verb does follow, but only after "besluit", and the word behind "Volgens"
    // is an abbreviation.
    check_no_finds("names", {
        "Volgens Kessler-schema wordt de dosis verlaagd.",
        "Volgens protocol gestart met antibiotica.",
        "Volgens MDO besluit wordt de zorg afgeschaald.",
    });
}

TEST(RecallNames, RoleAbbreviationsAndUnitsAreNoNames) {
    // The "L." that closes a volume looks like an initial, and the role behind it like its
    // surname. "ANIOS. ANIOS" must not be read as a role followed by a name either.
    check_no_finds("names", {
        "Vochtbalans +0,8L. ANIOS op de hoogte gebracht.",
        "Diurese 350mL. AIOS geïnformeerd, geen actie.",
        "Overleg met ANIOS. ANIOS komt straks.",
    });
    // The same start with a volume, but with a surname behind the role: suppressing the unit must
    // not suppress the person.
    check_finds("names", {
        {"Diurese 350mL. SO Verhoeckx gebeld.", {"Verhoeckx"}},
    });
}

TEST(RecallNames, ActionItemsUnderHeading) {
    // "Honing" is an ordinary noun, and the heading decides: it is a surname under "Actiepunten"
    // and a foodstuff under "Voeding". The heading also works without a colon.
    check_finds("names", {
        {"Actiepunten:\n- Honing: belt de wijkverpleging\n- Al Mansouri: plant MDO",
         {"Honing", "Al Mansouri"}},
        {"Afspraken\n- Van Rijswijk-Bos: stuurt brief", {"Van Rijswijk-Bos"}},
    });
    // Labels and roles head items too; outside a list of action items a word
    // stays a word.
    check_no_finds("names", {
        "Actiepunten:\n- Allen: lezen het protocol\n- Team: evalueert\n- Besluit: akkoord",
        "Voeding:\n- Honing: bij de thee",
    });
}

TEST(RecallNames, HyphenatedInitialsInSignOff) {
    // A double surname puts a hyphen inside the initials. The find must run on past it to the last
    // full stop, or "-L." would remain in the text.
    check_finds("names", {
        {"Paraaf SO: W.K.-L.", {"W.K.-L."}},
        {"paraaf: R.v.d.B.-T.", {"R.v.d.B.-T."}},
    });
}

TEST(RecallNames, GivenNameThatIsAWordBeforeUnlistedSurname) {
    // The given names are also flowers; the capitalised word behind them completes a full name. In
    // the first case the organisation before the comma is not part of it.
    check_finds("names", {
        {"Contact met de casemanager van Thuishulp Noord, Roos Wilderink.", {"Roos Wilderink"}},
        {"Vanmiddag sprak ik met Iris Zwartendijk over de zorg.", {"Iris Zwartendijk"}},
    });
    check_no_finds("names", {
        "Zalf op de roos aangebracht.",
    });
}

// A number behind a capitalised word is read in two ways: "Kreat 171" is a lab value, while a
// number starting with 06- is a telephone number, so the surname before it is still found. "Kreat"
// also returns without a value and must not count as a later mention.
TEST(RecallNames, LanguagesAndLabTermsAreNoNames) {
    check_no_finds("names", {
        "Patiënt spreekt Nederlands en Tigre, tolk Dari geregeld.",
        "Amhaars als moedertaal, spreekt weinig Engels.",
        "Lab: Kreat 171, Leuko 12,4, Trombo 240.",
        "Kreat 171 en Trombo 240. Kreat stabiel.",
    });
    // Names before a phone number stay names.
    check_finds("names", {
        {"Mw. Wilderink gebeld.\nBellen: Wilderink 06-12345678, Kreat 171", {"Wilderink", "Wilderink"}},
    });
}

TEST(RecallInstitutions, CareTypeWithNameFlemishTypesAndRegions) {
    // The care type belongs to the find whether it comes before or after the name. A region may
    // serve as the name, and "te" before a town ends the find.
    check_finds("institutions", {
        {"Overgedragen aan Kraamzorg Ooievaartje.", {"Kraamzorg Ooievaartje"}},
        {"Zorg door Lindeborg Thuiszorg sinds maart.", {"Lindeborg Thuiszorg"}},
        {"Opgenomen in WZC De Vlasbloem te Gent.", {"WZC De Vlasbloem"}},
        {"Aangemeld bij CAW Oost-Brabant.", {"CAW Oost-Brabant"}},
        {"Melding via Meldkamer Oost-Nederland.", {"Meldkamer Oost-Nederland"}},
    });
    // Without a name the type word is an ordinary noun, even with a capital after "de" or at the
    // start of a sentence.
    check_no_finds("institutions", {
        "Thuiszorg komt drie keer per dag.",
        "De WZC-bewoners eten samen.",
        "Thuiszorg: drie keer per dag.",
        "Zij werkt in de Kraamzorg sinds mei.",
    });
}

TEST(RecallInstitutions, HeadingsAndScalesInCapitals) {
    // In a heading in full capitals the letters no longer set a name apart, so words such as
    // JEUGDHULP must not pass for an organisation.
    check_no_finds("institutions", {
        "VOORTGANGSRAPPORTAGE JEUGDHULP\nDatum: 3 mei",
        "VERPLEEGKUNDIGE OVERDRACHT\nNacht rustig.",
        "GDS-15: 4, MMSE 24/30, NRS 3.",
    });
}

TEST(RecallInstitutions, MunicipalityAfterPayerLabel) {
    // The label presents the municipality as the payer and not as a residence; it stays outside
    // the find, and "gemeente" stays inside.
    check_finds("institutions", {
        {"Opdrachtgever: gemeente Zelhem", {"gemeente Zelhem"}},
        {"Financier: gemeente Borne", {"gemeente Borne"}},
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

// "ana", "tia" and "sat" are as short as given names and fill the same positions: beside a slash,
// beside "en", after "door" or after "met". Loosening a rule for one list can therefore break the
// other.
TEST(RecallNames, LowerCaseGivenNamesInListsAndAfterHandover) {
    check_finds("names", {
        {"overdracht klaar, tess / lars", {"tess", "lars"}},
        {"koen en stijn hebben de ronde gedaan.", {"koen", "stijn"}},
        {"Overdracht klaar, guus.", {"guus"}},
        {"lijst ligt bij thijs", {"thijs"}},
        {"bloed geprikt door joep (lab)", {"joep"}},
    });
    // Lab terms and ordinary words in a list, and a pair before a colon.
    check_no_finds("names", {
        "ana / anca negatief",
        "ana en anca: negatief",
        "links / rechts gelijk",
        "pijn / misselijk, rood en warm",
        "overdracht: rustige nacht",
        "Uitval passend bij tia.",
        "Klachten door tia, daarna met sat 94%.",
    });
}

TEST(RecallNames, VolgensGivenNameBeforeVerbAndTitle) {
    // The title or "patiënt" behind the verb refers to someone else and must not be drawn into the
    // name.
    check_finds("names", {
        {"Volgens Henk slaapt mw. slecht.", {"Henk"}},
        {"Volgens Jorien eet patiënt weinig.", {"Jorien"}},
    });
    // The same frame with a scale, a pronoun and a guideline body before the verb: two are in full
    // capitals, the pronoun has none.
    check_no_finds("names", {
        "Volgens VAS scoort hij 6.",
        "Volgens mij slaapt mw. goed.",
        "Volgens NHG krijgt dhr. een statine.",
    });
}

TEST(RecallNames, NameAfterWordOfPresence) {
    // In the fourth case "van de apotheek" says where the person works, so the find ends before
    // "van".
    check_finds("names", {
        {"In aanwezigheid van Wubbelink besproken.", {"Wubbelink"}},
        {"Gesprek in bijzijn van Henk gevoerd.", {"Henk"}},
        {"Samen met Anton de wond verzorgd.", {"Anton"}},
        {"Het is besproken met Visser van de apotheek.", {"Visser"}},
        {"Overleg gevoerd met Kwakernaak over de planning.", {"Kwakernaak"}},
    });
    check_no_finds("names", {
        "Samen met de huisarts gekeken.",
        "Besproken met NHG als leidraad.",
        "Samen met Paracetamol gegeven.",
        "In aanwezigheid van Nederlands sprekende familie.",
    });
    // After "Overleg met" a town remains a town and is not taken for a person.
    check_no_finds("names", {"Overleg met Zwolle over de plaatsing."}, true);
}

TEST(RecallNames, PlaceWithCapitalParticleAfterRoleOrHeadingAnItem) {
    // The particle belongs to the find, although the words behind the role can also be read as a
    // place name.
    check_finds("names", {
        {"Voorzitter De Bilt opende de vergadering.", {"De Bilt"}},
        {"De secretaris Ter Horst leest voor.", {"Ter Horst"}},
        {"Actiepunten\n- De Boer: familie bellen", {"De Boer"}},
    }, true);
    // Abbreviated laws stand where a surname could: at the head of an action item, or behind "De".
    // After "in" or "naar" a particle with a place name is a town.
    check_no_finds("names", {
        "Woont in De Bilt.",
        "Verhuisd naar Ter Aar.",
        "Actiepunten\n- Wzd: evaluatie plannen\n- Wvggz: crisismaatregel aanvragen",
        "De Wmo vergoedt het. In het kader van de Jeugdwet. Aanvraag Wlz loopt.",
    }, true);
}

TEST(RecallNames, InitialsBeforeSurnameWithArabicPrefix) {
    check_finds("names", {
        {"M. Al-Rashid, AIOS kindergeneeskunde", {"M. Al-Rashid"}},
        {"K. El-Essafi, kinderarts", {"K. El-Essafi"}},
        {"S. Ben-Salah, verpleegkundig specialist", {"S. Ben-Salah"}},
        {"J.W. Abu-Nimah, ANIOS", {"J.W. Abu-Nimah"}},
    });
    // A unit letter after a number is no initial, before a lab term or a
    // prefix; a letter alone before a verb is no name.
    check_no_finds("names", {
        "Diurese 1,8 L. Kreat 244",
        "Diurese 1,2 L. Natrium 139.",
        "Toegediend 500 mL. Daarna rust.",
        "Kamer 3 J. ligt op bed.",
    });
}

TEST(RecallNames, AgeInBracketsOverPlaceAndSalutation) {
    check_finds("names", {
        {"Zijn maatje Arnoud (19 jaar) bleef.", {"Arnoud"}},
        {"Beste Sanne en Tim,", {"Sanne", "Tim"}},
        {"Hoi Sjoerd,", {"Sjoerd"}},
        {"Beste Fatima El Essafi,", {"Fatima El Essafi"}},
        {"Geachte collega Jansen,", {"Jansen"}},
        {"Dochter Noor (4 jaar) en vriend Tesfalem kwamen.", {"Noor", "Tesfalem"}},
    }, true);
    check_no_finds("names", {
        "Woonde in Zwolle (3 jaar).",
        "Beste collega,",
        "Geachte heer, mevrouw,",
        "Zoon heeft last van Parkinson, broer met diabetes.",
    }, true);
}


TEST(RecallNames, NameRunsOnAfterTitleOverPartsOfASurname) {
    check_finds("names", {
        {"Opname van mw. Wendelien R. Sam A Tjong, 71 jaar.", {"Wendelien R. Sam A Tjong"}},
        {"Gezien door dhr. Dos Reis Ferreira gisteren.", {"Dos Reis Ferreira"}},
        {"Zijn vrouw mw. Da Silva Moreira belt morgen.", {"Da Silva Moreira"}},
        {"Vandaag kwam dhr. Tesfay Gebremariam Haile langs.", {"Tesfay Gebremariam Haile"}},
        {"Ondertekend door dr. Marit P. Kloosterboer", {"Marit P. Kloosterboer"}},
        {"Patiënt: Maartje L. Vonkeman", {"Maartje L. Vonkeman"}},
    });
    // The run ends at a specialty, a weekday, a mark or an organisation.
    check_finds("names", {
        {"Gezien door dhr. Bakker Cardiologie.", {"Bakker"}},
        {"Terugbellen naar mw. De Groot Dinsdag.", {"De Groot"}},
        {"Afspraak bij dr. Visser, Longziekten.", {"Visser"}},
    });
}

TEST(RecallNames, GivenNameBeforeInitialsAndSurname) {
    check_finds("names", {
        {"Ilona D. Wapperom komt om 10 uur.", {"Ilona D. Wapperom"}},
        {"Cliënt: Maartje L. Vonkeman", {"Maartje L. Vonkeman"}},
        {"Jeugdige: Noor B. El Idrissi", {"Noor B. El Idrissi"}},
        {"Met vriendelijke groet,\n\nLiesbeth K. van der Vonk\nhuisarts", {"Liesbeth K. van der Vonk"}},
        // A word before the initials that is no name stays out.
        {"Morgen J. de Vries bellen.", {"J. de Vries"}},
        {"Cardiologie K. Jansen is op de hoogte.", {"K. Jansen"}},
    });
}

TEST(RecallNames, FlemishOrderSurnameBeforeGivenName) {
    check_finds("names", {
        {"Aan dokter Van Damme Griet", {"Van Damme Griet"}},
        {"Gezien door dokter Wouters Hilde op de raadpleging.", {"Wouters Hilde"}},
        {"Patiënt Benali Karim (°4.2.1971) werd gezien.", {"Benali Karim"}},
        // A specialty or a town after the surname is no given name.
        {"Gezien door dokter Janssens Urologie vandaag.", {"Janssens"}},
        {"Aan dokter Claeys Gent, huisarts.", {"Claeys"}},
    });
}

TEST(RecallNames, HyphenatedArabicSurnameAlone) {
    check_finds("names", {
        {"Afspraak bij Al-Sabbagh (longarts).", {"Al-Sabbagh"}},
        {"Gesproken met El-Mansouri over de zorg.", {"El-Mansouri"}},
        {"Internist Abu-Laban is op de hoogte.", {"Abu-Laban"}},
    });
    check_no_finds("names", {
        "Verwijzing naar Al-Amal Zorgcentrum voor dagbesteding.",
        "Patiënt met Al-2 mutatie.",
    });
}

TEST(RecallNames, LowerCaseStaffNamesInMoreSlots) {
    check_finds("names", {
        {"08:00 neemt over van jildou", {"jildou"}},
        {"hidde (stagiair) loopt mee.", {"hidde"}},
        {"Rustige dienst.\n-- marloes\n", {"marloes"}},
        {"Rustige dienst.\n- jorieke", {"jorieke"}},
        {"jorieke rapporteert pijn bij mobiliseren.", {"jorieke"}},
        {"CS nacht: t. van der molen", {"t. van der molen"}},
        {"CS nacht: r. el idrissi", {"r. el idrissi"}},
        {"CS dag hidde k.", {"hidde k."}},
        {"CS: j. bakker", {"j. bakker"}},
        {"overleg met jorieke/hidde", {"jorieke", "hidde"}},
        // The writer after the dash of a dated slot: a given name with one
        // initial and its dot, or initials alone in lower case, before a
        // role or shift in brackets or at the line's end.
        {"vr 09-06 16:30 - wubbo k. (SPV)\nOnrustig.", {"wubbo k."}},
        {"za 10-06 06:50 - r.v. (nachtdienst)\nOm 03:40 onrustig.", {"r.v."}},
        {"07:20 - j.v.d. (vpk)", {"j.v.d."}},
        {"08:00 - r.k.\nrustige nacht", {"r.k."}},
        {"22:10 - hidde k. (late dienst)", {"hidde k."}},
    });
    check_no_finds("names", {
        "08:00 - z.n. paracetamol gegeven",
        "10:00 - i.v.m. pijn gebeld",
        "14:00 - p.o. gestart, rustig",
        "Klachten:\n- koorts\n-- mvg",
        "CS nacht: geen bijzonderheden",
        "CS dag rustig",
        "CS nacht: z. rustig",
        "neemt over van de avonddienst",
        "Pijn bij endo/exorotatie van de heup.",
        "Beperking bij pro/supinatie.",
    });
}

TEST(RecallNames, FunctionWordAfterRelationAndLanguageAfterLabel) {
    check_no_finds("names", {
        "Zoon werd door buurman in de tuin gevonden.",
        "Dochter van de Nieuw-Apostolische Kerk bezoekt haar.",
        "Tolk: Turks geregeld.",
        "Tolk: Pools aangevraagd.",
    });
    check_finds("names", {
        {"Echtgenoot van wijlen mw. Harkema belt.", {"Harkema"}},
        {"Zoon van Dijk belt morgen.", {"van Dijk"}},
        {"zoon daan belt morgen", {"daan"}},
    });
}

TEST(RecallNames, CallNameInBracketsAfterPerson) {
    check_finds("names", {
        {"Overleg met casemanager (Ter Haar) over de zorg.", {"Ter Haar"}},
        {"Brief van huisarts (Den Haag) ontvangen.", {}},
        {"dhr. Okafor (Obiora) belt morgen.", {"Okafor", "Obiora"}},
        // A specialty, an abbreviation or a relation in brackets names nobody.
        {"mw. Kesselaar (Urologie) komt.", {"Kesselaar"}},
        {"mw. Kesselaar (MDL) komt.", {"Kesselaar"}},
        {"dhr. Okafor (zoon) belt.", {"Okafor"}},
    });
    // A call name in quotes: after a word that announces it, in brackets or
    // after a comma, with a colon or a dot, in capitals or not, any kind of
    // quotation mark; alone in quotes in brackets after the person.
    check_finds("names", {
        {"dhr. Obiora Okafor (roepnaam \"Obi\"), geb. 1956", {"Obiora Okafor", "Obi"}},
        {"dhr. Obiora Okafor, roepnaam 'Obi', geb. 1956", {"Obiora Okafor", "Obi"}},
        {"mw. Wilhelmina Kesselaar (rn. \u201cWimke\u201d) belt", {"Wilhelmina Kesselaar", "Wimke"}},
        {"roepnaam: 'kiki', spreekt Nederlands", {"kiki"}},
        {"dhr. Okafor (\"Obiora\") belt morgen.", {"Okafor", "Obiora"}},
        {"Dokter Wijffels, door iedereen 'Fonneke' genoemd, stond bekend", {"Wijffels", "Fonneke"}},
        // Without quotes: after the label, where the name plainly ends; an
        // ordinary word and a name in capitals count there too.
        {"KESSELAAR, Wilhelmina (roepnaam Wim)   v", {"KESSELAAR, Wilhelmina", "Wim"}},
        {"BEWONER: DHR. J. OKAFOR, ROEPNAAM OBI\nGEB.: 1950", {"J. OKAFOR", "OBI"}},
        {"dhr. Okafor (roepnaam Ben), geb. 1956", {"Okafor", "Ben"}},
        {"mw. Kesselaar, rn. Wimke, belt terug", {"Kesselaar", "Wimke"}},
    });
    // After the label a word that opens a sentence, a month or a title is
    // no call name.
    check_finds("names", {
        {"Zijn roepnaam Is onbekend gebleven.", {}},
        {"roepnaam: Mevrouw zegt dat niet", {}},
        {"Roepnaam Januari", {}},
    });
    // Words in quotes that are no call name: speech, a term, a word in
    // quotes after a person that names a kind of care.
    check_finds("names", {
        {"Hij zegt \"Nee\" (letterlijk).", {}},
        {"dhr. Okafor (\"Zorg\") belt.", {"Okafor"}},
        {"Het woord \"Roepnaam\" staat er.", {}},
        {"bijnaam \"de\" ontbreekt", {}},
        {"het zogenaamde 'Rood' genoemd", {}},
    });
}

TEST(RecallNames, NameEndsBeforeLanguageOrAbbreviation) {
    check_finds("names", {
        {"dhr. Haile Tigrinya sprekend.", {"Haile"}},
        {"mw. Bos COPD Gold III.", {"Bos"}},
        // A double surname and a surname with particles stay whole.
        {"mw. Kramer Wubbolding belt.", {"Kramer Wubbolding"}},
        {"dhr. Van Dam belt.", {"Van Dam"}},
    });
}

TEST(RecallNames, VolgensPersonNamedBefore) {
    check_finds("names", {
        {"Gesprek met dr. Reinoud Kesselaar. Volgens Kesselaar zelf gaat het beter.",
         {"Reinoud Kesselaar", "Kesselaar"}},
        {"Gesprek met dhr. Brouwerhuis. Volgens Brouwerhuis \"moet het snel\".", {"Brouwerhuis", "Brouwerhuis"}},
    });
    check_no_finds("names", {"Volgens Bishop is de score 9."});
}

TEST(RecallNames, LowerCaseNameFoundOnceIsANameThroughoutTheNote) {
    check_finds("names", {
        // Found once in a staff slot, then in any slot of the same note.
        {"06:45 - jorien (vpk)\nvraag jorien naar de sleutel.\nsleutel ligt bij jorien.",
         {"jorien", "jorien", "jorien"}},
        // Several staff names in lower case make the note shorthand: any
        // given name in lower case that is no word is a name.
        {"07:00 - wubbo (vpk)\noverdracht aan gerdien en hidde\nmirthe ziek gemeld, geen vervanging.",
         {"wubbo", "gerdien", "hidde", "mirthe"}},
        {"22:30 - gerdien (vpk)\n23:10 - hidde (vpk)\nnotulen mirthe k", {"gerdien", "hidde", "mirthe k"}},
        // The bare letter keeps its dot; a given name that a street list
        // holds too counts where it was found as a name.
        {"22:30 - gerdien (vpk)\n23:10 - hidde (vpk)\n14:45 - wubbo k. (SPV)", {"gerdien", "hidde", "wubbo k."}},
        {"Triage: bente, hidde\ntelefoon voor bente, ligt bij bente op het bureau", {"bente", "hidde", "bente", "bente"}},
    });
    // Without a name found in lower case nothing changes; in shorthand,
    // ordinary words, months, drugs and abbreviations of three letters that
    // are also given names stay words.
    check_no_finds("names", {"mirthe ziek gemeld, geen vervanging."});
    EXPECT_EQ(finds_of("07:00 - wubbo (vpk)\n07:05 - gerdien (vpk)\nfam gebeld, roos op de hoofdhuid, "
                       "mei controle, haloperidol gegeven. sint gerrit gebeld, timi 3 flow, syndroom van "
                       "charles bonnet, folder van stichting marieke.",
                       "names"),
              (std::vector<std::string>{"wubbo", "gerdien"}));
}

// A log whose entries close with the writer's given name in lower case:
// after the stop, a dash or a slash, alone at the line's end, with or
// without a stop of its own, where two entries close so or the line is
// written in shorthand.
TEST(RecallNames, GivenNameClosesAnEntry) {
    check_finds("names", {
        {"21:40 | tel | koorts sinds vanmiddag. terugbellen om 22:30. jorieke\n"
         "23:58 | consult | otitis media, uitleg. wubbo",
         {"jorieke", "wubbo"}},
        {"08:00 gewassen en ontbijt gehad - gerdien\n10:00 wondzorg gedaan /gerdien", {"gerdien", "gerdien"}},
        {"di 14:00 rustig op de kamer. hidde.\nwo 09:10 mobiliseert met rollator. mirthe.", {"hidde", "mirthe"}},
        {"07:30 | obs | RR 130/80, pols 72. jorieke", {"jorieke"}},
        {"13:10 | tel | buikpijn, advies gegeven (bente)\n14:00 | tel | koorts, advies. (wubbo)", {"bente", "wubbo"}},
    });
    // One closing in a text that is no log, an ordinary word, a drug, a
    // word inside the line.
    check_no_finds("names", {
        "Pijn minder na paracetamol. jorieke",
        "Controle over twee weken. Advies: rust. medicatie\nBeleid: paracetamol. tramadol",
        "ma 12-03 rustige dag. roos\ndi 13-03 onrustig. roos",
        "08:00 gewassen. zalf\n09:00 verband verwisseld. zalf",
    });
}

TEST(RecallNames, StaffCodesAndGivenNameWithBareInitial) {
    check_finds("names", {
        {"ineke w (lwo) doet de medicatieronde", {"ineke w"}},
        {"qrt (teamleider) belt terug", {"qrt"}},
        {"- pvk (vpk): rustige dienst", {"pvk"}},
        {"get. wvb / hkl", {"wvb", "hkl"}},
        {"gez. DvK", {"DvK"}},
        {"Paraaf: rtm", {"rtm"}},
    });
    check_no_finds("names", {
        "bloeddruk (systolisch) gemeten",
        "get. akkoord met het plan",
        "gez. door de arts",
        "mg (vpk-controle) volgt",
    });
}

TEST(RecallNames, LowerCaseNameAfterCourtesyWordOrRole) {
    check_finds("names", {
        {"besproken met meneer wolterink over de uitslag", {"wolterink"}},
        {"overleg met collega van der heijden radioloog", {"van der heijden"}},
        {"bloed afgenomen door laborant femke", {"femke"}},
        {"mevrouw yasmina el ouali was aanwezig", {"yasmina el ouali"}},
        {"gezien door dokter de vries-hoekstra.", {"de vries-hoekstra"}},
        {"met vriendelijke groet\nh van dam\nneuroloog", {"h van dam"}},
        {"HA dr. molenaar gevraagd een kweek te doen", {"molenaar"}},
    });
    check_no_finds("names", {
        "collega van de afdeling werd gevraagd",
        "dokter de volgende keer graag eerder bellen",
        "mevrouw de patiënt is tevreden",
        "gesprek met mw. op de gang; zoon belt later",
        "meneer heeft pijn",
        "met vriendelijke groet\nde afdeling neurologie",
    });
}

TEST(RecallNames, SurnamesInSeveralParts) {
    check_finds("names", {
        {"Gezien door dr. H. Sie-A-Koen.", {"H. Sie-A-Koen"}},
        {"Actiepunten\n- Lo-A-Sjoe: belt de apotheek", {"Lo-A-Sjoe"}},
        {"Betreft: LIEM A FONG, Orlando R., geb. 1968", {"LIEM A FONG, Orlando R."}},
        {"cc: Tjon Pian Gi, W.; dossier", {"Tjon Pian Gi, W."}},
        {"Bezoek van dhr v.d. Kolk en mw. vd Steen.", {"v.d. Kolk", "vd Steen"}},
        {"Dhr. Al-Sayegh (neef) belde.", {"Al-Sayegh"}},
    });
    check_no_finds("names", {"Actiepunten\n- A-B-C: volgen", "Hb-A-waarde normaal"});
}

TEST(RecallNames, SpeakerAfterAVerbOfSpeech) {
    check_finds("names", {
        {"\"Het gaat goed,\" zegt Hoefnagel.", {"Hoefnagel"}},
        {"\"Ik kom morgen,\" vertelt Wilhelmien.", {"Wilhelmien"}},
        {"Het plan is rond, aldus Brakenhoff-Reimer.", {"Brakenhoff-Reimer"}},
    });
    check_no_finds("names", {"\"Het gaat goed,\" zegt hij.", "\"Dat klopt,\" zegt Reuters."});
}

TEST(RecallNames, LowerCaseNamesOfRelativesAndShiftStaff) {
    check_finds("names", {
        // After a relation: a compound of given names, and a name that is
        // also an ordinary word where it plainly ends.
        {"10.20 schoonzoon piet-hein op bezoek", {"piet-hein"}},
        {"tante anne-fleur en zoon rein belde terug", {"anne-fleur", "rein"}},
        {"CP2 zoon rein 06-12345678", {"rein"}},
        // The staff of a shift after its hours or its name.
        {"--- AVOND 15.00-23.00  maaike / renske", {"maaike", "renske"}},
        {"Laat: ilse + tessa (stagiair)", {"ilse", "tessa"}},
        {"=== DAG 07:00 - 15:30 rein / KvW", {"rein", "KvW"}},
        {"Dienst 23.00-07.30: mark / hidde", {"mark", "hidde"}},
        // After a field of the staff on duty (a duty, a role, those present,
        // a compound ending in a team), with a note in brackets, up to a
        // table's bar or the hours one of them stays; the first name may be
        // found by another rule.
        {"Triage: jorieke (J. Verwoerd), wubbo tot 02:30", {"jorieke", "J. Verwoerd", "wubbo"}},
        {"Bezetting: hidde, gerdien en mirthe", {"hidde", "gerdien", "mirthe"}},
        {"achterwacht: wubbo vanaf 7.30 | regie: jorieke", {"wubbo", "jorieke"}},
        {"Permanentie: gerdien / hidde", {"gerdien", "hidde"}},
        {"Nachtploeg: tessa + wubbo", {"tessa", "wubbo"}},
        {"Nachtdienst: hidde, jorieke", {"hidde", "jorieke"}},
        {"vpk: jorieke / hidde", {"jorieke", "hidde"}},
        {"Triage: Bente (B. Verwoerd), Wubbo tot 04:00", {"Bente", "B. Verwoerd", "Wubbo"}},
        {"TRIAGE: bente, wubbo", {"bente", "wubbo"}},
        // A given name that is a word too, after a field that names the duty.
        {"Bezetting: braam (B. Verwoerd), wubbo tot 05:00", {"braam", "B. Verwoerd", "wubbo"}},
        // In a bracket before a role.
        {"Triage 03:10 (wessel, vpk): urgent", {"wessel"}},
        {"medicatie gecontroleerd (hanneke/leerling)", {"hanneke"}},
    });
    check_no_finds("names", {
        "dochter wil graag mee naar de poli",
        "zoon kan morgen niet komen",
        "partner roos boeket meegenomen",
        "08.00-09.00 ontbijt en douche",
        "10.00-11.30 bezoek dochter",
        "Nacht: rustig / geslapen",
        "(rust, vpk adviseert)",
        "Triage: ja, tot 03:00 urgent",
        "Visite: geen, consult: buikpijn",
        "Bezetting: krap tot 07:00",
        "Visite: Goes, Kapelle",
        "Team: Noord, Zuid",
    });
}

TEST(RecallNames, GivenNameHeadsAnItem) {
    check_finds("names", {
        {"Bespreking. Marieke: heeft weinig eetlust.", {"Marieke"}},
        {"Ahmed: metformine verhoogd naar 2dd.", {"Ahmed"}},
        {"Ook Iris Verhoef was er.\nIris: gaat weer naar school.", {"Iris Verhoef", "Iris"}},
    });
    // Labels of an examination and terms that a list of given names holds.
    check_no_finds("names", {
        "Cor: souffle 2/6. Abd: soepel. Epi: geen.",
        "Iris: geen afwijkingen.",
        "bij opname hematemesis en melena, Hb 4,8",
    });
}

TEST(RecallNames, SurnameAfterAShortRoleOrAFormLabel) {
    check_finds("names", {
        // Care professions written short, also at the end of a compound;
        // the role stays outside the name.
        {"- neuro-ass Wubbeling belde terug", {"Wubbeling"}},
        {"Kine Marthe komt om 14u.", {"Marthe"}},
        {"longarts-ass van der pol gebeld, komt kijken", {"van der pol"}},
        {"verpl Okkerse heeft de wond verzorgd", {"Okkerse"}},
        // A role or person field set off from its value by the spaces of a form.
        {"Huisarts        Keunekamp, Gezondheidscentrum Oost", {"Keunekamp"}},
        {"Contactpersoon  Wessel Okkerse (zoon)", {"Wessel Okkerse"}},
    });
    check_no_finds("names", {
        "Specialisme     Cardiologie",
        "Huisarts        Huisartsenpraktijk De Linde",
        "Behandelaar     MDL, 2x per jaar",
        "arts van dienst gebeld om 03.00",
        "een helpende hand bieden",
    });
}

TEST(RecallNames, UnlistedNameThatRecursAndFullNameInBracket) {
    check_finds("names", {
        // A word in no list that once stands where a person stands is a name
        // at all its places.
        {"Quintessa vertelt over school. Quintessa: tekent een boom.", {"Quintessa", "Quintessa"}},
        {"Quintessa zit stil. Uitleg aan Quintessa gegeven.", {"Quintessa", "Quintessa"}},
        {"Zoon Dravenio is 6. Dravenio: speelt alleen.", {"Dravenio", "Dravenio"}},
        // A given name and a surname alone in a bracket after a role.
        {"maatschappelijk werker van de mutualiteit (An Vrancken) belt", {"An Vrancken"}},
        {"casemanager van het wijkteam (Lien Timmer, tel. volgt)", {"Lien Timmer"}},
    });
    check_no_finds("names", {
        "Quintessa wordt gestopt. Quintessa: niet meer geven.",
        "Behandeld met Zolvatrex. Zolvatrex: 2dd 500 mg.",
        "Dochter werkt bij de bakker (Op Maat) en belt.",
        "Verwijzing naar neuroloog (Den Haag) gestuurd.",
    });
}

TEST(RecallNames, DictatedLetterWithoutCapitals) {
    check_finds("names", {
        {"aan: r.j. van der kolk-smeenk, huisarts", {"r.j. van der kolk-smeenk"}},
        {"betreft: meneer t. okkerse-de jong, geboren 1950", {"t. okkerse-de jong"}},
        {"geachte collega, mevrouw okkerse-van dam werd gezien.", {"okkerse-van dam"}},
        {"cc: dr. h. keunekamp, neuroloog", {"h. keunekamp"}},
    });
    check_no_finds("names", {
        "mevrouw z.s.m. bellen voor de uitslag",
        "aan: i.v.m. pijn graag bellen",
        "aan: de afdeling cardiologie",
        "betreft: a. fibrilleren",
    });
}

TEST(RecallNames, NewsFunctionsBylinesAndLookAlikes) {
    check_finds("names", {
        // After a function, also one that ends a compound, a particle and a
        // place taken alone are one surname.
        {"Als justitieminister Van Tielt zegt dat het kan.", {"Van Tielt"}},
        // Particles before the first part of a double surname.
        {"Gisteren zei schepen Van den Weerd-Snijders dat het klopt.", {"Van den Weerd-Snijders"}},
        {"Dat zei dokter De Clercq-Willems gisteren.", {"De Clercq-Willems"}},
        // A listed given name before a surname found alone.
        {"Volgens econoom Pieter Wuyts van de bank. Later zei econoom Wuyts nog iets.", {"Pieter Wuyts", "Wuyts"}},
        // A given name with the ending of an adjective of a people.
        {"Gesprek met Anneliese gehad over school.", {"Anneliese"}},
        // The writer's initials on the last line.
        {"Het plan gaat door.\n\n(kvdm)\n", {"kvdm"}},
    });
    check_no_finds("names", {
        "Het plan gaat door.\n\n(ANP)\n",
        "Hij was een man van woorden.",
        "Een Eritrese vrachtwagenchauffeur en een Marokkaanse buurvrouw.",
        "Het geld ging op aan een Porsche en een boot.",
        "Zij zingt graag Friese dansliedjes en Limburgse schlagers.",
        "Eten gaat slecht volgens mw. Slaapt wel voldoende.",
        // A place that opens with a particle and has a district after it.
        "Dat zei de wethouder in De Bilt-West gisteren.",
    });
}

TEST(RecallNames, FormsAndCodesThatLookLikeGivenNames) {
    check_finds("names", {
        {"Naam         KEUNEKAMP, Wessel Tjeerd    M", {"KEUNEKAMP, Wessel Tjeerd"}},
    });
    check_finds("institutions", {
        {"De thuiszorg (Florence) komt dagelijks.", {"Florence"}},
        {"wijkverpleging via de thuiszorg (Cordaan).", {"Cordaan"}},
    }, true);
    check_no_finds("names", {
        "Cervixcarcinoom stadium IVa, geen uitzaaiingen.",
        "Ida.         01-01-2005",
        "De thuiszorg (Florence) komt dagelijks.",
    });
}

TEST(RecallNames, LowerCaseFullNamesInATriageLog) {
    check_finds("names", {
        {"beller: moeder anouk smit\n", {"anouk smit"}},
        // A surname that is an ordinary word or a trade, where the name ends.
        {"beller: moeder sanne kok\n", {"sanne kok"}},
        {"pt daan de boer, geb 12-03-2021", {"daan de boer"}},
        {"triagist: fleur van dijk (doktersass.)", {"fleur van dijk"}},
        // A given name found in a note of several names in lower case.
        {"19:40 | beller: moeder sanne\npt joris, 2 jr\n20:10 | beller: pt zelf, mehmet yilmaz, 34 jr",
         {"sanne", "joris", "mehmet yilmaz"}},
        {"visite door ha tjon a kiem, vertrek 01:10", {"tjon a kiem"}},
        // A table's bar ends the name; a given name that is a term and a
        // surname that is an eponym after particles.
        {"triagist: iris de graaf | arts: b. smit", {"iris de graaf", "b. smit"}},
        {"beller: dochter anja van der berg voor moeder truus van der berg, 88 jr",
         {"anja van der berg", "truus van der berg"}},
        // A full name found once is one at its later places.
        {"pt daan kok, geb 03-05-2022\nvraag over recept daan kok: dosering ok", {"daan kok", "daan kok"}},
    });
    // Particles and a place that the places rule took.
    check_finds("names", {
        {"21:15 | beller: partner tim van 't veld voor marit van 't veld, 31 jr",
         {"tim van 't veld", "marit van 't veld"}},
    }, true);
    // An article and an ordinary word after a given name, and a place after
    // a surname, are no part of the name.
    check_finds("names", {
        {"sleutel ligt bij sanne de buurvrouw, daarna naar huis", {"sanne"}},
        {"gaf de moeder de sleutel, daarna naar huis. de dochter van de buren belde ook.", {}},
        {"moeder sanne de kamer uit gestuurd", {"sanne"}},
        {"zoon daan van de week gebeld", {"daan"}},
        {"eigen ha dr. visser woerden: wordt bericht", {"visser"}},
    });
}

TEST(RecallNames, LowerCaseSurnameWithPrefixAfterTitleAndGivenNameAfterShortRole) {
    check_finds("names", {
        {"consult bij el amrani om 20:10", {"el amrani"}},
        {"hechten door el idrissi, daarna naar huis", {"el idrissi"}},
        {"ok volgens abou zeid, 3 dgn", {"abou zeid"}},
        // After an academic title a surname that is a frequent word or a function.
        {"dr. koning gebeld over de uitslag", {"koning"}},
        {"dienstdoende vk anouk belt terug", {"anouk"}},
        {"- act.begel. wilma (eerste 20 min)", {"wilma"}},
        {"doktersass. roos heeft teruggebeld", {"roos"}},
        {"fysioth. lotte: oefeningen", {"lotte"}},
        {"vk merel van verloskundigenpraktijk de wieg", {"merel"}},
    });
    check_no_finds("names", {
        "bij al het werk, met al zijn spullen, door al die jaren",
        "mw. wil naar huis. dr. en mw. gebeld.",
        "verpleegkundige zorg overdracht, ass. arts gebeld, fysio morgen",
        "spec. ouderengeneeskunde gebeld, behand. plan besproken",
    });
}

TEST(RecallNames, PersonAfterRoleAndTypeOfInstitutionAndInitialsAfterSignature) {
    check_finds("names", {
        {"Overleg met de verpleegkundig specialist GGZ Marloes Hendriks over de medicatie.", {"Marloes Hendriks"}},
        {"Info van nachtverpleegkundige WZC Ilse Wijffels, telefonisch.", {"Ilse Wijffels"}},
        // A child's school, the child named before.
        {"Mw. is moeder van Noor (8 jr).\n4. School Noor informeren.", {"Noor", "Noor"}},
        {"Handtekening klant: R.K.          Consulent: A. Jansen", {"R.K.", "A. Jansen"}},
        {"18:10 - Hanne (stud. vpk, nagekeken W.B.)", {"Hanne", "W.B."}},
    }, true);
    check_finds("institutions", {
        {"Opgenomen in WZC Sint-Jozef te Brugge.", {"WZC Sint-Jozef"}},
        {"Verwezen naar psycholoog GGZ Rivierduinen in Leiden.", {"GGZ Rivierduinen"}},
    }, true);
    check_no_finds("institutions", {
        "Overleg met de verpleegkundig specialist GGZ Marloes Hendriks over de medicatie.",
    }, true);
    check_no_finds("names", {
        "bloeddruk gecontroleerd: 120/80, controle: z.s.m. herhalen",
    });
}

TEST(RecallNames, NamesAfterAPluralRole) {
    check_finds("names", {
        {"Agenten Bosman en El Khatib troffen de man aan.", {"Bosman", "El Khatib"}},
        {"Hij werd gezien door de artsen Bakker, Smit en De Wit op de SEH.", {"Bakker", "Smit", "De Wit"}},
        {"De kinderartsen Verbeek en Okafor zagen het kind.", {"Verbeek", "Okafor"}},
        {"De psychologen Van Dam en Hoekstra deden de intake.", {"Van Dam", "Hoekstra"}},
        // In brackets, after a colon, joined by "/", "+" or "&", in lower
        // case, a surname that is a trade too.
        {"Agenten (Verkerk en Essafi) zijn meegekomen.", {"Verkerk", "Essafi"}},
        {"Twee agenten (Bosman, El Khatib) bleven wachten.", {"Bosman", "El Khatib"}},
        {"Ambulanceverpleegkundigen: Verkerk / Bosman, overdracht om 14:10", {"Verkerk", "Bosman"}},
        {"wijkagenten Kok + Essafi langs geweest", {"Kok", "Essafi"}},
        {"De artsen Smit & De Wit zagen haar.", {"Smit", "De Wit"}},
        {"verpleegkundigen jorieke en hidde draaiden de nacht", {"jorieke", "hidde"}},
        // In the next cell of a table or after a colon up to the slot's
        // end; before the plural role in brackets.
        {"| agenten | Bosman, Verkerk |", {"Bosman", "Verkerk"}},
        {"Agenten: Bosman, Verkerk.", {"Bosman", "Verkerk"}},
        {"Gisteren kwamen Bosman en El Khatib (agenten) langs.", {"Bosman", "El Khatib"}},
        {"Verkerk, Essafi (wijkagenten) bleven buiten.", {"Verkerk", "Essafi"}},
    }, true);
    // Specialties, directions and the words of an organisation's name; a
    // list in brackets that names no person, words in lower case, one
    // name alone.
    check_no_finds("names", {
        "De artsen Interne Geneeskunde en Cardiologie zijn betrokken.",
        "De agenten Noord en Zuid werken samen.",
        "De verpleegkundigen Oncologie en Hematologie overleggen.",
        "De artsen (interne en cardiologie) overlegden.",
        "De agenten (twee) kwamen mee.",
        "agenten (kok en bakker) stonden buiten",
        "De verpleegkundigen: nacht en dag gescheiden.",
        "Noord en Zuid (agenten) werken samen.",
        "| agenten | twee, geen namen |",
    }, true);
}

TEST(RecallNames, ShortGivenNamesAfterRelationAndGivenWordsBeforeASurname) {
    check_finds("names", {
        {"Haar zus An belt morgen. Mijn broer Jo woont in Breda.", {"An", "Jo"}},
        {"Verontschuldigd: logopediste An Van Damme. Hij gaat naar An Van Damme (logopedie).",
         {"An Van Damme", "An Van Damme"}},
        {"Aanwezig: Lieve De Smet (zorgcoördinator), Roos Van Acker (klasleerkracht).",
         {"Lieve De Smet", "Roos Van Acker"}},
        {"verwijzing voor thuisadministratie (vrijwilliger Jo Verbruggen)", {"Jo Verbruggen"}},
        {"Lieve Jan,\nDank je voor de brief.", {"Jan"}},
    }, true);
    // Lab values and scores after a relation or a patient, a function word,
    // and words before a particle that name a place or a building.
    check_no_finds("names", {
        "pt Na 131, K 4.2, moeder T=66, zoon Ma en di naar school, vader In de war.",
        "Hij verbleef bij Onze Lieve Vrouw. In De Bilt gewoond. Op De Kaart gezet.",
        "Hij zat in Café De Kroon.",
    }, true);
}

TEST(RecallNames, NamesInPartsOfOneOrTwoSyllables) {
    check_finds("names", {
        {"Haar moeder Li Na spreekt wel Nederlands.", {"Li Na"}},
        {"--- k4 | Xiaoming Zhang | 12 jr", {"Xiaoming Zhang"}},
        {"Patiënte mw. Nguyen Thi Lan komt met haar dochter.", {"Nguyen Thi Lan"}},
        {"vader Wang Jun belt morgen.", {"Wang Jun"}},
    }, true);
    // A given name of two syllables takes no capitalised word after it, and
    // a particle before a surname is no part of this form.
    check_finds("names", {
        {"Gesprek met Anna De Wit en Anna Dan naar huis.", {"Anna De Wit", "Anna"}},
    }, true);
}

TEST(RecallNames, OriginsPlaceholdersFormLabelsAndOrganisationsInAPersonsSlot) {
    check_finds("names", {
        {"Netwerk: zus van M, Kasia Nowak, woont in Rijswijk; ouders van M wonen in Polen.", {"Kasia Nowak"}},
        {"Contact: J. Bakker, huisarts Anouk Smit (vervangend)", {"J. Bakker", "Anouk Smit"}},
        {"Adres: Kerkweg 4, 2545 VP Den Haag\nVader werkt samen met Henk.", {"Henk"}},
    }, true);
    check_no_finds("names", {
        "Mevrouw is een vrouw van Marokkaans-Berberse afkomst. De man is van Turkse komaf.",
        "Burg. staat:       [ ] gehuwd  [x] gescheiden",
        // The employer after a word of work and "bij", and the organisation
        // after the role of a person named before.
        "Vader werkt 5 dagen per week bij Kuijpers in Zwolle. Zijn bijbaan bij Verhoeven loopt af.",
    }, true);
    check_finds("names", {
        {"Toeleider: R. Smeets, woonconsulent Tamsma, 045-5609700", {"R. Smeets"}},
    }, true);
}

TEST(RecallNames, HandoverListAndLowerCaseSurnameInBracketsAfterRole) {
    check_finds("names", {
        {"van: sanne (vpk)  ->  naar: fleur, ibrahim", {"sanne", "fleur", "ibrahim"}},
        {"overdracht aan: joost + merel", {"joost", "merel"}},
        {"dochter blijft slapen. ha eigen (verbrugge) maandag bellen.", {"verbrugge"}},
        {"fysio (de vries) komt dinsdag", {"de vries"}},
    });
    check_no_finds("names", {
        "pt -> naar: huis, morgen terug",
        "-> naar: seh, daarna naar: fysio",
        "fysio (morgen), ha (gebeld), huisarts (nvt), ha (onbekend), vpk (nacht), arts (groen)",
    });
}

TEST(RecallNames, OrganisationInBracketsAfterAPerson) {
    // The first word of an institution named in the note, in brackets after
    // a person, is the person's workplace; a call name stays a name.
    check_finds("names", {
        {"Opgenomen in het Antonius Ziekenhuis.\nverwijzer: Bosschaart (Antonius) | HA: Van Gerwen\n"
         "Ik heb dhr. Kerstens (Janus) vorige week gezien.",
         {"Bosschaart", "Van Gerwen", "Kerstens", "Janus"}},
    }, true);
}

TEST(RecallNames, HeaderAfterCourtesyRoleCompoundsAndWordsThatNameNobody) {
    check_finds("names", {
        {"Betreft: mevrouw VERSTRAETEN, Hilde, geboren 1950", {"VERSTRAETEN, Hilde"}},
        {"3. Ann Meulemans: bespreking met patiënt en echtgenote", {"Ann Meulemans"}},
        {"overleg met wachtdokter Claessens (wachtpost)", {"Claessens"}},
        {"Hulp via OCMW Halle (maatschappelijk assistent Bart Claes). Adres: Halle.", {"Bart Claes"}},
    }, true);
    check_no_finds("names", {
        // A letter glued to a number and an abbreviation of "patiënte".
        "Novomix 12E. Pte klaagt pijn voet.",
        "- Vochtprobleem: brief aan de verhuurder",
        "letsel met hilaire adenopathie re.",
        "Rapportage MMW   Afd. Cardiologie, kamer 3",
        // A relation word inside an organisation's name is no trigger.
        "Huis van het Kind Halle - consultatiebureau",
    }, true);
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

// Staff in the slots of handovers and logs: the slot lets a given name
// through that a street, place or surname list holds too, and one that is
// an ordinary word where only a person fills the slot and the name ends.
TEST(RecallNames, StaffGivenNameInSlot) {
    check_finds("names", {
        {"12-03 14:30 - Hilde: pt slaapt, geen pijn.", {"Hilde"}},
        {"di 07:15 - kim (vpk)", {"kim"}},
        {"22:45 - Niels: pt naar CT.", {"Niels"}},
        {"Medicatie gegeven door Els.", {"Els"}},
        {"Overgedragen aan els en pieter.", {"els", "pieter"}},
        {"Gebeld met Sander, komt om 10 uur langs.", {"Sander"}},
        {"Ontvangen: veerle", {"veerle"}},
        {"Late dienst pieter", {"pieter"}},
        {"Wond verzorgd, pleister vervangen. (Jolien)", {"Jolien"}},
        {"Medicatie gedeeld (kim/els)", {"kim", "els"}},
        {"Dagrapport - Hilde\nNachtdienst \u2013 kim", {"Hilde", "kim"}},
        // The writer's cell of a log's table.
        {"ma 18-03 07:45 | Jolien | mw. geholpen met douchen", {"Jolien"}},
        {"| 07:45 | Jolien | gedoucht |\n| 12:00 | Lunch | gegeten |", {"Jolien"}},
        {"wo 20-03 07:50 | Sander + Esma (leerling) | temp 37,9", {"Sander", "Esma"}},
        {"Wondzorg i.o.m. els (wondverpleegkundige).", {"els"}},
        {"Beleid iom sander aangepast.", {"sander"}},
        // A word in no list, where only a person stands.
        {"12-03 14:30 - zehranur (vpk)", {"zehranur"}},
        {"Overgedragen aan kim + yarenzo.", {"kim", "yarenzo"}},
        // A list after an entry's head; an ordinary word joined to a name.
        {"13-03 08:00 - roos + ria: ochtendzorg gedaan.", {"ria"}},
        {"13-03 08:00 - bas + jeroen: ochtendzorg gedaan.", {"bas", "jeroen"}},
        // In a log whose heads name their writers, an ordinary word too.
        {"08:00 - Kim: gewassen.\n12:00 - Jolien: gegeten.\n16:00 - Iris: rustig.\n18:00 - Zehranur: slaapt.",
         {"Kim", "Jolien", "Iris", "Zehranur"}},
        // ... but no word in lower case, nor one after a heading.
        {"Verpleegdossier - zorgverslagen\n08:00 - Kim: gewassen.\n12:00 - Jolien: gegeten.\n14:00 - obs: RR 120/80",
         {"Kim", "Jolien"}},
        {"Controle gedaan (triagist hilde)", {"hilde"}},
        {"01:00 - hilde/Bart: besloten tot opname.", {"hilde", "Bart"}},
        {"Rustige nacht, 2x verschoond - kim", {"kim"}},
        {"Pt heeft goed gegeten. Hanneke", {"Hanneke"}},
        // A given name that is an ordinary word: capitalised inside a
        // sentence, or in lower case before a role or joined to a person.
        {"Medicatie gegeven door Iris.", {"Iris"}},
        {"di 07:15 - bas (vpk)", {"bas"}},
        {"Late dienst pieter + bas", {"pieter", "bas"}},
        // An abbreviation after a person and a comma is no name.
        {"Betreft: mw. Vermeer, geb. 12-03-1950", {"Vermeer"}},
    });
    check_no_finds("names", {
        "Zij werkt als docent Frans op een school.",
        "C-SSRS (Columbia): geen actieve gedachten.",
        "12-03 14:30 - pijn: 3, elke 2 uur draaien",
        "Overleg met lies over de pijn in de lies.",
        "12-03 14:30 - blaas",
        // Shorthand of the examination and of drugs that a list holds as
        // given names.
        "12-03 14:30 - cor: s1s2, geen souffles\n12-03 14:40 - abd: soepel",
        "Start door genta.",
        "Wond verzorgd. (been)",
        "Ontvangen: bloem",
        "Rapportage - geen bijzonderheden\nOverdracht - pijn",
        "14:40 - controle (vpk)\nPijn + misselijkheid (arts)",
        "12-03 14:30 - blaas + been: gespoeld",
        "16:00 - Iris: rustig.",
        // The letters of a postal code are no role.
        "Dorpsstraat 3, 1234 PA Gouda",
        "Pijn minder na paracetamol. iris",
    });
}

TEST(RecallNames, StaffInitialAndSurnameJoinedToGivenName) {
    check_finds("names", {
        {"Nachtdienst: wilhelmien + h. lamrini", {"wilhelmien", "h. lamrini"}},
        {"noor/t. jansen\nrustige nacht", {"noor", "t. jansen"}},
        {"Late dienst hilde / m. de boer", {"hilde", "m. de boer"}},
        {"Dienst: wendy en r. de graaf", {"wendy", "r. de graaf"}},
        // A list of given names is no "surname, given name".
        {"Vroege dienst: Hilde, Kim en Els", {"Hilde", "Kim", "Els"}},
        {"Betreft: Bakker, Kim", {"Bakker, Kim"}},
    });
    check_no_finds("names", {
        "pijn + a. radialis goed voelbaar",
        "zie o.a. huisarts",
    });
}

}  // namespace
}  // namespace nimbrel::testing
