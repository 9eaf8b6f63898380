// Recall rules for names of persons, run after find_names. Each rule is one
// function named after the form it finds:
//
// - rule_role_surname: a surname alone after a role written short or a role
//   word ("SO Verhoeckx", "brigadier Van Zuylekom", "dokter Claeys"), also in
//   brackets ("HA (Drenthel, ...)");
// - rule_initials_signoff: initials alone after a sign-off label
//   ("Paraaf: J.v.D.");
// - rule_lowercase_staff_name: a given name in lower case in a staff slot,
//   also after "bij"
//   ("14:00 - maartje", "door floor (vpk)", "aan jorieke en wessel");
// - rule_action_item_name: a name heading an action item ("- Okonkwo: ...")
//   and the names in a cc line;
// - rule_name_of_any_origin: a given name and a surname where only one of
//   them is listed ("Zerihun Eijkelkamp", "Tang Xiulan");
// - rule_extend_multipart_surname: a found name followed by the rest of a
//   surname in several parts ("Al-Rashid", "Abu Samra", "Tjong A Hung");
// - rule_name_before_organisation: "dr. X van <organisation>": the name
//   without the organisation;
// - rule_reported_or_function_name: a name after "volgens" or a function
//   ("wethouder Brinkhorst");
// - rule_later_mentions: the surnames found by these rules, written alone
//   later in the text;
// - rule_unlisted_capital_name: a capitalised word inside a sentence that
//   is in no list at all (no ordinary word, drug, place or abbreviation),
//   with no title before it ("sprak met Wubbolding over ...");
// - rule_particle_joins_name: a particle written with a capital before a
//   name or, after a role or title, before a place taken alone ("dokter Van
//   de Walle", "SO Van Ommeren"): one person find;
// - rule_given_name_taken_as_place: a given name that is also a place
//   ("Ans", "Jo") where a person is meant: a role in brackets follows, it
//   heads an action item, or a surname found as a name follows, or a
//   double surname that no rule took with a listed surname in it ("Ans
//   Wolfkamp-Smits");
// - rule_person_context_over_place: any word taken for a place after a
//   title, courtesy word, relation or role ("dr. Zelhem", "collega Borne");
// - rule_role_specialty_surname, rule_compound_role_surname: a surname after
//   a role and a specialty, or after a role that ends a compound ("AIOS
//   cardiologie Brinkhove", "SEH-arts Kranenbroek");
// - rule_lowercase_name_in_shorthand: a given name in lower case as the
//   subject or after a preposition in a handover line ("08:00 overdracht.
//   femke heeft ...", "lijst ligt bij jeroen");
// - rule_surname_in_capitals_first: "ZWARTBERGEN, Femke", "KRANENBROEK, J.",
//   also when the surname is in no list, at a line start or after a label
//   (its colon, or a wide gap: "Naam      OKAFOR, Chidi Emeka"), or after
//   a title or courtesy word inside a line ("dhr. NSIMBA LUKUSA,
//   Didier").
// - rule_title_initials_surname_in_parts: after a title and initials the
//   whole surname in parts ("dr. K. Sem A Loy"), whatever found its parts;
// - rule_given_word_name_pair: a given name that is also an ordinary word,
//   inside a sentence, before a capitalised word in no list ("sprak met Iris
//   Zwartendijk", "van Thuishulp Noord, Roos Wilderink");
// - drop_non_persons: person finds that name nobody are dropped: languages
//   ("spreekt Tigrinya", "Amhaars als moedertaal"), lab terms before a short
//   value ("Kreat 171"), role abbreviations in capitals ("ANIOS"), and a
//   unit glued to a number read as an initial ("+0,8L. ANIOS"); a later
//   mention of a dropped word goes too.
// - rule_lowercase_name_pair: two given names in lower case in a list
//   ("floor / hidde", "joost en femke hebben ..."), and one after a
//   handover ("overdracht klaar, jildou");
// - rule_name_in_presence_phrase: a name after "in aanwezigheid van",
//   "in bijzijn van", "samen met", "besproken met", also where the places
//   rule took it;
// - rule_initials_prefixed_surname: initials before a surname with an
//   Arabic prefix joined by a hyphen ("H. Al-Zoubi", "N. Ben-Hamou");
// - rule_age_in_brackets_over_place: a word taken for a place followed by
//   an age in brackets is a person ("maatje Tobias (17 jaar)");
// - rule_speaker_before_quote: a surname before a colon and a quotation,
//   alone at the start of a sentence or after a given name found before
//   it ('Goossens: "..."', 'directeur Ilse Wuyts: "..."');
// - known_non_person: parties, clubs, companies and media written like a
//   surname ("Volgens Reuters", "tegen Vitesse") are no person for
//   rule_unlisted_capital_name, rule_reported_or_function_name and
//   rule_speaker_before_quote;
// rule_reported_or_function_name also, after a function, a surname that
// is an ordinary word or a street ("premier Visser zei"), also after
// particles in capitals, a place of one word and a double surname too
// ("wethouder Van der Linden", "minister De Jonge-Verbeek"), after "volgens" a
// listed surname that is a word, and after a compound that ends in a
// function ("Cultuurminister X"); news functions such as schepen, procureur
// and aanvoerder are in the word table, and so are the words for a family
// or a couple named by its surname ("de familie X", "het echtpaar De Y"). rule_person_context_over_place also
// takes a place listed as a surname after a function, after "volgens" or
// "aldus" before a verb or stop, and after a listed given name ("hoogleraar
// Ilse Bunnik"), and where a person find before ends in it ("Ilse Bunnik
// ... Bunnik wil"), not after a place preposition.
// rule_particle_joins_name also before the first part of a double surname
// whose later part was found ("schepen Van den Weerd-Snijders"), and at the start of a sentence where the same
// surname with its particle was named before ("Vanden Bossche' zaak");
// rule_name_before_organisation also after a double surname.
// - rule_name_before_title: a full name ends before "in" and a title with
//   a capital article ("X Y in De Standaard");
// - rule_given_name_takes_surname: a given name found alone takes the
//   surname after it ("Wout D'Hondt", "Henk Jan X", also "Inge O'Neill"
//   where "Neill" was found alone), and a surname found
//   alone the first part named before with it ("volgens Ait Taleb");
// - rule_salutation_outside_name: a greeting that opens a line stays
//   outside the name after it ("Beste Hidde," -> "Hidde");
// - rule_genitive_outside_name: a full name whose last word ends in "s"
//   before a word in lower case ends before that s where the surname
//   stands alone elsewhere in the text, which is a name there too ("Kees
//   Weerdenburgs plan ... Weerdenburg zei");
// rule_action_item_name also a surname with a capital particle that the
// places rule took ("- Ter Horst: ..."); drop_non_persons also a unit
// letter after a number before a lab term ("2,1 L. Ureum 9").
// rule_initials_signoff also takes the initials of a double surname
// ("E.B.-A."), of a double given name and a particle written short with
// the initial of the surname ("P.-J. v.d. B.");
// rule_reported_or_function_name also "Volgens X" at the start of a
// sentence before a verb in -t or -d; rule_action_item_name, under a
// heading such as "Actiepunten" up to an empty line, also a listed name that
// is a word ("- Honing:"), never a label ("- Allen:"); an action item that
// opens with the first part of a surname takes the rest ("- Abu Samra:").
// rule_initials_signoff also takes a label of a few words and a series of
// initials; rule_extend_multipart_surname also a surname whose first part
// ends a find ("S. Ould" + "Brahimi"); rule_action_item_name two names
// joined by "en".
// - rule_name_runs_on_after_trigger: after a title, a courtesy word or a
//   patient field, a name found in part runs on over initials, a joining
//   particle ("A", "Da", "Dos", "Ben") with its word and capitalised words
//   in no list ("mw. Wendelien R. Sam A Tjong", "dhr. Dos Reis Ferreira");
//   a given name found alone takes initials and a surname after it;
// - rule_given_name_before_initials: a given name or unlisted word before
//   initials and a surname found together ("Ilona D. Wapperom");
// - rule_given_name_after_surname: Flemish order, a given name after a
//   surname found after a trigger ("dokter Van Damme Griet");
// - rule_prefixed_surname_alone: a hyphenated Arabic surname after "bij",
//   "met", "door", "van", a role or a title ("besproken met El-Mansouri",
//   "dhr. Al-Khatib");
// - rule_lowercase_name_after_staff_label: "CS nacht: t. van der molen",
//   "CS dag hidde k.";
// - rule_call_name_in_brackets: an unlisted call name in brackets after a
//   person find ("dhr. Okafor (Obiora)").
// - rule_call_name_after_label: the same without quotes, a capitalised
//   word after such a label where the name plainly ends ("(roepnaam
//   Ben)", "ROEPNAAM JAAP");
// - rule_call_name_in_quotes: a word in quotes after a word that announces
//   a call name (call_name_words.inc), in brackets or not, with a colon or
//   a dot, in lower case too ('(roepnaam "Obi")', "bijnaam 'Mien'",
//   "roepnaam: 'kiki'"), or before a verb of calling ("door iedereen
//   'Kiki' genoemd"), or a name by itself alone in quotes in brackets
//   after a person find ('dhr. X ("Obi")').
// rule_lowercase_staff_name also after "over van", before a trainee or a
// shift in brackets ("(stagiair)", "(nacht)"), with one initial and its dot
// after the given name ("wubbo k."), or initials alone in lower case in a
// dated slot ("06:50 - r.v. (nachtdienst)"), and alone after a dash as a signature ("--
// marloes"), never before a slash and a term ("endo/exorotatie");
// rule_lowercase_name_in_shorthand also at a line start before a verb of
// reporting; drop_non_persons also a language after "Tolk:";
// rule_role_surname ends the name before a place found earlier.
// rule_role_surname also, in brackets after a role, a place that opens
// with "Van", "Ter" or "Ten" ("casemanager (Ter Horst)"); the staff label
// rule also takes a street or place word after particles ("w. ten brink").
// - rule_name_ends_before_language_or_place: a name of two words or more
//   that took a language, an abbreviation in capitals or a place as its
//   last word ends before it ("mw. Bos COPD", "dhr. Haile Tigrinya").
// - rule_lowercase_name_throughout: a given name in lower case found as a
//   name once is a name at its other places in lower case ("vraag
//   wubbo"); in a note with two such names or three finds in lower case (a
//   handover), any given name in lower case of four letters or more that
//   is no ordinary word, drug or abbreviation ("mirthe ziek gemeld"), with
//   one bare letter after it at a slot's end, with its dot ("notulen
//   mirthe k", "wubbo k. (SPV)"); a given name that a street or place list
//   holds too ("bente") counts where it was found as a name before;
// - rule_name_closes_entry: in a log, a given name in lower case alone at
//   the line's end after the stop, dash or slash that closes an entry
//   ("... terugbellen. bente", "... gegeten - joost", "... /joost",
//   "... gegeven (bente)"), where two
//   entries close so or the line is shorthand;
// - rule_staff_code_before_role: "ineke w (lwo)", "qrt (teamleider)";
// - rule_signature_codes: codes alone after "get.", "gez." or "paraaf"
//   ("get. wvb / hkl");
// - rule_lowercase_name_after_courtesy: in dictated text without
//   capitals, a name after a courtesy word, title, relation or role
//   ("meneer wolterink", "collega van der heijden", "mevrouw yasmina el
//   ouali", "dr. molenaar"); after particles the word is a listed surname
//   and an ordinary word only where the name plainly ends, never after a
//   preposition ("mw. op de gang");
// - rule_lowercase_signature: "met vriendelijke groet" and the name on
//   the next line in lower case ("h van dam");
// - rule_speaker_after_speech_verb: '"...," zegt X', "aldus X": a listed
//   name or a word in no list, also where an institution or a place in a
//   double surname took it;
// - rule_surname_joined_by_a: "Lo-A-Sjoe" wherever it stands;
// - rule_prefix_joins_name: "Al-" before a person find joins it ("dhr.
//   Al-Sayegh").
// rule_surname_in_capitals_first also takes a lone "A" between parts
// ("LIEM A FONG, Orlando R.") and takes the place of parts found alone;
// rule_cc_line also takes initials after a comma ("Tjon Pian Gi, W.;").
// - rule_lowercase_name_after_relation: a given name in lower case after a
//   relation word, a compound of given names anywhere, one that is also an
//   ordinary word where it plainly ends ("schoonzoon piet-hein", "zoon rein
//   belde");
// - rule_staff_of_shift: the given names in lower case after the hours of
//   a shift or its name and a colon, up to the line's end ("AVOND
//   15.00-23.00 maaike / renske", "Laat: ilse + tessa (stagiair)");
//   A given name that is a frequent word too ("mark") counts in the list
//   beside one that is none; the hours may end in a colon. Also after a
//   field of the staff on duty and its colon: a duty ("Triage:",
//   "Bezetting:", "permanentie:", staff_field_words.inc), a role ("vpk:"),
//   those present ("Aanwezig:") or a compound ending in a team, a shift
//   or a watch ("Nachtploeg:"); the list closes at a table's bar or before
//   the hours one of them stays ("jeltje tot 03:00"), and its first name may
//   have been found before; the names may be capitalised given names,
//   also those a street list or the ordinary words hold ("Triage: Bente,
//   Jeltje").
// - rule_lowercase_name_in_role_bracket: "(wessel, vpk)";
// - rule_given_name_heads_item: a given name opening a line or sentence
//   before a colon ("Marieke: heeft weinig eetlust"), also a word named as a person
//   elsewhere in the note. A clinical term that a list holds as a given
//   name ("edema") is never a name in lower case.
// - rule_form_field_name: a role or person field opening a line (also
//   after a word that qualifies it, or with its colon) and its value set
//   off by the spaces of a form ("Huisarts     Keunekamp,", "Behandelend
//   arts    X", "Mentor:      X"), with
//   the given names after a comma as one span ("Naam    KEUNEKAMP, Wessel").
// - rule_full_name_in_bracket: a given name (listed, or a short word) and
//   a surname alone in a bracket after a role or relation a few words
//   before ("maatschappelijk werker van het ziekenfonds (An Vrancken)");
// - rule_recurring_unlisted_name: a capitalised word in no list that
//   recurs and once stands where a person stands (after "met", "door",
//   "aan", "bij", "voor", a relation or a finite verb, before a verb of
//   speech) or was found as a person: a name at all its places, also at a
//   sentence start and before a colon.
// rule_lowercase_name_after_courtesy also takes, after particles, an
// ordinary word listed as a surname before a verb or participle
// ("arts-ass van kamp gebeld"); after a courtesy word, a title or a
// label's colon, initials in lower case and a surname ("mevrouw t.
// okkerse-de jong", "aan: r.j. van der kolk-smeenk"), and a compound whose
// later part opens with particles ("okkerse-de jong"); after a relation
// word alone "van" opens a surname only before a listed surname that is no
// word ("een man van woorden" names nobody).
// - rule_byline_initials: the writer's initials in a bracket alone on the
//   last line of a news text or piece ("(kvdm)"), not an agency in capitals.
// rule_particle_joins_name also after a function ("justitieminister Van
// Tielt"); rule_given_name_takes_surname also a listed given name that is
// no word before a surname found alone ("econoom Pieter" + "Wuyts");
// language_word also takes the adjectives of peoples ("Eritrese").
// - rule_lowercase_full_name_after_trigger: after a trigger or a field's
//   colon, a given name in lower case, also one that is an ordinary word,
//   with a surname in lower case that holds there ("triagist: fleur van
//   dijk (doktersass.)");
// - rule_lowercase_given_takes_surname: a given name in lower case found
//   alone takes the surname in lower case after it: a listed surname that
//   is no ordinary word anywhere; after two particles or an Arabic prefix
//   a listed surname or a word in no list where the name plainly ends (a
//   comma, bracket, stop or line end, an age, "geb", "voor" and a name);
//   an ordinary word or trade listed as a surname, after one particle or
//   none, only there and after a trigger ("moeder sanne kok", "partner tim
//   van 't veld voor ..."); parts joined by a lone "a" ("ha tjon a kiem").
//   A full name found so is one at its later places in the note.
// - rule_lowercase_prefixed_surname: a surname in lower case with an Arabic
//   prefix after "bij", "door", "met", "volgens" or a trigger ("hechten
//   door el idrissi"); after "al" and "ben" only a listed surname;
// - rule_lowercase_name_after_role: a given name in lower case after a role
//   word or a role cut short with a dot, as after a relation ("vk anouk",
//   "act.begel. wilma (...)", "doktersass. roos heeft ..."); a name also
//   ends before "van" or "bij" and an organisation ("vk merel van
//   verloskundigenpraktijk X").
// - rule_person_after_type_word: a role, a type of institution and a
//   person's name in one run, found as an institution ("verpleegkundig
//   specialist GGZ Marloes Hendriks"): the person; a type word before a
//   given name named as a person elsewhere ("School Noor") is no
//   institution either.
// - rule_names_after_plural_role: after the plural of a role, function or
//   relation, also of a compound ending in a role, a list of two names or
//   more, the last after "en", "&", "/" or "+" ("Agenten Bosman en El
//   Khatib", "de kinderartsen Verbeek en Okafor"), also in brackets, where
//   commas alone will do up to the close ("Agenten (X, Y)"), or after a
//   colon or in a table's next cell, where commas will do up to the
//   slot's end ("| agenten | X, Y |"), and before the plural role in
//   brackets ("X en Y (agenten)", "X, Y (agenten)"); a listed surname that
//   is a trade too counts ("Kok"), and given names in lower case
//   ("verpleegkundigen tessa en joris");
// - rule_short_given_name_after_relation: a capitalised word of two to four
//   letters after a family relation in lower case, also a word, an
//   abbreviation or a place ("zus An", "broer Jo"); no lab term or score;
// - rule_given_word_before_surname: a given name that is also a word, a
//   greeting or a place, or a short word, before a surname with a capital
//   particle or a surname that is no word ("An Van Damme", "Lieve De
//   Smet", "Jo Verbruggen"), not after a capitalised word, a function word
//   or a preposition of place, nor before more capitalised words;
// - rule_name_of_short_parts: a person find of one syllable of Chinese or
//   Vietnamese shape takes a capitalised part of one or two such syllables
//   right after or before it ("moeder Li Na", "Xiaoming Zhang");
// - rule_handover_to_list: the given names in lower case after "naar:" or
//   "aan:" in a handover ("van: sanne (vpk) -> naar: fleur, ibrahim");
// rule_role_surname's brackets also take a listed surname in lower case
// alone, after a role and "eigen" too ("ha eigen (verbrugge)").
// drop_non_persons also a word alone in brackets after a person that opens
// an institution named in the note ("Bosschaart (Antonius)" beside the
// "Antonius Ziekenhuis"); rule_call_name_in_brackets takes nothing after a
// person named with a role ("jobcoach X Y (Z)": where X Y works).
// rule_given_name_taken_as_place needs a bracket with a role alone ("Ans
// (vpk)", not "OCMW X (maatschappelijk assistent Y Z)"); a capitalised
// relation or role after an article is no trigger ("Huis van het Kind X");
// rule_role_surname takes no short word before a dot and a capital ("MMW
// Afd. Cardiologie"), rule_action_item_name no compound of ordinary
// words, rule_lowercase_staff_name no given name before a medical term or
// a long word in no list ("met hilaire adenopathie").
// drop_non_persons also the word after a role before a person named in
// brackets, where that person works ("dienstdoende HA X (dr. Y)"), and
// that word again after the role; rule_person_context_over_place leaves
// such a place a place ("huisarts Haaksbergen (dr. Y)"). rule_unlisted_capital_name
// takes nothing after "via", "per" or "middels" (the channel: "via X
// verstuurd"), nor a service or specialty written short ("Neuro belt",
// non_persons.inc).
// rule_initials_signoff also after a signature or a second check
// ("Handtekening klant: R.K.", "nagekeken W.B.").
// rule_lowercase_name_after_courtesy also takes, after an academic title,
// a listed surname that is a frequent word, a trade or a function ("dr.
// koning").
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/unicode.h"
#include "engine/recognizers/recall_rules.h"
#include "engine/recognizers/recall_words.h"

namespace nimbrel::engine::dutch {

void mark_tokens(const Scan& s, const std::vector<Candidate>& out, std::vector<std::uint8_t>& claimed, Group group,
                 std::vector<std::uint32_t>* cover, RecallMemo& memo) {
    std::size_t known = 0;
    if (memo.claimed.size() == s.size() + MARK_PAD && memo.claimed_finds <= out.size()) {
        claimed = std::move(memo.claimed);
        known = memo.claimed_finds;
    } else {
        claimed.assign(s.size() + MARK_PAD, 0);
    }
    memo.claimed.clear();
    memo.claimed_finds = 0;
    if (cover != nullptr) cover->assign(s.size() + MARK_PAD, 0);
    std::vector<std::uint32_t>& first = memo.find_tokens;
    first.resize(out.size(), NO_TOKEN);
    for (std::size_t c = 0; c < out.size(); ++c) {
        const Candidate& cand = out[c];
        if (cand.end <= cand.start) continue;
        if (c < known && (cover == nullptr || cand.group != group)) continue;
        std::size_t t = first[c];
        if (t == NO_TOKEN || s.start_of(t) != cand.start) {
            t = s.doc.token_at(cand.start);
            first[c] = static_cast<std::uint32_t>(t);
        }
        const bool mine = cover != nullptr && cand.group == group;
        const std::uint8_t bits = cand.group == Group::locations ? CLAIMED : CLAIMED | HELD;
        for (; t < s.size() && s.start_of(t) < cand.end; ++t) {
            claimed[t] |= bits;
            if (mine && (*cover)[t] == 0) (*cover)[t] = static_cast<std::uint32_t>(c + 1);
        }
    }
}

// A short word with a capital after its first letter ("MSc", "PhD").
bool inner_capital(const Scan& s, std::size_t w) {
    if (s.len(w) > 4) return false;
    for (std::size_t p = s.start_of(w) + 1; p < s.end_of(w); ++p)
        if (is_uppercase_letter(s.doc.text()[p])) return true;
    return false;
}

// A capitalised word that can be (part of) a surname after a clear trigger:
// listed as a name, or no ordinary word, place, drug or abbreviation.
bool surname_word(const Scan& s, std::size_t w) {
    if (!s.word(w) || !s.cap(w) || s.len(w) < 2) return false;
    if (s.ctx_has(w, CW_NOT_NAME) && !s.ctx_has(w, CW_INFIX)) return false;
    if (s.ch(w + 1, U'.') && w + 2 < s.size() && !s.doc.is_space(w + 2)) return false;  // "Geb.datum"
    const bool listed = s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME);
    if (s.lex_has(w, LEX_COUNTRY | LEX_INSTITUTION)) return false;
    if (s.ctx_has(w, CW_STREET_SUFFIX) && !s.lex_has(w, LEX_SURNAME)) return false;
    if (!listed && (s.lex_flags(w) & LEX_OTHER)) return false;
    if (s.lex_has(w, LEX_FREQUENT_WORD) && !s.lex_has(w, LEX_SURNAME)) return false;
    if (s.caps(w) && !(s.lex_has(w, LEX_SURNAME) && s.len(w) >= 3)) return false;
    if (!s.caps(w) && inner_capital(s, w)) return false;
    return true;
}

// A capitalised word that is a name by itself: listed as a name and no
// ordinary word, or in no list at all.
bool strong_name_word(const Scan& s, std::size_t w) {
    if (!surname_word(s, w) || s.caps(w)) return false;
    if (s.common(w) || s.ctx_has(w, CW_INFIX)) return false;
    return !(s.lex_flags(w) & LEX_OTHER);
}

bool listed_name(const Scan& s, std::size_t w) { return s.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME); }

// A party, club, company or medium written like a surname. Asked only where
// a rule is about to make a find.
bool known_non_person(const Scan& s, std::size_t w) {
    static const std::unordered_set<std::string> words = key_set(
#include "engine/lang/nl/non_persons.inc"
    );
    return s.word(w) && words.count(s.key(w)) != 0;
}

// A clinical term that a name list may hold as a given name ("edema").
// Asked only of words listed as given names.
bool clinical_term(const Scan& s, std::size_t w) {
    static const std::unordered_set<std::string> words = key_set(
#include "engine/lang/nl/clinical_terms.inc"
    );
    return s.word(w) && words.count(s.key(w)) != 0;
}

// The end of a hyphen compound of capitalised parts from word w
// ("Smeets-Dijkman", "Al-Rashid").
std::size_t hyphen_end(const Scan& s, std::size_t w) {
    std::size_t e = w + 1;
    for (;;) {
        if (!s.ch(e, U'-') || !s.word(e + 1) || !s.cap(e + 1) || s.ctx_has(e + 1, CW_INST_COMPOUND)) break;
        if (s.len(e + 1) > 1) {
            e += 2;
            continue;
        }
        // "Tjin-A-Fo", "Lo-A-Kwie": a lone "A" between two parts.
        if (s.is(e + 1, "a") && s.ch(e + 2, U'-') && s.word(e + 3) && s.cap(e + 3) && s.len(e + 3) > 1) {
            e += 4;
            continue;
        }
        break;
    }
    return e;
}

// The first part of a surname in several parts, written with a capital.
bool multipart_prefix(const Scan& s, const RecallTokens& rf, std::size_t w) { return rf.has(w, RW_MULTIPART) && s.cap(w); }

// One part of a name at token j: [infixes] word[-compound], or a prefix
// with its surname ("Al-Rashid", "Abu Samra"), and the "A" of surnames such
// as "Tjong A Hung". Returns the end, or j when there is none.
std::size_t unit_end(const Scan& s, const RecallTokens& rf, std::size_t j, bool* infix) {
    *infix = false;
    std::size_t w = j;
    if (multipart_prefix(s, rf, j)) {
        if (s.ch(j + 1, U'-') && surname_word(s, j + 2)) return hyphen_end(s, j + 2);
        if (s.inline_space(j + 1) && surname_word(s, j + 2) && !s.ctx_has(j + 2, CW_INFIX)) {
            *infix = true;
            return hyphen_end(s, j + 2);
        }
    }
    // "Lo-A-Kwie": parts joined by "-A-" make a surname, whatever words
    // the parts are.
    if (s.word(j) && s.cap(j) && s.ch(j + 1, U'-') && s.word(j + 2) && s.len(j + 2) == 1 &&
        s.is(j + 2, "a") && s.cap(j + 2) && s.ch(j + 3, U'-')) {
        const std::size_t e = hyphen_end(s, j);
        if (e > j + 3) return e;
    }
    const std::size_t inf = parse_infixes(s, j);
    if (inf > j) {
        if (!s.inline_space(inf)) return j;
        w = inf + 1;
        *infix = true;
        // "te" and "in" are first of all prepositions.
        if (inf == j + 1 && (s.is(j, "te") || s.is(j, "in") || s.is(j, "op") || s.is(j, "aan"))) return j;
    }
    if (!surname_word(s, w)) return j;
    if (s.ctx_has(w, CW_INFIX) && !s.lex_has(w, LEX_SURNAME)) return j;
    std::size_t e = hyphen_end(s, w);
    // A compound with a lower-case tail is a term ("Tromp-test").
    if (s.ch(e, U'-') && s.word(e + 1) && !s.cap(e + 1)) return j;
    // "Tjong A Hung": a lone capital A between two name words.
    if (s.inline_space(e) && s.word(e + 1) && s.len(e + 1) == 1 && s.is(e + 1, "a") && s.cap(e + 1) &&
        s.inline_space(e + 2) && surname_word(s, e + 3) && !s.common(e + 3))
        e = hyphen_end(s, e + 3);
    return e;
}

// Initials written without dots before a surname ("Jw", "HJ"): two or
// three letters, the first a capital, no vowel among them.
std::size_t undotted_initials(const Scan& s, const RecallTokens& rf, std::size_t j) {
    if (!s.word(j) || !s.cap(j) || s.len(j) < 2 || s.len(j) > 3 || !s.inline_space(j + 1)) return j;
    for (std::size_t q = s.start_of(j); q < s.end_of(j); ++q) {
        const char32_t c = ascii_lower(s.doc.text()[q]);
        if (c < 'a' || c > 'z' || c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y') return j;
    }
    bool infix = false;
    return unit_end(s, rf, j + 2, &infix) > j + 2 ? j + 1 : j;
}

// A name after a trigger at token j: optional initials, then up to three
// parts; returns the end or j.
std::size_t name_chain(const Scan& s, const RecallTokens& rf, std::size_t j) {
    std::size_t pos = j;
    std::size_t ie = parse_initials(s, j);
    if (ie == j) ie = undotted_initials(s, rf, j);
    const bool initials = ie > j;
    if (initials) {
        if (!s.inline_space(ie)) return j;
        pos = ie + 1;
    }
    std::size_t end = j;
    for (int n = 0; n < 3; ++n) {
        bool infix = false;
        const std::size_t u = unit_end(s, rf, pos, &infix);
        if (u == pos) break;
        end = u;
        if (infix || initials || !s.inline_space(end)) break;
        pos = end + 1;
    }
    return end;
}

// Initials alone at token j ("K.v.B.", "T.S.", "P.-J."): two or more
// letters each with a dot, the first and last in capitals; returns the end
// or j.
std::size_t initials_only(const Scan& s, std::size_t j) {
    std::size_t p = j;
    int letters = 0;
    while (s.word(p) && s.len(p) <= 2 && s.ch(p + 1, U'.')) {
        ++letters;
        p += 2;
        // "P.-J.": the initials of a double given name.
        if (s.ch(p, U'-') && s.word(p + 1) && s.cap(p + 1) && s.len(p + 1) <= 2 && s.ch(p + 2, U'.') && letters == 1)
            ++p;
    }
    if (letters < 2 || !s.cap(j) || !s.cap(p - 2)) return j;
    if (s.word(p)) return j;  // glued to more text
    // "E.B.-A.", "J.v.d.M.-K.": the initials of a double surname.
    if (s.ch(p, U'-') && s.word(p + 1) && s.cap(p + 1)) {
        std::size_t q = p + 1;
        while (s.word(q) && s.len(q) <= 2 && s.ch(q + 1, U'.')) q += 2;
        if (q > p + 1 && s.cap(q - 2) && !s.word(q)) return q;
    }
    return p;
}

// The token after an inline space after i, on the same line.
std::size_t after_space(const Scan& s, std::size_t i) { return s.inline_space(i + 1, 3) ? i + 2 : NONE; }

namespace {

// The tokens inside the institutions found before: their ranges, joined
// where they meet and kept in order, asked by a binary search instead of a
// byte per token. Tokens taken from an institution later are kept apart
// (a rule rarely does so). Any token may be asked, also past the text.
class InstitutionTokens {
public:
    void assign(const std::vector<TokenRange>& ranges, std::size_t n_tok) {
        ranges_.clear();
        for (TokenRange r : ranges) {
            r.second = std::min(r.second, n_tok);
            if (r.first < r.second) ranges_.push_back(r);
        }
        std::sort(ranges_.begin(), ranges_.end());
        std::size_t m = 0;
        for (const TokenRange& r : ranges_) {
            if (m > 0 && r.first <= ranges_[m - 1].second)
                ranges_[m - 1].second = std::max(ranges_[m - 1].second, r.second);
            else
                ranges_[m++] = r;
        }
        ranges_.resize(m);
    }
    bool has(std::size_t t) const {
        const auto it = std::upper_bound(ranges_.begin(), ranges_.end(), t,
                                         [](std::size_t v, const TokenRange& r) { return v < r.first; });
        if (it == ranges_.begin() || t >= std::prev(it)->second) return false;
        for (const TokenRange& d : dropped_)
            if (t >= d.first && t < d.second) return false;
        return true;
    }
    // Tokens [a, b) are no longer inside an institution.
    void drop(std::size_t a, std::size_t b) { dropped_.emplace_back(a, b); }

private:
    std::vector<TokenRange> ranges_;   // disjoint, in order
    std::vector<TokenRange> dropped_;
};

class NameRules {
    // What word i alone lets through, decided once per distinct word
    // (word_gate): each bit is a condition that the dispatch of some rules,
    // or a rule's first test, asks of the word itself, so that a word
    // without it skips those tests of its neighbours.
    enum WordGate : std::uint32_t {
        WG_VAN = 1u << 0,                   // "van"
        WG_IN = 1u << 1,                    // "in"
        WG_CALL_LABEL = 1u << 2,            // call_name_word() is 2
        WG_CALL_VERB = 1u << 3,             // call_name_word() is 1
        WG_ROLE_OR_LABEL = 1u << 4,         // any rule of at_role_or_label()
        WG_ROLE_CONTEXT = 1u << 5,          // a role, relation or label word
        WG_SIGNOFF = 1u << 6,               // ends in "paraaf"
        WG_FUNCTION_COMPOUND = 1u << 7,     // in no recall list, long, ends in a function
        WG_SIGNATURE = 1u << 8,             // "get", "gez", or "paraaf" as a sign-off
        WG_ROLE_BEFORE_NAME = 1u << 9,      // a relation or role word
        WG_PLURAL_SHAPE = 1u << 10,         // five letters or more ending in n or s, no function word
        WG_COURTESY = 1u << 11,             // a title, courtesy, role, relation or label word
        WG_GREETING_WORD = 1u << 12,        // "groet", "groeten"
        WG_STRONG_NAME = 1u << 13,          // strong_name_word() by its flags and length
        WG_GIVEN_WORD = 1u << 14,           // a given name that is a word too
        WG_UNLISTED = 1u << 15,             // in no list, three letters or more
        WG_SHORT_GIVEN = 1u << 16,          // rule_short_given_name_after_relation() by its flags
        WG_GIVEN_BEFORE_SURNAME = 1u << 17, // rule_given_word_before_surname() by its flags
        WG_LOWER_NAME = 1u << 18,           // listed as a given name, three letters or more
        WG_LOWER_GIVEN = 1u << 19,          // lowercase_given() by its flags, written in lower case
        WG_DONE = 1u << 31,                 // the entry is filled
    };
    // Word i as the walk meets it: its gate bits, and whether an inline
    // space of one character and a word stand before it and after it, where
    // no rule that needs a mark on that side can start.
    struct At {
        std::uint32_t gate;
        bool quiet_before, quiet_after;
    };

public:
    NameRules(const Scan& s, std::vector<Candidate>& out, const RecallTokens& rf, RecallMemo& memo, bool plain)
        : s_(s), out_(out), rf_(rf), first_token_(memo.find_tokens), plain_(plain), gates_(s.word_ids(), 0) {
        // Which tokens earlier finds hold, and the first person find over
        // each token: joins look there instead of walking all finds.
        mark_tokens(s_, out_, claimed_, Group::names, &name_cover_, memo);
    }

    void run() {
        // The rules start at words; the tokens between two words only
        // matter inside a list of action items, which an empty line ends.
        std::size_t from = 0;  // the first token not yet walked
        for (const std::uint32_t w : s_.word_tokens()) {
            const std::size_t i = w;
            if (action_list_) end_action_list_before(from, i);
            from = i + 1;
            const std::uint32_t rf = rf_[i];
            if ((action_list_ || (rf & RW_ITEM_HEAD)) && s_.line_start(i))
                action_list_ = (rf & RW_ITEM_HEAD) != 0 && s_.cap(i);
            const At at = at_word(i);
            if ((at.gate & WG_VAN) && s_.is(i, "van")) vans_.push_back(i);
            if (!at.quiet_before && opening_quote(i - 1)) rule_call_name_in_quotes(i);
            else if ((at.gate & WG_IN) && s_.is(i, "in") && claimed_[i]) ins_.push_back(i);
            if ((at.gate & WG_CALL_LABEL) && capital_after_label(i)) rule_call_name_after_label(i);
            if (at.gate & WG_ROLE_OR_LABEL) at_role_or_label(i, rf, at.gate);
            // The shapes around a word are tested before its flags: most
            // words are looked up by no rule.
            const bool bracket_after = !at.quiet_after && s_.inline_space(i + 1, 3) && s_.ch(i + 2, U'(');
            if (bracket_after && (s_.ctx_has(i, CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION) || own_role_before(i)))
                rule_role_in_brackets(i);
            at_role_before_name(i, rf, at);
            if ((at.gate & WG_PLURAL_SHAPE) && plural_role_slot(i) && plural_role(i)) rule_names_after_plural_role(i);
            if (!s_.cap(i)) at_lower_case_word(i, rf, bracket_after, at);
            else at_capitalised_word(i, at);
        }
        rule_given_name_taken_as_place();
        rule_person_after_type_word();
        rule_age_in_brackets_over_place();
        rule_person_context_over_place();
        rule_particle_joins_name();
        rule_extend_multipart_surname();
        rule_title_initials_surname_in_parts();
        rule_name_before_organisation();
        rule_name_before_title();
        rule_given_name_takes_surname();
        at_person_finds();
        rule_later_mentions();
        rule_recurring_unlisted_name();
        rule_name_closes_entry();
        rule_lowercase_name_throughout();
        rule_lowercase_given_takes_surname();
        rule_salutation_outside_name();
        rule_genitive_outside_name();
        drop_non_persons();
    }

    // "zus annemiek", "vpk annemiek", "act.begel. jolanda": after a
    // relation or a role word, or a role written short with a dot, a given
    // name in lower case.
    void at_role_before_name(std::size_t i, std::uint32_t rf, const At& at) {
        if ((at.gate & WG_ROLE_BEFORE_NAME) && s_.inline_space(i + 1) && s_.lower(i + 2) &&
            s_.ctx_has(i, CW_RELATION))
            rule_lowercase_name_after_relation(i);
        else if ((at.gate & WG_ROLE_BEFORE_NAME) && s_.inline_space(i + 1) && s_.lower(i + 2) &&
                 (s_.ctx_has(i, CW_ROLE | CW_ROLE_SUFFIX) || (rf & RW_ROLE_WORD)))
            rule_lowercase_name_after_role(i + 2, false);
        else if (!at.quiet_after && s_.ch(i + 1, U'.') && s_.inline_space(i + 2) && s_.lower(i + 3) &&
                 s_.len(i) >= 4 && abbreviated_role(i))
            rule_lowercase_name_after_role(i + 3, true);
    }

    // Word i of five letters or more may head a list of names as a plural
    // role: a capital, a bracket, a bar or a given name after it, a colon,
    // or a bracket around it.
    bool plural_role_slot(std::size_t i) const {
        return s_.len(i) >= 5 &&
               ((s_.inline_space(i + 1, 8) && (s_.cap(i + 2) || s_.ch(i + 2, U'(') || s_.ch(i + 2, U'|') ||
                                               (s_.lower(i + 2) && s_.lex_has(i + 2, LEX_FIRST_NAME)))) ||
                (s_.ch(i + 1, U':') && s_.inline_space(i + 2)) || (s_.ch(i - 1, U'(') && s_.ch(i + 1, U')')));
    }

    // The rules that start at a role, a sign-off label, a reporting verb or
    // a cc line; `gate` holds the word's gate bits (word_gate).
    void at_role_or_label(std::size_t i, std::uint32_t rf, std::uint32_t gate) {
        if (rf & (RW_ROLE_ABBR | RW_ROLE_WORD)) rule_role_surname(i, rf);
        else if ((gate & WG_ROLE_CONTEXT) && s_.ch(i + 1, U':') && s_.ctx_has(i, CW_ROLE | CW_LABEL))
            rule_role_surname(i, RW_ROLE_WORD);
        else if ((gate & WG_ROLE_CONTEXT) && !s_.inline_space(i + 1) && s_.cap(i + 2) &&
                 s_.inline_space(i + 1, FORM_GAP) && s_.ctx_has(i, CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION | CW_LABEL) &&
                 !s_.func(i) && field_opens_line(i))
            rule_form_field_name(i);
        else if ((gate & WG_ROLE_CONTEXT) && i >= 1 && s_.ch(i - 1, U'-') && s_.ctx_has(i, CW_ROLE | CW_ROLE_SUFFIX))
            rule_compound_role_surname(i);
        else if ((gate & WG_ROLE_CONTEXT) && s_.inline_space(i + 1) && s_.lower(i + 2) &&
                 s_.ctx_has(i, CW_ROLE | CW_ROLE_SUFFIX))
            rule_role_specialty_surname(i + 2);
        if ((rf & RW_SIGNOFF) || ((gate & WG_SIGNOFF) && s_.ch(i + 1, U':') && ends_with(s_, i, "paraaf", 1)))
            rule_initials_signoff(i);
        if (rf & (RW_SPEECH | RW_FUNCTION)) rule_reported_or_function_name(i, rf);
        else if ((gate & WG_FUNCTION_COMPOUND) && rf == 0 && s_.len(i) > 8 && s_.inline_space(i + 1) &&
                 s_.cap(i + 2) && function_compound(i))
            rule_reported_or_function_name(i, RW_FUNCTION);
        if (rf & RW_CC) rule_cc_line(i);
        if (((rf & RW_ROLE_ABBR) && s_.caps(i)) || (rf & RW_SHORTHAND)) rule_lowercase_name_after_staff_label(i);
        if (rf & RW_PRESENCE) rule_name_in_presence_phrase(i);
        if ((gate & WG_SIGNATURE) && ((s_.len(i) == 3 && s_.ch(i + 1, U'.') && (s_.is(i, "get") || s_.is(i, "gez"))) ||
                                      ((rf & RW_SIGNOFF) && s_.is(i, "paraaf"))))
            rule_signature_codes(i);
        if ((rf & (RW_SPEECH | RW_FINITE_VERB)) && speech_verb_after_quote(i)) rule_speaker_after_speech_verb(i);
    }

    // "zegt", "vertelt" after the comma or quotation mark that closes a
    // quotation: '"...," zegt X'.
    bool speech_verb_after_quote(std::size_t i) const {
        if (s_.len(i) == 5 && s_.is(i, "aldus")) return true;
        if (s_.len(i) < 3 || s_.len(i) > 9 || i < 2 || !s_.inline_space(i - 1)) return false;
        const std::size_t at = s_.start_of(i - 1);
        if (at == 0) return false;
        const char32_t q = s_.doc.text()[at - 1];
        if (!(q == U'"' || q == U',' || q == U'\u201D' || q == U'\'' || q == U'\u2019')) return false;
        return s_.is(i, "zegt") || s_.is(i, "zei") || s_.is(i, "vertelt") || s_.is(i, "vertelde") ||
               s_.is(i, "aldus") || s_.is(i, "antwoordt") || s_.is(i, "roept");
    }

    // The rules for a given name written in lower case; `at` tells which
    // of them the word and the marks around it let through.
    void at_lower_case_word(std::size_t i, std::uint32_t rf, bool bracket_after, const At& at) {
        if (bracket_after) rule_staff_code_before_role(i);
        if (!at.quiet_before && s_.ch(i - 1, U'(')) {
            rule_lowercase_name_in_role_bracket(i);
            rule_byline_initials(i);
        }
        if (!at.quiet_before && after_shift_head(i)) rule_staff_of_shift(i);
        if ((at.gate & WG_COURTESY) && courtesy_before_name(i, rf)) rule_lowercase_name_after_courtesy(i);
        if ((at.gate & WG_GREETING_WORD) && (s_.len(i) == 5 || s_.len(i) == 6) &&
            (s_.is(i, "groet") || s_.is(i, "groeten")))
            rule_lowercase_signature(i);
        if (!at.quiet_before && (at.gate & WG_LOWER_NAME)) note_closing_name(i);
        if ((rf & RW_MULTIPART) && !claimed_[i]) rule_lowercase_prefixed_surname(i);
        if (!at.quiet_before && i >= 3 && s_.inline_space(i - 1, 3) && s_.ch(i - 2, U':') &&
            (s_.is(i - 3, "naar") || s_.is(i - 3, "aan")))
            rule_handover_to_list(i);
        if ((rf & RW_STAFF_PREP) || bracket_after ||
            (!at.quiet_before && i >= 2 && s_.inline_space(i - 1) && (s_.ch(i - 2, U'-') || s_.ch(i - 2, U'\u2013'))))
            rule_lowercase_staff_name(i, rf);
        else if ((at.gate & WG_VAN) && s_.len(i) == 3 && s_.is(i, "van") && takes_over_before(i))
            rule_lowercase_staff_name(i, RW_STAFF_PREP);
        // The two rules left both want a given name in lower case
        // (lowercase_given()), which most words are not.
        if (!(at.gate & WG_LOWER_GIVEN)) return;
        // Only before a verb or "en", after a preposition, or before a
        // colon: the flags of the words around tell.
        const std::uint32_t around = rf_[i + 2] | rf_[i - 2];
        if ((around & (RW_FINITE_VERB | RW_NAME_PREP)) || (!at.quiet_after && s_.ch(i + 1, U':')))
            if (!claimed_[i] && s_.len(i) >= 3) rule_lowercase_name_in_shorthand(i);
        // A list mark after it ("/", "&", "en"), or a handover word and a
        // comma or colon before it.
        if (s_.len(i) >= 3 && !claimed_[i]) {
            const std::size_t k = s_.inline_space(i + 1, 3) ? i + 2 : i + 1;
            const bool list = s_.ch(k, U'/') || s_.ch(k, U'&') || (rf_.has(k, RW_NAME_PREP) && s_.is(k, "en"));
            if (list || (!at.quiet_before && after_handover(i))) rule_lowercase_name_pair(i, list);
        }
    }

    // A word in lower case after word i, or a dot and a space ("dr. x"):
    // word i is a title, a courtesy word, a role or relation word, or a
    // label or role before a colon.
    bool courtesy_before_name(std::size_t i, std::uint32_t rf) const {
        if (s_.ch(i + 1, U'.')) return s_.ctx_has(i, CW_TITLE);
        if (s_.ch(i + 1, U':')) return s_.inline_space(i + 2) && s_.lower(i + 3) && s_.ctx_has(i, CW_LABEL | CW_ROLE);
        return s_.inline_space(i + 1) && s_.word(i + 2) && !s_.cap(i + 2) &&
               ((rf & RW_ROLE_WORD) || s_.ctx_has(i, CW_TITLE | CW_COURTESY | CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION));
    }

    // Alone at the line's end after the stop, dash or slash that closes an
    // entry, or in brackets at its end ("... advies gegeven (bente)"): word
    // i is kept for rule_name_closes_entry. (The marks around it first:
    // they turn nearly every word away.)
    void note_closing_name(std::size_t i) {
        if (i >= 2 && !s_.word(i - 2) &&
            (s_.ch(i - 1, U'/') || (s_.inline_space(i - 1) && (s_.ch(i - 2, U'.') || s_.ch(i - 2, U'-') ||
                                                               s_.ch(i - 2, U'/') || s_.ch(i - 2, U'\u2013')))) &&
            s_.len(i) >= 3 && entry_closes_after(i))
            closing_names_.push_back(i);
        else if (i >= 2 && s_.ch(i - 1, U'(') && s_.ch(i + 1, U')') && s_.len(i) >= 3 && entry_closes_after(i + 1))
            closing_names_.push_back(i);
    }

    // Word i follows the hours of a shift or its name and a colon; the
    // first name may have been found as a person already, the rest of the
    // list not.
    bool after_shift_head(std::size_t i) const {
        return (s_.number(i - 2) || s_.ch(i - 2, U':')) && i >= 2 && (!claimed_[i] || name_cover_[i] != 0) &&
               s_.doc.is_space(i - 1) &&
               (s_.number(i - 2) ? time_range_ends_at(i - 2)
                                 : (s_.word(i - 3) ? staff_field(i - 3) : time_range_ends_at(i - 3)));
    }

    // "neemt over van", "overgenomen van", "overname van": a handover word
    // before "van" at token i.
    bool takes_over_before(std::size_t i) const {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || !s_.inline_space(i - 1)) return false;
        return s_.is(p, "over") || s_.is(p, "overgenomen") || s_.is(p, "overname") || s_.is(p, "overgedragen");
    }

    // "overdracht klaar, X", "overdracht: X": the word before the comma or
    // colon before token i is a handover word, or "klaar" after one.
    bool after_handover(std::size_t i) const {
        std::size_t p = i >= 1 && s_.doc.is_space(i - 1) ? i - 2 : i - 1;
        if (i < 2 || p >= i || !(s_.ch(p, U',') || s_.ch(p, U':')) || p < 1) return false;
        const std::size_t w = s_.prev(p);
        if (w == NONE || !s_.word(w)) return false;
        if (rf_.has(w, RW_SHORTHAND)) return s_.is(w, "overdracht");
        if (!(s_.is(w, "klaar") || s_.is(w, "gedaan") || s_.is(w, "gegeven"))) return false;
        const std::size_t v = s_.prev(w);
        return v != NONE && s_.word(v) && rf_.has(v, RW_SHORTHAND) && s_.is(v, "overdracht");
    }

    // The rules that start at a capitalised word.
    void at_capitalised_word(std::size_t i, const At& at) {
        capitalised_.push_back(static_cast<std::uint32_t>(i));
        if (s_.len(i) == 1 && s_.is(i, "a")) lone_a_.push_back(i);
        if (surname_in_capitals_slot(i, at)) rule_surname_in_capitals_first(i);
        // The item's mark before the space, the one the rule asks first
        // (a space there leaves it to the rule).
        if (!at.quiet_before && i >= 2 && s_.inline_space(i - 1, 3) &&
            (s_.ch(i - 2, U'-') || s_.ch(i - 2, U'\u2022') || s_.ch(i - 2, U'*') || s_.space(i - 2)))
            rule_action_item_name(i);
        if ((at.gate & WG_SHORT_GIVEN) && i >= 2 && s_.len(i) <= 4 && !s_.caps(i) && s_.inline_space(i - 1) &&
            s_.lower(i - 2) && s_.ctx_has(i - 2, CW_RELATION))
            rule_short_given_name_after_relation(i);
        if ((at.gate & WG_GIVEN_BEFORE_SURNAME) && s_.inline_space(i + 1) && s_.cap(i + 2) && !s_.caps(i) &&
            (s_.len(i) <= 3 || s_.lex_has(i, LEX_FIRST_NAME)))
            rule_given_word_before_surname(i);
        if ((at.gate & (WG_STRONG_NAME | WG_GIVEN_WORD)) && s_.inline_space(i + 1)) {
            if (at.gate & WG_STRONG_NAME) rule_name_of_any_origin(i);
            if ((at.gate & WG_GIVEN_WORD) && s_.word(i + 2) && s_.cap(i + 2) && !claimed_[i] &&
                s_.lex_has(i, LEX_FIRST_NAME) && (s_.common(i) || s_.func(i)))
                rule_given_word_name_pair(i);
        }
        if (!at.quiet_after && s_.ch(i + 1, U'-')) at_capitalised_word_before_hyphen(i);
        // Kept for the passes after the walk: a greeting that opens a line,
        // a word before a bracket and a number.
        if (!at.quiet_before && s_.ctx_has(i, CW_GREETING) && s_.line_start(i)) greetings_.push_back(i);
        if (!at.quiet_after) at_capitalised_word_before_mark(i);
        if (!at.quiet_before && s_.ch(i - 1, U'(')) {
            rule_full_name_in_bracket(i);
            rule_byline_initials(i);
        }
        if ((at.gate & WG_UNLISTED) && !claimed_[i]) rule_unlisted_capital_name(i);
        // "Triage: Bente (B. V.), Jeltje": the staff of a shift capitalised.
        if (!at.quiet_before && s_.lex_has(i, LEX_FIRST_NAME) && after_shift_head(i)) rule_staff_of_shift(i);
    }

    // Capitalised word i at a line start, after a label's colon, or after
    // a label and a wide gap ("Naam        HOEKSTRA, ..."), or after a
    // title or courtesy word ("dhr. NSIMBA LUKUSA, Didier"), in capitals.
    // After a space and a word only the title or courtesy word counts.
    bool surname_in_capitals_slot(std::size_t i, const At& at) const {
        if (at.quiet_before && !s_.ctx_has(i - 2, CW_TITLE | CW_COURTESY)) return false;
        return s_.caps(i) &&
               (s_.line_start(i) || (i >= 2 && s_.ch(i - 2, U':')) ||
                (i >= 2 && s_.space(i - 1) && s_.len(i - 1) >= 2 && s_.ctx_has(i - 2, CW_LABEL) &&
                 s_.line_start(i - 2)) ||
                (i >= 3 && s_.inline_space(i - 1) &&
                 (s_.ch(i - 2, U'.') ? s_.ctx_has(i - 3, CW_TITLE) : s_.ctx_has(i - 2, CW_TITLE | CW_COURTESY))));
    }

    // The rules of a capitalised word i before a hyphen.
    void at_capitalised_word_before_hyphen(std::size_t i) {
        if (s_.ch(i + 1, U'-') && s_.ch(i + 3, U'-') && s_.len(i + 2) == 1) rule_surname_joined_by_a(i);
        if (s_.ch(i + 1, U'-') && rf_.has(i, RW_MULTIPART)) {
            rule_initials_prefixed_surname(i);
            if (!claimed_[i]) rule_prefixed_surname_alone(i);
        }
    }

    // The rules of a capitalised word i that a bracket or a colon after it
    // opens; a word before a bracket and a number is kept for the passes
    // after the walk.
    void at_capitalised_word_before_mark(std::size_t i) {
        if (s_.inline_space(i + 1) && s_.ch(i + 2, U'(') && s_.number(i + 3)) before_bracket_.push_back(i);
        if (s_.ch(i + 1, U':') && quote_after(i + 1)) rule_speaker_before_quote(i);
        else if ((s_.ch(i + 1, U':') || (s_.ch(i + 1, U'-') && s_.ch(i + 3, U':'))) && !claimed_[i])
            rule_given_name_heads_item(i);
    }

    // "zoon Ad", "broer Jo", "zus An": after a family relation in lower
    // case, a short capitalised word is a given name even where it is an
    // abbreviation, a word or a place too; not after a patient's field
    // ("pt Na 131"), nor a function word, a day or a lab term before its
    // value.
    void rule_short_given_name_after_relation(std::size_t i) {
        if (name_cover_[i] != 0 || (claimed_[i] & HELD) || s_.func(i) || s_.ctx_has(i, CW_NOT_NAME)) return;
        if (s_.lex_has(i, LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION) || rf_[i] != 0 || inner_capital(s_, i))
            return;
        for (std::size_t p = s_.start_of(i); p < s_.end_of(i); ++p)
            if (!is_letter(s_.doc.text()[p])) return;
        const std::size_t r = i - 2;
        if (strong_trigger_at(i) || s_.is(r, "pt") || s_.is(r, "pat") || s_.is(r, "kind") || s_.is(r, "baby")) return;
        if (s_.inline_space(i + 1) && (s_.number(i + 2) || s_.cap(i + 2))) return;
        // The word ends at a space, a comma, a stop or a bracket ("moeder
        // T=66" is a score).
        const std::size_t n = i + 1;
        if (s_.len(i) < 2 || !(s_.space(n) || s_.ch(n, U',') || s_.ch(n, U')') || s_.ch(n, U';') ||
                               (s_.ch(n, U'.') && !s_.word(n + 1)) || n >= s_.size()))
            return;
        if (yield_places(i, i + 1, nullptr)) add(__func__, i, i + 1);
    }

    // "An Van Damme", "Lieve De Smet", "Jo Coenen": a given name that is
    // also a word, a greeting or a place, or a short word, before a surname
    // with a capital particle or a surname that is no word: the surname
    // tells the word before it is a given name. Not after a capitalised
    // word (a longer name), a preposition of place or a function word, nor
    // before more capitalised words (an organisation's name).
    void rule_given_word_before_surname(std::size_t i) {
        if (name_cover_[i] != 0 || (claimed_[i] & HELD) || s_.func(i) || rf_[i] != 0) return;
        if (s_.ctx_has(i, CW_NOT_NAME & ~CW_GREETING) || s_.ctx_has(i, CW_INST_TYPE | CW_STREET_SUFFIX)) return;
        if (s_.lex_has(i, LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION | LEX_EPONYM)) return;
        if (!s_.lex_has(i, LEX_FIRST_NAME) && (s_.len(i) > 3 || s_.lex_has(i, LEX_FREQUENT_WORD))) return;
        if (s_.ctx_has(i, CW_GREETING) && s_.line_start(i)) return;  // "Lieve Jan,"
        const std::size_t p = s_.prev(i);
        // After a function word only a name found so before ("naar An Van
        // Damme").
        const bool after_word = p != NONE && s_.word(p) && (s_.func(p) || s_.ctx_has(p, CW_PLACE_PREP | CW_INFIX));
        if (p != NONE && s_.word(p) && s_.cap(p)) return;
        if (after_word && given_before_surname_.empty()) return;
        const std::size_t j = i + 2;
        std::size_t e = j;
        const std::size_t inf = parse_infixes(s_, j);
        if (inf > j && s_.inline_space(inf) && s_.cap(inf + 1) && !s_.caps(inf + 1)) {
            const std::size_t w = inf + 1;
            if (!s_.cap(j) || !(surname_word(s_, w) || s_.lex_has(w, LEX_PLACE))) return;
            if (s_.ctx_has(w, CW_INST_TYPE | CW_INST_COMPOUND | CW_STREET_SUFFIX) || known_non_person(s_, w)) return;
            e = hyphen_end(s_, w);
        } else if (inf == j && s_.lex_has(j, LEX_SURNAME) && strong_name_word(s_, j) && !s_.lex_has(j, LEX_FIRST_NAME)) {
            e = hyphen_end(s_, j);
        } else {
            return;
        }
        if (s_.inline_space(e) && s_.cap(e + 1)) return;
        const std::string key = lower_key(i, e);
        if (after_word && !given_before_surname_.count(key)) return;
        given_before_surname_.insert(key);
        if (Candidate* c = name_cover_[j] != 0 ? &out_[name_cover_[j] - 1] : nullptr) {
            if (c->group != Group::names || c->start != s_.start_of(j) || c->end != s_.end_of(e - 1)) return;
            if (!yield_places(i, i + 1, c)) return;
            c->start = s_.start_of(i);
            c->rule = __func__;
            if (static_cast<std::size_t>(c - out_.data()) < first_token_.size())
                first_token_[static_cast<std::size_t>(c - out_.data())] = static_cast<std::uint32_t>(i);
            cover(i, i + 1, c);
            return;
        }
        if (yield_places(i, e, nullptr)) add(__func__, i, e);
    }

    // The names found by rule_given_word_before_surname, folded.
    std::unordered_set<std::string> given_before_surname_;

    // Token q is a quotation mark that may open a quoted word.
    bool opening_quote(std::size_t q) const {
        // A mark of the text, told by its first character, read once.
        if (q >= s_.size() || (s_.shape(q) & SHAPE_KIND) != std::uint8_t(TokenKind::punct)) return false;
        switch (s_.first(q)) {
        case U'"':
        case U'\'':
        case U'\u201C':
        case U'\u201E':
        case U'\u2018':
        case U'\u2019':
        case U'\u201D':
            return true;
        default:
            return false;
        }
    }

    // A word announcing a call name at token w: 2 for a label ("roepnaam",
    // "rn.", "alias"), 1 for a verb of calling ("genoemd"), 0 for none.
    // An ASCII word answers from its gate bits.
    int call_name_word(std::size_t w) const {
        if (!s_.word(w) || s_.len(w) < 2 || s_.len(w) > 9) return 0;
        if (!plain_ && s_.ascii(w)) {
            const std::uint32_t g = gate(w);
            return (g & WG_CALL_LABEL) ? 2 : (g & WG_CALL_VERB) ? 1 : 0;
        }
        return call_name_key(s_.key(w));
    }
    // call_name_word() of a folded key.
    static int call_name_key(std::string_view k) {
        static constexpr std::string_view rows[] = {
#include "engine/lang/nl/call_name_words.inc"
        };
        static const std::unordered_set<std::string> labels = key_set(rows[0]), verbs = key_set(rows[1]);
        if (k.size() < 2 || k.size() > 9) return 0;
        const std::string key(k);
        return labels.count(key) ? 2 : verbs.count(key) ? 1 : 0;
    }

    // Word i may be a label with a capitalised word after it, with its
    // colon or dot between: the shapes only, which turn nearly every word
    // away before call_name_word() builds its key.
    bool capital_after_label(std::size_t i) const {
        if (s_.len(i) < 2 || s_.len(i) > 9) return false;
        std::size_t j = i + 1;
        if (s_.ch(j, U':') || s_.ch(j, U'.')) ++j;
        return s_.inline_space(j) && s_.cap(j + 1);
    }

    // "(roepnaam Ben)", "ROEPNAAM JAAP", "rn. Toos,", "alias Kiki": after a
    // word that announces a call name, with its colon or dot, a capitalised
    // word without quotes is the name, an ordinary word or one in capitals
    // too, where the name plainly ends after it (a bracket, a comma, the
    // line's end, a wide gap).
    void rule_call_name_after_label(std::size_t i) {
        if (call_name_word(i) != 2) return;
        std::size_t j = i + 1;
        if (s_.ch(j, U':') || s_.ch(j, U'.')) ++j;
        const std::size_t w = j + 1;
        if (claimed_[w] || s_.len(w) < 2) return;
        if (s_.ctx_has(w, CW_TITLE | CW_COURTESY | CW_MONTH_DAY | CW_LABEL) ||
            s_.lex_has(w, LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION))
            return;
        const std::size_t e = hyphen_end(s_, w);
        if (!(plain_end(e) || (s_.inline_space(e, FORM_GAP) && !s_.inline_space(e)))) return;
        add(__func__, w, e);
    }

    // 'dhr. X Y (roepnaam "Obi")', "mw. X, bijnaam 'Mien'", '(rn.
    // "Bep")', 'dhr. X ("Obi") Y', "roepnaam: 'kiki'": a word in quotes at
    // token i after a word that announces a call name (with its colon or
    // dot), or alone in quotes in brackets right after a person find. After
    // such a word any word that is no function word, in capitals or not; in
    // brackets alone a capitalised word that is a name by itself.
    void rule_call_name_in_quotes(std::size_t i) {
        if (i < 4 || claimed_[i] || s_.func(i) || s_.len(i) < 2) return;
        const std::size_t e = s_.cap(i) ? hyphen_end(s_, i) : i + 1;
        if (!opening_quote(e) || s_.word(e + 1)) return;
        std::size_t p = i - 2;  // the token before the opening quote
        if (s_.inline_space(p)) --p;
        if (s_.ch(p, U':') || s_.ch(p, U'.')) --p;
        // The word may follow the quotation too ("'X' genoemd"); after a
        // verb of calling the word is a name and no ordinary word.
        const int cue = std::max(call_name_word(p), s_.inline_space(e + 1) ? call_name_word(e + 2) : 0);
        if (cue > 0) {
            if (s_.ctx(i) != 0 || rf_[i] != 0 || s_.lex_has(i, LEX_MEDICAL_WORD | LEX_COUNTRY)) return;
            if (cue == 1 && (s_.common(i) || (s_.lex_flags(i) & LEX_OTHER) ||
                             !(s_.lex_flags(i) == 0 || s_.lex_has(i, LEX_FIRST_NAME))))
                return;
            add(__func__, i, e);
            return;
        }
        // '("Obi")' after a person: the bracket closes after the quote.
        if (!s_.ch(i - 2, U'(') || !s_.ch(e + 1, U')') || !s_.cap(i) || s_.caps(i) || !s_.inline_space(i - 3)) return;
        if (name_cover_[i - 4] == 0 || out_[name_cover_[i - 4] - 1].end != s_.end_of(i - 4)) return;
        if (!(strong_name_word(s_, i) || (s_.lex_has(i, LEX_FIRST_NAME) && !s_.func(i))) || known_non_person(s_, i))
            return;
        add(__func__, i, e);
    }

    // A quotation mark after the colon at token c and one space.
    bool quote_after(std::size_t c) const {
        if (!s_.inline_space(c + 1)) return false;
        const std::size_t q = c + 2;
        return s_.ch(q, U'"') || s_.ch(q, U'\u201C') || s_.ch(q, U'\u201E') || s_.ch(q, U'\u2018') ||
               s_.ch(q, U'\'');
    }

    // 'Goossens: "We zullen ..."', 'directeur Ilse Wuyts: "..."': the
    // speaker before a colon and a quotation. A surname alone opens the
    // sentence; a given name found before it takes it.
    void rule_speaker_before_quote(std::size_t i) {
        if (claimed_[i] || s_.caps(i) || !surname_word(s_, i) || s_.ctx_has(i, CW_LABEL)) return;
        if (i >= 2 && s_.inline_space(i - 1) && name_cover_[i - 2] != 0) {
            Candidate& c = out_[name_cover_[i - 2] - 1];
            if (c.group != Group::names || c.end != s_.end_of(i - 2)) return;
            c.end = s_.end_of(i);
            cover(i, i + 1, &c);
            return;
        }
        if (!(s_.line_start(i) || s_.sentence_start(i))) return;
        if (!strong_name_word(s_, i) && !s_.lex_has(i, LEX_SURNAME)) return;
        if (known_non_person(s_, i)) return;
        add(__func__, i, i + 1);
    }

private:
    const Scan& s_;
    std::vector<Candidate>& out_;
    const RecallTokens& rf_;
    std::vector<std::uint8_t> claimed_;
    // Per token: 1 + the index of the first person find over it, or 0.
    std::vector<std::uint32_t> name_cover_;
    // Per find: the token it started at when the rules began or was added.
    std::vector<std::uint32_t>& first_token_;
    // The plain walk (EntityState::plain): every word passes every gate.
    bool plain_;
    // Per word id: the gate bits of the word, 0 until first asked.
    mutable std::vector<std::uint32_t> gates_;
    mutable std::string gate_key_;

    At at_word(std::size_t i) const {
        if (plain_) return At{~std::uint32_t(0), false, false};
        // The shapes of tokens i - 2 to i + 2 from one read: a space of one
        // character without a line end (inline_space()), and a word.
        const std::uint64_t v = s_.shape_run(i - 2);
        const auto byte = [v](int k) { return static_cast<std::uint8_t>(v >> (8 * k)); };
        constexpr std::uint8_t SPACE_MASK = SHAPE_KIND | SHAPE_NEWLINE | SHAPE_LEN1;
        constexpr std::uint8_t ONE_SPACE = std::uint8_t(TokenKind::space) | SHAPE_LEN1;
        const auto word = [](std::uint8_t sh) { return (sh & SHAPE_KIND) == std::uint8_t(TokenKind::word); };
        return At{gate(i), (byte(1) & SPACE_MASK) == ONE_SPACE && word(byte(0)),
                  (byte(3) & SPACE_MASK) == ONE_SPACE && word(byte(4))};
    }
    // The gate bits of word token i: its word's entry for an ASCII word,
    // whose letters and length follow from its word id; every bit for
    // another word and in the plain walk.
    std::uint32_t gate(std::size_t i) const {
        if (plain_ || !s_.ascii(i)) return ~std::uint32_t(0);
        std::uint32_t& g = gates_[s_.word_id(i)];
        if (g == 0) g = word_gate(i) | WG_DONE;
        return g;
    }
    // The gate bits of ASCII word token i, from its folded key and flags.
    std::uint32_t word_gate(std::size_t i) const {
        gate_key_.clear();
        s_.key_into(i, gate_key_);
        const std::string_view k = gate_key_;
        const std::size_t n = k.size();
        const std::uint32_t lex = s_.lex_flags(i), cx = s_.ctx(i), rf = rf_[i];
        const auto ends = [&](std::string_view tail, std::size_t more) {
            return n >= tail.size() + more + 1 && k.substr(n - tail.size()) == tail;
        };
        std::uint32_t g = 0;
        if (k == "van") g |= WG_VAN;
        if (k == "in") g |= WG_IN;
        const int call = call_name_key(k);
        if (call == 2) g |= WG_CALL_LABEL;
        if (call == 1) g |= WG_CALL_VERB;
        if (cx & (CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION | CW_LABEL)) g |= WG_ROLE_CONTEXT;
        if (ends("paraaf", 1)) g |= WG_SIGNOFF;
        if (rf == 0 && n > 8 && function_compound_key(k)) g |= WG_FUNCTION_COMPOUND;
        if ((n == 3 && (k == "get" || k == "gez")) || ((rf & RW_SIGNOFF) && k == "paraaf")) g |= WG_SIGNATURE;
        constexpr std::uint32_t ROLE_OR_LABEL = RW_ROLE_ABBR | RW_ROLE_WORD | RW_SIGNOFF | RW_SPEECH | RW_FUNCTION |
                                                RW_CC | RW_SHORTHAND | RW_PRESENCE | RW_FINITE_VERB;
        if ((rf & ROLE_OR_LABEL) || (g & (WG_ROLE_CONTEXT | WG_SIGNOFF | WG_FUNCTION_COMPOUND | WG_SIGNATURE)))
            g |= WG_ROLE_OR_LABEL;
        if ((cx & (CW_RELATION | CW_ROLE | CW_ROLE_SUFFIX)) || (rf & RW_ROLE_WORD)) g |= WG_ROLE_BEFORE_NAME;
        if (n >= 5 && (k.back() == 'n' || k.back() == 's') && !(cx & CW_FUNCTION)) g |= WG_PLURAL_SHAPE;
        if ((rf & RW_ROLE_WORD) || (cx & (CW_TITLE | CW_COURTESY | CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION | CW_LABEL)))
            g |= WG_COURTESY;
        if (k == "groet" || k == "groeten") g |= WG_GREETING_WORD;
        // The given names in lower case (lowercase_given(),
        // lowercase_given_or_word()) need the flag and three letters.
        if ((lex & LEX_FIRST_NAME) && n >= 3) {
            g |= WG_LOWER_NAME;
            if (!(lex & LEX_OTHER) && cx == 0) g |= WG_LOWER_GIVEN;
        }
        return g | name_word_gate(n, lex, cx, rf);
    }
    // The gate bits of the name rules of a capitalised word, from the
    // word's length and flags: the tests of their rules that ask nothing
    // of the way the word is written.
    static std::uint32_t name_word_gate(std::size_t n, std::uint32_t lex, std::uint32_t cx, std::uint32_t rf) {
        std::uint32_t g = 0;
        // strong_name_word(): surname_word() and no ordinary word, infix or
        // word of another list; rule_name_of_any_origin() wants no infix.
        const bool listed = (lex & (LEX_SURNAME | LEX_FIRST_NAME)) != 0;
        if (n >= 2 && !((cx & CW_NOT_NAME) && !(cx & CW_INFIX)) && !(lex & (LEX_COUNTRY | LEX_INSTITUTION)) &&
            !((cx & CW_STREET_SUFFIX) && !(lex & LEX_SURNAME)) && !(!listed && (lex & LEX_OTHER)) &&
            !((lex & LEX_FREQUENT_WORD) && !(lex & LEX_SURNAME)) && !(lex & (LEX_COMMON_WORD | LEX_FREQUENT_WORD)) &&
            !(cx & CW_INFIX) && !(lex & LEX_OTHER))
            g |= WG_STRONG_NAME;
        if ((lex & LEX_FIRST_NAME) && ((lex & (LEX_COMMON_WORD | LEX_FREQUENT_WORD)) || (cx & CW_FUNCTION)))
            g |= WG_GIVEN_WORD;
        if (lex == 0 && cx == 0 && rf == 0 && n >= 3) g |= WG_UNLISTED;
        if (n <= 4 && !(cx & (CW_FUNCTION | CW_NOT_NAME)) &&
            !(lex & (LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION)) && rf == 0)
            g |= WG_SHORT_GIVEN;
        if ((n <= 3 || (lex & LEX_FIRST_NAME)) && !(cx & CW_FUNCTION) && rf == 0 &&
            !(cx & ((CW_NOT_NAME & ~CW_GREETING) | CW_INST_TYPE | CW_STREET_SUFFIX)) &&
            !(lex & (LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION | LEX_EPONYM)) &&
            !(!(lex & LEX_FIRST_NAME) && (n > 3 || (lex & LEX_FREQUENT_WORD))))
            g |= WG_GIVEN_BEFORE_SURNAME;
        return g;
    }

    // The token at which find c starts.
    std::size_t start_token(std::size_t c) const {
        if (c < first_token_.size() && first_token_[c] != NO_TOKEN && s_.start_of(first_token_[c]) == out_[c].start)
            return first_token_[c];
        return s_.doc.token_at(out_[c].start);
    }
    std::vector<TokenRange> mine_;
    // Filled by the walk over all words: the words "van", and the words with
    // a capital, for the rules that look at them alone.
    std::vector<std::size_t> vans_, ins_, lone_a_, greetings_, before_bracket_;
    std::vector<std::uint32_t> capitalised_;  // handed on (RecallMemo::capitalised)

    // The person find that covers exactly tokens [a, b), or nullptr.
    Candidate* name_find_at(std::size_t a, std::size_t b) {
        if (name_cover_[a] == 0) return nullptr;
        Candidate& c = out_[name_cover_[a] - 1];
        return c.start == s_.start_of(a) && c.end == s_.end_of(b - 1) ? &c : nullptr;
    }
    // Marks tokens [a, b) as held by person find `c`.
    void cover(std::size_t a, std::size_t b, const Candidate* c) {
        const auto id = static_cast<std::uint32_t>(c - out_.data() + 1);
        for (std::size_t t = a; t < b; ++t) {
            claimed_[t] = 1;
            if (name_cover_[t] == 0) name_cover_[t] = id;
        }
    }

    bool free(std::size_t a, std::size_t b) const {
        for (std::size_t t = a; t < b; ++t)
            if (claimed_[t]) return false;
        return true;
    }
    bool add(const char* rule, std::size_t a, std::size_t b) {
        if (b <= a || !free(a, b)) return false;
        emit(s_, out_, a, b, Group::names, rule);
        first_token_.resize(out_.size() - 1, NO_TOKEN);
        first_token_.push_back(static_cast<std::uint32_t>(a));
        cover(a, b, &out_.back());
        mine_.push_back({a, b});
        return true;
    }

    // "SO Verhoeckx", "brigadier Van Zuylekom", "AIOS: ten Wolde", "dokter Claeys".
    void rule_role_surname(std::size_t i, std::uint32_t rf) {
        // Short roles count in capitals only: "ha", "so" and "pa" are words.
        if ((rf & RW_ROLE_WORD) == 0 && !s_.caps(i)) return;
        if (s_.ch(i + 1, U'-')) return;  // "HA-post", "VS-arts": part of a compound
        std::size_t j = after_space(s_, i);
        if (j == NONE && s_.ch(i + 1, U':')) j = after_space(s_, i + 1);
        if (j == NONE) {
            // "Mentor:      X", "Tolk        X": a field of a form, its value
            // set off by a wide gap.
            const std::size_t f = s_.ch(i + 1, U':') ? i + 1 : i;
            if ((rf & RW_ROLE_WORD) && field_opens_line(i) && s_.inline_space(f + 1, FORM_GAP) && s_.cap(f + 2))
                rule_form_field_name(f);
            return;
        }
        if (s_.ch(j, U'(')) {
            bracketed(j);
            return;
        }
        const std::size_t e = name_chain(s_, rf_, j);
        // "tolk Marokkaans-Arabisch": a language, also in a compound.
        if (e > j && (rf_.has(j, RW_LANGUAGE) || language_word(j)) && !s_.lex_has(j, LEX_SURNAME)) return;
        // "MMW   Afd. Traumatologie": a short word in no list of names before
        // a dot and a capital is an abbreviation.
        if (e == j + 1 && s_.ch(e, U'.') && s_.len(j) <= 4 && !listed_name(s_, j) && s_.inline_space(e + 1) &&
            s_.cap(e + 2))
            return;
        if (e > j) {
            if (add(__func__, j, e)) return;
            // "dokter Claeys Gent": the chain ran into a place found
            // before; the name ends before it.
            std::size_t b = j;
            while (b < e && !claimed_[b]) ++b;
            while (b > j && !s_.word(b - 1)) --b;
            if (b > j && surname_word(s_, b - 1) && !s_.ctx_has(b - 1, CW_INFIX)) add(__func__, j, b);
            return;
        }
        rule_role_specialty_surname(j);
    }

    // Role word i opens a line, alone or after one word that qualifies it
    // ("Behandelend arts", "Eerste contactpersoon").
    bool field_opens_line(std::size_t i) const {
        if (s_.line_start(i)) return true;
        return i >= 2 && s_.lower(i) && s_.inline_space(i - 1) && s_.len(i - 1) == 1 && s_.line_start(i - 2) &&
               s_.word(i - 2) && s_.cap(i - 2) && !s_.caps(i - 2) && s_.common(i - 2) && !s_.func(i - 2) &&
               !listed_name(s_, i - 2);
    }

    // "Huisarts      Verwimp, Gezondheidshuis ...", "Contactpersoon   Wessel
    // Brinkhorst", "Behandelend arts     X", "Mentor:      X": a role or
    // person field opening a line, its value set off by a run of spaces as
    // in a form; the name that opens the value. Token i is the field's
    // last word or its colon.
    void rule_form_field_name(std::size_t i) {
        const std::size_t j = i + 2;
        const std::size_t e = name_chain(s_, rf_, j);
        if (e == j || !(holds_surname(j, e) || form_surname(j, e)) ||
            !(slot_end(e) || s_.ch(e, U';') || s_.inline_space(e, FORM_GAP)))
            return;
        // "Naam     BRINKHORST, Femke J.": the header form, with the given
        // names and initials after the comma, is one span.
        if (s_.ch(e, U',') && s_.inline_space(e + 1) && free(j, e)) {
            const std::size_t g = given_names_end(e + 2);
            if (g > e + 2 && absorb(__func__, j, g)) return;
        }
        add(__func__, j, e);
    }

    // The given names and initials of a header form from token g (listed
    // given names, also those a place list holds, which lose their place
    // find): their end, or g.
    std::size_t given_names_end(std::size_t g) {
        std::size_t end = g;
        for (int n = 0; n < 4; ++n) {
            std::size_t e = parse_initials(s_, g);
            if (name_cover_[g] != 0 && out_[name_cover_[g] - 1].start == s_.start_of(g)) {
                // Given names found before: all of that find.
                end = s_.doc.token_at(out_[name_cover_[g] - 1].end - 1) + 1;
                break;
            }
            if (e == g) {
                if (!s_.cap(g) || s_.caps(g) || !s_.lex_has(g, LEX_FIRST_NAME) || s_.ctx_has(g, CW_NOT_NAME)) break;
                e = hyphen_end(s_, g);
                if (claimed_[g] && name_cover_[g] == 0) {
                    Candidate* place = find_at(g, e, Group::locations);
                    if (place == nullptr) break;
                    place->end = place->start;  // dropped: empty
                    for (std::size_t t = g; t < e; ++t) claimed_[t] = 0;
                }
            }
            end = e;
            if (!s_.inline_space(end)) break;
            g = end + 1;
        }
        return end;
    }

    // A specialty in lower case: listed, or a word such as "cardiologie",
    // "kindergeneeskunde", "psychiatrie".
    bool specialty(std::size_t w) const {
        if (!s_.word(w) || s_.cap(w)) return false;
        if (rf_.has(w, RW_SPECIALTY)) return true;
        return ends_with(s_, w, "logie") || ends_with(s_, w, "kunde") || ends_with(s_, w, "iatrie") ||
               ends_with(s_, w, "chirurgie");
    }

    // Whether the chain [a, e) after a role holds a surname: its first
    // capitalised word that is no infix or letter is a name by itself.
    bool holds_surname(std::size_t a, std::size_t e) const {
        std::size_t w = a;
        while (w < e && !(s_.word(w) && s_.cap(w) && !s_.ctx_has(w, CW_INFIX) && s_.len(w) > 1)) ++w;
        return w < e && (strong_name_word(s_, w) || (listed_name(s_, w) && !s_.common(w)));
    }

    // In a form's field, the value [a, e) holds a listed surname that is an
    // ordinary word too, but no frequent one nor a term ("Huisarts
    // Bakker", not "Huisarts   Praktijk" or "Contactpersoon   Zoon").
    bool form_surname(std::size_t a, std::size_t e) const {
        std::size_t w = a;
        while (w < e && !(s_.word(w) && s_.cap(w) && !s_.ctx_has(w, CW_INFIX) && s_.len(w) > 1)) ++w;
        return w < e && s_.lex_has(w, LEX_SURNAME) && !s_.lex_has(w, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD) &&
               !s_.caps(w) && !known_non_person(s_, w);
    }

    // "AIOS cardiologie Brinkhorst", "arts-assistent interne Wubbels": a
    // specialty at j between the role and the surname. The surname must be
    // a name by itself.
    void rule_role_specialty_surname(std::size_t j) {
        if (!specialty(j) || !s_.inline_space(j + 1)) return;
        const std::size_t k = j + 2;
        const std::size_t e = name_chain(s_, rf_, k);
        if (e == k) return;
        if (!holds_surname(k, e)) return;
        add(__func__, k, e);
    }

    // "SEH-arts Kooistra", "arts-assistent interne Wubbels": a role that
    // ends a compound, before a surname or a specialty.
    void rule_compound_role_surname(std::size_t i) {
        const std::size_t j = after_space(s_, i);
        if (j == NONE) return;
        if (specialty(j)) {
            rule_role_specialty_surname(j);
            return;
        }
        if (!s_.cap(j)) return;
        const std::size_t e = name_chain(s_, rf_, j);
        if (e == j) return;
        if (!holds_surname(j, e)) return;
        add(__func__, j, e);
    }

    // "(Op de Weegh)", "(Drenthel, ...)" after a role.
    void bracketed(std::size_t open) {
        const std::size_t j = open + 1;
        const std::size_t e = name_chain(s_, rf_, j);
        if (e > j && (s_.ch(e, U')') || s_.ch(e, U',')) && add(__func__, j, e)) return;
        // "ha eigen (kromhout)", "fysio (de vries)": in lower case, a listed
        // surname alone in the brackets, also one that is a word but no
        // frequent one.
        if (s_.lower(j) && !claimed_[j]) {
            std::size_t f = lowercase_surname_end(j);
            if (f == j && s_.lex_has(j, LEX_SURNAME) && !s_.lex_has(j, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD) &&
                !s_.func(j) && s_.ctx(j) == 0 && rf_[j] == 0 && s_.len(j) >= 3)
                f = hyphen_end_lower(j);
            if (f > j && s_.ch(f, U')')) add(__func__, j, f);
            return;
        }
        // "casemanager (Ter Horst)": a place that the places rule took,
        // opening with "Van", "Ter" or "Ten", alone in the brackets after a
        // role, is a person.
        if (!s_.word(j) || !s_.cap(j) || !claimed_[j]) return;
        std::size_t c = j;
        while (c < j + 8 && c < s_.size() && !s_.ch(c, U')') && !s_.ch(c, U'(') && !s_.ch(c, U',')) ++c;
        if (!s_.ch(c, U')') || c == j) return;
        Candidate* found = find_at(j, c, Group::locations);
        // Places such as "Den Haag" and "De Bilt" open with an article.
        if (found == nullptr || !(s_.is(j, "van") || s_.is(j, "ter") || s_.is(j, "ten"))) return;
        found->group = Group::names;
        found->rule = __func__;
        cover(j, c, found);
    }

    // "ha eigen (X)", "huisarts eigen (X)": "eigen" at token i after a role.
    bool own_role_before(std::size_t i) const {
        if (s_.len(i) != 5 || !s_.is(i, "eigen") || i < 2 || !s_.inline_space(i - 1)) return false;
        return s_.ctx_has(i - 2, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(i - 2, RW_ROLE_WORD);
    }

    void rule_role_in_brackets(std::size_t i) {
        if (s_.inline_space(i + 1, 3) && s_.ch(i + 2, U'(')) bracketed(i + 2);
    }

    // "Paraaf: K.v.B.", "Notulen: T.S.", "Verslag door R.d.J.", and a
    // label of a few words or a series of initials: "paraaf nacht: W.d.K. /
    // H.S.", "gezien en akkoord: T.B. en R.v.L.".
    void rule_initials_signoff(std::size_t i) {
        std::size_t j = i + 1;
        // Up to two more words of the label before its colon.
        for (std::size_t k = i + 1; k <= i + 5; k += 2) {
            if (s_.ch(k, U':')) {
                j = k;
                break;
            }
            if (!s_.inline_space(k) || !s_.word(k + 1)) break;
        }
        if (s_.ch(j, U':')) ++j;
        if (!s_.inline_space(j, 3)) return;
        ++j;
        if (s_.word(j) && s_.is(j, "door") && s_.inline_space(j + 1, 3)) j += 2;
        for (;;) {
            std::size_t e = initials_only(s_, j);
            if (e == j) return;
            // Initials before a surname are a whole name for the other rules.
            if (s_.inline_space(e) && s_.cap(e + 1)) return;
            // "P.-J. v.d. B.": a particle written short and the initial of
            // the surname.
            if (s_.inline_space(e)) {
                const std::size_t inf = parse_infixes(s_, e + 1);
                const std::size_t k = inf + 1;
                if (inf > e + 1 && s_.inline_space(inf) && s_.cap(k) && s_.len(k) <= 2 && s_.ch(k + 1, U'.') &&
                    !s_.word(k + 2))
                    e = k + 2;
            }
            add(__func__, j, e);
            // The next initials of a series: after "/", ",", "&", "+" or "en".
            std::size_t k = e;
            if (s_.inline_space(k, 3)) ++k;
            if (s_.ch(k, U'/') || s_.ch(k, U',') || s_.ch(k, U'&') || s_.ch(k, U'+') || (s_.word(k) && s_.is(k, "en")))
                ++k;
            else
                return;
            if (s_.inline_space(k, 3)) ++k;
            j = k;
        }
    }

    // clinical_term() of word w, decided once per distinct word.
    mutable WordMemo clinical_memo_;
    bool clinical(std::size_t w) const {
        return clinical_memo_(s_, w, [this](std::size_t x) { return clinical_term(s_, x); });
    }

    // A given name in lower case that is no ordinary word.
    bool lowercase_given(std::size_t w) const {
        if (!s_.word(w) || s_.cap(w) || s_.len(w) < 3) return false;
        if (!s_.lex_has(w, LEX_FIRST_NAME) || (s_.lex_flags(w) & LEX_OTHER)) return false;
        return s_.ctx(w) == 0 && !clinical(w);
    }

    // "endo/exorotatie", "pro/supinatie": a word glued to a slash and a
    // word in lower case after token e is part of a term, unless that word
    // is a given name too ("floor/hidde").
    bool slash_fragment(std::size_t e) const {
        return s_.ch(e, U'/') && s_.word(e + 1) && !s_.cap(e + 1) && !lowercase_given(e + 1);
    }

    // A trainee or helper on the ward: "(leerling)", "(stagiair)".
    bool trainee_word(std::size_t t) const {
        return s_.is(t, "leerling") || s_.is(t, "stagiair") || s_.is(t, "stagiaire") || s_.is(t, "student") ||
               s_.is(t, "studente") || s_.is(t, "coassistent") || s_.is(t, "co") || s_.is(t, "invaller") ||
               s_.is(t, "flexwerker") || s_.is(t, "inval") || s_.is(t, "bbl") || s_.is(t, "bbl'er");
    }

    // "(vpk)", "(SEH-vpk)", "(triagist)", "(leerling)": a role in brackets
    // after token e.
    bool role_in_brackets_at(std::size_t e) const {
        if (!s_.inline_space(e) || !s_.ch(e + 1, U'(')) return false;
        for (std::size_t t = e + 2; t < e + 7 && t < s_.size(); ++t) {
            if (s_.ch(t, U')')) return false;
            if (s_.word(t) && (s_.ctx_has(t, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(t, RW_ROLE_ABBR) ||
                               trainee_word(t) || shift_word(t)))
                return true;
        }
        return false;
    }

    // A capitalised word in the brackets after token e (up to its close or
    // eight tokens on).
    bool capital_in_brackets_at(std::size_t e) const {
        for (std::size_t t = e + 2; t < e + 10 && t < s_.size(); ++t) {
            if (s_.ch(t, U')')) return false;
            if (s_.cap(t) && !s_.caps(t)) return true;
        }
        return false;
    }

    // The end of a shorthand slot name: the line ends, or a bracket, comma
    // or colon follows.
    bool slot_end(std::size_t e) const {
        if (e >= s_.size()) return true;
        if (s_.doc.is_space(e) && (s_.shape(e) & SHAPE_NEWLINE)) return true;
        return s_.ch(e, U',') || s_.ch(e, U':') || s_.ch(e, U')') ||
               (s_.inline_space(e) && s_.ch(e + 1, U'('));
    }

    // "07:15 - maartje", "door floor (vpk)", "aan jorieke en wessel".
    void rule_lowercase_staff_name(std::size_t i, std::uint32_t rf) {
        if (rf & RW_STAFF_PREP) {
            std::size_t j = after_space(s_, i);
            if (j == NONE || !lowercase_given(j)) return;
            const std::size_t e = hyphen_end(s_, j);
            if (slash_fragment(e)) return;
            // "met hilaire adenopathie": an adjective before a medical term, or
            // a long word in no list, which is mostly one.
            if (s_.inline_space(e) && s_.lower(e + 1) &&
                (s_.lex_has(e + 1, LEX_MEDICAL_WORD) || clinical(e + 1) ||
                 (s_.lex_flags(e + 1) == 0 && s_.len(e + 1) >= 6)))
                return;
            const bool list = s_.inline_space(e) && s_.word(e + 1) && s_.is(e + 1, "en") && s_.inline_space(e + 2) &&
                              lowercase_given(e + 3);
            if (!add(__func__, j, e)) return;
            if (list) add(__func__, e + 3, hyphen_end(s_, e + 3));
            // "met jelmer/wietske".
            else if (s_.ch(e, U'/') && lowercase_given(e + 1)) add(__func__, e + 1, hyphen_end(s_, e + 1));
            return;
        }
        // The writer in the slot: a given name, with one initial after it
        // ("wubbo k."), or initials alone in lower case ("r.v.", "j.v.d.").
        std::size_t e = i;
        if (lowercase_given(i)) {
            e = hyphen_end(s_, i);
            if (slash_fragment(e)) return;
            if (s_.inline_space(e) && s_.lower(e + 1) && s_.len(e + 1) == 1 && s_.ch(e + 2, U'.') &&
                !s_.word(e + 3))
                e += 3;
        } else {
            e = lowercase_initials_end(i);
            if (e < i + 4 || s_.word(e)) return;
        }
        if (role_in_brackets_at(e)) {
            add(__func__, i, e);
            return;
        }
        // A slot of a handover: a line that starts with a date, time or day
        // and names its writer after a dash.
        const std::size_t p = s_.prev(i);
        if (p == NONE || !(s_.ch(p, U'-') || s_.ch(p, U'\u2013')) || !s_.inline_space(p + 1)) return;
        if (!slot_end(e)) return;
        // "-- marloes", "- marloes": a signature, the name alone on a line
        // after a dash.
        {
            std::size_t d = p;
            while (d >= 1 && !s_.line_start(d) && (s_.ch(d - 1, U'-') || s_.ch(d - 1, U'\u2013'))) --d;
            const bool line_ends = e >= s_.size() || (s_.doc.is_space(e) && (s_.shape(e) & SHAPE_NEWLINE));
            if (s_.line_start(d) && line_ends) {
                add(__func__, i, e);
                return;
            }
        }
        std::size_t first = p;
        while (!s_.line_start(first)) {
            const std::size_t q = s_.prev(first);
            if (q == NONE) break;
            first = q;
        }
        if (s_.number(first) || (s_.word(first) && s_.ctx_has(first, CW_MONTH_DAY))) add(__func__, i, e);
    }

    // A part of a shift after a staff label: "CS nacht:", "vpk dag".
    bool shift_word(std::size_t t) const {
        return s_.word(t) && (s_.is(t, "nacht") || s_.is(t, "dag") || s_.is(t, "avond") || s_.is(t, "laat") ||
                              s_.is(t, "vroeg") || s_.is(t, "late") || s_.is(t, "vroege") || s_.is(t, "weekend") ||
                              s_.is(t, "ochtend") || s_.is(t, "middag") || rf_.has(t, RW_SHORTHAND));
    }

    // "CS nacht: t. van der molen", "CS dag hidde k.", "vpk: j. de wit": a
    // name in lower case after a staff label and its shift, written as an
    // initial with a surname, or as a given name with one initial.
    void rule_lowercase_name_after_staff_label(std::size_t i) {
        std::size_t j = i + 1;
        if (s_.inline_space(j) && shift_word(j + 1)) j += 2;
        if (s_.ch(j, U':')) ++j;
        if (!s_.inline_space(j)) return;
        ++j;
        if (!s_.word(j) || s_.cap(j)) return;
        std::size_t e = NONE;
        if (s_.len(j) == 1 && s_.ch(j + 1, U'.') && s_.inline_space(j + 2)) {
            // An initial, particles, and a surname in no list of words.
            std::size_t w = j + 3;
            const std::size_t inf = parse_infixes(s_, w);
            const bool particles = (inf > w && s_.inline_space(inf)) || (rf_.has(w, RW_MULTIPART) && s_.inline_space(w + 1));
            if (inf > w && s_.inline_space(inf)) w = inf + 1;
            else if (particles) w += 2;
            if (!s_.word(w) || s_.cap(w) || s_.len(w) < 3 || rf_[w] != 0) return;
            // After particles a street or place word is a surname too ("ten
            // brink"); a role, label, day or function word never.
            if (particles ? s_.ctx_has(w, CW_ROLE | CW_ROLE_SUFFIX | CW_LABEL | CW_MONTH_DAY | CW_FUNCTION |
                                              CW_TITLE | CW_COURTESY | CW_RELATION)
                          : s_.ctx(w) != 0)
                return;
            // After particles an ordinary word is a surname too ("t. van
            // der molen").
            if (!particles && (s_.common(w) || (s_.lex_flags(w) & LEX_OTHER)) &&
                !(s_.lex_has(w, LEX_SURNAME) && !s_.func(w)))
                return;
            e = hyphen_end(s_, w);
        } else if (lowercase_given(j)) {
            e = hyphen_end(s_, j);
            // "hidde k.": one initial after the given name.
            if (s_.inline_space(e) && s_.word(e + 1) && s_.len(e + 1) == 1 && s_.ch(e + 2, U'.')) e += 3;
        }
        if (e == NONE) return;
        const bool ends = e >= s_.size() || (s_.doc.is_space(e) && (s_.shape(e) & SHAPE_NEWLINE)) || s_.ch(e, U',') ||
                          s_.ch(e, U'/') || s_.ch(e, U';') || (s_.inline_space(e) && s_.ch(e + 1, U'('));
        if (ends) add(__func__, j, e);
    }

    // The line that holds token i: its first token.
    std::size_t line_begin(std::size_t i) const {
        std::size_t a = i;
        while (!s_.line_start(a)) {
            const std::size_t q = s_.prev(a);
            if (q == NONE) break;
            a = q;
        }
        return a;
    }

    // A line of a handover in shorthand from token a: it opens with a time
    // ("08:00", "di 7.30") or holds a word such as "overdracht" or "vpk".
    bool shorthand_words(std::size_t a) const {
        std::size_t t = a;
        for (int k = 0; k < 6 && t < s_.size(); ++k, ++t) {
            if (s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE)) return false;
            if (s_.number(t) && s_.len(t) <= 2 && s_.number(t + 2) && s_.len(t + 2) == 2 &&
                (s_.ch(t + 1, U':') || s_.ch(t + 1, U'.')))
                return true;
        }
        for (t = a; t < s_.size(); ++t) {
            if (s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE)) return false;
            if (s_.word(t) && rf_.has(t, RW_SHORTHAND)) return true;
        }
        return false;
    }

    // Token i stands in a handover in shorthand: its own line or the one
    // before. The answer for the line last asked about is kept.
    std::size_t shorthand_from_ = NONE;
    bool shorthand_ = false;
    bool shorthand_line(std::size_t i) {
        const std::size_t a = line_begin(i);
        if (a == shorthand_from_) return shorthand_;
        bool v = shorthand_words(a);
        if (!v && a >= 1) {
            std::size_t q = a - 1;
            while (q > 0 && !s_.word(q) && !s_.number(q)) --q;
            if (q < a - 1 || s_.word(q) || s_.number(q)) v = shorthand_words(line_begin(q));
        }
        shorthand_from_ = a;
        shorthand_ = v;
        return v;
    }

    // "08:00 overdracht. sanne heeft medicatie gedeeld, lijst ligt bij
    // joost": a given name in lower case as the subject (a finite verb
    // follows) or after a preposition, in a line written in shorthand.
    void rule_lowercase_name_in_shorthand(std::size_t i) {
        // The place in the sentence first: it needs no look-up.
        const std::size_t nx = s_.inline_space(i + 1) ? i + 2 : NONE;
        const bool verb_after = nx != NONE && rf_.has(nx, RW_FINITE_VERB);
        const bool pair_after = nx != NONE && s_.is(nx, "en") && s_.inline_space(nx + 1) && s_.inline_space(nx + 3) &&
                                rf_.has(nx + 4, RW_FINITE_VERB);
        const bool object = i >= 2 && s_.inline_space(i - 1) && rf_.has(i - 2, RW_NAME_PREP);
        const bool heading = s_.ch(i + 1, U':') && s_.line_start(i);
        if (!verb_after && !pair_after && !object && !heading) return;
        if (!lowercase_given(i)) return;
        // "femke en jeroen hebben ...": a pair as the subject.
        const bool subject = verb_after || (pair_after && lowercase_given(nx + 2));
        if (!subject && !object && !heading) return;
        // "jorieke rapporteert ...", "hidde meldt ...": a line that opens with
        // a name and a verb of reporting is a handover line by itself.
        const bool reports = verb_after && s_.line_start(i) &&
                             (s_.is(nx, "rapporteert") || s_.is(nx, "rapporteerde") || s_.is(nx, "meldt") ||
                              s_.is(nx, "meldde") || s_.is(nx, "overlegt") || s_.is(nx, "overlegde"));
        if (!reports && !shorthand_line(i)) return;
        const std::size_t p = object ? i - 2 : NONE;
        // After "en" only when a name stands before it.
        if (object && s_.is(p, "en") && !subject) {
            const std::size_t q = s_.prev(p);
            if (q == NONE || !claimed_[q] || !s_.word(q)) return;
        }
        add(__func__, i, hyphen_end(s_, i));
        // "sanne en joost": the second name of a pair.
        if (s_.inline_space(i + 1) && s_.word(i + 2) && s_.is(i + 2, "en") && s_.inline_space(i + 3) &&
            lowercase_given(i + 4))
            add(__func__, i + 4, hyphen_end(s_, i + 4));
    }

    // "BRINKHORST, Femke", "WUBBELS-TER HAAR, J.M.": a surname in capitals,
    // a comma and given names or initials, as in the heading of a letter or
    // a patient line. The surname may be in no list.
    void rule_surname_in_capitals_first(std::size_t i) {
        std::size_t t = i;
        int words = 0;
        for (;;) {
            // "TJON A TSIEN": a lone A joins the parts.
            const bool joining_a = words > 0 && s_.len(t) == 1 && s_.is(t, "a") && s_.cap(t) &&
                                   s_.inline_space(t + 1) && s_.caps(t + 2) && s_.len(t + 2) >= 3;
            if ((!s_.caps(t) && !joining_a) || (s_.ctx_has(t, CW_NOT_NAME) && !s_.ctx_has(t, CW_INFIX))) return;
            if (!s_.ctx_has(t, CW_INFIX) && !joining_a) {
                if (s_.len(t) < 3 || (s_.plain(t) && !s_.lex_has(t, LEX_SURNAME)) ||
                    s_.lex_has(t, LEX_COUNTRY | LEX_INSTITUTION | LEX_MEDICAL_WORD))
                    return;
                ++words;
            }
            ++t;
            if ((s_.ch(t, U'-') || s_.inline_space(t)) && s_.word(t + 1) && words < 4) {
                ++t;
                continue;
            }
            break;
        }
        if (words == 0 || !s_.ch(t, U',') || !s_.inline_space(t + 1)) return;
        const std::size_t g = t + 2;
        std::size_t e = parse_initials(s_, g);
        if (e == g) {
            // Given names: listed as such, or a name by itself.
            std::size_t k = g;
            while (s_.word(k) && s_.cap(k) && !s_.caps(k) &&
                   ((s_.lex_has(k, LEX_FIRST_NAME) && !s_.plain(k)) || strong_name_word(s_, k))) {
                e = k + 1;
                if (!s_.inline_space(e)) break;
                const std::size_t ie = parse_initials(s_, e + 1);
                if (ie > e + 1) {
                    e = ie;
                    break;
                }
                k = e + 1;
            }
        }
        if (e == g) return;
        // Parts found alone ("TJON" after a label, "Marvin"): the whole
        // header takes their place.
        if (!free(i, e) && absorb(__func__, i, e)) return;
        if (!free(i, t + 1)) {
            // The surname found alone: the given names join that find.
            Candidate* c = name_find_at(i, t);
            if (c == nullptr || !free(t, e)) return;
            c->end = s_.end_of(e - 1);
            cover(t, e, c);
            return;
        }
        if (!free(g, e)) {
            // The given names found alone: the surname joins that find.
            Candidate* c = name_find_at(g, e);
            if (c == nullptr) return;
            c->start = s_.start_of(i);
            c->rule = __func__;
            cover(i, g, c);
            return;
        }
        add(__func__, i, e);
    }

    // The first of the initials ("M.", "J.W.", "Th.") whose last dot is
    // token p, walking back over capitals of one or two letters each
    // followed by a dot; NONE when no initial ends at p.
    std::size_t initials_start(std::size_t p) const {
        std::size_t st = NONE;
        while (p >= 1 && s_.ch(p, U'.') && s_.word(p - 1) && s_.len(p - 1) <= 2 && s_.cap(p - 1)) {
            st = p - 1;
            if (p < 3) break;
            p -= 2;
        }
        return st;
    }

    // "dr. Zelhem", "collega Borne": a word that is also a place, after a
    // title, a courtesy word, a relation or a role, is a person.
    void rule_person_context_over_place() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            Candidate& cand = out_[c];
            if (cand.group != Group::locations || cand.end <= cand.start) continue;
            const std::size_t t = start_token(c);
            if (!s_.word(t) || !s_.cap(t) || s_.caps(t)) continue;
            std::size_t from = t;
            if (!trigger_at(t)) {
                from = news_person_start(t, cand.end);
                if (from == NONE) continue;
            }
            const std::size_t e = place_as_person_end(t, cand.end);
            if (e == NONE) continue;
            if (from < t && name_cover_[from] != 0) {
                // The given name was found alone: it takes the surname.
                Candidate& given = out_[name_cover_[from] - 1];
                if (given.group != Group::names || given.end != s_.end_of(from)) continue;
                given.end = cand.end;
                cand.end = cand.start;  // dropped: empty
                cover(t, e, &given);
                if (name_ends_built_) note_name_end(given);
                continue;
            }
            cand.group = Group::names;
            cand.rule = __func__;
            cand.start = s_.start_of(from);
            cover(from, e, &cand);
            if (name_ends_built_) note_name_end(cand);
            // "echtgenoot Jo Verhoeks": the surname found after it joins.
            if (s_.inline_space(e) && name_cover_[e + 1] != 0) {
                Candidate& next = out_[name_cover_[e + 1] - 1];
                if (&next != &cand && next.start == s_.start_of(e + 1)) {
                    cand.end = next.end;
                    next.end = next.start;  // dropped: empty
                    cover(e, e + 1, &cand);
                }
            }
        }
    }

    // The end of the person's name that the place find from token t to
    // `end` is, or NONE where it stays a place.
    std::size_t place_as_person_end(std::size_t t, std::size_t end) const {
        // "3603 CM Maarssen": a postal code, not a role, before it.
        if (const std::size_t p = s_.prev(t); p != NONE) {
            const std::size_t pp = s_.prev(p);
            if (pp != NONE && s_.number(pp)) return NONE;
        }
        // "voorzitter De Bilt", "secretaris Ter Horst": a place with a
        // capital particle is the surname with its particle.
        std::size_t w = t;
        if (s_.ctx_has(t, CW_INFIX)) {
            const std::size_t inf = parse_infixes(s_, t);
            if (inf == t || !s_.inline_space(inf) || !s_.word(inf + 1) || !s_.cap(inf + 1)) return NONE;
            w = inf + 1;
        }
        const std::size_t e = hyphen_end(s_, w);
        if (s_.end_of(e - 1) != end || s_.ctx_has(w, CW_STREET_SUFFIX | CW_STREET_TYPE)) return NONE;
        // A place: a postal code or a number before or after it, or a
        // person named in brackets after it ("huisarts X (dr. Y)").
        if (s_.inline_space(e) && s_.number(e + 1)) return NONE;
        if (e == w + 1 && role_before(w) && workplace_before_person(w)) return NONE;
        return e;
    }

    // News forms of a surname that is also a place ("premier Lammers zei",
    // "volgens Lammers,", "Esther Lammers"): the token the person starts
    // at, or NONE. The place word must be listed as a surname too.
    std::size_t news_person_start(std::size_t t, std::size_t end) {
        if (s_.lex_has(t, LEX_FREQUENT_WORD) || s_.ctx_has(t, CW_INFIX)) return NONE;
        if (s_.end_of(t) != end) return NONE;
        // The surname of a person named before ("Ilse Bunnik ... Bunnik
        // wil"), not after a place preposition nor before a number.
        const std::size_t before = s_.prev(t);
        if (!(before != NONE && s_.word(before) && s_.ctx_has(before, CW_PLACE_PREP)) &&
            !(s_.inline_space(t + 1) && s_.number(t + 2)) && earlier_name_holds(s_.start_of(t), end))
            return t;
        if (t < 2 || !s_.inline_space(t - 1)) return NONE;
        const std::size_t p = t - 2;
        if (!s_.word(p)) return NONE;
        const std::uint32_t rf = rf_[p];
        const bool lead = !s_.cap(p) || s_.sentence_start(p) || s_.line_start(p);
        const std::size_t n = t + 1;
        const bool said = s_.ch(n, U',') || s_.ch(n, U'.') || s_.ch(n, U':') ||
                          (s_.inline_space(n) && s_.word(n + 1) && s_.lower(n + 1) && !s_.ctx_has(n + 1, CW_INFIX));
        if (!s_.lex_has(t, LEX_SURNAME)) return NONE;
        if ((rf & (RW_FUNCTION | RW_SPEECH)) && lead && said) return t;
        // A listed given name that is no word or place before it.
        if (s_.cap(p) && !s_.caps(p) && s_.lex_has(p, LEX_FIRST_NAME) && !s_.common(p) && !s_.func(p) &&
            !(s_.lex_flags(p) & (LEX_PLACE | LEX_PLACE_ABROAD | LEX_STREET | LEX_INSTITUTION | LEX_COUNTRY)) &&
            !s_.ctx_has(p, CW_NOT_NAME | CW_NOT_GIVEN)) {
            const std::size_t pp = s_.prev(p);
            if (pp != NONE && s_.word(pp) && s_.ctx_has(pp, CW_PLACE_PREP)) return NONE;
            if (claimed_[p] && name_cover_[p] == 0) return NONE;  // part of a place or an institution
            return p;
        }
        return NONE;
    }

    // "- Okonkwo: belt de huisarts": a name heading an action item.
    void rule_action_item_name(std::size_t i) {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !(s_.ch(p, U'-') || s_.ch(p, U'\u2022') || s_.ch(p, U'*')) || !s_.line_start(p)) return;
        const std::size_t e = name_chain(s_, rf_, i);
        if (e == i) return;
        // "- Kleinjan en Dorrestein: ...": two names head the item.
        std::size_t k = NONE, ke = NONE;
        if (s_.inline_space(e) && s_.is(e + 1, "en") && s_.inline_space(e + 2) && s_.cap(e + 3)) {
            k = e + 3;
            ke = name_chain(s_, rf_, k);
            if (ke == k || !s_.ch(ke, U':')) return;
        } else if (!s_.ch(e, U':')) {
            return;
        }
        // A heading in one word must be a name by itself, not a listed word;
        // under a heading of action items a name that is also a word will
        // do ("- Honing: belt ..."), a label will not ("- Allen: ...").
        const auto name_alone = [&](std::size_t a, std::size_t b) {
            if (b > a + 1) return !rf_.has(a, RW_ITEM_LABEL);
            // "- Schimmelprobleem: ...": a compound of ordinary words.
            if (!listed_name(s_, a) && ordinary_compound(s_, a)) return false;
            if (strong_name_word(s_, a) || (listed_name(s_, a) && !s_.common(a))) return true;
            return action_list_ && listed_name(s_, a) && !rf_.has(a, RW_ITEM_LABEL | RW_ROLE_ABBR) &&
                   !s_.ctx_has(a, CW_NOT_NAME);
        };
        if (!name_alone(i, e) || (k != NONE && !name_alone(k, ke))) return;
        // "- Ter Horst: ...": a surname with a capital particle that the
        // places rule took heads the item as a person.
        if (!free(i, e) && s_.ctx_has(i, CW_INFIX) && e > i + 2) {
            std::size_t last = e - 1;
            while (last > i && !s_.word(last)) --last;
            if (s_.lex_has(last, LEX_SURNAME)) {
                if (Candidate* c = find_at(i, e, Group::locations)) {
                    c->group = Group::names;
                    c->rule = __func__;
                    cover(i, e, c);
                }
            }
        }
        add(__func__, i, e);
        if (k != NONE) add(__func__, k, ke);
    }

    // Inside a list of action items, from a heading such as "Actiepunten"
    // to an empty line.
    bool action_list_ = false;
    // Ends the list of action items at an empty line among tokens [a, b).
    void end_action_list_before(std::size_t a, std::size_t b) {
        for (std::size_t t = a; t < b && action_list_; ++t)
            if (s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE) && blank_line(t)) action_list_ = false;
    }

    bool blank_line(std::size_t sp) const {
        int lines = 0;
        for (std::size_t q = s_.start_of(sp); q < s_.end_of(sp); ++q)
            if (s_.doc.text()[q] == U'\n' && ++lines == 2) return true;
        return false;
    }

    // "van het Groene Kruis, Elke Vranckx", "sprak met Roos Bakkenist": a
    // given name that is also an ordinary word, inside a sentence, before a
    // capitalised word that no list knows.
    void rule_given_word_name_pair(std::size_t i) {
        if (s_.caps(i) || s_.line_start(i) || s_.sentence_start(i) || !s_.inline_space(i + 1)) return;
        const std::size_t p = s_.prev(i);
        if (p == NONE || !(s_.lower(p) || s_.ch(p, U','))) return;
        if (s_.word(p) && s_.ctx_has(p, CW_PLACE_PREP | CW_INFIX | CW_EPONYM_HEAD)) return;
        const std::size_t j = i + 2;
        if (!s_.word(j) || !s_.cap(j) || s_.caps(j) || s_.len(j) < 3 || s_.ctx(j) != 0 || rf_[j] != 0) return;
        // In no list, or a surname and nothing else.
        if (s_.lex_flags(j) != 0 && !(s_.lex_has(j, LEX_SURNAME) && !s_.lex_has(j, LEX_FIRST_NAME) &&
                                      !(s_.lex_flags(j) & LEX_OTHER)))
            return;
        const std::size_t e = hyphen_end(s_, j);
        if (s_.ch(e, U'-') || s_.ch(e, U'/') || (s_.inline_space(e) && s_.number(e + 1))) return;
        if (drug_ending(s_, j) || language_word(j) || no_vowel(j) || inner_capital(s_, j)) return;
        const std::size_t nx = s_.next(e - 1);
        if (nx != NONE && s_.cap(nx) && s_.ctx_has(nx, CW_SCALE_WORD | CW_INST_COMPOUND)) return;
        if (!free(j, e)) {
            Candidate* c = name_find_at(j, e);
            if (c == nullptr || c->group != Group::names) return;
            c->start = s_.start_of(i);
            c->rule = __func__;
            cover(i, j, c);
            return;
        }
        add(__func__, i, e);
    }

    // A language where a person was read: listed, or a word that looks like
    // one where the context speaks of language ("spreekt X", "X als
    // moedertaal", "tolk X", "Nederlands en X").
    bool language_at(std::size_t t) const {
        if (rf_.has(t, RW_LANGUAGE)) {
            if (!listed_name(s_, t)) return true;
        } else if (!language_word(t)) {
            return false;
        }
        std::size_t p = s_.prev(t);
        // "Tolk: Turks": the label's colon stands between.
        if (p != NONE && s_.ch(p, U':')) p = s_.prev(p);
        if (p != NONE && s_.word(p)) {
            if (s_.is(p, "spreekt") || s_.is(p, "spreken") || s_.is(p, "sprak") || s_.is(p, "tolk") ||
                s_.is(p, "taal") || s_.is(p, "moedertaal") || s_.is(p, "docent") || s_.is(p, "leraar") ||
                s_.is(p, "lerares") || s_.is(p, "les") || s_.is(p, "cursus") || rf_.has(p, RW_LANGUAGE))
                return true;
            if ((s_.is(p, "en") || s_.is(p, "of")) && s_.prev(p) != NONE && rf_.has(s_.prev(p), RW_LANGUAGE))
                return true;
        }
        const std::size_t n = s_.next(t);
        if (n != NONE && s_.word(n) && s_.is(n, "als")) {
            const std::size_t m = s_.next(n);
            if (m != NONE && s_.word(m) && (s_.is(m, "moedertaal") || s_.is(m, "voertaal") || s_.is(m, "thuistaal")))
                return true;
        }
        return false;
    }

    // "Kreat 171, Leuko 12,4": a lab term before its value, in a line of
    // such pairs or with a decimal value.
    bool lab_term_at(std::size_t t) const {
        if (!lab_value_at(t + 1) || s_.lex_has(t, LEX_FIRST_NAME)) return false;
        if (s_.ch(t + 3, U',') || s_.ch(t + 3, U'.')) {
            if (s_.number(t + 4)) return true;  // "12,4"
        }
        // Another word and value on the same line.
        int pairs = 0;
        for (std::size_t q = line_begin(t); q < s_.size(); ++q) {
            if (s_.doc.is_space(q) && (s_.shape(q) & SHAPE_NEWLINE)) break;
            if (q != t && s_.word(q) && lab_value_at(q + 1) && ++pairs >= 1) return true;
        }
        return false;
    }

    // A value after the space at token sp: a short number, no phone number
    // or code ("06-1234", "0318 12 34").
    bool lab_value_at(std::size_t sp) const {
        const std::size_t v = sp + 1;
        if (!s_.inline_space(sp) || !s_.number(v) || s_.len(v) > 4) return false;
        if (s_.doc.text()[s_.start_of(v)] == U'0' && !s_.ch(v + 1, U',') && !s_.ch(v + 1, U'.')) return false;
        if (s_.ch(v + 1, U'-') || s_.ch(v + 1, U'/')) return false;
        return !(s_.inline_space(v + 1) && s_.number(v + 2));
    }

    // A role written short in capitals ("ANIOS", "SEH"): no person.
    bool role_abbr_at(std::size_t t) const {
        return s_.caps(t) && (rf_.has(t, RW_ROLE_ABBR) || (rf_.has(t, RW_SPECIALTY) && s_.len(t) <= 4));
    }

    // Person finds that name nobody: a language, a lab term before its
    // value, a role written short, or a unit glued to a number taken for an
    // initial ("+1,2L. ANIOS op de hoogte"); a later mention of the same
    // word goes with them.
    void drop_non_persons() {
        std::unordered_set<std::string> dropped, workplaces;
        const auto drop = [&](Candidate& c) { c.end = c.start; };
        for (std::size_t c = 0; c < out_.size(); ++c) {
            Candidate& cand = out_[c];
            if (cand.group != Group::names || cand.end <= cand.start) continue;
            std::size_t t = start_token(c);
            if (!s_.word(t)) continue;
            // "1,8 L. Kreat 244": a unit after a number, before a lab term
            // and its value.
            if (t >= 2 && s_.inline_space(t - 1) && s_.number(t - 2) && s_.len(t) == 1 && s_.is(t, "l") &&
                s_.ch(t + 1, U'.') && s_.inline_space(t + 2) && s_.word(t + 3) && lab_value_at(t + 4)) {
                drop(cand);
                continue;
            }
            // "1,2L. ANIOS", "250mL. Jansen": the letter is a unit.
            if (t >= 1 && s_.number(t - 1) && s_.len(t) <= 2 && s_.ch(t + 1, U'.')) {
                const std::size_t r = s_.inline_space(t + 2) ? t + 3 : NONE;
                if (r == NONE || s_.start_of(r) >= cand.end) {
                    drop(cand);
                    continue;
                }
                cand.start = s_.start_of(r);
                t = r;
            }
            const bool one = s_.end_of(t) == cand.end;
            if (one && s_.cap(t) && names_a_workplace(t, workplaces)) {
                drop(cand);
                continue;
            }
            if (!one && !(s_.caps(t) && role_abbr_at(t))) continue;
            bool all_roles = true;
            for (std::size_t q = t; q < s_.size() && s_.start_of(q) < cand.end; ++q)
                if (s_.word(q) && !role_abbr_at(q)) all_roles = false;
            if (all_roles || (one && s_.cap(t) && (language_at(t) || (!trigger_at(t) && lab_term_at(t))))) {
                if (one) dropped.insert(s_.key(t));
                drop(cand);
            }
        }
        if (!dropped.empty() || !workplaces.empty()) drop_said_again(dropped, workplaces);
    }

    // The finds of one word dropped by drop_non_persons, again: where no
    // trigger stands before it (`dropped`), or anywhere (`workplaces`).
    void drop_said_again(const std::unordered_set<std::string>& dropped,
                         const std::unordered_set<std::string>& workplaces) {
        for (std::size_t c = 0; c < out_.size(); ++c) {
            Candidate& cand = out_[c];
            if (cand.group != Group::names || cand.end <= cand.start) continue;
            const std::size_t t = start_token(c);
            if (s_.end_of(t) != cand.end) continue;
            if ((!trigger_at(t) && dropped.count(s_.key(t))) || (!workplaces.empty() && workplaces.count(s_.key(t))))
                cand.end = cand.start;
        }
    }

    // A capitalised word found alone as a person at t that names where a
    // person works: an institution of the note in brackets after a person
    // ("X (Antonius)"), or the word after a role before a person named in
    // brackets ("dienstdoende HA X (dr. Y)"), which goes into `workplaces`
    // so that it goes after the role again too.
    bool names_a_workplace(std::size_t t, std::unordered_set<std::string>& workplaces) {
        if (organisation_in_brackets(t)) return true;
        if (!role_before(t) || !workplace_before_person(t)) return false;
        workplaces.insert(s_.key(t));
        return true;
    }

    // A role right before token t, no title, courtesy or relation word
    // ("HA X", "apotheker X", "dienstdoende arts X").
    bool role_before(std::size_t t) const {
        if (t < 2 || !s_.inline_space(t - 1)) return false;
        const std::size_t p = t - 2;
        if (!s_.word(p) || s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION)) return false;
        return s_.ctx_has(p, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(p, RW_ROLE_WORD) ||
               (rf_.has(p, RW_ROLE_ABBR) && s_.caps(p));
    }

    // A person named in a bracket after token t, a word that is no given
    // name alone: "HA X (dr. Y)", "huisarts X (Y Z)", "apotheker X (mw.
    // Y)". The bracket opens with a title or courtesy word, or with a person
    // find of two words or more that does not hold word t again ("HA Bakker
    // (dr. P. Bakker)" names Bakker twice); one name alone may be the
    // person's own ("dhr. X (Bertus)").
    bool workplace_before_person(std::size_t t) const {
        if (!s_.inline_space(t + 1) || !s_.ch(t + 2, U'(')) return false;
        if (s_.lex_has(t, LEX_FIRST_NAME) && !s_.common(t)) return false;
        std::size_t j = t + 3;
        if (s_.word(j) && s_.ctx_has(j, CW_TITLE | CW_COURTESY)) {
            j = s_.ch(j + 1, U'.') ? j + 2 : j + 1;
            if (!s_.inline_space(j)) return false;
            ++j;
        }
        if (!s_.word(j) || name_cover_[j] == 0) return false;
        const Candidate& c = out_[name_cover_[j] - 1];
        if (c.group != Group::names) return false;
        std::size_t words = 0;
        for (std::size_t q = j; q < s_.size() && s_.start_of(q) < c.end; ++q) {
            if (s_.word(q) && s_.word_id(q) == s_.word_id(t)) return false;
            words += s_.word(q) ? 1 : 0;
        }
        return j > t + 3 || (c.start == s_.start_of(j) && words >= 2);
    }

    // "Dekkers (Anna)" in a note that names the "Anna Ziekenhuis": a word
    // alone in brackets after a person find, that opens the name of an
    // institution found in the note, is that institution, the person's
    // workplace, and no call name.
    std::unordered_set<std::string> institution_heads_;
    bool institution_heads_made_ = false;
    bool organisation_in_brackets(std::size_t t) {
        if (t < 3 || !s_.ch(t - 1, U'(') || !s_.ch(t + 1, U')') || !s_.inline_space(t - 2, 3)) return false;
        if (name_cover_[t - 3] == 0) return false;
        if (!institution_heads_made_) {
            institution_heads_made_ = true;
            for (const Candidate& o : out_) {
                if (o.group != Group::institutions || o.end <= o.start) continue;
                const std::size_t a = s_.doc.token_at(o.start);
                if (s_.word(a) && s_.end_of(a) < o.end) institution_heads_.insert(s_.key(a));
            }
        }
        return !institution_heads_.empty() && institution_heads_.count(s_.key(t)) != 0;
    }

    // "cc: Okonkwo, Eijkelkamp en dr. ...": the bare names of a cc line.
    void rule_cc_line(std::size_t i) {
        if (!s_.line_start(i)) return;
        std::size_t j = list_head_end(i);
        if (j == NONE) return;
        while (j < s_.size()) {
            if (s_.inline_space(j, 3)) ++j;
            if (j >= s_.size() || !s_.word(j)) break;
            std::size_t e = name_chain(s_, rf_, j);
            // "Tjon Kie Fat, R.;", "Tjon Kie Fat R. (MDL);": surname first,
            // initials after a comma or a space.
            if (e > j && (s_.ch(e, U',') || s_.doc.is_space(e)) && (s_.inline_space(e + 1) || s_.doc.is_space(e))) {
                const std::size_t from = s_.ch(e, U',') ? e + 2 : e + 1;
                const std::size_t ie = parse_initials(s_, from);
                if (ie > from && initials_end_item(ie)) e = ie;
            }
            if (e > j && (e == j + 1 ? strong_name_word(s_, j) || listed_name(s_, j) : true) && !add(__func__, j, e) &&
                name_cover_[j] != 0) {
                // Found before without its initials: they join it.
                Candidate& c = out_[name_cover_[j] - 1];
                if (c.group == Group::names && c.start == s_.start_of(j) && c.end < s_.end_of(e - 1) &&
                    c.end >= s_.end_of(j)) {
                    const std::size_t from = s_.doc.token_at(c.end);
                    if (free(from, e)) {
                        c.end = s_.end_of(e - 1);
                        cover(from, e, &c);
                    }
                }
            }
            // On to the next item of the line.
            std::size_t k = e > j ? e : j + 1;
            while (k < s_.size() && !s_.ch(k, U',') && !s_.ch(k, U';') && !(s_.word(k) && s_.is(k, "en"))) {
                if (s_.doc.is_space(k) && (s_.shape(k) & SHAPE_NEWLINE)) return;
                ++k;
            }
            j = k + 1;
        }
    }

    // The first token after the head of a list line: "cc:", "Kopie.",
    // "Aanwezig:", "Afwezig met bericht:" (up to three words before the
    // colon). NONE when no colon or dot follows the head.
    std::size_t list_head_end(std::size_t i) const {
        std::size_t j = i + 1;
        if (s_.ch(j, U'.')) return s_.ch(j + 1, U':') ? j + 2 : j + 1;
        for (int words = 0; words <= 3; ++words) {
            if (s_.ch(j, U':')) return j + 1;
            if (words == 3 || !s_.inline_space(j) || !s_.word(j + 1) || s_.cap(j + 1)) return NONE;
            j += 2;
            if (s_.ch(j, U'.') && !s_.ch(j + 1, U':')) ++j;  // "m.k.", "m.b."
        }
        return NONE;
    }

    // Initials ending at token k close a list item: the end of the text or
    // the line, or a ";", "," or "(" after them.
    bool initials_end_item(std::size_t k) const {
        if (k >= s_.size() || s_.ch(k, U';') || s_.ch(k, U',')) return true;
        if (!s_.doc.is_space(k)) return false;
        return (s_.shape(k) & SHAPE_NEWLINE) || (s_.inline_space(k) && s_.ch(k + 1, U'('));
    }

    // "volgens X", "ziekte van X", "syndroom van X": an eponym follows.
    bool eponym_before(std::size_t i) const {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p)) return false;
        if (s_.ctx_has(p, CW_EPONYM_HEAD)) return true;
        if (!s_.is(p, "van")) return false;
        const std::size_t q = s_.prev(p);
        return q != NONE && s_.word(q) && (s_.ctx_has(q, CW_EPONYM_HEAD) || s_.lex_has(q, LEX_MEDICAL_WORD));
    }

    // "Zerihun Eijkelkamp", "Tang Xiulan", "Siham el Amezian": two name words
    // where one is listed as a name and the other is in no list at all.
    void rule_name_of_any_origin(std::size_t i) {
        if (claimed_[i] || !strong_name_word(s_, i) || s_.ctx_has(i, CW_INFIX)) return;
        // "Orthoptist X": a role or function is no given name.
        if (rf_.has(i, RW_ROLE_WORD | RW_ROLE_ABBR | RW_FUNCTION)) return;
        if (i >= 1 && s_.ch(i - 1, U'-')) return;
        if (eponym_before(i)) return;
        const std::size_t p = s_.prev(i);
        // Inside a longer run of capitalised words (the name of a rule, a
        // test or a product) unless a title or role word leads it.
        if (p != NONE && s_.word(p) && s_.cap(p) && !s_.sentence_start(p) &&
            !s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_LABEL | CW_GREETING))
            return;
        if (!s_.inline_space(i + 1)) return;
        bool infix = false;
        const std::size_t e = unit_end(s_, rf_, i + 2, &infix);
        if (e == i + 2) return;
        std::size_t w = e - 1;
        while (w > i + 2 && !s_.word(w)) --w;
        // The last word of the surname decides with the first.
        std::size_t last = i + 2;
        for (std::size_t t = i + 2; t < e; ++t)
            if (s_.word(t) && s_.cap(t) && s_.len(t) > 1 && !rf_.has(t, RW_MULTIPART)) last = t;
        if (!s_.cap(last) || s_.common(last) || (s_.lex_flags(last) & LEX_OTHER)) return;
        const bool first_listed = listed_name(s_, i), last_listed = listed_name(s_, last);
        if (!first_listed && !last_listed) return;
        // Both listed: the main rules decide.
        if (first_listed && last_listed && !infix) {
            if (s_.lex_has(i, LEX_FIRST_NAME)) return;
        }
        // The name of a scale, test or institution ("X Y Score", "X Y Zorg").
        const std::size_t nx = s_.next(e - 1);
        if (nx != NONE && s_.cap(nx) && s_.ctx_has(nx, CW_SCALE_WORD | CW_INST_COMPOUND)) return;
        // The surname found alone: the given name joins it.
        if (!free(i + 2, e)) {
            Candidate* c = name_find_at(i + 2, e);
            if (c == nullptr || !free(i, i + 1)) return;
            c->start = s_.start_of(i);
            cover(i, i + 2, c);
            return;
        }
        add(__func__, i, e);
    }

    // "Karim" + " Al-Farsi", "Tjong" + " A Hung": the rest of a surname
    // after a name found by any rule.
    void rule_extend_multipart_surname() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            Candidate& cand = out_[c];
            if (cand.group != Group::names) continue;
            // Only a capital after one space can continue the name.
            const Text& text = s_.doc.text();
            if (cand.end + 1 >= text.size() || text[cand.end] != U' ' || !is_uppercase_letter(text[cand.end + 1]))
                continue;
            const std::size_t last = s_.doc.token_at(cand.end - 1);
            const std::size_t j = last + 2;
            if (!s_.inline_space(last + 1) || j >= s_.size()) continue;
            // "S. Ould" + "Brahim", "F. Abu" + "Zeid": a find that ends in
            // the first part of a surname takes the rest, also where that
            // was found alone.
            // "- Abu Samra: ..." heading an action item: the prefix found
            // alone takes its surname too.
            const bool item_head = s_.start_of(last) == cand.start && s_.ch(hyphen_end(s_, j), U':') &&
                                   s_.prev(last) != NONE && s_.line_start(s_.prev(last)) &&
                                   (s_.ch(s_.prev(last), U'-') || s_.ch(s_.prev(last), U'\u2022') ||
                                    s_.ch(s_.prev(last), U'*'));
            if (multipart_prefix(s_, rf_, last) && last > 0 && (s_.start_of(last) > cand.start || item_head) &&
                surname_word(s_, j) && !s_.ctx_has(j, CW_INFIX)) {
                const std::size_t e = hyphen_end(s_, j);
                Candidate* other = free(j, e) ? nullptr : name_find_at(j, e);
                if (!free(j, e) && (other == nullptr || other == &out_[c])) continue;
                if (other != nullptr) other->end = other->start;  // dropped: empty
                out_[c].end = s_.end_of(e - 1);
                cover(j, e, &out_[c]);
                continue;
            }
            if (claimed_[j]) continue;
            std::size_t e = j;
            if (multipart_prefix(s_, rf_, j)) {
                bool infix = false;
                e = unit_end(s_, rf_, j, &infix);
            } else if (s_.word(j) && s_.len(j) == 1 && s_.is(j, "a") && s_.cap(j) && s_.inline_space(j + 1) &&
                       surname_word(s_, j + 2) && !s_.common(j + 2)) {
                e = hyphen_end(s_, j + 2);
            }
            if (e == j) continue;
            if (!free(j, e)) {
                // The last part found alone ("Hung"): one find for both.
                const std::size_t tail = e - 1;
                if (!free(j, tail)) continue;
                Candidate* other = name_find_at(tail, e);
                if (other == nullptr || other == &out_[c]) continue;
                other->end = other->start;  // dropped: empty
            }
            out_[c].end = s_.end_of(e - 1);
            cover(j, e, &out_[c]);
        }
    }

    // "dr. K. Sem A Loy", "mw. D. Tjin A Foek": after a title and initials
    // the whole surname in parts is one find, whatever found its parts.
    void rule_title_initials_surname_in_parts() {
        for (const std::size_t a : lone_a_) {
            if (a < 4 || !s_.inline_space(a - 1) || !s_.inline_space(a + 1)) continue;
            const std::size_t w1 = a - 2, w2 = a + 2;
            if (!s_.word(w1) || !s_.cap(w1) || s_.caps(w1) || s_.len(w1) < 2 || !s_.word(w2) || !s_.cap(w2) ||
                s_.len(w2) < 2 || !s_.inline_space(w1 - 1))
                continue;
            const std::size_t st = initials_start(w1 - 2);
            if (st == NONE || !trigger_at(st)) continue;
            const std::size_t e = hyphen_end(s_, w2);
            // Only person finds may stand there; they give way to the whole.
            bool other = false;
            for (std::size_t t = st; t < e; ++t)
                if (claimed_[t] && name_cover_[t] == 0) other = true;
            if (other) continue;
            for (std::size_t t = st; t < e; ++t) {
                if (name_cover_[t] != 0) {
                    Candidate& c = out_[name_cover_[t] - 1];
                    if (c.group == Group::names && c.start >= s_.start_of(st) && c.end <= s_.end_of(e - 1))
                        c.end = c.start;  // dropped: empty
                    else
                        other = true;
                }
            }
            if (other) continue;
            for (std::size_t t = st; t < e; ++t) {
                claimed_[t] = 0;
                name_cover_[t] = 0;
            }
            add(__func__, st, e);
        }
    }

    // A trigger before a name at token j: a title, courtesy word, role or
    // relation word, or a role in capitals.
    bool trigger_at(std::size_t j) const {
        if (j < 2 || !s_.inline_space(j - 1, 3)) return false;
        std::size_t p = j - 2;
        if (s_.ch(p, U'.') && p >= 1 && s_.word(p - 1)) return s_.ctx_has(p - 1, CW_TITLE);
        if (!s_.word(p)) return false;
        // "Huis van het Kind Gent": a capitalised word after an article is a
        // word of an organisation's name.
        if (s_.cap(p) && !s_.caps(p) && p >= 2 && s_.inline_space(p - 1) && s_.lower(p - 2) &&
            (s_.is(p - 2, "het") || s_.is(p - 2, "de") || s_.is(p - 2, "der")))
            return false;
        if (s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_ROLE_SUFFIX)) return true;
        const std::uint32_t rf = rf_[p];
        return (rf & RW_ROLE_WORD) || ((rf & RW_ROLE_ABBR) && s_.caps(p));
    }

    // A function right before token j, also at the end of a compound
    // ("minister", "onderwijsminister").
    bool function_before(std::size_t j) const {
        if (j < 2 || !s_.inline_space(j - 1)) return false;
        const std::size_t p = j - 2;
        if (!s_.word(p)) return false;
        return rf_.has(p, RW_FUNCTION) || (rf_[p] == 0 && s_.len(p) > 8 && function_compound(p));
    }

    // "dr. Knipscheer van het Zuiderhuis", "huisarts Claeys van Medisch Centrum
    // Oost": the name ends before "van" and the organisation.
    void rule_name_before_organisation() {
        const std::size_t n = s_.size();
        std::size_t v = 0;
        for (const std::size_t at : vans_) {
            if (at <= v && v != 0) continue;
            v = at;
            if (v < 2 || v + 2 >= n) continue;
            if (!s_.is(v, "van") || !s_.inline_space(v - 1) || !s_.inline_space(v + 1)) continue;
            std::size_t o = v + 2;
            if (s_.word(o) && !s_.cap(o) && (s_.is(o, "het") || s_.is(o, "de")) && s_.inline_space(o + 1)) o += 2;
            if (!s_.word(o) || !s_.cap(o)) continue;
            if (claimed_[v] && full_name_before(v) && party_or_title(v, o)) {
                trim_name_at(v);
                continue;
            }
            const bool org = in_institution_.has(o);
            if (!org && !(s_.lex_has(o, LEX_INSTITUTION) || (s_.ctx_has(o, CW_INST_COMPOUND) && s_.cap(o))))
                continue;
            // A name found with the organisation in it ends before "van".
            if (claimed_[v]) {
                trim_name_at(v);
                continue;
            }
            // The name: the words before "van", after a trigger.
            const std::size_t end = v - 1;
            for (std::size_t back = 1; back <= 7 && back + 1 <= end; ++back) {
                const std::size_t j = end - back;
                if (!(s_.word(j) || s_.ch(j, U'.'))) continue;
                if (!trigger_at(j)) continue;
                if (name_chain_stop_at(j, end) && free(j, end)) {
                    add(__func__, j, end);
                    v = end;
                }
                break;
            }
        }
    }

    // "Lieven Boedt in De Standaard": after a full name, "in" and a title
    // with a capital article are no particle.
    void rule_name_before_title() {
        for (const std::size_t v : ins_) {
            if (!s_.lower(v) || !s_.inline_space(v + 1) || !s_.word(v + 2) || !s_.cap(v + 2) ||
                !(s_.is(v + 2, "de") || s_.is(v + 2, "het")) || !s_.inline_space(v + 3) || !s_.word(v + 4) ||
                !s_.cap(v + 4))
                continue;
            if (full_name_before(v)) trim_name_at(v);
        }
    }

    // A given name and a surname end just before "van" at token v: the
    // person find holds no surname that goes on after it.
    bool full_name_before(std::size_t v) const {
        if (v < 4 || !s_.inline_space(v - 1)) return false;
        const std::size_t sn = v - 2;
        // The first part of a double surname ("Peeters-Lemmens").
        std::size_t a = sn;
        while (a >= 3 && s_.ch(a - 1, U'-') && s_.word(a - 2) && s_.cap(a - 2)) a -= 2;
        if (a < 2 || !s_.inline_space(a - 1)) return false;
        const std::size_t g = a - 2;
        return name_cover_[g] != 0 && name_cover_[g] == name_cover_[v] && s_.cap(g) && s_.cap(sn) &&
               s_.lex_has(g, LEX_FIRST_NAME) && !s_.ctx_has(sn, CW_INFIX) && s_.len(sn) > 2;
    }

    // After a full name, "van" and an organisation that no surname
    // resembles: capitals ("van de FNV"), a capital inside the word
    // ("GroenLinks"), "het" before it, or an ordinary word ("van Vooruit").
    bool party_or_title(std::size_t v, std::size_t o) const {
        if (s_.caps(o) && s_.len(o) >= 2) return true;
        if (!s_.caps(o) && inner_capital_any(o)) return true;
        if (o == v + 4 && s_.is(v + 2, "het")) return true;
        return o == v + 2 && s_.common(o) && !s_.lex_has(o, LEX_SURNAME);
    }

    bool inner_capital_any(std::size_t w) const {
        for (std::size_t p = s_.start_of(w) + 1; p < s_.end_of(w); ++p)
            if (is_uppercase_letter(s_.doc.text()[p])) return true;
        return false;
    }

    // Cuts a person find that holds "van" or "in" at token v before it.
    void trim_name_at(std::size_t v) {
        const std::size_t at = s_.start_of(v);
        if (name_cover_[v] == 0) return;
        const std::uint32_t id = name_cover_[v];
        Candidate& c = out_[id - 1];
        if (c.group != Group::names || c.start >= at || c.end <= at) return;
        const std::size_t old_end = s_.doc.token_at(c.end - 1);
        c.end = s_.end_of(v - 2);
        for (std::size_t t = v - 1; t <= old_end; ++t) {
            claimed_[t] = 0;
            if (name_cover_[t] == id) name_cover_[t] = 0;
        }
    }

    // True when the name starting at j, parsed up to `end`, covers exactly
    // [j, end).
    bool name_chain_stop_at(std::size_t j, std::size_t end) const {
        std::size_t pos = j;
        const std::size_t ie = parse_initials(s_, j);
        if (ie > j) {
            if (ie == end) return false;
            if (!s_.inline_space(ie)) return false;
            pos = ie + 1;
        }
        for (int k = 0; k < 3 && pos < end; ++k) {
            bool infix = false;
            const std::size_t u = unit_end(s_, rf_, pos, &infix);
            if (u == pos || u > end) return false;
            if (u == end) return true;
            if (!s_.inline_space(u)) return false;
            pos = u + 1;
        }
        return false;
    }

    // "volgens Eijkelkamp", "wethouder Brinkhorst", "aldus Tesfay Mekonnen".
    void rule_reported_or_function_name(std::size_t i, std::uint32_t rf) {
        const std::size_t j = after_space(s_, i);
        if (j == NONE || !s_.cap(j)) return;
        const std::size_t e = name_chain(s_, rf_, j);
        if (e == j) return;
        // The first name word must be a name by itself; after "volgens"
        // also not an eponym ("volgens Bobath" names a method).
        std::size_t w = j;
        while (w < e && !(s_.word(w) && s_.cap(w) && !s_.ctx_has(w, CW_INFIX) && s_.len(w) > 1)) ++w;
        if (w >= e) return;
        if (!strong_name_word(s_, w) && !(listed_name(s_, w) && !s_.common(w)) &&
            !((rf & RW_FUNCTION) && function_surname(i, j, w, e)) &&
            !((rf & RW_SPEECH) && w == j && e == j + 1 && s_.lex_has(w, LEX_SURNAME) &&
              !s_.lex_has(w, LEX_FREQUENT_WORD)))
            return;
        // A function with a capital inside a sentence opens a title
        // ("de Premier League").
        if ((rf & RW_FUNCTION) && s_.cap(i) && !(s_.sentence_start(i) || s_.line_start(i))) return;
        if (known_non_person(s_, w)) return;
        if (rf & RW_SPEECH) {
            // "volgens VAS", "volgens NHG": a scale or a body in capitals.
            if (s_.caps(w)) return;
            if (s_.lex_has(w, LEX_EPONYM) || !(listed_name(s_, w) || s_.lex_flags(w) == 0)) return;
            // A person says something: a verb, a comma or the end of the
            // sentence follows; a method is followed by its terms
            // ("volgens Kessler-protocol", "volgens Lund 2").
            if (!(s_.ch(e, U',') || s_.ch(e, U'.') || s_.ch(e, U':') ||
                  (s_.inline_space(e) && (rf_.has(e + 1, RW_FINITE_VERB) || inverted_verb(i, e + 1)))))
                return;
        }
        add(__func__, j, e);
    }

    // After a function a capitalised word alone is a surname, also one
    // that is an ordinary word ("premier Visser zei", "burgemeester Snijders
    // liet"): no place, country, drug or organisation, and a lower-case word
    // or a stop follows.
    // After particles in capitals ("wethouder Van der Linden", "minister De
    // Jonge-Verbeek") the surname may be an ordinary word or a place of one
    // word too, and a double surname; a place that opens with the particle
    // ("Den Haag") stays a place.
    bool function_surname(std::size_t i, std::size_t j, std::size_t w, std::size_t e) const {
        if (s_.caps(w) || s_.len(w) < 3 || !s_.inline_space(i + 1)) return false;
        const bool particles = w != j;
        if (particles ? !(s_.cap(j) && parse_infixes(s_, j) == w - 1 && e == hyphen_end(s_, w)) : e != j + 1)
            return false;
        if (s_.ctx_has(w, CW_NOT_NAME) || inner_capital(s_, w)) return false;
        const std::uint32_t place = particles ? 0 : LEX_PLACE | LEX_PLACE_ABROAD;
        if (s_.lex_has(w, place | LEX_COUNTRY | LEX_INSTITUTION | LEX_MEDICAL_WORD | LEX_EPONYM)) return false;
        if (drug_ending(s_, w) || language_word(w)) return false;
        return s_.ch(e, U',') || s_.ch(e, U'.') || s_.ch(e, U':') || s_.ch(e, U')') ||
               (s_.inline_space(e) && s_.word(e + 1) && s_.lower(e + 1) && !s_.ctx_has(e + 1, CW_INFIX));
    }

    // "Cultuurminister Jacobsen", "Onderzoeksrechter Dewulf": a compound
    // that ends in a function.
    static constexpr std::string_view FUNCTION_ENDINGS[] = {
        "minister", "rechter", "voorzitter", "leider", "directeur", "bestuurder",
        "woordvoerder", "woordvoerster", "raadslid", "coach", "trainer", "procureur"};
    bool function_compound(std::size_t i) const {
        for (std::string_view e : FUNCTION_ENDINGS)
            if (ends_with(s_, i, e)) return true;
        return false;
    }
    // function_compound() of a folded key.
    static bool function_compound_key(std::string_view k) {
        for (std::string_view e : FUNCTION_ENDINGS)
            if (k.size() >= e.size() + 3 && k.substr(k.size() - e.size()) == e) return true;
        return false;
    }

    // "Volgens Ilse slaapt hij slecht": at the start of a sentence the verb
    // comes straight after the person; a finite verb in lower case mostly
    // ends in -t or -d.
    bool inverted_verb(std::size_t i, std::size_t v) const {
        if (!s_.cap(i) || !(s_.sentence_start(i) || s_.line_start(i))) return false;
        if (!s_.lower(v) || s_.len(v) < 3 || s_.lex_has(v, LEX_MEDICAL_WORD)) return false;
        const char32_t last = ascii_lower(s_.doc.text()[s_.end_of(v) - 1]);
        if (last != U't' && last != U'd') return false;
        // A pronoun or article follows the verb ("slaapt hij", "vindt de"),
        // or a title or relation word ("slaapt mw. slecht", "eet patiënt").
        const std::size_t w = s_.next(v);
        return w != NONE && s_.word(w) &&
               (s_.func(w) || s_.ctx_has(w, CW_TITLE | CW_COURTESY | CW_RELATION | CW_LABEL));
    }

    // Heading lines: every word capitalised, or the line ends in a colon.
    // The answer for the line last asked about is kept, so each line is
    // walked once.
    std::size_t heading_from_ = NONE, heading_to_ = 0;
    bool heading_ = false;
    bool heading_line(std::size_t i) {
        if (heading_from_ != NONE && i >= heading_from_ && i < heading_to_) return heading_;
        std::size_t a = i;
        while (!s_.line_start(a)) {
            const std::size_t q = s_.prev(a);
            if (q == NONE) break;
            a = q;
        }
        if (a < heading_to_ && heading_from_ != NONE) a = std::max(a, heading_to_);
        std::size_t b = i;
        bool all_cap = true;
        std::size_t last = i;
        for (std::size_t t = a; t < s_.size(); ++t) {
            if (s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE)) break;
            if (s_.word(t) && !s_.cap(t) && !s_.ctx_has(t, CW_INFIX | CW_FUNCTION)) all_cap = false;
            if (!s_.doc.is_space(t)) last = t;
            b = t + 1;
        }
        heading_from_ = a;
        heading_to_ = b;
        heading_ = all_cap || s_.ch(last, U':');
        return heading_;
    }

    // No vowel: an abbreviation ("Wkkgz", "Bsn").
    bool no_vowel(std::size_t w) const {
        for (std::size_t q = s_.start_of(w); q < s_.end_of(w); ++q) {
            const char32_t c = ascii_lower(s_.doc.text()[q]);
            if (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y' || c >= 0x80) return false;
        }
        return true;
    }

    // Languages and peoples: "spreekt Turks", "tolk Tigrinya".
    bool language_word(std::size_t w) const {
        // Also the adjectives of peoples and regions ("Koerdische", "Marokkaanse").
        const char32_t last = ascii_lower(s_.doc.text()[s_.end_of(w) - 1]);
        if (last == U'e') return ends_with(s_, w, "ische") || ends_with(s_, w, "aanse") || ends_with(s_, w, "ese");
        for (std::string_view e : {"isch", "aans", "ees", "ish"})
            if (ends_with(s_, w, e)) return true;
        return false;
    }

    // "sprak met Wubbolding over de planning", "Xyz Abc belde terug": a
    // capitalised word within a sentence that no list knows.
    void rule_unlisted_capital_name(std::size_t i) {
        if (s_.caps(i) || s_.len(i) < 3 || s_.lex_flags(i) != 0 || s_.ctx(i) != 0) return;
        if (rf_[i] != 0) return;
        // A capital after the first letter: a brand or a code ("ZorgDomein").
        for (std::size_t q = s_.start_of(i) + 1; q < s_.end_of(i); ++q)
            if (is_uppercase_letter(s_.doc.text()[q])) return;
        if (s_.line_start(i) || s_.sentence_start(i)) return;
        const std::size_t p = s_.prev(i);
        if (p == NONE) return;
        // Glued to other text (a compound, a code or a path), or in
        // brackets after a term (a brand name after the drug).
        if (i >= 1 && !s_.doc.is_space(i - 1)) return;
        if (s_.ch(p, U'(') || s_.ch(p, U'-') || s_.ch(p, U'\u2013') || s_.ch(p, U'/')) return;
        if (s_.ch(i + 1, U'-') || s_.ch(i + 1, U'/') || s_.ch(i + 1, U'@') || s_.ch(i + 1, U':') ||
            s_.number(i + 1))
            return;
        if (s_.ch(i + 1, U'.') && s_.word(i + 2)) return;
        // After a number or unit ("5 mg Xyz"), a capitalised word (the
        // middle of a longer title), a place preposition, an infix or an
        // eponym head ("ziekte van Xyz").
        // A capitalised word before it counts only where it is an ordinary
        // word that opens the sentence ("Gisteren Xyz gesproken").
        const bool opener = s_.word(p) && s_.cap(p) && s_.sentence_start(p) && (s_.plain(p) || s_.func(p));
        if (s_.number(p) || (s_.word(p) && ((s_.cap(p) && !opener) || s_.lex_has(p, LEX_MEDICAL_WORD)))) return;
        if (s_.word(p)) {
            const std::size_t pp = s_.prev(p);
            if (pp != NONE && s_.number(pp)) return;
        }
        if (s_.word(p) && s_.ctx_has(p, CW_PLACE_PREP | CW_INFIX | CW_EPONYM_HEAD | CW_INST_COMPOUND)) return;
        if (eponym_before(i)) return;
        // A number, a unit or another term follows ("Xyz 40", "Xyz Score").
        const std::size_t nx = s_.next(i);
        if (nx != NONE && (s_.number(nx) || (s_.cap(nx) && s_.ctx_has(nx, CW_SCALE_WORD | CW_INST_COMPOUND))))
            return;
        if (drug_ending(s_, i) || language_word(i) || no_vowel(i)) return;
        if (s_.word(p) && (s_.is(p, "spreekt") || s_.is(p, "spreken") || s_.is(p, "sprak") || s_.is(p, "tolk")))
            return;
        // "via Xyz verstuurd", "per Xyz gemaild": the channel, an app or a
        // portal, that a message goes by.
        if (s_.word(p) && (s_.is(p, "via") || s_.is(p, "per") || s_.is(p, "middels"))) return;
        if (heading_line(i) || ordinary_compound(s_, i)) return;
        const std::size_t e = name_chain(s_, rf_, i);
        if (e == i || known_non_person(s_, i)) return;
        add(__func__, i, e);
    }

    void rule_particle_joins_name() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            Candidate& cand = out_[c];
            if ((cand.group != Group::names && cand.group != Group::locations) || cand.end <= cand.start) continue;
            const std::size_t t = start_token(c);
            if (t < 3 || !s_.cap(t)) continue;
            // A person find that is the later part of a double surname
            // ("Van den Eynde-Peeters"): the particles stand before its
            // first part.
            std::size_t h = t;
            if (cand.group == Group::names)
                while (h >= 4 && s_.ch(h - 1, U'-') && s_.word(h - 2) && s_.cap(h - 2) && !s_.caps(h - 2) &&
                       s_.len(h - 2) > 1 && !claimed_[h - 2] && !claimed_[h - 1])
                    h -= 2;
            if (!s_.inline_space(h - 1)) continue;
            std::size_t k = NONE;
            for (std::size_t back : {std::size_t{6}, std::size_t{4}, std::size_t{2}}) {
                if (h < back) continue;
                const std::size_t q = h - back;
                if (s_.word(q) && s_.cap(q) && s_.ctx_has(q, CW_INFIX) && parse_infixes(s_, q) == h - 1) {
                    k = q;
                    break;
                }
            }
            if (k == NONE || !free(k, h - 1)) continue;
            const bool trigger = trigger_at(k) || function_before(k);
            if (cand.group == Group::locations) {
                // A place takes a particle only as a surname after a role
                // or a title, and only a place of one word.
                if (!trigger || s_.end_of(t) != cand.end) continue;
                cand.group = Group::names;
                cand.rule = __func__;
            } else if (!trigger && (s_.sentence_start(k) || s_.line_start(k)) &&
                       !earlier_name_holds(s_.start_of(k), cand.end)) {
                // At the start of a sentence "De" is mostly the article;
                // the particle joins where the same surname with its
                // particle was named before ("Vanden Bossche' zaak").
                continue;
            }
            cand.start = s_.start_of(k);
            if (cand.group == Group::names) cover(k, t + 1, &cand);
            else for (std::size_t q = k; q < t; ++q) claimed_[q] = 1;
        }
    }

    // A given name found alone takes what follows it: a second given name
    // and a surname ("Henk Jan Smeenk"), a surname with an apostrophe
    // ("Wout D'Hondt"), a surname in no list ("Aron Greenberg"). A surname
    // found alone takes the first part of a surname named before with it
    // ("Youssef Ait Taleb ... volgens Ait Taleb").
    void rule_given_name_takes_surname() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            Candidate& cand = out_[c];
            if (cand.group != Group::names || cand.end <= cand.start) continue;
            const std::size_t t = start_token(c);
            if (s_.end_of(t) != cand.end || !s_.word(t) || !s_.cap(t) || s_.caps(t)) continue;
            if (given_name_joins_surname(c, t)) continue;
            if (t >= 2 && s_.inline_space(t - 1) && multipart_prefix(s_, rf_, t - 2) && free(t - 2, t - 1) &&
                earlier_name_holds(s_.start_of(t - 2), cand.end)) {
                cand.start = s_.start_of(t - 2);
                cand.rule = __func__;
                cover(t - 2, t, &cand);
                continue;
            }
            if (!s_.lex_has(t, LEX_FIRST_NAME) || !s_.inline_space(t + 1)) continue;
            const std::size_t j = t + 2;
            if (!s_.word(j) || !s_.cap(j) || s_.caps(j)) continue;
            if (claimed_[j]) {
                // "Henk" + "Jan Smeenk" found apart: one person.
                if (name_cover_[j] == 0 || !s_.lex_has(j, LEX_FIRST_NAME) || s_.func(j)) continue;
                Candidate& next = out_[name_cover_[j] - 1];
                if (&next == &cand || next.group != Group::names || next.start != s_.start_of(j) ||
                    next.end <= s_.end_of(j))
                    continue;
                cand.end = next.end;
                cand.rule = __func__;
                next.end = next.start;  // dropped: empty
                cover(t + 1, j + 1, &cand);
                for (std::size_t q = j; q < s_.size() && s_.start_of(q) < cand.end; ++q)
                    if (name_cover_[q] != 0 && &out_[name_cover_[q] - 1] == &next)
                        name_cover_[q] = static_cast<std::uint32_t>(&cand - out_.data() + 1);
                continue;
            }
            std::size_t e = NONE;
            if (apostrophe_surname_at(j)) {
                e = free_apostrophe_surname(j);  // "D'Hondt", "O'Brien"
            } else if (s_.lex_has(j, LEX_FIRST_NAME) && !s_.func(j) && s_.inline_space(j + 1) &&
                       surname_word(s_, j + 2) && !s_.common(j + 2) && !claimed_[j + 2] &&
                       !s_.lex_has(j + 2, LEX_FIRST_NAME)) {
                e = hyphen_end(s_, j + 2);  // "Henk Jan Smeenk"
            } else if (strong_name_word(s_, j) && !s_.lex_has(j, LEX_FIRST_NAME) && !known_non_person(s_, j)) {
                e = hyphen_end(s_, j);  // "Aron Greenberg"
            }
            if (e == NONE || !free(j, e)) continue;
            cand.end = s_.end_of(e - 1);
            cand.rule = __func__;
            cover(j, e, &cand);
        }
    }

    // A surname of a capital letter, an apostrophe and a capitalised word
    // at token j ("D'Hondt", "O'Neill").
    bool apostrophe_surname_at(std::size_t j) const {
        return s_.word(j) && s_.len(j) == 1 && s_.cap(j) && (s_.ch(j + 1, U'\'') || s_.ch(j + 1, U'\u2019')) &&
               s_.word(j + 2) && s_.cap(j + 2) && !s_.caps(j + 2) && s_.len(j + 2) > 1;
    }
    // The end of the apostrophe surname at token j, where its last part is
    // free or a person find by itself ("Neill" found alone), which is
    // dropped so that the whole surname can be taken; NONE otherwise.
    std::size_t free_apostrophe_surname(std::size_t j) {
        const std::size_t e = hyphen_end(s_, j + 2);
        if (claimed_[j] || claimed_[j + 1]) return NONE;
        if (!claimed_[j + 2]) return e;
        Candidate* part = name_find_at(j + 2, e);
        if (part == nullptr) return NONE;
        part->end = part->start;  // dropped: empty
        for (std::size_t t = j + 2; t < e; ++t) claimed_[t] = name_cover_[t] = 0;
        return e;
    }

    // "Volgens econoom Pieter" + "Wuyts" found alone at token t by find c:
    // a listed given name that is no word before it joins the find.
    bool given_name_joins_surname(std::size_t c, std::size_t t) {
        if (t < 2 || !s_.inline_space(t - 1) || !s_.cap(t - 2) || s_.caps(t - 2) || !free(t - 2, t - 1)) return false;
        if (!s_.lex_has(t - 2, LEX_FIRST_NAME) || (s_.lex_flags(t - 2) & LEX_OTHER) || s_.ctx(t - 2) != 0 ||
            rf_[t - 2] != 0 || !(s_.lex_has(t, LEX_SURNAME) || !s_.lex_has(t, LEX_FIRST_NAME)))
            return false;
        Candidate& cand = out_[c];
        cand.start = s_.start_of(t - 2);
        cand.rule = "rule_given_name_takes_surname";
        if (c < first_token_.size()) first_token_[c] = static_cast<std::uint32_t>(t - 2);
        cover(t - 2, t, &cand);
        return true;
    }

    // True when a person find before code point `a` holds the text [a, b)
    // as its last words.
    bool earlier_name_holds(std::size_t a, std::size_t b) {
        // The person finds by the word id of their last word: most words
        // are turned away there, and only the finds with that word are
        // compared.
        if (!name_ends_built_) {
            name_ends_built_ = true;
            name_end_head_.assign(s_.word_ids(), 0);
            for (const Candidate& o : out_) note_name_end(o);
        }
        const std::size_t last = s_.doc.token_at(b - 1);
        if (!s_.word(last)) return false;
        const Text& text = s_.doc.text();
        const std::size_t len = b - a;
        for (std::uint32_t k = name_end_head_[s_.word_id(last)]; k != 0; k = name_ends_[k - 1].next) {
            const NameEnd& n = name_ends_[k - 1];
            if (n.end > a || n.end - n.start < len) continue;
            const std::size_t from = n.end - len;
            if (from > n.start && text[from - 1] != U' ') continue;
            if (text.compare(from, len, text, a, len) == 0) return true;
        }
        return false;
    }

    // Person finds of a text by the word id of their last word, as they
    // stood when noted: a given name found alone and joined to its surname
    // later still counts as a name given before ("Jo" of "Jo X"). Per word
    // id, 1 + the index of its latest entry in `name_ends_` (0 for none);
    // each entry links to the one noted before it.
    struct NameEnd {
        std::size_t start, end;
        std::uint32_t next;
    };
    std::vector<NameEnd> name_ends_;
    std::vector<std::uint32_t> name_end_head_;
    bool name_ends_built_ = false;
    void note_name_end(const Candidate& o) {
        if (o.group != Group::names || o.end <= o.start) return;
        const std::size_t last = s_.doc.token_at(o.end - 1);
        if (!s_.word(last)) return;
        std::uint32_t& head = name_end_head_[s_.word_id(last)];
        name_ends_.push_back({o.start, o.end, head});
        head = static_cast<std::uint32_t>(name_ends_.size());
    }

    // "Triage Ans (SEH-vpk)", "- Jo: belt de wijkagent", "echtgenoot Jo
    // Verhoeks": a given name that the places rule took.
    // The end of a double surname in capitals that no rule took after the
    // given name at token t ("Annelies Wolfkamp-Smits"): parts in no list
    // of places, streets or organisations, one of them a listed surname;
    // NONE where there is none.
    std::size_t double_surname_after(std::size_t t) const {
        if (!s_.inline_space(t + 1) || !s_.word(t + 2) || !s_.ch(t + 3, U'-')) return NONE;
        const std::size_t e = hyphen_end(s_, t + 2);
        if (e < t + 5 || s_.word(e) || s_.ch(e, U'-')) return NONE;
        bool surname = false;
        for (std::size_t w = t + 2; w < e; w += 2) {
            if (claimed_[w] || claimed_[w + 1] || s_.caps(w) || s_.len(w) < 3) return NONE;
            if (s_.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY | LEX_STREET | LEX_INSTITUTION) ||
                s_.ctx_has(w, CW_DIRECTION | CW_NOT_NAME))
                return NONE;
            if (s_.lex_has(w, LEX_SURNAME)) surname = true;
        }
        return surname ? e : NONE;
    }

    void rule_given_name_taken_as_place() {
        const std::size_t count = out_.size();
        std::unordered_set<std::string> persons;
        std::vector<std::pair<std::size_t, std::size_t>> others;  // (candidate, token) not decided
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::locations) continue;
            const std::size_t t = start_token(c);
            if (s_.end_of(t) != out_[c].end || !s_.word(t) || !s_.cap(t) || !s_.lex_has(t, LEX_FIRST_NAME)) continue;
            // "Ans (vpk)"; not "OCMW Gent (maatschappelijk assistent Bart
            // X)", where the bracket names someone at the place.
            bool person = role_in_brackets_at(t + 1) && !capital_in_brackets_at(t + 1);
            if (!person && s_.ch(t + 1, U':')) {
                const std::size_t p = s_.prev(t);
                person = p != NONE && (s_.ch(p, U'-') || s_.ch(p, U'\u2022') || s_.ch(p, U'*')) && s_.line_start(p);
            }
            if (!person && s_.inline_space(t + 1) && t + 2 < s_.size() && claimed_[t + 2] &&
                !s_.lex_has(t + 2, LEX_FIRST_NAME)) {
                Candidate* name = name_cover_[t + 2] ? &out_[name_cover_[t + 2] - 1] : nullptr;
                if (name != nullptr && name->start == s_.start_of(t + 2)) {
                    name->start = out_[c].start;
                    out_[c].end = out_[c].start;  // dropped: empty
                    cover(t, t + 2, name);
                    persons.insert(s_.key(t));
                    continue;
                }
            }
            if (!person) {
                if (const std::size_t e = double_surname_after(t); e != NONE) {
                    out_[c].end = s_.end_of(e - 1);
                    out_[c].group = Group::names;
                    out_[c].rule = __func__;
                    cover(t, e, &out_[c]);
                    persons.insert(s_.key(t));
                    continue;
                }
                others.push_back({c, t});
                continue;
            }
            out_[c].group = Group::names;
            out_[c].rule = __func__;
            persons.insert(s_.key(t));
        }
        // The same word elsewhere in the note is the same person.
        if (persons.empty()) return;
        for (const auto& [c, t] : others)
            if (persons.count(s_.key(t))) {
                out_[c].group = Group::names;
                out_[c].rule = __func__;
            }
    }

    // "dhr. Verhoef Engels sprekend", "mw. Bos COPD", "dhr. Smit
    // Zwolle-Zuid": a name after a trigger that took a language, an
    // abbreviation in capitals or a place in no list of names as its last
    // word ends before it.
    // "dhr. Al-Habibi" where a rule found only "Habibi": the Arabic prefix
    // and its hyphen before a person find belong to the name.
    void rule_prefix_joins_name(std::size_t c) {
        Candidate& cand = out_[c];
        if (cand.start < 3 || s_.doc.text()[cand.start - 1] != U'-') return;
        const std::size_t a = s_.doc.token_at(cand.start);
        if (a < 2 || a >= s_.size() || s_.start_of(a) != cand.start || !s_.ch(a - 1, U'-')) return;
        const std::size_t p = a - 2;
        if (!s_.word(p) || !s_.cap(p) || !rf_.has(p, RW_MULTIPART) || claimed_[p]) return;
        if (p >= 1 && (s_.word(p - 1) || s_.ch(p - 1, U'-'))) return;
        cand.start = s_.start_of(p);
        cover(p, a, &cand);
    }

    void rule_name_ends_before_language_or_place(std::size_t c) {
        Candidate& cand = out_[c];
        // Only the chain after a trigger of the first pass: the recall rules
        // weigh their own last words.
        static constexpr std::string_view after_trigger = "name_after_trigger";
        const char* r = cand.rule;
        if (r == nullptr || r[0] != 'n' || r[5] != 'a' || std::string_view(r) != after_trigger) return;
        const Text& text = s_.doc.text();
        // Only a find of two words or more: a space inside it.
        const std::size_t last = last_token(c);
        if (last < 2 || s_.start_of(last) <= cand.start || text[s_.start_of(last) - 1] == U'.') return;
        // The last word, or the head of a hyphen compound at the end.
        std::size_t w = last;
        while (w >= 2 && s_.ch(w - 1, U'-') && s_.word(w - 2) && s_.start_of(w - 2) > cand.start) w -= 2;
        if (!s_.word(w) || !s_.cap(w) || !s_.inline_space(w - 1) || s_.start_of(w) <= cand.start) return;
        const std::size_t p = w - 2;
        if (!s_.word(p) || !s_.cap(p) || s_.ctx_has(p, CW_INFIX) || rf_.has(p, RW_MULTIPART) || s_.len(p) == 1) return;
        const bool named = listed_name(s_, w);
        const bool language = rf_.has(w, RW_LANGUAGE) && !named;
        const bool abbreviation = s_.caps(w) && s_.len(w) >= 2 && !s_.lex_has(w, LEX_SURNAME);
        const bool place = s_.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD) && !named;
        if (!language && !abbreviation && !place) return;
        cand.end = s_.end_of(p);
        for (std::size_t t = p + 1; t <= last; ++t) {
            if (name_cover_[t] != 0 && &out_[name_cover_[t] - 1] == &cand) name_cover_[t] = 0;
            if (name_cover_[t] == 0) claimed_[t] = 0;
        }
    }

    // "Kees Opdebeecks nieuwe boek ... Opdebeeck zei": a name of two words
    // or more whose last word ends in "s" before a word in lower case ends
    // before that genitive s where the surname without it stands alone in
    // the text; those mentions alone are names too.
    void rule_genitive_outside_name() {
        std::vector<std::pair<std::size_t, std::size_t>> owners;  // find, last token
        for (std::size_t c = 0; c < out_.size(); ++c) {
            const Candidate& cand = out_[c];
            if (cand.group != Group::names || cand.end <= cand.start || s_.doc.text()[cand.end - 1] != U's') continue;
            const std::size_t l = last_token(c);
            if (l < 2 || s_.end_of(l) != cand.end || s_.len(l) < 5 || !s_.cap(l) || s_.caps(l)) continue;
            if (!s_.inline_space(l - 1) || s_.start_of(l - 1) <= cand.start || !s_.inline_space(l + 1) ||
                !s_.word(l + 2) || !s_.lower(l + 2))
                continue;
            owners.emplace_back(c, l);
        }
        if (owners.empty()) return;
        std::unordered_set<std::string> stems;
        // The lengths and first letters of the stems: most words are
        // passed over on these before a key is built.
        std::array<std::uint32_t, 32> shapes{};  // per length, a bit per first letter
        auto letter = [this](std::size_t w) {
            const char32_t f = ascii_lower(s_.first(w));
            return f >= U'a' && f <= U'z' ? 1u << (f - U'a') : 1u << 26;
        };
        for (const auto& [c, l] : owners) {
            std::string k = s_.key(l);
            k.pop_back();
            stems.insert(std::move(k));
            shapes[std::min<std::size_t>(s_.len(l) - 1, 31)] |= letter(l);
        }
        std::unordered_set<std::string> seen;
        std::vector<std::size_t> alone;
        for (const std::size_t w : capitalised_) {
            const std::size_t n = s_.len(w);
            if (n < 4 || (shapes[std::min<std::size_t>(n, 31)] & letter(w)) == 0 || s_.caps(w)) continue;
            std::string k = s_.key(w);
            if (stems.count(k) == 0) continue;
            if (!claimed_[w] && !s_.common(w)) alone.push_back(w);
            seen.insert(std::move(k));
        }
        for (const auto& [c, l] : owners) {
            std::string k = s_.key(l);
            k.pop_back();
            if (seen.count(k) == 0) continue;
            out_[c].end -= 1;
            out_[c].rule = __func__;
        }
        for (const std::size_t w : alone) add(__func__, w, w + 1);
    }

    // "Beste Hidde,", "Hoi Sjoerd": a greeting that opens a line was taken
    // as a given name before a surname; the name starts after it.
    void rule_salutation_outside_name() {
        for (const std::size_t t : greetings_) {
            if (name_cover_[t] == 0) continue;
            const std::size_t c = name_cover_[t] - 1;
            Candidate& cand = out_[c];
            if (cand.group != Group::names || cand.start != s_.start_of(t)) continue;
            if (!s_.inline_space(t + 1) || !s_.word(t + 2) || !s_.cap(t + 2) || s_.start_of(t + 2) >= cand.end) continue;
            cand.start = s_.start_of(t + 2);
            cand.rule = __func__;
            if (c < first_token_.size()) first_token_[c] = static_cast<std::uint32_t>(t + 2);
            claimed_[t] = claimed_[t + 1] = 0;
            name_cover_[t] = name_cover_[t + 1] = 0;
        }
    }

    // The find of `group` that covers exactly tokens [a, b), or nullptr.
    // Walks all finds: only rules that fire rarely ask.
    Candidate* find_at(std::size_t a, std::size_t b, Group group) {
        const std::size_t from = s_.start_of(a), to = s_.end_of(b - 1);
        for (Candidate& c : out_)
            if (c.group == group && c.start == from && c.end == to) return &c;
        return nullptr;
    }

    // Adds a person find over [a, b) that takes the place of the person
    // finds inside it; fails where another group holds a token.
    bool absorb(const char* rule, std::size_t a, std::size_t b) {
        const std::size_t from = s_.start_of(a), to = s_.end_of(b - 1);
        for (std::size_t t = a; t < b; ++t) {
            if (!claimed_[t]) continue;
            if (name_cover_[t] == 0) return false;
            const Candidate& c = out_[name_cover_[t] - 1];
            if (c.group != Group::names || c.start < from || c.end > to) return false;
        }
        for (std::size_t t = a; t < b; ++t) {
            if (name_cover_[t] != 0) out_[name_cover_[t] - 1].end = out_[name_cover_[t] - 1].start;  // dropped
            claimed_[t] = 0;
            name_cover_[t] = 0;
        }
        return add(rule, a, b);
    }

    // "overdracht klaar, jildou / wessel", "joost en femke hebben de ronde
    // gedaan": given names in lower case, no ordinary words, in a list of
    // two joined by "/", "&" or "en"; or one after "overdracht (klaar)".
    void rule_lowercase_name_pair(std::size_t i, bool list) {
        if (!lowercase_given(i)) return;
        const std::size_t e = hyphen_end(s_, i);
        std::size_t k = s_.inline_space(e, 3) ? e + 1 : e;
        if (list) {
            std::size_t j = k + 1;
            if (s_.inline_space(j, 3)) ++j;
            // The pair fills a slot: the line, a clause or a bracket ends
            // after it, a verb follows, or the line is a handover ("ana /
            // anca negatief" are lab terms).
            const std::size_t je = lowercase_given(j) ? hyphen_end(s_, j) : j;
            if (je > j && (slot_end(je) || s_.ch(je, U'.') ||
                           (s_.inline_space(je) && rf_.has(je + 1, RW_FINITE_VERB)) || shorthand_line(i))) {
                if (s_.ch(je, U':')) return;  // "x / y: negatief" heads a result
                add(__func__, i, e);
                add(__func__, j, je);
                return;
            }
        }
        // "overdracht klaar, jildou", "overdracht: wessel".
        if (!list && (slot_end(e) || s_.ch(e, U'.'))) add(__func__, i, e);
    }

    // A given name in lower case that may also be an ordinary word ("rein",
    // "fleur"), but no frequent word, function word, verb, term or context
    // word ("kan", "wil", "roos", "angina").
    bool lowercase_given_or_word(std::size_t w) const {
        if (!s_.lower(w) || s_.len(w) < 3 || !s_.lex_has(w, LEX_FIRST_NAME)) return false;
        if (s_.lex_has(w, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION | LEX_EPONYM))
            return false;
        return s_.ctx(w) == 0 && rf_[w] == 0 && !drug_ending(s_, w) && !clinical(w);
    }

    // The end of a given name in lower case from w with the given names
    // joined to it by hyphens ("hidde-jan", "anne-marie"); `compound` tells
    // whether one was joined.
    std::size_t lowercase_given_end(std::size_t w, bool* compound) const {
        std::size_t e = w + 1;
        *compound = false;
        while (s_.ch(e, U'-') && s_.lower(e + 1) && s_.len(e + 1) >= 2 && s_.lex_has(e + 1, LEX_FIRST_NAME) &&
               !s_.func(e + 1) && !s_.lex_has(e + 1, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD)) {
            e += 2;
            *compound = true;
        }
        return e;
    }

    // A given name in lower case from w up to the end it returns (w when
    // there is none): a compound of given names, or one given name that
    // may be a word too.
    std::size_t lowercase_given_unit(std::size_t w) const {
        if (!s_.lower(w) || !s_.lex_has(w, LEX_FIRST_NAME) || s_.func(w) || s_.len(w) < 2) return w;
        bool compound = false;
        const std::size_t e = lowercase_given_end(w, &compound);
        if (compound && !s_.lex_has(w, LEX_FREQUENT_WORD | LEX_MEDICAL_WORD)) return e;
        return lowercase_given_or_word(w) ? e : w;
    }

    // A name in lower case ends plainly at token e inside a list or a
    // clause: the slot ends, a stop, a list mark ("+", "/", "&", "en"), a
    // phone number or a finite verb follows.
    bool lowercase_name_ends(std::size_t e) const {
        if (plain_end(e) || list_mark(e)) return true;
        if (!s_.inline_space(e)) return false;
        const std::size_t n = e + 1;
        if (list_mark(n) || s_.number(n) || rf_.has(n, RW_FINITE_VERB) || s_.is(n, "en")) return true;
        // "merel van verloskundigenpraktijk X", "ilse van de thuiszorg": the
        // organisation she works for.
        if (!(s_.is(n, "van") || s_.is(n, "bij")) || !s_.inline_space(n + 1)) return false;
        std::size_t k = n + 2;
        if ((s_.is(k, "de") || s_.is(k, "het")) && s_.inline_space(k + 1)) k += 2;
        return in_institution_.has(k) || (s_.word(k) && (s_.ctx_has(k, CW_INST_TYPE | CW_INST_COMPOUND) ||
                                                          rf_.has(k, RW_ORG_TYPE | RW_CARE_TYPE | RW_PLACE_ORG)));
    }
    bool list_mark(std::size_t t) const { return s_.ch(t, U'/') || s_.ch(t, U'+') || s_.ch(t, U'&'); }

    // "tante anne-fleur en schoonzoon hidde-jan op bezoek", "zoon rein
    // belde", "CP1 zoon wout 06-...": after a relation word at token i a
    // given name in lower case; one that is also an ordinary word ("rein",
    // "fleur") only where the name plainly ends, a compound of given names
    // ("hidde-jan") anywhere.
    void rule_lowercase_name_after_relation(std::size_t i) {
        const std::size_t j = i + 2;
        if (claimed_[j]) return;
        const std::size_t e = lowercase_given_unit(j);
        if (e == j || slash_fragment(e)) return;
        bool compound = false;
        lowercase_given_end(j, &compound);
        if (!compound && !lowercase_name_ends(e)) return;
        add(__func__, j, e);
    }

    // The plurals of the role, function and relation words and of the
    // compounds that end in a role ("agenten", "artsen", "kinderartsen",
    // "verpleegkundigen", "begeleiders", "psychologen", "zussen"): the
    // singular with -en, -n after an e, or -s, a final consonant doubled
    // after a short vowel, a long vowel written single before -en.
    static void add_plurals(std::unordered_set<std::string>& set, std::string_view w) {
        if (w.size() < 3) return;
        const std::string s(w);
        const char last = s.back();
        const bool vowel_last = last == 'a' || last == 'e' || last == 'i' || last == 'o' || last == 'u';
        if (last == 'e') set.insert(s + "n");
        if (!vowel_last || last == 'a' || last == 'o') set.insert(s + "s");
        if (vowel_last) return;
        set.insert(s + "en");
        const char v = s[s.size() - 2];
        const bool short_vowel = v == 'a' || v == 'e' || v == 'i' || v == 'o' || v == 'u';
        if (short_vowel && (s.size() < 3 || s[s.size() - 3] != v)) set.insert(s + last + "en");
        // "psycholoog" -> "psychologen", "zoon" -> "zonen".
        if (s.size() >= 4 && short_vowel && s[s.size() - 3] == v && v != 'e')
            set.insert(s.substr(0, s.size() - 2) + last + "en");
    }

    // Word i is the plural of a role, a function or a relation ("Agenten
    // X en Y", "de artsen X en Y", "verpleegkundigen X en Y").
    mutable std::vector<std::uint8_t> plural_memo_;  // per word id: 0 not asked, 1 no, 2 yes
    bool plural_role(std::size_t i) const {
        const char32_t last = s_.doc.text()[s_.end_of(i) - 1];
        if (!(last == U'n' || last == U's') || s_.func(i) || s_.caps(i)) return false;
        const std::uint32_t id = s_.word_id(i);
        if (id >= plural_memo_.size()) plural_memo_.resize(id + 256, 0);
        if (plural_memo_[id] == 0) plural_memo_[id] = plural_role_word(i) ? 2 : 1;
        return plural_memo_[id] == 2;
    }
    bool plural_role_word(std::size_t i) const {
        static const auto plurals = [] {
            std::unordered_set<std::string> set;
            static constexpr WordRow context[] = {
#include "engine/lang/nl/context_words.inc"
            };
            for_each_word(context, std::size(context), [&](std::string_view w, std::uint32_t flags) {
                if ((flags & (CW_ROLE | CW_RELATION)) && w.size() >= 4) add_plurals(set, w);
            });
            static constexpr WordRow recall[] = {
#include "engine/lang/nl/recall_words.inc"
            };
            for_each_word(recall, std::size(recall), [&](std::string_view w, std::uint32_t flags) {
                if ((flags & (RW_ROLE_WORD | RW_FUNCTION)) && w.size() >= 4) add_plurals(set, w);
            });
            add_plurals(set, "zus");
            return set;
        }();
        static const auto suffix_plurals = [] {
            std::unordered_set<std::string> set;
            static constexpr std::string_view suffixes[] = {
#include "engine/lang/nl/role_suffixes.inc"
            };
            for (const std::string_view w : suffixes) add_plurals(set, w);
            return set;
        }();
        const std::string k = s_.key(i);
        if (plurals.count(k)) return true;
        // "kinderartsen", "wijkverpleegkundigen": a compound ending in a role.
        for (std::size_t n = 5; n + 3 <= k.size(); ++n)
            if (suffix_plurals.count(k.substr(k.size() - n))) return true;
        return false;
    }

    // One name of a list after a plural role at token j: a name chain of
    // names that stand by themselves ("Verkerk", "El Idrissi", "De Wit",
    // "Sanne"), where a listed surname may be a trade too ("Kok", "Smit"),
    // or a given name in lower case ("tessa"); its end, or j.
    std::size_t listed_person_end(std::size_t j) const {
        if (s_.lower(j) && !s_.ctx_has(j, CW_INFIX)) {
            const std::size_t e = lowercase_given_unit(j);
            return e > j && lowercase_given(j) ? e : j;
        }
        const std::size_t e = name_chain(s_, rf_, j);
        if (e == j) return j;
        bool named = false;
        for (std::size_t t = j; t < e; ++t) {
            if (!s_.word(t) || !s_.cap(t) || s_.ctx_has(t, CW_INFIX) || rf_.has(t, RW_MULTIPART)) continue;
            if (s_.lex_has(t, LEX_INSTITUTION | LEX_PLACE | LEX_COUNTRY | LEX_MEDICAL_WORD) && !listed_name(s_, t))
                return j;
            const bool trade_surname = s_.lex_has(t, LEX_SURNAME) && (rf_[t] & ~(RW_OCCUPATION | RW_FUNCTION)) == 0;
            if (known_non_person(s_, t) || (rf_[t] != 0 && !trade_surname)) return j;
            named = named || listed_name(s_, t) || strong_name_word(s_, t);
        }
        return named ? e : j;
    }

    // A mark that joins two names of a list at token k: "en", "&", "/" or
    // "+", with the spaces around it; the token after it, or NONE.
    std::size_t list_joint(std::size_t k) const {
        if (s_.inline_space(k)) ++k;
        if (!(list_mark(k) || (s_.is(k, "en") && s_.inline_space(k + 1)))) return NONE;
        ++k;
        if (s_.inline_space(k)) ++k;
        return k;
    }

    // A list of names from token j into `starts` and `ends`: names joined
    // by commas and, before the last, "en", "&", "/" or "+". In brackets
    // (`bracket`) commas alone will do up to the bracket's close, and in a
    // field after a colon or a table's bar (`field`) up to the slot's end.
    // Before a role in brackets commas alone will do up to token `stop`.
    // Returns the number of names, 0 where the list does not close so.
    std::size_t name_list_at(std::size_t j, bool bracket, bool field, std::size_t (&starts)[6],
                             std::size_t (&ends)[6], std::size_t stop = NONE) const {
        std::size_t n = 0;
        bool closed = false;
        while (n < 6) {
            const std::size_t e = listed_person_end(j);
            if (e == j) break;
            starts[n] = j;
            ends[n++] = e;
            if (closed) break;
            if ((bracket && s_.ch(e, U')')) || (field && !bracket && field_slot_end(e)) || e == stop) {
                closed = n >= 2;
                break;
            }
            const std::size_t k = list_joint(e);
            if (k != NONE) {
                j = k;
                closed = true;
            } else if (s_.ch(e, U',') && s_.inline_space(e + 1)) {
                j = e + 2;
            } else {
                break;
            }
        }
        if (n < 2 || !closed || (bracket && !s_.ch(ends[n - 1], U')'))) return 0;
        return n;
    }
    // The end of a field's value at token e: the line ends, a table's bar,
    // a semicolon, or a stop before a space or the line's end.
    bool field_slot_end(std::size_t e) const {
        std::size_t k = e;
        if (s_.inline_space(k, 8)) ++k;
        if (k >= s_.size() || (s_.doc.is_space(k) && (s_.shape(k) & SHAPE_NEWLINE))) return true;
        if (s_.ch(k, U'|') || s_.ch(k, U';')) return true;
        return k == e && s_.ch(e, U'.') && (e + 1 >= s_.size() || s_.doc.is_space(e + 1));
    }

    void add_list(const char* rule, std::size_t n, const std::size_t (&starts)[6], const std::size_t (&ends)[6]) {
        for (std::size_t k = 0; k < n; ++k)
            if (yield_places(starts[k], ends[k], nullptr)) add(rule, starts[k], ends[k]);
    }

    // "Agenten Verkerk en El Idrissi troffen ...", "de artsen Bakker, Smit
    // en De Wit", "verpleegkundigen Sanne en Joris", "Agenten (Verkerk en
    // Essafi)", "ambulanceverpleegkundigen: Kok / Essafi", "verpleegkundigen
    // tessa + joris", "| agenten | Bosman, Verkerk |": after a plural role,
    // also in brackets, after a colon or in the next cell of a table, a
    // list of two names or more (name_list_at). In brackets after the list
    // the role names it too ("Bosman en Verkerk (agenten)").
    void rule_names_after_plural_role(std::size_t i) {
        std::size_t starts[6], ends[6];
        if (s_.ch(i - 1, U'(') && s_.ch(i + 1, U')') && i >= 3 && s_.inline_space(i - 2)) {
            names_before_plural_role(i - 2);
            return;
        }
        std::size_t j = i + 1;
        bool field = false;
        if (s_.ch(j, U':')) {
            ++j;
            field = true;
        }
        if (!s_.inline_space(j, 8)) return;
        ++j;
        if (!field && s_.ch(j, U'|') && s_.inline_space(j + 1, 8)) {
            j += 2;
            field = true;
        }
        const bool bracket = s_.ch(j, U'(');
        if (bracket) ++j;
        const std::size_t n = name_list_at(j, bracket, field, starts, ends);
        add_list("rule_names_after_plural_role", n, starts, ends);
    }

    // The list of names that ends at token `end` before "(agenten)": it
    // opens at a capitalised word (or a given name in lower case) of the
    // clause, the first from which a list runs up to there.
    void names_before_plural_role(std::size_t end) {
        std::size_t from = end;
        for (int k = 0; k < 16 && from > 0; ++k) {
            const std::size_t p = from - 1;
            if (s_.ch(p, U'.') || s_.ch(p, U';') || s_.ch(p, U':') || s_.ch(p, U'(') || s_.ch(p, U')') ||
                s_.ch(p, U'|') || (s_.doc.is_space(p) && (s_.shape(p) & SHAPE_NEWLINE)))
                break;
            from = p;
        }
        std::size_t starts[6], ends[6];
        for (std::size_t j = from; j < end; ++j) {
            if (!s_.word(j) || !(s_.cap(j) || lowercase_given(j))) continue;
            const std::size_t n = name_list_at(j, false, false, starts, ends, end);
            if (n >= 2 && ends[n - 1] == end) {
                add_list("rule_names_after_plural_role", n, starts, ends);
                return;
            }
        }
    }

    // "act.begel. jolanda", "doktersass. roos", "fysioth. anouk": the first
    // letters of a role word, written short with a dot (at token i).
    bool abbreviated_role(std::size_t i) const {
        static const std::unordered_set<std::string> prefixes = [] {
            static constexpr WordRow rows[] = {
#include "engine/lang/nl/context_words.inc"
            };
            std::unordered_set<std::string> set;
            for_each_word(rows, std::size(rows), [&](std::string_view w, std::uint32_t flags) {
                if ((flags & CW_ROLE) == 0) return;
                for (std::size_t n = 4; n < w.size(); ++n) set.emplace(w.substr(0, n));
            });
            return set;
        }();
        if (s_.ctx_has(i, CW_FUNCTION)) return false;
        const std::uint32_t id = s_.word_id(i);
        if (id >= abbreviated_memo_.size()) abbreviated_memo_.resize(id + 256, 0);
        if (abbreviated_memo_[id] == 0) abbreviated_memo_[id] = prefixes.count(s_.key(i)) != 0 ? 2 : 1;
        return abbreviated_memo_[id] == 2;
    }
    mutable std::vector<std::uint8_t> abbreviated_memo_;  // per word id: 0 not asked, 1 no, 2 yes

    // "vpk annemiek", "act.begel. jolanda (eerste 20 min)", "vk merel van
    // verloskundigenpraktijk X": after a role word or a role written short,
    // a given name in lower case at token j, as after a relation word. Where
    // the role is cut short with a dot, a given name that is a frequent
    // word too ("roos") counts before a verb or where the name plainly ends.
    void rule_lowercase_name_after_role(std::size_t j, bool abbreviated) {
        if (claimed_[j]) return;
        std::size_t e = lowercase_given_unit(j);
        if (e == j && abbreviated && s_.lex_has(j, LEX_FIRST_NAME) && s_.len(j) >= 3 && !s_.func(j) &&
            s_.ctx(j) == 0 && rf_[j] == 0 && !s_.lex_has(j, LEX_MEDICAL_WORD | LEX_COUNTRY) && !clinical(j) &&
            (lowercase_name_ends(j + 1) || verb_after(j + 1)))
            e = j + 1;
        if (e == j || slash_fragment(e)) return;
        bool compound = false;
        lowercase_given_end(j, &compound);
        if (!compound && !lowercase_given(j) && !lowercase_name_ends(e) && !verb_after(e)) return;
        add(__func__, j, e);
    }

    // Token p closes a time range ("23.00-07.30", "7:00 - 15:30").
    bool time_range_ends_at(std::size_t p) const {
        const auto clock = [&](std::size_t m) {  // minutes at m
            return m >= 2 && s_.number(m) && s_.len(m) == 2 && (s_.ch(m - 1, U'.') || s_.ch(m - 1, U':')) &&
                   s_.number(m - 2) && s_.len(m - 2) <= 2;
        };
        if (p < 8 || !clock(p)) return false;
        std::size_t d = p - 3;
        if (s_.inline_space(d)) --d;
        if (!(s_.ch(d, U'-') || s_.ch(d, U'\u2013'))) return false;
        std::size_t q = d - 1;
        if (s_.inline_space(q)) --q;
        return clock(q);
    }

    // The line of token i names a shift before i ("NACHT", "vroege dienst").
    bool shift_named_before(std::size_t i) const {
        for (std::size_t t = line_begin(i); t < i; ++t)
            if (shift_word(t)) return true;
        return false;
    }

    // A list of staff closes at token t before the line's end: at the bar
    // or semicolon of a table or form ("| Regiearts: ..."), or before the
    // hours one of them stays ("jeltje tot 03:00", "joost vanaf 7.30", "fleur
    // t/m 23:00").
    bool staff_list_closes(std::size_t t) const {
        if (s_.ch(t, U'|') || s_.ch(t, U';')) return true;
        if (!s_.word(t) || !(s_.is(t, "tot") || s_.is(t, "vanaf") || s_.is(t, "van") || s_.is(t, "tm") ||
                             (s_.is(t, "t") && s_.ch(t + 1, U'/') && s_.is(t + 2, "m"))))
            return false;
        std::size_t n = s_.is(t, "t") ? t + 3 : t + 1;
        if (s_.inline_space(n)) ++n;
        if (s_.is(n, "en") && s_.inline_space(n + 1) && s_.is(n + 2, "met") && s_.inline_space(n + 3)) n += 4;
        return s_.number(n) && s_.len(n) <= 2;
    }

    // A field that names the staff on duty, before its colon: a shift
    // ("nacht", "late dienst"), a role ("vpk", "arts"), a list of those
    // present ("aanwezig") or a duty of its own (staff_field_words.inc:
    // "triage", "bezetting", "achterwacht", "permanentie"), also as the end
    // of a compound ("nachtploeg", "dagteam").
    bool staff_field(std::size_t t) const {
        // Each test asks of the word alone: an ASCII word, whose letters
        // follow from its word id, is decided once per distinct word.
        const auto decide = [&] {
            return shift_word(t) || s_.ctx_has(t, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(t, RW_CC | RW_ROLE_ABBR) ||
                   staff_field_word(s_, t);
        };
        if (!s_.ascii(t)) return decide();
        const std::uint32_t id = s_.word_id(t);
        if (id >= staff_field_memo_.size()) staff_field_memo_.resize(id + 256, 0);
        if (staff_field_memo_[id] == 0) staff_field_memo_[id] = decide() ? 2 : 1;
        return staff_field_memo_[id] == 2;
    }
    mutable std::vector<std::uint8_t> staff_field_memo_;  // per word id: 0 not asked, 1 no, 2 yes

    // A name of the staff of a shift at t: a given name in lower case,
    // also one that is a frequent word too ("mark"), which counts beside a
    // name that is none, or a given name capitalised; its end, or t.
    std::size_t shift_name_end(std::size_t t) const {
        const std::size_t e = lowercase_given_unit(t);
        if (e == t && (s_.lower(t) || (s_.cap(t) && !s_.caps(t))) && s_.lex_has(t, LEX_FIRST_NAME) && !s_.func(t) &&
            s_.ctx(t) == 0 && rf_[t] == 0 && !s_.lex_has(t, LEX_MEDICAL_WORD) && s_.len(t) >= 3)
            return s_.cap(t) ? hyphen_end(s_, t) : t + 1;
        return e;
    }
    // A name of the staff that is a name by itself: a given name in lower
    // case that is no word, or capitalised one that is no frequent word or
    // place ("Roos").
    bool shift_name_strong(std::size_t t) const {
        return lowercase_given(t) ||
               (s_.cap(t) && !s_.lex_has(t, LEX_FREQUENT_WORD | LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY |
                                                LEX_INSTITUTION));
    }

    // "--- AVOND 15.00-23.00  maaike / renske", "Laat: ilse + tessa
    // (stagiair)", "07:00 - 15:30 rein / T.vd.B": the staff of a shift after its
    // hours or after its name and a colon, up to the line's end: given names
    // in lower case joined by "/", "+", "&", "," or "en", with a note in
    // brackets and codes among them. A name that is also an ordinary word
    // counts in a list of two or on a line that names its shift.
    void rule_staff_of_shift(std::size_t i) {
        std::size_t found[6][2];
        std::size_t n_found = 0, items = 0, strong = 0, t = i;
        bool words = false;
        for (; items < 6; ++items) {
            const std::size_t e = shift_name_end(t);
            if (e > t) {
                words |= s_.common(t);
                strong += shift_name_strong(t) ? 1 : 0;
                found[n_found][0] = t;
                found[n_found++][1] = e;
                t = e;
            } else if (s_.cap(t) || staff_code(t)) {
                // A code or initials ("PvR", "T.vd.B"): up to a space or a mark.
                for (std::size_t k = 0; k < 8 && !s_.doc.is_space(t) && !list_mark(t) && !s_.ch(t, U',') &&
                                        !s_.ch(t, U'(') && t < s_.size();
                     ++k)
                    ++t;
            } else {
                return;
            }
            if (s_.inline_space(t, 4)) ++t;
            if (s_.ch(t, U'(')) {
                std::size_t c = t + 1;
                while (c < t + 10 && !s_.ch(c, U')') && !(s_.doc.is_space(c) && (s_.shape(c) & SHAPE_NEWLINE))) ++c;
                if (!s_.ch(c, U')')) return;
                t = c + 1;
                if (s_.inline_space(t, 4)) ++t;
            }
            if (t >= s_.size() || (s_.doc.is_space(t) && (s_.shape(t) & SHAPE_NEWLINE)) || staff_list_closes(t)) break;
            if (!(list_mark(t) || s_.ch(t, U',') || s_.is(t, "en"))) return;
            ++t;
            if (s_.inline_space(t, 4)) ++t;
        }
        if (items == 6 || n_found == 0) return;
        // A field of the staff on duty names its shift as well.
        const bool headed = i >= 3 && s_.ch(i - 2, U':') && s_.word(i - 3) && staff_field(i - 3);
        if (words && items < 2 && !headed && !shift_named_before(i)) return;
        for (std::size_t k = 0; k < n_found; ++k)
            if (s_.lex_has(found[k][0], LEX_FREQUENT_WORD) && strong == 0) return;
        for (std::size_t k = 0; k < n_found; ++k) add(__func__, found[k][0], found[k][1]);
    }

    // "Triage 03:10 (wessel, vpk)", "(hanneke/leerling)": a given name in lower
    // case opening a bracket at token i, before a comma or slash and a role.
    void rule_lowercase_name_in_role_bracket(std::size_t i) {
        if (claimed_[i]) return;
        const std::size_t e = lowercase_given_unit(i);
        if (e == i || !(s_.ch(e, U',') || s_.ch(e, U'/'))) return;
        const std::size_t r = s_.inline_space(e + 1, 3) ? e + 2 : e + 1;
        if (!s_.word(r) ||
            !(s_.ctx_has(r, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(r, RW_ROLE_ABBR | RW_ROLE_WORD) || trainee_word(r)))
            return;
        std::size_t c = r + 1;
        while (c < r + 6 && !s_.ch(c, U')') && !(s_.doc.is_space(c) && (s_.shape(c) & SHAPE_NEWLINE))) ++c;
        if (s_.ch(c, U')')) add(__func__, i, e);
    }

    // Per word id: 1 when the word stands inside a person find; made when
    // first asked, from the finds made until then.
    std::vector<std::uint8_t> named_ids_;
    bool named_ids_made_ = false;
    bool named_elsewhere(std::size_t w) {
        if (!named_ids_made_) {
            named_ids_made_ = true;
            for (std::size_t c = 0; c < out_.size(); ++c) {
                if (out_[c].group != Group::names || out_[c].end <= out_[c].start) continue;
                for (std::size_t t = start_token(c); t < s_.size() && s_.start_of(t) < out_[c].end; ++t) {
                    if (!s_.word(t) || s_.len(t) <= 2) continue;
                    const std::uint32_t id = s_.word_id(t);
                    if (id >= named_ids_.size()) named_ids_.resize(id + 256, 0);
                    named_ids_[id] = 1;
                }
            }
        }
        const std::uint32_t id = s_.word_id(w);
        return id < named_ids_.size() && named_ids_[id] != 0;
    }

    // "Marieke: heeft weinig eetlust", "Ahmed: metformine verhoogd", "Sem:
    // speelt met lego": a given name opening a line or a sentence before a
    // colon and the rest of the item on its line. A listed given name of
    // four letters or more that is no word, label or term, or a word named
    // as a person elsewhere in the note.
    void rule_given_name_heads_item(std::size_t i) {
        // The word's flags first: most words before a colon are no name.
        if (!s_.lex_has(i, LEX_FIRST_NAME | LEX_SURNAME) || rf_[i] != 0) return;
        const std::size_t e = s_.ch(i + 1, U':') ? i + 1 : hyphen_end(s_, i);
        if (!s_.ch(e, U':') || !s_.inline_space(e + 1) || !(s_.word(e + 2) || s_.number(e + 2))) return;
        if (s_.caps(i)) return;
        if (inner_capital(s_, i) || s_.ctx_has(i, CW_NOT_NAME)) return;
        if (!(s_.line_start(i) || s_.sentence_start(i))) return;
        const bool listed = s_.lex_has(i, LEX_FIRST_NAME) && !(s_.lex_flags(i) & LEX_OTHER) && s_.len(i) >= 4 &&
                            !drug_ending(s_, i) && !clinical(i);
        if (!listed && !(listed_name(s_, i) && named_elsewhere(i))) return;
        if (known_non_person(s_, i)) return;
        add(__func__, i, e);
    }

    // A role or relation word among the few words before token b on its
    // line, within the clause ("maatschappelijk werker van de mutualiteit").
    bool role_shortly_before(std::size_t b) const {
        std::size_t t = b;
        for (int words = 0; words < 6;) {
            const std::size_t p = s_.prev(t);
            if (p == NONE || s_.ch(p, U'.') || s_.ch(p, U';') || s_.ch(p, U':') || s_.ch(p, U'(') || s_.ch(p, U')'))
                return false;
            t = p;
            if (!s_.word(t)) continue;
            ++words;
            if (s_.ctx_has(t, CW_ROLE | CW_ROLE_SUFFIX | CW_RELATION) || rf_.has(t, RW_ROLE_WORD | RW_ROLE_ABBR))
                return true;
        }
        return false;
    }

    // "maatschappelijk werker van de mutualiteit (An Vrancken)", "de
    // casemanager van het wijkteam (Lien Verbeke, tel. ...)": a given name
    // and a surname alone in a bracket after a role or relation. The given
    // name is listed or a short word ("An", "Els"), the surname listed or
    // in no list.
    void rule_full_name_in_bracket(std::size_t i) {
        if (claimed_[i] || s_.caps(i) || !s_.inline_space(i + 1) || s_.ctx(i) != 0 || rf_[i] != 0) return;
        if (!(s_.lex_has(i, LEX_FIRST_NAME) ||
              (s_.len(i) <= 3 && !s_.func(i) && !(s_.lex_flags(i) & ~(LEX_COMMON_WORD | LEX_PREFIX)))))
            return;
        bool infix = false;
        const std::size_t e = unit_end(s_, rf_, i + 2, &infix);
        if (e == i + 2 || !(s_.ch(e, U')') || s_.ch(e, U','))) return;
        std::size_t w = i + 2;
        while (w < e && !(s_.word(w) && s_.cap(w) && !s_.ctx_has(w, CW_INFIX))) ++w;
        if (w == e || !(strong_name_word(s_, w) ||
                        (s_.lex_has(w, LEX_SURNAME) && !(s_.lex_flags(w) & (LEX_OTHER & ~LEX_COMMON_WORD)))))
            return;
        if (!free(i, e) || !role_shortly_before(i - 1) || known_non_person(s_, w)) return;
        add(__func__, i, e);
    }

    // "(kvdm)", "(KvdM)": the writer's initials in a bracket alone on the
    // last line of a news text or of one of its pieces (the text ends or an
    // empty line follows): two to five letters in no list, not all capitals
    // (an agency: "(ANP)").
    void rule_byline_initials(std::size_t i) {
        if (claimed_[i] || s_.len(i) < 2 || s_.len(i) > 5 || s_.caps(i) || s_.lex_flags(i) != 0 || s_.ctx(i) != 0 ||
            rf_[i] != 0 || !s_.ascii(i) || !s_.ch(i + 1, U')') || !s_.line_start(i - 1))
            return;
        const std::size_t n = i + 2;
        const bool last = n >= s_.size() || (s_.doc.is_space(n) && (s_.shape(n) & SHAPE_NEWLINE) &&
                                              (n + 1 >= s_.size() || blank_line(n)));
        if (last && !known_non_person(s_, i)) add(__func__, i, i + 1);
    }

    // A capitalised word in no list, no code, drug, language or term: a
    // name wherever it recurs once one of its places is a person's.
    bool unlisted_word(std::size_t w) const {
        if (s_.lex_flags(w) != 0 || s_.ctx(w) != 0 || rf_[w] != 0 || s_.caps(w) || s_.len(w) < 3) return false;
        if (inner_capital_any(w) || drug_ending(s_, w) || language_word(w) || no_vowel(w)) return false;
        return !ordinary_compound(s_, w) && !known_non_person(s_, w);
    }

    // Word w stands where a person stands: after "met", "door", "aan",
    // "bij", "voor", a relation word or a finite verb, or before a verb of
    // speech.
    bool person_slot(std::size_t w) const {
        const std::size_t p = s_.prev(w);
        if (p != NONE && s_.lower(p) &&
            (s_.is(p, "met") || s_.is(p, "door") || s_.is(p, "aan") || s_.is(p, "bij") || s_.is(p, "voor") ||
             s_.ctx_has(p, CW_RELATION) || rf_.has(p, RW_FINITE_VERB)))
            return true;
        if (p != NONE && s_.word(p) && s_.ctx_has(p, CW_RELATION)) return true;
        if (!s_.inline_space(w + 1)) return false;
        const std::size_t v = w + 2;
        return s_.is(v, "zegt") || s_.is(v, "zei") || s_.is(v, "vertelt") || s_.is(v, "vertelde") ||
               s_.is(v, "vraagt") || s_.is(v, "vroeg") || s_.is(v, "antwoordt") || s_.is(v, "roept") ||
               s_.is(v, "huilt") || s_.is(v, "lacht");
    }

    // "Quintessa: tekent een boom ... speelt met Quintessa", "Quintessa
    // vertelt ... Quintessa: ...": a capitalised word in no list that recurs in the
    // note and stands at least once where a person stands, or was found as
    // a person, is a name at all its places, also at the start of a
    // sentence and before a colon.
    void rule_recurring_unlisted_name() {
        struct Seen {
            std::uint32_t count = 0;
            bool person = false;
            std::uint8_t word = 0;  // unlisted_word(): 0 not asked, 1 no, 2 yes
        };
        // Per word id (dense within a call).
        std::vector<Seen> seen;
        // The cheap tests first; the word itself is judged once, and only
        // where it recurs and once stands as a person.
        bool recurs = false;
        for (const std::size_t i : capitalised_) {
            if (s_.lex_flags(i) != 0 || s_.ctx(i) != 0 || s_.len(i) < 3 || rf_[i] != 0 || s_.caps(i)) continue;
            const std::uint32_t id = s_.word_id(i);
            if (id >= seen.size()) seen.resize(id + 256);
            Seen& v = seen[id];
            recurs |= ++v.count >= 2;
            v.person = v.person || (claimed_[i] && name_cover_[i] != 0) || person_slot(i);
        }
        if (!recurs) return;
        for (const std::size_t i : capitalised_) {
            if (claimed_[i] || s_.lex_flags(i) != 0 || s_.ctx(i) != 0) continue;
            const std::uint32_t id = s_.word_id(i);
            if (id >= seen.size() || seen[id].count < 2 || !seen[id].person) continue;
            Seen& v = seen[id];
            if (v.word == 0) v.word = unlisted_word(i) ? 2 : 1;
            if (v.word != 2) continue;
            // Part of a compound or a term ("Xyz-syndroom", "ziekte van Xyz").
            if (s_.ch(i + 1, U'/') || (i >= 1 && (s_.ch(i - 1, U'-') || s_.ch(i - 1, U'/')))) continue;
            if (eponym_before(i) || !in_name_slot(i, true)) continue;
            const std::size_t e = hyphen_end(s_, i);
            if (s_.ch(e, U'-')) continue;
            add(__func__, i, e);
        }
    }

    // "in aanwezigheid van Wubbolding", "in bijzijn van Annemiek", "samen
    // met Fokje", "besproken met Hazelhoff": a person after a word of
    // presence and "van" or "met".
    void rule_name_in_presence_phrase(std::size_t i) {
        std::size_t j = after_space(s_, i);
        // "overleg gevoerd met X".
        if (j != NONE && s_.word(j) && (s_.is(j, "gevoerd") || s_.is(j, "gehad"))) j = after_space(s_, j);
        if (j == NONE || !s_.word(j) || !(s_.is(j, "van") || s_.is(j, "met"))) return;
        const std::size_t k = after_space(s_, j);
        if (k == NONE || !s_.word(k) || !s_.cap(k) || s_.caps(k) || s_.ctx_has(k, CW_INFIX)) return;
        const std::size_t e = name_chain(s_, rf_, k);
        if (e == k) {
            // A given name that the places rule took ("samen met Roden").
            if (!s_.lex_has(k, LEX_FIRST_NAME) || s_.common(k)) return;
            const std::size_t pe = hyphen_end(s_, k);
            if (Candidate* c = find_at(k, pe, Group::locations)) {
                c->group = Group::names;
                c->rule = __func__;
                cover(k, pe, c);
            }
            return;
        }
        // A listed surname that is also a word counts here, capitalised
        // inside the sentence ("besproken met Kramer"), not a frequent word.
        const bool surname = s_.lex_has(k, LEX_SURNAME) && !s_.lex_has(k, LEX_FREQUENT_WORD) && s_.ctx(k) == 0 &&
                             rf_[k] == 0 && !(s_.lex_flags(k) & (LEX_OTHER & ~(LEX_COMMON_WORD | LEX_STREET))) &&
                             !s_.sentence_start(k);
        if (!strong_name_word(s_, k) && !(listed_name(s_, k) && !s_.common(k)) && !surname) return;
        if ((!listed_name(s_, k) && drug_ending(s_, k)) || language_word(k) || no_vowel(k) ||
            rf_.has(k, RW_LANGUAGE))
            return;
        const std::size_t nx = s_.next(e - 1);
        if (nx != NONE && s_.cap(nx) && s_.ctx_has(nx, CW_SCALE_WORD | CW_INST_COMPOUND)) return;
        if (s_.ch(e, U'-') || s_.ch(e, U'/')) return;
        // In a heading every word may have its capital: a word in no list
        // counts only in a sentence.
        if (s_.lex_flags(k) == 0 && heading_line(k)) return;
        if (!free(k, e)) {
            // A place of one word that is also a given name.
            if (e != hyphen_end(s_, k) || !s_.lex_has(k, LEX_FIRST_NAME)) return;
            if (Candidate* c = find_at(k, e, Group::locations)) {
                c->group = Group::names;
                c->rule = __func__;
                cover(k, e, c);
            }
            return;
        }
        add(__func__, k, e);
    }

    // "H. Al-Zoubi, AIOS", "J.W. El-Khatib": initials before a surname
    // whose first part is an Arabic prefix joined by a hyphen, at token i.
    void rule_initials_prefixed_surname(std::size_t i) {
        if (!s_.cap(i) || !surname_word(s_, i + 2) || s_.ctx_has(i + 2, CW_INFIX)) return;
        if (i < 3 || !s_.inline_space(i - 1) || !s_.ch(i - 2, U'.')) return;
        // Back over the initials: "M.", "J.W.", "Th.".
        const std::size_t st = initials_start(i - 2);
        if (st == NONE || parse_initials(s_, st) != i - 1) return;
        if (st >= 1 && s_.number(st - 1)) return;  // "2,1L." is a unit
        absorb(__func__, st, hyphen_end(s_, i));
    }

    // "(17 jaar)", "(8 jr)", "(4 mnd)": an age in brackets after token e.
    bool age_in_brackets_at(std::size_t e) const {
        if (!s_.inline_space(e) || !s_.ch(e + 1, U'(') || !s_.number(e + 2) || s_.len(e + 2) > 3) return false;
        std::size_t u = e + 3;
        if (s_.ch(u, U')')) return true;
        if (!s_.inline_space(u) || !s_.word(u + 1)) return false;
        ++u;
        return (s_.is(u, "jaar") || s_.is(u, "jr") || s_.is(u, "mnd") || s_.is(u, "maanden")) &&
               (s_.ch(u + 1, U')') || s_.ch(u + 1, U','));
    }

    // "zijn maatje Tobias (17 jaar)", "ontslagen uit Zuiderhof Tobias (17
    // jaar)": a word of one part that the places rule took, followed by an
    // age in brackets, is a person. After a place word ("woont in X (3
    // jaar)") the brackets hold a duration.
    void rule_age_in_brackets_over_place() {
        for (const std::size_t w : before_bracket_) {
            // The word before the bracket ends a place of one part.
            std::size_t t = w;
            while (t >= 2 && s_.ch(t - 1, U'-') && s_.word(t - 2) && s_.cap(t - 2)) t -= 2;
            if (!claimed_[t] || name_cover_[t] != 0 || s_.caps(t) || !age_in_brackets_at(w + 1)) continue;
            const std::size_t e = w + 1;
            Candidate* found = find_at(t, e, Group::locations);
            if (found == nullptr) continue;
            Candidate& cand = *found;
            const std::size_t p = s_.prev(t);
            if (p != NONE && s_.word(p) && s_.ctx_has(p, CW_PLACE_PREP) && !s_.lex_has(t, LEX_FIRST_NAME)) continue;
            if (p != NONE && s_.number(p)) continue;  // a postal code
            cand.group = Group::names;
            cand.rule = __func__;
            cover(t, e, &cand);
        }
    }

    // The last token of find c, walked from its first: finds are a few
    // tokens long.
    std::size_t last_token(std::size_t c) const {
        std::size_t t = start_token(c);
        while (t + 1 < s_.size() && s_.start_of(t + 1) < out_[c].end) ++t;
        return t;
    }

    // A title, a courtesy word or a patient field right before token j:
    // "dhr. X", "mevrouw X", "Patiënt: X", "Patiënt dhr. X", "Jeugdige: X".
    bool strong_trigger_at(std::size_t j) const {
        if (j < 2 || !s_.inline_space(j - 1, 3)) return false;
        std::size_t p = j - 2;
        if (s_.ch(p, U'.') && p >= 1 && s_.word(p - 1)) return s_.ctx_has(p - 1, CW_TITLE);
        if (s_.ch(p, U':') && p >= 1) p = p - 1;
        if (!s_.word(p)) return false;
        if (s_.ctx_has(p, CW_TITLE | CW_COURTESY)) return true;
        // By key: "is" compares letter for letter and the words hold a
        // diaeresis.
        static const std::unordered_set<std::string> fields = {
            "patiënt", "patiënte", "patient", "patiente", "cliënt", "cliënte", "client",
            "cliente", "jeugdige", "bewoner", "bewoonster"};
        if (s_.len(p) < 6 || s_.len(p) > 10) return false;
        const char32_t f = ascii_lower(s_.first(p));
        return (f == U'p' || f == U'c' || f == U'j' || f == U'b') && fields.count(s_.key(p)) != 0;
    }

    // A short particle written with a capital that joins two parts of a
    // surname from Portuguese, Cape Verdean, Arabic or North African
    // families ("Da", "Dos", "Ben", "Ould"), or a lone "A" ("Tjin A Lien").
    bool joining_particle(std::size_t w) const {
        if (!s_.word(w) || !s_.cap(w) || s_.len(w) > 4 || (s_.caps(w) && s_.len(w) > 1)) return false;
        if (s_.len(w) == 1) return s_.is(w, "a");
        if (rf_.has(w, RW_MULTIPART)) return true;
        return s_.is(w, "da") || s_.is(w, "do") || s_.is(w, "dos") || s_.is(w, "das") || s_.is(w, "de") ||
               s_.is(w, "di") || s_.is(w, "del");
    }

    // A capitalised word that can carry on a name after a strong trigger:
    // a surname-like word that is no ordinary word, role, organisation,
    // day or month.
    bool name_part_after(std::size_t w) const {
        if (!surname_word(s_, w) || s_.caps(w) || s_.common(w)) return false;
        if (s_.ctx_has(w, CW_ROLE | CW_ROLE_SUFFIX | CW_LABEL | CW_MONTH_DAY | CW_INST_TYPE | CW_INST_COMPOUND |
                              CW_SCALE_WORD | CW_GREETING | CW_TITLE | CW_COURTESY | CW_RELATION))
            return false;
        if (s_.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD) && !listed_name(s_, w)) return false;
        if (rf_.has(w, RW_LANGUAGE | RW_COMPANY | RW_ORG_TYPE | RW_CARE_TYPE)) return false;
        // "Jansen-test": a term.
        const std::size_t e = hyphen_end(s_, w);
        if (s_.ch(e, U'-')) return false;
        return !known_non_person(s_, w);
    }

    // Token t is free or held by a person find that starts there; that
    // find gives way. Returns false where another group holds it.
    bool take_over(std::size_t a, std::size_t b, const Candidate* self) {
        for (std::size_t t = a; t < b; ++t) {
            if (!claimed_[t]) continue;
            if (name_cover_[t] == 0) return false;
            const Candidate& o = out_[name_cover_[t] - 1];
            if (&o == self || o.group != Group::names || o.start < s_.start_of(a) || o.end > s_.end_of(b - 1))
                return false;
        }
        for (std::size_t t = a; t < b; ++t)
            if (name_cover_[t] != 0) {
                Candidate& o = out_[name_cover_[t] - 1];
                if (&o != self) o.end = o.start;  // dropped: empty
            }
        return true;
    }

    // "mw. Wendelien R. Sam A Tjong", "dhr. Dos Reis Ferreira", "dr. Marit
    // P. Kloosterboer", "dhr. Tesfay Gebremariam Haile": after a title, a courtesy word
    // or a patient field, a name found in part runs on over initials, a
    // joining particle with its word, and capitalised words in no list, to
    // three more words on the same line. Punctuation, a word in lower case,
    // a role or an organisation word ends it.
    void rule_name_runs_on_after_trigger(std::size_t c) {
        const Text& text = s_.doc.text();
        if (out_[c].end + 1 >= text.size() || text[out_[c].end] != U' ' || !is_uppercase_letter(text[out_[c].end + 1]))
            return;
        const std::size_t t0 = start_token(c);
        std::size_t e = last_token(c) + 1;
        // Without a trigger only a given name found alone takes its
        // initials and surname ("Ilona D. Wapperom komt").
        const bool strong = strong_trigger_at(t0);
        const bool given_alone = !strong && e == t0 + 1 && s_.lex_has(t0, LEX_FIRST_NAME) && !s_.common(t0);
        if (!strong && !given_alone) return;
        if (given_alone && !(s_.inline_space(e) && parse_initials(s_, e + 1) > e + 1)) return;
        int words = given_alone ? 2 : 0;
        std::size_t end = e;
        while (words < 3 && s_.inline_space(end)) {
            const std::size_t j = end + 1;
            const std::size_t ie = parse_initials(s_, j);
            std::size_t next = NONE;
            if (ie > j && s_.inline_space(ie)) {
                // Initials, then a surname, also with its particles
                // ("B. El Idrissi", "K. van der Vonk").
                const std::size_t w = ie + 1;
                const std::size_t inf = parse_infixes(s_, w);
                if (name_part_after(w)) next = hyphen_end(s_, w);
                else if (joining_particle(w) && s_.inline_space(w + 1) && name_part_after(w + 2))
                    next = hyphen_end(s_, w + 2);
                else if (inf > w && s_.inline_space(inf) && surname_word(s_, inf + 1))
                    next = hyphen_end(s_, inf + 1);
                if (next == NONE) break;
            } else if (joining_particle(j) && s_.inline_space(j + 1) && s_.word(j + 2) && s_.cap(j + 2) &&
                       !s_.caps(j + 2) && s_.len(j + 2) > 1 &&
                       (name_part_after(j + 2) || (s_.is(j, "a") && surname_word(s_, j + 2)))) {
                next = hyphen_end(s_, j + 2);
            } else if (name_part_after(j)) {
                next = hyphen_end(s_, j);
            }
            if (next == NONE) break;
            // A person find that starts there and runs further ("R.
            // Sam A Tjong" found on its own) joins whole.
            if (name_cover_[j] != 0) {
                const Candidate& o = out_[name_cover_[j] - 1];
                if (&o != &out_[c] && o.group == Group::names && o.start == s_.start_of(j) &&
                    o.end > s_.end_of(next - 1))
                    next = s_.doc.token_at(o.end - 1) + 1;
            }
            if (!take_over(j, next, &out_[c])) break;
            end = next;
            ++words;
        }
        if (end == e) return;
        // A run that ends before a capitalised word it left is the
        // start of something else ("dhr. X Y Ziekenhuis ...").
        if (s_.inline_space(end) && s_.word(end + 1) && s_.cap(end + 1) && !s_.func(end + 1) &&
            !s_.sentence_start(end + 1))
            return;
        out_[c].end = s_.end_of(end - 1);
        out_[c].rule = __func__;
        cover(e, end, &out_[c]);
    }

    // "Cliënt: Maartje L. Vonkeman", "Ilona D. Wapperom komt ...":
    // a given name, or a capitalised word in no list, right before initials
    // and a surname found together belongs to the name.
    void rule_given_name_before_initials(std::size_t c) {
        // The find opens with an initial: "K." or "Th.", read from the
        // text before any token is looked up.
        const Text& text = s_.doc.text();
        const std::size_t a = out_[c].start;
        if (a < 2 || a + 2 >= text.size() || !(text[a + 1] == U'.' || text[a + 2] == U'.') ||
            text[a - 1] != U' ')
            return;
        const std::size_t t0 = start_token(c);
        if (t0 < 2 || !s_.word(t0) || !s_.cap(t0) || s_.len(t0) > 2 || !s_.ch(t0 + 1, U'.')) return;
        if (!s_.inline_space(t0 - 1)) return;
        const std::size_t w = t0 - 2;
        if (!s_.word(w) || !s_.cap(w) || s_.caps(w) || s_.len(w) < 2 || claimed_[w] || s_.ctx(w) != 0) return;
        const bool given = s_.lex_has(w, LEX_FIRST_NAME) && !s_.common(w) &&
                           !s_.lex_has(w, LEX_PLACE | LEX_EPONYM | LEX_MEDICAL_WORD);
        if (!given && !(strong_name_word(s_, w) && !listed_name(s_, w))) return;
        if (known_non_person(s_, w) || rf_[w] != 0) return;
        // The word opens the line, follows a colon or a trigger, or
        // stands after a word in lower case.
        const std::size_t p = s_.prev(w);
        const bool opens = s_.line_start(w) || p == NONE || s_.ch(p, U':') || s_.ch(p, U',') ||
                           s_.ch(p, U'(') || trigger_at(w) || (s_.word(p) && !s_.cap(p));
        if (!opens) return;
        out_[c].start = s_.start_of(w);
        out_[c].rule = __func__;
        cover(w, t0, &out_[c]);
    }

    // "Aan dokter Van Damme Griet", "dokter Wouters Hilde", "Patiënt
    // Benali Karim (°...)": Flemish order, the surname first; a given
    // name, or a capitalised word in no list, right after a surname found
    // after a trigger belongs to the name when the line or the clause ends
    // after it.
    void rule_given_name_after_surname(std::size_t c) {
        const Text& text = s_.doc.text();
        if (out_[c].end + 1 >= text.size() || text[out_[c].end] != U' ' || !is_uppercase_letter(text[out_[c].end + 1]))
            return;
        const std::size_t t0 = start_token(c);
        if (!trigger_at(t0) && !strong_trigger_at(t0)) return;
        // The find is a surname: no initials and no given name first.
        if (s_.ch(t0 + 1, U'.') || (s_.lex_has(t0, LEX_FIRST_NAME) && !s_.lex_has(t0, LEX_SURNAME))) return;
        const std::size_t last = last_token(c);
        const std::size_t j = last + 2;
        if (!s_.inline_space(last + 1) || claimed_[j] || !s_.word(j) || !s_.cap(j) || s_.caps(j)) return;
        // A capital inside the sentence: a given name counts even where
        // it is also a word ("Wouters Roos").
        const bool given = s_.lex_has(j, LEX_FIRST_NAME) && s_.len(j) >= 2 && !s_.ctx_has(j, CW_INFIX) &&
                           !s_.lex_has(j, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY);
        if (!given && !(strong_name_word(s_, j) && !listed_name(s_, j))) return;
        if (!name_part_after(j) && !given) return;
        if (s_.ctx_has(j, CW_MONTH_DAY | CW_ROLE | CW_ROLE_SUFFIX | CW_LABEL | CW_INST_COMPOUND)) return;
        const std::size_t e = hyphen_end(s_, j);
        // The clause ends: a line end, a mark, or a word in lower case.
        const bool ends = e >= s_.size() || !s_.inline_space(e) || !s_.cap(e + 1) || s_.ch(e + 1, U'(');
        if (!ends) return;
        out_[c].end = s_.end_of(e - 1);
        out_[c].rule = __func__;
        cover(j, e, &out_[c]);
    }

    // "afspraak bij Al-Sabbagh", "besproken met El-Mansouri", "internist
    // Abu-Shanab": a hyphenated Arabic surname alone after "bij", "met",
    // "door", "van", a role or a title ("dhr. Al-Khatib").
    void rule_prefixed_surname_alone(std::size_t i) {
        if (!s_.ch(i + 1, U'-') || !s_.word(i + 2) || !s_.cap(i + 2) || s_.caps(i + 2) || s_.len(i + 2) < 3) return;
        if (i >= 1 && s_.ch(i - 1, U'.')) return;  // after initials: another rule
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.inline_space(i - 1)) return;
        // A title with its dot before it ("dhr. Al-Khatib") is a trigger.
        const bool prep = s_.word(p) && (s_.is(p, "bij") || s_.is(p, "met") || s_.is(p, "door") ||
                                         s_.is(p, "van") || s_.is(p, "aan") || s_.is(p, "naar"));
        if (!prep && !trigger_at(i)) return;
        if (s_.ctx_has(i + 2, CW_INST_COMPOUND | CW_STREET_SUFFIX) || s_.lex_has(i + 2, LEX_PLACE | LEX_INSTITUTION))
            return;
        const std::size_t e = hyphen_end(s_, i);
        if (s_.ch(e, U'-')) return;
        // "Al-Amal Zorgcentrum": a capitalised word after it makes it an
        // organisation's name.
        if (s_.inline_space(e) && s_.word(e + 1) && s_.cap(e + 1)) return;
        if (!take_over(i, e, nullptr)) return;
        for (std::size_t t = i; t < e; ++t) {
            claimed_[t] = 0;
            name_cover_[t] = 0;
        }
        add(__func__, i, e);
    }

    // "dhr. Okafor (Obiora)", "mw. Wapperom (Tjitske)": a call name in
    // brackets right after a person find, a word in no list.
    void rule_call_name_in_brackets(std::size_t c) {
        const Text& text = s_.doc.text();
        if (out_[c].end + 2 >= text.size() || text[out_[c].end] != U' ' || text[out_[c].end + 1] != U'(') return;
        // "jobcoach Elke Wuyts (X)": after a person named with a role the
        // bracket names where the person works.
        const std::size_t r = s_.prev(start_token(c));
        if (r != NONE && s_.word(r) && (s_.ctx_has(r, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(r, RW_ROLE_WORD | RW_OCCUPATION)))
            return;
        const std::size_t j = last_token(c) + 3;
        if (j >= s_.size() || !s_.ch(j - 1, U'(') || !s_.word(j) || !s_.cap(j) || s_.caps(j) || claimed_[j]) return;
        const std::size_t e = hyphen_end(s_, j);
        if (!s_.ch(e, U')') || !strong_name_word(s_, j) || listed_name(s_, j) || s_.lex_flags(j) != 0) return;
        if (s_.ctx(j) != 0 || rf_[j] != 0 || known_non_person(s_, j)) return;
        add(__func__, j, e);
    }

    // The rules that start at a person find made before, in one walk over
    // the finds.
    void at_person_finds() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::names || out_[c].end <= out_[c].start) continue;
            rule_name_ends_before_language_or_place(c);
            rule_prefix_joins_name(c);
            rule_name_runs_on_after_trigger(c);
            rule_given_name_before_initials(c);
            rule_given_name_after_surname(c);
            rule_call_name_in_brackets(c);
            rule_name_of_short_parts(c);
        }
    }

    // "Li Na", "Yuxi Chen", "Nguyen Thi Lan": names of Chinese and
    // Vietnamese families, written in parts of one or two syllables. A
    // person find of one such part takes a capitalised part of that shape
    // right after it or before it, where no other capitalised word runs on;
    // the part after it may be a short word in lower case elsewhere ("Na"),
    // the part before it no ordinary word, nor a place after a preposition.
    void rule_name_of_short_parts(std::size_t c) {
        Candidate& cand = out_[c];
        const std::size_t t = start_token(c);
        // The part found is one syllable, as most family names are ("Li",
        // "Chen", "Wang").
        if (s_.end_of(t) != cand.end || !s_.cap(t) || s_.caps(t) || !syllable_word(t, 1)) return;
        const std::size_t n = t + 2;
        if (s_.inline_space(t + 1) && s_.cap(n) && !s_.caps(n) && syllable_word(n, 2) && !taken(n) &&
            !s_.ctx_has(n, CW_NOT_NAME & ~CW_FUNCTION) && !(s_.inline_space(n + 1) && s_.cap(n + 2)) &&
            !s_.ch(n + 1, U'.') && yield_places(n, n + 1, &cand)) {
            cand.end = s_.end_of(n);
            cand.rule = __func__;
            cover(n, n + 1, &cand);
            return;
        }
        if (t < 2 || !s_.inline_space(t - 1)) return;
        const std::size_t b = t - 2;
        if (!s_.cap(b) || s_.caps(b) || !syllable_word(b, 2) || taken(b) || s_.func(b) || s_.common(b) || s_.ctx(b) != 0)
            return;
        const std::size_t p = s_.prev(b);
        if (p != NONE && s_.word(p) && (s_.cap(p) || s_.ctx_has(p, CW_PLACE_PREP))) return;
        if (!yield_places(b, t, &cand)) return;
        cand.start = s_.start_of(b);
        cand.rule = __func__;
        if (c < first_token_.size()) first_token_[c] = static_cast<std::uint32_t>(b);
        cover(b, t, &cand);
    }

    // Word w is one syllable of Chinese (pinyin) or Vietnamese written
    // without tones, or up to `most`: an onset and a rime each ("li",
    // "yu-xi", "jian-guo", "ngu-yen"). Decided once per distinct word.
    mutable std::vector<std::uint8_t> syllables_memo_;  // per word id: 0 not asked, else 1 + syllables (1 none)
    bool syllable_word(std::size_t w, int most) const {
        const std::uint32_t id = s_.word_id(w);
        if (id >= syllables_memo_.size()) syllables_memo_.resize(id + 256, 0);
        std::uint8_t& m = syllables_memo_[id];
        if (m == 0) {
            const std::size_t n = s_.len(w);
            m = 1;
            if (n >= 2 && n <= 9 && s_.ascii(w)) {
                char buf[9];
                const Text& text = s_.doc.text();
                for (std::size_t k = 0; k < n; ++k) buf[k] = static_cast<char>(ascii_lower(text[s_.start_of(w) + k]));
                const std::string_view v(buf, n);
                if (syllables_from(v, 1)) m = 2;
                else if (syllables_from(v, 2)) m = 3;
            }
        }
        return m > 1 && m - 1 <= most;
    }
    // `rest` is made of at least one and at most `left` syllables.
    static bool syllables_from(std::string_view rest, int left) {
        static constexpr std::string_view onsets[] = {"zh", "ch", "sh", "ng", "nh", "th", "tr", "ph", "kh", "b", "p",
                                                      "m",  "f",  "d",  "t",  "n",  "l",  "g",  "k",  "h",  "j", "q",
                                                      "x",  "r",  "z",  "c",  "s",  "y",  "w",  "v",  ""};
        static constexpr std::string_view rimes[] = {
            "iang", "iong", "uang", "uyen", "uong", "ang", "eng", "ing", "ong", "ian", "iao", "uai", "uan", "anh",
            "inh",  "oan",  "ai",   "ei",   "ao",   "ou",  "an",  "en",  "in",  "un",  "ia",  "ie",  "iu",  "ua",
            "uo",   "ui",   "ue",   "er",   "oa",   "oi",  "uy",  "a",   "o",   "e",   "i",   "u"};
        if (rest.empty() || left == 0) return false;
        for (const std::string_view o : onsets) {
            if (!o.empty() && (o[0] != rest[0] || rest.substr(0, o.size()) != o)) continue;
            const std::string_view r = rest.substr(o.size());
            if (r.empty()) return false;
            for (const std::string_view v : rimes) {
                if (v[0] != r[0] || r.substr(0, v.size()) != v) continue;
                const std::string_view after = r.substr(v.size());
                if (after.empty() || syllables_from(after, left - 1)) return true;
            }
        }
        return false;
    }

    // "Lo-A-Kwie", "Tjin-A-Fo": capitalised parts joined by "-A-" are a
    // surname wherever they stand.
    void rule_surname_joined_by_a(std::size_t i) {
        if (claimed_[i] || !s_.word(i + 2) || !s_.cap(i + 2) || !s_.is(i + 2, "a")) return;
        if (i >= 1 && s_.ch(i - 1, U'-')) return;
        const std::size_t e = hyphen_end(s_, i);
        if (e <= i + 3) return;
        add(__func__, i, e);
    }

    // A word in lower case that may be a staff code ("kvb", "mvk"): two to
    // four ASCII letters in no list of words.
    bool staff_code(std::size_t w) const {
        if (!s_.word(w) || s_.len(w) < 2 || s_.len(w) > 4 || s_.lex_flags(w) != 0 || s_.ctx(w) != 0 || rf_[w] != 0)
            return false;
        for (std::size_t q = s_.start_of(w); q < s_.end_of(w); ++q) {
            const char32_t c = ascii_lower(s_.doc.text()[q]);
            if (c < 'a' || c > 'z') return false;
        }
        return true;
    }

    // "femke d (lwo)", "kvb (teamleider)": a given name with one bare
    // letter, or a staff code, before a role in brackets; i is the word
    // before the bracket.
    void rule_staff_code_before_role(std::size_t i) {
        if (claimed_[i] || !role_in_brackets_at(i + 1)) return;
        if (s_.len(i) == 1 && i >= 2 && s_.inline_space(i - 1) && lowercase_given(i - 2) && !claimed_[i - 2]) {
            add(__func__, i - 2, i + 1);
            return;
        }
        if (s_.cap(i) || !staff_code(i)) return;
        const std::size_t p = s_.prev(i);
        // The code opens its slot: a line, a dash, a comma or a colon before.
        if (!s_.line_start(i) && !(p != NONE && (s_.ch(p, U'-') || s_.ch(p, U',') || s_.ch(p, U':') ||
                                                   s_.ch(p, U'\u2013') || s_.ch(p, U'/'))))
            return;
        add(__func__, i, i + 1);
    }

    // "get. abc / xyz", "gez. KvB", "paraaf: tvd": staff codes or initials
    // alone on a signature line after a sign-off word at token i.
    void rule_signature_codes(std::size_t i) {
        std::size_t j = i + 1;
        if (s_.ch(j, U'.') || s_.ch(j, U':')) ++j;
        if (!s_.inline_space(j)) return;
        std::vector<std::size_t> codes;
        for (std::size_t t = j + 1; t < s_.size(); ++t) {
            if (s_.doc.is_space(t)) {
                if (s_.shape(t) & SHAPE_NEWLINE) break;
                continue;
            }
            if (s_.ch(t, U'/') || s_.ch(t, U',') || s_.ch(t, U'&') || s_.ch(t, U'+')) continue;
            if (s_.word(t) && s_.is(t, "en")) continue;
            if (!s_.word(t) || claimed_[t]) return;
            // A code in capitals or in lower case, in no list of words.
            const bool code = s_.len(t) >= 2 && s_.len(t) <= 4 && s_.lex_flags(t) == 0 && s_.ctx(t) == 0 &&
                              rf_[t] == 0 && !s_.ch(t + 1, U'.') && (s_.caps(t) || !s_.cap(t) || inner_capital(s_, t));
            if (!code) return;
            codes.push_back(t);
            if (codes.size() > 3) return;
        }
        for (const std::size_t t : codes) add(__func__, t, t + 1);
    }

    // The end of a surname in lower case from token j, after a courtesy
    // word, a title or a role in dictated text: particles and a listed
    // surname ("van der meulen", "el amrani"), or a listed name that is no
    // ordinary word ("hendriks"); j when there is none.
    // After initials (`initials`) a word in no list, or a listed surname
    // that is no ordinary word (after a courtesy word or title: no frequent
    // word, `loose`), will do without particles too ("t. okkerse-de jong",
    // "mevrouw a. visser"); not an abbreviation and a verb ("z.s.m. bellen").
    std::size_t lowercase_surname_end(std::size_t j, bool initials = false, bool loose = false) const {
        if (!s_.word(j) || s_.cap(j)) return j;
        std::size_t w = j;
        bool particles = false;
        const std::size_t inf = parse_infixes(s_, j);
        if (inf > j && s_.inline_space(inf)) {
            w = inf + 1;
            particles = true;
        } else if (rf_.has(j, RW_MULTIPART) && s_.inline_space(j + 1)) {
            w = j + 2;
            particles = true;
        }
        if (!s_.word(w) || s_.cap(w) || s_.len(w) < 3 || claimed_[w]) return j;
        if (s_.ctx_has(w, CW_NOT_NAME | CW_INFIX | CW_INST_TYPE) || rf_[w] != 0) return j;
        std::size_t e = hyphen_end_lower(w);
        if (!particles) {
            if (initials && (s_.lex_flags(w) == 0 ||
                             (s_.lex_has(w, LEX_SURNAME) &&
                              !s_.lex_has(w, loose ? LEX_FREQUENT_WORD : LEX_COMMON_WORD | LEX_FREQUENT_WORD))))
                return drug_ending(s_, w) ? j : e;
            if (!listed_name(s_, w) || (s_.lex_flags(w) & LEX_OTHER) || drug_ending(s_, w)) return j;
            return e;
        }
        // After particles the word is a listed surname; an ordinary word
        // only where the name plainly ends (a stop, a comma, a role word,
        // the line's end): "collega van de afdeling" names nobody.
        if (!s_.lex_has(w, LEX_SURNAME) && !rf_.has(j, RW_MULTIPART)) return j;
        // "op de kamer", "in de tuin": a particle that is first of all a
        // preposition takes no ordinary word.
        const bool preposition = s_.is(j, "op") || s_.is(j, "in") || s_.is(j, "aan") || s_.is(j, "bij") ||
                                 s_.is(j, "uit") || s_.is(j, "over") || s_.is(j, "voor") || s_.is(j, "onder") ||
                                 s_.is(j, "tot") || s_.is(j, "te");
        if ((s_.common(w) || (s_.lex_flags(w) & LEX_OTHER)) &&
            (preposition || !(plain_end(e) || (!s_.lex_has(w, LEX_FREQUENT_WORD) && verb_after(e)))))
            return j;
        if (rf_.has(j, RW_MULTIPART) && !s_.lex_has(w, LEX_SURNAME) &&
            ((s_.lex_flags(w) & LEX_OTHER) || s_.common(w)))
            return j;
        return e;
    }

    // Initials in lower case from token j ("c.m.", "x."): their end, or j.
    std::size_t lowercase_initials_end(std::size_t j) const {
        std::size_t t = j;
        while (s_.lower(t) && s_.len(t) == 1 && s_.ch(t + 1, U'.')) t += 2;
        return t;
    }

    // A lower-case compound "de vries-bakker", "okkerse-de jong": parts in
    // lower case, listed as surnames or in no list, a part after particles
    // any word that is no function word.
    std::size_t hyphen_end_lower(std::size_t w) const {
        std::size_t e = w + 1;
        while (s_.ch(e, U'-') && s_.lower(e + 1)) {
            const std::size_t inf = parse_infixes(s_, e + 1);
            if (inf > e + 1 && s_.inline_space(inf) && s_.lower(inf + 1) && s_.len(inf + 1) >= 3 &&
                !s_.func(inf + 1) && !s_.ctx_has(inf + 1, CW_INFIX | CW_ROLE | CW_ROLE_SUFFIX)) {
                e = inf + 2;
                continue;
            }
            if (s_.len(e + 1) < 3 || s_.func(e + 1) || !(s_.lex_has(e + 1, LEX_SURNAME) || s_.lex_flags(e + 1) == 0))
                break;
            e += 2;
        }
        return e;
    }

    // A verb in lower case after token e: a finite verb, or a past
    // participle ("gebeld", "gezien").
    bool verb_after(std::size_t e) const {
        if (!s_.inline_space(e) || !s_.lower(e + 1)) return false;
        const std::size_t v = e + 1;
        if (rf_.has(v, RW_FINITE_VERB)) return true;
        if (s_.len(v) < 5) return false;
        const Text& t = s_.doc.text();
        const std::size_t a = s_.start_of(v);
        const char32_t last = t[s_.end_of(v) - 1];
        return t[a] == U'g' && t[a + 1] == U'e' && (last == U'd' || last == U't' || last == U'n');
    }

    // A name ends plainly at token e: the line ends, a stop, a comma or a
    // bracket follows, or a role word.
    bool plain_end(std::size_t e) const {
        if (e >= s_.size() || slot_end(e) || s_.ch(e, U'.') || s_.ch(e, U';')) return true;
        return s_.inline_space(e) && s_.word(e + 1) &&
               (s_.ctx_has(e + 1, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(e + 1, RW_ROLE_WORD));
    }

    // "meneer hendriks", "collega van der meulen", "laborant ilse",
    // "mevrouw nadia el amrani": a name in lower case after a courtesy
    // word, title or role in lower case, as speech recognition writes it.
    void rule_lowercase_name_after_courtesy(std::size_t i) {
        // "dr. pronk", "mw. de wit": after a title with its dot a listed
        // surname is a name even where it is a word too.
        const bool dotted = s_.ch(i + 1, U'.') && s_.ctx_has(i, CW_TITLE);
        const bool colon = s_.ch(i + 1, U':');
        const std::size_t j = dotted || colon ? after_space(s_, i + 1) : after_space(s_, i);
        if (j == NONE || !s_.word(j) || s_.cap(j)) return;
        // "mevrouw t. okkerse-de jong", "aan: r.j. van der kolk-smeenk":
        // initials in lower case and a surname.
        const std::size_t ie = lowercase_initials_end(j);
        if (ie > j) {
            const std::size_t f = s_.inline_space(ie) ? lowercase_surname_end(ie + 1, true, !colon) : ie + 1;
            if (f > ie + 1 && !claimed_[ie + 1]) add(__func__, j, f);
            return;
        }
        if (!claimed_[j] && rule_lowercase_full_name_after_trigger(j)) return;
        // After a label's colon only initials and a surname, or a full name.
        if (colon) return;
        // After a relation word alone "van" is mostly the preposition ("een
        // man van woorden"): it opens a surname only before a listed surname
        // that is no word ("collega van der heijden").
        // So are "de" and "het", the articles ("gaf de moeder de sleutel,").
        const bool relation_van = (s_.is(j, "van") || s_.is(j, "de") || s_.is(j, "het")) &&
                                  !rf_.has(i, RW_ROLE_WORD) &&
                                  !s_.ctx_has(i, CW_TITLE | CW_COURTESY | CW_ROLE | CW_ROLE_SUFFIX);
        // After an academic title a frequent word, a trade or a function too
        // ("dr. prins", "dr. kok").
        if (dotted && !claimed_[j] && s_.len(j) >= 3 && s_.lex_has(j, LEX_SURNAME) &&
            (rf_[j] == 0 && !s_.lex_has(j, LEX_FREQUENT_WORD)
                 ? s_.ctx(j) == 0
                 : academic_title(i) && !s_.ctx_has(j, CW_NOT_NAME | CW_INFIX) &&
                       (rf_[j] & ~(RW_FUNCTION | RW_OCCUPATION)) == 0)) {
            add(__func__, j, hyphen_end_lower(j));
            return;
        }
        if (claimed_[j]) {
            // A given name found alone takes the surname after it.
            if (name_cover_[j] == 0 || !s_.inline_space(j + 1) || claimed_[j + 2]) return;
            Candidate& c = out_[name_cover_[j] - 1];
            if (c.group != Group::names || c.start != s_.start_of(j) || c.end != s_.end_of(j)) return;
            if (!s_.lex_has(j, LEX_FIRST_NAME)) return;
            const std::size_t f = lowercase_surname_end(j + 2);
            if (f == j + 2) return;
            c.end = s_.end_of(f - 1);
            cover(j + 2, f, &c);
            return;
        }
        std::size_t e = lowercase_surname_end(j);
        if (e == j) return;
        if (relation_van) {
            std::size_t w = e - 1;
            while (w > j && !s_.word(w)) --w;
            if (s_.common(w) || (s_.lex_flags(w) & LEX_OTHER)) return;
        }
        // A given name takes the surname after it.
        if (e == j + 1 && s_.lex_has(j, LEX_FIRST_NAME) && s_.inline_space(e)) {
            const std::size_t f = lowercase_surname_end(e + 1);
            if (f > e + 1) e = f;
        }
        add(__func__, j, e);
    }

    // How firmly a surname in lower case after a given name in lower case
    // holds: anywhere, where the name plainly ends, or only where a trigger
    // also stands before the given name.
    enum class Hold { none, anywhere, at_end, after_trigger };

    // The number of particle words from token j to `inf` ("van 't" two).
    std::size_t particle_words(std::size_t j, std::size_t inf) const {
        std::size_t n = 0;
        for (std::size_t t = j; t < inf; ++t)
            if (s_.word(t)) ++n;
        return n;
    }

    // "sanne kok", "daan de boer", "tim van 't veld", "mehmet yilmaz",
    // "hamid el amrani", "tjon a kiem": a surname in lower case at token j
    // after a given name in lower case; its end goes to *end. A listed
    // surname that is no ordinary word holds anywhere; after two particles
    // or an Arabic prefix, any listed surname or a word in no list holds
    // where the name plainly ends; after one particle or none, an ordinary
    // word listed as a surname ("kok", "de boer") holds only there and with
    // a trigger before the given name ("gaf sanne de sleutel," names one).
    Hold lowercase_surname_after_given(std::size_t j, std::size_t* end) const {
        if (!s_.lower(j) || (taken(j) && !given_alone_at(j))) return Hold::none;
        std::size_t w = j, particles = 0;
        const std::size_t inf = parse_infixes(s_, j);
        if (inf > j && s_.inline_space(inf)) {
            w = inf + 1;
            particles = rf_.has(j, RW_MULTIPART) ? 2 : particle_words(j, inf);
        }
        if (!s_.lower(w) || s_.len(w) < 2 || (taken(w) && !given_alone_at(w))) return Hold::none;
        // An occupation is a surname too ("kok", "schilder").
        if (s_.func(w) || (rf_[w] & ~RW_OCCUPATION) != 0 ||
            s_.ctx_has(w, CW_NOT_NAME | CW_INFIX | CW_INST_TYPE | CW_INST_COMPOUND))
            return Hold::none;
        // "dr. visser woerden": a place alone after the name is where he works.
        if (particles == 0 && s_.lex_has(w, LEX_PLACE | LEX_PLACE_ABROAD)) return Hold::none;
        std::size_t e = hyphen_end_lower(w);
        // "tjon a kiem", "lim a po": parts joined by a lone "a".
        if (s_.inline_space(e) && s_.is(e + 1, "a") && s_.lower(e + 1) && s_.inline_space(e + 2) &&
            joined_part(e + 3))
            e += 4;
        *end = e;
        const bool listed = s_.lex_has(w, LEX_SURNAME);
        const bool word = s_.common(w) || (s_.lex_flags(w) & LEX_OTHER);
        if (listed && !word && !s_.lex_has(w, LEX_MEDICAL_WORD)) return Hold::anywhere;
        if (drug_ending(s_, w) || clinical(w)) return Hold::none;
        if (particles >= 2 && (listed || s_.lex_flags(w) == 0)) return Hold::at_end;
        // An eponym after a particle is a surname ("de graaf").
        if (listed && !s_.lex_has(w, particles > 0 ? LEX_MEDICAL_WORD : LEX_MEDICAL_WORD | LEX_EPONYM))
            return Hold::after_trigger;
        return Hold::none;
    }

    // Token t is held by a person find or a find of a group other than
    // the places.
    bool taken(std::size_t t) const { return name_cover_[t] != 0 || (claimed_[t] & HELD) != 0; }

    // A person find of word w alone, in lower case, where w is a listed
    // surname too ("yusuf" + "demir" found as two given names).
    bool given_alone_at(std::size_t w) const {
        if (name_cover_[w] == 0 || !s_.lex_has(w, LEX_SURNAME)) return false;
        const Candidate& o = out_[name_cover_[w] - 1];
        return o.start == s_.start_of(w) && o.end == s_.end_of(w);
    }

    // The part after a lone "a" in a surname in lower case ("tjon a kiem"):
    // a listed name or a word in no list, no function word.
    bool joined_part(std::size_t w) const {
        if (!s_.lower(w) || s_.len(w) < 2 || s_.func(w) || (taken(w) && !given_alone_at(w)) || rf_[w] != 0)
            return false;
        return s_.lex_has(w, LEX_SURNAME | LEX_FIRST_NAME) || s_.lex_flags(w) == 0;
    }

    // A full name in lower case ends plainly at token e: plain_end(), or
    // an age or a date of birth follows, or "voor", "en" or "of" and a
    // given name in lower case ("partner tim van 't veld voor marit").
    bool full_name_ends(std::size_t e) const {
        if (plain_end(e) || s_.ch(e, U'|')) return true;
        if (!s_.inline_space(e)) return false;
        const std::size_t n = e + 1;
        if (s_.number(n) || s_.is(n, "geb") || s_.is(n, "geboren") || s_.ch(n, U'|')) return true;
        if (!(s_.is(n, "voor") || s_.is(n, "en") || s_.is(n, "of")) || !s_.inline_space(n + 1)) return false;
        // "... voor moeder truus": a relation may stand before the name.
        std::size_t g = n + 2;
        if (s_.lower(g) && s_.ctx_has(g, CW_RELATION) && s_.inline_space(g + 1)) g += 2;
        return (name_cover_[g] != 0 && s_.lower(g)) || lowercase_given_or_word(g);
    }

    // A trigger right before the given name at token g: a title, courtesy
    // word, relation, role or field, or its colon ("moeder sanne",
    // "beller: sanne", "pt daan").
    bool lower_trigger_before(std::size_t g) const {
        if (g < 2 || !s_.inline_space(g - 1, 3)) return false;
        std::size_t p = g - 2;
        if (s_.ch(p, U':') || s_.ch(p, U'.')) p = p - 1;
        if (!s_.word(p)) return false;
        return s_.ctx_has(p, CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_ROLE_SUFFIX | CW_LABEL) ||
               rf_.has(p, RW_ROLE_WORD | RW_ROLE_ABBR);
    }

    // "verpleegkundig specialist GGZ Tamara Wolters", "nachtverpleegkundige
    // WZC Jessica Mahieu": a role, a type of institution and a person's
    // name in one run, where an institution find took the type and the
    // name. The type names the role's field and the name a person, who
    // takes the name's words; and "school Kiara", where Kiara is named as a
    // person elsewhere in the note, is her school and no institution.
    void rule_person_after_type_word() {
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::institutions || out_[c].end <= out_[c].start) continue;
            const std::size_t a = s_.doc.token_at(out_[c].start);
            if (!s_.word(a) || !s_.inline_space(a + 1) || !s_.cap(a + 2) || s_.caps(a + 2)) continue;
            if (!(s_.ctx_has(a, CW_INST_TYPE | CW_INST_COMPOUND) || rf_.has(a, RW_FLEMISH_TYPE | RW_CARE_TYPE))) continue;
            const std::size_t g = a + 2;
            if (!s_.lex_has(g, LEX_FIRST_NAME) || s_.func(g) || s_.ctx_has(g, CW_NOT_NAME) || rf_[g] != 0) continue;
            const std::size_t last = s_.doc.token_at(out_[c].end - 1);
            std::size_t e = hyphen_end(s_, g);
            if (e <= last) {
                bool infix = false;
                const std::size_t u = s_.inline_space(e) ? unit_end(s_, rf_, e + 1, &infix) : e;
                if (u != last + 1 || !role_before_type(a)) continue;
                e = u;
            } else if (e != last + 1 || s_.common(g) || s_.lex_has(g, LEX_PLACE | LEX_PLACE_ABROAD) ||
                       !named_elsewhere(g)) {
                continue;
            }
            out_[c].end = out_[c].start;  // dropped: empty
            for (std::size_t t = a; t <= last; ++t) claimed_[t] = 0;
            in_institution_.drop(a, last + 1);
            add(__func__, g, e);
        }
    }

    // A role word before the type word at token a, or before the word
    // before it ("verpleegkundig specialist GGZ").
    bool role_before_type(std::size_t a) const {
        const std::size_t p = s_.prev(a);
        if (p == NONE || !s_.word(p)) return false;
        return s_.ctx_has(p, CW_ROLE | CW_ROLE_SUFFIX) || rf_.has(p, RW_ROLE_WORD);
    }

    // "dr. visser", "mw. kok": after a title or courtesy word a word
    // listed as a surname too is the surname.
    bool surname_after_title(std::size_t g) const {
        if (!s_.lex_has(g, LEX_SURNAME) || g < 2 || !s_.inline_space(g - 1, 3)) return false;
        std::size_t p = g - 2;
        if (s_.ch(p, U'.')) p = p - 1;
        return s_.word(p) && s_.ctx_has(p, CW_TITLE | CW_COURTESY);
    }

    // The end of a full name in lower case from the given name at token g
    // (ending at token ge) to its surname, or NONE.
    std::size_t full_name_end(std::size_t g, std::size_t ge) const {
        if (!s_.inline_space(ge)) return NONE;
        std::size_t e = NONE;
        const Hold h = lowercase_surname_after_given(ge + 1, &e);
        if (h == Hold::none) return NONE;
        if (h == Hold::anywhere) return e;
        if (!full_name_ends(e)) return NONE;
        if (h == Hold::after_trigger && !lower_trigger_before(g)) return NONE;
        return e;
    }

    // Tokens [a, b) are free, held by person find `self`, or held by
    // places inside them ("'t veld" of "tim van 't veld"), which give way;
    // false where anything else holds one.
    bool yield_places(std::size_t a, std::size_t b, const Candidate* self) {
        bool places = false;
        for (std::size_t t = a; t < b; ++t) {
            if (!claimed_[t]) continue;
            if (name_cover_[t] != 0) {
                if (&out_[name_cover_[t] - 1] != self && !given_alone_at(t)) return false;
                continue;
            }
            if (claimed_[t] & HELD) return false;
            places = true;
        }
        if (!places) return true;
        const std::size_t from = s_.start_of(a), to = s_.end_of(b - 1);
        for (Candidate& c : out_)
            if (c.group == Group::locations && c.end > from && c.start < to) {
                if (c.start < from || c.end > to) return false;
            }
        for (Candidate& c : out_)
            if (c.group == Group::locations && c.end > from && c.start < to) c.end = c.start;  // dropped: empty
        for (std::size_t t = a; t < b; ++t)
            if (name_cover_[t] == 0) claimed_[t] = 0;
        return true;
    }

    // "triagist: fleur van dijk (doktersass.)", "collega roos de wit,": after
    // a trigger a given name in lower case, also one that is an ordinary
    // word, and a surname in lower case after it that holds there.
    bool rule_lowercase_full_name_after_trigger(std::size_t j) {
        if (!s_.lex_has(j, LEX_FIRST_NAME) || s_.len(j) < 3 || s_.func(j) || s_.ctx(j) != 0 || rf_[j] != 0) return false;
        bool compound = false;
        const std::size_t ge = lowercase_given_end(j, &compound);
        // A term or a country only before particles ("triagist: iris de
        // graaf").
        const bool particles = s_.inline_space(ge) && parse_infixes(s_, ge + 1) > ge + 1;
        if ((s_.lex_has(j, LEX_MEDICAL_WORD | LEX_COUNTRY | LEX_INSTITUTION) || clinical(j)) && !particles) return false;
        const std::size_t e = full_name_end(j, ge);
        if (e == NONE || !yield_places(ge + 1, e, nullptr)) return false;
        return add(__func__, j, e);
    }

    // "moeder sanne" + "kok", "pt zelf, yusuf" + "demir": a given name in
    // lower case found alone takes the surname in lower case after it; a
    // full name found so is a full name at its later places too ("recept
    // daan kok: ...").
    void rule_lowercase_given_takes_surname() {
        std::unordered_set<std::string> full;
        std::vector<std::size_t> alone;  // finds of a given name that took none
        const std::size_t count = out_.size();
        for (std::size_t c = 0; c < count; ++c) {
            if (out_[c].group != Group::names || out_[c].end <= out_[c].start) continue;
            const char32_t first = s_.doc.text()[out_[c].start];
            if (first < U'a' || first > U'z') continue;
            const std::size_t g = start_token(c);
            bool compound = false;
            const std::size_t ge = lowercase_given_end(g, &compound);
            if (s_.end_of(ge - 1) != out_[c].end) {
                // A full name in lower case found by another rule.
                if (s_.lex_has(g, LEX_FIRST_NAME) && s_.inline_space(ge))
                    full.insert(lower_key(g, s_.doc.token_at(out_[c].end - 1) + 1));
                continue;
            }
            // "ha tjon" + "a kiem".
            if (s_.inline_space(ge) && s_.is(ge + 1, "a") && s_.lower(ge + 1) && s_.inline_space(ge + 2) &&
                joined_part(ge + 3) && yield_places(ge + 1, ge + 4, &out_[c])) {
                extend_lower_find(c, g, ge + 4);
                continue;
            }
            if (!s_.lex_has(g, LEX_FIRST_NAME) || surname_after_title(g)) continue;
            const std::size_t e = full_name_end(g, ge);
            if (e == NONE || !yield_places(ge + 1, e, &out_[c])) {
                alone.push_back(c);
                continue;
            }
            extend_lower_find(c, g, e);
            full.insert(lower_key(g, e));
        }
        if (full.empty()) return;
        for (const std::size_t c : alone) {
            const std::size_t g = start_token(c);
            const std::size_t ge = s_.doc.token_at(out_[c].end - 1) + 1;
            if (!s_.inline_space(ge)) continue;
            std::size_t e = NONE;
            if (lowercase_surname_after_given(ge + 1, &e) == Hold::none) continue;
            if (!full.count(lower_key(g, e)) || !yield_places(ge + 1, e, &out_[c])) continue;
            extend_lower_find(c, g, e);
        }
    }

    void extend_lower_find(std::size_t c, std::size_t g, std::size_t e) {
        Candidate& cand = out_[c];
        for (std::size_t t = g; t < e; ++t)
            if (given_alone_at(t) && &out_[name_cover_[t] - 1] != &cand) {
                Candidate& o = out_[name_cover_[t] - 1];
                o.end = o.start;  // dropped: empty
                name_cover_[t] = 0;
            }
        cand.end = s_.end_of(e - 1);
        cand.rule = "rule_lowercase_given_takes_surname";
        cover(g, e, &cand);
    }

    // The text of tokens [a, b) folded, spaces as written.
    std::string lower_key(std::size_t a, std::size_t b) const {
        std::string k;
        for (std::size_t t = a; t < b; ++t) {
            if (s_.word(t)) s_.key_into(t, k);
            else k += ' ';
        }
        return k;
    }

    // An academic or professional title ("dr", "prof", "mr"), after which
    // a word in lower case listed as a surname is one even where it is a
    // frequent word ("dr. prins"); a courtesy title ("mw.") comes before
    // verbs in shorthand too ("mw. wil naar huis").
    bool academic_title(std::size_t i) const {
        return s_.is(i, "dr") || s_.is(i, "drs") || s_.is(i, "prof") || s_.is(i, "mr") || s_.is(i, "ir") ||
               s_.is(i, "ing");
    }

    // "van: sanne (vpk) -> naar: fleur, ibrahim", "overdracht aan: joost +
    // merel": the given names in lower case after "naar:" or "aan:" in a
    // handover (an arrow or a handover word on the line), each ending at a
    // list mark, a bracket or the line's end.
    void rule_handover_to_list(std::size_t i) {
        // The list's first name before the line is read.
        if (handover_item_end(i) == i) return;
        if (!handover_arrow_before(i) && !shorthand_line(i)) return;
        std::size_t starts[8], ends[8];
        std::size_t n = 0, j = i;
        while (n < 8) {
            const std::size_t e = handover_item_end(j);
            if (e == j) return;
            starts[n] = j;
            ends[n++] = e;
            std::size_t k = s_.inline_space(e) ? e + 1 : e;
            if (s_.ch(k, U',') || s_.ch(k, U'+') || s_.ch(k, U'/') || s_.ch(k, U'&') || s_.is(k, "en")) {
                j = s_.inline_space(k + 1, 3) ? k + 2 : k + 1;
                continue;
            }
            if (!slot_end(e) && !s_.ch(e, U'.')) return;
            break;
        }
        for (std::size_t k = 0; k < n; ++k) add(__func__, starts[k], ends[k]);
    }

    // The end of a name of a handover's list at token j, or j: a given
    // name in lower case, or a name of the list found already by another
    // rule; j where another find holds the token.
    std::size_t handover_item_end(std::size_t j) const {
        if (name_cover_[j] != 0 && s_.lower(j)) return s_.doc.token_at(out_[name_cover_[j] - 1].end - 1) + 1;
        if (claimed_[j]) return j;
        return lowercase_given_unit(j);
    }

    // An arrow ("->", "=>") on the line before token i.
    bool handover_arrow_before(std::size_t i) const {
        for (std::size_t t = i; t > 0 && !s_.line_start(t);) {
            const std::size_t q = s_.prev(t);
            if (q == NONE) break;
            if (s_.ch(q, U'>') && q >= 1 && (s_.ch(q - 1, U'-') || s_.ch(q - 1, U'='))) return true;
            if (s_.ch(q, U'\u2192')) return true;
            t = q;
        }
        return false;
    }

    // "consult bij el amrani", "hechten door el idrissi", "ok volgens abou
    // zeid": a surname in lower case with an Arabic prefix at token i after
    // "bij", "door", "met", "volgens" and the like. After "al" and "ben",
    // which are Dutch words too, only a listed surname that is no word.
    void rule_lowercase_prefixed_surname(std::size_t i) {
        if (i < 2 || !s_.inline_space(i - 1) || !s_.inline_space(i + 1) || !s_.word(i - 2)) return;
        if (!(rf_.has(i - 2, RW_NAME_PREP | RW_STAFF_PREP | RW_SPEECH) || lower_trigger_before(i))) return;
        const std::size_t w = i + 2;
        if (!s_.lower(w) || s_.len(w) < 3 || claimed_[w] || s_.func(w) || rf_[w] != 0 || s_.ctx(w) != 0) return;
        // Listed as a name only, or in no list.
        const bool names_only = (s_.lex_flags(w) & (LEX_OTHER | LEX_MEDICAL_WORD)) == 0;
        const bool dutch_word = s_.is(i, "al") || s_.is(i, "ben");
        if (!names_only || (dutch_word && !s_.lex_has(w, LEX_SURNAME))) return;
        if (!listed_name(s_, w) && (drug_ending(s_, w) || no_vowel(w))) return;
        add(__func__, i, hyphen_end_lower(w));
    }

    // "met vriendelijke groet" and on the next line "r van dijk", "j.
    // de boer", "sanne de wit": the signature in lower case.
    void rule_lowercase_signature(std::size_t i) {
        const std::size_t p = s_.prev(i);
        if (p == NONE || !s_.word(p) || !(s_.is(p, "vriendelijke") || s_.is(p, "hartelijke"))) return;
        std::size_t t = i + 1;
        if (s_.ch(t, U',')) ++t;
        if (!s_.doc.is_space(t) || !(s_.shape(t) & SHAPE_NEWLINE)) return;
        const std::size_t j = t + 1;
        if (!s_.word(j) || s_.cap(j) || claimed_[j]) return;
        std::size_t k = j;
        if (s_.len(j) == 1) {
            k = s_.ch(j + 1, U'.') ? j + 2 : j + 1;
        } else if (lowercase_given(j)) {
            k = j + 1;
        } else {
            return;
        }
        if (!s_.inline_space(k)) {
            if (k == j + 1 && s_.len(j) > 1 && plain_end(k)) add(__func__, j, k);
            return;
        }
        std::size_t w = k + 1;
        const std::size_t inf = parse_infixes(s_, w);
        if (inf > w && s_.inline_space(inf)) w = inf + 1;
        if (!s_.word(w) || s_.cap(w) || s_.len(w) < 2 || s_.ctx_has(w, CW_NOT_NAME & ~CW_INFIX) || rf_[w] != 0)
            return;
        // Without particles the word must be a name, not a word.
        if (w == k + 1 && (!listed_name(s_, w) || s_.common(w))) return;
        const std::size_t e = hyphen_end_lower(w);
        if (!plain_end(e)) return;
        add(__func__, j, e);
    }

    // The line ends after word i, or a stop and then the line ends.
    bool entry_closes_after(std::size_t i) const {
        std::size_t n = s_.ch(i + 1, U'.') ? i + 2 : i + 1;
        if (s_.inline_space(n, 8)) ++n;
        return n >= s_.size() || (s_.doc.is_space(n) && (s_.shape(n) & SHAPE_NEWLINE));
    }
    std::vector<std::size_t> closing_names_;

    // "... terugbellen. bente", "... pijn minder - jeltje", "... gegeten /joost":
    // in a log whose entries close with the writer's given name in lower
    // case, that name alone at the line's end after the entry's stop, dash
    // or slash. A given name that no word list holds; it counts where two
    // entries close so, or its line is written in shorthand.
    void rule_name_closes_entry() {
        std::size_t names = 0;
        for (const std::size_t w : closing_names_)
            if (closing_given(w)) ++names;
        if (names == 0) return;
        for (const std::size_t w : closing_names_) {
            if (claimed_[w] || !closing_given(w)) continue;
            if (names < 2 && !shorthand_line(w)) continue;
            add(__func__, w, w + 1);
        }
    }
    bool closing_given(std::size_t w) const {
        return (lowercase_given(w) || (lowercase_given_or_word(w) && !s_.common(w))) && !no_vowel(w) &&
               !drug_ending(s_, w);
    }

    // '"...," zegt Wenneker', 'aldus Brinkhoven': after a verb of speech a
    // capitalised word in no list is a person, also where a letterhead or
    // organisation rule took it as an institution.
    void rule_speaker_after_speech_verb(std::size_t i) {
        const std::size_t j = after_space(s_, i);
        if (j == NONE || !s_.word(j) || !s_.cap(j) || s_.caps(j) || s_.ctx_has(j, CW_NOT_NAME)) return;
        if (known_non_person(s_, j) || rf_[j] != 0 || s_.lex_has(j, LEX_FREQUENT_WORD)) return;
        // A listed name, also one that is a word in lower case ("zegt
        // Visser"), or a word in no list at all.
        if (!listed_name(s_, j) && s_.lex_flags(j) != 0) return;
        if (s_.lex_has(j, LEX_INSTITUTION | LEX_COUNTRY | LEX_MEDICAL_WORD)) return;
        const std::size_t e = hyphen_end(s_, j);
        // The speaker ends the clause.
        if (!(e >= s_.size() || s_.ch(e, U'.') || s_.ch(e, U',') || s_.ch(e, U';') ||
              (s_.doc.is_space(e) && (s_.shape(e) & SHAPE_NEWLINE)) ||
              (s_.inline_space(e) && s_.word(e + 1) && !s_.cap(e + 1) &&
               (s_.is(e + 1, "van") || s_.is(e + 1, "tegen") || s_.is(e + 1, "toen")))))
            return;
        // An institution, or a place in a double surname ("Oosterwijk-Kraan").
        Candidate* c = find_at(j, e, Group::institutions);
        if (c == nullptr && e > j + 1) c = find_at(j, e, Group::locations);
        if (c != nullptr) {
            c->group = Group::names;
            c->rule = __func__;
            cover(j, e, c);
            mine_.push_back({j, e});
            return;
        }
        add(__func__, j, e);
    }

    // Word w in lower case stands where a person may be named: not a saint
    // or a name inside an institution or street ("sint x", "stichting x",
    // "x brandtlaan"), no eponym ("syndroom van x"), no lab term before a
    // value ("x 41 ml"); a name not found before also not after an article
    // ("bij de x heijn").
    bool in_name_slot(std::size_t w, bool known) const {
        const std::size_t p = s_.prev(w);
        if (p != NONE && s_.word(p)) {
            if (s_.is(p, "sint") || s_.is(p, "st") || s_.is(p, "heilige") ||
                s_.ctx_has(p, CW_INST_COMPOUND | CW_INST_TYPE | CW_EPONYM_HEAD) ||
                rf_.has(p, RW_ORG_TYPE | RW_CARE_TYPE | RW_INST_AFTER))
                return false;
            if (!known && (s_.is(p, "de") || s_.is(p, "het") || s_.is(p, "een"))) return false;
        }
        if (eponym_before(w)) return false;
        if (s_.inline_space(w + 1)) {
            const std::size_t n = w + 2;
            if (s_.number(n)) return false;
            if (s_.word(n) && s_.ctx_has(n, CW_STREET_SUFFIX | CW_STREET_TYPE | CW_INST_COMPOUND)) return false;
        }
        return true;
    }

    // "joris (vpk)" found once: "vraag joris", "sleutel bij joris" later
    // in the note are names too. And in a note that names several staff in
    // lower case (a handover in shorthand), a given name in lower case that
    // is no ordinary word, drug, unit, month or abbreviation is a name in
    // any slot ("lotte ziek gemeld").
    // The given names in lower case of the person finds that open in lower
    // case, into `keys` and `filter`; returns the number of such finds.
    std::size_t lowercase_found_names(std::unordered_set<std::string>& keys, KeyFilter& filter) const {
        std::size_t lower_finds = 0;
        for (const Candidate& cand : out_) {
            if (cand.group != Group::names || cand.end <= cand.start) continue;
            const char32_t first = s_.doc.text()[cand.start];
            if (first < U'a' || first > U'z') continue;
            const std::size_t a = s_.doc.token_at(cand.start);
            if (a >= s_.size() || !s_.word(a) || s_.cap(a)) continue;
            ++lower_finds;
            for (std::size_t t = a; t < s_.size() && s_.start_of(t) < cand.end; ++t)
                if (lowercase_given(t) || (lowercase_given_or_word(t) && !s_.common(t))) {
                    const std::string k = s_.key(t);
                    if (keys.insert(k).second) filter.add(k);
                }
        }
        return lower_finds;
    }

    void rule_lowercase_name_throughout() {
        std::unordered_set<std::string> keys;
        KeyFilter filter;
        const std::size_t lower_finds = lowercase_found_names(keys, filter);
        if (keys.empty()) return;
        // Two given names in lower case, or three finds in lower case of any
        // form (codes, initials), make the note shorthand.
        const bool shorthand = keys.size() >= 2 || lower_finds >= 3;
        for (const std::uint32_t w : s_.word_tokens()) {
            if (s_.cap(w) || s_.len(w) < 3 || claimed_[w]) continue;
            // The cheap tests first: most words in lower case are no name.
            const bool may = filter.may_hold(s_, w);
            if (!may && (!shorthand || s_.len(w) < 4)) continue;
            // A given name that a street or place list holds too ("bente")
            // counts where it was found as a name before.
            const bool given = lowercase_given(w);
            if (!given && !(may && lowercase_given_or_word(w) && !s_.common(w))) continue;
            if (rf_[w] != 0 || drug_ending(s_, w) || no_vowel(w)) continue;
            const bool known = may && keys.count(s_.key(w));
            if (!given && !known) continue;
            // Words of three letters in shorthand are mostly abbreviations
            // ("fam", "pat"): they count only as a name found before.
            if (!known && (!shorthand || s_.len(w) < 4)) continue;
            // Part of a term or a compound: "x/y", "x-y", "x.y".
            if (s_.ch(w + 1, U'-') || (w >= 1 && (s_.ch(w - 1, U'-') || s_.ch(w - 1, U'/'))) ||
                slash_fragment(w + 1) || (s_.ch(w + 1, U'.') && s_.word(w + 2)))
                continue;
            if (!in_name_slot(w, known)) continue;
            std::size_t e = w + 1;
            // "notulen lotte b", "wubbo k. (SPV)": one bare letter after it
            // at the slot's end, with its dot.
            if (s_.inline_space(e) && s_.word(e + 1) && s_.len(e + 1) == 1 && !s_.cap(e + 1) && plain_end(e + 2))
                e += s_.ch(e + 2, U'.') && !s_.word(e + 3) ? 3 : 2;
            add(__func__, w, e);
        }
    }

    // Later mentions of the surnames these rules found.
    void rule_later_mentions() {
        if (mine_.empty()) return;
        std::unordered_set<std::string> keys;
        KeyFilter filter;
        for (const auto& r : mine_)
            for (std::size_t t = r.first; t < r.second; ++t)
                if (s_.word(t) && s_.cap(t) && s_.len(t) > 2 && !s_.ctx_has(t, CW_INFIX) && !s_.common(t) &&
                    !rf_.has(t, RW_MULTIPART) && !s_.ch(t + 1, U'.')) {
                    const std::string k = s_.key(t);
                    if (keys.insert(k).second) filter.add(k);
                }
        if (keys.empty()) return;
        for (const std::size_t i : capitalised_) {
            if (claimed_[i] || s_.caps(i)) continue;
            if (!filter.may_hold(s_, i) || !keys.count(s_.key(i))) continue;
            if (s_.ch(i + 1, U'-') || (i >= 1 && s_.ch(i - 1, U'-'))) continue;
            if (eponym_before(i)) continue;
            add(__func__, i, i + 1);
        }
    }

public:
    // The tokens inside an institution found before.
    InstitutionTokens in_institution_;

    // Leaves the marks of the tokens to the family of rules after this one.
    void hand_over(RecallMemo& memo) {
        memo.claimed = std::move(claimed_);
        memo.name_cover = std::move(name_cover_);
        memo.claimed_finds = out_.size();
        memo.capitalised = std::move(capitalised_);
    }
};

}  // namespace

void find_names_recall(const Scan& s, std::vector<Candidate>& out, EntityState& st) {
    const RecallTokens rf(s, st.recall.words);
    NameRules rules(s, out, rf, st.recall, st.plain);
    rules.in_institution_.assign(st.institutions, s.size());
    rules.run();
    rules.hand_over(st.recall);
}

}  // namespace nimbrel::engine::dutch
