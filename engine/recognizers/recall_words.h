// Context words of the recall rules for names and institutions: the words
// that announce a person or an organisation in notes written in shorthand,
// in minutes and letters, in Flemish notes and in reported speech. They are
// kept in one table (recall_words.cpp), apart from the context words of the
// main recognizers, so that each rule names the kind of word it needs.
#pragma once

#include <cstdint>
#include <string_view>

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
};

// The flags that the scans over every word of the two recall passes ask
// for; a word with none of them is passed over quickly.
inline constexpr std::uint32_t RECALL_NAME_SCAN =
    RW_ROLE_ABBR | RW_ROLE_WORD | RW_SIGNOFF | RW_SPEECH | RW_FUNCTION | RW_STAFF_PREP | RW_CC;
inline constexpr std::uint32_t RECALL_INSTITUTION_SCAN = RW_INST_AFTER | RW_CARE_VERB | RW_ORG_TYPE |
                                                        RW_PUBLIC_BODY | RW_LOCAL_BODY | RW_OCCUPATION |
                                                        RW_EMPLOYER_LABEL;

// An occupation: listed, or a compound ending in one ("taxichauffeur",
// "fietsenmaker", "magazijnmedewerker").
bool occupation_word(const Scan& s, std::size_t i);

// The recall flags of word token i (0 for other tokens and unknown words).
// With `scan` one of the two masks above, a word that has none of its flags
// may answer 0 early.
std::uint32_t recall_flags(const Scan& s, std::size_t i, std::uint32_t scan = 0);

inline bool recall_has(const Scan& s, std::size_t i, std::uint32_t f) {
    return s.word(i) && (recall_flags(s, i) & f) != 0;
}

}  // namespace nimbrel::engine::dutch
