// Recall rules for the given names of staff in the shorthand slots of
// handovers, shift reports and home-care logs, run after
// find_names_initials. The slot decides, with the word: a listed given name
// in lower case or capitalised, also one that a street, place or surname
// list holds too; one that is an ordinary word only where the name plainly
// ends and the slot leaves no doubt: capitalised inside a sentence after a
// deed of care ("gegeven door Iris"), or in lower case before a role in
// brackets or joined to a person ("bas (vpk)", "pieter + bas"). In the
// order they run, in one walk over the words:
//
// - rule_staff_name_in_slot: a given name after the time or date, or the
//   report or shift, and the dash that open an entry ("12-03 14:30 -
//   Hilde: ...", "di 07:15 - kim (vpk)", "Dagrapport - Hilde"), or in
//   the cell after them in a log's table ("07:45 | Jolien | ..."); after a
//   deed of care or a contact and its preposition ("overgedragen aan els",
//   "gebeld met Sander", "wondzorg gedaan door lies"), or a contact written
//   short ("i.o.m. kim"); after "door" alone; after a staff field and its
//   colon or a shift ("Ontvangen: veerle", "Late dienst pieter"); before a
//   role, trainee or shift in brackets ("hilde (triagist)", "(kim, vpk)");
//   after a role in brackets ("(triagist bas)"); alone in brackets at the
//   end of an entry ("... gegeven. (Jolien)", "(kim/els)"); or joined by
//   "+", "/", "&", "en" or a comma to a person found before ("kim + Bas",
//   "hilde/Bart"). A place found over the word gives way to a strong slot;
// - rule_unlisted_staff_name: a word in no list, of a given name's shape,
//   where only a person stands: before a role in brackets in a strong slot
//   ("14:30 - zehranur (vpk)"), or joined to a person found before ("kim +
//   yaren");
// - rule_staff_name_heads_entries (after the walk): in a log whose entries
//   name their writer after the dash of their head, two or more found so,
//   a capitalised given name that is an ordinary word there too ("16:00 -
//   Iris: ..."), and a capitalised word in no list of a given name's shape
//   after a date or time ("16:00 - Zehranur: ...");
// - rule_staff_list_split: a list of capitalised given names after a staff
//   field, whose first two the header form took as one name ("surname,
//   given names"): "Vroege dienst: Hilde, Kim en Els" is three names;
// - rule_staff_initial_surname: an initial and a surname in lower case
//   joined to a person found before, or after a given name before them
//   ("wilhelmien + h. lamrini", "noor/t. jansen", "wendy en r. de graaf").
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/recognizers/recall_rules.h"

namespace nimbrel::engine::dutch {

namespace {

enum StaffWord : std::uint8_t {
    SW_DEED = 1u << 0,
    SW_PREP = 1u << 1,
    SW_FIELD = 1u << 2,
    SW_SHIFT = 1u << 3,
    SW_BRACKET = 1u << 4,
    SW_CONTACT = 1u << 5,
    SW_HEAD = 1u << 6,
};

// The kinds of a folded key, 0 when none.
std::uint8_t staff_word_kind(std::string_view key) {
    static constexpr WordRow rows[] = {
#include "engine/lang/nl/staff_slot_words.inc"
    };
    static const WordKinds kinds(rows);
    return static_cast<std::uint8_t>(kinds(key));
}

// How sure a slot makes a person: `weak` and `strong` take a given name
// that is no ordinary word (`weak` only where the name ends or a word
// introduced it), `strong` also one that is an ordinary word capitalised
// inside a sentence; `sure` (a role in brackets, a person joined) also one
// in lower case. Each only where the name plainly ends.
enum class Slot : std::uint8_t { none, weak, strong, sure };

class StaffRules {
public:
    StaffRules(const Scan& s, std::vector<Candidate>& out, const RecallTokens& rf, RecallMemo& memo)
        : s_(s), out_(out), rf_(rf), first_token_(memo.find_tokens) {
        // The marks the family before left, when they hold for every find;
        // else made afresh.
        if (memo.claimed.size() == s_.size() + MARK_PAD && memo.name_cover.size() == s_.size() + MARK_PAD &&
            memo.claimed_finds == out_.size()) {
            claimed_ = std::move(memo.claimed);
            cover_ = std::move(memo.name_cover);
            memo.claimed.clear();
            memo.name_cover.clear();
            memo.claimed_finds = 0;
        } else {
            mark_tokens(s_, out_, claimed_, Group::names, &cover_, memo);
        }
    }

    void run() {
        for (const std::uint32_t w : s_.word_tokens()) {
            const std::size_t i = w;
            // A given name, or the single letter of an initial in lower case,
            // that no find but a place holds.
            if (claimed_[i] & HELD) {
                if (cover_[i] != 0 && s_.ch(i + 1, U',') && s_.cap(i)) rule_staff_list_split(i);
                // A writer found after the dash of an entry's head.
                if (cover_[i] != 0 && s_.inline_space(i - 1) && dash(i - 2) && s_.word(i) && entry_dash(i - 2))
                    ++named_heads_;
                continue;
            }
            if (s_.lex_has(i, LEX_FIRST_NAME)) {
                rule_staff_name_in_slot(i);
            } else if (s_.len(i) == 1 && s_.lower(i) && s_.ch(i + 1, U'.') && !claimed_[i]) {
                rule_staff_initial_surname(i);
            } else if (s_.lex_flags(i) == 0 && s_.ctx(i) == 0 && s_.len(i) >= 3 && !claimed_[i] &&
                       (s_.ch(i + 2, U'(') || s_.ch(i - 2, U'+') || s_.ch(i - 2, U'/') || s_.ch(i - 2, U'&') ||
                        s_.ch(i - 1, U'/') || dash(i - 2) || rf_.has(i - 2, RW_NAME_PREP))) {
                rule_unlisted_staff_name(i);
            }
        }
        rule_staff_name_heads_entries();
    }

private:
    const Scan& s_;
    std::vector<Candidate>& out_;
    const RecallTokens& rf_;
    std::vector<std::uint32_t>& first_token_;
    std::vector<std::uint8_t> claimed_;
    std::vector<std::uint32_t> cover_;
    mutable std::vector<std::uint8_t> kind_memo_;
    // Entry heads: the names found after their dash, and the capitalised
    // given names that are ordinary words kept there.
    std::size_t named_heads_ = 0;
    std::vector<std::size_t> ordinary_heads_;
    static constexpr std::uint8_t KIND_KNOWN = 0x80;

    // clinical_term() of word w, decided once per distinct word.
    mutable WordMemo clinical_memo_;
    bool clinical(std::size_t w) const {
        return clinical_memo_(s_, w, [this](std::size_t x) { return clinical_term(s_, x); });
    }

    // The kinds of word w in the word table, remembered per distinct word.
    std::uint8_t kind(std::size_t w) const {
        if (!s_.word(w)) return 0;
        const std::uint32_t id = s_.word_id(w);
        if (id >= kind_memo_.size()) kind_memo_.resize(id + 256, 0);
        std::uint8_t& k = kind_memo_[id];
        if (k == 0) k = static_cast<std::uint8_t>(staff_word_kind(s_.key(w)) | KIND_KNOWN);
        return static_cast<std::uint8_t>(k & ~KIND_KNOWN);
    }

    bool line_end(std::size_t e) const {
        return e >= s_.size() || (s_.space(e) && (s_.shape(e) & SHAPE_NEWLINE) != 0);
    }
    bool dash(std::size_t t) const { return s_.ch(t, U'-') || s_.ch(t, U'\u2013') || s_.ch(t, U'\u2014'); }
    bool joiner(std::size_t t) const {
        return s_.ch(t, U'+') || s_.ch(t, U'/') || s_.ch(t, U'&') || (s_.word(t) && s_.is(t, "en"));
    }
    // The token before i on its line, over one inline space, or NONE.
    std::size_t before(std::size_t i) const {
        if (s_.inline_space(i - 1, 3)) return i >= 2 ? i - 2 : NONE;
        if (s_.space(i - 1) || i == 0) return NONE;
        return i - 1;
    }
    // The token after the name ending at e, over one inline space.
    std::size_t after(std::size_t e) const { return s_.inline_space(e, 3) ? e + 1 : e; }
    // A role, a specialist or a role written short in capitals.
    bool role(std::size_t t) const {
        return s_.word(t) && (s_.ctx_has(t, CW_ROLE | CW_ROLE_SUFFIX) || (rf_.has(t, RW_ROLE_ABBR) && s_.len(t) >= 2));
    }
    // The name plainly ends at e: the line ends, or a colon, comma,
    // bracket, stop, bar or a mark that joins another name follows.
    bool hard_end(std::size_t e) const {
        if (line_end(e)) return true;
        const std::size_t k = after(e);
        if (line_end(k)) return true;
        return s_.ch(k, U':') || s_.ch(k, U',') || s_.ch(k, U';') || s_.ch(k, U')') || s_.ch(k, U'(') ||
               s_.ch(k, U'.') || s_.ch(k, U'|') || joiner(k);
    }

    // The given name's word test for a slot of strength `slot`.
    bool staff_word(std::size_t w, Slot slot, bool ends) const {
        if (slot == Slot::none || s_.caps(w) || s_.len(w) < (s_.cap(w) ? 2u : 3u)) return false;
        if (s_.lex_has(w, LEX_MEDICAL_WORD | LEX_EPONYM | LEX_COUNTRY | LEX_INSTITUTION)) return false;
        if (s_.ctx(w) != 0 || rf_.has(w, RW_LANGUAGE) || known_non_person(s_, w)) return false;
        if (!s_.cap(w) && clinical(w)) return false;
        // An abbreviation: "geb. 12-03", "ca. 3".
        if (s_.ch(w + 1, U'.') && (s_.number(w + 3) || s_.lower(w + 3) || s_.number(w + 2))) return false;
        if (s_.lex_has(w, LEX_FREQUENT_WORD)) return slot == Slot::sure && ends;
        if (s_.lex_has(w, LEX_COMMON_WORD))
            return ends && (slot == Slot::sure || (slot == Slot::strong && s_.cap(w) && !s_.sentence_start(w) &&
                                                   !dash(before(w))));
        return true;
    }

    // The first token of the line of token t, looked for a few tokens back.
    std::size_t line_head(std::size_t t) const {
        for (int n = 0; n < 24 && t > 0 && !s_.line_start(t); ++n) --t;
        return s_.line_start(t) ? t : NONE;
    }
    // Dash d (with a space after it) closes the head of an entry: a date,
    // a time or a day opens the line, or dashes alone do (a signature).
    // (A table's bar closes the cell of the date and time the same way.)
    bool entry_dash(std::size_t d) const {
        if (!s_.space(d - 1) && !s_.line_start(d)) return false;
        std::size_t h = line_head(d);
        if (h == NONE) return false;
        // A table's row opens with a bar.
        if (s_.ch(h, U'|') && h + 1 < d) h = s_.inline_space(h + 1, 3) ? h + 2 : h + 1;
        if (s_.number(h) || (s_.word(h) && s_.ctx_has(h, CW_MONTH_DAY))) return true;
        // "Dagrapport - X", "Nachtdienst – X".
        if (s_.word(h) && (kind(h) & SW_HEAD) && h + 2 == d && s_.inline_space(h + 1)) return true;
        for (std::size_t t = h; t < d; ++t)
            if (!dash(t)) return false;
        return true;
    }
    // The head of the entry that dash d closes opens with a date, a time
    // or a day.
    bool timed_head(std::size_t d) const {
        const std::size_t h = line_head(d);
        return h != NONE && (s_.number(h) || (s_.word(h) && s_.ctx_has(h, CW_MONTH_DAY)));
    }

    // A role, trainee or shift in the brackets after the name that ends at
    // e, or ", role)" inside brackets around it.
    bool role_bracket_after(std::size_t e) const {
        if (s_.ch(e, U',') && s_.inline_space(e + 1) && role(e + 2) && s_.ch(e + 3, U')')) return true;
        if (!s_.inline_space(e) || !s_.ch(e + 1, U'(')) return false;
        for (std::size_t t = e + 2; t < e + 8 && t < s_.size(); ++t) {
            if (s_.ch(t, U')')) return false;
            if (role(t) || (kind(t) & SW_BRACKET)) return true;
        }
        return false;
    }
    // A person find ends at token t.
    bool person_ends_at(std::size_t t) const {
        if (!s_.readable(t) || t >= s_.size() || cover_[t] == 0) return false;
        const Candidate& c = out_[cover_[t] - 1];
        return c.group == Group::names && c.end == s_.end_of(t);
    }
    // The mark or word at p before a name joins it to a person found
    // before: "kim + ", "hilde/", "els en ", "ria, ".
    // After a comma, the person before is written in lower case: a list
    // in shorthand.
    bool joined_to_person(std::size_t p) const {
        if (p == NONE || !(joiner(p) || s_.ch(p, U','))) return false;
        const std::size_t q = before(p);
        if (q == NONE || !person_ends_at(q)) return false;
        return !s_.ch(p, U',') || !s_.cap(s_.doc.token_at(out_[cover_[q] - 1].start));
    }

    // The given name at w and any more joined to it close the brackets
    // before it at the end of an entry's line.
    bool names_close_bracket(std::size_t w) const {
        std::size_t e = given_end(w);
        for (int n = 0; n < 4; ++n) {
            if (s_.ch(e, U')')) return line_end(e + 1) || (s_.ch(e + 1, U'.') && line_end(e + 2));
            std::size_t k = after(e);
            if (!(joiner(k) || s_.ch(k, U','))) return false;
            k = s_.inline_space(k + 1) ? k + 2 : k + 1;
            if (!s_.word(k) || !s_.lex_has(k, LEX_FIRST_NAME)) return false;
            e = given_end(k);
        }
        return false;
    }

    // A contact written short with dots ends at the dot p: "i.o.m.",
    // "i.s.m.", "t.a.v.".
    bool dotted_contact(std::size_t p) const {
        if (p < 5 || !s_.ch(p - 2, U'.') || !s_.ch(p - 4, U'.')) return false;
        for (const std::size_t t : {p - 1, p - 3, p - 5})
            if (!s_.lower(t) || s_.len(t) != 1) return false;
        const char32_t a = s_.first(p - 5), b = s_.first(p - 3), c = s_.first(p - 1);
        return (a == U'i' && (b == U'o' || b == U's') && c == U'm') || (a == U't' && b == U'a' && c == U'v');
    }

    // The slot of the given name at w after the dash or stop p: the head
    // of an entry, a contact written short, a signature at a line's end.
    Slot slot_after_stop(std::size_t w, std::size_t p) const {
        if (p + 1 < w && dash(p) && entry_dash(p)) return Slot::strong;
        // "i.o.m. kim", "t.a.v. Hilde".
        if (p + 1 < w && s_.ch(p, U'.') && dotted_contact(p)) return Slot::strong;
        // A signature alone at the end of an entry's line: "... gegeten.
        // Hilde", "... verschoond - Kim".
        if (p + 1 == w || !line_end(given_end(w)) || s_.line_start(p)) return Slot::none;
        if (dash(p) && !s_.space(p - 1)) return Slot::none;
        // In lower case after a stop, a log decides (rule_name_closes_entry).
        if (!dash(p) && !s_.cap(w)) return Slot::none;
        return dash(p) ? Slot::strong : Slot::weak;
    }

    // The slot of a list's first name at q, which no joiner precedes.
    Slot slot_before_first(std::size_t q) const {
        const std::size_t p = before(q);
        if (p == NONE || joiner(p) || s_.ch(p, U',')) return Slot::none;
        return slot_before(q);
    }

    // The slot before the given name at w.
    Slot slot_before(std::size_t w) const {
        const std::size_t p = before(w);
        if (p == NONE) return Slot::none;
        if (dash(p) || s_.ch(p, U'.')) return slot_after_stop(w, p);
        // "ma 18-03 07:45 | Jolien | ...": the writer's cell after the
        // date and time of a log's row.
        if (s_.ch(p, U'|')) {
            const std::size_t k = after(given_end(w));
            return p + 1 < w && (s_.ch(k, U'|') || joiner(k)) && entry_dash(p) ? Slot::strong : Slot::none;
        }
        if (joined_to_person(p)) return Slot::sure;
        // "08:00 - roos + ria": the slot of the first name of a list.
        if (joiner(p)) {
            const std::size_t q = before(p);
            if (q != NONE && q + 1 < p && s_.word(q) && s_.lex_has(q, LEX_FIRST_NAME) && given_end(q) == q + 1)
                return slot_before_first(q);
            return Slot::none;
        }
        if (s_.ch(p, U':')) {
            const std::size_t q = before(p);
            if (q == NONE || !s_.word(q)) return Slot::none;
            if ((kind(q) & SW_FIELD) || role(q)) return Slot::strong;
            // "Overgedragen aan:".
            const std::size_t r = before(q);
            return (kind(q) & SW_PREP) && r != NONE && (kind(r) & (SW_DEED | SW_FIELD)) ? Slot::strong : Slot::none;
        }
        if (s_.ch(p, U'(')) {
            // Alone in brackets at the end of an entry, or with more given
            // names joined to it ("(kim/els)").
            if (!names_close_bracket(w)) return Slot::none;
            const std::size_t q = before(p);
            return q == NONE || s_.ch(q, U'.') ? Slot::strong : Slot::weak;
        }
        if (!s_.word(p) || p + 1 == w) return Slot::none;
        const std::uint8_t k = kind(p);
        if (k & SW_PREP) {
            const std::size_t q = before(p);
            if (q != NONE && s_.word(q) && (kind(q) & SW_DEED)) return Slot::strong;
            return s_.is(p, "door") ? Slot::weak : Slot::none;
        }
        if (k & (SW_SHIFT | SW_CONTACT)) return Slot::strong;
        // A role, not the letters of a postal code ("5670 PA").
        if (role(p) && !s_.number(before(p))) return s_.ch(before(p), U'(') ? Slot::sure : Slot::weak;
        return Slot::none;
    }

    // The end of the given name at w: the parts of a compound ("jan-willem")
    // and one initial after it in lower case ("sanne k.").
    std::size_t given_end(std::size_t w) const {
        std::size_t e = w + 1;
        while (s_.ch(e, U'-') && s_.word(e + 1) && s_.lex_has(e + 1, LEX_FIRST_NAME) && s_.cap(e + 1) == s_.cap(w))
            e += 2;
        if (!s_.cap(w) && s_.inline_space(e) && s_.lower(e + 1) && s_.len(e + 1) == 1 && s_.ch(e + 2, U'.') &&
            !s_.word(e + 3) && !s_.inline_space(e + 3))
            e += 3;
        if (!s_.cap(w) && s_.inline_space(e) && s_.lower(e + 1) && s_.len(e + 1) == 1 && s_.ch(e + 2, U'.') &&
            line_end(e + 3))
            e += 3;
        return e;
    }

    // "h. lamrini", "m. de boer" at j: an initial in lower case and a
    // surname after it (particles, a listed surname or a word in no list)
    // that plainly ends. Returns the end, or j.
    std::size_t initial_surname_end(std::size_t j) const {
        if (!s_.lower(j) || s_.len(j) != 1 || !s_.ch(j + 1, U'.') || !s_.inline_space(j + 2)) return j;
        std::size_t k = j + 3;
        const std::size_t inf = parse_infixes(s_, k);
        if (inf > k) {
            if (!s_.inline_space(inf)) return j;
            k = inf + 1;
        }
        // After a particle a listed surname may be a title or a word too
        // ("r. de graaf").
        if (!s_.lower(k) || s_.len(k) < 2 || clinical(k)) return j;
        if (s_.ctx(k) != 0 && !(inf > j + 3 && s_.lex_has(k, LEX_SURNAME) && !s_.func(k))) return j;
        if (!(s_.lex_has(k, LEX_SURNAME) || s_.lex_flags(k) == 0)) return j;
        if (s_.lex_has(k, LEX_MEDICAL_WORD) || (s_.lex_has(k, LEX_FREQUENT_WORD) && inf == j + 3)) return j;
        std::size_t e = k + 1;
        while (s_.ch(e, U'-') && s_.lower(e + 1) && s_.len(e + 1) >= 2) e += 2;
        return hard_end(e) ? e : j;
    }

    // Per token, 1 + the index of the place find over it, or 0: made in one
    // walk over the finds when a rule first takes a place's word.
    std::vector<std::uint32_t> place_cover_;
    const Candidate* place_over(std::size_t t) {
        if (place_cover_.empty()) {
            place_cover_.assign(s_.size() + 1, 0);
            for (std::size_t c = 0; c < out_.size(); ++c) {
                const Candidate& x = out_[c];
                if (x.group != Group::locations || x.end <= x.start) continue;
                std::size_t k = c < first_token_.size() && first_token_[c] != NO_TOKEN &&
                                        s_.start_of(first_token_[c]) == x.start
                                    ? first_token_[c]
                                    : s_.doc.token_at(x.start);
                for (; k < s_.size() && s_.start_of(k) < x.end; ++k) place_cover_[k] = static_cast<std::uint32_t>(c + 1);
            }
        }
        return place_cover_[t] != 0 ? &out_[place_cover_[t] - 1] : nullptr;
    }

    // A person find over [a, b), in the place of person finds and a place
    // found alone inside it.
    bool take(const char* rule, std::size_t a, std::size_t b) {
        const std::size_t from = s_.start_of(a), to = s_.end_of(b - 1);
        bool place = false;
        for (std::size_t t = a; t < b; ++t) {
            if (!claimed_[t]) continue;
            place = place || !(claimed_[t] & HELD);
            if (cover_[t] != 0) {
                const Candidate& c = out_[cover_[t] - 1];
                if (c.start < from || c.end > to) return false;
            } else if (claimed_[t] & HELD) {
                return false;
            }
        }
        // A place found over more than the name ("Sint-Anna") stays; one
        // found alone gives way.
        if (place)
            for (std::size_t t = a; t < b; ++t) {
                const Candidate* x = place_over(t);
                if (x != nullptr && x->end > x->start && (x->start < from || x->end > to)) return false;
            }
        for (std::size_t t = a; t < b; ++t) {
            if (cover_[t] != 0) out_[cover_[t] - 1].end = out_[cover_[t] - 1].start;
            if (place && place_cover_[t] != 0) out_[place_cover_[t] - 1].end = out_[place_cover_[t] - 1].start;
        }
        emit(s_, out_, a, b, Group::names, rule);
        first_token_.resize(out_.size() - 1, NO_TOKEN);
        first_token_.push_back(static_cast<std::uint32_t>(a));
        const auto id = static_cast<std::uint32_t>(out_.size());
        for (std::size_t t = a; t < b; ++t) {
            claimed_[t] |= CLAIMED | HELD;
            cover_[t] = id;
        }
        return true;
    }

    // ---- Rules ----

    void rule_staff_name_in_slot(std::size_t w) {
        if (s_.caps(w) || s_.len(w) < 2) return;
        Slot slot = slot_before(w);
        // Nothing before makes a slot: only a bracket, a mark or a word
        // after it may (most given names in running text stop here).
        if (slot == Slot::none && !s_.space(w + 1) && !s_.ch(w + 1, U'-') && !s_.ch(w + 1, U'/') &&
            !s_.ch(w + 1, U','))
            return;
        const std::size_t e = given_end(w);
        if (slot != Slot::sure) {
            // What follows may make the slot: a role in brackets, or an
            // initial and a surname joined to the name.
            if (role_bracket_after(e)) {
                slot = Slot::sure;
            } else {
                const std::size_t k = after(e);
                const std::size_t j = s_.inline_space(k + 1) ? k + 2 : k + 1;
                if ((s_.ch(k, U'+') || s_.ch(k, U'/') || s_.ch(k, U'&')) && initial_surname_end(j) > j)
                    slot = Slot::sure;
            }
        }
        if (slot == Slot::none) return;
        // "bas + jeroen": a given name that is no ordinary word joined
        // after it.
        if (slot == Slot::strong) {
            const std::size_t k = after(e);
            const std::size_t j = s_.inline_space(k + 1) ? k + 2 : k + 1;
            if (joiner(k) && s_.word(j) && s_.lex_has(j, LEX_FIRST_NAME) && staff_word(j, Slot::weak, hard_end(j + 1)))
                slot = Slot::sure;
        }
        // The head of an entry and a name joined to another need a name
        // that plainly ends.
        const bool ends = hard_end(e);
        if (!ends && !s_.inline_space(e)) return;
        const std::size_t p = before(w);
        if (!ends && p != NONE && (dash(p) || joiner(p) || s_.ch(p, U',') || s_.ch(p, U':') || s_.ch(p, U'(')) &&
            !role_bracket_after(e))
            return;
        if (!staff_word(w, slot, ends || role_bracket_after(e))) {
            // Kept for rule_staff_name_heads_entries: a capitalised given
            // name that is an ordinary word, heading an entry.
            if (slot == Slot::strong && ends && s_.cap(w) && p != NONE && dash(p) && s_.lex_has(w, LEX_COMMON_WORD) &&
                !s_.lex_has(w, LEX_FREQUENT_WORD) && staff_word(w, Slot::sure, true))
                ordinary_heads_.push_back(w);
            return;
        }
        // A place found over the word gives way only to a strong slot.
        if (slot == Slot::weak && claimed_[w]) return;
        if (take(__func__, w, e) && p != NONE && dash(p)) ++named_heads_;
    }

    // "08:00 - Kim: ...", "12:00 - Jolien: ...", "16:00 - Iris: ...": in a
    // log whose entries name their writer after the dash of their head (two
    // or more found so), a capitalised given name that is an ordinary word
    // there too.
    void rule_staff_name_heads_entries() {
        if (named_heads_ < 2) return;
        for (const std::size_t w : ordinary_heads_)
            if (!(claimed_[w] & HELD)) take(__func__, w, s_.lex_has(w, LEX_FIRST_NAME) ? given_end(w) : w + 1);
    }

    // "14:30 - zehranur (vpk)", "kim + yaren": a word in no list, of a
    // given name's shape (letters with a vowel, one capital at most, the
    // first), where only a person stands: before a role in brackets after
    // the dash of an entry's head, a deed and its preposition or a staff
    // field's colon, or joined to a person found before, and the name ends.
    void rule_unlisted_staff_name(std::size_t w) {
        if (s_.caps(w) || !s_.ascii(w) || rf_[w] != 0) return;
        const std::size_t e = w + 1;
        const std::size_t p = before(w);
        if (p == NONE) return;
        const bool joined = joined_to_person(p) && hard_end(e);
        const bool sure = joined || (role_bracket_after(e) && slot_before(w) == Slot::strong);
        // Kept for rule_staff_name_heads_entries: a capitalised word heading
        // an entry after its date or time.
        const bool head = !sure && s_.cap(w) && dash(p) && hard_end(e) && slot_before(w) == Slot::strong &&
                          timed_head(p);
        if (!sure && !head) return;
        int vowels = 0;
        for (std::size_t q = s_.start_of(w); q < s_.end_of(w); ++q) {
            const char32_t c = s_.doc.text()[q];
            if (q > s_.start_of(w) && !(c >= U'a' && c <= U'z')) return;
            const char32_t l = c | 0x20;
            vowels += l == U'a' || l == U'e' || l == U'i' || l == U'o' || l == U'u' || l == U'y';
        }
        if (vowels == 0 || clinical(w)) return;
        if (sure) take(__func__, w, e);
        else ordinary_heads_.push_back(w);
    }

    // "Vroege dienst: Hilde, Kim en Els": a given name that is no surname,
    // a comma and a given name, found as one name in the header form
    // "surname, given names", where the list goes on after it: two names.
    void rule_staff_list_split(std::size_t w) {
        Candidate& c = out_[cover_[w] - 1];
        const std::size_t g = w + 3;
        if (c.group != Group::names || c.start != s_.start_of(w) || !s_.inline_space(w + 2) || !s_.cap(g) ||
            c.end != s_.end_of(given_end(g) - 1))
            return;
        if (!s_.lex_has(w, LEX_FIRST_NAME) || s_.lex_has(w, LEX_SURNAME) || !s_.lex_has(g, LEX_FIRST_NAME)) return;
        const std::size_t k = after(given_end(g));
        if (!(joiner(k) || s_.ch(k, U','))) return;
        const std::size_t e = given_end(g);
        c.end = s_.end_of(w);
        c.rule = __func__;
        for (std::size_t t = w + 1; t < e; ++t) {
            claimed_[t] = 0;
            cover_[t] = 0;
        }
        take(__func__, g, e);
    }

    void rule_staff_initial_surname(std::size_t j) {
        const std::size_t p = before(j);
        if (p == NONE || !(joiner(p) || s_.ch(p, U','))) return;
        const std::size_t q = before(p);
        if (q == NONE || !person_ends_at(q)) return;
        const std::size_t e = initial_surname_end(j);
        if (e > j) take(__func__, j, e);
    }
};

}  // namespace

bool staff_slot_field(const Scan& s, std::size_t w) {
    return s.word(w) && (staff_word_kind(s.key(w)) & SW_FIELD) != 0;
}

bool staff_deed_word(const Scan& s, std::size_t w) {
    return s.word(w) && !s.caps(w) && (staff_word_kind(s.key(w)) & SW_DEED) != 0;
}

void find_names_staff(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const RecallTokens rf(s, st.recall.words);
    StaffRules rules(s, out, rf, st.recall);
    rules.run();
}

}  // namespace nimbrel::engine::dutch
