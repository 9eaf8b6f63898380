// E-mail addresses (naam.achternaam@example.nl) and web addresses: with a
// scheme (https://x.nl/pad?q=1), starting with www. (www.example.nl), or a
// bare domain with a common top-level domain (example.nl/contact). Sentence
// punctuation after an address stays outside it.
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"

#include "base/unicode.h"

namespace nimbrel::engine {

using namespace pat;

namespace {

bool is_local_char(char32_t c) {
    return is_ascii_alnum(c) || c == U'.' || c == U'_' || c == U'%' || c == U'+' || c == U'-' || c == U'\'' ||
           (c >= 0xC0 && is_letter(c));
}

bool is_label_char(char32_t c) { return is_ascii_alnum(c) || c == U'-' || (c >= 0xC0 && is_letter(c)); }

// Reads a host name from code point p: labels of letters, digits and
// hyphens joined by single dots, the last label (the top-level domain) of
// two or more letters. Returns the end, or `p` when there is none;
// `tld_start` receives where the last label starts.
std::size_t read_host(const Text& s, std::size_t p, std::size_t& tld_start, std::size_t& labels) {
    std::size_t q = p, end = p;
    labels = 0;
    for (;;) {
        const std::size_t label = q;
        while (q < s.size() && is_label_char(s[q])) ++q;
        if (q == label || s[label] == U'-' || s[q - 1] == U'-') break;
        ++labels;
        if (labels >= 2) {
            bool letters = q - label >= 2;
            for (std::size_t k = label; k < q && letters; ++k) letters = is_letter(s[k]);
            if (letters) {
                end = q;
                tld_start = label;
            }
        }
        if (q + 1 < s.size() && s[q] == U'.' && is_label_char(s[q + 1])) ++q;
        else break;
    }
    return end;
}

// Characters of a path, query or fragment.
bool is_path_char(char32_t c) {
    if (c < 0x80)
        return is_ascii_alnum(c) || c == U'-' || c == U'.' || c == U'_' || c == U'~' || c == U':' || c == U'/' ||
               c == U'?' || c == U'#' || c == U'[' || c == U']' || c == U'@' || c == U'!' || c == U'$' ||
               c == U'&' || c == U'\'' || c == U'(' || c == U')' || c == U'*' || c == U'+' || c == U',' ||
               c == U';' || c == U'=' || c == U'%';
    return is_letter(c) || is_number(c);
}

// From the end of the host: port and path; trailing punctuation and an
// unbalanced closing bracket stay outside.
std::size_t read_path(const Text& s, std::size_t p) {
    if (p < s.size() && s[p] == U':' && p + 1 < s.size() && is_ascii_digit(s[p + 1])) {
        ++p;
        while (p < s.size() && is_ascii_digit(s[p])) ++p;
    }
    if (p >= s.size() || (s[p] != U'/' && s[p] != U'?' && s[p] != U'#')) return p;
    const std::size_t path_start = p;
    while (p < s.size() && is_path_char(s[p])) ++p;
    for (;;) {
        if (p <= path_start + 1) break;
        const char32_t c = s[p - 1];
        if (c == U'.' || c == U',' || c == U';' || c == U':' || c == U'!' || c == U'?' || c == U'\'' || c == U'*') {
            --p;
            continue;
        }
        if (c == U')' || c == U']') {
            const char32_t open = c == U')' ? U'(' : U'[';
            int depth = 0;
            for (std::size_t k = path_start; k < p; ++k) depth += s[k] == open ? 1 : s[k] == c ? -1 : 0;
            if (depth < 0) {
                --p;
                continue;
            }
        }
        break;
    }
    return p;
}

// Top-level domains that make a bare domain (without scheme or www.) an
// address. Short Dutch words ("de", "nu", "in") are left out on purpose.
bool is_bare_tld(std::u32string_view t) {
    static constexpr std::u32string_view TLDS[] = {U"nl", U"com", U"org", U"net", U"eu", U"be", U"info", U"frl",
                                                   U"amsterdam", U"io", U"uk", U"fr", U"gov", U"edu", U"int",
                                                   U"health", U"care", U"online", U"app"};
    for (auto x : TLDS)
        if (t == x) return true;
    return false;
}

}  // namespace

// At an "@": the address around it.
void emails_at(const Document& d, std::size_t i, std::vector<Candidate>& out) {
    const Text& s = d.text();
    if (i == 0 || d[i].kind != TokenKind::punct || s[d[i].start] != U'@') return;
    const std::size_t at_pos = d[i].start;
    std::size_t b = at_pos;
    while (b > 0 && is_local_char(s[b - 1])) --b;
    while (b < at_pos && !is_ascii_alnum(s[b]) && !(s[b] >= 0xC0 && is_letter(s[b]))) ++b;
    if (b == at_pos || s[at_pos - 1] == U'.') return;
    std::size_t tld = 0, labels = 0;
    const std::size_t e = read_host(s, at_pos + 1, tld, labels);
    if (e == at_pos + 1) return;
    emit(out, b, e, Group::email_addresses);
}

// At a word or number: an address starting there. `covered` is the end of
// the last address found, so that none starts inside its path.
void urls_at(const Document& d, std::size_t i, std::vector<Candidate>& out, std::size_t& covered) {
    const Text& s = d.text();
    const Token& t = d[i];
    if (t.kind != TokenKind::word && t.kind != TokenKind::number) return;
    if (i + 2 >= d.size()) return;
    // An address starts with a word or number right before "." or "://";
    // everything else is passed over at once.
    const Token& next = d[i + 1];
    if (next.kind != TokenKind::punct) return;
    const char32_t sep = s[next.start];
    if (sep != U'.' && sep != U':') return;
    // A host has a second label right after the dot: a word at the end of
    // a sentence is passed over at once.
    if (sep == U'.' && (next.start + 1 >= s.size() || !is_label_char(s[next.start + 1]))) return;
    if (t.start < covered) return;
    // Only where an address can begin.
    if (t.start > 0) {
        const char32_t before = s[t.start - 1];
        if (before == U'@' || before == U'.' || before == U'/' || before == U'-' || before == U'_' ||
            is_ascii_alnum(before) || (before >= 0x80 && is_letter(before)))
            return;
    }
    std::size_t p = t.start;
    bool scheme = false;
    if (sep == U':') {
        if (t.kind != TokenKind::word || !word_in(d, i, {"http", "https", "ftp"}) || t.end + 2 >= s.size() ||
            s[t.end + 1] != U'/' || s[t.end + 2] != U'/')
            return;
        scheme = true;
        p = t.end + 3;
    }
    const bool www = s.compare(p, 4, U"www.") == 0 || s.compare(p, 4, U"WWW.") == 0;
    std::size_t tld = 0, labels = 0;
    const std::size_t host_end = read_host(s, p, tld, labels);
    if (host_end == p) return;
    if (!scheme && !www) {
        // A bare domain: a known top-level domain in lower case, a name of
        // two or more characters before it, no e-mail address after.
        if (!is_bare_tld(std::u32string_view(s).substr(tld, host_end - tld))) return;
        if (tld - p < 3) return;
        if (host_end < s.size() && s[host_end] == U'@') return;
    }
    if (www && labels < 3 && !scheme) return;
    const std::size_t e = read_path(s, host_end);
    emit(out, t.start, e, Group::urls);
    covered = e;
}

}  // namespace nimbrel::engine
