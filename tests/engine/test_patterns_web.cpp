/*
 * Exact spans for e-mail addresses and URLs, mostly about where an address stops amid punctuation
 * and which dotted Dutch text is not an address at all.
 */
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

TEST(PatternEmails, Addresses) {
    // Closing punctuation and the "mailto:" prefix stay outside the span.
    check_finds("email_addresses", {
        {"Mail: jan.de.vries@ziggo.nl.", {"jan.de.vries@ziggo.nl"}},
        {"(poli.cardiologie@zkh-example.nl)", {"poli.cardiologie@zkh-example.nl"}},
        {"mailto:info@example.com, of bel", {"info@example.com"}},
        {"k_o'brien+post@mail.example.co.uk", {"k_o'brien+post@mail.example.co.uk"}},
    });
    // "a@b" lacks a dotted domain; "naam@.nl" has nothing before the dot.
    check_no_finds("email_addresses", {"@collega: zie boven", "prijs 5 @ stuk", "a@b", "naam@.nl"});
}

TEST(PatternUrls, Addresses) {
    // A bracket around the address is dropped, but the one in "Test_(a)" closes a pair opened
    // inside and is kept.
    check_finds("urls", {
        {"Zie www.example.nl.", {"www.example.nl"}},
        {"folder op www.example.nl/patienten/boezemfibrilleren.", {"www.example.nl/patienten/boezemfibrilleren"}},
        {"https://x.nl/pad?q=1", {"https://x.nl/pad?q=1"}},
        {"(https://www.example.org/a/b)", {"https://www.example.org/a/b"}},
        {"http://www.example.nl, daarna", {"http://www.example.nl"}},
        {"https://mijn.example.nl", {"https://mijn.example.nl"}},
        {"zie example.nl/contact", {"example.nl/contact"}},
        {"info op voorbeeldsite.nl", {"voorbeeldsite.nl"}},
        {"www.example.de/seite", {"www.example.de/seite"}},
        {"https://example.com/wiki/Test_(a)", {"https://example.com/wiki/Test_(a)"}},
    });
}

TEST(PatternUrls, LookAlikes) {
    // "opgenomen.De" is a missing space, although .de is a real domain ending. The domain within
    // an e-mail address is not a URL either.
    check_no_finds("urls", {
        "o.a. hoofdpijn, i.v.m. koorts",
        "z.n. 1 tablet, t.z.t. controle, d.d. gisteren",
        "verslag.pdf en foto.jpg",
        "versie 2.0.1",
        "Hb 7.4",
        "opgenomen.De volgende dag",
        "jan.de.vries@ziggo.nl",
        "bijv. thuis",
    });
}

}  // namespace
}  // namespace nimbrel::testing
