// Context words of the recall rules for names and institutions: the words
// that announce a person or an organisation in notes written in shorthand,
// in minutes and letters, in Flemish notes and in reported speech. They are
// kept in one table (recall_words.cpp), apart from the context words of the
// main recognizers, so that each rule names the kind of word it needs.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/recognizers/dutch_context.h"

namespace nimbrel::engine::dutch {

enum RecallFlag : std::uint32_t {
    RW_ROLE_ABBR = 1u << 0,     // SO, HA, AIOS: a role written in capitals before a surname
    RW_ROLE_WORD = 1u << 1,     // technicus, brigadier, dokter: a surname may follow
    RW_SIGNOFF = 1u << 2,       // paraaf, notulen, verslag: initials alone may follow
    RW_SPEECH = 1u << 3,        // volgens, aldus: the person who said it follows
    RW_FUNCTION = 1u << 4,      // premier, wethouder, woordvoerder: a person follows
    RW_MULTIPART = 1u << 5,     // al, el, ben, abu: the first part of a surname
    RW_STAFF_PREP = 1u << 6,    // door, aan, met: a staff member may follow
    RW_INST_AFTER = 1u << 7,    // crisisdienst, poli, opname: an organisation follows
    RW_CARE_VERB = 1u << 8,     // aangemeld, ingeschreven, zorg (... bij X)
    RW_ORG_TYPE = 1u << 9,      // zorgverzekeraar, mutualiteit, rechtbank: types the main list lacks
    RW_PUBLIC_BODY = 1u << 10,  // uwv, svb, cak: national bodies known by their acronym
    RW_LOCAL_BODY = 1u << 11,   // gemeente, ocmw: a town's body before the town
    RW_PAYER = 1u << 12,        // uitkering, bijstand, wmo: a municipality pays
    RW_OCCUPATION = 1u << 13,   // chauffeur, monteur, kassière: an employer follows "bij"
    RW_EMPLOYER_LABEL = 1u << 14,  // werkgever, stageplek: an employer follows
    RW_CC = 1u << 15,           // cc, kopie: a list of addressees follows
    RW_FINITE_VERB = 1u << 16,  // is, heeft, zegt: what a person said or did follows
    RW_SHORTHAND = 1u << 17,    // overdracht, nachtdienst, vpk: a line of a handover in shorthand
    RW_SPECIALTY = 1u << 18,    // interne, cardiologie: a specialty between a role and a surname
    RW_INSURANCE = 1u << 19,    // verzekerd, polis, ziekenfonds: a line about insurance
    RW_INSURER_HEAD = 1u << 20, // the first word of an insurer's or health fund's name
    RW_PLACE_ORG = 1u << 21,    // wijkteam, apotheek, GGD: often named after its place or district
    RW_ON_BEHALF = 1u << 22,    // via, namens, door: a body that acts or pays follows
    RW_NAME_PREP = 1u << 23,    // bij, met, aan: a person may follow in shorthand
    RW_PRESENCE = 1u << 24,     // aanwezigheid, bijzijn, samen, besproken: "... van/met X" names a person
    RW_LANGUAGE = 1u << 25,     // turks, tigrinya, amhaars: a language, never a person
    RW_ITEM_HEAD = 1u << 26,    // actiepunten, afspraken: a list of action items follows
    RW_ITEM_LABEL = 1u << 27,   // besluit, allen, team: heads an action item, names nobody
    RW_FLEMISH_TYPE = 1u << 28, // wzc, rvt, ldc, hap: a type of institution written short
    RW_PAYER_LABEL = 1u << 29,  // opdrachtgever, financier: a payer follows the colon
    RW_CARE_TYPE = 1u << 30,    // thuiszorg, kraamzorg, alarmcentrale: names an organisation with a name
    RW_COMPANY = 1u << 31,      // logistics, bouw, group: a company word after a name
};

// The recall flags of every token of one text, looked up once. Most words
// are turned away by their first two letters and their length before any
// key is made.
// The flags live in `store`, which the passes over one text share: the
// first fills it.
class RecallTokens {
public:
    RecallTokens(const Scan& s, std::vector<std::uint32_t>& store);
    // 0 past either end: the store holds Scan::PAD empty entries on both
    // sides, like the token shapes.
    std::uint32_t operator[](std::size_t i) const {
        assert(i + Scan::PAD < n_ + 2 * Scan::PAD);
        return flags_[static_cast<std::ptrdiff_t>(i)];
    }
    bool has(std::size_t i, std::uint32_t f) const { return ((*this)[i] & f) != 0; }

private:
    const std::uint32_t* flags_;  // the entry of token 0 in the store
    std::size_t n_;
};

// The recall flags of word token i looked up by its letters alone, without
// the per-word memo of RecallTokens (which must agree with it).
std::uint32_t recall_word_flags(const Scan& s, std::size_t i);

// An occupation: listed, or a compound ending in one ("taxichauffeur",
// "fietsenmaker", "magazijnmedewerker").
bool occupation_word(const Scan& s, const RecallTokens& rf, std::size_t i);
// A person's role or occupation written as a word: a role or its ending, a
// role, occupation or function of the recall words, or occupation_word().
bool role_or_occupation(const Scan& s, const RecallTokens& rf, std::size_t w);

// True when word token i ends in `tail` (folded, ASCII) with more than
// `more` letters before it; no key is made.
bool ends_with(const Scan& s, std::size_t i, std::string_view tail, std::size_t more = 2);

// A health insurer or fund named from word token i ("Zilveren Kruis",
// "Liberale Mutualiteit", "CZ"): returns the index after it, or i. Sets
// `in_context` when the name counts only where the line speaks of
// insurance.
std::size_t insurer_end(const Scan& s, std::size_t i, bool* in_context);

// Word w names a listed organisation of the kind of care at token `care`
// ("Amsta" before "thuiszorg": "Amsta Thuiszorg" or "Amsta Zorg" is listed).
bool listed_care_organisation(const Scan& s, std::size_t w, std::size_t care);

// A word for a meeting, a report or a step of care, or a compound ending
// in one ("Zorgoverleg", "Verslag"): it names no institution before a type
// word.
bool meeting_word(const Scan& s, std::size_t w);

// A field that names the staff on duty before its colon
// (staff_field_words.inc: "triage", "bezetting", "permanentie"), or a
// compound ending in a team, a shift, a watch or a duty ("nachtploeg",
// "dagteam", "achterwacht", "nachtdienst").
bool staff_field_word(const Scan& s, std::size_t w);

// Endings of drug and brand names: a word in no list that ends so is taken
// for a drug, not a person.
bool drug_ending(const Scan& s, std::size_t i);

}  // namespace nimbrel::engine::dutch
