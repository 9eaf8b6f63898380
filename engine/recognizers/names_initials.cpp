// Recall rules for names built from initials, staff codes and the header
// forms of a name, run after find_names_recall. Each rule is one function
// named after the form it finds, in the order it runs:
//
// In one walk over the capitalised words (an initial, a code, a surname);
// a label, a table's head or a given name before a code is looked up from
// the code:
// - rule_call_name_inside_name: initials, a call name in brackets and a
//   surname are one name ("dhr. K.L. (Kees) de Wit", "mw. B. (Bep)
//   Smit-Jansen");
// - rule_given_name_with_initial: a given name with the initial of its
//   surname ("08:00 - Marieke V.", "Jeroen M. / S. Lemmens", "Fatima el
//   H.", "Karim El M.", "Ricardo M. zou ..."), also an Arabic prefix in
//   capitals alone with the initial ("volgens El H."); the bare initial said again later
//   ("M. zelf zei", "heeft M. al", "maakte M. misbruik") is the same
//   person (rule_initial_said_again);
// - rule_mixed_case_code: a staff code with a particle in lower case
//   between capitals, wherever it stands alone ("KdJ", "IvG", "MvdH",
//   "B.vd.M");
// - rule_code_after_signoff: codes after a sign-off label ("paraaf vpk:
//   WK", "get. JB", "technisch gevalideerd : RvD");
// - rule_code_after_slash: a code after a slash that closes an entry
//   line ("... ontbijt half op. /WK") or after a person in a shift header
//   ("fatma (lln) / FY");
// - rule_dictation_code: "JB/mv" alone on a line after the close of a
//   letter: both parts;
// - rule_code_in_brackets: a code in capitals in brackets after a person
//   find whose initials it spells ("J. Bakker (JB)");
// - rule_code_declared_after_person: a staff code declared in brackets
//   that close an item of a list of those present or a header, after a
//   person and only roles between ("- Anna Visser, huisarts, vz (AV)",
//   "W. de Kok (diëtist, WdK), notulen", "Y. Kaya (SPV; IK)"), whatever
//   letters it has (an abbreviation or a word beside a care role or
//   spelling the initials, so that "mw. Smit (CVA)" stays a diagnosis);
//   its uses later as a speaker or owner are the same person
//   (rule_code_said_again);
// - rule_code_in_owner_column: codes in the "wie" or "door" column of a
//   table of action items ("| bellen huisarts | WR | 14-03 |");
// - rule_codes_of_those_present: the codes in a list of those present or
//   addressed ("Aanwezigen: SK, WH en RB"), an abbreviation too where the
//   list holds two codes or more;
// - rule_capitals_surname_before_given_names: a header field in the form
//   "DEKKERS Johannes", "VAN DER STEEN Maria", "VANDEN BROUCKE Luc M";
//   inside a sentence where particles in capitals open the surname or a
//   title stands before it ("naamgenoot, VAN DEN HEEDE Didier °...",
//   "dhr. MOERMANS Wim"), not in a heading in capitals;
// - rule_apostrophe_surname: a given name before a surname with an
//   apostrophe ("Koen D'hondt", "Lies d'Haese"); the surname alone
//   elsewhere in the text is the same person
//   (rule_apostrophe_surname_said_again);
// Then at the person finds made before:
// - rule_given_names_before_capitals_surname: "Laura Sophie DEKKER";
// - rule_surname_comma_initials: after a title, "Kaplan, E." in a list;
// - rule_particle_chain_runs_on: "Hugo Da Silva" + "Pereira";
// Then:
// - rule_initial_said_again (above);
// - rule_codes_in_minutes: a code of two or three capitals that is no
//   abbreviation or word, after a staff field or a shift heading a line
//   ("Dienst: JV/KL", "Nachtdienst MH + PB"), as the
//   owner of an action item ("Actie: KL",
//   "- bellen huisarts (KL)", "1. rooster maken - KL", "- folder
//   meegeven, door KL", "- KL: folders bestellen"), after a deed of care
//   and its preposition ("medicatie gegeven door JV.", "gebeld met KL"),
//   the same code closing two entry lines or more in brackets or after a
//   dash ("... gewassen (JV)"), or as a speaker opening a line before a
//   colon ("JV: opent ...", "J.V.: opent ..."), in minutes or where two
//   speakers or more open three lines or more;
// - rule_code_said_again: a code in capitals found in a strong slot, again
//   at the end of an entry line ("... wel flatus   FY"), unless it is also
//   a care abbreviation; and again wherever it stands alone ("overdracht
//   JV/KL"), an abbreviation only where a person is plain (a speaker, in
//   brackets, after "door", beside a slash); a code declared after a
//   person there and as the owner of an action item too, whatever it spells;
// - rule_given_name_before_code: in a shift header, a given name in lower
//   case before a slash and a staff code ("15.00-23.30  bas / B.vd.M");
// - drop_list_item_letters: "A. Colon ascendens", "B. Maagmucosa": the
//   letters of a list of items at line starts are no initials.
#include <algorithm>
#include <string>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/unicode.h"
#include "engine/recognizers/recall_rules.h"

namespace nimbrel::engine::dutch {

namespace {

enum InitialsWord : std::uint8_t {
    IW_OWNER_HEAD = 1u << 0,
    IW_SIGNOFF = 1u << 1,
    IW_ROMANCE_PARTICLE = 1u << 2,
    IW_CODE_PARTICLE = 1u << 3,
    IW_CLOSING = 1u << 4,
    IW_MEETING_ROLE = 1u << 5,
    IW_NOT_DECLARED = 1u << 6,
};

// The kinds of a folded key, 0 when none.
std::uint8_t initials_word_kind(std::string_view key) {
    static constexpr WordRow rows[] = {
#include "engine/lang/nl/initials_words.inc"
    };
    static const WordKinds kinds(rows);
    return static_cast<std::uint8_t>(kinds(key));
}

// Abbreviations that look like a staff code (code_abbreviations.inc).
bool code_abbreviation(std::string_view key) {
    static const std::unordered_set<std::string> words = key_set(
#include "engine/lang/nl/code_abbreviations.inc"
    );
    return words.count(std::string(key)) != 0;
}

bool upper_letter(char32_t c) { return c < 0x80 ? (c >= 'A' && c <= 'Z') : is_uppercase_letter(c); }
bool lower_ascii(char32_t c) { return c >= 'a' && c <= 'z'; }

enum class Code { none, capitals, mixed, inner };

class InitialsRules {
public:
    InitialsRules(const Scan& s, std::vector<Candidate>& out, const RecallTokens& rf, RecallMemo& memo)
        : s_(s), out_(out), rf_(rf), first_token_(memo.find_tokens) {
        // The marks the names recall pass left, when they hold for every
        // find; else made afresh.
        if (memo.claimed.size() == s_.size() + MARK_PAD && memo.name_cover.size() == s_.size() + MARK_PAD &&
            memo.claimed_finds == out_.size()) {
            claimed_ = std::move(memo.claimed);
            name_cover_ = std::move(memo.name_cover);
            memo.claimed.clear();
            memo.name_cover.clear();
            memo.claimed_finds = 0;
        } else {
            mark_tokens(s_, out_, claimed_, Group::names, &name_cover_, memo);
        }
    }

    void run(std::span<const std::uint32_t> capitals) {
        // Every rule starts at a capitalised word (a code, an initial, a
        // surname), taken from the shared list of capitals; a label, a
        // table's head or a given name before it is looked up from there.
        for (const std::uint32_t w : capitals) at_capitalised_word(w);
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::names || out_[c].end <= out_[c].start) continue;
            // Each rule asks what follows the find first.
            const std::size_t last = last_token(c);
            if (!s_.inline_space(last + 1) && !s_.ch(last + 1, U',')) continue;
            const std::size_t first = start_token(c);
            rule_given_names_before_capitals_surname(c, first, last);
            rule_surname_comma_initials(c, first, last);
            rule_particle_chain_runs_on(c, last);
        }
        rule_initial_said_again();
        rule_apostrophe_surname_said_again();
        rule_codes_in_minutes();
        rule_code_said_again();
        rule_given_name_before_code();
        drop_list_item_letters();
    }

    // Leaves the marks of the tokens in `memo` for the family after this
    // one (find_names_staff); the tokens of a person find dropped on the
    // way (emptied) are free again.
    void leave_marks(RecallMemo& memo) {
        for (std::size_t c = 0; c < out_.size(); ++c) {
            if (out_[c].end > out_[c].start || c >= first_token_.size() || first_token_[c] == NO_TOKEN) continue;
            const auto id = static_cast<std::uint32_t>(c + 1);
            for (std::size_t t = first_token_[c]; t < s_.size() && name_cover_[t] == id; ++t) {
                name_cover_[t] = 0;
                claimed_[t] = 0;
            }
        }
        memo.claimed = std::move(claimed_);
        memo.name_cover = std::move(name_cover_);
        memo.claimed_finds = out_.size();
    }

private:
    const Scan& s_;
    std::vector<Candidate>& out_;
    const RecallTokens& rf_;
    std::vector<std::uint8_t> claimed_;
    std::vector<std::uint32_t> name_cover_;
    std::vector<std::uint32_t>& first_token_;
    // Seen in the walk: the single capitals with a dot (for the initials
    // said again), the capitals alone at the end of a line (for the codes
    // said again), the letters that open a line, the words before a slash.
    std::vector<std::size_t> bare_initials_, line_end_capitals_, item_letters_, before_slash_, tables_done_, apostrophe_letters_;
    // The letters of the initials taken after a given name (bit per letter
    // A-Z), and the first such find.
    std::uint32_t initial_letters_ = 0;
    std::size_t first_initial_find_ = NONE;
    // Codes in capitals found in a strong slot, folded.
    std::unordered_set<std::string> slot_codes_;
    // Codes declared in brackets after a person, folded.
    std::unordered_set<std::string> declared_codes_;
    // Codes in mixed case that an institution find holds ("PdL").
    std::vector<std::size_t> held_mixed_codes_;
    // Codes in capitals of two or three letters standing alone, those that
    // open a line before a colon (a speaker), and those in the owner's slot
    // of an action item ("Actie: KL", "... (KL)", "door KL").
    std::vector<std::size_t> lone_codes_, tag_codes_, owner_codes_;
    // Codes that close an entry's line in brackets or after a dash ("...
    // gewassen (JV)", "... rustig - KL").
    std::vector<std::size_t> closing_codes_;
    std::vector<std::pair<std::size_t, std::size_t>> dotted_tags_;

    // ---- Shared helpers ----

    bool line_end(std::size_t e) const {
        return e >= s_.size() || (s_.space(e) && (s_.shape(e) & SHAPE_NEWLINE) != 0);
    }
    // A wide gap on the line: two or more blanks, or a tab.
    bool wide_space(std::size_t e) const {
        if (!s_.space(e) || (s_.shape(e) & SHAPE_NEWLINE)) return false;
        return s_.len(e) >= 2 || s_.doc.text()[s_.start_of(e)] == U'\t';
    }
    // The end of a field: the line ends, a wide gap, or a comma, semicolon,
    // bracket, bar or degree sign (a date of birth) follows.
    bool field_end(std::size_t e) const {
        if (line_end(e) || wide_space(e)) return true;
        std::size_t k = s_.inline_space(e) ? e + 1 : e;
        return s_.ch(k, U',') || s_.ch(k, U';') || s_.ch(k, U'(') || s_.ch(k, U'|') || s_.ch(k, U'\u00B0') ||
               (k == e && s_.ch(k, U')'));
    }
    // The kinds of word w in the word table, remembered per distinct word.
    std::uint8_t kind(std::size_t w) const {
        if (!s_.word(w)) return 0;
        const std::uint32_t id = s_.word_id(w);
        if (id >= kind_memo_.size()) kind_memo_.resize(id + 256, 0);
        std::uint8_t& k = kind_memo_[id];
        if (k == 0) k = static_cast<std::uint8_t>(initials_word_kind(s_.key(w)) | KIND_KNOWN);
        return static_cast<std::uint8_t>(k & ~KIND_KNOWN);
    }
    static constexpr std::uint8_t KIND_KNOWN = 0x80;
    mutable std::vector<std::uint8_t> kind_memo_;

    // The shape of word token w as a staff code: two to four capitals
    // ("JB", "RJF", "GÖ"), capitals around a particle in lower case ("KdJ",
    // "MvdH"), or two to four letters with a capital inside ("MeI").
    Code code_shape(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w)) return Code::none;
        const std::size_t n = s_.len(w);
        if (n < 2 || n > 6) return Code::none;
        if (s_.caps(w)) return n <= 4 ? Code::capitals : Code::none;
        const char32_t* t = s_.doc.text().data() + s_.start_of(w);
        std::size_t a = 1;
        while (a < n && a < 2 && upper_letter(t[a])) ++a;
        std::size_t b = a;
        while (b < n && lower_ascii(t[b])) ++b;
        std::size_t c = b;
        while (c < n && upper_letter(t[c])) ++c;
        if (c != n || b == a) return Code::none;
        if (c > b && c - b <= 2 && (initials_word_kind(fold_ascii(t + a, t + b)) & IW_CODE_PARTICLE))
            return Code::mixed;
        // "MeI": a capital inside a short word.
        if (n <= 4 && c > b) return Code::inner;
        return Code::none;
    }
    static std::string fold_ascii(const char32_t* a, const char32_t* b) {
        std::string k;
        for (; a < b; ++a) k += static_cast<char>(*a < 0x80 ? ascii_lower(*a) : '?');
        return k;
    }

    // Initials with a particle written short, with dots: "B.vd.M",
    // "K.d.J.", "I.v.G.": capitals first and last, and a particle between.
    // Returns the end, or j.
    std::size_t dotted_code_end(std::size_t j) const {
        if (!s_.word(j) || !s_.cap(j) || s_.len(j) > 2 || !s_.ch(j + 1, U'.')) return j;
        std::size_t p = j, end = j;
        bool particle = false, last_capital = false;
        int groups = 0;
        while (groups < 6 && s_.word(p) && s_.len(p) <= 3) {
            if (s_.cap(p) && (s_.caps(p) || s_.len(p) == 1)) {
                last_capital = true;
            } else if (!s_.cap(p) && (kind(p) & IW_CODE_PARTICLE)) {
                particle = true;
                last_capital = false;
            } else {
                return j;
            }
            ++groups;
            if (!s_.ch(p + 1, U'.')) {
                end = p + 1;
                break;
            }
            end = p + 2;
            p += 2;
        }
        if (!particle || groups < 3 || !last_capital) return j;
        if (s_.word(end) || s_.number(end)) return j;
        return end;
    }

    // The folded letters of the code [a, b), without its dots.
    std::string code_key(std::size_t a, std::size_t b) const {
        std::string k;
        for (std::size_t t = a; t < b; ++t)
            if (s_.word(t)) s_.key_into(t, k);
        return k;
    }

    // A code at j in a strong slot: dotted initials (with or without a
    // particle) or a code word, no role, specialty or public body written
    // short ("HA", "MDL", "UWV") or other context word. A code in capitals
    // that is a frequent word ("OK") or a care abbreviation ("MRI") only
    // where `loose` allows. Returns the end, or j.
    std::size_t slot_code_end(std::size_t j, bool loose) const {
        if (!s_.word(j)) return j;
        std::size_t e = dotted_code_end(j);
        if (e == j) e = initials_only(s_, j);
        if (e == j) {
            const Code shape = code_shape(j);
            if (shape == Code::none) return j;
            // Written in capitals, the code may be a word or a role; with a
            // capital inside ("MeI") it is none.
            if (shape == Code::capitals) {
                if (rf_.has(j, RW_ROLE_ABBR | RW_SPECIALTY | RW_PUBLIC_BODY | RW_FLEMISH_TYPE)) return j;
                if ((s_.ctx(j) & ~(CW_INFIX | CW_DERIVED)) != 0) return j;
                if (!loose && (s_.lex_has(j, LEX_FREQUENT_WORD) || code_abbreviation(s_.key(j)))) return j;
            }
            e = j + 1;
        }
        // Glued to more: "WK-score", "JB2".
        if (s_.ch(e, U'-') || s_.word(e) || s_.number(e)) return j;
        return e;
    }
    static constexpr std::uint32_t CW_DERIVED = Scan::DERIVED_FLAGS;

    // Records a code in capitals of [a, b) taken in a strong slot.
    void note_slot_code(std::size_t a, std::size_t b) {
        if (b == a + 1 && s_.caps(a)) slot_codes_.insert(s_.key(a));
    }

    // Marks tokens [a, b) as held by person find `c`.
    void cover(std::size_t a, std::size_t b, const Candidate* c) {
        const auto id = static_cast<std::uint32_t>(c - out_.data() + 1);
        for (std::size_t t = a; t < b; ++t) {
            claimed_[t] |= CLAIMED | HELD;
            name_cover_[t] = id;
        }
    }

    // Whether person finds and places alone hold tokens [a, b), the person
    // finds inside it: those a new find over it takes the place of. `keep`
    // is a find that may reach beyond.
    bool takeable(std::size_t a, std::size_t b, const Candidate* keep) const {
        const std::size_t from = s_.start_of(a), to = s_.end_of(b - 1);
        for (std::size_t t = a; t < b; ++t) {
            if (!claimed_[t]) continue;
            if (name_cover_[t] == 0) {
                if (claimed_[t] & HELD) return false;  // an institution, a date
                continue;
            }
            const Candidate& c = out_[name_cover_[t] - 1];
            if (&c != keep && (c.start < from || c.end > to)) return false;
        }
        return true;
    }
    // Drops the person finds inside [a, b) other than `keep`.
    void drop_inside(std::size_t a, std::size_t b, const Candidate* keep) {
        for (std::size_t t = a; t < b; ++t) {
            if (name_cover_[t] == 0) continue;
            Candidate& c = out_[name_cover_[t] - 1];
            if (&c != keep) c.end = c.start;
        }
    }

    // A person find over tokens [a, b), in the place of the person finds
    // inside it.
    bool take(const char* rule, std::size_t a, std::size_t b) {
        if (b <= a || !takeable(a, b, nullptr)) return false;
        if (name_cover_[a] != 0) {
            const Candidate& c = out_[name_cover_[a] - 1];
            if (c.start == s_.start_of(a) && c.end == s_.end_of(b - 1)) return false;  // found already
        }
        drop_inside(a, b, nullptr);
        emit(s_, out_, a, b, Group::names, rule);
        first_token_.resize(out_.size() - 1, NO_TOKEN);
        first_token_.push_back(static_cast<std::uint32_t>(a));
        cover(a, b, &out_.back());
        return true;
    }
    // Person find c grows over [a, b) (before or after it).
    bool grow(Candidate& c, std::size_t a, std::size_t b, const char* rule) {
        if (b <= a || !takeable(a, b, &c)) return false;
        drop_inside(a, b, &c);
        c.start = std::min(c.start, s_.start_of(a));
        c.end = std::max(c.end, s_.end_of(b - 1));
        c.rule = rule;
        cover(a, b, &c);
        return true;
    }

    // The token at which find c starts.
    std::size_t start_token(std::size_t c) const {
        if (c < first_token_.size() && first_token_[c] != NO_TOKEN && s_.start_of(first_token_[c]) == out_[c].start)
            return first_token_[c];
        return s_.doc.token_at(out_[c].start);
    }
    // The token at which find c ends (its last token).
    std::size_t last_token(std::size_t c) const {
        std::size_t t = start_token(c);
        while (t + 1 < s_.size() && s_.start_of(t + 1) < out_[c].end) ++t;
        return t;
    }
    // The person find that ends at token t, or nullptr.
    Candidate* find_ending_at(std::size_t t) {
        if (!s_.readable(t) || t >= s_.size() || name_cover_[t] == 0) return nullptr;
        Candidate& c = out_[name_cover_[t] - 1];
        return c.group == Group::names && c.end == s_.end_of(t) ? &c : nullptr;
    }

    // A capitalised word that may be a surname's main word: surname_word,
    // also a listed surname that is an ordinary word ("Smit", "de Boer").
    bool surname_part(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w) || s_.len(w) < 2) return false;
        if (surname_word(s_, w)) return true;
        return s_.lex_has(w, LEX_SURNAME) && !s_.ctx_has(w, CW_NOT_NAME) &&
               !s_.lex_has(w, LEX_COUNTRY | LEX_INSTITUTION);
    }
    // A surname from j: particles, a capitalised word and the parts of a
    // double surname ("van 't Hul", "Smulders-van Kessel"). Returns the end,
    // or j.
    std::size_t surname_end(std::size_t j) const {
        std::size_t w = j;
        const std::size_t inf = parse_infixes(s_, j);
        if (inf > j) {
            if (!s_.inline_space(inf)) return j;
            w = inf + 1;
        }
        if (!surname_part(w) || s_.caps(w)) return j;
        const std::size_t e = compound_end(s_, w);
        if (s_.ch(e, U'-') && s_.word(e + 1) && !s_.cap(e + 1)) return j;  // a term: "Baker-cyste"
        return e;
    }

    // A given name written with a capital: listed as one, no context word,
    // disease or country.
    // With `in_name`, after a given name or inside a compound, a month may
    // be one too ("Hendrik Jan", "Jan-Willem").
    bool given_name(std::size_t w, bool in_name = false) const {
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.len(w) < 2) return false;
        if (!s_.lex_has(w, LEX_FIRST_NAME) || s_.lex_has(w, LEX_MEDICAL_WORD | LEX_EPONYM | LEX_COUNTRY)) return false;
        const std::uint32_t never = in_name ? (CW_NOT_NAME & ~CW_MONTH_DAY) : CW_NOT_NAME;
        return !s_.ctx_has(w, never | CW_INFIX | CW_NOT_GIVEN);
    }
    // The first word of the hyphen compound of given names that ends at
    // word g ("Jan-Willem", "Anne-Sofie").
    std::size_t compound_start(std::size_t g) const {
        while (g >= 2 && s_.ch(g - 1, U'-') && given_name(g - 2, true)) g -= 2;
        return g;
    }

    // The bit of the letter A-Z that word token i begins with, 0 for any
    // other letter.
    std::uint32_t letter_bit(std::size_t i) const {
        const char32_t c = ascii_lower(s_.first(i));
        return c >= U'a' && c <= U'z' ? 1u << (c - U'a') : 0;
    }

    // ---- The walk ----

    // The shapes around a capitalised word are tested before its flags:
    // most end in a letter in lower case and are no initial or code.
    void at_capitalised_word(std::size_t i) {
        const std::size_t n = s_.len(i);
        if (n >= 3 && lower_ascii(s_.doc.text()[s_.end_of(i) - 1])) {
            // "d'Haese".
            if ((s_.ch(i - 1, U'\'') || s_.ch(i - 1, U'\u2019')) && (s_.shape(i - 2) & SHAPE_LEN1) && s_.lower(i - 2)) {
                apostrophe_letters_.push_back(i - 2);
                rule_apostrophe_surname(i - 2);
            }
            return;
        }
        at_short_or_capital_word(i, n);
    }

    // A capitalised word of one or two letters, or one that ends in a
    // capital: an initial, a code, a word in capitals.
    void at_short_or_capital_word(std::size_t i, std::size_t n) {
        if (n <= 2 && s_.ch(i + 1, U'.')) {
            if (n == 1 && s_.line_start(i)) note_dotted_speaker(i);
            if (s_.inline_space(i + 2) && s_.ch(i + 3, U'(')) rule_call_name_inside_name(i);
            if (n == 1) at_single_capital(i);
            if (!s_.ch(i - 1, U'.')) {
                rule_mixed_case_code(i);
                at_code_slot(i);
                // A code that ends a sentence: "... gegeven door JV."
                if (n == 2 && s_.caps(i) && !s_.word(i + 2)) note_code_in_minutes(i);
            }
            return;
        }
        // "D'hondt".
        if (n == 1) {
            if (s_.ch(i + 1, U'\'') || s_.ch(i + 1, U'\u2019')) {
                apostrophe_letters_.push_back(i);
                rule_apostrophe_surname(i);
            }
            return;
        }
        const bool caps = s_.caps(i);
        if (n <= 6) {
            // A code in mixed case ends in a capital.
            const bool mixed = !caps && upper_letter(s_.doc.text()[s_.end_of(i) - 1]);
            if (mixed && n >= 3) rule_mixed_case_code(i);
            if ((caps && n <= 4) || mixed) at_code_word(i, caps);
        }
        if (caps && (n >= 3 || s_.ctx_has(i, CW_INFIX))) at_capitals_word(i);
    }

    // The slots a code at i may fill that are told by what stands before
    // it: a slash, a label's colon ("Paraaf vpk:") or the dot of "get.", a
    // table's bar.
    void at_code_slot(std::size_t i) {
        std::size_t p = i - 1;
        if (s_.inline_space(p, 40)) --p;
        if (!s_.readable(p)) return;
        if (s_.ch(p, U'/')) {
            rule_code_after_slash(i);
            // "bas / KdJ": a word in lower case before the slash.
            const std::size_t w = p - 2;
            if (p == i - 2 && s_.inline_space(p - 1) && s_.lower(w) && s_.len(w) >= 3 && wide_space(w - 1))
                before_slash_.push_back(w);
        } else if (s_.ch(p, U':')) {
            // "Paraaf:", "gevalideerd :", "Paraaf vpk:", "Paraaf dienstdoend vpk:".
            std::size_t k = s_.inline_space(p - 1) ? p - 2 : p - 1;
            if (s_.word(k) && (owner_label(k) || staff_field_word(s_, k) || staff_slot_field(s_, k))) owner_codes_.push_back(i);
            for (int words = 0; words < 3 && s_.word(k); ++words) {
                label_at(k);
                if (!s_.inline_space(k - 1)) break;
                k -= 2;
            }
        } else if (s_.ch(p, U'.')) {
            if (s_.word(p - 1) && s_.len(p - 1) == 3 && s_.lower(p - 1)) label_at(p - 1);
        } else if (s_.ch(p, U'|')) {
            table_from_code(i);
        }
    }

    // Word i opens a sign-off label ("Paraaf vpk:", "get.", "door:").
    void label_at(std::size_t i) {
        if (rf_.has(i, RW_CC)) rule_codes_of_those_present(i);
        if (rf_.has(i, RW_SIGNOFF) || (rf_.has(i, RW_STAFF_PREP) && s_.is(i, "door"))) {
            rule_code_after_signoff(i);
            return;
        }
        const char32_t f = ascii_lower(s_.first(i));
        if ((f == U'g' || f == U'p') && (kind(i) & IW_SIGNOFF)) rule_code_after_signoff(i);
    }

    // The first token of the line of token t.
    std::size_t line_start_token(std::size_t t) const {
        while (t > 0 && !line_end(t - 1)) --t;
        return t;
    }

    // A code in a cell of a table: the table's first row is found (once per
    // table) and its head of the owner column, if any, read.
    void table_from_code(std::size_t i) {
        std::size_t row = line_start_token(i);
        if (!s_.ch(row, U'|')) return;
        for (int n = 0; n < 40 && row >= 2 && s_.doc[row - 1].newlines == 1; ++n) {
            const std::size_t up = line_start_token(row - 1);
            if (!s_.ch(up, U'|')) break;
            row = up;
        }
        for (const std::size_t done : tables_done_)
            if (done == row) return;
        tables_done_.push_back(row);
        for (std::size_t t = row; t < s_.size() && !line_end(t); ++t)
            if (s_.word(t) && (kind(t) & IW_OWNER_HEAD) && (s_.ch(t - 1, U'|') || s_.ch(t - 2, U'|'))) {
                rule_code_in_owner_column(t);
                return;
            }
    }

    void at_single_capital(std::size_t i) {
        if (i >= 2 && s_.inline_space(i - 1) && s_.word(i - 2)) rule_given_name_with_initial(i);
        if (s_.line_start(i) && s_.inline_space(i + 2) && s_.cap(i + 3)) item_letters_.push_back(i);
        else if (!claimed_[i]) bare_initials_.push_back(i);
    }

    void at_code_word(std::size_t i, bool caps) {
        at_code_slot(i);
        if (caps && s_.len(i) <= 3) note_code_in_minutes(i);
        else if (!caps && s_.line_start(i) && s_.ch(i + 1, U':')) tag_codes_.push_back(i);
        if (s_.ch(i + 1, U'/') && s_.line_start(i)) rule_dictation_code(i);
        if (caps && s_.ch(i - 1, U'(') && s_.ch(i + 1, U')')) rule_code_in_brackets(i);
        if (s_.ch(i + 1, U')')) rule_code_declared_after_person(i);
        if (!caps && claimed_[i] && name_cover_[i] == 0) held_mixed_codes_.push_back(i);
        if (caps && s_.len(i) <= 4 && wide_space(i - 1) && line_end(i + 1)) line_end_capitals_.push_back(i);
    }

    // ---- Rules ----

    // "dhr. K.L. (Kees) de Wit", "mw. H.J.M. (Riet) van Loon-Bakker": at
    // the last initial i, before " (".
    void rule_call_name_inside_name(std::size_t i) {
        std::size_t a = i;
        while (a >= 2 && s_.ch(a - 1, U'.') && s_.word(a - 2) && s_.cap(a - 2) && s_.len(a - 2) <= 2) a -= 2;
        if (parse_initials(s_, a) != i + 2) return;
        const std::size_t b = i + 4;
        if (!s_.word(b) || !s_.cap(b) || s_.caps(b) || s_.ctx_has(b, CW_NOT_NAME)) return;
        const std::size_t be = compound_end(s_, b);
        if (!s_.ch(be, U')') || !s_.inline_space(be + 1)) return;
        const std::size_t e = surname_end(be + 2);
        if (e == be + 2) return;
        // A title, courtesy word or field before, or the initials found as
        // a person; else a listed call name and a surname that is a name by
        // itself.
        const std::size_t p = s_.prev(a);
        const bool trigger = name_cover_[a] != 0 ||
                             (p != NONE && s_.ch(p, U'.') && s_.word(p - 1) && s_.ctx_has(p - 1, CW_TITLE)) ||
                             (p != NONE && s_.ch(p, U':')) ||
                             (p != NONE && s_.word(p) && s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION));
        if (!trigger && !(s_.lex_has(b, LEX_FIRST_NAME) && (listed_name(s_, e - 1) || strong_name_word(s_, e - 1))))
            return;
        take(__func__, a, e);
    }

    // "Marieke V.", "Fatima el H.": at the single capital i with its dot.
    // An Arabic prefix in capitals belongs to the surname written short
    // ("Karim El M."), and with the initial alone it is a name too ("de
    // advocaat van Ben A.", "volgens El H."), where a frequent word that
    // opens a sentence ("Al") stays out.
    void rule_given_name_with_initial(std::size_t i) {
        std::size_t g = i - 2;
        bool prefix_alone = false;
        if (!s_.cap(g) && s_.ctx_has(g, CW_INFIX) && g >= 2 && s_.inline_space(g - 1)) {
            g -= 2;  // "el H."
        } else if (s_.cap(g) && !s_.caps(g) && rf_.has(g, RW_MULTIPART)) {
            if (g >= 2 && s_.inline_space(g - 1) && given_name(g - 2)) g -= 2;
            else prefix_alone = !(s_.common(g) && (s_.line_start(g) || s_.sentence_start(g)));
        }
        if (!prefix_alone && !given_name(g)) return;
        // The initial ends the name: no surname after it.
        const std::size_t d = i + 2;
        if (!(line_end(d) || !s_.space(d) || wide_space(d) ||
              (s_.inline_space(d) && (s_.lower(d + 1) || s_.func(d + 1) || !s_.word(d + 1)))))
            return;
        if (claimed_[i] && name_cover_[i] == 0) return;
        Candidate* c = find_ending_at(g);
        const std::size_t a = compound_start(g);
        if (c != nullptr) {
            if (!grow(*c, s_.start_of(a) < c->start ? a : g, i + 2, __func__)) return;
        } else {
            // A given name that is a word too only in a staff slot.
            const std::size_t p = s_.prev(g);
            const bool slot = s_.line_start(g) || (p != NONE && (s_.ch(p, U'-') || s_.ch(p, U'/') || s_.ch(p, U':') ||
                                                                  s_.ch(p, U'\u2013')));
            if (s_.common(g) && !slot && !prefix_alone) return;
            if (!take(__func__, a, i + 2)) return;
        }
        initial_letters_ |= letter_bit(i);
        if (first_initial_find_ == NONE) first_initial_find_ = g;
    }

    // "KdJ", "MvdH", "B.vd.M" standing alone.
    void rule_mixed_case_code(std::size_t i) {
        if (claimed_[i]) return;
        std::size_t e = dotted_code_end(i);
        if (e == i) {
            if (code_shape(i) != Code::mixed) return;
            e = i + 1;
        }
        if (s_.ch(e, U'-') || s_.word(e) || s_.number(e) || (i >= 1 && (s_.ch(i - 1, U'-') || s_.word(i - 1))))
            return;
        // Initials and a surname after it: left to the initials rules.
        if (s_.inline_space(e) && surname_part(e + 1) && e > i + 1) return;
        if (code_abbreviation(code_key(i, e))) return;
        take(__func__, i, e);
    }

    // "Paraaf vpk: TdK", "get. JB / WK", "Technisch gevalideerd : MvdH",
    // "door: HO": codes after a sign-off label at word i, up to the end of
    // the line, a wide gap or a number.
    void rule_code_after_signoff(std::size_t i) {
        std::size_t k = i + 1;
        // Up to two more words of the label, then its colon (or the dot of
        // "get." and "gez.").
        for (int n = 0;; ++n) {
            if (s_.ch(k, U':') || (n == 0 && s_.len(i) == 3 && s_.ch(k, U'.'))) break;
            if (s_.inline_space(k) && s_.ch(k + 1, U':')) {
                ++k;
                break;
            }
            if (n == 2 || !s_.inline_space(k) || !s_.word(k + 1)) return;
            k += 2;
        }
        if (!(s_.ch(k, U':') || s_.ch(k, U'.'))) return;
        if (!s_.space(k + 1) || (s_.shape(k + 1) & SHAPE_NEWLINE)) return;
        // Abbreviations and frequent words ("OK") count after the labels
        // that only ever take a mark: paraaf, get., gez., gevalideerd.
        const bool loose = (kind(i) & IW_SIGNOFF) != 0 || ends_with(s_, i, "paraaf", 0);
        std::size_t t = k + 2;
        std::vector<std::pair<std::size_t, std::size_t>> codes;
        for (int n = 0; n < 4; ++n) {
            const std::size_t e = slot_code_end(t, loose);
            if (e == t) return;
            // A code found already (in mixed case) is passed over.
            if (claimed_[t] && !(find_ending_at(e - 1) != nullptr && out_[name_cover_[t] - 1].start == s_.start_of(t)))
                return;
            if (!claimed_[t]) codes.emplace_back(t, e);
            std::size_t q = s_.inline_space(e, 3) ? e + 1 : e;
            if (s_.ch(q, U'/') || s_.ch(q, U',') || s_.ch(q, U'&') || s_.ch(q, U'+') || (s_.word(q) && s_.is(q, "en"))) {
                t = s_.inline_space(q + 1, 3) ? q + 2 : q + 1;
                continue;
            }
            if (!(line_end(e) || wide_space(e) || s_.ch(e, U',') || s_.ch(e, U';') || s_.ch(e, U')') ||
                  (s_.inline_space(e) && s_.number(e + 1))))
                return;
            break;
        }
        for (const auto& [a, b] : codes)
            if (take(__func__, a, b)) note_slot_code(a, b);
    }

    // "... ontbijt half op. /WK", "fatma + lotte (lln) / FY", "koen / KdJ":
    // the code at i after a slash.
    void rule_code_after_slash(std::size_t i) {
        if (claimed_[i]) return;
        const std::size_t sl = s_.ch(i - 1, U'/') ? i - 1 : i - 2;
        const std::size_t e = slot_code_end(i, true);
        if (e == i) return;
        // A care abbreviation counts only after an entry closed by its stop.
        const bool abbreviation = slot_code_end(i, false) == i;
        const bool glued = sl == i - 1;
        const bool closes = line_end(e) || (wide_space(e) && line_end(e + 1));
        // Before the slash: a blank, and the entry's text ends there.
        bool ok = false;
        if (closes && sl >= 1 && s_.space(sl - 1) && !(s_.shape(sl - 1) & SHAPE_NEWLINE)) {
            const std::size_t p = s_.prev(sl);
            const bool stop = p != NONE && (s_.ch(p, U'.') || s_.ch(p, U'!'));
            ok = stop || (glued && p != NONE && !s_.number(p) && !abbreviation);
        }
        if (!ok && abbreviation) return;
        // After a person in a shift header, or after a code found there.
        if (!ok && (closes || s_.inline_space(e)) && sl >= 2 && s_.inline_space(sl - 1)) {
            std::size_t p = sl - 2;
            if (s_.ch(p, U')')) {
                std::size_t q = p;
                for (int n = 0; n < 12 && q > 0 && !s_.ch(q, U'('); ++n) --q;
                p = s_.ch(q, U'(') && q >= 2 && s_.inline_space(q - 1) ? q - 2 : NONE;
            }
            ok = p != NONE && find_ending_at(p) != nullptr;
        }
        if (!ok) return;
        if (take(__func__, i, e)) note_slot_code(i, e);
    }

    // "JB/mv", "HD/kv" alone on a line after the close of a letter.
    void rule_dictation_code(std::size_t i) {
        if (claimed_[i] || !after_closing(i)) return;
        const Code shape = code_shape(i);
        if (shape != Code::capitals && shape != Code::mixed) return;
        const std::size_t j = i + 2;
        if (!s_.word(j) || s_.len(j) < 2 || s_.len(j) > 4 || !line_end(j + 1) || claimed_[j]) return;
        // The typist's letters are no word ("ECG/echo"); being the first
        // word of a listed name ("KV Mechelen") does not make them one.
        if ((s_.lex_flags(j) & ~LEX_PREFIX) != 0 || s_.ctx(j) != 0 || rf_[j] != 0 || rf_.has(i, RW_ROLE_ABBR)) return;
        for (std::size_t q = s_.start_of(j); q < s_.end_of(j); ++q)
            if (!lower_ascii(ascii_lower(s_.doc.text()[q]))) return;
        if (take(__func__, i, i + 1)) note_slot_code(i, i + 1);
        take(__func__, j, j + 1);
    }

    // The close of a letter ("Met vriendelijke groet") in the lines before
    // token i: asked only for a dictation code, so the words are walked
    // back, up to a few hundred.
    bool after_closing(std::size_t i) const {
        for (std::size_t t = i, n = 0; t > 0 && n < 600; --t, ++n) {
            const std::size_t w = t - 1;
            if (s_.word(w) && s_.len(w) >= 5 && s_.len(w) <= 11 && (kind(w) & IW_CLOSING)) return true;
        }
        return false;
    }

    // "J. Bakker (JB)", "Marloes de Vries (MdV)": a code in capitals in
    // brackets after a person find whose first letter and surname's first
    // letter it begins and ends with.
    void rule_code_in_brackets(std::size_t i) {
        if (claimed_[i] || i < 3 || !s_.inline_space(i - 2)) return;
        Candidate* c = find_ending_at(i - 3);
        if (c == nullptr || slot_code_end(i, true) != i + 1) return;
        if (spells_initials(*c, i) && take(__func__, i, i + 1)) note_slot_code(i, i + 1);
    }
    // Code i begins with the first letter of person find c and ends with
    // the first letter of its last word.
    bool spells_initials(const Candidate& c, std::size_t i) const {
        std::size_t w = s_.doc.token_at(c.end - 1);
        while (w > 0 && s_.start_of(w) > c.start && !(s_.space(w - 1) && s_.cap(w))) --w;
        const char32_t* code = s_.doc.text().data() + s_.start_of(i);
        return ascii_lower(code[0]) == ascii_lower(s_.doc.text()[c.start]) &&
               ascii_lower(code[s_.len(i) - 1]) == ascii_lower(s_.first(w));
    }

    // "- Anna Visser, huisarts, vz (AV)", "P. Smit (fysiotherapeut, PiS),
    // notulen": code i closes the brackets that end an item of a list or a
    // header, alone or after a comma or semicolon in them, and a person
    // find stands before them with only roles, titles and commas between.
    void rule_code_declared_after_person(std::size_t i) {
        if (!declared_code_shape(i) || !item_closes(i + 2)) return;
        std::size_t q = i - 1;
        bool role = false;
        if (!s_.ch(q, U'(')) {
            if (s_.inline_space(q)) --q;
            if (!s_.ch(q, U',') && !s_.ch(q, U';')) return;
            for (int n = 0; n < 12 && q > 0 && !s_.ch(q, U'(') && !s_.ch(q, U')') && !line_end(q); ++n, --q)
                role = role || (s_.word(q) && care_role(q));
            if (!s_.ch(q, U'(')) return;
        }
        if (q < 2 || !s_.inline_space(q - 1)) return;
        const Candidate* c = person_before_roles(q - 2, role);
        if (c == nullptr || !list_or_header_line(q, role)) return;
        // A code that is also an abbreviation or a word ("(CVA)", "(MS)")
        // after a patient is a diagnosis: it counts beside a care role, or
        // where it spells the person's initials.
        if (!role && !plain_code(i) && !spells_initials(*c, i)) return;
        if (claimed_[i] && !free_institution_code(i)) return;
        if (!take(__func__, i, i + 1)) return;
        note_slot_code(i, i + 1);
        declared_codes_.insert(s_.key(i));
    }

    // Word i has the shape of a declared code: two to four capitals, or
    // capitals around a particle, no role, specialty, body, unit or
    // language written short.
    bool declared_code_shape(std::size_t i) const {
        const Code shape = code_shape(i);
        if (shape != Code::capitals && shape != Code::mixed) return false;
        if (rf_.has(i, RW_ROLE_ABBR | RW_SPECIALTY | RW_PUBLIC_BODY | RW_FLEMISH_TYPE | RW_LANGUAGE | RW_PLACE_ORG |
                           RW_PAYER | RW_ORG_TYPE | RW_LOCAL_BODY | RW_CARE_TYPE | RW_INST_AFTER))
            return false;
        if (s_.lex_has(i, LEX_INSTITUTION | LEX_PLACE | LEX_COUNTRY)) return false;
        return !(kind(i) & IW_NOT_DECLARED);
    }

    // Token k after the closing bracket ends a list item or a header: the
    // line ends, a comma, semicolon or "en" follows, or a stop that ends
    // the line.
    bool item_closes(std::size_t k) const {
        if (line_end(k) || s_.ch(k, U',') || s_.ch(k, U';')) return true;
        if (s_.ch(k, U'.')) return line_end(k + 1);
        return s_.inline_space(k) && s_.word(k + 1) && s_.is(k + 1, "en");
    }

    // The person find that ends at token t, or before it with only roles,
    // titles, meeting roles ("vz") and commas between, or nullptr; `role`
    // is set where a role in care or in the meeting stands there.
    const Candidate* person_before_roles(std::size_t t, bool& role) {
        for (int n = 0; n < 12 && t > 0 && !line_end(t); ++n, --t) {
            if (const Candidate* c = find_ending_at(t)) return c;
            if (s_.inline_space(t) || s_.ch(t, U',')) continue;
            if (s_.ch(t, U'.') && s_.word(t - 1) && s_.ctx_has(t - 1, CW_TITLE)) continue;
            // "arts i.o.", "vz.": a role's short word in lower case.
            if (s_.ch(t, U'.') && s_.word(t - 1) && s_.lower(t - 1) && s_.len(t - 1) <= 4) continue;
            if (s_.word(t) && s_.lower(t) && s_.len(t) <= 4 && s_.ch(t + 1, U'.')) continue;
            // "specialist ouderengeneeskunde": a word in lower case after a role.
            const bool after_role = s_.lower(t) && !s_.func(t) && t >= 2 && s_.inline_space(t - 1) &&
                                    s_.word(t - 2) && role_between(t - 2);
            if (!s_.word(t) || !(role_between(t) || after_role)) return nullptr;
            role = role || care_role(t);
        }
        return nullptr;
    }
    // The line of token q is an item of a list or a header: it opens with a
    // list mark or a person, or a label's colon stands before q; `role` is
    // set where the label is a role ("Voorzitter:").
    bool list_or_header_line(std::size_t q, bool& role) const {
        const std::size_t h = line_start_token(q);
        if (action_item_line(q) || name_cover_[h] != 0) return true;
        for (std::size_t t = h; t < q && t < h + 40; ++t)
            if (s_.ch(t, U':')) {
                const std::size_t w = s_.inline_space(t - 1) ? t - 2 : t - 1;
                role = role || (t > h && s_.word(w) && care_role(w));
                return true;
            }
        return false;
    }
    bool role_between(std::size_t w) const {
        return s_.ctx_has(w, CW_RELATION | CW_TITLE) || care_role(w);
    }
    // A role in care or in the meeting, no relation or title.
    bool care_role(std::size_t w) const {
        if (s_.ctx_has(w, CW_ROLE | CW_ROLE_SUFFIX)) return true;
        if (rf_.has(w, RW_ROLE_ABBR | RW_ROLE_WORD | RW_SPECIALTY | RW_OCCUPATION)) return true;
        return (kind(w) & IW_MEETING_ROLE) != 0;
    }

    // An institution find over code i alone gives way to the person the
    // declaration names ("(fysiotherapeut, PdL)").
    bool free_institution_code(std::size_t i) {
        if (name_cover_[i] != 0) return false;
        for (Candidate& c : out_)
            if (c.group == Group::institutions && c.start == s_.start_of(i) && c.end == s_.end_of(i)) {
                c.end = c.start;
                claimed_[i] = 0;
                return true;
            }
        return false;
    }

    // The cells of the column headed by word i ("| wie |", "| door |") in
    // the rows of the table under it.
    void rule_code_in_owner_column(std::size_t i) {
        const std::size_t after = s_.space(i + 1) && !(s_.shape(i + 1) & SHAPE_NEWLINE) ? i + 2 : i + 1;
        if (!s_.ch(after, U'|') || !(kind(i) & IW_OWNER_HEAD)) return;
        // The column: the bars before i on its line.
        int column = 0;
        std::size_t t = i;
        while (t > 0 && !line_end(t - 1)) {
            --t;
            if (s_.ch(t, U'|')) ++column;
        }
        // The rows: lines that open with a bar, up to forty.
        t = after;
        while (t < s_.size() && !line_end(t)) ++t;
        for (int row = 0; row < 40 && t < s_.size() && s_.doc[t].newlines == 1; ++row) {
            const std::size_t start = t + 1;
            if (!s_.ch(start, U'|')) return;
            t = owner_cell(start, column);
        }
    }
    // Takes the codes in cell `column` of the row from token `start`;
    // returns the line end after the row.
    std::size_t owner_cell(std::size_t start, int column) {
        int bars = 0;
        std::size_t t = start;
        for (; t < s_.size() && !line_end(t); ++t) {
            if (s_.ch(t, U'|')) {
                ++bars;
                continue;
            }
            if (bars != column || !s_.word(t) || claimed_[t]) continue;
            const std::size_t e = slot_code_end(t, true);
            if (e == t) continue;
            // A code alone in its place of the cell: bars, blanks or list marks around.
            const std::size_t p = s_.prev(t), q = s_.next(e - 1);
            const auto mark = [&](std::size_t x) {
                return x == NONE || s_.ch(x, U'|') || s_.ch(x, U'/') || s_.ch(x, U',') || s_.ch(x, U'+') ||
                       s_.ch(x, U'&') || (s_.word(x) && s_.is(x, "en"));
            };
            if (mark(p) && mark(q) && take("rule_code_in_owner_column", t, e)) note_slot_code(t, e);
            t = e - 1;
        }
        return t;
    }

    // A word in capitals at i that opens a field: at a line start or after
    // a label's colon or wide gap; or anywhere, a particle in capitals that
    // opens a surname in capitals ("naamgenoot, VAN DEN HEEDE Didier"),
    // or a surname in capitals after a title or courtesy word ("dhr.
    // MOERMANS Wim").
    void at_capitals_word(std::size_t i) {
        const std::size_t p = s_.prev(i);
        const bool field = s_.line_start(i) || (p != NONE && s_.ch(p, U':')) ||
                           (wide_space(i - 1) && s_.word(i - 2) && s_.ctx_has(i - 2, CW_LABEL));
        // Not inside a heading in capitals ("ADVIES VAN DE ARTS Anna").
        const bool particle = s_.ctx_has(i, CW_INFIX) && s_.inline_space(i + 1) && !(p != NONE && s_.caps(p));
        const std::size_t t = p != NONE && s_.ch(p, U'.') ? p - 1 : p;
        const bool title = p != NONE && s_.inline_space(i - 1) && s_.word(t) && s_.ctx_has(t, CW_TITLE | CW_COURTESY);
        if (field || particle || title) rule_capitals_surname_before_given_names(i, !field);
    }

    // A surname in capitals at w: particles and words in capitals, each a
    // listed surname or in no list ("VAN DER STEEN", "DEKKERS",
    // "VANDEN BROUCKE"). Returns the end, or w.
    std::size_t capitals_surname_end(std::size_t w) const {
        std::size_t t = w, end = w;
        int words = 0;
        for (int n = 0; n < 5; ++n) {
            if (!s_.caps(t) && !(s_.cap(t) && s_.len(t) == 1 && s_.ctx_has(t, CW_INFIX))) break;
            if (s_.ctx_has(t, CW_INFIX) && words == 0) {
                // a particle before the surname
            } else {
                if (s_.len(t) < 3 || (s_.ctx_has(t, CW_NOT_NAME) && !s_.lex_has(t, LEX_SURNAME))) break;
                if (s_.lex_has(t, LEX_COUNTRY | LEX_INSTITUTION | LEX_MEDICAL_WORD) && !s_.lex_has(t, LEX_SURNAME))
                    break;
                // A place only after a particle ("VAN ZUTPHEN").
                if (s_.lex_has(t, LEX_PLACE | LEX_PLACE_ABROAD) && t == w) break;
                // Unlisted, it must be long enough not to be an abbreviation.
                if (!s_.lex_has(t, LEX_SURNAME) && (s_.lex_flags(t) != 0 || s_.len(t) < 5)) break;
                if (code_abbreviation(s_.key(t))) break;
                ++words;
                end = t + 1;
            }
            if (!(s_.inline_space(t + 1) || s_.ch(t + 1, U'-')) || !s_.word(t + 2)) break;
            t += 2;
        }
        return words > 0 ? end : w;
    }

    // "Naam : DEKKERS Johannes", "VANDEN BROUCKE Luc M ° 01/02/1950": a
    // surname in capitals before the given names, no comma between.
    // Inside a sentence (`inside`) the name may also end before a stop or
    // a word in lower case ("met VAN DER STEEN Maria gesproken").
    void rule_capitals_surname_before_given_names(std::size_t i, bool inside) {
        const std::size_t se = capitals_surname_end(i);
        if (se == i || !s_.inline_space(se)) return;
        std::size_t g = se + 1;
        if (!given_name(g) || s_.plain(g)) return;
        std::size_t e = compound_end(s_, g);
        for (int n = 0; n < 3 && s_.inline_space(e); ++n) {
            const std::size_t w = e + 1;
            if (s_.word(w) && s_.cap(w) && !s_.caps(w) && (given_name(w, true) || strong_name_word(s_, w))) {
                e = compound_end(s_, w);
                continue;
            }
            const std::size_t ie = parse_initials(s_, w);
            if (ie > w) {
                e = ie;
                break;
            }
            // One capital without its dot: "Luc M".
            if (s_.word(w) && s_.len(w) == 1 && s_.cap(w) && field_end(w + 1)) e = w + 1;
            break;
        }
        if (!field_end(e) && !(inside && (s_.ch(e, U'.') || (s_.inline_space(e) && s_.lower(e + 1))))) return;
        take(__func__, i, e);
    }

    // "Koen D'hondt", "Lies d'Haese", "dhr. D'haene": a surname with an
    // apostrophe after a given name or a title; i is the letter before the
    // apostrophe.
    void rule_apostrophe_surname(std::size_t i) {
        if (!s_.is(i, "d")) return;
        // "dhr. D" found alone after a title takes its surname.
        Candidate* alone = find_ending_at(i);
        if (alone != nullptr && alone->start != s_.start_of(i)) alone = nullptr;
        if (claimed_[i] && alone == nullptr) return;
        const std::size_t w = i + 2;
        if (!s_.word(w) || s_.len(w) < 3 || (!s_.cap(i) && !s_.cap(w))) return;
        if (s_.ctx_has(w, CW_NOT_NAME) && !s_.lex_has(w, LEX_SURNAME)) return;
        if (s_.cap(w) ? !surname_part(w) : (s_.lex_flags(w) & LEX_OTHER) != 0 && !s_.lex_has(w, LEX_SURNAME)) return;
        std::size_t e = w + 1;
        while (s_.ch(e, U'-') && s_.word(e + 1) && s_.cap(e + 1)) e += 2;
        if (alone != nullptr) {
            grow(*alone, i, e, __func__);
            return;
        }
        if (i < 2 || !s_.inline_space(i - 1)) return;
        const std::size_t g = i - 2;
        if (Candidate* c = find_ending_at(g); c != nullptr) {
            const std::size_t a = compound_start(g);
            grow(*c, s_.start_of(a) < c->start ? a : i, e, __func__);
            return;
        }
        const std::size_t p = s_.prev(i);
        if (given_name(g, true) && !s_.plain(g)) {
            take(__func__, compound_start(g), e);
        } else if (p != NONE && ((s_.word(p) && s_.ctx_has(p, CW_TITLE | CW_COURTESY)) ||
                                 (s_.ch(p, U'.') && s_.word(p - 1) && s_.ctx_has(p - 1, CW_TITLE)))) {
            take(__func__, i, e);
        }
    }

    // "Jeugdige: Laura Sophie DEKKER", "Marco VAN DAM": given names found
    // as a person, and a surname in capitals after them that ends the field.
    void rule_given_names_before_capitals_surname(std::size_t c, std::size_t first, std::size_t last) {
        if (!s_.inline_space(last + 1) || !s_.caps(last + 2)) return;
        for (std::size_t t = first; t <= last; ++t)
            if (s_.word(t) && !given_name(t)) return;
        const std::size_t se = capitals_surname_end(last + 2);
        if (se == last + 2 || !field_end(se)) return;
        grow(out_[c], last + 2, se, __func__);
    }

    // "mw Kaplan, E. pt.nr 123", "dhr van den Broek-Smit, G. |": after a
    // title, the surname found, a comma and initials that end the field.
    void rule_surname_comma_initials(std::size_t c, std::size_t a, std::size_t last) {
        if (!s_.ch(last + 1, U',') || !s_.inline_space(last + 2)) return;
        const std::size_t ie = parse_initials(s_, last + 3);
        if (ie == last + 3 || parse_initials(s_, a) > a) return;
        std::size_t p = s_.prev(a);
        if (p != NONE && s_.ch(p, U'.')) p = s_.prev(p);
        if (p == NONE || !s_.word(p) || !s_.ctx_has(p, CW_TITLE | CW_COURTESY)) return;
        // The field ends after the initials: a number, or a word glued to a
        // dot or colon ("pt.nr") may follow, no surname or species ("E. coli").
        const bool ends = field_end(ie) || s_.ch(ie, U':') ||
                          (s_.inline_space(ie) && (s_.number(ie + 1) || (s_.lower(ie + 1) && (s_.ch(ie + 2, U'.') ||
                                                                                          s_.ch(ie + 2, U':')))));
        if (!ends) return;
        grow(out_[c], last + 1, ie, __func__);
    }

    // "Hugo Da Silva Pereira", "Maria dos Santos Ferreira": after a name
    // that ends in a Romance particle and its word, another surname.
    void rule_particle_chain_runs_on(std::size_t c, std::size_t last) {
        if (last < 2 || !s_.inline_space(last - 1) || !(kind(last - 2) & IW_ROMANCE_PARTICLE)) return;
        if (!s_.inline_space(last + 1)) return;
        const std::size_t w = last + 2;
        if (!surname_part(w) || s_.caps(w) || !(s_.lex_has(w, LEX_SURNAME) || strong_name_word(s_, w))) return;
        // Not a place of these parts, nor one found as such.
        if (s_.lex_has(w, LEX_PLACE) || (claimed_[w] && name_cover_[w] == 0)) return;
        if (s_.lex_has(w, LEX_PLACE_ABROAD) && !s_.lex_has(w, LEX_SURNAME)) return;
        grow(out_[c], w, compound_end(s_, w), __func__);
    }

    // "Ricardo M. zou ...", later "M. zelf zei": the initial alone, where a
    // person is spoken of (a sentence start or after a preposition), before
    // a word in lower case.
    bool finite_verb_shape(std::size_t w) const {
        if (s_.len(w) < 4) return false;
        const char32_t* e = s_.doc.text().data() + s_.end_of(w);
        const char32_t a = ascii_lower(e[-1]), b = ascii_lower(e[-2]), c = ascii_lower(e[-3]);
        if (a == U't' || a == U'd') return true;
        if (a == U'e') return b == U't' || b == U'd';
        return a == U'n' && b == U'e' && (c == U't' || c == U'd');
    }

    // "Sarah D'hooghe ... Volgens D'hooghe kan het": a surname with an
    // apostrophe that a person find holds, alone elsewhere in the text, is
    // the same person, before or after that find.
    void rule_apostrophe_surname_said_again() {
        if (apostrophe_letters_.size() < 2) return;
        std::unordered_set<std::string> keys;
        for (const std::size_t i : apostrophe_letters_) {
            const std::size_t w = i + 2;
            if (!s_.word(w) || name_cover_[i] == 0 || name_cover_[i] != name_cover_[w]) continue;
            if (out_[name_cover_[i] - 1].group == Group::names) keys.insert(s_.key(i) + s_.key(w));
        }
        if (keys.empty()) return;
        for (const std::size_t i : apostrophe_letters_) {
            const std::size_t w = i + 2;
            if (claimed_[i] || !s_.word(w) || s_.caps(w) || s_.len(w) < 3 || !(s_.cap(i) || s_.cap(w))) continue;
            if (keys.count(s_.key(i) + s_.key(w)) == 0) continue;
            std::size_t e = w + 1;
            while (s_.ch(e, U'-') && s_.word(e + 1) && s_.cap(e + 1)) e += 2;
            take(__func__, i, e);
        }
    }

    void rule_initial_said_again() {
        if (initial_letters_ == 0) return;
        for (const std::size_t i : bare_initials_) {
            if (claimed_[i] || first_initial_find_ == NONE || i < first_initial_find_) continue;
            if (!(initial_letters_ & letter_bit(i))) continue;
            if (!s_.inline_space(i + 2) || !s_.lower(i + 3)) continue;
            const std::size_t p = s_.prev(i);
            // After a preposition of a person, a verb of speech or a finite
            // verb ("heeft M. al", "maakte M. misbruik", "vond M. het"): an
            // ordinary word in lower case ending as a verb in the present or
            // past does ("-t", "-d", "-te", "-de", "-ten", "-den").
            const bool spoken =
                s_.sentence_start(i) ||
                (p != NONE && s_.word(p) &&
                 (rf_.has(p, RW_NAME_PREP | RW_STAFF_PREP | RW_SPEECH | RW_FINITE_VERB) ||
                  (s_.lower(p) && !s_.func(p) && s_.ctx(p) == 0 && !s_.lex_has(p, LEX_MEDICAL_WORD) &&
                   s_.lex_has(p, LEX_COMMON_WORD | LEX_FREQUENT_WORD) && finite_verb_shape(p))));
            if (spoken) take(__func__, i, i + 2);
        }
    }

    // A code in capitals found in a strong slot, again alone at the end of
    // an entry line after a wide gap, or anywhere it stands alone ("JV:
    // opent", "overdracht JV/KL", "(KL)").
    void rule_code_said_again() {
        if (!declared_codes_.empty()) declared_said_again();
        if (slot_codes_.empty()) return;
        for (const std::size_t i : line_end_capitals_) {
            if (claimed_[i] || rf_.has(i, RW_ROLE_ABBR) || s_.ctx(i) != 0) continue;
            const std::string k = s_.key(i);
            if (slot_codes_.count(k) && !code_abbreviation(k)) take(__func__, i, i + 1);
        }
        // An abbreviation only where a person is plain: opening a line
        // before a colon, in brackets, after "door", beside a slash.
        for (const std::size_t i : lone_codes_) {
            if (claimed_[i] || !slot_codes_.count(s_.key(i))) continue;
            const bool declared = declared_codes_.count(s_.key(i)) != 0 && alone(i);
            if (plain_code(i) || ((plain_code(i, true) || declared) && person_slot(i))) take(__func__, i, i + 1);
        }
    }

    // A declared code said again as an owner, and one in mixed case that
    // an institution find took: the person.
    void declared_said_again() {
        // In the owner's slot of an action item, or closing an entry line.
        for (const auto* codes : {&owner_codes_, &closing_codes_})
            for (const std::size_t i : *codes)
                if (!claimed_[i] && declared_codes_.count(s_.key(i)) && alone(i) && owner_field_end(i + 1))
                    take("rule_code_said_again", i, i + 1);
        for (const std::size_t i : held_mixed_codes_)
            if (declared_codes_.count(s_.key(i)) && claimed_[i] && name_cover_[i] == 0 && alone(i) &&
                !s_.word(i + 1) && free_institution_code(i))
                take("rule_code_said_again", i, i + 1);
    }

    bool person_slot(std::size_t i) const {
        return (s_.line_start(i) && s_.ch(i + 1, U':')) || (s_.ch(i - 1, U'(') && s_.ch(i + 1, U')')) ||
               s_.ch(i - 1, U'/') || s_.ch(i + 1, U'/') ||
               (i >= 2 && s_.inline_space(i - 1) && s_.word(i - 2) && s_.is(i - 2, "door"));
    }

    // Code i of two or three capitals is no abbreviation, role, word or
    // other context word, and stands alone: nothing glued before or after.
    // With `loose`, an abbreviation or a word in capitals counts too.
    bool alone(std::size_t i) const {
        return !(s_.ch(i - 1, U'-') || s_.ch(i - 1, U'.') || s_.word(i - 1) || s_.number(i - 1));
    }
    bool plain_code(std::size_t i, bool loose = false) const {
        if (!alone(i)) return false;
        if (slot_code_end(i, loose) != i + 1) return false;
        return loose || !s_.lex_has(i, LEX_COMMON_WORD | LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION |
                                  LEX_PLACE | LEX_PLACE_ABROAD);
    }

    // The owner's code ends its field at e: the line ends, a gap, a list
    // mark or a bracket follows.
    bool owner_field_end(std::size_t e) const {
        if (line_end(e) || wide_space(e)) return true;
        const std::size_t k = s_.inline_space(e) ? e + 1 : e;
        return line_end(k) || s_.ch(k, U',') || s_.ch(k, U';') || s_.ch(k, U')') || s_.ch(k, U'/') || s_.ch(k, U':') ||
               s_.ch(k, U'&') || s_.ch(k, U'+') || s_.ch(k, U'.') || (s_.word(k) && s_.is(k, "en"));
    }

    // Word i heads the owner's slot of an action item: "Actie:",
    // "Actiehouder:", "Wie:".
    bool owner_label(std::size_t i) const {
        return (kind(i) & IW_OWNER_HEAD) || s_.is(i, "actie") || s_.is(i, "acties") || s_.is(i, "taak");
    }

    // A line that is an action item: it opens with a list mark ("-", "*",
    // "•", "1.", "a)").
    bool action_item_line(std::size_t t) const {
        const std::size_t h = line_start_token(t);
        if (s_.ch(h, U'-') || s_.ch(h, U'*') || s_.ch(h, U'\u2022') || s_.ch(h, U'\u2013')) return true;
        return (s_.number(h) || (s_.word(h) && s_.len(h) == 1)) && (s_.ch(h + 1, U'.') || s_.ch(h + 1, U')'));
    }

    // Kept for rule_codes_in_minutes and rule_code_said_again: code i of
    // two or three capitals, standing alone.
    void note_code_in_minutes(std::size_t i) {
        if (s_.ch(i - 1, U'-') || s_.ch(i + 1, U'-') || s_.word(i - 1) || s_.number(i + 1)) return;
        lone_codes_.push_back(i);
        if (s_.line_start(i) && s_.ch(i + 1, U':')) tag_codes_.push_back(i);
        // "(KL)" or "- KL" closing a line, "door KL" or "- KL:" in an
        // action item.
        const bool closes = s_.ch(i - 1, U'(') && s_.ch(i + 1, U')') &&
                            (line_end(i + 2) || (s_.ch(i + 2, U'.') && line_end(i + 3)));
        const bool dash_end = line_end(i + 1) && s_.inline_space(i - 1) &&
                              (s_.ch(i - 2, U'-') || s_.ch(i - 2, U'\u2013')) && s_.space(i - 3);
        const bool by = i >= 2 && s_.inline_space(i - 1) && s_.word(i - 2) && s_.is(i - 2, "door");
        const bool heads = s_.ch(i + 1, U':') && s_.inline_space(i - 1) && i >= 2 && s_.line_start(i - 2) &&
                           (s_.ch(i - 2, U'-') || s_.ch(i - 2, U'*') || s_.ch(i - 2, U'\u2022'));
        // "Nachtdienst JV/KL", "Late dienst KL": after a shift heading a line.
        const bool shift = i >= 2 && s_.inline_space(i - 1) && s_.word(i - 2) &&
                           (s_.line_start(i - 2) || (s_.inline_space(i - 3) && s_.line_start(i - 4))) &&
                           staff_slot_field(s_, i - 2);
        if (shift) owner_codes_.push_back(i);
        if (shift) return;
        if ((closes || dash_end || by || heads) && action_item_line(i)) {
            owner_codes_.push_back(i);
        } else if (closes || dash_end) {
            closing_codes_.push_back(i);
        } else if (i >= 4 && s_.inline_space(i - 1) && s_.inline_space(i - 3) && s_.lower(i - 2) &&
                   (by || (s_.len(i - 2) == 3 && (s_.is(i - 2, "aan") || s_.is(i - 2, "met")))) &&
                   staff_deed_word(s_, i - 4)) {
            // "gegeven door JV.", "overgedragen aan KL": after a deed of
            // care and its preposition.
            owner_codes_.push_back(i);
        }
    }

    // "J.V.: opent de vergadering": initials with dots that open a line
    // before a colon, kept with the speakers.
    void note_dotted_speaker(std::size_t i) {
        const std::size_t e = initials_only(s_, i);
        if (e > i && s_.ch(e, U':') && e - i <= 6) dotted_tags_.emplace_back(i, e);
    }

    // The note holds minutes or a list of actions: a head of action items,
    // a list of those present, minutes or an agenda named. Asked once, only
    // where a code opens a line before a colon.
    bool minutes_note() const {
        for (const std::uint32_t w : s_.word_tokens())
            if (rf_.has(w, RW_ITEM_HEAD | RW_CC) || s_.is(w, "notulen") || s_.is(w, "notulist") ||
                s_.is(w, "agenda") || s_.is(w, "agendapunt") || s_.is(w, "vergadering"))
                return true;
        return false;
    }

    // "JV: opent de vergadering", "Actie: KL", "- bellen huisarts (KL)":
    // codes in the slots of minutes that only a person fills. A speaker
    // opening lines counts in minutes, or where two or more speakers open
    // three lines or more.
    void rule_codes_in_minutes() {
        for (const std::size_t i : owner_codes_) {
            if (claimed_[i] || !plain_code(i) || !owner_field_end(i + 1)) continue;
            if (!take(__func__, i, i + 1)) continue;
            note_slot_code(i, i + 1);
            // "Dienst: JV/KL": the code joined to it.
            const std::size_t k = s_.inline_space(i + 1) ? i + 2 : i + 1;
            if (!(s_.ch(k, U'/') || s_.ch(k, U'+') || s_.ch(k, U'&') || (s_.word(k) && s_.is(k, "en")))) continue;
            const std::size_t j = s_.inline_space(k + 1) ? k + 2 : k + 1;
            if (s_.caps(j) && s_.len(j) <= 3 && !claimed_[j] && plain_code(j) && owner_field_end(j + 1) &&
                take(__func__, j, j + 1))
                note_slot_code(j, j + 1);
        }
        // A code closing two entry lines or more.
        std::unordered_map<std::string, int> closing;
        for (const std::size_t i : closing_codes_)
            if (!claimed_[i] && plain_code(i)) ++closing[s_.key(i)];
        for (const std::size_t i : closing_codes_)
            if (!claimed_[i] && plain_code(i) && closing[s_.key(i)] >= 2 && take(__func__, i, i + 1))
                note_slot_code(i, i + 1);
        // Speakers found before (a code in mixed case) count.
        std::unordered_set<std::string> speakers;
        std::size_t lines = 0, open = 0;
        for (const std::size_t i : tag_codes_) {
            const bool found = claimed_[i] && name_cover_[i] != 0 && out_[name_cover_[i] - 1].end == s_.end_of(i);
            if (!found && (claimed_[i] || !plain_code(i))) continue;
            speakers.insert(s_.key(i));
            ++lines;
            if (!found) ++open;
        }
        for (const auto& [a, b] : dotted_tags_)
            if (!claimed_[a] && !code_abbreviation(code_key(a, b))) {
                speakers.insert(code_key(a, b));
                ++lines;
                ++open;
            }
        if (open == 0) return;
        if (!(speakers.size() >= 2 && lines >= 3) && slot_codes_.empty() && !minutes_note()) return;
        for (const std::size_t i : tag_codes_)
            if (!claimed_[i] && plain_code(i) && take(__func__, i, i + 1)) note_slot_code(i, i + 1);
        for (const auto& [a, b] : dotted_tags_)
            if (!claimed_[a] && !code_abbreviation(code_key(a, b))) take(__func__, a, b);
    }

    // "Aanwezig: JV, KL, mw. De Wit, MH": the codes in a list of those
    // present or addressed, after label i and its colon, up to the line's
    // end; names found in it are passed over.
    void rule_codes_of_those_present(std::size_t i) {
        std::size_t t = s_.ch(i + 1, U':') ? i + 2 : (s_.inline_space(i + 1) && s_.ch(i + 2, U':') ? i + 3 : NONE);
        if (t == NONE) return;
        std::vector<std::pair<std::size_t, std::size_t>> codes;
        for (int n = 0; n < 40 && t < s_.size() && !line_end(t); ++n) {
            if (s_.space(t) || s_.ch(t, U',') || s_.ch(t, U';') || s_.ch(t, U'/') || s_.ch(t, U'&') ||
                s_.ch(t, U'+') || (s_.word(t) && s_.is(t, "en"))) {
                ++t;
                continue;
            }
            const std::size_t e = s_.word(t) && !claimed_[t] ? slot_code_end(t, true) : t;
            const std::size_t q = s_.inline_space(e) ? e + 1 : e;
            const bool item_ends = line_end(e) || s_.ch(q, U',') || s_.ch(q, U';') || s_.ch(q, U'/') ||
                                   s_.ch(q, U'&') || s_.ch(q, U'+') || s_.ch(q, U'(') || (s_.word(q) && s_.is(q, "en"));
            if (e > t && s_.caps(t) && item_ends && (s_.space(t - 1) || s_.ch(t - 1, U',') || s_.ch(t - 1, U'/')) &&
                plain_code(t, true)) {
                codes.emplace_back(t, e);
                t = e;
                continue;
            }
            // Anything else: on to the next item.
            while (t < s_.size() && !line_end(t) && !s_.ch(t, U',') && !s_.ch(t, U';')) ++t;
            if (t < s_.size() && !line_end(t)) ++t;
        }
        // One code alone counts only where it is no abbreviation or word.
        if (codes.size() == 1 && !plain_code(codes[0].first)) return;
        for (const auto& [a, b] : codes)
            if (take(__func__, a, b)) note_slot_code(a, b);
    }

    // "15.00-23.30  bas / B.vd.M": in a shift header, a given name in lower
    // case (also one that is a word) before a staff code found as a person.
    void rule_given_name_before_code() {
        for (const std::size_t i : before_slash_) {
            if (claimed_[i] || !s_.lex_has(i, LEX_FIRST_NAME) || s_.ctx(i) != 0 || rf_[i] != 0) continue;
            if (s_.lex_has(i, LEX_MEDICAL_WORD | LEX_PLACE | LEX_COUNTRY)) continue;
            const std::size_t c = i + 4;
            if (name_cover_[c] == 0 || out_[name_cover_[c] - 1].start != s_.start_of(c)) continue;
            if (code_shape(c) == Code::none && dotted_code_end(c) == c) continue;
            take(__func__, i, i + 1);
        }
    }

    // "A. Colon ascendens, biopt:", "B. Maagmucosa met ...": letters that
    // open lines as a list, from A on, are no initials; a person find that
    // starts at one goes, unless its word is a listed surname and no word.
    void drop_list_item_letters() {
        if (item_letters_.size() < 2) return;
        std::uint32_t letters = 0;
        for (const std::size_t i : item_letters_) letters |= letter_bit(i);
        // A and B at least.
        if ((letters & 3u) != 3u) return;
        // The run of letters from A.
        const std::uint32_t run = (letters ^ (letters + 1)) >> 1;
        for (const std::size_t i : item_letters_) {
            if (!(run & letter_bit(i))) continue;
            const std::size_t w = i + 3;
            if (s_.lex_has(w, LEX_SURNAME) && !s_.common(w) && !s_.lex_has(w, LEX_MEDICAL_WORD)) continue;
            if (name_cover_[i] == 0) continue;
            Candidate& c = out_[name_cover_[i] - 1];
            if (c.start == s_.start_of(i)) c.end = c.start;
        }
    }
};

}  // namespace

void find_names_initials(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const RecallTokens rf(s, st.recall.words);
    InitialsRules rules(s, out, rf, st.recall);
    rules.run(capital_words(s, st));
    rules.leave_marks(st.recall);
}

}  // namespace nimbrel::engine::dutch
