// From overlapping candidates to the final finds, their numbers and the
// replaced text.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/document.h"
#include "engine/engine.h"
#include "engine/recognizer.h"

namespace nimbrel::engine {

// Chooses non-overlapping finds: candidates are taken longest first, then by
// group priority, then leftmost; a candidate that overlaps one already taken
// is dropped. Returns the finds in text order. Empty spans are ignored.
std::vector<Candidate> resolve_overlaps(std::vector<Candidate> candidates);

// The numbers of one group's keys: the key bytes live in one arena and the
// slots in an open-addressing table, so that a new key costs no allocation
// of its own.
class NumberTable {
public:
    // The table grows with the keys it holds, not with the finds: texts
    // that repeat their names and dates keep it small.
    NumberTable() : slots_(16) {}

    // The hash of a key, for find and add.
    static std::size_t hash(std::string_view key) {
        // Eight bytes at a time, each step mixed by a multiplication; the
        // high half is folded into the low one, which picks the slot.
        constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = key.size() * K;
        std::size_t p = 0;
        for (; p + 8 <= key.size(); p += 8) {
            std::uint64_t w;
            std::memcpy(&w, key.data() + p, 8);
            h = (h ^ w) * K;
            h ^= h >> 29;
        }
        std::uint64_t w = 0;
        for (std::size_t q = 0; p + q < key.size(); ++q)
            w |= std::uint64_t(static_cast<unsigned char>(key[p + q])) << (8 * q);
        h = (h ^ w) * K;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    // The number of `key`, whose hash is h, or 0 when it has none yet.
    int find(std::string_view key, std::size_t h) const {
        for (std::size_t j = h & mask();; j = (j + 1) & mask()) {
            const Slot& s = slots_[j];
            if (s.n == 0) return 0;
            if (s.hash == static_cast<std::uint32_t>(h) && s.length == key.size() &&
                std::string_view(arena_).substr(s.offset, s.length) == key)
                return s.n;
        }
    }

    // Gives `key`, whose hash is h and which has no number yet, the number
    // n (> 0).
    void add(std::string_view key, std::size_t h, int n) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        place(Slot{arena_.size(), key.size(), static_cast<std::uint32_t>(h), n});
        arena_.append(key);
        ++used_;
    }

private:
    struct Slot {
        std::size_t offset = 0;
        std::size_t length = 0;
        std::uint32_t hash = 0;  // the low half of the key's hash
        int n = 0;               // 0: an empty slot
    };

    std::size_t mask() const { return slots_.size() - 1; }

    void place(const Slot& slot) {
        std::size_t j = slot.hash & mask();
        while (slots_[j].n != 0) j = (j + 1) & mask();
        slots_[j] = slot;
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.n != 0) place(s);
    }

    std::vector<Slot> slots_;
    std::string arena_;
    std::size_t used_ = 0;
};

// The numbers handed out so far, per group: the last number, the number of
// every entity key, and for persons the numbers of the words of earlier
// full names.
struct NumberingState {
    std::array<int, GROUP_COUNT> counters{};
    std::array<NumberTable, GROUP_COUNT> numbers;
    std::unordered_map<std::string, std::set<int>> person_word_numbers;
    // Kept only when the context carries names (set_carry_names).
    bool carry_names = false;
    KnownNames known_names;
};

// Numbers the finds per tag in order of first occurrence (equal texts after
// case folding and whitespace normalisation share a number; a later person
// find of one word that belongs to exactly one earlier multi-word person
// find takes its number), replaces each by {LABEL-n} and fills `annotations`.
// Numbering continues from `numbering` and is kept in it.
DeidentifyResult render(const Text& text, const std::vector<Candidate>& finds, NumberingState& numbering);

}  // namespace nimbrel::engine
