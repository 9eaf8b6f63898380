// The pattern groups' matchers, one file per group. Each looks at one token
// and appends the candidates found there; patterns.cpp walks the tokens once
// and hands each token to the groups that run.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/document.h"
#include "engine/recognizer.h"

namespace nimbrel::engine {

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
