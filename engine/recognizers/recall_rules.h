// Recall rules for names and institutions: forms that the main recognizers
// leave, found in notes of many kinds (handovers in shorthand, minutes,
// letters, Flemish notes, reported speech). They run after the recognizer of
// their group and never claim a token that an earlier find holds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/recognizers/entities_impl.h"
#include "engine/recognizers/recall_words.h"

namespace nimbrel::engine::dutch {

// After find_institutions, before find_names.
void find_institutions_recall(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// After find_institutions_recall, before find_names: rules that widen or add
// institution finds from the words around them (institutions_context.cpp).
void find_institutions_context(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// After find_names.
void find_names_recall(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// After find_names_recall, which leaves its marks of the tokens in
// st.recall, and leaving them there in turn: names in the slots of a role,
// before a role in brackets and before a verb of speech (names_roles.cpp).
void find_names_roles(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// After find_names_roles, which leaves the marks of the tokens in
// st.recall: names built from initials, staff codes and the header forms of
// a name (names_initials.cpp).
void find_names_initials(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// After find_names_initials: the given names of staff in the shorthand
// slots of handovers and logs (names_staff.cpp).
void find_names_staff(const Scan& s, std::vector<Candidate>& out, EntityState& st);
// Every family of rules for places, institutions and names, in the order
// they run, into `out`; with `names` false the families that find persons
// alone are left out (places and institutions still run, so that a person
// is never found inside them).
void find_entities(const Scan& s, std::vector<Candidate>& out, EntityState& st, bool names);
// A deed of care or a contact that names who did it after "door" or "aan"
// ("gegeven door", "overgedragen aan"), not in capitals. Asked rarely: the
// key is looked up each time.
bool staff_deed_word(const Scan& s, std::size_t w);
// A field of the staff on a shift or of who did it ("Dienst:",
// "Ontvangen:", "Nachtdienst"), asked the same way (staff_slot_words.inc;
// staff_field_word() holds the fields of those on duty).
bool staff_slot_field(const Scan& s, std::size_t w);

// Word tests and name parts shared by the recall rules for names.
//
// Lexicon flags that make a word something other than a name.
inline constexpr std::uint32_t LEX_OTHER = LEX_COMMON_WORD | LEX_FREQUENT_WORD | LEX_PLACE | LEX_PLACE_ABROAD |
                                           LEX_MEDICAL_WORD | LEX_EPONYM | LEX_COUNTRY | LEX_INSTITUTION |
                                           LEX_STREET;
// Context words that are never a name.
inline constexpr std::uint32_t CW_NOT_NAME = CW_TITLE | CW_COURTESY | CW_RELATION | CW_ROLE | CW_LABEL |
                                             CW_MONTH_DAY | CW_NOT_PLACE | CW_DIRECTION | CW_INST_COMPOUND |
                                             CW_GREETING | CW_SCALE_WORD | CW_FUNCTION | CW_EPONYM_HEAD |
                                             CW_ROLE_SUFFIX | CW_WORK_PREP | CW_PLACE_PREP;
// A short word with a capital after its first letter ("MSc", "PhD").
bool inner_capital(const Scan& s, std::size_t w);
// A capitalised word that can be (part of) a surname after a clear trigger:
// listed as a name, or no ordinary word, place, drug or abbreviation.
bool surname_word(const Scan& s, std::size_t w);
// A capitalised word that is a name by itself: listed as a name and no
// ordinary word, or in no list at all.
bool strong_name_word(const Scan& s, std::size_t w);
// Listed as a given name or a surname.
bool listed_name(const Scan& s, std::size_t w);
// A party, club, company or medium written like a surname.
bool known_non_person(const Scan& s, std::size_t w);
// A clinical term that a name list may hold as a given name ("edema").
bool clinical_term(const Scan& s, std::size_t w);
// Initials alone at token j ("K.v.B.", "T.S.", "P.-J."): two or more
// letters each with a dot, the first and last in capitals; returns the end
// or j.
std::size_t initials_only(const Scan& s, std::size_t j);
// A name after a trigger at token j: optional initials, then up to three
// parts; returns the end or j.
std::size_t name_chain(const Scan& s, const RecallTokens& rf, std::size_t j);
// The token after an inline space (up to three long) after i, or NONE.
std::size_t after_space(const Scan& s, std::size_t i);

// The widest run of spaces between a field's label and its value in a
// form laid out in columns ("Huisarts      Verwimp").
inline constexpr std::size_t FORM_GAP = 32;

// Marks per token of the finds in `out`, made in one walk over them so that
// no rule walks all earlier finds again:
// - `claimed`: CLAIMED where a find covers the token, and HELD too where that
//   find is no place;
// - `cover` (when given): 1 + the index in `out` of the first find of
//   `group` over the token, 0 where none; a rule that joins a word to an
//   earlier find looks there;
// - `memo.find_tokens`: per find, the token it starts at (NO_TOKEN for an
//   empty find); entries already there that still hold are kept, so the
//   second pass only looks up the finds made since.
// With `memo.claimed` holding the marks of the first `memo.claimed_finds`
// finds (finds are only added between the passes, never changed), those
// are taken over and only the finds after them are walked in full; of the
// earlier ones only those of `group` are walked, for `cover`.
// `claimed` and `cover` hold MARK_PAD entries of 0 past the last token, as
// the scan pads its own arrays: a rule may read the marks of a token a few
// places beyond the text without testing its index.
inline constexpr std::size_t MARK_PAD = Scan::PAD;
inline constexpr std::uint8_t CLAIMED = 1, HELD = 2;
inline constexpr std::uint32_t NO_TOKEN = 0xFFFFFFFFu;
void mark_tokens(const Scan& s, const std::vector<Candidate>& out, std::vector<std::uint8_t>& claimed, Group group,
                 std::vector<std::uint32_t>* cover, RecallMemo& memo);

}  // namespace nimbrel::engine::dutch
