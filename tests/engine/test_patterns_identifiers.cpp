#include "test_patterns_util.h"

namespace nimbrel::testing {
namespace {

TEST(PatternIdentifiers, Bsn) {
    check_table("identifiers", {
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
    check_table("identifiers", {
        {"patiëntnummer 1234567", {"1234567"}},
        {"Patiëntnr   : 7712804", {"7712804"}},
        {"Pat.nr: 0042871193   BSN: 385280841", {"0042871193", "385280841"}},
        {"pt.nr. 5529018", {"5529018"}},
        {"dossiernummer 99-123456", {"99-123456"}},
        {"BIG 19054873201", {"19054873201"}},
        {"AGB-code 01087342", {"01087342"}},
        {"Labnummer   : L24-0883121", {"L24-0883121"}},
        {"Accessienr: RX23-558210", {"RX23-558210"}},
        {"Onderzoeksnr: CT-2311-40877", {"CT-2311-40877"}},
        {"Polisnr. zorgverzekering: 188204576", {"188204576"}},
        {"Cliëntnr JGZ: 100482213", {"100482213"}},
        {"HIS-nr 1004471", {"1004471"}},
        {"Personeelsnr: 0044172", {"0044172"}},
        {"zaaknummer 2023-0412345", {"2023-0412345"}},
        {"ID: 4455667", {"4455667"}},
        {"Pat. nr.: 1234567", {"1234567"}},
        {"Ons kenmerk: ABC/2024/1234", {"ABC/2024/1234"}},
        {"IBAN NL91 ABNA 0417 1643 00.", {"NL91 ABNA 0417 1643 00"}},
        {"rekening NL91ABNA0417164300", {"NL91ABNA0417164300"}},
    });
}

TEST(PatternIdentifiers, LookAlikes) {
    check_none("identifiers", {
        "totaal 972997528 cellen",
        "676122202",
        "vitamine D 100000 IE per maand",
        "telefoonnummer 0612345678",
        "tel.nr. 0101234567",
        "mobiel nummer 0612345678",
        "Nummer receptenlijn: 0900-1515",
        "BSN 12345",
        "patiëntnummer 12345",
        "lotnummer 123456",
        "kamernummer 123456",
        "Hb 8.9, trombo 250",
        "geb. 12-03-2021",
        "06-12345678",
        "NL91 ABNA 0417 1643 01",
    });
}

}  // namespace
}  // namespace nimbrel::testing
