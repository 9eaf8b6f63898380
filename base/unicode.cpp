/*
 * Answers questions about character classes and maps case, with ASCII shortcuts that avoid ICU in
 * the class tests and the folds. The per-character functions give one code point for one. The
 * whole-text mappings that need ICU go through icu_map, which converts to UTF-16, runs the given
 * function and converts back, so the result can differ in length from the input. A failure in ICU
 * surfaces as std::runtime_error.
 */
#include "base/unicode.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <stdexcept>
#include <vector>

namespace nimbrel {

bool is_whitespace(char32_t c) {
    // Controls 0x0E to 0x1B fall between the two ranges and do not count as whitespace.
    if (c <= 0x20) return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20);
    if (c < 0x85) return false;
    switch (c) {
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
        case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool is_letter(char32_t c) {
    // Setting bit 0x20 maps A-Z onto a-z, so one range test serves both cases. The neighbours stay
    // out: '@' (0x40) becomes 0x60 and '[' (0x5B) becomes 0x7B.
    if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0;
}

bool is_number(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0;
}

bool is_uppercase_letter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_LU_MASK | U_GC_LT_MASK)) != 0;
}

bool is_word_char(char32_t c) { return c == U'_' || is_letter(c) || is_number(c); }

bool is_name_char(char32_t c) { return c == U'\'' || c == U'\u2019' || is_word_char(c); }

char32_t simple_fold(char32_t c) {
    if (c < 0x80) return ascii_lower(c);
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

char32_t case_key(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Going up first merges characters that share an upper case: final sigma U+03C2 and U+03C3
    // both become U+03A3, then U+03C3.
    return static_cast<char32_t>(u_tolower(u_toupper(static_cast<UChar32>(c))));
}

Text case_key(TextView text) {
    Text out(text);
    for (char32_t& c : out) c = case_key(c);
    return out;
}

namespace {

std::u16string to_u16(TextView text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return out;
}

Text from_u16(const std::u16string& s) {
    Text out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        UChar32 c;
        // U16_NEXT itself moves i past one or two units, so the loop header has no increment.
        U16_NEXT(s.data(), i, s.size(), c);
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

bool all_ascii(TextView text) {
    for (char32_t c : text)
        if (c >= 0x80) return false;
    return true;
}

// Runs one of ICU's whole-string case functions, growing the buffer once
// when the first guess was too small.
template <typename Fn>
Text icu_map(TextView text, Fn fn) {
    const std::u16string src = to_u16(text);
    // The spare units absorb small growth, such as ß becoming SS, without a second call.
    std::u16string dst(src.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = fn(dst.data(), static_cast<int32_t>(dst.size()), src.data(),
                   static_cast<int32_t>(src.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // On overflow ICU returns the full length needed. The status must be reset, because ICU
        // functions do nothing when handed a failure code.
        dst.assign(static_cast<std::size_t>(n), u'\0');
        status = U_ZERO_ERROR;
        n = fn(dst.data(), n, src.data(), static_cast<int32_t>(src.size()), &status);
    }
    // An exact fit leaves no room for a terminator, which ICU reports as a warning; U_FAILURE lets
    // that pass.
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    dst.resize(static_cast<std::size_t>(n));
    return from_u16(dst);
}

}  // namespace

Text case_fold(TextView text) {
    if (all_ascii(text)) {
        Text out(text);
        for (char32_t& c : out)
            c = ascii_lower(c);
        return out;
    }
    return icu_map(text, [](UChar* d, int32_t dn, const UChar* s, int32_t sn, UErrorCode* st) {
        return u_strFoldCase(d, dn, s, sn, U_FOLD_CASE_DEFAULT, st);
    });
}

Text to_upper(TextView text) {
    return icu_map(text, [](UChar* d, int32_t dn, const UChar* s, int32_t sn, UErrorCode* st) {
        return u_strToUpper(d, dn, s, sn, "", st);
    });
}

Text to_lower(TextView text) {
    return icu_map(text, [](UChar* d, int32_t dn, const UChar* s, int32_t sn, UErrorCode* st) {
        return u_strToLower(d, dn, s, sn, "", st);
    });
}

Text trim(TextView text) {
    std::size_t b = 0, e = text.size();
    while (b < e && is_whitespace(text[b])) ++b;
    while (e > b && is_whitespace(text[e - 1])) --e;
    // For text that is all whitespace b reaches e, and the result is empty.
    return Text(text.substr(b, e - b));
}

}  // namespace nimbrel
