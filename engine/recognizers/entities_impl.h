// Internal interface between the recognizers of names, places and
// institutions: they run in one pass over a shared Scan, places first, then
// institutions, then names, and leave what they found for the ones after.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "engine/recognizers/dutch_context.h"
#include "engine/recognizers/initials.h"

namespace nimbrel::engine::dutch {

using TokenRange = std::pair<std::size_t, std::size_t>;  // tokens [first, second)

// What the recall passes for institutions and for names share over one
// text (recall_rules.h).
struct RecallMemo {
    std::vector<std::uint32_t> words;        // recall flags per token, padded (RecallTokens)
    std::vector<std::uint32_t> find_tokens;  // per find, the token it starts at
    std::vector<std::uint8_t> claimed;       // per token, whether finds hold it
    std::size_t claimed_finds = 0;           // the first finds, whose tokens `claimed` marks
    // Per token, 1 + the index of the first person find over it, or 0: left
    // with `claimed` by the names recall pass for the family after it.
    std::vector<std::uint32_t> name_cover;
    // The capitalised words, in order: left with `claimed` by the names
    // recall pass, whose walk met them all.
    std::vector<std::uint32_t> capitalised;
};

struct EntityState {
    KnownNames* known_names = nullptr;  // names of earlier calls, when carried
    std::vector<TokenRange> postal_codes;
    std::vector<TokenRange> streets;
    std::vector<TokenRange> places;
    std::vector<TokenRange> institutions;
    RecallMemo recall;
    // Every word is tried by every rule, without the short cuts that turn
    // most words away first: the plain walk the tests hold them against.
    bool plain = false;
    // The capitalised words of the text (capital_words), listed once, and
    // their chains by word id (capitals_of): per word id 1 + the index in
    // `capitals` of its first capital, per capital 1 + the index of the next
    // one with the same word id; 0 ends a chain.
    // Both lists per capital are written whole before they are read, so
    // they are made without zeroing.
    std::unique_ptr<std::uint32_t[]> capitals, capital_next;
    std::size_t capital_count = 0;
    bool capitals_listed = false;
    std::vector<std::uint32_t> capital_heads;
};

// The capitalised word tokens of the text in order, as Scan::next_cap walks
// them: listed by one pass over the shapes at the first call and kept in
// `st` for the walks that ask a few known words at every capital (a place
// or an institution mentioned again). The plain walk lists them by
// next_cap.
std::span<const std::uint32_t> capital_words(const Scan& s, EntityState& st);
// The capitalised word tokens whose word id is one of `ids`, in text order,
// into `out`: each word id is followed along its chain (made at the first
// call), so that no other capital is visited. The plain walk gives every
// capitalised word, which the caller then tests by its id.
void capitals_of(const Scan& s, EntityState& st, std::span<const std::uint32_t> ids, std::vector<std::uint32_t>& out);

// The longest place phrase from the gazetteer starting at token i ("Bergen
// op Zoom", "'s-Hertogenbosch", "Sint-Kruis"): returns the index after it,
// or NONE, and its lexicon flags. `k` is scratch space for the phrase key.
std::size_t place_phrase_walk(const Scan& s, std::size_t i, std::uint32_t* flags, std::string& k);
// Whether a place phrase may start at word i: it is listed as a place or
// country, or the phrase can go on after it, over a hyphen or over a space
// after a word that opens a listed phrase. Nearly every word is turned away
// by its flags and the tokens after it.
inline bool place_phrase_may_start(const Scan& s, std::size_t i) {
    return s.lex_has(i, LEX_PLACE | LEX_PLACE_ABROAD | LEX_COUNTRY) || s.ch(i + 1, U'-') ||
           (s.lex_has(i, LEX_PREFIX) && s.inline_space(i + 1) &&
            (s.word(i + 2) || s.ch(i + 2, U'\'') || s.ch(i + 2, U'\u2019')));
}
// place_phrase_walk(), asked only where a phrase may start.
inline std::size_t place_phrase_end(const Scan& s, std::size_t i, std::uint32_t* flags, std::string& k) {
    if (s.word(i) && !place_phrase_may_start(s, i)) {
        if (flags) *flags = 0;
        return NONE;
    }
    return place_phrase_walk(s, i, flags, k);
}

void find_locations(const Scan& s, std::vector<Candidate>& out, EntityState& st);
void find_institutions(const Scan& s, std::vector<Candidate>& out, EntityState& st);

// Words a and a + 2 together are a listed institution or a shop or firm
// named like a person ("Albert Heijn").
bool listed_institution_pair(const Scan& s, std::size_t a);
// The word tokens of a hyphen compound of a name from word w: returns the
// index after it. Parts after a hyphen may start with infixes ("Kok-van
// Os") or be a single capital ("Lim-A-Po"); "O'Neill" is one part.
std::size_t compound_end(const Scan& s, std::size_t w);
void find_names(const Scan& s, std::vector<Candidate>& out, EntityState& st);

}  // namespace nimbrel::engine::dutch
