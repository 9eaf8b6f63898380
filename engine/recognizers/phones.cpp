// Phone and fax numbers: Dutch national numbers of ten digits in any usual
// grouping (06-12345678, 06 12 34 56 78, 010-1234567, 088 123 45 67,
// 0477 28 19 40, 0475 - 61 22 38, (010) 123 45 67, 06.12.34.56.78), Belgian
// fixed lines of nine digits (02 345 67 89, 051 23 45 67), the
// 0800/0900/0906/0909 numbers (eight or eleven digits) and international
// numbers (+31 6 12345678, +31 (0)20 123 4567, 0031 6 1234 5678, +32 ...,
// (+31) 6 12345678, +90 (312) 456 78 90).
//
// A number is read as digit groups joined by spaces, one dash or slash after
// the area code, or dots throughout (also after that one slash); dates (07-10-1948, 01.01.1956) do not
// fit that shape.
//
// Internal numbers of three to five digits count after a word for a pager or
// an extension (sein 4127, tst. 3390, toestel 512, pieper: 2260, doorkies
// 1845); only the number is the span.
//
// Rules: phone-national, phone-international, phone-extension;
// rule_phone_not_in_account: the digits of an account number written in
// groups ("NL47 RABO 0318 2274 90") are no phone number, also where the
// account number's check digits fail; rule_phone_municipal: 14 and an area
// code, a Dutch municipality's number ("14 030", "14 0548");
// rule_phone_service_number: a listed short number of a public service
// after a word of calling, before one or in brackets after a name ("bel
// 1733", "Wachtpost (1733)", "1700 bellen"). A phone number right after a
// place is no house number of a street (the streets' rule reads none that
// opens with a zero).
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"

namespace nimbrel::engine {

using namespace pat;

namespace {

constexpr std::size_t MAX_DIGITS = 15;

struct Reading {
    char digits[MAX_DIGITS + 1];
    std::size_t n = 0;
    // Candidate ends: after each digit group.
    struct Stop {
        std::size_t end_pos;  // code point after the group
        std::size_t end_tok;  // token after the group
        std::size_t digits;   // digits so far (without a "(0)")
        int dashes;           // '-' or '/' separators so far
        int dots;
        int spaces;
        bool dash_after_first;  // every dash so far came right after the first group
        std::size_t first_group;
        std::size_t max_group;  // longest group after the first
    };
    Stop stops[12];
    std::size_t nstops = 0;
};

// Reads digit groups from number token k. `trunk` allows "(0)" after the
// first group (international numbers).
void read_groups(const Document& d, std::size_t k, bool trunk, Reading& r) {
    int dashes = 0, dots = 0, spaces = 0;
    bool dash_after_first = true, bracket = false;
    std::size_t first_group = 0, max_group = 0;
    for (;;) {
        const std::size_t g = ndigits(d, k);
        if (g == 0 || r.n + g > MAX_DIGITS) return;
        for (std::size_t p = d[k].start; p < d[k].end; ++p) r.digits[r.n++] = static_cast<char>(d.text()[p]);
        if (r.nstops == 0) first_group = g;
        else max_group = std::max(max_group, g);
        if (r.nstops == sizeof(r.stops) / sizeof(r.stops[0])) return;
        r.stops[r.nstops++] = Reading::Stop{d[k].end, k + 1, r.n, dashes, dots, spaces, dash_after_first,
                                            first_group, max_group};
        // The separator to the next group.
        std::size_t j = k + 1;
        if (bracket) {
            ++j;  // the ")" after a bracketed area code
            bracket = false;
        }
        bool space_before = false;
        if (j < d.size() && d.is_space(j) && d[j].newlines == 0 && len(d[j]) <= 2) {
            space_before = true;
            ++j;
        }
        if (trunk && r.nstops == 1 && punct_is(d, j, [](char32_t c) { return c == U'('; }) && ndigits(d, j + 1) == 1 &&
            d.text()[d[j + 1].start] == U'0' && punct_is(d, j + 2, [](char32_t c) { return c == U')'; })) {
            // +31 (0)20 ...
            j += 3;
            if (j < d.size() && d.is_space(j) && d[j].newlines == 0 && len(d[j]) == 1) ++j;
            ++spaces;
        } else if (trunk && r.nstops == 1 && space_before && punct_is(d, j, [](char32_t c) { return c == U'('; }) &&
                   ndigits(d, j + 1) >= 2 && ndigits(d, j + 1) <= 4 && d.text()[d[j + 1].start] != U'0' &&
                   punct_is(d, j + 2, [](char32_t c) { return c == U')'; })) {
            // +90 (532) 123 45 67: the area code in brackets is the next group;
            // the bracket after it is skipped when the group is read.
            ++j;
            ++spaces;
            bracket = true;
        } else if (punct_is(d, j, [](char32_t c) { return is_dash(c) || c == U'/'; })) {
            ++j;
            if (j < d.size() && d.is_space(j) && d[j].newlines == 0 && len(d[j]) <= 2) ++j;
            if (dashes > 0 || r.nstops > 1) dash_after_first = false;
            ++dashes;
        } else if (!space_before && punct_is(d, j, [](char32_t c) { return c == U'.'; })) {
            ++j;
            ++dots;
        } else if (space_before) {
            ++spaces;
        } else {
            return;
        }
        if (!is_digits(d, j)) return;
        k = j;
    }
}

// The number does not run on into letters or digits.
bool clean_end(const Document& d, std::size_t end_tok) {
    if (end_tok >= d.size()) return true;
    if (d.is_word(end_tok) || d.is_number(end_tok)) return false;
    return !(punct_is(d, end_tok, [](char32_t c) { return is_dash(c) || c == U'/' || c == U'.' || c == U','; }) &&
             d.is_number(end_tok + 1));
}

// Token i does not continue a word, number or code before it.
bool clean_start(const Document& d, std::size_t i) {
    if (i == 0) return true;
    if (d.is_word(i - 1) || d.is_number(i - 1)) return false;
    if (punct_is(d, i - 1, [](char32_t c) { return c == U'+' || c == U'_' || c == U'@' || c == U'='; }))
        return false;
    return !(i >= 2 && punct_is(d, i - 1, [](char32_t c) { return is_dash(c) || c == U'/' || c == U'.' || c == U','; }) &&
             d.is_number(i - 2));
}

bool special_prefix(const char* s) {
    return s[0] == '0' && (s[1] == '8' || s[1] == '9') && s[2] == '0' &&
           (s[3] == '0' || s[3] == '6' || s[3] == '9');
}

struct Phones {
    static void at(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const Token& t = d[i];
        if (t.kind == TokenKind::number) {
            if (d.text()[t.start] == U'0' && clean_start(d, i) && !rule_phone_not_in_account(d, i))
                national_or_00(d, i, d[i].start, out);
            const std::size_t before = out.size();
            if (len(t) >= 3 && len(t) <= 5 && i >= 2 && clean_start(d, i)) extension(d, i, out);
            if (d.text()[t.start] == U'1' && out.size() == before && clean_start(d, i)) {
                if (len(t) == 2) rule_phone_municipal(d, i, out);
                else if (len(t) == 4) rule_phone_service_number(d, i, out);
            }
        } else if (t.kind == TokenKind::punct) {
            const char32_t c = d.text()[t.start];
            if (c == U'+' && is_digits(d, i + 1) && clean_start(d, i)) international(d, i, out);
            else if (c == U'(' && is_digits(d, i + 1) && d.text()[d[i + 1].start] == U'0') parenthesised(d, i, out);
            else if (c == U'(' && punct_is(d, i + 1, [](char32_t x) { return x == U'+'; }) && is_digits(d, i + 2))
                bracketed_country(d, i, out);
        }
    }

    // rule_phone_municipal: 14 and the area code of a Dutch municipality
    // ("14 030", "14 0318"), a blank between: its number. No further group
    // of digits or unit follows ("14 09 2023" is a date).
    static void rule_phone_municipal(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const char32_t* t = d.text().data();
        if (t[d[i].start + 1] != U'4' || !is_inline_space(d, i + 1) || len(d[i + 1]) != 1) return;
        const std::size_t a = i + 2;
        if (!is_digits(d, a) || len(d[a]) < 3 || len(d[a]) > 4 || t[d[a].start] != U'0') return;
        // Area codes open with 01 to 05 or 07.
        const char32_t second = t[d[a].start + 1];
        if (second < U'1' || second > U'7' || second == U'6') return;
        if (!clean_end(d, a + 1) || (is_inline_space(d, a + 1) && d.is_number(a + 2)) || unit_after(d, a)) return;
        // A word in lower case after it counts something ("14 030
        // inwoners"), unless it joins or calls.
        if (const std::size_t n = next_solid(d, a); n != NPOS && d.is_word(n) && !d.is_capitalized(n) &&
                                                    !word_in(d, n, {"of", "en", "bellen", "gebeld", "voor"}))
            return;
        emit(out, d[i].start, d[a].end, Group::phone_numbers, "rule_phone_municipal");
    }

    // rule_phone_service_number: a listed short number of a public service
    // ("1733", "1700") after a word of calling or reaching, past a colon
    // or a dot ("bel 1733", "via 1700", "doktersdienst: 1733"), before one
    // ("1733 bellen"), or alone in brackets after a name ("Wachtpost
    // (1733)"); nothing glued to it and no unit after it ("1700 kcal").
    static void rule_phone_service_number(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        if (!is_service_number(d, i) || !clean_end(d, i + 1) || unit_after(d, i)) return;
        std::size_t p = prev_solid(d, i);
        const bool bracket = p != NPOS && punct_is(d, p, [](char32_t c) { return c == U'('; });
        if (bracket) {
            if (!punct_is(d, i + 1, [](char32_t c) { return c == U')'; })) return;
            p = prev_solid(d, p);
            if (p != NPOS && d.is_word(p) && (d.is_capitalized(p) || is_call_word(d, p))) return service(d, i, out);
            return;
        }
        if (p != NPOS && punct_is(d, p, [](char32_t c) { return c == U':' || c == U'.'; })) p = prev_solid(d, p);
        const std::size_t n = next_solid(d, i);
        if ((p != NPOS && is_call_word(d, p)) || (n != NPOS && word_in(d, n, {"bellen", "gebeld", "belt"})))
            service(d, i, out);
    }

    static void service(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        emit(out, d[i].start, d[i].end, Group::phone_numbers, "rule_phone_service_number");
    }

    // Number token i is one of the listed short numbers of public services.
    static bool is_service_number(const Document& d, std::size_t i) {
        static constexpr std::string_view NUMBERS[] = {
#include "engine/lang/nl/phone_service_numbers.inc"
        };
        const char32_t* t = d.text().data() + d[i].start;
        for (std::string_view n : NUMBERS) {
            bool same = n.size() == len(d[i]);
            for (std::size_t q = 0; q < n.size() && same; ++q) same = t[q] == static_cast<char32_t>(n[q]);
            if (same) return true;
        }
        return false;
    }

    // rule_phone_not_in_account: the number at token i follows a country
    // code with two check digits and a bank code of four capitals, each
    // with one blank after it ("NL47 RABO 0318 ...").
    static bool rule_phone_not_in_account(const Document& d, std::size_t i) {
        if (i < 5 || !is_inline_space(d, i - 1) || len(d[i - 1]) != 1 || !d.is_word(i - 2) || len(d[i - 2]) != 4)
            return false;
        for (std::size_t p = d[i - 2].start; p < d[i - 2].end; ++p)
            if (!is_ascii_upper(d.text()[p])) return false;
        if (!is_inline_space(d, i - 3) || len(d[i - 3]) != 1 || ndigits(d, i - 4) != 2 || !d.is_word(i - 5) ||
            len(d[i - 5]) != 2)
            return false;
        return is_ascii_upper(d.text()[d[i - 5].start]) && is_ascii_upper(d.text()[d[i - 5].start + 1]);
    }

    // 010-1234567, 06 12 34 56 78, 0800-1234, 0031 6 1234 5678.
    static void national_or_00(const Document& d, std::size_t i, std::size_t start, std::vector<Candidate>& out) {
        Reading r;
        const bool intl = len(d[i]) >= 2 && d.text()[d[i].start + 1] == U'0';
        read_groups(d, i, intl, r);
        if (r.n < 2) return;
        if (intl) {
            // 00 + country code: the country code ends the first group
            // (0031 6 ...), or the whole number is unbroken (0031612345678).
            for (std::size_t s = r.nstops; s-- > 0;) {
                const auto& st = r.stops[s];
                if (st.dots || !clean_end(d, st.end_tok)) continue;
                const bool grouped = r.stops[0].digits >= 3 && r.stops[0].digits <= 5 && s > 0;
                const bool unbroken = s == 0 && r.n >= 12 && r.digits[2] == '3' &&
                                      (r.digits[3] == '1' || r.digits[3] == '2');
                if (!grouped && !unbroken) continue;
                if (valid_international(r.digits + 2, st.digits - 2, grouped ? r.stops[0].digits - 2 : 2)) {
                    emit(out, start, st.end_pos, Group::phone_numbers);
                    return;
                }
            }
            return;
        }
        for (std::size_t s = r.nstops; s-- > 0;) {
            const auto& st = r.stops[s];
            if (!clean_end(d, st.end_tok)) continue;
            if (!national_shape(st)) continue;
            const bool special = st.digits >= 4 && special_prefix(r.digits);
            if (special ? (st.digits == 8 || st.digits == 11) : (st.digits == 10 || nine_grouped(d, r, s))) {
                emit(out, start, st.end_pos, Group::phone_numbers);
                return;
            }
        }
    }

    // Nine digits in the Belgian grouping of a fixed line: an area code of
    // two or three digits and then 3-2-2 or 2-2-2 (02 345 67 89, 051 23 45 67).
    // Another group of digits after it makes it part of something longer.
    static bool nine_grouped(const Document& d, const Reading& r, std::size_t s) {
        if (s != 3 || r.stops[s].digits != 9 || r.digits[1] == '0') return false;
        const std::size_t e = r.stops[s].end_tok;
        if (is_inline_space(d, e) && d.is_number(e + 1)) return false;
        std::size_t g[4];
        for (std::size_t k = 0; k < 4; ++k) g[k] = r.stops[k].digits - (k ? r.stops[k - 1].digits : 0);
        return g[2] == 2 && g[3] == 2 && ((g[0] == 2 && g[1] == 3) || (g[0] == 3 && g[1] == 2));
    }

    // One dash or slash, right after the area code, or dots throughout.
    static bool national_shape(const Reading::Stop& st) {
        // Dots throughout, or after one dash or slash behind the area code
        // (010/123.45.67).
        if (st.dots) return st.spaces == 0 && (st.dashes == 0 || (st.dashes == 1 && st.dash_after_first));
        if (st.dashes > 1) return false;
        if (st.dashes == 1 && !st.dash_after_first) return false;
        if (st.max_group > 8) return false;
        // A first group of more than four digits only stands alone or before
        // the last few digits (0612345678, 061234 5678 is odd but seen).
        return st.first_group <= 4 || st.digits == st.first_group || st.first_group >= 6;
    }

    // (010) 123 45 67, (0575) 51 62 00
    static void parenthesised(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const std::size_t g = ndigits(d, i + 1);
        if (g < 2 || g > 4 || !punct_is(d, i + 2, [](char32_t c) { return c == U')'; })) return;
        std::size_t j = i + 3;
        if (j < d.size() && d.is_space(j) && d[j].newlines == 0 && len(d[j]) <= 2) ++j;
        else if (punct_is(d, j, is_dash)) ++j;
        if (!is_digits(d, j)) return;
        Reading r;
        read_groups(d, j, false, r);
        for (std::size_t s = r.nstops; s-- > 0;) {
            const auto& st = r.stops[s];
            if (!clean_end(d, st.end_tok) || st.dashes || st.dots) continue;
            if (g + st.digits == 10) {
                emit(out, d[i].start, st.end_pos, Group::phone_numbers);
                return;
            }
        }
    }

    // (+31) 6 12345678, (+32) 475 12 34 56: the country code in brackets.
    static void bracketed_country(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        const std::size_t cc = ndigits(d, i + 2);
        if (cc < 1 || cc > 3 || !punct_is(d, i + 3, [](char32_t c) { return c == U')'; })) return;
        std::size_t j = i + 4;
        if (j < d.size() && d.is_space(j) && d[j].newlines == 0 && len(d[j]) <= 2) ++j;
        if (!is_digits(d, j)) return;
        Reading r;
        for (std::size_t p = d[i + 2].start; p < d[i + 2].end; ++p) r.digits[r.n++] = static_cast<char>(d.text()[p]);
        read_groups(d, j, false, r);
        for (std::size_t s = r.nstops; s-- > 0;) {
            const auto& st = r.stops[s];
            if (st.dots || !clean_end(d, st.end_tok)) continue;
            if (valid_international(r.digits, st.digits, cc)) {
                emit(out, d[i].start, st.end_pos, Group::phone_numbers);
                return;
            }
        }
    }

    // +31 6 12345678, +31 (0)20 123 4567, +32 2 123 45 67, +386 41 733 2085
    static void international(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        Reading r;
        read_groups(d, i + 1, true, r);
        for (std::size_t s = r.nstops; s-- > 0;) {
            const auto& st = r.stops[s];
            if (st.dots || !clean_end(d, st.end_tok)) continue;
            const std::size_t cc = s > 0 ? r.stops[0].digits : 2;
            if (s > 0 && cc > 3) continue;
            if (s == 0 && !(r.digits[0] == '3' && (r.digits[1] == '1' || r.digits[1] == '2'))) continue;
            if (valid_international(r.digits, st.digits, cc)) {
                emit(out, d[i].start, st.end_pos, Group::phone_numbers);
                return;
            }
        }
    }

    // phone-extension: a pager or extension number after its word, and the
    // numbers listed after it ("sein 4127 of 4128", "tst. 3390/3391").
    static void extension(const Document& d, std::size_t i, std::vector<Candidate>& out) {
        if (!is_digits(d, i) || !extension_word_before(d, i)) return;
        for (int listed = 0; listed < 4; ++listed) {
            const std::size_t n = len(d[i]);
            // The next number of a list: one slash or comma, or "of"/"en".
            std::size_t next = NPOS;
            if (punct_is(d, i + 1, [](char32_t c) { return c == U'/' || c == U','; })) {
                std::size_t j = i + 2;
                if (is_inline_space(d, j)) ++j;
                if (ndigits(d, j) == n) next = j;
            } else if (const std::size_t w = next_solid(d, i); w != NPOS && word_in(d, w, {"of", "en"})) {
                if (const std::size_t j = next_solid(d, w); j != NPOS && ndigits(d, j) == n) next = j;
            }
            if (next == NPOS && (!clean_end(d, i + 1) || (is_inline_space(d, i + 1) && d.is_number(i + 2)))) return;
            // 112 is the emergency number, not a person's extension.
            if (!(n == 3 && value(d, i) == 112) && !unit_after(d, i)) emit(out, d[i].start, d[i].end, Group::phone_numbers);
            if (next == NPOS) return;
            i = next;
        }
    }

    // A word for a pager or an extension before token i, with a colon, a
    // dot, "nr" or "nummer" between ("sein: 4127", "tst.3390", "toestel nr.
    // 512", "Pieper (2260)").
    static bool extension_word_before(const Document& d, std::size_t i) {
        // Most numbers follow some other word; a cheap look at its first
        // letter settles those.
        if (const std::size_t w = prev_solid(d, i); w != NPOS && d.is_word(w)) {
            const char32_t c = d.text()[d[w].start] | 0x20;
            if (c != U's' && c != U'p' && c != U'b' && c != U't' && c != U'd' && c != U'e' && c != U'n' &&
                c != U'a' && !role_abbreviation(d, w))
                return false;
        }
        std::size_t j = i;
        int roles = 0;
        for (int steps = 0; steps < 6; ++steps) {
            j = prev_solid(d, j);
            if (j == NPOS) return false;
            if (punct_is(d, j, [](char32_t c) { return c == U':' || c == U'.' || c == U'#' || c == U'('; })) continue;
            // "SEH-arts": a hyphen only inside a role.
            if (roles > 0 && punct_is(d, j, is_dash)) continue;
            if (!d.is_word(j)) return false;
            if (word_in(d, j, {"nr", "nummer", "no"})) continue;
            // Whose pager: "sein dienstdoend ANIOS 4471", "sein SEH-arts 2210".
            if (roles < 2 && (role_abbreviation(d, j) || ROLE_WORDS.contains(d, j))) {
                ++roles;
                continue;
            }
            if (roles > 0) return PAGER_WORDS.contains(d, j);
            return EXTENSION_WORDS.contains(d, j);
        }
        return false;
    }

    // Words of calling or reaching (rule_phone_service_number).
    static constexpr std::string_view CALL_WORDS[] = {
#include "engine/lang/nl/phone_call_words.inc"
    };
    static constexpr EntryList CALL_LIST{CALL_WORDS};
    static bool is_call_word(const Document& d, std::size_t w) {
        WordBuf b;
        return d.is_word(w) && CALL_LIST.contains(lower(d, w, b));
    }

    static constexpr auto ROLE_WORDS =
        word_set("dienstdoend", "dienstdoende", "arts", "achterwacht", "voorwacht", "coassistent");
    static constexpr auto PAGER_WORDS = word_set("sein", "pieper", "bieper", "semafoon", "pager", "dect");
    static constexpr auto EXTENSION_WORDS = word_set(
        "sein", "seinnr", "seinnummer", "pieper", "piepernr", "piepernummer", "bieper", "biepernr", "biepernummer",
        "semafoon", "pager", "pagernr", "tst", "tstnr", "toestel", "toestelnr", "toestelnummer", "doorkies",
        "doorkiesnr", "doorkiesnummer", "dect", "dectnr", "ext", "extensie", "tel", "telnr", "telefoon",
        "telefoonnr", "telefoonnummer");

    // A role written in capitals ("ANIOS", "SEH", "IC"): two to six ASCII
    // capitals.
    static bool role_abbreviation(const Document& d, std::size_t w) {
        const std::size_t n = len(d[w]);
        if (n < 2 || n > 6) return false;
        for (std::size_t p = d[w].start; p < d[w].end; ++p)
            if (!is_ascii_upper(d.text()[p])) return false;
        return true;
    }

    // A unit or counted thing after the number makes it a quantity.
    static bool unit_after(const Document& d, std::size_t i) {
        const std::size_t j = next_solid(d, i);
        if (j == NPOS) return false;
        if (punct_is(d, j, [](char32_t c) { return c == U'%'; })) return true;
        static constexpr auto UNITS = word_set("mg", "ml", "g", "kg", "x", "keer", "mmol", "e", "ie", "euro", "eur",
                                               "uur", "min", "km", "m", "cm", "stuks");
        return UNITS.contains(d, j);
    }

    // `digits` after the + (or 00), `cc` of them the country code.
    static bool valid_international(const char* digits, std::size_t n, std::size_t cc) {
        if (cc < 1 || cc > 3 || n <= cc || digits[0] == '0') return false;
        const std::size_t rest = n - cc;
        if (cc == 2 && digits[0] == '3' && digits[1] == '1') return rest == 9 && digits[2] != '0';
        if (cc == 2 && digits[0] == '3' && digits[1] == '2') return rest == 8 || rest == 9;
        return n >= 8 && n <= 15 && rest >= 6;
    }
};

}  // namespace

void phones_at(const Document& d, std::size_t i, std::vector<Candidate>& out) { Phones::at(d, i, out); }

}  // namespace nimbrel::engine
