// The pattern groups' matchers, one file per group. Each looks at one token
// and appends the candidates found there; patterns.cpp walks the tokens once
// and hands each token to the groups that run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/document.h"
#include "engine/recognizer.h"

namespace nimbrel::engine {

// Bit n of entry c is set when a word of n code points whose first letter
// is the ASCII character c (in either case) may be a month word; the walk
// hands dates_at no other word. An entry of 0x80 or above is 0, so that a
// first byte (Document::firsts) is looked up as it is.
extern const std::array<std::uint32_t, 256> MONTH_WORD_LENGTHS;
// Bit n of entry [a][b] is set when a month word of n code points starts
// with the letters 'a' + a and 'a' + b: the walk looks at a word's second
// letter (folded as pat::fold_latin folds it) before it hands the word on.
extern const std::array<std::array<std::uint32_t, 26>, 26> MONTH_WORD_PAIR_LENGTHS;
// Bit c - 'a' of entry [a][b] is set when a month word starts with the
// letters 'a' + a and 'a' + b and has c for its third: a word that passes
// the lengths above is looked at once more, by its third letter folded as
// its second.
extern const std::array<std::array<std::uint32_t, 26>, 26> MONTH_WORD_PAIR_THIRDS;

// Number and word tokens: 14-06-2019, 12 maart 2021, maart, ...
void dates_at(const Document& d, std::size_t i, std::vector<Candidate>& out);
// Number tokens: 45 jaar, 45-jarige, leeftijd 45, ...
void ages_at(const Document& d, std::size_t i, std::vector<Candidate>& out);
// Number tokens and capitalised words: BSN, numbers after identifier words,
// codes such as KP19-304716, IBAN.
void identifiers_at(const Document& d, std::size_t i, std::vector<Candidate>& out);
// Number tokens starting with 0, "+" and "(".
void phones_at(const Document& d, std::size_t i, std::vector<Candidate>& out);
// "@" tokens.
void emails_at(const Document& d, std::size_t i, std::vector<Candidate>& out);
// Word and number tokens before "." or "://". `covered` carries the end of
// the last address from one call to the next; start it at 0.
void urls_at(const Document& d, std::size_t i, std::vector<Candidate>& out, std::size_t& covered);

}  // namespace nimbrel::engine
