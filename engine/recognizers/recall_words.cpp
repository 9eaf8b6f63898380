#include "engine/recognizers/recall_words.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace nimbrel::engine::dutch {

namespace {

const WordRow RECALL_TABLE[] = {
#include "engine/lang/nl/recall_words.inc"
};

// Most words are ASCII and short: they are found by their packed key (see
// Scan::packed_key) in an open-addressing table without making a string;
// the others by their folded key.
class RecallTable {
public:
    RecallTable() : slots_(SIZE) {
        for_each_word(RECALL_TABLE, std::size(RECALL_TABLE),
                      [this](std::string_view w, std::uint32_t f) { insert(w, f); });
    }
    std::uint32_t find(const Scan& s, std::size_t i, std::uint32_t scan) const {
        // Most words share no first letter and length with a table word of
        // the flags asked for.
        char32_t f = s.first(i);
        if (f >= 'A' && f <= 'Z') f += 32;
        if (f >= 'a' && f <= 'z') {
            const int side = scan == RECALL_NAME_SCAN ? 1 : scan == RECALL_INSTITUTION_SCAN ? 2 : 0;
            if (!(lengths_[side][f - 'a'] & (std::uint64_t(1) << (s.len(i) & 63)))) return 0;
        }
        std::uint64_t lo, hi;
        if (s.packed_key(i, lo, hi)) {
            for (std::size_t j = slot(lo, hi);; j = (j + 1) & (SIZE - 1)) {
                const Slot& sl = slots_[j];
                if (sl.flags == 0) return 0;
                if (sl.lo == lo && sl.hi == hi) return sl.flags;
            }
        }
        if (other_.empty() || !filter_.may_hold(s, i)) return 0;
        const auto it = other_.find(s.key(i));
        return it == other_.end() ? 0 : it->second;
    }

private:
    static constexpr std::size_t SIZE = 2048;
    struct Slot {
        std::uint64_t lo = 0, hi = 0;
        std::uint32_t flags = 0;
    };
    static std::size_t slot(std::uint64_t lo, std::uint64_t hi) {
        std::uint64_t h = (lo ^ (hi * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>((h ^ (h >> 29)) & (SIZE - 1));
    }
    void insert(std::string_view w, std::uint32_t flags) {
        // The length in code points, for the filter by first letter.
        std::size_t cps = 0;
        for (char c : w) cps += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (w[0] >= 'a' && w[0] <= 'z') {
            const std::uint64_t bit = std::uint64_t(1) << (cps & 63);
            lengths_[0][w[0] - 'a'] |= bit;
            if (flags & RECALL_NAME_SCAN) lengths_[1][w[0] - 'a'] |= bit;
            if (flags & RECALL_INSTITUTION_SCAN) lengths_[2][w[0] - 'a'] |= bit;
        }
        bool ascii = w.size() <= 16;
        for (char c : w) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) {
            other_[std::string(w)] |= flags;
            filter_.add(w);
            return;
        }
        std::uint64_t lo = 0, hi = 0;
        for (std::size_t p = 0; p < w.size(); ++p) {
            const std::uint64_t c = static_cast<unsigned char>(w[p]);
            if (p < 8) lo |= c << (8 * p);
            else hi |= c << (8 * (p - 8));
        }
        for (std::size_t j = slot(lo, hi);; j = (j + 1) & (SIZE - 1)) {
            Slot& sl = slots_[j];
            if (sl.flags == 0) { sl = Slot{lo, hi, flags}; return; }
            if (sl.lo == lo && sl.hi == hi) { sl.flags |= flags; return; }
        }
    }
    std::vector<Slot> slots_;
    // Per first letter, the lengths of table words: of all, of those the
    // name scan asks for, of those the institution scan asks for.
    std::uint64_t lengths_[3][26] = {};
    std::unordered_map<std::string, std::uint32_t> other_;
    KeyFilter filter_;
};

const RecallTable& recall_table() {
    static const RecallTable table;
    return table;
}

}  // namespace

bool occupation_word(const Scan& s, std::size_t i) {
    if (!s.word(i) || s.len(i) < 6) return false;
    if (recall_flags(s, i) & RW_OCCUPATION) return true;
    static const std::string_view ENDINGS[] = {"chauffeur", "monteur", "maker", "bezorger", "verkoper",
                                                 "medewerker", "medewerkster"};
    const std::string k = s.key(i);
    for (std::string_view e : ENDINGS)
        if (k.size() > e.size() + 2 && k.compare(k.size() - e.size(), e.size(), e) == 0) return true;
    return false;
}

std::uint32_t recall_flags(const Scan& s, std::size_t i, std::uint32_t scan) {
    if (!s.word(i)) return 0;
    return recall_table().find(s, i, scan);
}

}  // namespace nimbrel::engine::dutch
