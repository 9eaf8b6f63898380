// Recall rules for names in the slots of a role, run after
// find_names_recall, whose marks of the tokens they take over and leave to
// find_names_initials. They take only tokens that no earlier find holds,
// except where a rule says it turns a place into a person or lets a person
// find of a surname alone take its particles or the first part of a
// surname in several parts ("Ben" + "X"). Each rule is one function named
// after the form it finds, in the order it runs:
//
// In one walk over the capitalised words (those the names recall met):
// - rule_speaker_opens_item: a surname, with its particles, that opens an
//   item of minutes or a report before a verb of speech or report ("- X
//   bespreekt ...", "X geeft aan dat ...", "2. Van der X meldt ..."); at a
//   line or a list mark a listed surname that is an ordinary word will do
//   ("- Bakker vraagt ..."), inside a text only a name by itself;
// - rule_name_before_role_bracket: a surname, with its particles, before a
//   role or relation in brackets ("Van X (SO)", "X (maatschappelijk
//   werker)", "De X (AIOS interne)"): the person, also where the places
//   rule took the words (a surname that is also a place) or a rule found
//   the surname without its particle;
// - rule_name_beside_role: a surname set beside its role by a comma, in
//   apposition ("met de SO, X, over ...") or opening a line before its
//   role ("X, specialist ouderengeneeskunde", "Van der X, AIOS");
// - rule_name_after_role_copula: a role, "is", "was" or "wordt" and a
//   surname that ends the clause ("Huisarts is X, tel. volgt");
// - rule_name_on_behalf: a surname after "namens" ("namens X werd ..."),
//   and after "namens", "volgens" or "aldus" a surname with capital
//   particles, also one the places rule took ("volgens Ter X is ...");
// Then:
// - rule_role_names_again: the surnames found by these rules, written
//   alone later in the text with a capital.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/recognizers/recall_rules.h"

namespace nimbrel::engine::dutch {

namespace {

// A verb of speech or report in the third person singular. Asked only of a
// word in lower case after a name chain.
bool speech_verb(const Scan& s, std::size_t w) {
    static const std::unordered_set<std::string> verbs = key_set(
#include "engine/lang/nl/speech_verbs.inc"
    );
    if (s.len(w) < 3 || s.len(w) > 14) return false;
    // Every verb of the table ends in one of these letters: most words are
    // turned away before a key is made.
    const char32_t last = s.doc.text()[s.end_of(w) - 1];
    if (!(last == U't' || last == U'd' || last == U'e' || last == U'k' || last == U'g' || last == U'f' ||
          last == U'i'))
        return false;
    return verbs.count(s.key(w)) != 0;
}

class RoleNameRules {
public:
    RoleNameRules(const Scan& s, std::vector<Candidate>& out, const RecallTokens& rf, RecallMemo& memo)
        : s_(s), out_(out), rf_(rf), memo_(memo) {
        // The marks the names recall pass left, when they hold for every
        // find; else made afresh.
        if (memo.claimed.size() == s_.size() + MARK_PAD && memo.name_cover.size() == s_.size() + MARK_PAD &&
            memo.claimed_finds == out_.size()) {
            claimed_ = std::move(memo.claimed);
            name_cover_ = std::move(memo.name_cover);
            capitalised_ = std::move(memo.capitalised);
        } else {
            mark_tokens(s_, out_, claimed_, Group::names, &name_cover_, memo);
            for (std::size_t i = s_.next_cap(0); i < s_.size(); i = s_.next_cap(i + 1))
                if (s_.word(i)) capitalised_.push_back(static_cast<std::uint32_t>(i));
        }
        memo.claimed.clear();
        memo.name_cover.clear();
        memo.capitalised.clear();
        memo.claimed_finds = 0;
    }

    // Leaves the marks of the tokens to the family of rules after this one.
    void hand_over() {
        memo_.claimed = std::move(claimed_);
        memo_.name_cover = std::move(name_cover_);
        memo_.claimed_finds = out_.size();
    }

    void run() {
        // Every rule starts at a capitalised word; the token two before it
        // (after a space) is read once and tells which rules may start.
        for (const std::size_t i : capitalised_) {
            if (s_.inline_space(i + 1, 3) && s_.ch(i + 2, U'(')) rule_name_before_role_bracket(i);
            if (s_.line_start(i)) {
                at_item_start(i);
                if (comma_soon(i)) rule_name_beside_role(i, NONE);
                continue;
            }
            if (i < 2 || !s_.inline_space(i - 1, 3)) continue;
            const std::size_t p = i - 2;
            if (s_.word(p)) {
                // "namens", "volgens", "aldus" before it: the word tables
                // flag the last two.
                if (rf_.has(p, RW_SPEECH) || (s_.len(p) == 6 && s_.is(p, "namens"))) rule_name_on_behalf(p);
                else if (rf_.has(p, RW_FINITE_VERB) && s_.len(p) <= 5) rule_name_after_role_copula(i, p);
            } else if (s_.ch(p, U',')) {
                if (i >= 3 && s_.inline_space(i - 1) && role_at(i - 3)) rule_name_beside_role(i, i);
            } else if (after_stop_or_mark(i)) {
                at_item_start(i);
            }
        }
        rule_role_names_again();
    }

private:
    const Scan& s_;
    std::vector<Candidate>& out_;
    const RecallTokens& rf_;
    RecallMemo& memo_;
    std::vector<std::uint8_t> claimed_;
    std::vector<std::uint32_t> name_cover_;
    std::vector<std::uint32_t> capitalised_;  // the capitalised words, in order
    // The folded surnames of the finds of these rules, for their later
    // mentions.
    std::unordered_set<std::string> found_;
    std::unordered_map<std::size_t, std::size_t> place_at_;
    bool places_indexed_ = false;

    // Token t is held by a find that is no place (the names recall marks
    // its own finds by their cover only).
    bool held(std::size_t t) const { return name_cover_[t] != 0 || (claimed_[t] & HELD) != 0; }

    bool free(std::size_t a, std::size_t b) const {
        for (std::size_t t = a; t < b; ++t)
            if (claimed_[t]) return false;
        return true;
    }
    void cover(std::size_t a, std::size_t b, std::size_t c) {
        for (std::size_t t = a; t < b; ++t) {
            claimed_[t] = CLAIMED | HELD;
            if (name_cover_[t] == 0) name_cover_[t] = static_cast<std::uint32_t>(c + 1);
        }
    }
    // Finds tokens [a, b) as a person; `surname` is the token of the
    // surname, kept for its later mentions.
    bool add(const char* rule, std::size_t a, std::size_t b, std::size_t surname) {
        if (b <= a || !free(a, b)) return false;
        emit(s_, out_, a, b, Group::names, rule);
        memo_.find_tokens.resize(out_.size() - 1, NO_TOKEN);
        memo_.find_tokens.push_back(static_cast<std::uint32_t>(a));
        cover(a, b, out_.size() - 1);
        if (surname != NONE) found_.insert(s_.key(surname));
        return true;
    }

    // The last capitalised word of chain [a, e) that is no particle: the
    // surname, or NONE.
    std::size_t surname_of(std::size_t a, std::size_t e) const {
        std::size_t w = NONE;
        for (std::size_t t = a; t < e; ++t)
            if (s_.word(t) && s_.cap(t) && s_.len(t) > 1 && !s_.ctx_has(t, CW_INFIX) && !rf_.has(t, RW_MULTIPART))
                w = t;
        return w;
    }

    // Word w as a surname: a name by itself, or, where `loose`, a listed
    // surname that is an ordinary word too but no frequent one, no term and
    // no noun of an abstract kind ("Directie", "Planning").
    bool surname_here(std::size_t w, bool loose) const {
        if (w == NONE || s_.caps(w) || known_non_person(s_, w)) return false;
        if (rf_.has(w, RW_ROLE_WORD | RW_ROLE_ABBR | RW_FUNCTION | RW_LANGUAGE | RW_SPECIALTY | RW_ITEM_LABEL))
            return false;
        if (s_.ctx_has(w, CW_NOT_NAME)) return false;
        if (strong_name_word(s_, w)) return listed_name(s_, w) || !(ordinary_compound(s_, w) || people_word(w));
        if (listed_name(s_, w) && !s_.common(w) && !s_.lex_has(w, LEX_PLACE | LEX_MEDICAL_WORD)) return true;
        if (!loose || !s_.lex_has(w, LEX_SURNAME) || s_.lex_has(w, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD)) return false;
        return !(ends_with(s_, w, "ie") || ends_with(s_, w, "ing") || ends_with(s_, w, "heid") ||
                 ends_with(s_, w, "teit") || ends_with(s_, w, "schap"));
    }

    // A sentence or an item may open at capitalised word i.
    void at_item_start(std::size_t i) {
        if ((s_.inline_space(i + 1) || s_.ch(i + 1, U'-')) && s_.word(i + 2) && may_open_name(i))
            rule_speaker_opens_item(i);
    }

    // Word i may open a name: a particle, an Arabic prefix or a word that
    // can be part of a surname, and no role, label or other word of the
    // recall tables.
    bool may_open_name(std::size_t i) const {
        if (rf_[i] != 0 && !rf_.has(i, RW_MULTIPART)) return false;
        return s_.ctx_has(i, CW_INFIX) || rf_.has(i, RW_MULTIPART) || surname_word(s_, i) ||
               (s_.len(i) == 1 && s_.ch(i + 1, U'.'));
    }

    // A stop, a colon or a list mark and a space before token i: where a
    // sentence or an item may open (the rule asks more).
    bool after_stop_or_mark(std::size_t i) const {
        if (i < 2 || !s_.inline_space(i - 1, 3)) return false;
        const std::size_t p = i - 2;
        return s_.ch(p, U'.') || s_.ch(p, U':') || s_.ch(p, U';') || s_.ch(p, U'!') || s_.ch(p, U'?') ||
               s_.ch(p, U'-') || s_.ch(p, U'*') || s_.ch(p, U'\u2022') || s_.ch(p, U'\u2013') || s_.ch(p, U')');
    }

    // A comma closes a name of up to four parts from token i.
    bool comma_soon(std::size_t i) const {
        return s_.ch(i + 1, U',') || s_.ch(i + 3, U',') || s_.ch(i + 5, U',') || s_.ch(i + 7, U',');
    }

    // An unlisted word with the ending of a language or of the adjective
    // of a people ("Marokkaans", "Eritrese", "Tigrinisch").
    bool people_word(std::size_t w) const {
        for (std::string_view e : {"isch", "ische", "aans", "aanse", "ees", "ese", "ish"})
            if (ends_with(s_, w, e)) return true;
        return false;
    }

    // Token i opens an item: a line, a list mark at a line's start ("- ",
    // "* ", "2. ", "b) ").
    bool item_start(std::size_t i) const {
        if (s_.line_start(i)) return true;
        const std::size_t p = s_.prev(i);
        if (p == NONE) return true;
        if (s_.ch(p, U'-') || s_.ch(p, U'*') || s_.ch(p, U'\u2022') || s_.ch(p, U'\u2013')) return s_.line_start(p);
        if (!(s_.ch(p, U'.') || s_.ch(p, U')')) || p < 1) return false;
        const std::size_t q = p - 1;
        return (s_.number(q) || (s_.word(q) && s_.len(q) == 1)) && s_.line_start(q);
    }

    // "- Brandsema bespreekt de voortgang", "Van der Wal meldt dat ...".
    void rule_speaker_opens_item(std::size_t i) {
        const bool item = item_start(i);
        if (!item && !s_.sentence_start(i)) return;
        // Held by a find: only a place, at an item's start, may be taken.
        if (claimed_[i] && (!item || held(i))) return;
        // A role, a relation or a label opens no name ("Officier X meldt"):
        // the rules of the role took the name after it.
        if (rf_[i] != 0 && !rf_.has(i, RW_MULTIPART)) return;
        if (s_.ctx_has(i, CW_NOT_NAME) && !s_.ctx_has(i, CW_INFIX)) return;
        std::size_t e = name_chain(s_, rf_, i);
        // "- Van Zelhem meldt": capital particles before a place.
        const std::size_t inf = e == i && item && s_.ctx_has(i, CW_INFIX) ? parse_infixes(s_, i) : i;
        if (inf > i && s_.inline_space(inf) && s_.word(inf + 1) && s_.cap(inf + 1) && place_as_surname(inf + 1) &&
            !weak_particle(i))
            e = inf + 2;
        if (e == i || !s_.inline_space(e) || !s_.word(e + 1) || !s_.lower(e + 1)) return;
        // The verb first: most words after a name are none.
        if (!speech_verb(s_, e + 1)) return;
        const std::size_t w = surname_of(i, e);
        if (w == NONE || !(surname_here(w, item) || particle_surname(i, w) || (inf > i && w == inf + 1))) return;
        // A place taken as a person needs its particles ("- Ter Horst
        // meldt", not "- Utrecht meldt": the branch or the town).
        if (!add(__func__, i, e, w) && i < w) take_over(i, w, e, __func__, item && surname_particle(i));
    }

    // Capital particles before a listed surname, also one that is a
    // frequent word ("Van den Heuvel", "De Graaf", "Ter Horst").
    bool particle_surname(std::size_t a, std::size_t w) const {
        return a < w && s_.cap(a) && s_.ctx_has(a, CW_INFIX) && !weak_particle(a) && s_.lex_has(w, LEX_SURNAME) &&
               !s_.caps(w) && !s_.lex_has(w, LEX_MEDICAL_WORD) && !known_non_person(s_, w);
    }

    // The bracket at token open holds a role or relation alone, perhaps
    // with a word that qualifies it before and a specialty or a few words
    // in lower case after ("(SO)", "(maatschappelijk werker)", "(AIOS
    // interne)", "(HA, ...)").
    bool role_bracket(std::size_t open) const {
        std::size_t t = open + 1;
        // The qualifying word is no function word, particle or preposition
        // ("(bij moeder)" tells where someone stays).
        if (s_.word(t) && s_.lower(t) && s_.len(t) >= 5 && !s_.func(t) && !s_.ctx_has(t, CW_INFIX | CW_PLACE_PREP) &&
            !role_at(t) && s_.inline_space(t + 1) && role_at(t + 2))
            t += 2;
        if (!role_at_compound(t)) return false;
        ++t;
        for (int n = 0; n < 3; ++n) {
            if (s_.ch(t, U')') || s_.ch(t, U',') || s_.ch(t, U'/') || s_.ch(t, U';')) return true;
            if (!s_.inline_space(t) || !s_.word(t + 1) || !s_.lower(t + 1)) return false;
            t += 2;
        }
        return false;
    }
    // A role at token t, also at the end of a compound ("GZ-psycholoog",
    // "SEH-arts"); `t` moves to the compound's last part.
    bool role_at_compound(std::size_t& t) const {
        std::size_t u = t;
        while (s_.word(u) && s_.ch(u + 1, U'-') && s_.word(u + 2)) u += 2;
        if (!role_at(u) && !(u > t && role_at(t))) return false;
        t = u;
        return true;
    }
    bool role_at(std::size_t t) const {
        if (!s_.word(t)) return false;
        if (rf_.has(t, RW_ROLE_ABBR)) return s_.caps(t);
        return s_.ctx_has(t, CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION) || rf_.has(t, RW_ROLE_WORD);
    }

    // "Van Dijk (SO)", "Ter Horst (fysiotherapeut)", "Okonkwo (AIOS)".
    void rule_name_before_role_bracket(std::size_t w) {
        if (s_.len(w) < 2 || s_.ctx_has(w, CW_INFIX) || s_.caps(w)) return;
        if (!role_bracket(w + 2)) return;
        // Back over the particles before the surname ("Van der", "De",
        // "Ter"); the run opens with a capital, and not with a preposition
        // that opens a sentence ("Bij X (SO)").
        std::size_t a = w;
        for (int k = 0; k < 3 && a >= 2 && s_.inline_space(a - 1, 1) && s_.word(a - 2) && s_.ctx_has(a - 2, CW_INFIX);
             ++k)
            a -= 2;
        while (a < w && (!s_.cap(a) || weak_particle(a))) a += 2;
        const std::size_t e = w + 1;
        // A place preposition before it: "verhuisd naar Utrecht (HA ...)".
        const std::size_t p = s_.prev(a);
        if (p != NONE && s_.word(p) && s_.ctx_has(p, CW_PLACE_PREP)) return;
        // "3881 BE Putten (...)": a place after a postal code.
        if (p != NONE && s_.word(p) && s_.caps(p) && s_.len(p) == 2) {
            const std::size_t q = s_.prev(p);
            if (q != NONE && s_.number(q)) return;
        }
        // A given name or initials found before it: another rule's person.
        if (p != NONE && a >= 2 && s_.inline_space(a - 1) && name_cover_[a - 2] != 0) return;
        if (free(a, e)) {
            // At a line's start a word in no list may be a heading
            // ("Wondzorg (wondverpleegkundige): ...").
            const bool line = s_.line_start(a) || (p != NONE && !s_.word(p));
            const bool ok = (surname_here(w, true) && !(line && !listed_name(s_, w))) || particle_surname(a, w) ||
                            place_as_surname(w);
            if (ok) add(__func__, a, e, w);
            return;
        }
        take_over(a, w, e, __func__);
    }

    // Tokens [a, b) are particles and the spaces between them.
    bool particles_only(std::size_t a, std::size_t b) const {
        for (std::size_t t = a; t < b; ++t)
            if (s_.word(t) ? !(s_.ctx_has(t, CW_INFIX) || rf_.has(t, RW_MULTIPART)) : !s_.inline_space(t)) return false;
        return true;
    }

    // The end of capitalised word w and the capitalised parts joined to it
    // by hyphens ("Horst-Bakker").
    std::size_t joined_end(std::size_t w) const {
        std::size_t e = w + 1;
        while (s_.ch(e, U'-') && s_.word(e + 1) && s_.cap(e + 1)) e += 2;
        return e;
    }

    // A particle that opens a surname and no place's name: places open
    // with an article ("Den Haag", "De Bilt"), surnames with these too.
    bool surname_particle(std::size_t t) const {
        return s_.is(t, "van") || s_.is(t, "ter") || s_.is(t, "ten") || s_.is(t, "vanden") || s_.is(t, "vander");
    }

    // A particle that is first of all a preposition or an article.
    bool weak_particle(std::size_t t) const {
        return s_.is(t, "bij") || s_.is(t, "aan") || s_.is(t, "uit") || s_.is(t, "onder") || s_.is(t, "over") ||
               s_.is(t, "voor") || s_.is(t, "tot") || s_.is(t, "op") || s_.is(t, "in") || s_.is(t, "te") ||
               s_.is(t, "het") || s_.is(t, "t");
    }

    // A place alone before a role in brackets is a person ("Bunnik (SO)"),
    // where it is in no list of ordinary words.
    bool place_as_surname(std::size_t w) const {
        return s_.lex_has(w, LEX_PLACE) && !s_.lex_has(w, LEX_FREQUENT_WORD | LEX_COUNTRY) &&
               !(s_.common(w) && !s_.lex_has(w, LEX_SURNAME));
    }

    // The words [a, e) of a name, held by a place find or by a person find
    // of the surname w without its particles: one person find.
    // `places`: a place find may be taken too (else only a person find).
    void take_over(std::size_t a, std::size_t w, std::size_t e, const char* rule, bool places = true) {
        // A person find of the surname alone takes its particles or its
        // first part ("Ben" + "Haddou", "Ait" + "Taleb").
        if (name_cover_[w] != 0) {
            Candidate& c = out_[name_cover_[w] - 1];
            if (c.group != Group::names || c.end != s_.end_of(w) || c.start <= s_.start_of(a)) return;
            const std::size_t t = s_.doc.token_at(c.start);
            if (free(a, t) && particles_only(a, t)) {
                c.start = s_.start_of(a);
                c.rule = rule;
                cover(a, t, name_cover_[w] - 1);
                return;
            }
            // Else a place holds the particles too ("Ter Horst" beside
            // "Horst"): the place below.
        }
        if (!places) return;
        // A place find over the same words, or over the words after the
        // particles ("Ter Apel", "Den Helder", "Bunnik").
        for (std::size_t t = a; t <= w; t += 1) {
            const std::size_t c = place_starting_at(t);
            if (c == NONE) continue;
            Candidate& cand = out_[c];
            if (cand.end != s_.end_of(w) || !free(a, t)) return;
            cand.group = Group::names;
            cand.rule = rule;
            cand.start = s_.start_of(a);
            cover(a, e, c);
            found_.insert(s_.key(w));
            return;
        }
    }

    // The place find that starts at token t, or NONE; the index of the
    // place finds by their first token is made once, when first asked.
    std::size_t place_starting_at(std::size_t t) {
        if (!places_indexed_) {
            places_indexed_ = true;
            for (std::size_t c = 0; c < out_.size(); ++c)
                if (out_[c].group == Group::locations && out_[c].end > out_[c].start)
                    place_at_.emplace(s_.doc.token_at(out_[c].start), c);
        }
        const auto it = place_at_.find(t);
        return it == place_at_.end() ? NONE : it->second;
    }

    // "gesproken met de SO, Brandsema, over ..." (`after_role` is i: a role
    // and a comma before it), or at a line's start "Kolkhuis, specialist
    // ouderengeneeskunde", "Van der Wal, AIOS interne" (`after_role` is
    // NONE): a surname set beside its role by a comma.
    void rule_name_beside_role(std::size_t i, std::size_t after_role) {
        if (claimed_[i] || (rf_[i] != 0 && !rf_.has(i, RW_MULTIPART))) return;
        if (s_.ctx_has(i, CW_NOT_NAME) && !s_.ctx_has(i, CW_INFIX)) return;
        const std::size_t e = name_chain(s_, rf_, i);
        if (e == i) return;
        if (after_role != NONE) {
            // The apposition closes: a comma, a stop, a bracket or the line's end.
            if (!(e >= s_.size() || s_.ch(e, U',') || s_.ch(e, U'.') || s_.ch(e, U')') ||
                  (s_.doc.is_space(e) && (s_.shape(e) & SHAPE_NEWLINE))))
                return;
        } else {
            std::size_t r = e + 2;
            if (!s_.ch(e, U',') || !s_.inline_space(e + 1) || !role_at_compound(r)) return;
        }
        const std::size_t w = surname_of(i, e);
        if (w == NONE || !(surname_here(w, true) || particle_surname(i, w))) return;
        add(__func__, i, e, w);
    }

    // "Huisarts is Kolkhuis, tel. volgt", "De casemanager is X.": a role,
    // "is", "was" or "wordt", and a surname that ends the clause; verb p
    // stands before word i.
    void rule_name_after_role_copula(std::size_t i, std::size_t p) {
        if (!(s_.is(p, "is") || s_.is(p, "was") || s_.is(p, "wordt"))) return;
        if (p < 2 || !s_.inline_space(p - 1) || !role_at(p - 2) || !s_.lower(p)) return;
        if (claimed_[i] || (rf_[i] != 0 && !rf_.has(i, RW_MULTIPART))) return;
        const std::size_t e = name_chain(s_, rf_, i);
        if (e == i) return;
        if (!(e >= s_.size() || s_.ch(e, U',') || s_.ch(e, U'.') || s_.ch(e, U';') ||
              (s_.doc.is_space(e) && (s_.shape(e) & SHAPE_NEWLINE)) || (s_.inline_space(e) && s_.ch(e + 1, U'('))))
            return;
        const std::size_t w = surname_of(i, e);
        if (w == NONE || !(surname_here(w, true) || particle_surname(i, w))) return;
        add(__func__, i, e, w);
    }

    // "namens Lagendijk werd de afspraak verzet", "volgens Ter Horst is
    // ...", "aldus Van Dijk.": the one on whose behalf or in whose words.
    // After "volgens" and "aldus" the names recall took the plain forms;
    // here the surnames with capital particles, also where the places rule
    // took them.
    void rule_name_on_behalf(std::size_t i) {
        const std::size_t j = after_space(s_, i);
        if (j == NONE || !s_.word(j) || !s_.cap(j) || held(j)) return;
        const bool behalf = s_.is(i, "namens");
        std::size_t e = name_chain(s_, rf_, j);
        const std::size_t inf = s_.ctx_has(j, CW_INFIX) && !weak_particle(j) ? parse_infixes(s_, j) : j;
        if (inf > j && s_.inline_space(inf) && s_.word(inf + 1) && s_.cap(inf + 1) && (e == j || claimed_[j]))
            e = joined_end(inf + 1);
        if (e == j) return;
        const std::size_t w = surname_of(j, e);
        if (w == NONE) return;
        // Where the name plainly ends, a listed surname that is a word too.
        const bool ends = e >= s_.size() || !s_.inline_space(e) || (s_.word(e + 1) && s_.lower(e + 1));
        const bool particles = inf > j && particle_surname(j, w);
        const bool prefixed = rf_.has(j, RW_MULTIPART) && j < w && surname_here(w, false);
        if (!particles && !prefixed && !(behalf && surname_here(w, ends)) && !(inf > j && place_as_surname(w)))
            return;
        if (!add(__func__, j, e, w) && j < w) take_over(j, w, e, __func__, inf > j && surname_particle(j));
    }

    // The surnames found above, alone later in the text.
    void rule_role_names_again() {
        if (found_.empty()) return;
        for (const std::size_t i : capitalised_) {
            if (claimed_[i] || s_.caps(i) || s_.len(i) < 2) continue;
            if (s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) continue;
            if (found_.count(s_.key(i)) == 0) continue;
            add(__func__, i, i + 1, NONE);
        }
    }
};

}  // namespace

void find_names_roles(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const RecallTokens rf(s, st.recall.words);
    RoleNameRules rules(s, out, rf, st.recall);
    rules.run();
    rules.hand_over();
}

}  // namespace nimbrel::engine::dutch
