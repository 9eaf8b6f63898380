// The pattern groups: dates, ages, identifiers, phone numbers, e-mail
// addresses and URLs, found in one walk over the tokens.
#include "engine/recognizers/pattern_recognizers.h"
#include "engine/recognizers/pattern_util.h"

#include <cstddef>
#include <cstdint>

namespace nimbrel::engine {

namespace {

// The name of the matcher that finds group g.
const char* matcher_name(Group g) {
    switch (g) {
        case Group::dates: return "date_pattern";
        case Group::ages: return "age_pattern";
        case Group::identifiers: return "identifier_pattern";
        case Group::phone_numbers: return "phone_pattern";
        case Group::email_addresses: return "email_pattern";
        case Group::urls: return "url_pattern";
        default: return "";
    }
}

// One walk over the tokens. Most tokens cannot start any pattern: the kind
// and first character of a token and of the one after it, read from the
// one-byte arrays, pass those over without a call. The walk's own fields
// never change and its address is never taken, so that no matcher's call
// can be taken to change them; the end of the last address, which urls_at()
// updates, lives outside it. With every group on, as is usual, the walk is
// made without the tests of each group's switch.
template <bool EVERY_GROUP>
struct Walk {
    const Document& d;
    std::vector<Candidate>& out;
    std::size_t& url_covered;
    const bool dates, ages, ids, phones, emails, urls;
    const std::uint8_t* const shapes = d.shapes();
    const std::uint8_t* const firsts = d.firsts();
    const Token* const tokens = d.tokens().data();
    const char32_t* const text = d.text().data();
    const std::size_t n = d.size();

    // The shape and first byte of token k, which may be a few places past
    // either end of the text (the document pads both arrays): k is taken as
    // an offset from token 0, so that the token before the first is -1.
    std::uint8_t shape(std::size_t k) const { return shapes[static_cast<std::ptrdiff_t>(k)]; }
    std::uint8_t first(std::size_t k) const { return firsts[static_cast<std::ptrdiff_t>(k)]; }
    TokenKind kind(std::size_t k) const { return static_cast<TokenKind>(shape(k) & SHAPE_KIND); }
    static bool on(bool group) { return EVERY_GROUP || group; }

    // An address starts at a word or number right before "." and a label
    // (never a space: a word at the end of a sentence is passed over), or
    // before ":" and the "/" of "://".
    bool url_may_start(std::size_t k) const {
        if (k + 2 >= n || kind(k + 1) != TokenKind::punct) return false;
        if (first(k + 1) == '.') return kind(k + 2) != TokenKind::space;
        return first(k + 1) == ':' && first(k + 2) == '/';
    }

    // The ending of an ordinal (e, de, ste, in either case) may open with
    // `f`.
    static bool ordinal_ending(std::uint8_t f) {
        f |= 0x20;
        return f == 'e' || f == 'd' || f == 's';
    }

    // A code connector ('-', '.', '/' or a dash outside ASCII) may be the
    // first character `f` of a punctuation token.
    static bool may_connect(std::uint8_t f) { return f == '-' || f == '.' || f == '/' || f == 0x80; }

    // A code (Identifiers' read_code) read up to token k ends there: a
    // blank, or a mark that is no code connector, stands at k.
    bool code_ends_at(std::size_t k) const {
        return kind(k) == TokenKind::space || (kind(k) == TokenKind::punct && !may_connect(first(k)));
    }

    // The number at i can open an identifier: four digits or more, or one
    // run of blanks and a number after it, or a code of four digits or
    // more: letters glued to it, or a code connector and a number or
    // letters, after which the code goes on or has four digits. Shorter
    // codes are no identifier, and a number of at most three digits
    // before letters, a slash or a dash is no BSN.
    bool id_number_may_start(std::size_t i, std::size_t length) const {
        if (length >= 4) return true;
        const std::uint8_t next = shape(i + 1);
        switch (static_cast<TokenKind>(next & SHAPE_KIND)) {
            case TokenKind::word: return !code_ends_at(i + 2);
            case TokenKind::number: return true;
            case TokenKind::space: return (next & SHAPE_NEWLINE) == 0 && kind(i + 2) == TokenKind::number;
            case TokenKind::punct: break;
        }
        if (!may_connect(first(i + 1))) return false;
        switch (kind(i + 2)) {
            case TokenKind::number:
                return length + (tokens[i + 2].end - tokens[i + 2].start) >= 4 || !code_ends_at(i + 3);
            case TokenKind::word: return !code_ends_at(i + 3);
            case TokenKind::space:
            case TokenKind::punct: break;
        }
        return true;
    }

    // Token i is not glued to a word, number or code before it, as an
    // identifier needs (Identifiers::starts_item): no word or number right
    // before it, no '+', '@', '_' or '/', and no connector or comma after a
    // number. A mark outside ASCII is left to the matcher.
    bool id_may_start_after(std::size_t i) const {
        switch (kind(i - 1)) {
            case TokenKind::word:
            case TokenKind::number: return false;
            case TokenKind::space: return true;
            case TokenKind::punct: break;
        }
        switch (first(i - 1)) {
            case '+': case '@': case '_': case '/': return false;
            case '-': case '.': case ',': return kind(i - 2) != TokenKind::number;
            default: return true;
        }
    }

    // The number at i, of `length` code points, may open a date in numbers
    // (Dates::numeric): a day or month of one or two digits or a year of
    // four, not glued to a word or number before it, then a dash, '/' or
    // '.' and another number; after a dot a second dot must follow (a day
    // and a month alone take a dash or a slash).
    bool numeric_date_may_start(std::size_t i, std::size_t length) const {
        if (length > 4 || length == 3 || i + 2 >= n || kind(i + 1) != TokenKind::punct ||
            kind(i + 2) != TokenKind::number || !may_connect(first(i + 1)))
            return false;
        if (kind(i - 1) == TokenKind::word || kind(i - 1) == TokenKind::number) return false;
        return first(i + 1) != '.' || (kind(i + 3) == TokenKind::punct && first(i + 3) == '.');
    }

    // The number at i of at most three digits may be an age on its own
    // (Ages::stands_alone, Ages::continues_as_number): no word or number
    // glued to it, no '+' or '#' before it, and neither a connector and a
    // number before it nor a number, '/', ':' or '-' and a number after it.
    // A mark outside ASCII is left to the matcher.
    bool age_may_stand(std::size_t i) const {
        switch (kind(i - 1)) {
            case TokenKind::word:
            case TokenKind::number: return false;
            case TokenKind::space: break;
            case TokenKind::punct:
                switch (first(i - 1)) {
                    case '+': case '#': return false;
                    case '-': case '/': case ',': case '.': case ':': case ';':
                        if (kind(i - 2) == TokenKind::number) return false;
                        break;
                    default: break;
                }
                break;
        }
        switch (kind(i + 1)) {
            case TokenKind::number: return false;
            case TokenKind::punct: {
                const std::uint8_t f = first(i + 1);
                return !((f == '/' || f == ':' || f == '-') && kind(i + 2) == TokenKind::number);
            }
            default: return true;
        }
    }

    // The capitalised word at i can open an identifier: a code of at most
    // five letters before digits, or before a code connector and digits or
    // another capital (Identifiers::at). An account number is one of the
    // first: its country's two capitals stand right before its check
    // digits. (Letters before a blank and a number are no part of it: the
    // number is found on its own.)
    bool id_word_may_start(std::size_t i, std::size_t length) const {
        if (length > 5) return false;
        const std::uint8_t next = shape(i + 1);
        switch (static_cast<TokenKind>(next & SHAPE_KIND)) {
            case TokenKind::number: return true;
            case TokenKind::punct:
                return may_connect(first(i + 1)) &&
                       (kind(i + 2) == TokenKind::number ||
                        (kind(i + 2) == TokenKind::word && first(i + 2) >= 'A' && first(i + 2) <= 'Z'));
            case TokenKind::space:
            case TokenKind::word: break;
        }
        return false;
    }

    // The number at i, of three to five digits, may be an extension after
    // its word: the token before it (past one run of blanks on the line) is
    // a word starting as an extension's word or a role in capitals does, or
    // a colon, dot, '#' or '(' (Phones::extension_word_before). A word or
    // number right before it is glued to it.
    bool extension_may_follow(std::size_t i) const {
        std::size_t p = i - 1;
        if (kind(p) == TokenKind::space) {
            if (shape(p) & SHAPE_NEWLINE) return false;
            p = i - 2;
            switch (kind(p)) {
                case TokenKind::word: return may_open_extension_word(first(p));
                case TokenKind::punct: break;
                case TokenKind::number: return false;
                case TokenKind::space: return true;
            }
        } else if (kind(p) != TokenKind::punct) {
            return false;
        }
        const std::uint8_t f = first(p);
        return f == ':' || f == '.' || f == '#' || f == '(';
    }

    // The number at i, opening with 1, may be a short number of a service
    // (Phones::rule_phone_municipal, rule_phone_service_number): "14" before
    // a blank and a number opening with 0, or four digits whose second is
    // 4, 7 or 8.
    bool short_number_may_start(std::size_t i, std::size_t length) const {
        if (length == 4) {
            const char32_t second = text[tokens[i].start + 1];
            return second == U'4' || second == U'7' || second == U'8';
        }
        return length == 2 && text[tokens[i].start + 1] == U'4' && kind(i + 1) == TokenKind::space &&
               first(i + 2) == '0' && kind(i + 2) == TokenKind::number;
    }

    static bool may_open_extension_word(std::uint8_t f) {
        if (f >= 'A' && f <= 'Z') return true;
        switch (f) {
            case 's': case 'p': case 'b': case 't': case 'd': case 'e': case 'n': case 'a': return true;
            default: return false;
        }
    }

    // The word at i, of first byte `f`, may be a month word: by its first
    // letter (most words end there, before their length is read), by that
    // letter and its length, then by its first two letters and its length
    // and by its first three letters (the second and third folded as the
    // month matcher folds them). A length that passes is three or more.
    bool may_be_month(std::size_t i, std::uint8_t f) const {
        const std::uint32_t lengths = MONTH_WORD_LENGTHS[f];
        if (lengths == 0) return false;
        const std::size_t length = tokens[i].end - tokens[i].start;
        if (length >= 32 || !((lengths >> length) & 1u)) return false;
        const char32_t* const w = text + tokens[i].start;
        const char second = pat::fold_latin(w[1]);
        if (!second) return false;
        const std::size_t a = static_cast<std::size_t>((f | 0x20) - 'a'), b = static_cast<std::size_t>(second - 'a');
        if (!((MONTH_WORD_PAIR_LENGTHS[a][b] >> length) & 1u)) return false;
        const char third = pat::fold_latin(w[2]);
        return third && ((MONTH_WORD_PAIR_THIRDS[a][b] >> (third - 'a')) & 1u);
    }

    // The first byte `f` of a word may open a unit of an age (jaar, jr, j,
    // jarige, maanden, mnd, weken, wk, dagen, dg, uur: Ages' unit_at, which
    // reads ASCII letters only there).
    static bool may_open_age_unit(std::uint8_t f) {
        f |= 0x20;
        return f == 'j' || f == 'm' || f == 'w' || f == 'd' || f == 'u';
    }

    // The first byte `f` of a word may open an age's label or the "van"
    // before an age ("leeftijd", "lft", "age", "een man van 80"), folded
    // as the age matcher folds it (a letter outside ASCII may fold to a).
    static bool may_open_age_label(std::uint8_t f) {
        const std::uint8_t g = f | 0x20;
        return g == 'l' || g == 'a' || g == 'v' || f == 0x80;
    }

    // The first byte `f` of a word may open "en" or "of", folded.
    static bool may_open_en_or_of(std::uint8_t f) {
        const std::uint8_t g = f | 0x20;
        return g == 'e' || g == 'o' || f == 0x80;
    }

    // The number at i, which may stand alone as an age (age_may_stand), is
    // followed by what an age needs (Ages::age_end): a unit word right
    // after it or after its decimal or months ("45 jaar", "45-jarige",
    // "2,5 jaar", "6;10 jaar"), past a blank or a dash; or, without a
    // unit and with no word glued to it, a label, "van", a colon, '=' or
    // '.' before it, brackets right around it, or a comma, "en" or "of"
    // and another number after it (an enumeration of ages). A decimal
    // with a comma or a dot is no age without its unit.
    bool age_may_follow(std::size_t i) const {
        std::size_t u = i + 1;
        const std::uint8_t after = first(i + 1);
        const bool part = kind(i + 1) == TokenKind::punct && (after == ',' || after == '.' || after == ';') &&
                          kind(i + 2) == TokenKind::number;
        if (part) u = i + 3;
        if (kind(u) == TokenKind::space || (kind(u) == TokenKind::punct && (first(u) == '-' || first(u) == 0x80))) ++u;
        if (kind(u) == TokenKind::word && may_open_age_unit(first(u))) return true;
        if ((part && after != ';') || kind(i + 1) == TokenKind::word) return false;
        const std::size_t p = kind(i - 1) == TokenKind::space ? i - 2 : i - 1;
        const std::uint8_t before = first(p);
        if (kind(p) == TokenKind::word && may_open_age_label(before)) return true;
        if (kind(p) == TokenKind::punct && (before == ':' || before == '=' || before == '.')) return true;
        if (kind(i - 1) == TokenKind::punct && first(i - 1) == '(' && kind(i + 1) == TokenKind::punct &&
            after == ')')
            return true;
        const std::size_t q = kind(i + 1) == TokenKind::space ? i + 2 : i + 1;
        if (!((kind(q) == TokenKind::punct && first(q) == ',') ||
              (kind(q) == TokenKind::word && may_open_en_or_of(first(q)))))
            return false;
        return kind(kind(q + 1) == TokenKind::space ? q + 2 : q + 1) == TokenKind::number;
    }

    // The handlers of a word, a number and a mark at i return how many
    // tokens the walk goes on by: two past a space after the token (no
    // pattern starts at a space; past the end the shape reads as no
    // space), else one.
    std::size_t number(std::size_t i) {
        const std::size_t length = tokens[i].end - tokens[i].start;
        // A date in numbers (see numeric_date_may_start); an ordinal day of
        // one or two digits before its ending (5e, 12de, 1ste).
        if (on(dates) && (numeric_date_may_start(i, length) ||
                          (length <= 2 && kind(i + 1) == TokenKind::word && ordinal_ending(first(i + 1)))))
            dates_at(d, i, out);
        // An age has at most three digits.
        if (on(ages) && length <= 3 && age_may_stand(i) && age_may_follow(i)) ages_at(d, i, out);
        if (on(ids) && id_number_may_start(i, length) && id_may_start_after(i)) identifiers_at(d, i, out);
        // A phone number starts with 0; an extension has three to five
        // digits after its word; a short number of a service is 14 before
        // a blank and an area code, or four digits opening with 1.
        if (on(phones) && (first(i) == '0' || (length >= 3 && length <= 5 && i >= 2 && extension_may_follow(i)) ||
                           (first(i) == '1' && short_number_may_start(i, length))))
            phones_at(d, i, out);
        if (on(urls) && url_may_start(i)) urls_at(d, i, out, url_covered);
        return kind(i + 1) == TokenKind::space ? 2 : 1;
    }

    std::size_t word(std::size_t i) {
        const std::uint8_t f = first(i);
        if (on(dates) && may_be_month(i, f)) dates_at(d, i, out);
        // Neither a code nor an address starts at a word before a blank (see
        // id_word_may_start and url_may_start): most words end here.
        if (kind(i + 1) == TokenKind::space) return 2;
        // Codes and account numbers start with a capital (see
        // id_word_may_start).
        if (on(ids) && f >= 'A' && f <= 'Z' && id_word_may_start(i, tokens[i].end - tokens[i].start) &&
            id_may_start_after(i))
            identifiers_at(d, i, out);
        if (on(urls) && url_may_start(i)) urls_at(d, i, out, url_covered);
        return 1;
    }

    std::size_t punct(std::size_t i) {
        const std::uint8_t f = first(i);
        if (on(phones) && (f == '+' || f == '(')) phones_at(d, i, out);
        if (on(emails) && f == '@') emails_at(d, i, out);
        return kind(i + 1) == TokenKind::space ? 2 : 1;
    }

    void run() {
        for (std::size_t i = 0; i < n;) {
            // Words come most often, then marks, then numbers; a space comes
            // only first (every other is passed over with the token before).
            const TokenKind k = kind(i);
            if (k == TokenKind::word) i += word(i);
            else if (k == TokenKind::punct) i += punct(i);
            else if (k == TokenKind::number) i += number(i);
            else ++i;
        }
    }
};

class PatternRecognizer final : public Recognizer {
public:
    GroupMask groups() const override {
        return bit(Group::dates) | bit(Group::ages) | bit(Group::identifiers) | bit(Group::phone_numbers) |
               bit(Group::email_addresses) | bit(Group::urls);
    }

    void find(const RecognizerContext& ctx, std::vector<Candidate>& out) const override {
        const std::size_t first_find = out.size();
        std::size_t url_covered = 0;
        const bool dates = ctx.wants(Group::dates), ages = ctx.wants(Group::ages),
                   ids = ctx.wants(Group::identifiers), phones = ctx.wants(Group::phone_numbers),
                   emails = ctx.wants(Group::email_addresses), urls = ctx.wants(Group::urls);
        if (dates && ages && ids && phones && emails && urls)
            Walk<true>{ctx.doc, out, url_covered, true, true, true, true, true, true}.run();
        else
            Walk<false>{ctx.doc, out, url_covered, dates, ages, ids, phones, emails, urls}.run();
        // Each matcher finds its own group only, so a find that names no
        // rule of its own carries its matcher's name, known from its group;
        // named once here rather than after every call.
        for (std::size_t k = first_find; k < out.size(); ++k)
            if (*out[k].rule == '\0') out[k].rule = matcher_name(out[k].group);
    }
};

}  // namespace

void add_pattern_recognizers(RecognizerList& list) { list.push_back(std::make_unique<PatternRecognizer>()); }

}  // namespace nimbrel::engine
