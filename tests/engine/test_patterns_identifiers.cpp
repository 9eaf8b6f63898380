#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(PatternIdentifiers, Bsn) {
    // The eleven-test weighs the digits 9 down to 2 and the last one -1, and the sum must divide
    // by 11. For 121547280 that is 9+16+7+30+20+28+6+16-0 = 132 = 12 x 11. For 116372651 it is
    // 147, which leaves 4, so that row rests on the word "BSN". Dots and spaces inside the number
    // stay in the span.
    check_finds("identifiers", {
        {"BSN 628194821", {"628194821"}},
        {"burgerservicenummer: 2527.60.189", {"2527.60.189"}},
        {"bsn 507 529 170.", {"507 529 170"}},
        // The eleven-test alone is enough, without a word before it.
        {"gegevens: 121547280, Utrecht", {"121547280"}},
        // With the word, a number that fails the test still counts.
        {"BSN: 116372651", {"116372651"}},
    });
}

TEST(PatternIdentifiers, NumbersAfterIdentifierWords) {
    // Label and number may be apart: "Patiëntnr   : 6630917" has padding before the colon, and
    // "Polisnr. ziektekosten: 274193058" a word in between. Letter prefixes, hyphens and slashes
    // belong to the span, as in "ABC/2024/1234".
    check_finds("identifiers", {
        {"patiëntnummer 1234567", {"1234567"}},
        {"Patiëntnr   : 6630917", {"6630917"}},
        {"Pat.nr: 0031866204   BSN: 385280841", {"0031866204", "385280841"}},
        {"pt.nr. 4418207", {"4418207"}},
        {"dossiernummer 99-123456", {"99-123456"}},
        {"BIG 29061538401", {"29061538401"}},
        {"AGB-code 03061529", {"03061529"}},
        {"Labnummer   : L22-0471936", {"L22-0471936"}},
        {"Accessienr: KP19-304716", {"KP19-304716"}},
        {"Onderzoeksnr: MR-2208-51364", {"MR-2208-51364"}},
        {"Polisnr. ziektekosten: 274193058", {"274193058"}},
        {"Cliëntnr GGD: 200391174", {"200391174"}},
        {"HIS-nr 2003580", {"2003580"}},
        {"Personeelsnr: 0037261", {"0037261"}},
        {"zaaknummer 2023-0412345", {"2023-0412345"}},
        {"ID: 4455667", {"4455667"}},
        {"Pat. nr.: 1234567", {"1234567"}},
        {"Orderno 2023110457", {"2023110457"}},
        {"Aanvraag: 2208-3716", {"2208-3716"}},
        {"Order 4471902, monster 5538210", {"4471902", "5538210"}},
        {"Barcode 8712345678906", {"8712345678906"}},
        {"Pat.no. 4471902", {"4471902"}},
        {"Ons kenmerk: ABC/2024/1234", {"ABC/2024/1234"}},
        {"IBAN NL91 ABNA 0417 1643 00.", {"NL91 ABNA 0417 1643 00"}},
        {"rekening NL91ABNA0417164300", {"NL91ABNA0417164300"}},
    });
}

// Insurance, membership, register, staff, request and sample numbers, and
// account numbers of other countries.
TEST(PatternIdentifiers, NumbersOfEveryKindAfterTheirWord) {
    check_finds("identifiers", {
        {"Polisnummer: 483920175", {"483920175"}},
        {"lidnummer 66104", {"66104"}},
        {"Lidmaatschap: 3318842", {"3318842"}},
        {"zorgverzekering 720014563 (aanvullend)", {"720014563"}},
        {"Ziekenfonds, aansluitingsnr. 451-2283390", {"451-2283390"}},
        {"INSZ 71.03.22-117.45", {"71.03.22-117.45"}},
        {"RIZIV 1-40237-81-004", {"1-40237-81-004"}},
        {"SKJ-registratienummer 110045321", {"110045321"}},
        {"Medewerkersnr 48213", {"48213"}},
        {"analist (mdw.nr 51187)", {"51187"}},
        {"zorgpas 307414872.", {"307414872"}},
        {"dictaat 12-03-2024 gebruiker KNO0381", {"KNO0381"}},
        {"patiëntnummer 4 8 1 5 0 2 7 punt", {"4 8 1 5 0 2 7"}},
        // Letters before a blank and the number name the fund or the
        // organisation that gave it, not the number; nor does an identifier
        // word or an insurer's name (an institution of its own).
        {"Polisnr.: ZK 40817263", {"40817263"}},
        {"cliëntnr. QRZ 50228193", {"50228193"}},
        {"verzekerd, nr. VGZ 7028841-3.", {"7028841-3"}},
        {"BSN 628194821", {"628194821"}},
        // Codes listed with a remark in brackets after each.
        {"Monsternr: 55312044 (bloed), 55312045 (urine)", {"55312044", "55312045"}},
        {"Wxyz-nr. 40211", {"40211"}},
        {"Aanvraagnr. 24-118830", {"24-118830"}},
        {"Staalnummer: H24.03318", {"H24.03318"}},
        {"Sample 5530219 ontvangen", {"5530219"}},
        {"Acc.nr. T24-08817", {"T24-08817"}},
        // Digits in groups with single spaces belong together.
        {"polisnummer 1234 5678 90.", {"1234 5678 90"}},
        {"Polisnr: 4410 2286 bij de aanvullende", {"4410 2286"}},
        {"Polisnummer 483920175 12 maart", {"483920175"}},
        {"IBAN DE47 3704 0044 0532 0130 77", {"DE47 3704 0044 0532 0130 77"}},
        {"op rekening BE65 0682 2406 1185 overmaken", {"BE65 0682 2406 1185"}},
        {"FR1420041010050500013M02606", {"FR1420041010050500013M02606"}},
        {"rek. NL44RABO0123456789", {"NL44RABO0123456789"}},
        // Staff numbers are short; a file of some kind; a decision number.
        {"(personeelsnr. B3318)", {"B3318"}},
        {"medewerkernummer: 5120", {"5120"}},
        {"Cliëntdossier: RD-4471902", {"RD-4471902"}},
        {"Beschikking: WM-2024-55120", {"WM-2024-55120"}},
        // Every ending of a cue word: the user's name or code, "nr" and
        // "no" after a stem and alone after one.
        {"gebruikersnaam: QX4471", {"QX4471"}},
        {"gebruikerscode QX4471", {"QX4471"}},
        {"Orderno. 4471203", {"4471203"}},
        {"pat. no 4471203", {"4471203"}},
        {"HIS-nr 4471203", {"4471203"}},
        // Two groups of capitals before the digits.
        {"(accessienr XR-MR-2405-33817)", {"XR-MR-2405-33817"}},
        // Codes of one form listed after one label.
        {"Monsternr.: Q23-55120 / Q23-55121", {"Q23-55120", "Q23-55121"}},
        {"Ordernr. 4471203, 4471204 en 4471209", {"4471203", "4471204", "4471209"}},
        {"Monsternr.: Q23-55120 / 3 buizen", {"Q23-55120"}},
    });
    check_no_finds("identifiers", {
        "polisnummer 1234",
        "personeelsnr. 12",
        "polisnr 1234 12 maart",
        "voertuignummer 17142",
        "ambulancenr 17342",
        "ondernemingsnummer 0412.553.187",
        "kamernr. 41203, bednr. 40112",
        "ATC-code N02BE01",
        "ICD-10: F32.10",
        "IBAN DE47 3704 0044 0532 0130 78",
        "GB29 NWBK 6016 1331 9268",
        "XY47 3704 0044 0532 0130 77",
    });
}

// Numbers after an insurer's name, a dotted leader, a tube, culture, file
// or contract word, digits in mixed groups, and account numbers of the
// home countries after their word whatever their check digits. A mobile
// number is never an identifier.
TEST(PatternIdentifiers, InsurersLeadersRecordsAndGroups) {
    check_finds("identifiers", {
        {"Verz: Menzis 190084572", {"190084572"}},
        {"Zilveren Kruis, 164428351", {"164428351"}},
        {"DSW - 301178456", {"301178456"}},
        {"Verzekeraar: CZ 123456789", {"123456789"}},
        {"BSN ...........: 123456789", {"123456789"}},
        {"Cliëntnummer . . . . . : AB-20417", {"AB-20417"}},
        {"Patiëntnr……: 4471203", {"4471203"}},
        {"Buizen: 40331871 (LH), 40331872 (EDTA)", {"40331871", "40331872"}},
        {"kweek M24-0217-118", {"M24-0217-118"}},
        {"bloedkweek 2403-1187", {"2403-1187"}},
        {"dicteerbestand DIC-240412-0087", {"DIC-240412-0087"}},
        {"huurcontract 400-88172-03", {"400-88172-03"}},
        {"Contactnr. HAP-2403-22918", {"HAP-2403-22918"}},
        {"analist, medew.nr 4471.", {"4471"}},
        {"lidnr. 0912 44 781", {"0912 44 781"}},
        {"Patiëntnr. : 00 4471 9920", {"00 4471 9920"}},
        {"IBAN: NL47 RABO 0318 2274 91", {"NL47 RABO 0318 2274 91"}},
        {"rekening BE68 5390 0754 7035", {"BE68 5390 0754 7035"}},
        {"Dossiernummer (EPD): 1234567", {"1234567"}},
    });
    check_no_finds("identifiers", {
        "Menzis 2024",
        "Menzis 250000 euro",
        "VGZ 2023-2024",
        "Contactnr. 010-1234567",
        "Relatienr: 06-14872930",
        "Pat.nr 0612345678",
        "Dossiernr: 06 1487 2930",
        "ID zoon Wim (06-14872930)",
        "Buizen: 2 x EDTA",
        "kweek 24-03-2024",
        "Afname: 2024-03-05",
        "huurcontract 2024",
        "medew.nr 12",
        "lidnr 1234 12 maart",
        "Patiëntnr: 44 12 maart",
        "BE68 5390 0754 7035",
        "Nr (kamer): 123456",
    });
}

// Numbers after the short name of an information system or of pathology,
// the plural of a number's word, a code with letters and four digits, a
// number in the table cell after its label, a study's accession number in
// brackets after the date of the examination, and a court's case number
// with its second part.
TEST(PatternIdentifiers, SystemsCellsStudiesAndCaseNumbers) {
    check_finds("identifiers", {
        {"| 02-05-1961 | ZIS 5120398", {"5120398"}},
        {"ECD 40027719, LIS 55120431", {"40027719", "55120431"}},
        {"pt bekend in zis 5120398", {"5120398"}},
        {"biopt maag (PA Q23-44107)", {"Q23-44107"}},
        {"histologie: H24-118302, zie verslag", {"H24-118302"}},
        {"pathologie X24-00712: plaveiselcelcarcinoom", {"X24-00712"}},
        {"Opname/episode 23B118734", {"23B118734"}},
        {"Monsternrs.: K24-55120 (bloed), K24-55121 (urine)", {"K24-55120", "K24-55121"}},
        {"Factuurnr.: FK24-0088213", {"FK24-0088213"}},
        {"Dossiernr. KLM-0391", {"KLM-0391"}},
        {"| Cliëntnummer | Q3318207 |", {"Q3318207"}},
        {"| Patiëntnr. |  7731902 |", {"7731902"}},
        {"MRI 14-03-2024 (RAD24031187, dr. X)", {"RAD24031187"}},
        {"echo 02/11 (US2411029): normaal", {"US2411029"}},
        {"X-thorax 03-02-2024 [RX24020331]", {"RX24020331"}},
        {"Zaaknr.: C/13/712345 / FA RK 22-1187", {"C/13/712345 / FA RK 22-1187"}},
        {"zaaknummer C/09/551203 / KG ZA 24-118.", {"C/09/551203 / KG ZA 24-118"}},
        // Words in capitals after the slash are no second part.
        {"Zaaknr.: C/13/712345 / ZIE BIJLAGE", {"C/13/712345"}},
    });
    check_no_finds("identifiers", {
        // A system or pathology named without a number, a diagnosis code,
        // a year, a father, a short number.
        "vastgelegd in het ZIS 2024",
        "Episode: K77 hartfalen",
        "depressieve episode 2015",
        "pa 1234567 keer gebeld",
        "mw lis 2024",
        "PA 35 mmHg",
        "Dossiernr. KLM-39",
        "Hb | 7.4 | 8.1",
        // A code in brackets after a measure or a word, not after a date.
        "CT thorax (RAD24031187)",
        "Hb 7,4 (NCT01234567)",
        "14-03-2024 (US 2411029)",
    });
}

TEST(PatternIdentifiers, LookAlikes) {
    check_no_finds("identifiers", {
        "totaal 972997528 cellen",
        "676122202",
        "vitamine D 100000 IE per maand",
        "telefoonnummer 0612345678",
        "tel.nr. 0101234567",
        "mobiel nummer 0612345678",
        "Nummer receptenlijn: 0900-1515",
        "BSN 1234",
        "patiëntnummer 1234",
        "nr 48213",
        "lotnummer 123456",
        "kamernummer 123456",
        "casino 123456",
        "piano 2003-2010",
        "Hb 7.4, trombo 310",
        "geb. 17-05-2022",
        "06-12345678",
        "NL91 ABNA 0417 1643 01",
        "tel.: ZGT 0546 123456",
        "Zorgverzekeraar CZ 2024",
        "patiëntnummer 4 8 1",
        "gebruiker 2 tot 3 keer per dag",
    });
}

}  // namespace
}  // namespace nimbrel::testing
