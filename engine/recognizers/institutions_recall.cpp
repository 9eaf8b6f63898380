// Recall rules for institutions, run after find_institutions and before
// find_names (which then leaves their tokens alone). Each rule is one
// function named after the form it finds:
//
// - rule_context_organisation: a one-word organisation known only from the
//   words before it ("crisisdienst Zonnedael", "FACT-team van Kompasgroep",
//   "poli Lindewaard", "in zorg bij Horizonta");
// - rule_fund_or_insurer: insurers and health funds with their type word
//   ("zorgverzekeraar Zeewind", "Liberale Mutualiteit"), the name alone
//   after a label ("Zorgverzekeraar: Zeewind");
// - rule_public_body: national bodies known by their acronym (UWV, SVB);
// - rule_municipality_as_payer: "gemeente X" (also Flemish "stad X", "OCMW
//   X") where the municipality employs, pays, is asked, decides, reports or
//   writes ("toegekend door de gemeente X", "Aan: gemeente X", "gemeente
//   X, afdeling Jeugd"), with "gemeente" inside the span (else X is a place);
// - rule_region_extends_institution: a name that ends in a region is one
//   span ("Stichting Thuishulp Zuid-Kennemerland");
// - rule_company_employer: an employer after an occupation ("taxichauffeur
//   bij Vervoerlijn", "Werkgever: Bakkerij Brouwerink");
// - rule_insurer_name: the health insurers and funds of the word data
//   ("Zilveren Kruis", "Socialistische Mutualiteit"); a name that is also a
//   word only on a line about insurance;
// - rule_type_word_with_place: a team, practice or service and the place,
//   district or point of the compass it is named after, as one span
//   ("wijkteam Zuid", "apotheek Zelhem", "Veilig Thuis Drenthe").
// - rule_flemish_type_abbreviation: a Flemish type written short with an
//   optional article and a name ("WZC De Vlasbloem", "CAW Oost-Brabant");
// - rule_name_with_care_type: a kind of care written with a capital beside
//   a name, type first or last ("Kraamzorg Ooievaartje", "Lindeborg
//   Thuiszorg");
// - rule_care_name_in_bracket: in a bracket after a kind of care, the first
//   word of a listed organisation of that care ("thuiszorg (Cordaan)");
// - rule_article_organisation: one capitalised word after a preposition
//   and "het" ("opgenomen in het Bonifatius");
// - rule_inner_capital_with_region: one word with a capital inside it and
//   its region ("HulpWerk Zuid-Holland");
// - rule_letterhead_known_word: in the first lines, a listed organisation,
//   surname or street name set off by a separator, or an ordinary word
//   right before the field of care it offers;
// - rule_on_behalf_organisation: one word in no list after "namens";
// - rule_line_above_address: one or two words in no list on a line of
//   their own above an address;
// - rule_named_residence: a capitalised article and a name after a place of
//   care and "van" or "bij" ("woonvorm van Het Lichtbaken");
// - rule_institution_compound: one capitalised word in no list ending in a
//   kind of institution ("...hogeschool", "...kliniek");
// - rule_service_word_in_span: "crisisdienst X", "poli X", "wijkteam X"
//   with X in no list are one span (a listed X stands alone);
// - rule_organisation_before_branch: a word before ", locatie X", ",
//   vestiging X" or "t.a.v." ("bij Kelmora, locatie Noord"), also a given
//   name;
// - rule_organisation_in_list: a word joined by "en" to a kind of
//   organisation ("ouders, school en Morvena");
// - rule_watch_or_post_with_place: a compound ending in "wacht" or "post"
//   and its place ("Nachtwacht Haarlem");
// - rule_church_congregation: "PKN gemeente X", "Hervormde gemeente X";
// - rule_company_name: capitalised words before a company word ("Kortex
//   Steel", "Veen Bouw");
// - rule_team_with_name: a team or service and a name in no list
//   ("wijkteam Trivanto"); within it and rule_type_word_with_place,
//   adjective_before_type_word ("Sociaal Wijkteam Oost") and
//   district_after_type_word ("consultatiebureau Haarlem-Zuid", not the
//   town alone);
// - rule_insurer_with_article ("De Friesland"), rule_insurer_care_office
//   ("VGZ Zorgkantoor"), insurer_beats_shorter_find (a listed insurer of
//   several words is not cut short after a type word or a label);
// - care_type_after_listed_name: a listed name and the kind of care after
//   it are one span ("X Thuiszorg"; the find keeps its rule's name);
// - rule_context_organisation and rule_care_context_organisation also take
//   an ordinary word with a capital in their slot (slot_word), the latter
//   after asking or borrowing ("aangevraagd bij X").
// - drop_headings_and_scales: institution finds that are a section heading
//   in capitals or a clinical scale ("GDS-15", "NPI-NH 12", "NPI-NH: 12";
//   scale_score_follows) are dropped.
// rule_type_word_with_place also takes a control room, safety region or
// ambulance service and its region ("Meldkamer Oost-Nederland");
// rule_municipality_as_payer also takes "gemeente X" after "Beschikking:",
// a benefit and a comma ("bijstand, gemeente X"), "Opdrachtgever:",
// "Financier:" and "Verwijzer:".
// - rule_name_before_care_word: a coined name before a kind of care in
//   lower case ("Velmora wijkverpleging", "Doriva thuiszorg");
// - rule_organisation_with_region: an organisation and "regio" with its
//   region ("Arbeidszorg Oost regio Twente");
// - rule_letterhead_care_line: a letterhead's first line of one coined
//   word above a line of the care it offers ("Klimop" / "huisartsen en
//   praktijkondersteuning");
// rule_care_context_organisation also takes a word with a short prefix in
// lower case ("begeleiding bij i-Kompas") and a name that ends like a
// street ("in zorg bij Ruiterpad").
// rule_public_body leaves a register's name that labels a number ("RIZIV nr.
// 1-23456-78-901"); rule_municipality_as_payer also takes "via", "namens"
// and an employer label before "gemeente".
// - rule_work_slot_organisation: after work, a dismissal, a sign-up, a
//   training, a waiting list or care ("ontslag bij X", "op de wachtlijst
//   bij X") a place, a given name or two capitalised words of no person
//   name the organisation; rule_company_employer likewise takes a place or
//   a given name after an occupation, not a given name and a surname;
// - rule_club_abbreviation: a sports club written short ("VV X", "KFC X");
// - rule_listed_name_after_descriptor: "zorgverzekeraar CZ" leaves the
//   descriptor outside a listed name;
// - rule_youth_and_family: "Buurtteam Jeugd en Gezin X", "Centrum voor
//   Jeugd en Gezin X"; rule_adjective_team_with_name: "Mobiel team X";
//   "kerk" is a congregation's type word for rule_church_congregation;
// - rule_lower_case_institution and rule_lower_case_listed: in a note
//   written without capitals, "zorgcentrum de X" and a listed institution
//   of several words in lower case (one of ordinary words only, "veilig
//   thuis", after a preposition: "melding bij veilig thuis");
// - rule_listed_name_with_branch: a listed name of one word and its branch
//   or team in no list ("Kompasgroep Reclassering").
// rule_lower_case_institution also takes a name without the article that
// is no ordinary word ("tandartspraktijk molenhof") or a point of the
// compass joined to a region ("huisartsenpost zuid-limburg"), after the types of the
// recall lists too; rule_lower_case_name_first ("rivierland ziekenhuis")
// and rule_lower_case_saint ("st. jozef ziekenhuis") likewise;
// - rule_company_form: a legal form after capitalised words closes a
//   company's name and is inside its span ("Brouwer Schoonmaak B.V.",
//   "Janssens bvba", "Den Achterhoek vzw"); a find that ends before it
//   takes it in; rule_family_firm likewise "Smits & Zonen", "Bakker & Zn.".
// rule_type_word_with_place also takes crisis services, police, courts,
// prosecutors and Flemish services ("Crisisdienst X", "FACT-team X-Zuid",
// "parket X", "Eerstelijnszone X"), types of several words ("Sociaal Huis
// X", "Hof van Beroep X", "Maatschappelijk Werk X") and a place of several words ("rechtbank Den
// Haag"); rule_public_body_with_town ("VDAB Gent") and
// rule_insurer_branch_town ("CM Leuven") take the town after a body or a
// health fund; rule_extra_type_word_organisation takes an article with a
// capital after the type ("Bewindvoering De Brug").
// - rule_via_organisation: after work, a benefit or a kind of care, "via"
//   and the organisation ("werkt via X (interim)", "groeipakket via X",
//   "gezinszorg via h-zorg"); rule_care_context_organisation also takes
//   "behandeling bij X" without "in", treatment, help and debts at an
//   organisation, and rule_arrears_organisation "huurachterstand X";
//   rule_club_abbreviation takes the clubs of the word data.
// - rule_inner_capital_in_slot: a word written like a brand ("WoonGoed",
//   "VluchtelingenWerk") after a preposition (also with an article
//   between: "in de X"), a role, a label or in brackets; no app, drug or
//   device;
// - rule_descriptor_before_brand: the organisation after a kind of care in
//   lower case or written short, the kind outside ("gezinszorg
//   Familiehulp", "wijkverpl. X", "de thuiszorg (X)").
// - rule_party_after_person: after an office and a person's name, the
//   party in brackets ("Wethouder X Y (partij)"); rule_party_before_office:
//   a party or club before an office with a hyphen ("VVD-fractievoorzitter",
//   "D66-woordvoerder", "Westerlo-trainer").
// - rule_recall_later_mention: a one-word organisation found by these
//   rules, written again with its capital.
// - rule_referral_organisation: a word in no list after a referral or a
//   move and "naar" ("verwezen naar X", "overplaatsing naar de X");
// - rule_organisation_after_role: in a list of staff or of those present,
//   the organisation after a person's role and a comma ("Anke Smit
//   verzorgende, Zorgvliet", "K. de Wit (wijkverpleegkundige, Zorgpunt)").
// rule_flemish_type_abbreviation also takes the Dutch types written short
// ("LDC X", "PAAZ X", "HAP Noord-Veluwe", "MEE X Noord", "CJG X"), before a
// body of that name too, and joins a type word and its name found after it
// ("DKO Academie X"); a frequent word or a term of medicine after it says
// for whom ("SEH Kinderen"). It and rule_club_abbreviation leave a given
// name and a surname after the letters ("VK Mirjam de Graaf": a role);
// it takes the town or region served after "van" or a hyphen ("OCMW van
// X", "OCMW-X": served_place_end) and the particles that open a name ("LDC
// Ter X").
// rule_company_name also takes partners joined by "&", the particles of a
// surname and a place ("X & De Boer Partners", "Maasland Services"), not a
// place after a preposition of place; rule_extra_type_word_organisation
// takes firms of lawyers and bailiffs named after their partners
// ("Gerechtsdeurwaarders Van Dijk & Kramer"), not an article alone before
// the type ("De Advocaten van ...").
// A region (region_end) may be two joined by "en" ("Noord- en
// Midden-Limburg") and take a point of the compass after it ("Zuid-Holland
// Noord").
// rule_via_organisation and rule_care_context_organisation also follow
// evaluation, integration, advice, training, transport, meals, aids and
// housing ("evaluatie via X", "rolstoel via X", "woning bij X") and, in a
// note written without capitals, take a word in no list (lower_slot_word:
// "werkt bij zorgkracht"); rule_via_organisation takes a given name after
// a benefit ("groeipakket via X"), not a town, and leaves an app ("via
// WhatsApp").
// rule_type_word_with_place also takes the practices of the therapies
// ("Logopedie X") with the first part of a compound cut short before them
// ("Fysio- en Ergotherapie X"), and team_with_name a name in no list after
// a consultation bureau and after the body it belongs to ("GGD X,
// consultatiebureau Y"); a place there stays a place.
// rule_institution_compound also takes an institute, lyceum, atheneum or
// gymnasium in one word, and a saint's name joined by a hyphen before it
// ("Sint-Lievenscollege").
// rule_recall_later_mention also takes the coined name before the company
// word of any institution find ("Chipbedrijf X Systems": "X"), and
// purpose_extends_institution a name that ends in a type word with
// "voor" and what it is for ("Nederlands Centrum voor de Binnenvaart").
// drop_headings_and_scales also drops a find in capitals after ordinary
// words in capitals that open its line ("OVERDRACHT THUISZORG NOORD");
// rule_name_with_care_type takes no word for a meeting or a report as a
// name ("Zorgoverleg Thuiszorg").
// rule_name_with_care_type and rule_name_before_care_word leave an
// adjective of kind or origin before a kind of care ("Neurologische
// Revalidatie", "Hindoestaanse dagbesteding"); rule_line_above_address
// leaves a heading in capitals made of words ("INZETADRES").
// rule_type_word_with_place also takes a team in one compound ("Gezinsteam
// X"), food and credit banks, laboratories, Flemish secondary schools and a
// city's services, a club written short in lower case after a preposition
// ("bij vv X"), a Flemish town as a body ("Stad X") and a letterhead in
// capitals ("POLITIE X-NEDERLAND", not a heading of ordinary words before
// it); rule_field_before_place the field in capitalised ordinary words
// or a purpose between the type and the place ("Laboratorium Pathologie
// X", "Centrum voor Ontwikkelingsstoornissen X"), no find without the
// place; rule_generic_name_with_place: a find of a type and everyday words
// takes the place after it ("Vrij CLB X", "Huis van het Kind X").
// drop_headings_and_scales keeps a find in capitals that names a place,
// and drops a listed acronym with a letter for a scale's version
// ("NPI-Q"), as the first part of a compound in lower case that is no
// office ("UWV-traject", not "VVD-wethouder") and in brackets after a
// treatment ("chemo (X)"); rule_letterhead_known_word takes no adjective
// ("- Oncologisch Centrum"); rule_recall_later_mention also repeats a
// listed word found by its capital inside a sentence.
// rule_inner_capital_in_slot also takes a part in capitals before one in
// lower case ("WIJstad", "ZORGpunt"), also one that ends like a street, and
// after a role in lower case that follows a name and a comma.
// - rule_site_of_organisation: after an organisation and a dash or a comma,
//   the site named after "campus" or "locatie" ("X - campus Sint-Jozef",
//   "X - locatie Het Anker"), not a town or district;
// rule_descriptor_before_brand also takes the first word of a listed
// home-care organisation after a kind of care ("wijkverpleging X" for "X
// Thuiszorg").
// - rule_provider_in_bracket: the firm in brackets after a service bought
//   from it or after "via" in brackets ("tolk (X)", "taxi (via X)"), not a
//   person, a language, a place or an app;
// - rule_collector_organisation: the firm after a word of collecting a debt
//   ("incasso X", "deurwaarder X"), also a surname alone, not a person's
//   given name or full name;
// - rule_creditor_table: the first cells of a table of debts whose head
//   opens with the creditor ("schuldeiser | soort | bedrag"), not a person
//   or an ordinary word alone ("Totaal").
// rule_company_employer also takes the employer in brackets after the
// label ("werkgever (X, brouwerij Y)") and a surname alone after a trade
// ("tegelzetter bij X"), where the trades written as compounds include
// labour and service work ("-arbeider", "-vlechter", "-zetter", "-kracht").
// - rule_type_word_joins_listed_name: a type word of the recall lists with
//   its own capital before a listed fund or institution is part of its name
//   ("Zorgkas X", "3. Zorgkas X:"), not at a sentence's start;
//   rule_listed_name_after_descriptor leaves every such type word in lower
//   case outside ("zorgkas X", "woningcorporatie X").
// - rule_club_after_sport: after a sport or a club's activity and "bij"
//   (sport_words.inc), the club: letters and a name with its place
//   ("voetbalt bij KFC X Wevelgem"), hyphened words, a town alone; a person
//   or a relation stays out. rule_club_abbreviation also takes letters in
//   no list that end like a club's ("HVV X", "RZSC X") before a name that is
//   no ordinary word or term of medicine, and the club's town after its
//   name.
// rule_type_word_with_place also takes a service or a point of help in one
// compound (service_endings.inc: "Dierenambulance X", "Kledingbank X",
// "Steunpunt X", not "Aandachtspunt") and a network with its capital
// ("Palliatief Netwerk X"); rule_served_area_after_type the area a court
// or service serves after "van" ("vredegerecht van het kanton X").
// - rule_mosque_congregation: a mosque's congregation, its type word first
//   with its name ("Moskee X", "Moskee Al X") or a name and a Turkish or
//   Arabic type word with the town ("X Camii Y"); "X Moskee" stays the
//   building, a place.
// rule_company_name also takes a surname with its particles before a
// company word, whatever word the surname is ("Van der Steen Transport"),
// and English trade words ("X Motors", "X Tyres").
// rule_municipality_as_payer also takes "gemeente X" in brackets after what
// it pays ("vervoer via Wmo (gemeente X)").
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/unicode.h"

#include "engine/recognizers/recall_rules.h"
#include "engine/recognizers/recall_words.h"

namespace nimbrel::engine::dutch {

namespace {

// Insurers whose name opens with an article written with a capital
// ("De ..."), by the word after the article, folded.
constexpr std::string_view INSURERS_WITH_ARTICLE[] = {
#include "engine/lang/nl/insurers_with_article.inc"
};

// Legal forms of companies after a name ("B.V.", "bvba", "vzw"), and those
// of them that count only when written with dots.
constexpr std::string_view LEGAL_FORMS[] = {
#include "engine/lang/nl/legal_forms.inc"
};
constexpr std::string_view LEGAL_FORMS_DOTTED_ONLY[] = {
#include "engine/lang/nl/legal_forms_dotted_only.inc"
};
// Types of organisation in several words named after their town or region.
constexpr std::string_view TYPE_PHRASES[] = {
#include "engine/lang/nl/type_phrases.inc"
};
// Sports clubs written short before their name ("VV X", "KSK X").
constexpr std::string_view CLUB_ABBREVIATIONS[] = {
#include "engine/lang/nl/club_abbreviations.inc"
};
// Endings of the compounds of a service or a team ("Dierenambulance",
// "Steunpunt").
constexpr std::string_view SERVICE_ENDINGS[] = {
#include "engine/lang/nl/service_endings.inc"
};
// Words for the area a court or a service serves ("kanton", "gemeente").
constexpr std::string_view SERVED_AREA_WORDS[] = {
#include "engine/lang/nl/served_area_words.inc"
};
// Sports and club activities ("voetbalt", "hockey", "dansles").
constexpr std::string_view SPORT_WORDS[] = {
#include "engine/lang/nl/sport_words.inc"
};
// The endings of club letters that no list holds ("HVV", "DFC", "ZSC"): a
// letter or two of the place or kind and the club's own letters.
constexpr std::string_view CLUB_LETTER_ENDS[] = {"vv", "fc", "sv", "sc", "hc", "bc", "kc", "vc", "sk", "kv"};
// Words with a capital inside that name no organisation (apps, programs),
// and the second parts that make one a drug or a device.
constexpr std::string_view INNER_CAPITAL_NON_ORGANISATIONS[] = {
#include "engine/lang/nl/inner_capital_non_organisations.inc"
};
constexpr std::string_view INNER_CAPITAL_DEVICE_TAILS[] = {
#include "engine/lang/nl/inner_capital_device_tails.inc"
};
// Acts of asking, deciding, paying or reporting before "bij/door/aan
// gemeente X"; the parts of a municipality after it; the labels of a
// letter's parties.
constexpr std::string_view MUNICIPALITY_ACT_WORDS[] = {
#include "engine/lang/nl/municipality_act_words.inc"
};
constexpr std::string_view MUNICIPALITY_DESK_WORDS[] = {
#include "engine/lang/nl/municipality_desk_words.inc"
};
constexpr std::string_view LETTER_PARTY_LABELS[] = {
#include "engine/lang/nl/letter_party_labels.inc"
};
// Benefits and pay: "via X" after one names the payer.
constexpr std::string_view BENEFIT_WORDS[] = {
#include "engine/lang/nl/benefit_words.inc"
};
// Kinds of care written short with a dot ("wijkverpl.").
constexpr std::string_view CARE_ABBREVIATIONS[] = {
#include "engine/lang/nl/care_abbreviations.inc"
};
// Offices after which a party follows a person's name, roles in a club
// written after it with a hyphen, and words before an office that are no
// party ("oud-minister").
constexpr std::string_view POLITICAL_FUNCTIONS[] = {
#include "engine/lang/nl/political_functions.inc"
};
constexpr std::string_view CLUB_FUNCTIONS[] = {
#include "engine/lang/nl/club_functions.inc"
};
constexpr std::string_view OFFICE_PREFIXES[] = {
#include "engine/lang/nl/office_prefixes.inc"
};
// Services bought from a firm named in brackets after them ("tolk (X)").
constexpr std::string_view PROVIDER_WORDS[] = {
#include "engine/lang/nl/provider_words.inc"
};
// Treatments that an acronym in brackets after them glosses ("chemo (X)").
constexpr std::string_view TREATMENT_WORDS[] = {
#include "engine/lang/nl/treatment_words.inc"
};
// Words after "&" that close a family firm's name ("& Zonen").
constexpr std::string_view FAMILY_FIRM_TAILS[] = {
#include "engine/lang/nl/family_firm_tails.inc"
};

constexpr std::uint32_t CW_NOT_ORG = CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_LABEL | CW_MONTH_DAY |
                                     CW_NOT_PLACE | CW_DIRECTION | CW_GREETING | CW_FUNCTION | CW_ROLE_SUFFIX |
                                     CW_EPONYM_HEAD | CW_PLACE_PREP | CW_INFIX;

// A capitalised word that names an organisation where the context says
// so: listed as one, or no ordinary word, place, person's name, drug or
// short abbreviation.
bool org_word(const Scan& s, std::size_t w) {
    if (!s.word(w) || !s.cap(w) || s.len(w) < 3) return false;
    if (s.lex_has(w, LEX_INSTITUTION)) return true;
    if (s.ctx_has(w, CW_NOT_ORG) || s.ctx_has(w, CW_INST_BARE)) return false;
    if (s.lex_flags(w) & (LEX_COMMON_WORD | LEX_FREQUENT_WORD | LEX_PLACE | LEX_PLACE_ABROAD | LEX_MEDICAL_WORD |
                          LEX_EPONYM | LEX_COUNTRY | LEX_FIRST_NAME | LEX_SURNAME | LEX_STREET))
        return false;
    if (s.caps(w) && s.len(w) <= 4) return false;
    if (s.ch(w + 1, U':')) return false;
    return true;
}

// A capitalised word of a longer organisation name.
bool name_part(const Scan& s, std::size_t w) {
    if (!s.word(w) || !s.cap(w)) return false;
    if (s.ch(w + 1, U':')) return false;
    return !s.ctx_has(w, CW_TITLE | CW_COURTESY | CW_MONTH_DAY | CW_FUNCTION | CW_LABEL | CW_RELATION);
}

std::size_t hyphen_end(const Scan& s, std::size_t w) {
    std::size_t e = w + 1;
    while (s.ch(e, U'-') && s.word(e + 1) && s.cap(e + 1)) e += 2;
    return e;
}

// The name word at w, or after the particles of a surname that open there
// with a capital ("Van Dijk", "Van der Wiel", "De Boer"): its token, or
// NONE.
std::size_t name_word_at(const Scan& s, std::size_t w) {
    if (name_part(s, w)) return w;
    if (!s.word(w) || !s.cap(w) || s.caps(w) || !s.ctx_has(w, CW_INFIX)) return NONE;
    const std::size_t f = parse_infixes(s, w);
    if (f <= w || !s.inline_space(f) || !name_part(s, f + 1) || s.ctx_has(f + 1, CW_INFIX)) return NONE;
    return f + 1;
}

// Capitalised name words from w on the same line, joined by spaces, "&"
// or hyphens, also surnames with their particles; at most `max_words`.
// Returns the end or w.
std::size_t name_run(const Scan& s, std::size_t w, int max_words) {
    std::size_t end = w, i = w;
    for (int n = 0; n < max_words; ++n) {
        i = name_word_at(s, i);
        if (i == NONE) break;
        end = hyphen_end(s, i);
        if (!s.inline_space(end)) break;
        std::size_t k = end + 1;
        if (s.ch(k, U'&') && s.inline_space(k + 1) && name_word_at(s, k + 2) != NONE) k += 2;
        // A new institution begins with its own type word.
        if (s.ctx_has(k, CW_INST_BARE)) break;
        i = k;
    }
    return end;
}

// A region: "Zuid-Kennemerland", "Midden-Nederland", a listed region; two
// joined by "en" ("Noord- en Midden-Limburg"), and a point of the compass
// after one ("Zuid-Holland Noord", "Brabant Zuidoost").
std::size_t region_end(const Scan& s, std::size_t w) {
    if (!s.word(w) || !s.cap(w)) return w;
    std::size_t e = w;
    if (s.ctx_has(w, CW_DIRECTION) && s.ch(w + 1, U'-') && s.word(w + 2) && s.cap(w + 2)) {
        e = hyphen_end(s, w);
    } else if (s.ctx_has(w, CW_DIRECTION) && s.ch(w + 1, U'-') && s.inline_space(w + 2) && s.is(w + 3, "en") &&
               s.inline_space(w + 4) && s.ctx_has(w + 5, CW_DIRECTION) && s.cap(w + 5) && s.ch(w + 6, U'-')) {
        e = region_end(s, w + 5);
        if (e == w + 5) return w;
    } else if (s.ctx_has(w, CW_NOT_PLACE) && !s.lex_has(w, LEX_COUNTRY)) {
        e = hyphen_end(s, w);
    } else {
        return w;
    }
    if (s.inline_space(e) && s.cap(e + 1) && !s.caps(e + 1) && s.ctx_has(e + 1, CW_DIRECTION) &&
        !s.ch(e + 2, U'-') && !(s.inline_space(e + 2) && s.cap(e + 3)))
        e += 2;
    return e;
}

class InstitutionRules {
public:
    InstitutionRules(const Scan& s, std::vector<Candidate>& out, EntityState& st, const RecallTokens& rf)
        : s_(s), out_(out), st_(st), rf_(rf), first_find_(out.size()) {
        mark_tokens(s_, out_, claimed_, Group::institutions, &inst_cover_, st.recall);
    }

    // The marks of all finds so far go to the names pass: until then finds
    // are only added.
    void hand_over() {
        st_.recall.claimed = std::move(claimed_);
        st_.recall.claimed_finds = out_.size();
    }

    void run() {
        drop_headings_and_scales();
        rule_letterhead_organisation();
        rule_letterhead_care_line();
        lower_case_note();
        for (const std::uint32_t w : s_.word_tokens()) {
            const std::size_t i = w;
            const std::uint32_t rf = rf_[i];
            // "<occupation> bij X": the flags of the word after tell first.
            if (rf_.has(i + 2, RW_NAME_PREP) && !(rf & (RW_OCCUPATION | RW_EMPLOYER_LABEL)) && s_.inline_space(i + 1) &&
                (s_.is(i + 2, "bij") || s_.is(i + 2, "voor")) && occupation_word(s_, rf_, i))
                rule_company_employer(i, RW_OCCUPATION);
            if (rf == 0) at_unflagged_word(i);
            else at_flagged_word(i, rf);
        }
        rule_region_extends_institution();
        rule_listed_name_with_branch();
        rule_recall_later_mention();
    }

    // The shapes of the tokens around a word i, read at once: `k` counts
    // from the word (-2 to 5).
    struct Around {
        std::uint64_t run;  // Scan::shape_run(i - 2)
        std::uint8_t shape(int k) const { return std::uint8_t(run >> (8 * (k + 2))); }
        bool cap(int k) const {
            return (shape(k) & (SHAPE_KIND | SHAPE_CAP)) == (std::uint8_t(TokenKind::word) | SHAPE_CAP);
        }
        bool punct(int k) const { return (shape(k) & SHAPE_KIND) == std::uint8_t(TokenKind::punct); }
        // Scan::inline_space(i + k): one space, no line end.
        bool inline_space(int k) const {
            return (shape(k) & (SHAPE_KIND | SHAPE_NEWLINE | SHAPE_LEN1)) == (std::uint8_t(TokenKind::space) | SHAPE_LEN1);
        }
    };

    // A word of no recall list: the cheap marks first, the rules that need a
    // capital two tokens before or after it, the dot or the space after a
    // word for a kind of care, then a capitalised word that no find holds.
    // Each rule is asked only where the shapes around the word let it
    // start: most words of running text are turned away by them.
    [[gnu::always_inline]] void at_unflagged_word(std::size_t i) {
        const Around a{s_.shape_run(i - 2)};
        if (a.punct(-1) && (s_.ch(i - 1, U'(') || s_.ch(i - 1, U'-'))) at_word_after_mark(i);
        if ((a.cap(-2) || a.cap(2)) && at_word_near_capital(i, a)) return;
        if (lower_note_ == 1 && !a.cap(0)) at_lower_case_word(i);
        // A kind of care before a name, or written short before one: no
        // ordinary word ends a sentence there.
        if (a.punct(1)) {
            if (s_.ch(i + 1, U'.') && s_.inline_space(i + 2) && s_.cap(i + 3) && !s_.common(i))
                rule_descriptor_before_brand(i);
        } else if (a.inline_space(1) && (s_.ctx(i) & CW_INST_COMPOUND)) {
            if (a.cap(2) || (a.punct(2) && s_.ch(i + 2, U'('))) rule_descriptor_before_brand(i);
            // "Centrum voor X <place>": a type word and what it is for.
            else if (a.cap(0) && s_.is(i + 2, "voor")) rule_type_word_with_place(i);
        }
        if (a.cap(0) && !claimed_[i]) at_unclaimed_capital(i, a);
    }

    // The rules of at_unflagged_word that need a capital two tokens before
    // or after word i: returns true where the word is done with (a short
    // word before a capital).
    bool at_word_near_capital(std::size_t i, Around a) {
        const std::size_t n = s_.len(i);
        if (a.cap(-2) && n <= 6 && a.inline_space(-1) && legal_form_shape(i)) rule_company_form(i);
        if (!a.cap(2)) return false;
        if (n == 5 && s_.first(i) == U'r' && i >= 2 && a.cap(-2)) rule_organisation_with_region(i);
        if (n <= 4 && s_.caps(i)) rule_club_abbreviation(i);
        if (n > 3) return false;
        if (a.cap(0)) at_capital_article(i);
        else if (s_.is(i, "het")) rule_article_organisation(i);
        return true;
    }

    // A capitalised word of no recall list that no find holds: the rules
    // that look at the words before and after it.
    [[gnu::always_inline]] void at_unclaimed_capital(std::size_t i, Around a) {
        if (s_.ch(i - 2, U',') && a.inline_space(-1)) {
            rule_organisation_after_role(i);
            if (claimed_[i]) return;
        }
        if (a.inline_space(-1) && (s_.ch(i - 2, U'&') || s_.is(i - 2, "en"))) rule_family_firm(i);
        if (s_.len(i) >= 6 && !s_.caps(i) &&
            !s_.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE | LEX_STREET | LEX_MEDICAL_WORD | LEX_COUNTRY))
            rule_inner_capital_in_slot(i);
        if (s_.len(i) == 5 && (s_.first(i) | 0x20) == U'j' && s_.is(i, "jeugd")) rule_youth_and_family(i);
        if (s_.ch(i + 1, U',') || (a.inline_space(1) && (a.cap(2) || (s_.word(i + 2) && s_.len(i + 2) == 1)))) {
            at_capital_before_slot(i);
            if (claimed_[i]) return;
        }
        const std::uint32_t lf = s_.lex_flags(i);
        if (lf == 0 && s_.line_start(i)) rule_line_above_address(i);
        if (s_.len(i) >= 6 && a.cap(2) && !(lf & (LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE | LEX_STREET)) &&
            !s_.caps(i))
            rule_inner_capital_with_region(i);
        if (s_.len(i) >= 10 && lf == 0 && !claimed_[i]) rule_institution_compound(i);
    }

    // A word in lower case in a note written without capitals. Kept out of
    // line.
    [[gnu::noinline]] void at_lower_case_word(std::size_t i) {
        if (claimed_[i]) return;
        if ((s_.is(i, "st") || s_.is(i, "sint")) && (s_.ch(i + 1, U'.') || s_.inline_space(i + 1))) {
            rule_lower_case_saint(i);
            return;
        }
        if (!s_.inline_space(i + 1) || !s_.word(i + 2) || !s_.lower(i + 2)) return;
        const bool type = s_.ctx_has(i, CW_INST_COMPOUND) || rf_.has(i, RW_PLACE_ORG);
        if (s_.len(i) >= 6 && type) {
            rule_lower_case_institution(i);
            if (claimed_[i]) return;
        }
        if (s_.len(i) >= 4 && (s_.lex_flags(i) & LEX_PREFIX)) rule_lower_case_listed(i);
        if (!claimed_[i] && s_.len(i) >= 4 && s_.ctx_has(i + 2, CW_INST_COMPOUND)) rule_lower_case_name_first(i);
    }

    // A word right after an opening bracket or a hyphen: a party after a
    // person's name, or a party or club before an office. Kept out of line.
    [[gnu::noinline]] void at_word_after_mark(std::size_t i) {
        if (s_.ch(i - 1, U'(')) {
            if (s_.cap(i) && !claimed_[i]) rule_party_after_person(i);
            if (!claimed_[i]) rule_provider_in_bracket(i);
        } else if (s_.len(i) >= 4 && s_.word(i - 2) && s_.cap(i - 2)) {
            rule_party_before_office(i, i - 2);
        } else if (s_.len(i) >= 4 && s_.number(i - 2) && s_.word(i - 3) && s_.cap(i - 3) && (s_.caps(i - 3) || s_.len(i - 3) == 1)) {
            rule_party_before_office(i, i - 3);  // "D66-woordvoerder", "JA21-Kamerlid"
        }
    }

    // Whether word i may open a legal form by its first letter and length
    // (a single letter before a dot, or the length of a listed form with
    // that first letter): most words are turned away here.
    bool legal_form_shape(std::size_t i) const {
        // Per first letter and length, the second letters of the forms.
        struct Table {
            std::array<std::array<std::uint32_t, 8>, 26> second{};
        };
        static const Table table = [] {
            Table t;
            for (std::string_view f : LEGAL_FORMS)
                if (f.size() >= 2 && f.size() < 8 && f[1] >= 'a' && f[1] <= 'z')
                    t.second[static_cast<std::size_t>(f[0] - 'a')][f.size()] |= 1u << (f[1] - 'a');
            return t;
        }();
        const char32_t f = s_.first(i) | 0x20;
        if (f < U'a' || f > U'z' || !s_.ascii(i)) return false;
        const std::size_t n = s_.len(i);
        if (n == 1) return s_.ch(i + 1, U'.') && s_.cap(i);
        const std::uint32_t seconds = table.second[f - U'a'][n];
        if (seconds == 0) return false;
        const char32_t c = s_.doc.text()[s_.start_of(i) + 1] | 0x20;
        return c >= U'a' && c <= U'z' && ((seconds >> (c - U'a')) & 1u);
    }

    // A short word with a capital before a capitalised word: "De" and
    // "Het" that may open a name. Kept out of line.
    [[gnu::noinline]] void at_capital_article(std::size_t i) {
        if (!(s_.is(i, "de") || s_.is(i, "het"))) return;
        if (rf_.has(i + 2, RW_INSURER_HEAD)) rule_insurer_with_article(i);
        if (s_.inline_space(i + 1) && (s_.ch(i + 3, U',') || s_.inline_space(i + 3)))
            rule_article_name_before_branch(i);
        if (s_.is(i, "het")) rule_article_organisation(i);
        rule_named_residence(i);
    }

    // A capitalised word in no list before a comma or a capital: the
    // rules that look at what follows it. Kept out of line.
    [[gnu::noinline]] void at_capital_before_slot(std::size_t i) {
        // "Gezinsteam X", "Ouder- en Kindteam X", "Dierenambulance X",
        // "Steunpunt X": a team or a service named after its place.
        if (s_.len(i) >= 8 && s_.inline_space(i + 1) && s_.cap(i + 2) && service_compound(i)) {
            rule_type_word_with_place(i);
            if (claimed_[i]) return;
        }
        if (s_.inline_space(i + 1) && s_.cap(i + 2) && mosque_word(i)) {
            rule_mosque_congregation(i);
            if (claimed_[i]) return;
        }
        if (s_.ch(i + 1, U',') || (s_.word(i + 2) && s_.len(i + 2) == 1)) rule_organisation_before_branch(i);
        if (s_.len(i) >= 8 && s_.inline_space(i + 1) && s_.cap(i + 2) && !claimed_[i])
            rule_watch_or_post_with_place(i);
    }

    // A compound of a service or a team (SERVICE_ENDINGS) with a part of
    // more than three letters before the ending; a point of help
    // ("Steunpunt") also alone.
    // Decided once per distinct word.
    bool service_compound(std::size_t i) const {
        return service_memo_(s_, i, [this](std::size_t w) {
            for (std::string_view e : SERVICE_ENDINGS)
                if (ends_with(s_, w, e, 3) || (e.size() >= 8 && e.ends_with("punt") && s_.is(w, e))) return true;
            return false;
        });
    }
    // A word for a mosque: Dutch, Turkish and Arabic ("Moskee", "Camii",
    // "Mescidi", "Masjid"). Decided once per distinct word.
    bool mosque_word(std::size_t i) const {
        return mosque_memo_(s_, i, [this](std::size_t w) {
            return s_.is(w, "moskee") || s_.is(w, "camii") || s_.is(w, "cami") || s_.is(w, "camisi") ||
                   s_.is(w, "mescidi") || s_.is(w, "masjid") || s_.is(w, "masdjid");
        });
    }
    mutable WordMemo service_memo_, mosque_memo_;
    // Rule mosque_congregation: "Moskee X", "moskee Al X", "X Camii Y": a
    // mosque's congregation, its type word first with its name (a place
    // in it too), or a name and a Turkish or Arabic type word with the
    // town after it. A name before "Moskee" names the building, a place
    // of the places' rules ("X Moskee").
    void rule_mosque_congregation(std::size_t i) {
        const std::size_t j = i + 2;
        // "Moskee Al X", "Masjid El-X": the Arabic article opens the name.
        const bool article = (s_.is(j, "al") || s_.is(j, "el") || s_.is(j, "an") || s_.is(j, "as")) &&
                             (s_.inline_space(j + 1) || s_.ch(j + 1, U'-')) && s_.word(j + 2) && s_.cap(j + 2);
        const std::size_t n = article ? j + 2 : j;
        if ((claimed_[j] & HELD) || s_.caps(n) || s_.ctx_has(n, CW_NOT_ORG & ~(CW_INFIX | CW_NOT_PLACE | CW_DIRECTION)))
            return;
        std::size_t a = i;
        if (!s_.is(i, "moskee") && i >= 2 && s_.inline_space(i - 1) && s_.word(i - 2) && s_.cap(i - 2) &&
            !s_.caps(i - 2) && !(claimed_[i - 2] & HELD) && !s_.ctx_has(i - 2, CW_NOT_ORG)) {
            a = i - 2;
            if (a >= 2 && s_.inline_space(a - 1) && s_.word(a - 2) && s_.cap(a - 2) && !s_.caps(a - 2) &&
                !(claimed_[a - 2] & HELD) && !s_.ctx_has(a - 2, CW_NOT_ORG))
                a -= 2;
            const std::size_t te = town_after(i + 1);
            if (te != NONE) add(__func__, a, te, true);
            return;
        }
        if (!s_.cap(i) && !s_.lower(i)) return;
        add(__func__, i, article ? name_run(s_, n, 2) : name_run(s_, j, 3), true);
    }

    // A word of the recall lists: the rules its flags name.
    void at_flagged_word(std::size_t i, std::uint32_t rf) {
        if (s_.ch(i - 1, U'(') || s_.ch(i - 1, U'-')) at_word_after_mark(i);
        if (lower_note_ == 1 && !s_.cap(i) && (rf & RW_PLACE_ORG)) at_lower_case_word(i);
        if ((rf & RW_ON_BEHALF) && s_.is(i, "namens")) rule_on_behalf_organisation(i);
        if ((rf & RW_ON_BEHALF) && s_.is(i, "via")) rule_via_organisation(i);
        if ((rf & RW_ITEM_LABEL) && s_.len(i) == 4 && s_.lower(i) && s_.is(i, "team")) rule_adjective_team_with_name(i);
        if (rf & RW_INST_AFTER) rule_context_organisation(i);
        if (rf & RW_CARE_VERB) {
            rule_care_context_organisation(i);
            if (s_.ch(i + 2, U'|') || s_.ch(i + 1, U'|')) rule_creditor_table(i);
        }
        if (rf & RW_ORG_TYPE) rule_extra_type_word_organisation(i);
        // "CJG Almere-Haven": a body that is also a type written short takes
        // its name or region first.
        if ((rf & RW_PUBLIC_BODY) && (rf & RW_FLEMISH_TYPE) && s_.caps(i) && !claimed_[i])
            rule_flemish_type_abbreviation(i);
        if (rf & RW_PUBLIC_BODY) rule_public_body(i);
        if ((rf & RW_INSURER_HEAD) && !claimed_[i] && (s_.cap(i) || !s_.is(i, "de"))) rule_insurer_name(i);
        if ((rf & RW_PLACE_ORG) && s_.len(i) == 2 && s_.caps(i)) rule_club_abbreviation(i);
        if ((rf & RW_PLACE_ORG) && !claimed_[i]) rule_type_word_with_place(i);
        if (rf & RW_LOCAL_BODY) {
            rule_church_congregation(i);
            rule_municipality_as_payer(i);
        }
        if ((rf & RW_NAME_PREP) && s_.cap(i + 2) && s_.is(i, "en")) rule_organisation_in_list(i);
        if ((rf & RW_COMPANY) && s_.cap(i) && !s_.caps(i) && !claimed_[i]) rule_company_name(i);
        if (rf & (RW_OCCUPATION | RW_EMPLOYER_LABEL)) rule_company_employer(i, rf);
        if ((rf & RW_FLEMISH_TYPE) && s_.is(i, "vzw") && s_.inline_space(i - 1)) rule_company_form(i);
        if ((rf & RW_FLEMISH_TYPE) && (s_.caps(i) || s_.is(i, "vzw")) && !claimed_[i])
            rule_flemish_type_abbreviation(i);
        if ((rf & (RW_CARE_TYPE | RW_PLACE_ORG | RW_ORG_TYPE | RW_EMPLOYER_LABEL)) && s_.inline_space(i + 1))
            rule_descriptor_before_brand(i);
        if ((rf & RW_CARE_TYPE) && s_.cap(i) && !s_.caps(i)) rule_name_with_care_type(i);
        else if ((rf & RW_CARE_TYPE) && !s_.cap(i) && i >= 2 && s_.cap(i - 2)) rule_name_before_care_word(i);
        if ((rf & RW_CARE_TYPE) && s_.ch(i + 2, U'(') && s_.inline_space(i + 1, 3)) rule_care_name_in_bracket(i);
    }

    // "de thuiszorg (Cordaan)": in a bracket after a kind of care the first
    // word of a listed organisation of that care ("Cordaan Thuiszorg").
    void rule_care_name_in_bracket(std::size_t i) {
        const std::size_t j = i + 3;
        if (!s_.word(j) || !s_.cap(j) || !s_.ch(j + 1, U')') || claimed_[j]) return;
        if (listed_care_organisation(s_, j, i)) add(__func__, j, j + 1);
    }

private:
    const Scan& s_;
    std::vector<Candidate>& out_;
    EntityState& st_;
    const RecallTokens& rf_;
    std::size_t first_find_;  // the first find of these rules in out_
    // Per token: CLAIMED where any find holds it, HELD where a find that is
    // no place holds it (a municipality may take its town into its span).
    std::vector<std::uint8_t> claimed_;
    // Per token: 1 + the index of the first institution find over it, or 0.
    std::vector<std::uint32_t> inst_cover_;
    // Per token: 1 + the index of the institution range in st_ that ends
    // before it, or 0; made on first need.
    std::vector<std::uint32_t> range_ending_;

    // The institution range of st_ that ends before token `end`, moved to
    // end before `new_end`.
    void move_range_end(std::size_t end, std::size_t new_end) {
        if (range_ending_.empty()) {
            range_ending_.assign(s_.size() + 1, 0);
            for (std::size_t r = 0; r < st_.institutions.size(); ++r) {
                const std::size_t e = st_.institutions[r].second;
                if (e <= s_.size() && range_ending_[e] == 0) range_ending_[e] = static_cast<std::uint32_t>(r + 1);
            }
        }
        if (end > s_.size() || range_ending_[end] == 0) return;
        const std::uint32_t r = range_ending_[end];
        st_.institutions[r - 1].second = new_end;
        range_ending_[end] = 0;
        if (new_end <= s_.size() && range_ending_[new_end] == 0) range_ending_[new_end] = r;
    }
    // The institution range of st_ that ends before token `end` and starts
    // at token `start`, moved to start at `new_start`.
    void move_range_start(std::size_t end, std::size_t start, std::size_t new_start) {
        move_range_end(end, end);  // makes the index on first need
        if (end > s_.size() || range_ending_[end] == 0) return;
        auto& r = st_.institutions[range_ending_[end] - 1];
        if (r.first == start) r.first = new_start;
    }

    bool free(std::size_t a, std::size_t b, bool over_places = false) {
        // Tokens held by finds other than places: a municipality may take
        // its town into its span, nothing else. Made on first need.
        const std::uint8_t bit = over_places ? HELD : CLAIMED;
        for (std::size_t t = a; t < b; ++t)
            if (claimed_[t] & bit) return false;
        return true;
    }
    void add(const char* rule, std::size_t a, std::size_t b, bool over_places = false) {
        if (b <= a || b > s_.size() || !free(a, b, over_places)) return;
        emit(s_, out_, a, b, Group::institutions, rule);
        st_.recall.find_tokens.resize(out_.size() - 1, NO_TOKEN);
        st_.recall.find_tokens.push_back(static_cast<std::uint32_t>(a));
        st_.institutions.push_back({a, b});
        if (!range_ending_.empty() && range_ending_[b] == 0)
            range_ending_[b] = static_cast<std::uint32_t>(st_.institutions.size());
        for (std::size_t t = a; t < b; ++t)
            if (inst_cover_[t] == 0) inst_cover_[t] = static_cast<std::uint32_t>(out_.size());
        for (std::size_t t = a; t < b; ++t) claimed_[t] = CLAIMED | HELD;
    }

    std::size_t after_space(std::size_t i) const { return s_.inline_space(i + 1, 3) ? i + 2 : NONE; }

    // "crisisdienst X", "FACT-team (van) X", "poli X", "opname X".
    void rule_context_organisation(std::size_t i) {
        std::size_t t = i;
        if (s_.is(i, "fact")) {
            if (!(s_.ch(i + 1, U'-') && s_.word(i + 2) && s_.is(i + 2, "team"))) return;
            t = i + 2;
        }
        std::size_t j = after_space(t);
        if (j == NONE) return;
        // "poli Kinder- en Jeugdzorg": the first part of a compound cut short.
        if (s_.ch(j + 1, U'-') && !s_.word(j + 2)) return;
        bool joined = true;
        if (s_.word(j) && (s_.is(j, "van") || s_.is(j, "bij")) && !s_.cap(j)) {
            j = after_space(j);
            if (j == NONE) return;
            joined = false;
        }
        // A surname may name an organisation here ("poli Mesdag"), a given
        // name may not.
        const bool surname_only = s_.lex_has(j, LEX_SURNAME) && !s_.lex_has(j, LEX_FIRST_NAME | LEX_PLACE) &&
                                  !s_.common(j) && s_.cap(j) && s_.len(j) >= 3 && !s_.ctx_has(j, CW_NOT_ORG);
        const bool crisis = joined && (s_.is(i, "crisisdienst") || s_.is(i, "crisisteam"));
        if (!org_word(s_, j) && !surname_only) return;
        // Rule service_word_in_span: "crisisdienst X", "poli X" name the
        // service of X and are one span; a listed X stands alone.
        if (joined && !s_.lex_has(j, LEX_INSTITUTION | LEX_PREFIX) &&
            (crisis || s_.is(i, "poli") || s_.is(i, "polikliniek") || s_.is(i, "wijkteam"))) {
            add("rule_service_word_in_span", adjective_start(i), hyphen_end(s_, j));
            return;
        }
        add(__func__, j, hyphen_end(s_, j));
    }

    // The end of a legal form of a company at word t, or t: a listed form
    // as one word ("BV", "bvba") or as single letters with dots ("B.V.",
    // "v.o.f."), the last dot inside.
    std::size_t legal_form_end(std::size_t t) const {
        if (!s_.word(t) || !s_.ascii(t)) return t;
        if (s_.len(t) == 1) {
            if (!s_.ch(t + 1, U'.')) return t;
            std::string k;
            std::size_t e = t;
            while (k.size() < 5 && s_.word(e) && s_.len(e) == 1 && s_.ascii(e)) {
                k += static_cast<char>(s_.first(e) | 0x20);
                if (!s_.ch(e + 1, U'.')) {
                    ++e;
                    break;
                }
                e += 2;
            }
            if (k.size() < 2) return t;
            for (std::string_view f : LEGAL_FORMS)
                if (k == f) return e;
            return t;
        }
        for (std::string_view f : LEGAL_FORMS) {
            if (!s_.is(t, f)) continue;
            for (std::string_view d : LEGAL_FORMS_DOTTED_ONLY)
                if (d == f) return t;
            return t + 1;
        }
        return t;
    }

    // The first word of a company's name that ends at word `last`: up to
    // six capitalised words back on the line, with the particles of a
    // surname between them ("Gebr. van der Wiel"), "&" between partners
    // and "Gebr." or "Fa." before them. A title, label, month or role ends
    // the walk; an ordinary word that opens the sentence is left out.
    // Returns NONE when no name stands there.
    std::size_t company_name_begin(std::size_t last) const {
        std::size_t a = NONE, w = last;
        for (int n = 0; n < 6; ++n) {
            std::size_t f = w;
            while (f >= 2 && s_.ch(f - 1, U'-') && s_.word(f - 2)) f -= 2;
            if (!s_.word(f) || (claimed_[f] & HELD)) break;
            if (s_.cap(f)) {
                if (!s_.ctx_has(f, CW_INFIX) &&
                    s_.ctx_has(f, CW_TITLE | CW_COURTESY | CW_LABEL | CW_MONTH_DAY | CW_RELATION | CW_ROLE |
                                      CW_FUNCTION | CW_PLACE_PREP))
                    break;
                if (s_.lex_has(f, LEX_COUNTRY) || s_.ch(f + 1, U':')) break;
            } else if (a == NONE || !surname_particle(f)) {
                break;
            }
            a = f;
            if (s_.line_start(f) || !s_.inline_space(f - 1)) break;
            std::size_t p = f - 2;
            if (s_.ch(p, U'&') && s_.inline_space(p - 1)) {
                p -= 2;
            } else if (s_.ch(p, U'.') && (s_.is(p - 1, "gebr") || s_.is(p - 1, "fa"))) {
                a = p - 1;
                break;
            }
            w = p;
        }
        // The walk may end on particles or an ordinary word opening the
        // sentence ("Daarna Jansen BV gebeld").
        while (a != NONE && a < last && (!s_.cap(a) || ((s_.sentence_start(a) || s_.line_start(a)) && s_.plain(a) &&
                                                         !s_.ctx_has(a, CW_INFIX))))
            a = s_.next(a);
        if (a == NONE || a > last || !s_.cap(a)) return NONE;
        // An article alone is no name.
        if (a == last && (s_.func(a) || s_.len(a) < 2)) return NONE;
        return a;
    }
    bool surname_particle(std::size_t w) const {
        for (std::string_view k : {"van", "de", "der", "den", "het", "ter", "ten", "te", "vd", "'t"})
            if (s_.is(w, k)) return true;
        return false;
    }

    // The institution find over [., end_of(last)] or over token `form`
    // takes the tokens up to `e` in. Returns whether one did.
    bool extend_find_to(std::size_t last, std::size_t form, std::size_t e) {
        std::uint32_t c = inst_cover_[form];
        if (c == 0) c = inst_cover_[last];
        if (c == 0) return false;
        Candidate& cand = out_[c - 1];
        if (cand.end < s_.end_of(last) || cand.end > s_.end_of(e - 1)) return false;
        const std::size_t old_end = s_.doc.token_at(cand.end - 1) + 1;
        if (!free(old_end, e, true)) return false;
        cand.end = s_.end_of(e - 1);
        for (std::size_t t = old_end; t < e; ++t) claimed_[t] = CLAIMED | HELD;
        move_range_end(old_end, e);
        return true;
    }

    // Rule company_form: "Brouwer Schoonmaak B.V.", "Hendriks BV", "Den
    // Achterhoek vzw", "Transportbedrijf Gebr. Wiel B.V.": a legal form
    // after capitalised words closes the name of a company and is inside
    // its span; a find that ends before the form, or inside it, takes it
    // in. Single letters with dots before a capitalised word are initials
    // ("Jan B.V. Smit").
    void rule_company_form(std::size_t t) {
        const std::size_t e = legal_form_end(t);
        if (e == t || !s_.word(t - 2)) return;
        if (s_.len(t) == 1 && s_.inline_space(e) && s_.cap(e + 1)) return;
        const std::size_t last = t - 2;
        if (extend_find_to(last, t, e)) return;
        const std::size_t a = company_name_begin(last);
        if (a == NONE) return;
        add(__func__, a, e, true);
    }

    // Rule family_firm: "Smits & Zonen", "Bakker & Zn.", "Vos en Zonen": a
    // name, "&" or "en" and a word that closes a family firm's or a
    // partnership's name. After "en" the name is no ordinary word ("Vader
    // en Zoon").
    void rule_family_firm(std::size_t i) {
        bool tail = false;
        for (std::string_view k : FAMILY_FIRM_TAILS)
            if (s_.is(i, k)) tail = true;
        if (!tail || claimed_[i] || !s_.inline_space(i - 3)) return;
        const bool ampersand = s_.ch(i - 2, U'&');
        const std::size_t last = i - 4;
        if (!s_.word(last) || !s_.cap(last) || (!ampersand && s_.common(last))) return;
        std::size_t e = i + 1;
        if (s_.is(i, "zn") && s_.ch(e, U'.')) ++e;
        if (extend_find_to(last, i, e)) return;
        const std::size_t a = company_name_begin(last);
        if (a == NONE) return;
        add(__func__, a, e, true);
    }

    // "ligt in het Bonifatius", "naar het Wilhelmina": one capitalised word
    // after a preposition and "het". Persons and towns take no article, so
    // a word that is no ordinary word, place, region, street, language or
    // term of medicine names an institution, also a person's name.
    void rule_article_organisation(std::size_t i) {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || s_.cap(p) || s_.cap(i) || !s_.inline_space(i + 1)) return;
        if (!(s_.is(p, "in") || s_.is(p, "naar") || s_.is(p, "uit") || s_.is(p, "vanuit") || s_.is(p, "bij") ||
              s_.is(p, "via")))
            return;
        const std::size_t j = i + 2;
        if (!s_.word(j) || s_.caps(j) || s_.len(j) < 4 || claimed_[j] || rf_[j] != 0) return;
        if (s_.common(j) || s_.ctx(j) != 0) return;
        if (s_.lex_has(j, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_EPONYM | LEX_STREET))
            return;
        const std::size_t e = hyphen_end(s_, j);
        // A longer name is left to the rules for names of several words.
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1)) return;
        add(__func__, j, e);
    }

    // "HulpWerk Zuid-Holland", "ZorgPunt Westfriesland": one word in no list
    // with a capital inside it, as organisations write their names, and the
    // region or place it serves.
    void rule_inner_capital_with_region(std::size_t i) {
        if (claimed_[i] || s_.caps(i) || !s_.inline_space(i + 1)) return;
        if (s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) return;
        const Text& text = s_.doc.text();
        const std::size_t a = s_.start_of(i), b = s_.end_of(i);
        bool inner = false;
        // A capital after a lower-case letter, not as in "McBride" or "DeVries".
        for (std::size_t c = a + 3; c < b && !inner; ++c)
            if (is_uppercase_letter(text[c]) && !is_uppercase_letter(text[c - 1])) inner = true;
        if (!inner || s_.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE | LEX_STREET)) return;
        const std::size_t w = i + 2;
        std::size_t e = region_end(s_, w);
        // "Zuidoost-Brabant", "Noordwest-Veluwe": a point of the compass
        // written as one word before the hyphen.
        if (e == w && s_.word(w) && s_.cap(w) && s_.ch(w + 1, U'-') && s_.word(w + 2) && s_.cap(w + 2))
            for (std::string_view d : {"noord", "zuid", "oost", "west", "midden"})
                if (s_.key(w).substr(0, d.size()) == d && s_.len(w) <= 10) e = hyphen_end(s_, w);
        if (e == w && s_.lex_has(w, LEX_PLACE) && !s_.lex_has(w, LEX_COUNTRY) && !s_.caps(w)) e = hyphen_end(s_, w);
        if (e == w) return;
        add(__func__, i, e, true);
    }

    // "namens Horizonta", "Namens de Wielewaal,": one word in no list after
    // "namens" in a letter's sign-off or in a sentence.
    void rule_on_behalf_organisation(std::size_t i) {
        std::size_t j = after_space(i);
        if (j == NONE) return;
        if (s_.word(j) && !s_.cap(j) && (s_.is(j, "de") || s_.is(j, "het"))) {
            j = after_space(j);
            if (j == NONE) return;
        }
        if (!org_word(s_, j) || s_.lex_flags(j) != 0 || claimed_[j] || s_.ctx(j) != 0) return;
        const std::size_t e = hyphen_end(s_, j);
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1)) return;
        add(__func__, j, e);
    }

    // A line that holds one or two capitalised words in no list, right above
    // an address: the organisation of a letterhead or a signature block
    // ("Horizonta" above "Kerkpad 4"). The address line opens with a street and its
    // number, a postal code or "Postbus".
    void rule_line_above_address(std::size_t i) {
        std::size_t e = i + 1;
        if (!org_word(s_, i) || s_.lex_flags(i) != 0 || s_.ctx(i) != 0 || rf_[i] != 0) return;
        // "INZETADRES", "BEZOEKADRES": a heading in capitals made of words.
        if (s_.caps(i) && ordinary_compound(s_, i)) return;
        e = hyphen_end(s_, i);
        if (s_.inline_space(e) && ((org_word(s_, e + 1) && s_.lex_flags(e + 1) == 0) ||
                                   (s_.cap(e + 1) && s_.ctx_has(e + 1, CW_DIRECTION))))
            e = hyphen_end(s_, e + 1);
        // Nothing else on the line.
        if (e >= s_.size() || !s_.doc.is_space(e) || !(s_.shape(e) & SHAPE_NEWLINE)) return;
        const std::size_t n = e + 1;
        if (n >= s_.size() || !s_.line_start(n)) return;
        const bool street = s_.word(n) && s_.cap(n) && s_.inline_space(n + 1) && s_.number(n + 2);
        const bool postbus = s_.word(n) && s_.is(n, "postbus") && s_.inline_space(n + 1) && s_.number(n + 2);
        const bool postcode = s_.number(n) && s_.len(n) == 4 && s_.inline_space(n + 1) && s_.word(n + 2) &&
                              s_.caps(n + 2) && s_.len(n + 2) == 2;
        if (!street && !postbus && !postcode) return;
        add(__func__, i, e);
    }

    // "een woonvorm van Het Lichtbaken", "dagbesteding bij De Hoeksteen": an
    // article with a capital inside a sentence after a place of care and
    // "van" or "bij" opens a name. "Het" opens a town's name almost never,
    // so a place of that name counts here; after "De" a place does not.
    void rule_named_residence(std::size_t i) {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || !(s_.is(p, "van") || s_.is(p, "bij"))) return;
        const std::size_t q = s_.prev(p);
        if (q == NONE || !s_.word(q) || s_.cap(q)) return;
        if (!s_.ctx_has(q, CW_INST_COMPOUND) && !care_home_word(q)) return;
        const std::size_t j = i + 2;
        if (!s_.inline_space(i + 1) || !s_.word(j) || s_.caps(j) || s_.ctx_has(j, CW_NOT_ORG)) return;
        if (s_.lex_has(j, LEX_FIRST_NAME | LEX_COUNTRY)) return;
        if (s_.is(i, "de") && s_.lex_has(j, LEX_PLACE)) return;
        const std::size_t e = hyphen_end(s_, j);
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1)) return;
        add(__func__, i, e, true);
    }
    bool care_home_word(std::size_t w) const {
        for (std::string_view k : {"woonvorm", "woongroep", "woonvoorziening", "instelling", "dagbesteding",
                                   "woonlocatie", "zorglocatie", "opvang", "nachtopvang", "logeerhuis"})
            if (s_.is(w, k)) return true;
        return false;
    }

    // Rule via_organisation: "werkt via Randolia (interim)", "groeipakket
    // via Kidslim", "gezinszorg via h-zorg": after work, a benefit, a kind
    // of care or help, "via" and the organisation that gives it; a word
    // in no list, an ordinary word with a capital or a coined name with a
    // short prefix in lower case ("t-zorg").
    void rule_via_organisation(std::size_t i) {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || !via_context(p)) return;
        std::size_t j = after_space(i);
        if (j == NONE) return;
        if (s_.word(j) && !s_.cap(j) && (s_.is(j, "de") || s_.is(j, "het"))) {
            j = after_space(j);
            if (j == NONE) return;
        }
        if (claimed_[j] & HELD) return;
        if (const std::size_t e = prefixed_care_name_end(j); e > j) {
            add(__func__, j, e);
            return;
        }
        if (lower_slot_word(j)) {
            add(__func__, j, j + 1);
            return;
        }
        // "groeipakket via Fons": after a benefit the payer, also a given
        // name or a place.
        if (benefit_word(p) && slot_name_word_over_place(j) && !(s_.inline_space(j + 1) && s_.cap(j + 2)) &&
            !s_.ch(j + 1, U'-') && !s_.ch(j + 2, U'(')) {
            add(__func__, j, j + 1, true);
            return;
        }
        if (claimed_[j]) return;
        if (!org_word(s_, j) && !slot_word(j)) return;
        if (s_.ch(j + 1, U'-') && s_.lower(j + 2)) return;
        // "via WhatsApp": an app or a program is how, not who.
        if (non_organisation(j)) return;
        // A longer name, or the kind of care after it ("via Doriva
        // thuiszorg"), is left to the rules for those.
        if (s_.inline_space(j + 1) && s_.word(j + 2) && (s_.cap(j + 2) || rf_.has(j + 2, RW_CARE_TYPE))) return;
        add(__func__, j, hyphen_end(s_, j));
    }
    bool benefit_word(std::size_t p) const {
        for (std::string_view k : BENEFIT_WORDS)
            if (s_.is(p, k)) return true;
        return false;
    }
    // A capitalised word that may name an organisation in a slot, also a
    // given name, found as a place already or not.
    bool slot_name_word_over_place(std::size_t w) const {
        if (!s_.word(w) || (claimed_[w] & HELD)) return false;
        if (!s_.cap(w) || s_.caps(w) || s_.len(w) < 3 || rf_[w] != 0) return false;
        if (s_.ctx_has(w, CW_NOT_ORG) || s_.ch(w + 1, U':')) return false;
        // A town alone pays as "gemeente X"; a given name that is a place too
        // may name a fund.
        if (s_.lex_has(w, LEX_PLACE) && !s_.lex_has(w, LEX_FIRST_NAME)) return false;
        return !s_.lex_has(w, LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_EPONYM | LEX_PLACE_ABROAD | LEX_FREQUENT_WORD);
    }
    // In a note written without capitals, a word in no list in a slot that
    // only an organisation fills ("werkt bij zorgkracht", "hulp via
    // thuishulpo").
    bool lower_slot_word(std::size_t j) const {
        if (lower_note_ != 1 || !s_.lower(j) || s_.len(j) < 4 || claimed_[j]) return false;
        // A coined compound of a type will do ("lunetzorg"), not a type itself.
        if (s_.lex_flags(j) != 0 || (s_.ctx(j) & ~(CW_INST_COMPOUND | CW_STREET_SUFFIX)) != 0 ||
            s_.ctx_has(j, CW_INST_BARE) || rf_[j] != 0 || s_.ch(j + 1, U'-') || s_.ch(j - 1, U'-'))
            return false;
        return !drug_ending(s_, j);
    }
    bool via_context(std::size_t p) const {
        if (rf_.has(p, RW_CARE_VERB | RW_CARE_TYPE | RW_PAYER | RW_OCCUPATION)) return true;
        for (std::string_view e : {"zorg", "hulp", "huishouding", "begeleiding", "ondersteuning", "werk"})
            if (s_.is(p, e) || ends_with(s_, p, e, 0)) return true;
        return false;
    }
    // The end of a coined name of care with a short prefix in lower case at
    // word j ("h-zorg", "t-Zorg", "i-Hulp"), or j.
    std::size_t prefixed_care_name_end(std::size_t j) const {
        if (!s_.word(j) || !s_.lower(j) || s_.len(j) > 2 || !s_.ch(j + 1, U'-') || !s_.word(j + 2)) return j;
        for (std::string_view e : {"zorg", "hulp", "care", "thuiszorg", "zorggroep"})
            if (s_.is(j + 2, e) || ends_with(s_, j + 2, e, 0)) return hyphen_end(s_, j + 2);
        return j;
    }

    // Whether word w is written like a brand: a capital inside it after at
    // least three letters, the first of a part in lower case ("WoonGoed",
    // "VluchtelingenWerk"); not after a particle ("VanDijk", "McBride"), not
    // a single capital at the end ("DigiD"), no app or program, no drug or
    // device ("NovoRapid", "FlexPen").
    // The offset of the capital inside word w that makes it look like a
    // brand, or 0.
    std::size_t inner_capital_at(std::size_t w) const {
        const Text& text = s_.doc.text();
        const std::size_t a = s_.start_of(w), b = s_.end_of(w);
        for (std::size_t c = a + 3; c + 1 < b; ++c)
            if (is_uppercase_letter(text[c]) && !is_uppercase_letter(text[c - 1]) && !is_uppercase_letter(text[c + 1]))
                return c;
        // "WIJstad", "ZORGpunt": a part in capitals of two to four letters,
        // then a part in lower case of four or more; the offset of the
        // lower-case part.
        std::size_t c = a;
        while (c < b && is_uppercase_letter(text[c])) ++c;
        if (c - a < 2 || c - a > 4 || b - c < 4) return 0;
        for (std::size_t d = c; d < b; ++d)
            if (!is_letter(text[d]) || is_uppercase_letter(text[d])) return 0;
        return c;
    }
    bool brand_word(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.len(w) < 6) return false;
        const std::size_t a = s_.start_of(w);
        const std::size_t inner = inner_capital_at(w);
        if (inner == 0) return false;
        const std::string k = s_.key(w);
        const std::string_view head = std::string_view(k).substr(0, inner - a);
        const std::string_view tail = std::string_view(k).substr(inner - a);
        for (std::string_view p : {"van", "vander", "vanden", "vande", "mac", "der", "den", "ter", "ten", "del", "della"})
            if (head == p) return false;
        for (std::string_view t : INNER_CAPITAL_DEVICE_TAILS)
            if (tail == t) return false;
        for (std::string_view n : INNER_CAPITAL_NON_ORGANISATIONS)
            if (k == n) return false;
        return !s_.lex_has(w, LEX_MEDICAL_WORD);
    }
    bool non_organisation(std::size_t w) const {
        if (s_.len(w) < 6 || inner_capital_at(w) == 0) return false;
        const std::string k = s_.key(w);
        for (std::string_view n : INNER_CAPITAL_NON_ORGANISATIONS)
            if (k == n) return true;
        return false;
    }

    // Rule inner_capital_in_slot: "woning van WoonGoed", "begeleider
    // VluchtelingenWerk", "mw. Smit (ZorgPlus)", "Werkgever: FlitsMaal": a
    // word written like a brand after a preposition of belonging or
    // contact, a role, a label or an opening bracket names an
    // organisation.
    void rule_inner_capital_in_slot(std::size_t i) {
        if ((s_.ctx(i) & ~CW_STREET_SUFFIX) != 0 || (s_.ch(i + 1, U'-') && s_.word(i + 2)) || s_.ch(i - 1, U'-')) return;
        if (inner_capital_at(i) == 0) return;
        const std::size_t p = s_.prev(i);
        if (p == NONE) return;
        // In brackets the word stands alone ("(ZorgPlus)", "(ZorgPlus, ...)"),
        // not before the score of a test ("(ScreeLing fonologie 18/24)").
        bool slot = (s_.ch(p, U'(') && (s_.ch(i + 1, U')') || s_.ch(i + 1, U','))) || s_.ch(p, U':');
        // After a preposition, also with an article between ("in de X").
        // There the word is written in camel case ("KunstHal"), not with
        // an abbreviation in capitals before a word ("de CTscan").
        std::size_t q = p;
        if (s_.word(q) && !s_.cap(q) && (s_.is(q, "de") || s_.is(q, "het")) && s_.prev(q) != NONE &&
            s_.len(i) >= 2 && !is_uppercase_letter(s_.doc.text()[s_.start_of(i) + 1]))
            q = s_.prev(q);
        if (!slot && s_.word(q) && !s_.cap(q))
            for (std::string_view k :
                 {"bij", "via", "vanuit", "namens", "door", "van", "voor", "aan", "naar", "in", "op", "uit"})
                if (s_.is(q, k)) slot = true;
        if (!slot && s_.word(p) &&
            (s_.ctx_has(p, CW_ROLE | CW_LABEL | CW_ROLE_SUFFIX) || rf_.has(p, RW_EMPLOYER_LABEL | RW_ROLE_WORD | RW_OCCUPATION)))
            slot = true;
        // "F. Ploeg, ouderenadviseur X": a role in lower case after a name
        // and a comma in a list of staff.
        if (!slot && s_.word(p) && s_.lower(p) && s_.len(p) >= 6) {
            const std::size_t c = s_.prev(p);
            slot = c != NONE && s_.ch(c, U',') && s_.prev(c) != NONE && s_.cap(s_.prev(c));
        }
        if (!slot || !brand_word(i)) return;
        // "omgezet naar NovoMix": after "naar" only where no number follows.
        if (s_.is(p, "naar") && s_.inline_space(i + 1) && s_.number(i + 2)) return;
        add(__func__, i, i + 1);
    }

    // Word w and the kind of care at i after it are a listed name ("thuiszorg
    // (Aafje)" for "Aafje Thuiszorg").
    bool listed_with_kind(std::size_t w, std::size_t i) {
        if (!s_.lex_has(w, LEX_PREFIX)) return false;
        key_.clear();
        s_.key_into(w, key_);
        key_ += ' ';
        s_.key_into(i, key_);
        return (s_.lex.lookup(key_) & LEX_INSTITUTION) != 0;
    }

    // Rule descriptor_before_brand: "gezinszorg Familiehulp", "thuiszorg
    // ZorgThuis", "wijkverpl. Carinova", "de thuiszorg (Aafje)": a kind of
    // care in lower case, or written short with a dot, before the name of
    // the organisation that gives it; the kind stays outside. After the
    // full word the name is written like a brand or ends in a type of
    // organisation; in brackets, a listed name will do.
    void rule_descriptor_before_brand(std::size_t i) {
        if (claimed_[i] || s_.caps(i)) return;
        if (s_.ch(i + 1, U'.')) {
            if (!s_.inline_space(i + 2) || !s_.cap(i + 3) || claimed_[i + 3]) return;
            bool abbreviation = false;
            for (std::string_view k : CARE_ABBREVIATIONS)
                if (s_.is(i, k)) abbreviation = true;
            const std::size_t w = i + 3;
            if (!abbreviation || !(org_word(s_, w) || slot_word(w) || brand_word(w))) return;
            if (s_.inline_space(w + 1) && s_.cap(w + 2)) return;
            add(__func__, w, hyphen_end(s_, w));
            return;
        }
        if (!s_.inline_space(i + 1) || (s_.cap(i) && !s_.ch(i + 2, U'('))) return;
        if (s_.ch(i + 2, U'(') && s_.word(i + 3) && s_.cap(i + 3) && s_.ch(i + 4, U')') && !claimed_[i + 3]) {
            const std::size_t w = i + 3;
            if (!care_kind_word(i) && !rf_.has(i, RW_CARE_TYPE | RW_PLACE_ORG | RW_ORG_TYPE | RW_EMPLOYER_LABEL)) return;
            if (s_.lex_has(w, LEX_INSTITUTION) || org_word(s_, w) || brand_word(w) || listed_with_kind(w, i))
                add(__func__, w, w + 1);
            return;
        }
        const std::size_t w = i + 2;
        if (!s_.cap(w) || claimed_[w] || s_.ch(w + 1, U'-') || (s_.inline_space(w + 1) && s_.cap(w + 2))) return;
        if (!(s_.ctx(i) & CW_INST_COMPOUND) && !rf_.has(i, RW_CARE_TYPE)) return;
        // A capitalised compound of a type inside a sentence is a name
        // here, also where it is a word ("Familiehulp"); so is a listed name
        // that is a word too ("thuiszorg Buurtzorg").
        const bool typed = s_.ctx_has(w, CW_INST_COMPOUND) && !s_.ctx_has(w, CW_INST_BARE) &&
                           !s_.lex_has(w, LEX_PLACE | LEX_FIRST_NAME | LEX_SURNAME | LEX_STREET | LEX_MEDICAL_WORD |
                                              LEX_FREQUENT_WORD);
        const bool listed = (s_.lex_has(w, LEX_INSTITUTION) && !s_.lex_has(w, LEX_FREQUENT_WORD | LEX_PLACE)) ||
                            (rf_.has(i, RW_CARE_TYPE) && listed_care_organisation(s_, w, i));
        if (typed || listed || brand_word(w)) add(__func__, w, w + 1);
    }

    // Whether word w is one of `list` or a compound ending in one
    // ("oppositieraadslid").
    struct WordEnds {
        std::unordered_set<std::string_view> words;
        std::vector<std::size_t> lengths;  // distinct, longest first
        std::uint32_t last_letters = 0;    // of the ASCII words
        explicit WordEnds(std::span<const std::string_view> list) : words(list.begin(), list.end()) {
            for (std::string_view k : list) {
                if (std::find(lengths.begin(), lengths.end(), k.size()) == lengths.end()) lengths.push_back(k.size());
                const char c = k.back();
                last_letters |= (c >= 'a' && c <= 'z') ? 1u << (c - 'a') : 0xFFFFFFFFu;
            }
            std::sort(lengths.rbegin(), lengths.rend());
        }
    };
    bool in_or_ends_with(std::size_t w, const WordEnds& list) const {
        const std::size_t n = s_.len(w);
        if (n < 4 || n > 40) return false;
        // The last letter turns most words away.
        const char32_t last = s_.doc.text()[s_.end_of(w) - 1] | 0x20;
        if (last >= U'a' && last <= U'z' && !((list.last_letters >> (last - U'a')) & 1u)) return false;
        const std::string k = s_.key(w);
        for (const std::size_t l : list.lengths) {
            if (l > k.size() || (l < k.size() && k.size() - l < 4)) continue;
            if (list.words.count(std::string_view(k).substr(k.size() - l))) return true;
        }
        return false;
    }
    static const WordEnds& political_functions() {
        static const WordEnds w{std::span<const std::string_view>(POLITICAL_FUNCTIONS)};
        return w;
    }
    static const WordEnds& club_functions() {
        static const WordEnds w{std::span<const std::string_view>(CLUB_FUNCTIONS)};
        return w;
    }

    // Rule provider_in_bracket: "met tolk (Global Talk)", "taxi (via
    // Rijlijn)": in brackets after a service bought from a firm, or after
    // "via" in brackets, one to three capitalised words that make no
    // person's name, place, language or role name the firm. Token i follows
    // the bracket.
    void rule_provider_in_bracket(std::size_t i) {
        std::size_t j = i;
        if (s_.lower(i) && s_.is(i, "via") && s_.inline_space(i + 1)) {
            j = i + 2;
        } else {
            const std::size_t p = s_.prev(i - 1);
            if (p == NONE || !s_.word(p) || !s_.lower(p)) return;
            bool provider = false;
            for (std::string_view k : PROVIDER_WORDS)
                if (s_.is(p, k)) provider = true;
            if (!provider) return;
        }
        // "(via ZorgDomein)": an app or a program is how, not who.
        if (!s_.word(j) || !s_.cap(j) || (claimed_[j] & HELD) || non_organisation(j)) return;
        std::size_t e = j;
        int words = 0, ordinary = 0;
        while (s_.word(e) && s_.cap(e) && words < 3) {
            // A point of the compass after the first word names a branch.
            const std::uint32_t not_org = words > 0 ? CW_NOT_ORG & ~CW_DIRECTION : CW_NOT_ORG;
            if (s_.ctx_has(e, not_org) || rf_.has(e, RW_LANGUAGE | RW_ROLE_WORD | RW_ROLE_ABBR) ||
                s_.lex_has(e, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_MEDICAL_WORD))
                return;
            if (s_.lex_has(e, LEX_FREQUENT_WORD)) ++ordinary;
            ++words;
            e = hyphen_end(s_, e);
            if (!s_.inline_space(e) || !s_.word(e + 1)) break;
            e += 1;
            if (!s_.cap(e)) return;
        }
        if (words == 0 || !s_.ch(e, U')') || ordinary == words || !free(j, e, true)) return;
        // A given name first is a person ("tolk (Ahmed Yilmaz)").
        if (s_.lex_has(j, LEX_FIRST_NAME) && !s_.lex_has(j, LEX_INSTITUTION)) return;
        add(__func__, j, e, true);
    }

    // Rule party_after_person: "Wethouder Karel Verhoeven (CD&V)", "Minister
    // van Wonen Hans de Haas (VVD)", "Jan Peeters (Open Vld)": after an
    // office and a person's name of two words or more, the party in
    // brackets; a listed organisation there needs no office. A role,
    // specialty, relation, place or month in brackets stays what it is.
    void rule_party_after_person(std::size_t i) {
        // The words in the brackets: up to three, joined by spaces, "&" or
        // hyphens.
        std::size_t e = i;
        int words = 0;
        while (e < i + 8 && !s_.ch(e, U')')) {
            if (s_.word(e) || s_.number(e)) ++words;
            else if (!(s_.ch(e, U'&') || s_.ch(e, U'-') || s_.inline_space(e))) return;
            ++e;
        }
        if (!s_.ch(e, U')') || words == 0 || words > 3 || !free(i, e)) return;
        if (rf_.has(i, RW_ROLE_ABBR | RW_SPECIALTY | RW_ROLE_WORD | RW_FUNCTION) ||
            (words == 1 && rf_.has(i, RW_LANGUAGE)) ||
            s_.ctx_has(i, CW_ROLE | CW_RELATION | CW_LABEL | CW_MONTH_DAY | CW_TITLE | CW_FUNCTION))
            return;
        if (s_.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_FIRST_NAME) &&
            !s_.lex_has(i, LEX_INSTITUTION))
            return;
        // The person: name words before the bracket.
        if (!s_.inline_space(i - 2) || !s_.word(i - 3) || !s_.cap(i - 3)) return;
        std::size_t a = i - 3, names = 1;
        while (a >= 2 && s_.ch(a - 1, U'-') && s_.word(a - 2)) a -= 2;  // "Mertens-Wouters"
        for (int n = 0; n < 5 && a >= 2 && s_.inline_space(a - 1); ++n) {
            std::size_t f = a - 2;
            while (f >= 2 && s_.ch(f - 1, U'-') && s_.word(f - 2)) f -= 2;
            if (!s_.word(f) || s_.ctx_has(f, CW_TITLE | CW_COURTESY)) break;
            if (!s_.cap(f) && !surname_particle(f)) break;
            if (s_.cap(f) && (s_.ctx_has(f, CW_FUNCTION | CW_LABEL | CW_ROLE) && !s_.ctx_has(f, CW_INFIX))) break;
            if (in_or_ends_with(f, political_functions())) break;
            a = f;
            if (s_.cap(f)) ++names;
        }
        if (names < 2) return;
        bool office = s_.lex_has(i, LEX_INSTITUTION) && words == 1;
        // An office before the name in the same sentence, with at most a
        // portfolio between ("Minister van Wonen").
        std::size_t q = a;
        for (int back = 0; back < 6 && !office; ++back) {
            q = s_.prev(q);
            if (q == NONE || !s_.word(q)) break;
            if (in_or_ends_with(q, political_functions())) office = true;
        }
        if (office) add(__func__, i, e);
    }

    // Rule party_before_office: "VVD-fractievoorzitter", "GroenLinks-PvdA-
    // Kamerlid", "Groen-fractieleider", "Westerlo-trainer": a party or a club
    // written before an office or a role in it with a hyphen. A club may
    // bear its town's name; a prefix ("oud-", "vice-") is no party.
    void rule_party_before_office(std::size_t i, std::size_t last) {
        const bool political = in_or_ends_with(i, political_functions());
        const bool club = !political && in_or_ends_with(i, club_functions());
        if (!political && !club) return;
        if (last + 2 != i) {
            // A party written with digits is one name.
            if (!free(last, i - 1) || s_.ch(last - 1, U'-')) return;
            add(__func__, last, i - 1);
            return;
        }
        std::size_t a = i - 2;
        while (a >= 2 && s_.ch(a - 1, U'-') && s_.word(a - 2) && s_.cap(a - 2)) a -= 2;
        if (s_.ch(a - 1, U'-') || claimed_[i - 2]) return;
        for (std::size_t w = a; w < i; w += 2) {
            if (!free(w, w + 1)) return;
            for (std::string_view k : OFFICE_PREFIXES)
                if (s_.is(w, k)) return;
            if (s_.lex_has(w, LEX_INSTITUTION)) continue;
            if (rf_[w] != 0 || s_.ctx(w) != 0 || s_.lex_has(w, LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_FIRST_NAME))
                return;
            if (s_.lex_has(w, LEX_SURNAME) && !(political && s_.common(w))) return;
            if (s_.caps(w) || brand_word(w) || s_.lex_flags(w) == 0) continue;
            if (club && s_.lex_has(w, LEX_PLACE)) continue;
            if (political && s_.common(w) && !s_.lex_has(w, LEX_PLACE)) continue;
            return;
        }
        add(__func__, a, i - 1);
    }

    // A surname alone after a word of collecting a debt ("deurwaarder X,"):
    // no given name, no second capitalised word after it.
    bool collector_surname(std::size_t b) const {
        return s_.lex_has(b, LEX_SURNAME) && !s_.lex_has(b, LEX_FIRST_NAME | LEX_PLACE | LEX_MEDICAL_WORD) &&
               !s_.caps(b) && !(s_.inline_space(b + 1) && s_.word(b + 2) && s_.cap(b + 2));
    }

    // "in zorg bij X", "aangemeld bij X", "lid van X".
    void rule_care_context_organisation(std::size_t i) {
        const std::size_t b = after_space(i);
        if (b == NONE || !s_.word(b)) return;
        // Rule arrears_organisation: "huurachterstand Woonveste": arrears
        // with the one who is owed, without a preposition.
        if (ends_with(s_, i, "achterstand", 0) && s_.cap(b) && !claimed_[b] && org_word(s_, b) &&
            !(s_.inline_space(b + 1) && s_.cap(b + 2))) {
            add("rule_arrears_organisation", b, hyphen_end(s_, b));
            return;
        }
        // Rule collector_organisation: "incasso X", "deurwaarder X": the
        // firm that collects a debt, the word outside; a given name stays a
        // person's, a surname alone names the firm it runs.
        if (s_.lower(i) && s_.cap(b) && !claimed_[b] && collector_word(i) &&
            (org_word(s_, b) || slot_word(b) || collector_surname(b))) {
            add("rule_collector_organisation", b, hyphen_end(s_, b));
            return;
        }
        // Rule referral_organisation: "verwezen naar X", "overplaatsing naar
        // de X": a word in no list after a referral or a move.
        if (s_.is(b, "naar")) {
            rule_referral_organisation(i, b);
            return;
        }
        if (!(s_.is(b, "bij") || s_.is(b, "van"))) return;
        if (s_.is(b, "bij") && sport_word(i)) {
            rule_club_after_sport(b);
            return;
        }
        // "zorg" only as "in zorg"; "behandeling bij X" names where.
        if (s_.is(i, "zorg") || s_.is(i, "voogdij")) {
            const std::size_t p = s_.prev(i);
            if (p == NONE || !s_.word(p) || !(s_.is(p, "in") || s_.is(p, "onder"))) return;
        }
        if (s_.is(b, "van") && !(s_.is(i, "lid") || s_.is(i, "cliënt") || s_.is(i, "cliënte") || s_.is(i, "voogdij")))
            return;
        std::size_t j = after_space(b);
        if (j == NONE) return;
        if (s_.word(j) && !s_.cap(j) && (s_.is(j, "de") || s_.is(j, "het"))) {
            j = after_space(j);
            if (j == NONE) return;
        }
        // "begeleiding bij i-Kompas", "e-Zorgpunt": a short prefix in lower case.
        if (s_.word(j) && s_.lower(j) && s_.len(j) <= 2 && s_.ch(j + 1, U'-') && s_.word(j + 2) && s_.cap(j + 2) &&
            !claimed_[j + 2] && (org_word(s_, j + 2) || slot_word(j + 2))) {
            add(__func__, j, hyphen_end(s_, j + 2));
            return;
        }
        if (lower_slot_word(j)) {
            add(__func__, j, j + 1);
            return;
        }
        if (!org_word(s_, j) && !slot_word(j)) {
            rule_work_slot_organisation(i, j);
            return;
        }
        // "aanvragen bij Wmo-loket": the first part of a compound.
        if (s_.ch(j + 1, U'-') && s_.lower(j + 2)) return;
        // "lid van de Hervormde gemeente X": the congregation, found at its
        // type word.
        if (s_.inline_space(j + 1) && rf_.has(j + 2, RW_LOCAL_BODY)) return;
        add(__func__, j, hyphen_end(s_, j));
    }

    void rule_referral_organisation(std::size_t i, std::size_t b) {
        bool referral = false;
        for (std::string_view k : {"verwezen", "doorverwezen", "verwijzing", "doorverwijzing", "verwijzen",
                                   "doorverwijzen", "overgeplaatst", "overplaatsing"})
            if (s_.is(i, k)) referral = true;
        std::size_t j = referral ? after_space(b) : NONE;
        if (j != NONE && s_.word(j) && !s_.cap(j) && (s_.is(j, "de") || s_.is(j, "het"))) j = after_space(j);
        if (j == NONE || claimed_[j] || rf_[j] != 0 || !org_word(s_, j) || s_.lex_has(j, LEX_INSTITUTION)) return;
        if (s_.ch(j + 1, U'-') && s_.lower(j + 2)) return;
        if (s_.inline_space(j + 1) && s_.word(j + 2) && s_.cap(j + 2)) return;  // a longer name or a person
        add("rule_referral_organisation", j, hyphen_end(s_, j));
    }

    bool sport_word(std::size_t i) const {
        for (std::string_view k : SPORT_WORDS)
            if (s_.is(i, k)) return true;
        return false;
    }
    // Rule club_after_sport: "voetbalt bij HVV X", "hockeyt bij X-Y",
    // "basketbal bij BV X (3x/wk)", "zwemles bij ZPC X Oost", "voetbal bij
    // X": after a sport or a club's activity and "bij" (token b), the club:
    // letters of a club and its name with the place in it, or capitalised
    // words that name no person; a town alone there is its club. A title,
    // a relation or a given name before a surname keeps a person.
    void rule_club_after_sport(std::size_t b) {
        std::size_t j = after_space(b);
        if (j != NONE && s_.word(j) && s_.lower(j) && (s_.is(j, "de") || s_.is(j, "het"))) j = after_space(j);
        if (j == NONE || !s_.word(j) || !s_.cap(j) || (claimed_[j] & HELD) || s_.ch(j + 1, U':')) return;
        std::size_t w = j;
        if (s_.caps(j) && s_.len(j) >= 2 && s_.len(j) <= 5 && s_.inline_space(j + 1) && s_.word(j + 2) &&
            s_.cap(j + 2) &&
            !s_.caps(j + 2))
            w = j + 2;  // the club's letters before its name
        else if (s_.ctx_has(j, CW_NOT_ORG & ~(CW_NOT_PLACE | CW_DIRECTION)) || person_follows(j) ||
                 s_.lex_has(j, LEX_COUNTRY | LEX_MEDICAL_WORD))
            return;
        // "ZPC De Zeester": a capitalised article opens the name.
        if (s_.cap(w) && (s_.is(w, "de") || s_.is(w, "het")) && s_.inline_space(w + 1) && s_.word(w + 2) &&
            s_.cap(w + 2))
            w += 2;
        if ((claimed_[w] & HELD) ||
            s_.ctx_has(w, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_MONTH_DAY | CW_FUNCTION))
            return;
        std::size_t e = hyphen_end(s_, w);
        for (int n = 0; n < 2; ++n) {
            if (!s_.inline_space(e) || !s_.word(e + 1) || !s_.cap(e + 1) || (claimed_[e + 1] & HELD) ||
                s_.ctx_has(e + 1, CW_NOT_ORG & ~(CW_NOT_PLACE | CW_DIRECTION)) || s_.ch(e + 2, U':'))
                break;
            e = hyphen_end(s_, e + 1);
        }
        add(__func__, j, e, true);
    }

    bool collector_word(std::size_t i) const {
        for (std::string_view k : {"incasso", "deurwaarder", "gerechtsdeurwaarder", "incassant", "schuldeiser",
                                   "crediteur"})
            if (s_.is(i, k)) return true;
        return false;
    }

    // Rule creditor_table: in a table of debts whose head opens with the
    // creditor ("schuldeiser | soort | bedrag"), the first cell of each row
    // names the organisation owed: one to three capitalised words, no given
    // name before a surname, no title or relation, no bracket ("X Y
    // (zus)"), no ordinary word alone ("Totaal"). Token i opens the head.
    void rule_creditor_table(std::size_t i) {
        if (!s_.line_start(i) || !creditor_head_word(i) || !s_.inline_space(i + 1, FORM_GAP) || !s_.ch(i + 2, U'|'))
            return;  // a head "schuldeiser | ..."
        std::size_t t = i;
        for (int rows = 0; rows < 40; ++rows) {
            t = line_after(t);
            if (t == NONE) return;
            std::size_t bar = t;
            while (bar < s_.size() && !s_.ch(bar, U'|') && !(s_.doc.is_space(bar) && (s_.shape(bar) & SHAPE_NEWLINE)))
                ++bar;
            if (bar >= s_.size() || !s_.ch(bar, U'|')) return;  // the table ends
            creditor_cell(t, bar);
        }
    }
    bool creditor_head_word(std::size_t i) const {
        for (std::string_view k : {"schuldeiser", "schuldeisers", "crediteur", "crediteuren"})
            if (s_.is(i, k)) return true;
        return false;
    }
    // The first token of the line after token t, or NONE at the end or
    // after an empty line.
    std::size_t line_after(std::size_t t) const {
        while (t < s_.size() && !(s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE))) ++t;
        if (t + 1 >= s_.size()) return NONE;
        const Text& text = s_.doc.text();
        int newlines = 0;
        for (std::size_t c = s_.start_of(t); c < s_.end_of(t); ++c) newlines += text[c] == U'\n' ? 1 : 0;
        return newlines == 1 ? t + 1 : NONE;
    }
    // The cell from token a to the bar at token `bar`.
    void creditor_cell(std::size_t a, std::size_t bar) {
        std::size_t last = NONE;
        int words = 0;
        for (std::size_t q = a; q < bar; ++q) {
            if (s_.doc.is_space(q)) continue;
            if (s_.word(q)) {
                if (!s_.cap(q) || claimed_[q] || s_.ctx_has(q, CW_NOT_ORG & ~CW_INFIX) || ++words > 3) return;
                last = q;
                continue;
            }
            if (!(s_.ch(q, U'-') || s_.ch(q, U'&') || s_.ch(q, U'.'))) return;
        }
        if (last == NONE) return;
        if (words >= 2 && s_.lex_has(a, LEX_FIRST_NAME) && !s_.lex_has(a, LEX_INSTITUTION)) return;
        if (words == 1 && s_.lex_has(a, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD) && !s_.lex_has(a, LEX_INSTITUTION)) return;
        add(__func__, a, last + 1);
    }

    // Rule work_slot_organisation: after work, a dismissal, a sign-up, a
    // training, a waiting list or care ("zijn werk bij X", "ontslag bij X",
    // "op de wachtlijst bij X", "eerder in zorg bij X") only an organisation
    // stands, also a word that is a place or a given name, or two
    // capitalised words of no person ("bij Open Poort"). A title, an initial,
    // a given name before a surname or "Al-" keeps a person.
    bool work_slot_word(std::size_t i) const {
        for (std::string_view k : {"werk", "werkt", "werkte", "werkten", "werkzaam", "gewerkt", "ontslag",
                                   "ontslagen", "aanmelding", "aanmeldingen", "aangemeld", "training",
                                   "trainingen", "traint", "trainde", "wachtlijst", "zorg"})
            if (s_.is(i, k)) return true;
        return false;
    }
    bool slot_name_word(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.len(w) < 3 || claimed_[w] || rf_[w] != 0) return false;
        if (s_.ctx_has(w, CW_NOT_ORG) || s_.ch(w + 1, U':')) return false;
        return !s_.lex_has(w, LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_EPONYM | LEX_PLACE_ABROAD);
    }
    void rule_work_slot_organisation(std::size_t i, std::size_t j) {
        if (!work_slot_word(i) || !slot_name_word(j) || s_.ch(j + 1, U'-')) return;
        if (j >= 1 && s_.ch(j - 1, U'-')) return;
        const bool two = s_.inline_space(j + 1) && s_.word(j + 2) && s_.cap(j + 2);
        if (!two) {
            // One word: a place or a given name; a surname alone may be the
            // person who gives the care, and an ordinary word says how.
            if (s_.lex_has(j, LEX_SURNAME) && !s_.lex_has(j, LEX_PLACE)) return;
            if (s_.lex_has(j, LEX_FREQUENT_WORD | LEX_COMMON_WORD) && !s_.lex_has(j, LEX_FIRST_NAME | LEX_PLACE))
                return;
            add(__func__, j, j + 1, true);
            return;
        }
        // Two words: neither a person's name nor a place, and no third.
        const std::size_t k = j + 2;
        if (!slot_name_word(k) || s_.ch(k + 1, U'-') || (s_.inline_space(k + 1) && s_.cap(k + 2))) return;
        if (s_.lex_has(j, LEX_FIRST_NAME | LEX_SURNAME) || s_.lex_has(k, LEX_FIRST_NAME)) return;
        if (s_.pair_flags(j, ' ', k) & (LEX_PLACE | LEX_STREET | LEX_SURNAME)) return;
        add(__func__, j, k + 1, true);
    }

    // In a slot that only an organisation fills, also an ordinary word with
    // a capital ("in zorg bij Tegenstroom"), where no other capital follows.
    bool slot_word(std::size_t j) const {
        return slot_word_alone(j) && !(s_.inline_space(j + 1) && s_.word(j + 2) && s_.cap(j + 2));
    }
    // The same, whatever follows.
    bool slot_word_alone(std::size_t j) const {
        if (!s_.word(j) || !s_.cap(j) || s_.caps(j) || s_.len(j) < 4 || claimed_[j] || rf_[j] != 0) return false;
        // A name that ends like a street will do: one is in care at an
        // organisation, not at a street.
        if ((s_.ctx(j) & ~CW_STREET_SUFFIX) != 0 || s_.ch(j + 1, U':')) return false;
        if (s_.lex_has(j, LEX_FREQUENT_WORD | LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_MEDICAL_WORD |
                              LEX_EPONYM | LEX_FIRST_NAME | LEX_SURNAME))
            return false;
        // An adjective or a past participle says how, not where
        // ("aangemeld bij Zelfstandig wonen", "Gepensioneerd").
        if (adjective(j) || (s_.key(j).substr(0, 2) == "ge" && (ends_with(s_, j, "d", 4) || ends_with(s_, j, "t", 4))))
            return false;
        return true;
    }

    // Rule organisation_after_role: in a list of staff or of those present,
    // the organisation after a person's role and a comma ("Anke Smit
    // verzorgende, Zorgvliet", "K. de Wit (wijkverpleegkundige, Zorgpunt)",
    // "Joke (casemanager Dementie, Vivence)", "- begeleider, Welzijnsnet;"). Token i
    // follows the comma. The role opens its part of the line after a bracket,
    // a comma, a dash, a colon, a wide space or the line start, with a name
    // or an adjective before it there ("maatschappelijk werker") and at most
    // two words after it; the organisation closes the item. A place, a
    // person's name, an ordinary word of the lists, a specialty, a shift or
    // a ward stays what it is.
    void rule_organisation_after_role(std::size_t i) {
        if (s_.caps(i) || rf_[i] != 0) return;
        std::size_t e = hyphen_end(s_, i);
        // A second word in no list ("Zorg Dichtbij" is two of the lists).
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1) && !s_.caps(e + 1) &&
            (s_.lex_flags(e + 1) == 0 || s_.ctx_has(e + 1, CW_DIRECTION)) && rf_[e + 1] == 0 &&
            !s_.ctx_has(e + 1, CW_NOT_ORG & ~CW_DIRECTION))
            e = hyphen_end(s_, e + 1);
        if (!item_ends(e) || !role_before_comma(i - 2) || !role_slot_word(i)) return;
        add(__func__, i, e);
    }
    // Word w may name an organisation after a role and a comma: in no list,
    // or an ordinary word with a capital that is no specialty.
    bool role_slot_word(std::size_t w) const {
        if (s_.caps(w) || rf_[w] != 0 || s_.ch(w + 1, U':')) return false;
        if (org_word(s_, w)) return true;
        if (!slot_word_alone(w)) return false;
        for (std::string_view e : {"logie", "kunde", "iatrie", "chirurgie", "pedie", "dienst", "afdeling"})
            if (ends_with(s_, w, e, 0)) return false;
        return true;
    }
    // An item of a list ends at token e: a closing bracket, a comma, a
    // semicolon, a slash, the line end, or a full stop before it.
    bool item_ends(std::size_t e) const {
        if (e >= s_.size()) return true;
        if (s_.ch(e, U')') || s_.ch(e, U',') || s_.ch(e, U';') || s_.ch(e, U'/')) return true;
        if (s_.ch(e, U'.') && ++e >= s_.size()) return true;
        return s_.space(e) && (s_.shape(e) & SHAPE_NEWLINE) != 0;
    }
    // A person's role ends right before the comma at token c, in its own
    // part of the line: back from the comma at most two words, the role,
    // and names, adjectives or particles before it, up to a separator (a
    // bracket, comma or dash after a name or an initial, a colon, a
    // semicolon, a bullet, a wide space or the line start).
    bool role_before_comma(std::size_t c) const {
        bool role = false;
        int after_role = 0;
        std::size_t w = c - 1;
        for (int words = 0; words < 4; ++words) {
            if (!s_.word(w)) return false;
            while (w >= 2 && s_.ch(w - 1, U'-') && s_.word(w - 2)) w -= 2;  // "POH-GGZ"
            if (!role) {
                if (role_word(w)) role = true;
                else if (s_.func(w) || ++after_role > 2) return false;
            } else if (!role_word(w) && !(s_.cap(w) || adjective(w) || surname_particle(w))) {
                return false;
            }
            if (s_.line_start(w)) return role;
            std::size_t sep = w - 1;
            if (s_.inline_space(sep) && s_.doc.text()[s_.start_of(sep)] == U' ') {
                if (s_.word(sep - 1)) {
                    w = sep - 1;
                    continue;
                }
                --sep;
            } else if (s_.space(sep)) {
                return role;  // a wide space or a tab
            }
            if (!role) return false;
            if (s_.ch(sep, U':') || s_.ch(sep, U';') || s_.ch(sep, U'\u2022') || s_.ch(sep, U'*')) return true;
            if (!(s_.ch(sep, U'(') || s_.ch(sep, U',') || dash(sep))) return false;
            if (dash(sep) && s_.line_start(sep)) return true;  // a bullet
            std::size_t q = sep - 1;
            if (s_.inline_space(q)) --q;
            return s_.cap(q) || s_.ch(q, U'.') || s_.ch(q, U')');
        }
        return false;
    }
    // role_or_occupation(), or a role written short in capitals.
    bool role_word(std::size_t w) const {
        return role_or_occupation(s_, rf_, w) || (s_.word(w) && rf_.has(w, RW_ROLE_ABBR) && s_.caps(w));
    }

    // Rule organisation_before_branch: "revalidatie bij Zeegras, locatie
    // Noord", "Werkgever: Tramvia, vestiging Haarlem", "Kopie: Heidegaard
    // t.a.v. ...": a word followed by its branch or by the person it is
    // addressed to names the organisation, also a given name or an
    // ordinary word.
    void rule_organisation_before_branch(std::size_t i) {
        if (s_.len(i) < 3 || s_.caps(i) || s_.ctx_has(i, CW_NOT_ORG | CW_INST_BARE | CW_INST_COMPOUND)) return;
        // A street's or an organ's name will do ("bij Madelief, locatie Zuid"), a
        // place or a field of care will not.
        if (s_.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY) || care_kind_word(i)) return;
        const int slot = branch_slot(i);
        // A surname before the addressee stays a person's name, an ordinary
        // word the thing it is ("Kopie: Archief t.a.v. ...").
        if (slot == 0 || (slot == 2 && (s_.lex_has(i, LEX_SURNAME | LEX_FREQUENT_WORD) || s_.plain(i)))) return;
        // Part of a longer name, or a person after a title or an initial.
        const std::size_t p = s_.prev(i);
        if (p != NONE && s_.word(p) && s_.cap(p) && p + 2 == i) return;
        if (p != NONE && (s_.ch(p, U'&') || s_.ch(p, U'-') || (s_.word(p) && s_.is(p, "en")))) return;
        if (p != NONE && s_.ch(p, U'.') && p + 2 == i) {
            const std::size_t q = s_.prev(p);
            if (q != NONE && s_.word(q) && (s_.len(q) == 1 || s_.ctx_has(q, CW_TITLE | CW_COURTESY))) return;
        }
        if (p != NONE && s_.word(p) && s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE)) return;
        add(__func__, i, i + 1);
    }

    // What follows word i: 1 for its branch (", locatie Noord", ",
    // vestiging Haarlem"), 2 for an addressee ("t.a.v.", ", t.a.v."), else 0.
    int branch_slot(std::size_t i) const {
        std::size_t k = i + 1;
        if (s_.ch(k, U',')) {
            if (s_.inline_space(k + 1) && s_.word(k + 2) &&
                (s_.is(k + 2, "locatie") || s_.is(k + 2, "vestiging") || s_.is(k + 2, "afdeling")) &&
                s_.inline_space(k + 3) && s_.cap(k + 4))
                return 1;
            ++k;
        }
        if (s_.inline_space(k) && s_.is(k + 1, "t") && s_.ch(k + 2, U'.') && s_.word(k + 3) && s_.is(k + 3, "a") &&
            s_.ch(k + 4, U'.') && s_.word(k + 5) && s_.is(k + 5, "v"))
            return 2;
        return 0;
    }

    // "bij De Wingerd, locatie Noord": a capitalised article and one word
    // before a branch or an addressee, also where the pair names a place.
    void rule_article_name_before_branch(std::size_t i) {
        const std::size_t w = i + 2;
        if (!s_.word(w) || s_.caps(w) || s_.len(w) < 3 || s_.ctx_has(w, CW_NOT_ORG) || s_.lex_has(w, LEX_COUNTRY))
            return;
        const int slot = branch_slot(w);
        if (slot == 0 || !free(i, w + 1, true)) return;
        // "Aan: De Graaff, t.a.v. ...": a surname before the addressee.
        if (slot == 2 && (s_.lex_has(w, LEX_SURNAME) || (s_.pair_flags(i, ' ', w) & LEX_SURNAME))) return;
        add("rule_organisation_before_branch", i, w + 1, true);
    }

    // Rule organisation_in_list: "evaluatie met ouders, school en Kleurspel":
    // a capitalised word joined by "en" to a kind of organisation in lower
    // case is an organisation too.
    void rule_organisation_in_list(std::size_t i) {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || s_.cap(p) || !s_.inline_space(i + 1)) return;
        if (!(s_.ctx_has(p, CW_INST_COMPOUND | CW_INST_BARE) || rf_.has(p, RW_PLACE_ORG | RW_CARE_TYPE) ||
              s_.is(p, "school") || s_.is(p, "werkgever") || s_.is(p, "kinderopvang") || s_.is(p, "gemeente")))
            return;
        const std::size_t j = i + 2;
        if (s_.lex_has(j, LEX_FIRST_NAME | LEX_SURNAME)) return;
        if (!org_word(s_, j) && !slot_word(j)) return;
        if (s_.inline_space(j + 1) && s_.word(j + 2) && s_.cap(j + 2)) return;
        add(__func__, j, hyphen_end(s_, j));
    }

    // Rule watch_or_post_with_place: "Nachtwacht Haarlem", "Doktersdienstpost
    // Emmen": a compound ending in "wacht" or "post" and the place it
    // serves are one organisation.
    void rule_watch_or_post_with_place(std::size_t i) {
        if (!(ends_with(s_, i, "wacht", 3) || ends_with(s_, i, "post", 4)) || s_.caps(i)) return;
        if (s_.lex_has(i, LEX_FREQUENT_WORD)) return;  // "Verwacht Haarlem ..."
        if (s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) return;
        const std::size_t w = i + 2;
        if (!s_.word(w) || s_.caps(w) || !s_.lex_has(w, LEX_PLACE) || s_.lex_has(w, LEX_COUNTRY)) return;
        add(__func__, i, hyphen_end(s_, w), true);
    }

    // Rule church_congregation: "PKN gemeente Wolvega", "Hervormde Gemeente
    // Haaksbergen": a church's congregation and its place are one organisation.
    void rule_church_congregation(std::size_t i) {
        if (i < 2 || !s_.inline_space(i - 1) || !s_.word(i - 2) || !s_.cap(i - 2)) return;
        const std::size_t d = i - 2;
        bool church = false;
        for (std::string_view k : {"pkn", "rk", "gkv", "ngk", "cgk", "hhk", "ggin", "protestantse", "hervormde",
                                   "gereformeerde", "evangelische", "doopsgezinde", "lutherse", "remonstrantse",
                                   "katholieke", "baptisten", "pinkster", "vrije"})
            if (s_.is(d, k)) church = true;
        if (!church) return;
        const std::size_t j = after_space(i);
        if (j == NONE || !s_.word(j) || !s_.cap(j) || s_.caps(j) || s_.lex_has(j, LEX_COUNTRY)) return;
        // "Vrij-Evangelische Gemeente X": the first part of the church's name.
        std::size_t a = d;
        if (a >= 2 && s_.ch(a - 1, U'-') && s_.word(a - 2) && s_.cap(a - 2)) a -= 2;
        add(__func__, a, hyphen_end(s_, j), true);
    }

    // Rule company_name: "Brenta Logistics", "Kortex Steel", "Veen Bouw": one
    // or two capitalised words before a company word written with a
    // capital.
    void rule_company_name(std::size_t i) {
        if (s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-')) || s_.ch(i + 1, U':')) return;
        std::size_t a = i;
        bool place = false;
        for (int n = 0; n < 4; ++n) {
            if (a < 2 || !s_.inline_space(a - 1)) break;
            std::size_t w = a - 2;
            // "Jansen & De Boer Partners": partners joined by an ampersand.
            if (s_.ch(w, U'&') && a != i && w >= 2 && s_.inline_space(w - 1) && s_.cap(w - 2)) w -= 2;
            // A place may name a company ("Maasland Services"), no other find.
            if (!s_.word(w) || !s_.cap(w) || (claimed_[w] & HELD)) break;
            const bool infix = s_.ctx_has(w, CW_INFIX) && a != i;  // "De Jong Bouw"
            if (!infix && (s_.ctx_has(w, CW_NOT_ORG & ~CW_INFIX) || s_.func(w))) break;
            if (s_.lex_has(w, LEX_MEDICAL_WORD | LEX_COUNTRY)) break;
            if (claimed_[w]) place = true;
            a = w;
            if (s_.line_start(a) || s_.sentence_start(a)) break;
        }
        // "Van der Steen Transport": the particles of a surname in lower case
        // before the walk's first word, whatever word the surname is (a term
        // of medicine too, which the walk leaves).
        const std::size_t name =
            a == i && s_.inline_space(i - 1) && s_.cap(i - 2) && !(claimed_[i - 2] & HELD) ? i - 2 : a;
        for (std::size_t k = 4; k <= 6 && name != i && k <= name; k += 2)
            if (s_.word(name - k) && s_.cap(name - k) && s_.ctx_has(name - k, CW_INFIX) && s_.lower(name - k + 2) &&
                parse_infixes(s_, name - k) + 1 == name && !(name - k >= 1 && s_.ch(name - k - 1, U'-'))) {
                a = name - k;
                break;
            }
        if (a == i) return;
        // "in Zwolle Transport ...": a place after a preposition of place.
        if (place && a + 2 == i) {
            const std::size_t p = s_.prev(a);
            if (p != NONE && s_.word(p) && (s_.ctx_has(p, CW_PLACE_PREP) || s_.func(p)) && !s_.is(p, "bij") &&
                !s_.is(p, "voor") && !s_.is(p, "van"))
                return;
        }
        // A given name alone is a person's ("volgens Peter Transport ...").
        if (a + 2 == i && s_.lex_has(a, LEX_FIRST_NAME)) return;
        // An ordinary word that opens a sentence ("Daarna Transport naar huis").
        if ((s_.line_start(a) || s_.sentence_start(a)) && s_.plain(a)) return;
        // An adjective in its ordinary sense ("Interklinisch Transport").
        if (a + 2 == i && adjective(a) && !s_.lex_has(a, LEX_FIRST_NAME | LEX_SURNAME | LEX_PLACE)) return;
        add(__func__, a, i + 1, place);
    }
    // An adjective that says what kind of care or for whom: "Neurologische",
    // "Hindoestaanse", "Turkse", "Geriatrische".
    bool kind_adjective(std::size_t w) const {
        return s_.word(w) && !s_.lex_has(w, LEX_INSTITUTION) && (adjective(w) || ends_with(s_, w, "se", 2));
    }
    bool adjective(std::size_t w) const {
        for (std::string_view e : {"isch", "ische", "lijk", "lijke", "aal", "ale", "eel", "ele", "ief", "ieve",
                                   "baar", "bare", "ig", "ige", "ende"})
            if (ends_with(s_, w, e, 2)) return true;
        return false;
    }

    // "zorgverzekeraar Zeewind", "Liberale Mutualiteit", "Zorgverzekeraar:
    // X", "Kantongerecht West-Kennemerland", "Hazelhoff & Van Loon Notarissen".
    void rule_extra_type_word_organisation(std::size_t i) {
        if (s_.ch(i + 1, U':')) {
            const std::size_t j = after_space(i + 1);
            if (j != NONE && listed_insurer_after(j)) return;
            if (j == NONE || !name_part(s_, j) || s_.lex_has(j, LEX_FIRST_NAME) || s_.plain(j)) return;
            add(__func__, j, name_run(s_, j, 4));
            return;
        }
        // Qualifiers before a capitalised type word.
        if (const std::size_t a = s_.cap(i) ? qualifiers_begin(i) : i; a < i) {
            // "De Advocaten van ...": an article alone is no name.
            if (a + 2 == i && s_.func(a)) return;
            // The name alone was found already ("Zeewind" before
            // "Jeugdbescherming"): the type word joins that find.
            if (!free(a, i - 1)) join_type_word_to_find(a, i);
            else add(__func__, a, i + 1);
            return;
        }
        // "de advocaten Bos en Haaksma": persons of a profession in lower case.
        // With a capital they name a firm ("Advocaten Bakker & Van Leeuwen").
        if (!s_.cap(i) && (s_.is(i, "advocaten") || s_.is(i, "notarissen") || s_.is(i, "accountants") ||
                           s_.is(i, "bewindvoerders") || s_.is(i, "gerechtsdeurwaarders") || s_.is(i, "deurwaarders")))
            return;
        std::size_t j = after_space(i);
        // "Bewindvoering De Brug": an article with a capital opens the name.
        if (j != NONE && s_.cap(j) && (s_.is(j, "de") || s_.is(j, "het") || s_.is(j, "den")) && s_.inline_space(j + 1) &&
            name_part(s_, j + 2) && !s_.caps(j + 2)) {
            const std::size_t e = name_run(s_, j + 2, 3);
            if (e > j + 2) add(__func__, i, e, true);
            return;
        }
        // Rule type_word_joins_listed_name: "Zorgkas X", "Ziekenfonds X:": a
        // type word with a capital before a listed fund or institution is
        // part of its name; in lower case it describes it
        // (listed_name_after_descriptor), and so it does where only the
        // start of a sentence gives it its capital ("... Mutualiteit X: ..."),
        // not an item's number ("4. Zorgkas X").
        if (j != NONE && s_.cap(i) && !s_.caps(i) && s_.word(j) && s_.cap(j) && capital_of_name(i) &&
            (s_.lex_has(j, LEX_INSTITUTION) || rf_.has(j, RW_INSURER_HEAD))) {
            if (inst_cover_[j] != 0) {
                join_find_from(i, j);
                return;
            }
            bool in_context = false;
            const std::size_t e = std::max(insurer_end(s_, j, &in_context), s_.lex_has(j, LEX_INSTITUTION) ? j + 1 : j);
            if (e > j && !(s_.ch(e, U'-') && s_.word(e + 1))) add("rule_type_word_joins_listed_name", i, e);
            return;
        }
        if (j == NONE || name_word_at(s_, j) == NONE || s_.lex_has(j, LEX_COUNTRY)) return;
        if (listed_insurer_after(j) || listed_name_after_descriptor(i, j)) return;
        const std::size_t e = name_run(s_, j, 4);
        // The type word makes a place after it part of the name
        // ("woningbouwvereniging Oudewater").
        if (e > j) add(__func__, i, e, true);
    }
    // The first of the capitalised qualifiers on the line before the type
    // word i, or i: "Hazelhoff & Van Loon" joins a partner after an
    // ampersand; a title, label, month or function word ends the walk.
    std::size_t qualifiers_begin(std::size_t i) const {
        std::size_t a = i;
        for (;;) {
            if (a < 2 || !s_.inline_space(a - 1) || i - a >= 8) break;
            std::size_t w = a - 2;
            if (s_.ch(w, U'&') && w >= 2 && s_.inline_space(w - 1) && s_.word(w - 2) && s_.cap(w - 2)) w -= 2;
            if (!s_.word(w) || !s_.cap(w)) break;
            if (!s_.ctx_has(w, CW_INFIX) &&
                s_.ctx_has(w, CW_TITLE | CW_LABEL | CW_MONTH_DAY | CW_COURTESY | CW_FUNCTION))
                break;
            a = w;
            if (s_.line_start(a)) break;
        }
        return a;
    }
    // Whether the capital of word i is its own: inside a sentence, or after
    // the number of an item ("4. X", "2) X").
    bool capital_of_name(std::size_t i) const {
        if (!s_.sentence_start(i) || s_.line_start(i)) return !s_.line_start(i) || !s_.ch(i + 1, U':');
        const std::size_t p = s_.prev(i);
        if (p == NONE || !(s_.ch(p, U'.') || s_.ch(p, U')'))) return false;
        const std::size_t q = s_.prev(p);
        return q != NONE && s_.number(q) && s_.len(q) <= 2 && (q == 0 || s_.line_start(q));
    }
    // The institution find that starts at token w takes the tokens from i
    // on before it in.
    void join_find_from(std::size_t i, std::size_t w) {
        if (inst_cover_[w] == 0) return;
        Candidate& c = out_[inst_cover_[w] - 1];
        if (c.start != s_.start_of(w) || !free(i, w)) return;
        c.start = s_.start_of(i);
        for (std::size_t t = i; t < w; ++t) {
            claimed_[t] = CLAIMED | HELD;
            inst_cover_[t] = inst_cover_[w];
        }
        move_range_start(s_.doc.token_at(c.end - 1) + 1, w, i);
    }
    // The institution find that covers exactly [a, i - 1) takes the type
    // word i in.
    void join_type_word_to_find(std::size_t a, std::size_t i) {
        if (inst_cover_[a] == 0) return;
        Candidate& c = out_[inst_cover_[a] - 1];
        if (c.start == s_.start_of(a) && c.end == s_.end_of(i - 2) && free(i - 1, i + 1)) {
            c.end = s_.end_of(i);
            for (std::size_t t = i - 1; t <= i; ++t) claimed_[t] = CLAIMED | HELD;
            move_range_end(i - 1, i + 1);
        }
    }

    // Rule insurer_beats_shorter_find: a listed insurer of several words
    // at word j ("Zorg en Zekerheid") is left whole to rule_insurer_name,
    // not cut short by a type word or a label before it.
    bool listed_insurer_after(std::size_t j) const {
        if (!rf_.has(j, RW_INSURER_HEAD)) return false;
        bool in_context = false;
        const std::size_t e = insurer_end(s_, j, &in_context);
        return e > j + 1 && !in_context;
    }

    // Rule listed_name_after_descriptor: "zorgverzekeraar CZ", "zorgkas X",
    // "woningcorporatie X": a type word of the recall lists in lower case
    // before a listed insurer or institution describes it and stays outside
    // its span; the name is found by itself.
    bool listed_name_after_descriptor(std::size_t i, std::size_t j) const {
        if (s_.cap(i)) return false;
        if (!rf_.has(i, RW_ORG_TYPE)) return false;
        if (s_.lex_has(j, LEX_INSTITUTION)) return true;
        if (!rf_.has(j, RW_INSURER_HEAD)) return false;
        bool in_context = false;
        return insurer_end(s_, j, &in_context) > j;
    }

    // Rule lower_case_institution: in a note dictated by speech recognition,
    // written (nearly) without capitals, a type word in lower case, its
    // article and a name are one institution ("bij zorgcentrum de
    // wilgenweide", "naar verpleeghuis het anker"). An ordinary frequent word
    // after the article is no name ("naar het verpleeghuis de volgende dag").
    void rule_lower_case_institution(std::size_t i) {
        // Without the article the name is no ordinary word ("tandartspraktijk
        // molenhof", "apotheek zelhem").
        const bool article = s_.is(i + 2, "de") || s_.is(i + 2, "het");
        const std::size_t j = article ? i + 4 : i + 2;
        if (article && !s_.inline_space(i + 3)) return;
        if (!s_.word(j) || !s_.lower(j) || s_.len(j) < 4 || claimed_[j]) return;
        // "huisartsenpost midden-holland": the region it serves, a point of
        // the compass joined to a region or a place.
        if (!article && s_.ctx_has(j, CW_DIRECTION) && s_.ch(j + 1, U'-') && s_.word(j + 2) && s_.lower(j + 2) &&
            (s_.ctx_has(j + 2, CW_NOT_PLACE) || s_.lex_has(j + 2, LEX_PLACE)) && !s_.ch(j + 3, U'-')) {
            add(__func__, i, j + 3, true);
            return;
        }
        if (s_.func(j) || (s_.ctx(j) & ~CW_STREET_SUFFIX) != 0 || rf_[j] != 0) return;
        if (s_.lex_has(j, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_COUNTRY)) return;
        if (!article && s_.lex_has(j, LEX_COMMON_WORD | LEX_FIRST_NAME | LEX_SURNAME)) return;
        std::size_t e = j + 1;
        while (s_.ch(e, U'-') && s_.word(e + 1) && s_.lower(e + 1)) e += 2;
        add(__func__, i, e, true);
    }
    // Rule lower_case_name_first: in such a note, a name and the type word
    // after it ("rivierland ziekenhuis", "opgenomen in het maasduin
    // gasthuis"); the name is no ordinary word.
    void rule_lower_case_name_first(std::size_t i) {
        const std::size_t t = i + 2;
        if (s_.func(i) || s_.ctx(i) != 0 || rf_[i] != 0 || claimed_[t]) return;
        if (s_.lex_has(i, LEX_COMMON_WORD | LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_FIRST_NAME)) return;
        if (s_.ch(t + 1, U'-') && s_.word(t + 2)) return;
        add(__func__, i, t + 1, true);
    }
    // Rule lower_case_saint: in such a note, "st." or "sint", a name and a
    // type word ("st. jozef ziekenhuis", "sint anna gasthuis").
    void rule_lower_case_saint(std::size_t i) {
        std::size_t j = s_.ch(i + 1, U'.') ? i + 2 : i + 1;
        if (!s_.inline_space(j)) return;
        ++j;
        // "sint maartenskliniek": the type inside the name.
        if (s_.word(j) && s_.lower(j) && !claimed_[j] && s_.ctx_has(j, CW_INST_COMPOUND) && !s_.ctx_has(j, CW_INST_BARE)) {
            add(__func__, i, j + 1, true);
            return;
        }
        for (int n = 0; n < 2; ++n) {
            if (!s_.word(j) || !s_.lower(j) || claimed_[j] || s_.func(j) || !s_.inline_space(j + 1)) return;
            const std::size_t t = j + 2;
            if (s_.word(t) && s_.ctx_has(t, CW_INST_COMPOUND) && !claimed_[t]) {
                add(__func__, i, t + 1, true);
                return;
            }
            j = t;
        }
    }
    // Rule lower_case_listed: in such a note, a listed institution of
    // several words written in lower case ("naar het noordelijk medisch
    // centrum"), the longest match of up to six words.
    void rule_lower_case_listed(std::size_t i) {
        if (s_.func(i)) return;
        std::string k;
        s_.key_into(i, k);
        std::size_t best = NONE, j = i;
        for (int words = 1; words < 6; ++words) {
            if (!s_.inline_space(j + 1) || !s_.word(j + 2) || !s_.lower(j + 2)) break;
            j += 2;
            k += ' ';
            s_.key_into(j, k);
            const std::uint32_t f = s_.lex.lookup(k);
            if (f & LEX_INSTITUTION) best = j + 1;
            if (!(f & LEX_PREFIX)) break;
        }
        if (best == NONE) return;
        // A name of ordinary words only ("veilig thuis", "eigen haard") is
        // the words, unless a preposition, perhaps with an article, stands
        // before it ("melding bij veilig thuis", "naar de raad voor de
        // kinderbescherming").
        bool ordinary = true;
        for (std::size_t t = i; t < best && ordinary; ++t)
            if (s_.word(t) && !s_.common(t) && !s_.func(t)) ordinary = false;
        if (ordinary && !after_preposition(i)) return;
        add(__func__, i, best, true);
    }

    // A preposition before word token i, perhaps with an article between.
    bool after_preposition(std::size_t i) const {
        std::size_t p = s_.prev(i);
        if (p != NONE && s_.word(p) && (s_.is(p, "de") || s_.is(p, "het"))) p = s_.prev(p);
        if (p == NONE || !s_.word(p)) return false;
        for (std::string_view w : {"bij", "naar", "via", "door", "van", "vanuit", "met", "aan", "voor", "uit", "in"})
            if (s_.is(p, w)) return true;
        return false;
    }

    // Whether the note is written (nearly) without capitals: of its first
    // lines and sentences that open with a word (at most 24), at most one in
    // five opens with a capital. Counted once, on first need.
    bool lower_case_note() {
        if (lower_note_ == 0) {
            int starts = 0, capitals = 0;
            for (const std::uint32_t w : s_.word_tokens()) {
                if (!s_.line_start(w) && !s_.sentence_start(w)) continue;
                ++starts;
                if (s_.cap(w)) ++capitals;
                if (starts >= 24 || capitals * 5 > 24) break;
            }
            lower_note_ = (starts >= 3 && capitals * 5 <= starts) ? 1 : 2;
        }
        return lower_note_ == 1;
    }
    int lower_note_ = 0;
    std::string key_;  // scratch for phrase keys

    // Rule youth_and_family: "Buurtteam Jeugd en Gezin Oosthaven", "Centrum
    // voor Jeugd en Gezin X": a team or centre for youth and family and the
    // name or place after it are one span. Token i is "Jeugd".
    void rule_youth_and_family(std::size_t i) {
        if (!s_.inline_space(i + 1) || !s_.is(i + 2, "en") || !s_.inline_space(i + 3) || !s_.word(i + 4) ||
            !s_.is(i + 4, "gezin") || !s_.cap(i + 4) || i < 2 || !s_.inline_space(i - 1))
            return;
        std::size_t a = i - 2;
        if (s_.word(a) && s_.is(a, "voor") && a >= 2 && s_.inline_space(a - 1)) a -= 2;
        if (!s_.word(a) || !s_.cap(a)) return;
        if (!(s_.is(a, "centrum") || s_.is(a, "centra") || s_.is(a, "loket") || ends_with(s_, a, "team", 0) ||
              ends_with(s_, a, "centrum", 0)))
            return;
        // A capitalised adjective before the type word ("Sociaal Buurtteam").
        a = adjective_start(a);
        std::size_t e = i + 5;
        if (!s_.inline_space(e)) return;
        const std::size_t w = e + 1;
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.ctx_has(w, CW_NOT_ORG & ~CW_DIRECTION) ||
            s_.lex_has(w, LEX_COUNTRY))
            return;
        e = name_run(s_, w, 3);
        if (e <= w) return;
        add(__func__, a, e, true);
    }

    // Rule adjective_team_with_name: "Mobiel team Ravenhorst", "Ambulant
    // team Zuidwest": a capitalised adjective, "team" and a name or place.
    void rule_adjective_team_with_name(std::size_t i) {
        if (i < 2 || !s_.inline_space(i - 1) || !s_.word(i - 2) || !s_.cap(i - 2) || s_.caps(i - 2)) return;
        if (!adjective(i - 2) && !s_.is(i - 2, "mobiel") && !s_.is(i - 2, "flexibel") && !s_.is(i - 2, "intensief"))
            return;
        const std::size_t j = after_space(i);
        if (j == NONE || !s_.word(j) || !s_.cap(j) || s_.caps(j) || s_.ch(j + 1, U':')) return;
        if (s_.ctx_has(j, CW_NOT_ORG & ~CW_DIRECTION) || s_.lex_has(j, LEX_COUNTRY | LEX_FIRST_NAME | LEX_MEDICAL_WORD))
            return;
        if (s_.lex_has(j, LEX_FREQUENT_WORD) && !s_.lex_has(j, LEX_PLACE) && !s_.ctx_has(j, CW_DIRECTION)) return;
        add(__func__, i - 2, hyphen_end(s_, j), true);
    }

    // Rule club_abbreviation: "FC Rivierwijk", "VV Heidebloem", "RKSV X",
    // "KFC X", "SK X": a sports club written short in capitals before its
    // name, also a place or a district.
    static bool club_abbreviation(const Scan& s, std::size_t i) {
        // The first letter tells most words apart before the comparisons.
        static const std::uint32_t firsts = [] {
            std::uint32_t m = 0;
            for (std::string_view k : CLUB_ABBREVIATIONS) m |= 1u << (k[0] - 'a');
            return m;
        }();
        const char32_t f = s.first(i) | 0x20;
        if (f < U'a' || f > U'z') return false;
        if ((firsts & (1u << (f - U'a'))) && listed_club_letters(s, i)) return true;
        return club_letters_shape(s, i);
    }
    static bool listed_club_letters(const Scan& s, std::size_t i) {
        for (std::string_view k : CLUB_ABBREVIATIONS)
            if (s.is(i, k)) return true;
        return false;
    }
    // Club letters in no list: three to five capitals that end like a
    // club's ("HVV", "DFC", "RZSC"), no term of medicine ("HSV").
    static bool club_letters_shape(const Scan& s, std::size_t i) {
        const std::size_t n = s.len(i);
        if (n < 3 || n > 5 || !s.caps(i) || !s.ascii(i) || s.lex_has(i, LEX_MEDICAL_WORD | LEX_COMMON_WORD))
            return false;
        const std::string k = s.key(i);
        for (std::string_view e : CLUB_LETTER_ENDS)
            if (k.compare(n - 2, 2, e) == 0) return true;
        return false;
    }
    void rule_club_abbreviation(std::size_t i) {
        if (!s_.caps(i) || claimed_[i] || !s_.inline_space(i + 1) || !club_abbreviation(s_, i)) return;
        if (s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) return;
        const std::size_t j = i + 2;
        if (!s_.word(j) || !s_.cap(j) || s_.caps(j) || s_.lex_has(j, LEX_COUNTRY) || s_.ctx_has(j, CW_NOT_ORG & ~CW_DIRECTION))
            return;
        // "VK Mirjam de Graaf": letters that also write a role short, before
        // a person's given name and surname; a given name before a town is
        // the club's name ("KFC Olympia Wevelgem").
        if (person_follows(j) && !(town_after(j + 1) != NONE && s_.lex_has(j + 2, LEX_PLACE))) return;
        // Letters known by their shape only name a club before a name of
        // its own, no ordinary word or term of medicine ("HSV Encefalitis",
        // "RSV Positief" are none); after a sport any letters will do
        // (rule_club_after_sport).
        if (!listed_club_letters(s_, i) && (s_.plain(j) || s_.lex_has(j, LEX_MEDICAL_WORD | LEX_EPONYM))) return;
        std::size_t e = hyphen_end(s_, j);
        // "FC Rivierwijk Zaterdag": a second name word in no list.
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1) && !s_.caps(e + 1) && s_.lex_flags(e + 1) == 0 &&
            s_.ctx(e + 1) == 0 && rf_[e + 1] == 0)
            e = hyphen_end(s_, e + 1);
        // "KFC Olympia Wevelgem": the town of a club is part of its name.
        else if (const std::size_t te = town_after(e); te != NONE)
            e = te;
        add(__func__, i, e, true);
    }

    // "UWV", "SVB": in capitals, not part of a compound ("UWV-arts").
    void rule_public_body(std::size_t i) {
        if (!s_.caps(i) || claimed_[i]) return;
        if (s_.ch(i + 1, U'-') && s_.word(i + 2)) return;
        if (i >= 1 && s_.ch(i - 1, U'-')) return;
        if (register_label(i)) return;
        // Rule public_body_with_town: "VDAB Gent", "UWV Zwolle": the office
        // of the body in a town is one name.
        const std::size_t e = town_after(i + 1);
        add(__func__, i, e == NONE ? i + 1 : e, e != NONE);
    }

    // The end of a town right after token `end` on the line, that no other
    // capitalised word or hyphen continues, or NONE.
    std::size_t town_after(std::size_t end) {
        if (!s_.inline_space(end) || !s_.cap(end + 1) || s_.caps(end + 1)) return NONE;
        std::uint32_t pf = 0;
        const std::size_t pe = place_phrase_end(s_, end + 1, &pf, key_);
        if (pe == NONE || !(pf & LEX_PLACE) || (pf & LEX_COUNTRY)) return NONE;
        if ((s_.ch(pe, U'-') && s_.word(pe + 1)) || (s_.inline_space(pe) && s_.cap(pe + 1))) return NONE;
        return pe;
    }

    // "RIZIV-nummer", "RIZIV nr. 1-23456-78-901", "INAMI: 12345": the name
    // of a register used as the label of a number, not the body itself.
    bool register_label(std::size_t i) const {
        std::size_t k = i + 1;
        if (s_.ch(k, U':')) return s_.inline_space(k + 1, 3) && s_.number(k + 2);
        if (!s_.inline_space(k, 3)) return false;
        ++k;
        if (s_.number(k)) return true;
        return s_.word(k) && (s_.is(k, "nr") || s_.is(k, "nummer") || s_.is(k, "no") || s_.is(k, "num") ||
                              s_.is(k, "code") || ends_with(s_, k, "nummer", 0));
    }

    // "verzekerd bij Zilveren Kruis", "CM: aansluiting 2019": the insurers
    // and health funds of the word data; a name that is also a word only
    // on a line about insurance.
    void rule_insurer_name(std::size_t i) {
        bool in_context = false;
        const std::size_t e = insurer_end(s_, i, &in_context);
        if (e == i || (in_context && !insurance_line(i))) return;
        if (s_.ch(e, U'-') && s_.word(e + 1)) return;  // "CZ-polis": a compound
        if (i >= 1 && s_.ch(i - 1, U'-')) return;
        // Rule insurer_care_office: "VGZ Zorgkantoor", the insurer's office
        // for long-term care, is one name.
        if (s_.inline_space(e) && s_.word(e + 1) && s_.is(e + 1, "zorgkantoor") && !s_.ch(e + 2, U'-') &&
            free(e, e + 2, true)) {
            add("rule_insurer_care_office", i, e + 2);
            return;
        }
        // Rule insurer_branch_town: "CM Leuven", "Solidaris Antwerpen": a
        // health fund's branch in a town is one name.
        const std::size_t te = town_after(e);
        add(__func__, i, te == NONE ? e : te, te != NONE);
    }

    // "verzekerd bij De Friesland": an insurer whose article, written with a
    // capital, belongs to its name; in lower case it is the article alone.
    void rule_insurer_with_article(std::size_t i) {
        if (!(s_.is(i, "de") || s_.is(i, "het")) || !s_.inline_space(i + 1) || claimed_[i + 2]) return;
        const std::size_t j = i + 2;
        bool listed = false;
        for (std::string_view k : INSURERS_WITH_ARTICLE)
            if (s_.is(j, k)) listed = true;
        if (!listed || (s_.ch(j + 1, U'-') && s_.word(j + 2))) return;
        bool in_context = false;
        const std::size_t e = std::max(insurer_end(s_, j, &in_context), j + 1);
        add(__func__, i, e, true);
    }

    // The line of token i speaks of insurance.
    bool insurance_line(std::size_t i) const {
        std::size_t a = i;
        while (a > 0 && !(s_.doc.is_space(a - 1) && (s_.shape(a - 1) & SHAPE_NEWLINE))) --a;
        for (std::size_t t = a; t < s_.size(); ++t) {
            if (s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE)) break;
            if (s_.word(t) && rf_.has(t, RW_INSURANCE)) return true;
        }
        return false;
    }

    // "wijkteam Zuid", "Veilig Thuis Twente", "apotheek Lindenholt", "VV
    // Oosterhout-Centrum": a type word and a place, district, region or
    // point of the compass after it are one organisation (today the place
    // would stand alone).
    void rule_type_word_with_place(std::size_t i) {
        std::size_t type_end = i + 1;
        bool head = false;
        if (const std::size_t pe = type_phrase_end(i, &head); pe > i) type_end = pe;
        else if (head) return;
        // "vv", "ggd" in lower case: other words, but for a club after a
        // preposition ("voetbal bij vv X").
        if (s_.len(i) <= 3 && !s_.caps(i) && type_end == i + 1 && !club_after_preposition(i)) return;
        // "FACT-team Zwolle-Zuid".
        if (s_.is(i, "fact")) {
            if (!s_.caps(i) || !s_.ch(i + 1, U'-') || !s_.is(i + 2, "team")) return;
            type_end = i + 3;
        }
        // "Veilig Thuis" with its capital: "veilig thuis" is how one is; "de
        // dienst X" is a department.
        if ((s_.is(i, "veilig") || s_.is(i, "dienst") || s_.is(i, "netwerk")) && !s_.cap(i)) return;
        std::size_t w = after_space(type_end - 1);
        if (w == NONE) return;
        // Rule served_area_after_type: "vredegerecht van het kanton X",
        // "rechtbank van het arrondissement X": "van", the word for the
        // area served and the place.
        if (s_.word(w) && s_.lower(w) && s_.is(w, "van")) {
            if (const std::size_t e = served_area_end(w); e != NONE)
                add("rule_served_area_after_type", type_start(i), e, true);
            return;
        }
        // A letterhead in capitals ("POLITIE MIDDEN-NEDERLAND") names its
        // place in capitals too.
        const bool capitals = s_.caps(i) && s_.len(i) >= 5 && type_end == i + 1;
        // Rule field_before_place: "Laboratorium Pathologie Oost-Nederland",
        // "Dienst Wonen Stad Antwerpen": the field of a capitalised type word
        // in capitalised ordinary words, then the place it serves; without
        // the place it is a department.
        const std::size_t field_begin = w;
        if (s_.cap(i)) w = field_words_end(w, capitals);
        const bool field = w != field_begin;
        if (w == NONE) return;
        std::size_t end = place_words_end(w, capitals);
        if (end == w) end = type_end;
        // Rule team_with_name: a team or service with a name in no list
        // after it ("wijkteam Zeegras").
        if (end == type_end && !field && org_word(s_, w) && (s_.lex_flags(w) & ~LEX_PREFIX) == 0 &&
            rf_[w] == 0 && !(s_.inline_space(w + 1) && s_.cap(w + 2))) {
            add("rule_team_with_name", type_start(i), hyphen_end(s_, w));
            return;
        }
        if (end == type_end || branch_of_find_before(i)) return;
        // A heading in capitals: ordinary words before the type word open
        // its line ("OVERDRACHT THUISZORG NOORD").
        const std::size_t a = type_start(i);
        if (capitals && a == i && ordinary_capitals_before(i, 1)) return;
        // Rule district_after_type_word: a consultation bureau is named
        // after the district of its town ("consultatiebureau Haarlem-Zuid");
        // after the town alone the town is a place.
        if (s_.is(i, "consultatiebureau")) {
            bool district = false;
            for (std::size_t t = type_end + 1; t < end; ++t)
                if (s_.word(t) && s_.ctx_has(t, CW_DIRECTION)) district = true;
            if (!district) return;
        }
        add(field ? "rule_field_before_place" : __func__, a, end, true);
    }
    // After "van" at token v: "het" or "de", a word for the area served
    // (SERVED_AREA_WORDS) and a place; the end of the place, or NONE.
    std::size_t served_area_end(std::size_t v) {
        const std::size_t d = after_space(v);
        if (d == NONE || !s_.lower(d) || !(s_.is(d, "het") || s_.is(d, "de"))) return NONE;
        const std::size_t a = after_space(d);
        if (a == NONE || !s_.lower(a)) return NONE;
        bool area = false;
        for (std::string_view k : SERVED_AREA_WORDS)
            if (s_.is(a, k)) area = true;
        const std::size_t w = area ? after_space(a) : NONE;
        if (w == NONE || !s_.lex_has(w, LEX_PLACE)) return NONE;
        const std::size_t e = place_words_end(w, false);
        return e > w ? e : NONE;
    }
    // The end of the place, district, region or points of the compass from
    // word w on ("Den Haag", "Midden-Limburg", "Weert-Zuid", "Stad Gent":
    // a Flemish city as a body), or w; in capitals where `capitals`.
    std::size_t place_words_end(std::size_t w, bool capitals) {
        if (s_.word(w) && s_.cap(w) && s_.is(w, "stad") && s_.inline_space(w + 1) && s_.lex_has(w + 2, LEX_PLACE) &&
            s_.cap(w + 2))
            w += 2;
        const std::size_t start = w;
        std::size_t end = w;
        for (int n = 0; n < 3; ++n) {
            if (!s_.word(w) || !s_.cap(w) || s_.caps(w) != capitals || (capitals && s_.len(w) < 3)) break;
            std::size_t e = w + 1;
            // A place of several words ("Den Haag", "Bergen op Zoom").
            if (!s_.lex_has(w, LEX_PLACE) && s_.lex_has(w, LEX_PREFIX)) {
                std::uint32_t pf = 0;
                const std::size_t pe = place_phrase_end(s_, w, &pf, key_);
                if (pe != NONE && pe > w + 1 && (pf & LEX_PLACE) && !(pf & LEX_COUNTRY)) return pe;
            }
            if (!(s_.lex_has(w, LEX_PLACE) || s_.ctx_has(w, CW_DIRECTION | CW_NOT_PLACE))) break;
            // A country only as a body's region ("Reclassering Nederland").
            if (s_.lex_has(w, LEX_COUNTRY) && !s_.ctx_has(w, CW_NOT_PLACE)) break;
            // "Midden-Limburg", "Weert-Zuid", "Noord- en Oost-Gelderland".
            while (s_.ch(e, U'-') && s_.word(e + 1) && s_.cap(e + 1)) e += 2;
            end = e;
            if (!s_.inline_space(e)) break;
            w = e + 1;
        }
        return end == start ? start : end;
    }
    // The end of up to two capitalised ordinary words from word w that say
    // the field of a type word ("Pathologie", "Wonen", "Jeugd"), with a
    // space after each and a place after them; w where none, NONE where
    // some stand but no place follows.
    std::size_t field_words_end(std::size_t w, bool capitals) {
        std::size_t e = w;
        // "Centrum voor Ontwikkelingsstoornissen X": what it is for.
        const bool purpose = s_.word(e) && s_.lower(e) && s_.is(e, "voor") && s_.inline_space(e + 1);
        if (purpose) {
            e += 2;
            if ((s_.is(e, "de") || s_.is(e, "het")) && s_.lower(e) && s_.inline_space(e + 1)) e += 2;
        }
        const std::size_t first = e;
        for (int n = 0; n < 2; ++n) {
            if (!s_.word(e) || !s_.cap(e) || s_.caps(e) != capitals || s_.len(e) < 4 || claimed_[e]) break;
            if (s_.lex_has(e, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_FIRST_NAME | LEX_STREET |
                                  LEX_INSTITUTION) ||
                s_.ctx_has(e, CW_NOT_ORG | CW_NOT_PLACE) || s_.is(e, "stad"))
                break;
            if (!(s_.common(e) || s_.lex_has(e, LEX_MEDICAL_WORD))) break;
            if (!s_.inline_space(e + 1)) return NONE;
            e += 2;
        }
        if (e == w) return w;
        if (e == first) return NONE;
        return place_words_end(e, capitals) > e ? e : NONE;
    }
    // "bij vv X", "van sv X": a club written short in lower case after a
    // preposition, a capitalised word after it.
    bool club_after_preposition(std::size_t i) const {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || !s_.inline_space(i + 1) || !s_.cap(i + 2)) return false;
        bool club = false;
        for (std::string_view k : CLUB_ABBREVIATIONS)
            if (s_.is(i, k)) club = true;
        return club && (s_.is(p, "bij") || s_.is(p, "van") || s_.is(p, "voor") || s_.is(p, "naar") || s_.is(p, "tegen"));
    }
    // Rule site_of_organisation: "Ziekenhuizen X - campus Sint-Jozef",
    // "Zorggroep X - locatie De Wingerd": after an organisation and a dash or
    // a comma, the site named by capitalised words is an organisation of
    // its own; a town or district there stays a place ("locatie Gouda").
    // Token `last` ends the organisation's find.
    void rule_site_of_organisation(std::size_t last) {
        const std::size_t p = s_.next(last);
        if (p == NONE || !(dash(p) || s_.ch(p, U','))) return;
        const std::size_t i = s_.next(p);
        if (i == NONE || !s_.word(i) || !s_.lower(i) || !(s_.is(i, "campus") || s_.is(i, "locatie")) ||
            !s_.inline_space(i + 1))
            return;
        const std::size_t j = i + 2;
        // A capitalised article opens the name ("locatie Het Anker").
        std::size_t n = j;
        if ((s_.is(j, "de") || s_.is(j, "het")) && s_.inline_space(j + 1) && s_.cap(j + 2)) n = j + 2;
        if ((claimed_[j] & HELD) || !name_part(s_, n) || s_.ctx_has(n, CW_DIRECTION | CW_NOT_PLACE) ||
            s_.lex_has(n, LEX_COUNTRY))
            return;
        const std::size_t e = name_run(s_, n, 3);
        if (e <= j) return;
        // One word, or words that together, are a place; a saint's name is
        // the site's ("campus Sint-Jozef").
        const bool saint = s_.is(j, "sint") || s_.is(j, "st");
        if (saint) {
            add(__func__, j, e, true);
            return;
        }
        std::uint32_t pf = 0;
        const std::size_t pe = place_phrase_end(s_, j, &pf, key_);
        if ((pf & (LEX_PLACE | LEX_PLACE_ABROAD)) && pe == e) return;
        if (e == hyphen_end(s_, j) && s_.lex_has(j, LEX_PLACE | LEX_PLACE_ABROAD)) return;
        add(__func__, j, e, true);
    }

    // "Thuiszorg Rivierland - wijkteam Oost", "GGZ X, crisisdienst Assen": a
    // team or branch of the organisation named before it keeps its place.
    bool branch_of_find_before(std::size_t i) const {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !(dash(p) || s_.ch(p, U','))) return false;
        const std::size_t q = s_.prev(p);
        return q != NONE && inst_cover_[q] != 0;
    }
    // The first token of a type word at i with the first part of a compound
    // cut short before it ("Fysio- en Ergotherapie X") or its adjective.
    std::size_t type_start(std::size_t i) {
        if (s_.cap(i) && i >= 5 && s_.inline_space(i - 1) && s_.is(i - 2, "en") && s_.inline_space(i - 3) &&
            s_.ch(i - 4, U'-') && s_.word(i - 5) && s_.cap(i - 5) && free(i - 5, i - 1))
            return i - 5;
        return adjective_start(i);
    }

    // The end of a type of several words at word i ("Veilig Thuis", "Hof
    // van Beroep"), or i; `head` tells whether some type opens with word i.
    std::size_t type_phrase_end(std::size_t i, bool* head) const {
        *head = false;
        for (std::string_view p : TYPE_PHRASES) {
            std::size_t sp = p.find(' ');
            if (!s_.is(i, p.substr(0, sp))) continue;
            *head = true;
            std::size_t t = i;
            while (sp != std::string_view::npos) {
                const std::size_t next = p.find(' ', sp + 1);
                const std::string_view part = p.substr(sp + 1, next == std::string_view::npos ? next : next - sp - 1);
                if (!s_.inline_space(t + 1) || !s_.is(t + 2, part)) break;
                t += 2;
                sp = next;
            }
            if (sp == std::string_view::npos) return t + 1;
        }
        return i;
    }

    // Rule adjective_before_type_word: "Sociaal Wijkteam Oost", "Regionaal
    // Wijkteam X": an ordinary adjective with a capital before a type word
    // written with one is part of the name. Returns its token, or i.
    std::size_t adjective_start(std::size_t i) {
        if (s_.cap(i) && i >= 2 && s_.inline_space(i - 1) && s_.word(i - 2) && s_.cap(i - 2) &&
            s_.caps(i - 2) == s_.caps(i) && s_.plain(i - 2) && adjective(i - 2) && free(i - 2, i - 1))
            return i - 2;
        return i;
    }

    template <std::size_t N>
    bool in_words(std::size_t p, const std::string_view (&words)[N]) const {
        for (std::string_view k : words)
            if (s_.is(p, k)) return true;
        return false;
    }
    // "bij", "door", "van", "via", "aan", "namens", "met" right before
    // "[de] gemeente": the municipality may act there.
    bool agent_prep_before(std::size_t at) const {
        std::size_t b = s_.prev(at);
        if (b != NONE && s_.word(b) && (s_.is(b, "de") || s_.is(b, "het"))) b = s_.prev(b);
        if (b == NONE || !s_.word(b)) return false;
        for (std::string_view k : {"bij", "door", "van", "via", "aan", "namens", "met", "vanuit"})
            if (s_.is(b, k)) return true;
        return false;
    }
    // A municipality as a letter's party ("Aan: gemeente X"), after a bar
    // behind a team ("Wijkteam Noord | gemeente X") or before one of its
    // parts ("gemeente X, afdeling Jeugd", "gemeente X - Wmo-loket").
    bool municipality_slot(std::size_t at, std::size_t e) const {
        std::size_t b = s_.prev(at);
        if (b != NONE && s_.ch(b, U':')) {
            const std::size_t l = s_.prev(b);
            if (l != NONE && s_.word(l) && s_.line_start(l) && in_words(l, LETTER_PARTY_LABELS)) return true;
        }
        if (b != NONE && s_.ch(b, U'|')) {
            const std::size_t t = s_.prev(b);
            if (t != NONE && s_.word(t) && inst_cover_[t] != 0) return true;
        }
        std::size_t d = e;
        if (s_.inline_space(d)) ++d;
        const bool sep = s_.ch(d, U',') || s_.ch(d, U'-') || s_.ch(d, U'/') || s_.ch(d, U'|');
        if (!sep) return false;
        const std::size_t w = after_space(d);
        if (w == NONE || !s_.word(w)) return false;
        // "Wmo-loket", "Jeugdteam": the last part of the word names the desk.
        std::size_t last = w;
        while (s_.ch(last + 1, U'-') && s_.word(last + 2)) last += 2;
        if (in_words(last, MUNICIPALITY_DESK_WORDS)) return true;
        for (std::string_view k : {"loket", "team", "balie"})
            if (ends_with(s_, last, k, 2)) return true;
        return false;
    }

    // A few words after "gemeente X" that make it a payer ("gemeente X,
    // uitkering"); as the subject of a sentence, also what it does ("De
    // gemeente X heeft besloten", "Gemeente X wijst de aanvraag af").
    bool payer_after(std::size_t at, std::size_t e) const {
        std::size_t lead = at;
        const std::size_t pa = s_.prev(at);
        if (pa != NONE && s_.word(pa) && (s_.is(pa, "de") || s_.is(pa, "het"))) lead = pa;
        const bool subject = s_.sentence_start(lead) || s_.line_start(lead);
        std::size_t q = e - 1;
        for (int ahead = 0; ahead < 4; ++ahead) {
            q = s_.next(q);
            if (q == NONE || !s_.word(q)) return false;
            if (rf_.has(q, RW_PAYER) || (subject && in_words(q, MUNICIPALITY_ACT_WORDS))) return true;
        }
        return false;
    }

    // "werkt bij de gemeente Zuidwolde", "uitkering via gemeente X",
    // "Gemeente X" heading a letter; the town alone is a place otherwise.
    void rule_municipality_as_payer(std::size_t i) {
        if (s_.is(i, "kerk")) return;  // a congregation's type word, no municipality
        const std::size_t j = after_space(i);
        if (j == NONE || !s_.word(j) || !s_.cap(j)) return;
        std::uint32_t pf = 0;
        std::string k;
        std::size_t e = place_phrase_end(s_, j, &pf, k);
        if (e == NONE || e <= j) e = hyphen_end(s_, j);
        if (s_.ch(e, U'-') && s_.word(e + 1) && s_.cap(e + 1)) e = hyphen_end(s_, e + 1);
        if (!s_.lex_has(j, LEX_PLACE) && !(pf & LEX_PLACE) && !org_word(s_, j)) return;
        bool payer = s_.is(i, "ocmw") || (s_.cap(i) && s_.line_start(i));
        // "via de gemeente X", "namens gemeente X", "Werkgever: gemeente X";
        // in brackets after what it pays ("vervoer via Wmo (gemeente X)").
        const std::size_t at = s_.ch(i - 1, U'(') && i >= 2 ? i - 1 : i;
        if (!payer) {
            std::size_t b = s_.prev(at);
            if (b != NONE && s_.word(b) && (s_.is(b, "de") || s_.is(b, "het"))) b = s_.prev(b);
            if (b != NONE && s_.ch(b, U':')) b = s_.prev(b);
            // "Beschikking: gemeente X": a label of what a payer gives.
            payer = b != NONE && s_.word(b) &&
                    (rf_.has(b, RW_ON_BEHALF | RW_EMPLOYER_LABEL | RW_PAYER_LABEL | RW_PAYER) || benefit_word(b));
        }
        if (!payer) payer = municipality_slot(at, e);
        // The words before it in the same sentence, also over the comma of
        // a list ("bijstand, gemeente X") and a bracket ("hulp (Wmo) van
        // gemeente X"), and a few after it.
        const bool agent = agent_prep_before(at);
        std::size_t p = at;
        for (int back = 0; back < 8 && !payer; ++back) {
            p = s_.prev(p);
            if (p != NONE && (s_.ch(p, U',') || s_.ch(p, U')') || s_.ch(p, U'('))) p = s_.prev(p);
            if (p == NONE || !(s_.word(p) || s_.number(p))) break;
            if (s_.ctx_has(p, CW_WORK_PREP) || rf_.has(p, RW_PAYER | RW_OCCUPATION)) payer = true;
            if (agent && (in_words(p, MUNICIPALITY_ACT_WORDS) || benefit_word(p))) payer = true;
        }
        if (!payer) payer = payer_after(at, e);
        if (payer) add(__func__, i, e, true);
    }

    // "Velmora wijkverpleging", "via Doriva thuiszorg": a capitalised word in
    // no list before a kind of care in lower case names the organisation
    // that gives it. An ordinary word, a place or a person's name does not.
    void rule_name_before_care_word(std::size_t i) {
        const std::size_t w = i - 2;
        if (!s_.inline_space(i - 1) || !s_.word(w) || claimed_[w] || claimed_[i]) return;
        if (s_.caps(w) || s_.len(w) < 4 || s_.lex_flags(w) != 0 || s_.ctx(w) != 0 || rf_[w] != 0) return;
        if ((w >= 1 && s_.ch(w - 1, U'-')) || ordinary_compound(s_, w)) return;
        // "Hindoestaanse dagbesteding": for whom, not who.
        if (kind_adjective(w)) return;
        // A person's name ahead: "mevr. Velmora thuiszorg ..." is no name of a body.
        const std::size_t p = s_.prev(w);
        if (p != NONE && s_.ch(p, U'.')) return;
        if (p != NONE && s_.word(p) && (s_.cap(p) || s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE)))
            return;
        add(__func__, w, i + 1);
    }

    // "Arbeidszorg Oost regio Twente", "Jeugdhulp Kompas regio Noord": one to
    // three capitalised words of an organisation, "regio" and the region it
    // serves. Token i is the word "regio".
    void rule_organisation_with_region(std::size_t i) {
        if (!s_.is(i, "regio") || !s_.inline_space(i - 1) || !s_.inline_space(i + 1)) return;
        std::size_t e = region_end(s_, i + 2);
        if (e == i + 2 && s_.word(i + 2) && s_.cap(i + 2) && !s_.caps(i + 2) &&
            !s_.lex_has(i + 2, LEX_COUNTRY) && (!s_.lex_has(i + 2, LEX_FIRST_NAME) || s_.lex_has(i + 2, LEX_PLACE)) &&
            !s_.ctx_has(i + 2, CW_NOT_ORG))
            e = hyphen_end(s_, i + 2);
        if (e == i + 2) return;
        std::size_t a = i;
        bool organisation = false;
        for (int n = 0; n < 3; ++n) {
            if (a < 2 || !s_.inline_space(a - 1)) break;
            const std::size_t w = a - 2;
            if (!s_.word(w) || !s_.cap(w) || (!s_.ctx_has(w, CW_DIRECTION) && s_.ctx_has(w, CW_NOT_ORG))) break;
            if (s_.lex_has(w, LEX_FIRST_NAME) && !s_.lex_has(w, LEX_INSTITUTION) && !s_.ctx_has(w, CW_DIRECTION)) break;
            if (s_.lex_has(w, LEX_INSTITUTION) || s_.ctx_has(w, CW_INST_COMPOUND | CW_INST_BARE) || org_word(s_, w) ||
                inst_cover_[w] != 0)
                organisation = true;
            a = w;
            if (s_.line_start(a) || s_.sentence_start(a)) break;
        }
        // Two capitalised words inside a sentence name something by themselves.
        if (a + 4 <= i && !s_.line_start(a) && !s_.sentence_start(a)) organisation = true;
        if (a == i || !organisation) return;
        // A listed or typed find over the first words is cut short here:
        // the whole name takes its place.
        if (inst_cover_[a] != 0) {
            Candidate& c = out_[inst_cover_[a] - 1];
            if (c.start == s_.start_of(a) && c.end <= s_.end_of(i - 2)) {
                if (!free(i - 1, e, true)) return;
                const std::size_t old_end = s_.doc.token_at(c.end - 1) + 1;
                c.end = s_.end_of(e - 1);
                for (std::size_t t = old_end; t < e; ++t) claimed_[t] = CLAIMED | HELD;
                move_range_end(old_end, e);
                return;
            }
        }
        add(__func__, a, e, true);
    }

    // The first line of a letterhead that holds one or two capitalised
    // words in no list, above a line in lower case that names the care
    // offered ("Klimop" / "huisartsen en praktijkondersteuning").
    void rule_letterhead_care_line() {
        std::size_t first = 0;
        while (first < s_.size() && !s_.word(first)) ++first;
        if (first >= s_.size() || !s_.line_start(first)) return;
        // Only the first line with words.
        if (!s_.word(first) || !s_.cap(first) || s_.caps(first) || claimed_[first]) return;
        std::size_t e = hyphen_end(s_, first);
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1) && !claimed_[e + 1]) e = hyphen_end(s_, e + 1);
        if (e >= s_.size() || !s_.doc.is_space(e) || !(s_.shape(e) & SHAPE_NEWLINE)) return;
        for (std::size_t w = first; w < e; ++w) {
            if (!s_.word(w)) continue;
            if (s_.lex_has(w, LEX_FIRST_NAME | LEX_PLACE | LEX_COUNTRY | LEX_FREQUENT_WORD) || s_.ctx_has(w, CW_NOT_ORG) ||
                rf_[w] != 0)
                return;
        }
        // The next line: lower case, with a kind of care among its words.
        const std::size_t n = e + 1;
        if (n >= s_.size() || !s_.word(n) || !s_.lower(n)) return;
        bool care = false;
        for (std::size_t q = n; q < s_.size() && q < n + 16; ++q) {
            if (s_.doc.is_space(q) && (s_.shape(q) & SHAPE_NEWLINE)) break;
            if (!s_.word(q)) continue;
            if (!s_.lower(q)) return;
            if (care_kind_word(q) || rf_.has(q, RW_CARE_TYPE | RW_PLACE_ORG) || care_field_word(q)) care = true;
        }
        if (care) add(__func__, first, e);
    }

    // Fields of care a letterhead names in lower case.
    bool care_field_word(std::size_t q) const {
        for (std::string_view k : {"huisartsen", "huisartsenzorg", "praktijkondersteuning", "fysiotherapie",
                                   "verloskunde", "verloskundigen", "tandartsen", "tandheelkunde", "mondzorg",
                                   "psychologie", "psychotherapie", "diëtetiek", "logopedie", "ergotherapie",
                                   "podotherapie", "kraamzorg", "ouderenzorg", "jeugdhulp", "wijkverpleging"})
            if (s_.is(q, k)) return true;
        return false;
    }

    // Rule listed_name_with_branch: a listed organisation of one word and a
    // capitalised word in no list that names its branch or team
    // ("Kompasgroep Reclassering", "Zorgveste Runners") are one span. A
    // place, a person's name, a street, a specialty or a term of medicine
    // after it stands apart, and so does a word that opens a longer name.
    void rule_listed_name_with_branch() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::institutions || out_[c].end <= out_[c].start) continue;
            const std::size_t t = s_.doc.token_at(out_[c].start);
            if (s_.end_of(t) != out_[c].end || !s_.cap(t) || !s_.lex_has(t, LEX_INSTITUTION)) continue;
            const std::size_t w = t + 2;
            if (!s_.inline_space(t + 1) || !s_.word(w) || !s_.cap(w) || s_.caps(w) || claimed_[w]) continue;
            if (s_.len(w) < 4 || s_.ch(w + 1, U'-') || s_.ch(w + 1, U':') || s_.ctx(w) != 0 || rf_[w] != 0) continue;
            if (s_.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_FIRST_NAME | LEX_SURNAME | LEX_STREET |
                                  LEX_MEDICAL_WORD | LEX_EPONYM | LEX_INSTITUTION))
                continue;
            bool specialty = false;
            for (std::string_view e : {"logie", "kunde", "iatrie", "chirurgie", "geneeskunde", "pedie"})
                if (ends_with(s_, w, e, 0)) specialty = true;
            if (specialty || (s_.inline_space(w + 1) && s_.word(w + 2) && s_.cap(w + 2))) continue;
            out_[c].end = s_.end_of(w);
            for (std::size_t q = t + 1; q <= w; ++q) claimed_[q] = CLAIMED | HELD;
            move_range_end(t + 1, w + 1);
        }
    }

    // Rule recall_later_mention: a one-word organisation found by these
    // rules ("gezinszorg Familiehulp") is the same organisation where the
    // word comes again with its capital ("overleg met Familiehulp"); an
    // ordinary word only inside a sentence. Places and persons' names are
    // left to their own rules.
    void rule_recall_later_mention() {
        std::vector<std::uint32_t> ids;
        // "Chipbedrijf Korvalis Systems": the coined name before a company
        // word is the company, written alone too.
        for (const TokenRange& r : st_.institutions)
            if (const std::size_t x = company_name_word(r.first, r.second); x != NONE) ids.push_back(s_.word_id(x));
        for (std::size_t c = 0; c < out_.size(); ++c) {
            const Candidate& cand = out_[c];
            if (cand.group != Group::institutions || cand.end <= cand.start) continue;
            const std::size_t t = s_.doc.token_at(cand.start);
            if (s_.end_of(t) != cand.end || !s_.cap(t) || s_.len(t) < 3) continue;
            // The finds of these rules, and a listed word found by its capital
            // inside a sentence.
            if (c < first_find_ && std::string_view(cand.rule) != "institution_listed_word_inside_sentence") continue;
            // A compound of a type counts ("Familiehulp"), a type word itself not.
            if (s_.lex_has(t, LEX_PLACE | LEX_PLACE_ABROAD | LEX_FIRST_NAME | LEX_SURNAME | LEX_STREET | LEX_COUNTRY) ||
                (s_.ctx(t) & ~(CW_INST_COMPOUND | CW_STREET_SUFFIX)) != 0 || s_.ctx_has(t, CW_INST_BARE))
                continue;
            ids.push_back(s_.word_id(t));
        }
        if (ids.empty()) return;
        std::sort(ids.begin(), ids.end());
        std::vector<std::uint32_t> tokens;
        capitals_of(s_, st_, ids, tokens);
        for (const std::size_t i : tokens) {
            if (claimed_[i] || !std::binary_search(ids.begin(), ids.end(), s_.word_id(i))) continue;
            if ((s_.ch(i + 1, U'-') && s_.word(i + 2)) || s_.ch(i - 1, U'-')) continue;
            if (s_.common(i) && (s_.sentence_start(i) || s_.line_start(i))) continue;
            add(__func__, i, i + 1);
        }
    }

    // The word before the company word that ends the institution over tokens
    // [a, b), where that word is in no list and is its only name word: its
    // token, or NONE.
    std::size_t company_name_word(std::size_t a, std::size_t b) const {
        if (b < a + 3 || b > s_.size()) return NONE;
        const std::size_t last = b - 1;
        if (!rf_.has(last, RW_COMPANY) || !s_.cap(last) || !s_.inline_space(last - 1)) return NONE;
        const std::size_t x = last - 2;
        if (!s_.word(x) || !s_.cap(x) || s_.caps(x) || s_.len(x) < 4) return NONE;
        if ((s_.lex_flags(x) & ~LEX_PREFIX) != 0 || s_.ctx(x) != 0 || rf_[x] != 0) return NONE;
        // Only a type word may stand before it in the find.
        if (x != a && (a + 2 != x || !s_.ctx_has(a, CW_INST_COMPOUND))) return NONE;
        return x;
    }

    // Rule purpose_extends_institution: "Vlaams Centrum voor de Binnenvaart",
    // "Nederlands Centrum voor Oudere Migranten": a name of two words or
    // more that ends in a type word with a capital, "voor", perhaps an
    // article, and the capitalised words of what it is for.
    void purpose_extends_institution(Candidate& cand) {
        const std::size_t last = s_.doc.token_at(cand.end - 1);
        if (!s_.cap(last) || !s_.ctx_has(last, CW_INST_BARE) || s_.start_of(last) == cand.start) return;
        if (!s_.inline_space(last + 1) || !s_.is(last + 2, "voor") || !s_.inline_space(last + 3)) return;
        std::size_t w = last + 4;
        if ((s_.is(w, "de") || s_.is(w, "het")) && s_.lower(w) && s_.inline_space(w + 1)) w += 2;
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.lex_has(w, LEX_PLACE | LEX_COUNTRY) ||
            s_.ctx_has(w, CW_NOT_ORG))
            return;
        const std::size_t e = name_run(s_, w, 3);
        if (e <= w || !free(last + 1, e, true)) return;
        cand.end = s_.end_of(e - 1);
        for (std::size_t t = last + 1; t < e; ++t) claimed_[t] = CLAIMED | HELD;
        move_range_end(last + 1, e);
    }

    // An institution found so far followed by words that end in a region.
    void rule_region_extends_institution() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::institutions) continue;
            const Text& text = s_.doc.text();
            // " - campus X", ", locatie X": the site after the find.
            if (out_[c].end + 2 < text.size() && (text[out_[c].end] == U',' || text[out_[c].end + 1] == U'-' ||
                                                  text[out_[c].end + 1] == U'\u2013' || text[out_[c].end + 1] == U'|'))
                rule_site_of_organisation(s_.doc.token_at(out_[c].end - 1));
            if (out_[c].end + 1 < text.size() && text[out_[c].end] == U' ' && text[out_[c].end + 1] == U'v') {
                purpose_extends_institution(out_[c]);
                continue;
            }
            if (out_[c].end + 1 >= text.size() || text[out_[c].end] != U' ' ||
                !is_uppercase_letter(text[out_[c].end + 1]))
                continue;
            const std::size_t last = s_.doc.token_at(out_[c].end - 1);
            std::size_t w = last + 2;
            if (!s_.inline_space(last + 1)) continue;
            if (generic_name_with_place(out_[c], last)) continue;
            for (int n = 0; n < 3 && w < s_.size(); ++n) {
                const std::size_t r = region_end(s_, w);
                if (r > w) {
                    if (free(last + 1, r, true)) {
                        out_[c].end = s_.end_of(r - 1);
                        for (std::size_t t = last + 1; t < r; ++t) claimed_[t] = CLAIMED | HELD;
                        move_range_end(last + 1, r);
                    }
                    break;
                }
                if (!name_part(s_, w) || s_.ctx_has(w, CW_INST_BARE) || s_.lex_has(w, LEX_PLACE)) break;
                w = hyphen_end(s_, w);
                if (!s_.inline_space(w)) break;
                ++w;
            }
        }
    }

    // Rule generic_name_with_place: "Huis van het Kind Brugge", "Vrij CLB
    // Leuven": a find made of a type and ordinary words names many
    // organisations; the place after it makes the name and is inside its
    // span. Token `last` ends the find. Returns whether it grew.
    bool generic_name_with_place(Candidate& cand, std::size_t last) {
        // The place first: most finds have none after them.
        const std::size_t w0 = last + 2;
        if (!s_.word(w0) || !(s_.lex_has(w0, LEX_PLACE | LEX_PREFIX) || s_.ctx_has(w0, CW_NOT_PLACE) || s_.is(w0, "stad")))
            return false;
        const std::size_t first = s_.doc.token_at(cand.start);
        bool type = false;
        for (std::size_t q = first; q <= last; ++q) {
            if (!s_.word(q)) continue;
            // A type itself, not a compound that holds a name ("Maasziekenhuis").
            bool head = false;
            if (s_.ctx_has(q, CW_INST_BARE) || type_phrase_end(q, &head) > q ||
                rf_.has(q, RW_PLACE_ORG | RW_FLEMISH_TYPE | RW_ORG_TYPE | RW_CARE_TYPE)) {
                type = true;
                continue;
            }
            if (s_.lower(q) && s_.func(q)) continue;
            // Words of every day or of kind ("Vrij", "Kind", "Sociaal"); a
            // region names one organisation already ("Bollenstreek").
            if (!(s_.lex_has(q, LEX_FREQUENT_WORD) || s_.ctx_has(q, CW_INST_QUAL)) ||
                s_.lex_has(q, LEX_PLACE | LEX_FIRST_NAME) || s_.ctx_has(q, CW_NOT_PLACE | CW_DIRECTION))
                return false;
        }
        if (!type) return false;
        const std::size_t w = last + 2;
        // A region of its own kind is taken by the caller.
        if (!s_.cap(w) || claimed_[w] & HELD || region_end(s_, w) > w) return false;
        const std::size_t e = place_words_end(w, s_.caps(w) && s_.caps(last) && s_.len(w) >= 3);
        if (e <= w || s_.ch(e, U'-') || !free(last + 1, e, true)) return false;
        // The place ends the name: not the first of more capitalised words.
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1)) return false;
        cand.end = s_.end_of(e - 1);
        for (std::size_t t = last + 1; t < e; ++t) claimed_[t] = CLAIMED | HELD;
        move_range_end(last + 1, e);
        return true;
    }

    // "WZC De Linde", "RVT Sint-Jozef", "CAW Oost-Brabant", "CGG Eclips": a
    // Flemish type written short, an article that belongs to the name, and
    // the name.
    void rule_flemish_type_abbreviation(std::size_t i) {
        if (i >= 1 && s_.ch(i - 1, U'-')) return;
        if (const std::size_t e = served_place_end(i); e != NONE) {
            add(__func__, i, e, true);
            return;
        }
        if (s_.ch(i + 1, U'-')) return;
        std::size_t j = after_space(i);
        if (j == NONE || !s_.word(j) || !s_.cap(j)) return;
        // "LDC Ter Linde", "WZC Van Dijckhof": the particles of a name lead
        // it like an article.
        const std::size_t particles = s_.ctx_has(j, CW_INFIX) ? parse_infixes(s_, j) : j;
        const bool lead = particles > j && s_.inline_space(particles) && name_part(s_, particles + 1) &&
                          !s_.ctx_has(particles + 1, CW_INFIX);
        const bool article = s_.is(j, "de") || s_.is(j, "het") || s_.is(j, "den") || s_.is(j, "t") || lead;
        std::size_t w = j;
        if (lead) {
            w = particles + 1;
        } else if (article) {
            w = after_space(j);
            if (w == NONE || !s_.word(w) || !s_.cap(w)) return;
        }
        if (s_.caps(w) && s_.len(w) <= 2) return;
        if (s_.ctx_has(w, CW_NOT_ORG & ~(CW_INFIX | CW_DIRECTION | CW_NOT_PLACE)) || s_.lex_has(w, LEX_COUNTRY)) return;
        // "DKO Academie X": a type word and its name found already; the
        // abbreviation joins that find.
        if (!article && s_.ctx_has(w, CW_INST_BARE) && inst_cover_[w] != 0) {
            const Candidate& c = out_[inst_cover_[w] - 1];
            if (c.end > s_.end_of(w)) join_find_from(i, w);
            return;
        }
        // "SEH Kinderen", "HAP Volwassenen", "SEH KINDEREN": a frequent word
        // or a term of medicine without an article says for whom or what.
        if (!article && s_.lex_has(w, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD) &&
            !s_.lex_has(w, LEX_PLACE | LEX_INSTITUTION) && !s_.ctx_has(w, CW_DIRECTION))
            return;
        if (!article && person_follows(w)) return;
        // "OVERLEG CJG WIJKTEAM": a heading in capitals goes on in words.
        if (s_.caps(w) && (s_.plain(w) || rf_[w] != 0 || ordinary_compound(s_, w))) return;
        const std::size_t e = name_run(s_, w, 3);
        if (e <= w) return;
        add(__func__, i, e, true);
    }
    // "OCMW van Genk", "OCMW-Genk", "CAW van Zuid-Limburg": the end of the
    // town or region a type written short at i serves, after "van" or a
    // hyphen, or NONE.
    std::size_t served_place_end(std::size_t i) {
        std::size_t w;
        if (s_.ch(i + 1, U'-') && s_.cap(i + 2)) {
            w = i + 2;
        } else if (s_.inline_space(i + 1) && s_.is(i + 2, "van") && s_.lower(i + 2) && s_.inline_space(i + 3) &&
                   s_.cap(i + 4)) {
            w = i + 4;
        } else {
            return NONE;
        }
        if (!s_.word(w) || s_.caps(w)) return NONE;
        std::size_t e = region_end(s_, w);
        if (e == w) {
            std::uint32_t pf = 0;
            const std::size_t pe = place_phrase_end(s_, w, &pf, key_);
            if (pe == NONE || !(pf & LEX_PLACE) || (pf & LEX_COUNTRY)) return NONE;
            e = pe;
        }
        if ((s_.ch(e, U'-') && s_.word(e + 1)) || (s_.inline_space(e) && s_.cap(e + 1))) return NONE;
        return e;
    }

    // A given name and a surname or its particle from word w: a person
    // after an abbreviation that is also a role ("VK Mirjam de Graaf").
    bool person_follows(std::size_t w) const {
        if (!s_.lex_has(w, LEX_FIRST_NAME) || s_.lex_has(w, LEX_PLACE | LEX_INSTITUTION) || !s_.inline_space(w + 1))
            return false;
        const std::size_t n = w + 2;
        return s_.word(n) && ((s_.cap(n) && !s_.caps(n)) || s_.ctx_has(n, CW_INFIX));
    }

    // "Kraamzorg Ooievaar", "Linde Thuiszorg", "Valkenhorst Hartrevalidatie":
    // a kind of care written with a capital beside a name, one
    // organisation. The name is no person's given name, no ordinary word
    // and no place; a name in no list will do.
    bool care_name_word(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.len(w) < 3 || meeting_word(s_, w)) return false;
        if (s_.ctx_has(w, CW_NOT_ORG) || rf_[w] != 0) return false;
        if (s_.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_STREET)) return false;
        if (s_.lex_has(w, LEX_FIRST_NAME) && !s_.lex_has(w, LEX_SURNAME)) return false;
        return !s_.plain(w) || s_.lex_has(w, LEX_SURNAME);
    }
    // Before a kind of care written with a capital, also a place or an
    // ordinary word used as a name ("Zonnebloem Alarmcentrale"), where no
    // preposition of place stands before it.
    bool care_name_or_place(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.len(w) < 4 || rf_[w] != 0) return false;
        if (s_.ctx_has(w, CW_NOT_ORG) || s_.lex_has(w, LEX_COUNTRY | LEX_MEDICAL_WORD | LEX_STREET)) return false;
        if (s_.lex_has(w, LEX_FIRST_NAME) && !s_.lex_has(w, LEX_SURNAME | LEX_PLACE)) return false;
        const std::size_t p = s_.prev(w);
        if (p != NONE && s_.word(p) && (s_.ctx_has(p, CW_PLACE_PREP) || s_.cap(p))) return false;
        return s_.lex_has(w, LEX_PLACE | LEX_COMMON_WORD);
    }
    void rule_name_with_care_type(std::size_t i) {
        if (claimed_[i] || s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) return;
        // Rule care_type_after_listed_name: "Amsta Thuiszorg", a listed
        // name and the kind of care it offers here, is one span.
        if (i >= 2 && s_.inline_space(i - 1) && inst_cover_[i - 2] != 0) {
            Candidate& c = out_[inst_cover_[i - 2] - 1];
            if (c.end == s_.end_of(i - 2) && !s_.line_start(i) && s_.lex_has(s_.doc.token_at(c.start), LEX_INSTITUTION)) {
                c.end = s_.end_of(i);
                for (std::size_t t = i - 1; t <= i; ++t) claimed_[t] = CLAIMED | HELD;
                move_range_end(i - 1, i + 1);
            }
            return;
        }
        // Type word last: "Linde Thuiszorg"; an adjective before it names a
        // department ("Neurologische Revalidatie").
        if (i >= 2 && s_.inline_space(i - 1) && free(i - 2, i - 1, true) && !kind_adjective(i - 2) &&
            (care_name_word(i - 2) || care_name_or_place(i - 2))) {
            add(__func__, i - 2, i + 1, true);
            return;
        }
        // Type word first: "Kraamzorg Ooievaar".
        const std::size_t j = after_space(i);
        if (j == NONE || !care_name_word(j) || s_.common(j) || s_.ch(j + 1, U'-')) return;
        add(__func__, i, j + 1, true);
    }

    // "Fontyshogeschool", "Marnixkliniek": one capitalised word in no list
    // that ends in a kind of institution after a name.
    // "Sint-Lievenscollege", "Sint-Jozefsinstituut": a saint's name joined by
    // a hyphen opens the compound.
    void rule_institution_compound(std::size_t i) {
        bool kind = false;
        for (std::string_view e : {"hogeschool", "universiteit", "ziekenhuis", "kliniek", "college", "instituut",
                                   "lyceum", "atheneum", "gymnasium"})
            if (ends_with(s_, i, e, 3)) kind = true;
        if (!kind || claimed_[i] || s_.caps(i) || s_.ch(i + 1, U'-')) return;
        std::size_t a = i;
        if (i >= 2 && s_.ch(i - 1, U'-')) {
            if (!(s_.is(i - 2, "sint") || s_.is(i - 2, "st")) || !s_.cap(i - 2) || claimed_[i - 2] ||
                s_.ch(i - 3, U'-'))
                return;
            a = i - 2;
        }
        // After the saint the first part is a name, also where it is a word.
        if (a == i && ordinary_compound(s_, i)) return;
        add(__func__, a, i + 1);
    }

    // Institution finds that are none: a section heading in capitals
    // ("VERPLEEGKUNDIGE OVERDRACHT") or a clinical scale or score in
    // capitals ("GDS-15", "MMSE 24/30"). A listed institution stays.
    void drop_headings_and_scales() {
        for (std::size_t c = 0; c < out_.size(); ++c) {
            Candidate& cand = out_[c];
            if (cand.group != Group::institutions || cand.end <= cand.start) continue;
            // Only a find that opens with a capital after its first letter.
            if (cand.start + 1 >= s_.doc.text().size() || !is_uppercase_letter(s_.doc.text()[cand.start + 1])) continue;
            const std::size_t t = s_.doc.token_at(cand.start);
            std::size_t last = t;
            if (!heading_or_scale(cand, t, last)) continue;
            for (std::size_t q = t; q <= last; ++q) claimed_[q] = 0;
            cand.end = cand.start;
        }
    }

    // Whether the institution find `cand`, from token t, is a heading in
    // capitals or a scale; `last` receives its last token.
    bool heading_or_scale(const Candidate& cand, std::size_t t, std::size_t& last) const {
        bool all_caps = true, listed = false, ordinary = true;
        int words = 0;
        for (std::size_t q = t; q < s_.size() && s_.start_of(q) < cand.end; ++q) {
            last = q;
            if (!s_.word(q)) continue;
            ++words;
            if (!s_.caps(q) || s_.len(q) < 2) all_caps = false;
            if (s_.lex_has(q, LEX_INSTITUTION)) listed = true;
            // A place names the organisation's branch ("TANDARTSENCENTRUM
            // OVERVECHT"), also where it is a word.
            if (!(s_.plain(q) || s_.lex_has(q, LEX_MEDICAL_WORD) || s_.ctx_has(q, CW_DIRECTION) ||
                  ordinary_compound(s_, q)) ||
                (s_.lex_has(q, LEX_PLACE) && !s_.ctx_has(q, CW_DIRECTION)))
                ordinary = false;
        }
        // "NPI-NH 12", "NPI-Q": a scale whose first part is also a listed
        // name, before a score or with a letter for its version.
        const bool version_letter = s_.word(last + 2) && s_.len(last + 2) == 1 && s_.cap(last + 2) &&
                                    !s_.ch(last + 3, U'-') && !s_.ch(last + 3, U'.');
        const bool scale_compound = words == 1 && s_.ch(last + 1, U'-') &&
                                    ((s_.caps(last + 2) && s_.len(last + 2) <= 3 && score_follows(last + 3)) ||
                                     version_letter);
        // "UWV-traject", "CIZ-indicatie": an acronym as the first part of a
        // compound in lower case names a thing, not the body; "VVD-wethouder"
        // names an office of the party.
        if (words == 1 && s_.caps(t) && s_.ch(last + 1, U'-') && s_.word(last + 2) && s_.lower(last + 2) &&
            s_.len(last + 2) >= 4 && !in_or_ends_with(last + 2, political_functions()) &&
            !in_or_ends_with(last + 2, club_functions()))
            return true;
        // "chemo (TNT)": an acronym in brackets after a treatment glosses it.
        if (words == 1 && s_.caps(t) && treatment_gloss(t)) return true;
        if (!all_caps || (listed && !scale_compound) || words == 0) return false;
        if (scale_compound) return true;
        if (words <= 2 && (s_.ctx_has(t, CW_SCALE_WORD) ||
                           (s_.ch(last + 1, U'-') && (s_.number(last + 2) || s_.caps(last + 2))) ||
                           (s_.inline_space(last + 1) && s_.number(last + 2))))
            return true;
        // The whole line in capitals: a heading; the words before the find
        // on its line in capitals and ordinary too ("OVERDRACHT THUISZORG
        // NOORD", "EVALUATIE DAGBESTEDING ZORGBOERDERIJ").
        if (!ordinary || !rest_of_line_in_capitals(last + 1)) return false;
        if (words >= 2 && s_.line_start(t)) return true;
        return ordinary_capitals_before(t, words);
    }
    // Word t stands in brackets right after a word of treatment
    // ("chemo (X)", "radiotherapie (X)", "RT (X)").
    bool treatment_gloss(std::size_t t) const {
        if (!s_.ch(t - 1, U'(') || !s_.ch(t + 1, U')') || !s_.inline_space(t - 2)) return false;
        const std::size_t w = t - 3;
        if (!s_.word(w)) return false;
        for (std::string_view k : TREATMENT_WORDS)
            if (s_.is(w, k)) return true;
        return ends_with(s_, w, "therapie", 2) || ends_with(s_, w, "behandeling", 2);
    }
    // The words before token t on its line are in capitals and ordinary, and
    // with the `words` of the find make a line of two words or more.
    bool ordinary_capitals_before(std::size_t t, int words) const {
        int before = 0;
        for (std::size_t q = t; q-- > 0;) {
            if (s_.doc.is_space(q) && (s_.shape(q) & SHAPE_NEWLINE)) break;
            if (!s_.word(q)) continue;
            if (!s_.caps(q) || !(s_.plain(q) || meeting_word(s_, q) || ordinary_compound(s_, q))) return false;
            if (++before > 6) return false;
        }
        return before > 0 && before + words >= 2;
    }

    // Rule scale_score_follows: a score follows token q on its line, after
    // a colon or at most two words in lower case ("NPI-NH 6", "NPI-NH: 6",
    // "NPI-NH totaal 6", "NPI-NH is 6").
    bool score_follows(std::size_t q) const {
        int words = 0;
        for (const std::size_t stop = q + 12; q < s_.size() && q < stop; ++q) {
            if (s_.number(q)) return true;
            if (s_.doc.is_space(q)) {
                if (s_.shape(q) & SHAPE_NEWLINE) return false;
                continue;
            }
            if (s_.ch(q, U':') || s_.ch(q, U'=')) continue;
            if (!s_.lower(q) || ++words > 2) return false;
        }
        return false;
    }

    // Whether every word from token q to the end of its line is in capitals.
    bool rest_of_line_in_capitals(std::size_t q) const {
        for (; q < s_.size(); ++q) {
            if (s_.doc.is_space(q) && (s_.shape(q) & SHAPE_NEWLINE)) break;
            if (s_.word(q) && !s_.caps(q)) return false;
        }
        return true;
    }

    bool dash(std::size_t t) const { return s_.ch(t, U'-') || s_.ch(t, U'\u2013') || s_.ch(t, U'|'); }

    // A type word, or a field of care that names a department or a
    // clinic in a letterhead ("Jeugdpsychiatrie", "Revalidatie").
    bool care_kind_word(std::size_t w) const {
        if (s_.ctx_has(w, CW_INST_COMPOUND) || rf_.has(w, RW_ORG_TYPE)) return true;
        if (s_.len(w) < 8) return false;
        for (std::string_view e : {"psychiatrie", "revalidatie", "geneeskunde", "ouderenzorg", "jeugdzorg"})
            if (ends_with(s_, w, e, 0)) return true;
        return false;
    }

    // A field of care written with a capital right after token `t` up to a
    // comma or a separator: " Jeugd- en Gezinspsychiatrie", " Ouderenzorg".
    // Whether word i ends a person's name: after a given name, an initial,
    // a title or a role ("dokter Anke Verwimp - ...", "dr. P. Verwimp, ..."),
    // also a role set off by the spaces of a form ("Huisarts     Verwimp,").
    bool ends_person(std::size_t i) const {
        if (i < 2 || !s_.inline_space(i - 1, FORM_GAP)) return false;
        const std::size_t p = i - 2;
        if (s_.ch(p, U'.')) return true;
        return s_.word(p) && (s_.lex_has(p, LEX_FIRST_NAME) || s_.len(p) == 1 ||
                              s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_ROLE | CW_ROLE_SUFFIX));
    }

    bool field_follows(std::size_t t, std::size_t line_end) const {
        if (!s_.inline_space(t) || !s_.word(t + 1) || !s_.cap(t + 1)) return false;
        for (std::size_t q = t + 1; q < line_end && q < t + 8; ++q) {
            if (s_.ch(q, U',') || (dash(q) && s_.inline_space(q - 1))) return false;
            if (s_.word(q) && s_.cap(q) && care_kind_word(q) && !s_.ch(q + 1, U'-')) return true;
        }
        return false;
    }

    // The first lines of a note: "Zorgveste - Kliniek Ouderen, Tiel",
    // "OPNAMEVERSLAG - Zorgveste Jeugdpsychiatrie", "Teamoverleg ouderenzorg
    // Zorgveste - Tiel". The word is in no list, set off by a separator, and
    // its line names a type of institution.
    void rule_letterhead_organisation() {
        constexpr int HEADER_LINES = 3;
        std::size_t line_begin = 0;
        int lines = 0;
        while (line_begin < s_.size() && lines < HEADER_LINES) {
            std::size_t line_end = line_begin;
            bool type_on_line = false, has_word = false;
            while (line_end < s_.size() && !(s_.doc.is_space(line_end) && (s_.shape(line_end) & SHAPE_NEWLINE))) {
                if (s_.word(line_end)) {
                    has_word = true;
                    if (!type_on_line && care_kind_word(line_end)) type_on_line = true;
                }
                ++line_end;
            }
            if (has_word) ++lines;
            if (type_on_line)
                for (std::size_t i = line_begin; i < line_end; ++i) letterhead_word(i, line_end);
            line_begin = line_end + 1;
        }
    }

    // Word i of a letterhead line that names a kind of care, set off by a
    // separator: an organisation when it is in no list, else by
    // rule_letterhead_known_word.
    void letterhead_word(std::size_t i, std::size_t line_end) {
        if (!s_.word(i) || claimed_[i] || s_.caps(i) || !s_.cap(i) || s_.len(i) < 4) return;
        if (s_.ctx(i) != 0 || s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) return;
        // Set off: a separator before it, or a separator or a comma after it.
        const bool before = (i >= 2 && s_.inline_space(i - 1) && dash(i - 2));
        const bool after =
            s_.ch(i + 1, U',') || (s_.inline_space(i + 1) && dash(i + 2) && s_.inline_space(i + 3));
        if (!before && !after) return;
        // "Intakeverslag", "Behandelplan": the kind of note.
        if (rf_[i] != 0 || care_kind_word(i)) return;
        if (ordinary_compound(s_, i) && !s_.lex_has(i, LEX_INSTITUTION)) return;
        if (s_.lex_flags(i) == 0) {
            if (org_word(s_, i)) add("rule_letterhead_organisation", i, i + 1);
            return;
        }
        rule_letterhead_known_word(i, line_end, before, after);
    }

    // A word of the lists set off the same way. A listed organisation, a
    // surname or a street name that is no ordinary word: set off after it
    // ("Vanderlaan - Kliniek Senioren"), not only before it (a town after a
    // separator). An ordinary word only right before the field of care it
    // offers ("- Lichtboei Jeugd- en Gezinspsychiatrie").
    void rule_letterhead_known_word(std::size_t i, std::size_t line_end, bool before, bool after) {
        if (s_.ctx_has(i, CW_NOT_ORG) || s_.lex_has(i, LEX_FIRST_NAME | LEX_COUNTRY | LEX_MEDICAL_WORD)) return;
        // "- Oncologisch Centrum": an adjective says the kind of a unit.
        if (!s_.lex_has(i, LEX_INSTITUTION) && kind_adjective(i)) return;
        const bool named = s_.lex_has(i, LEX_INSTITUTION) ||
                           (s_.lex_has(i, LEX_SURNAME | LEX_STREET) && !s_.common(i) &&
                            !s_.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD) && !ends_person(i));
        if (named && (after || s_.line_start(i))) {
            add(__func__, i, i + 1);
            return;
        }
        if (before && !s_.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD) && field_follows(i + 1, line_end))
            add(__func__, i, i + 1);
    }

    // "taxichauffeur bij X", "medewerker bij de X", "Werkgever: X".
    void rule_company_employer(std::size_t i, std::uint32_t rf) {
        std::size_t j;
        if ((rf & RW_EMPLOYER_LABEL) && s_.ch(i + 1, U':')) {
            j = after_space(i + 1);
        } else if ((rf & RW_EMPLOYER_LABEL) && s_.inline_space(i + 1) && s_.ch(i + 2, U'(')) {
            // "werkgever (X, brouwerij Y)": the employer in brackets.
            j = i + 3;
        } else {
            if (!(rf & RW_OCCUPATION)) return;
            const std::size_t b = after_space(i);
            if (b == NONE || !s_.word(b) || !(s_.is(b, "bij") || s_.is(b, "voor"))) return;
            j = after_space(b);
        }
        if (j == NONE) return;
        if (s_.word(j) && !s_.cap(j) && (s_.is(j, "de") || s_.is(j, "het"))) {
            j = after_space(j);
            if (j == NONE) return;
        }
        if (!name_part(s_, j) || (s_.caps(j) && s_.len(j) <= 2)) return;
        const std::size_t e = name_run(s_, j, 4);
        if (e <= j) return;
        const bool one_place = e == j + 1 && s_.lex_has(j, LEX_PLACE);
        // "monteur bij Oldenburg in de buurt": the town is where, not who.
        if (one_place && s_.inline_space(e) && s_.word(e + 1) && s_.lower(e + 1) &&
            (s_.ctx_has(e + 1, CW_PLACE_PREP) || s_.is(e + 1, "in") || s_.is(e + 1, "om")))
            return;
        // One word that is an ordinary word is no employer by itself; a place
        // or a given name in this slot is (the slot wins: "chauffeur bij
        // Zwolle" names the employer).
        // A surname alone names the family firm ("betonvlechter bij X").
        if (e == j + 1 && (s_.lex_has(j, LEX_PLACE_ABROAD | LEX_COUNTRY) || s_.ctx_has(j, CW_NOT_ORG) ||
                           (s_.common(j) && !s_.lex_has(j, LEX_PLACE | LEX_FIRST_NAME | LEX_SURNAME)) ||
                           (s_.lex_has(j, LEX_FREQUENT_WORD) && !s_.lex_has(j, LEX_PLACE))))
            return;
        // A given name before a surname, or "Al-" and a name, is a person.
        if (e == j + 3 && s_.lex_has(j, LEX_FIRST_NAME) && !s_.lex_has(j, LEX_INSTITUTION) &&
            !listed_institution_pair(s_, j))
            return;
        if (rf_.has(j, RW_MULTIPART) && s_.ch(j + 1, U'-')) return;
        add(__func__, j, e, one_place);
    }
};

}  // namespace

void find_institutions_recall(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const RecallTokens rf(s, st.recall.words);
    InstitutionRules rules(s, out, st, rf);
    rules.run();
    rules.hand_over();
}

}  // namespace nimbrel::engine::dutch
