/*
 * Tables of Dutch and Belgian texts that pin down what the "phone_numbers" group takes as a number
 * and where each find begins and ends. A row for check_finds pairs a text with the exact strings
 * expected from it, so a stray bracket, label or full stop in a find counts as a difference. The
 * lists for check_no_finds hold near misses, many one detail away from a row that is found, so
 * loosening a pattern for one table can break another. Tables that end in true run beside the
 * other groups, which may claim the same digits.
 */
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

// Apart from the 0800 and 0900 rows, each number has ten digits, however they are split. Brackets
// around the area code belong to the find; the full stop after "bel 06 12 34 56 78." does not.
TEST(PatternPhones, DutchNotations) {
    check_finds("phone_numbers", {
        {"mobiel 06-12345678", {"06-12345678"}},
        {"bel 06 12 34 56 78.", {"06 12 34 56 78"}},
        {"06-2718 4093", {"06-2718 4093"}},
        {"0612345678", {"0612345678"}},
        {"T 010-1234567", {"010-1234567"}},
        {"T 088 123 45 67 | F 088 123 45 68", {"088 123 45 67", "088 123 45 68"}},
        {"0477 28 19 40", {"0477 28 19 40"}},
        {"0475 - 61 22 38", {"0475 - 61 22 38"}},
        {"0318-472 900", {"0318-472 900"}},
        {"0546-871200", {"0546-871200"}},
        {"(010) 123 45 67", {"(010) 123 45 67"}},
        {"(0575) 51 62 00", {"(0575) 51 62 00"}},
        {"06.12.34.56.78", {"06.12.34.56.78"}},
        {"0800-1234 of 0900-1234567", {"0800-1234", "0900-1234567"}},
        {"0800 0222", {"0800 0222"}},
    });
}

// The "(0)" after a country code stays inside the find, as does a bracket that opens before the
// plus sign.
TEST(PatternPhones, International) {
    check_finds("phone_numbers", {
        {"+31 6 12345678", {"+31 6 12345678"}},
        {"+31612345678", {"+31612345678"}},
        {"+31 (0)20 123 4567", {"+31 (0)20 123 4567"}},
        {"0031 (0)20 123 4567", {"0031 (0)20 123 4567"}},
        {"0031 6 3870 1264", {"0031 6 3870 1264"}},
        {"+32 2 123 45 67", {"+32 2 123 45 67"}},
        {"+386 41 733 2085", {"+386 41 733 2085"}},
        {"+49 30 1234567", {"+49 30 1234567"}},
        {"broer: +90 (532) 123 45 67", {"+90 (532) 123 45 67"}},
        {"(+31) 6 12345678", {"(+31) 6 12345678"}},
        {"tel (+32) 475 12 34 56.", {"(+32) 475 12 34 56"}},
    });
}

TEST(PatternPhones, BelgianFixedLines) {
    check_finds("phone_numbers", {
        {"Tel. 02 345 67 89 - Fax 02 345 67 90", {"02 345 67 89", "02 345 67 90"}},
        {"secretariaat 051 23 45 67", {"051 23 45 67"}},
        {"T 09/332 41 18", {"09/332 41 18"}},
        {"T 09.332.41.18", {"09.332.41.18"}},
        {"Fax: 010/123.45.67", {"010/123.45.67"}},
        {"T 03/821.30.00", {"03/821.30.00"}},
    });
    // "02 345 67 89 12" has eleven digits: its first nine equal a number found above, but must not
    // be cut out of the longer run. The BSN row has nine digits too, grouped 3-3-3.
    check_no_finds("phone_numbers", {
        "BSN 012 345 672",
        "02 345 67",
        "02 345 67 89 12",
        "0 123 45 67",
    });
}

// Digits this short count only through the word before them, and the find is the digits alone. One
// such word also serves a second number after "of" or a slash.
TEST(PatternPhones, PagerAndExtensionNumbers) {
    check_finds("phone_numbers", {
        {"via sein 4127 bereikbaar", {"4127"}},
        {"Tst. 3390", {"3390"}},
        {"tst.3390", {"3390"}},
        {"toestel nr. 512", {"512"}},
        {"Pieper (2260)", {"2260"}},
        {"bieper: 61433", {"61433"}},
        {"doorkies 1845, daarna", {"1845"}},
        {"tel. 2290", {"2290"}},
        {"sein 4127 of 4128", {"4127", "4128"}},
        {"tst. 3390/3391", {"3390", "3391"}},
        // Whose pager may stand between.
        {"sein dienstdoend ANIOS 5512", {"5512"}},
        {"sein SEH-arts 2210", {"2210"}},
        {"pieper achterwacht 3301", {"3301"}},
    });
    // Each row breaks one condition: "2019-2021" is a range where "3390/3391" is two numbers,
    // "2400 mg" has a unit, and "seinen" only begins with a word that counts.
    check_no_finds("phone_numbers", {
        "sein 12",
        "tel. 112",
        "sein 14.30 uur",
        "toestel 2019-2021",
        "tst. 2400 mg",
        "na het sein 3 keer",
        "seinen 4127",
        "sein dat hij 4127 kreeg",
        "tel BMI HB 4127",
        "dosis 3390",
    });
}

// With every group on, a mobile number after a word for a number stays a
// phone number, and the digits of an account number are none.
TEST(PatternPhones, MobileNumbersAndAccountNumbers) {
    check_finds("phone_numbers", {
        {"Zoon Wim (06-14872930)", {"06-14872930"}},
        {"Relatienr: 06-14872930", {"06-14872930"}},
        {"Pat.nr 0612345678", {"0612345678"}},
        {"tel 0318 2274 90", {"0318 2274 90"}},
    }, true);
    // The same digits are found after "tel" above; here the account number's start rules them out,
    // even without the word IBAN.
    check_no_finds("phone_numbers", {
        "NL47 RABO 0318 2274 90",
        "IBAN NL47 RABO 0318 2274 90",
    }, true);
}

// A municipality's number (14 and its area code), the short numbers of
// public services after a word of calling or in brackets, and a phone
// number right after a place, which is no house number.
TEST(PatternPhones, ShortNumbersOfServicesAndAfterAPlace) {
    check_finds("phone_numbers", {
        {"Wijkteam Noord | gemeente | 14 030", {"14 030"}},
        {"bereikbaar via 14 0548 of de balie", {"14 0548"}},
        {"'s nachts: bel 1733 (huisartsenwachtpost)", {"1733"}},
        {"Doktersdienst: 1733", {"1733"}},
        {"Zelfmoordlijn (1813), ook chat", {"1813"}},
        {"1700 bellen voor info", {"1700"}},
    });
    check_finds("phone_numbers", {
        {"Vogelopvang Utrecht 030-2345678", {"030-2345678"}},
        {"Kringloop Zwolle 038 421 55 66 (ophalen)", {"038 421 55 66"}},
    }, true);
    // A word of calling is not enough ("bel 1734"), nor is a listed number without one ("sinds
    // 1813") or with a unit in brackets.
    check_no_finds("phone_numbers", {
        "afspraak 14 09 2023",
        "14 0612 3456",
        "14 030 inwoners",
        "NT-proBNP 1733 ng/l",
        "Diurese 1700 ml",
        "vochtbeperking (1700 ml)",
        "(1700 kcal)",
        "sinds 1813",
        "Hb 1712",
        "bel 1734",
    });
}

TEST(PatternPhones, LookAlikes) {
    // "01-01-1956 12:00" holds ten digits from a leading zero up to the hour, as many as a phone
    // number, while "06-1234567" is one digit short.
    check_no_finds("phone_numbers", {
        "geb. 07-10-1948",
        "01-01-1956 12:00",
        "01.01.1956 14 uur",
        "05-12-2023 14 30",
        "bel 112",
        "0,5 mg",
        "06-1234567",
        "Pat.nr: 0031866204",
        "om 07:45",
        "0-1-0",
        "(+31) 12",
        "+90 (532)",
        "01/02.2023",
        "010/123.45.67.89",
        "AGB 03061529",
        "2023-09-14",
        "38+2 wk",
    });
}

}  // namespace
}  // namespace nimbrel::testing
