/*
 * Stores texts end to end in one character buffer and finds them through an open-addressing table
 * with linear probing. A member's number is its position in the offset list. Insertion keeps the
 * table at most half full, so a probe reaches a free slot and ends, and rehash rebuilds the slots
 * from the stored hashes without reading the characters again.
 */
#include "anonymizer/utils/text_interner.h"

#include <limits>
#include <stdexcept>

namespace nimbrel {

std::uint64_t TextInterner::hash(TextView t) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ t.size();
    for (char32_t c : t) {
        h = (h ^ c) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

namespace {

// The + 1 keeps 0 as the mark of a free slot: id 0 with low hash half 5 gives 0x500000001.
inline std::uint64_t slot_of(std::uint64_t h, std::uint32_t id) { return (h << 32) | (std::uint64_t{id} + 1); }
inline std::uint32_t id_of(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }
inline bool same_hash(std::uint64_t slot, std::uint64_t h) { return (slot >> 32) == (h & 0xFFFFFFFFu); }

}  // namespace

std::optional<std::uint32_t> TextInterner::find(TextView t) const {
    if (table_.empty()) return std::nullopt;
    const std::uint64_t h = hash(t);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h >> 32) & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = table_[i];
        if (slot == 0) return std::nullopt;
        if (same_hash(slot, h) && (*this)[id_of(slot)] == t) return id_of(slot);
    }
}

std::pair<std::uint32_t, bool> TextInterner::insert(TextView t) {
    // Growth comes before probing, because a rehash would make the index found below stale. With
    // 32 members in 64 buckets, 33 * 2 exceeds 64 and the table doubles.
    if ((size() + 1) * 2 > table_.size()) rehash(table_.empty() ? 64 : table_.size() * 2);
    const std::uint64_t h = hash(t);
    const std::size_t mask = table_.size() - 1;
    std::size_t i = static_cast<std::size_t>(h >> 32) & mask;
    for (;; i = (i + 1) & mask) {
        const std::uint64_t slot = table_[i];
        if (slot == 0) break;
        if (same_hash(slot, h) && (*this)[id_of(slot)] == t) return {id_of(slot), false};
    }
    if (size() == std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("too many texts");
    const std::uint32_t id = size();
    chars_.insert(chars_.end(), t.begin(), t.end());
    offsets_.push_back(chars_.size());
    hashes_.push_back(h);
    table_[i] = slot_of(h, id);
    return {id, true};
}

void TextInterner::reserve(std::size_t members, std::size_t chars) {
    chars_.reserve(chars);
    offsets_.reserve(members + 1);
    hashes_.reserve(members);
    // The bucket count must be a power of two, since size - 1 serves as the mask; 100 members give
    // 256.
    std::size_t buckets = 64;
    while (buckets < members * 2) buckets *= 2;
    if (buckets > table_.size()) rehash(buckets);
}

void TextInterner::rehash(std::size_t buckets) {
    std::vector<std::uint64_t> table(buckets, 0);
    const std::size_t mask = buckets - 1;
    for (std::uint32_t id = 0; id < size(); ++id) {
        std::size_t i = static_cast<std::size_t>(hashes_[id] >> 32) & mask;
        while (table[i] != 0) i = (i + 1) & mask;
        table[i] = slot_of(hashes_[id], id);
    }
    table_.swap(table);
}

}  // namespace nimbrel
