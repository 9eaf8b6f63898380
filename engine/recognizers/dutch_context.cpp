/*
 * Gives words flags from two sources, the lexicon and Dutch context lists (a table of whole words
 * plus sets of endings), and makes each distinct folded word pay for that lookup once. Building a
 * Scan runs fill_entries over the tokens; each word goes through a cache keyed by its packed or
 * raw letters, or straight on if it is long ASCII, and ends in memo_id. There the folded key gets
 * an id that indexes flag_table_, and info_ keeps that id per token, 0 meaning no word. Pair
 * lookups, token walks and compound tests then build on the tokens and ids.
 */
#include "engine/recognizers/dutch_context.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "base/platform.h"

namespace nimbrel::engine::dutch {

namespace {

// Context words by category. Keys are folded (lower case) UTF-8.
const WordRow CONTEXT_TABLE[] = {
#include "engine/lang/nl/context_words.inc"
};

// An open-addressing table over the static context words: one cheap hash
// and usually one comparison per lookup.
class ContextTable {
public:
    // A word listed more than once, say under two categories, ends up in one slot with the flags
    // of all its rows joined.
    ContextTable() {
        for_each_word(CONTEXT_TABLE, std::size(CONTEXT_TABLE),
                      [this](std::string_view w, std::uint32_t f) { insert(w, f); });
    }
    // Probes from the home slot until the key or a free slot turns up. Flags of 0 mark a free
    // slot, so a word has to be listed with at least one flag to be found.
    std::uint32_t find(std::string_view k) const {
        for (std::uint32_t i = hash(k) & MASK;; i = (i + 1) & MASK) {
            const Slot& sl = slots_[i];
            if (sl.flags == 0) return 0;
            if (sl.key == k) return sl.flags;
        }
    }

private:
    // The size must be a power of two for MASK to wrap the index. The table does not grow, and
    // both probe loops stop only at a match or a free slot, so the number of distinct words must
    // stay below SIZE.
    static constexpr std::uint32_t SIZE = 4096, MASK = SIZE - 1;
    struct Slot {
        // A view, not a copy: the listed words must live as long as the table.
        std::string_view key;
        std::uint32_t flags = 0;
    };
    // FNV-1a over the bytes. MASK keeps only the low 12 bits, so the last step mixes higher bits
    // into them.
    static std::uint32_t hash(std::string_view k) {
        std::uint32_t h = 2166136261u;
        for (unsigned char c : k) h = (h ^ c) * 16777619u;
        return h ^ (h >> 13);
    }
    void insert(std::string_view k, std::uint32_t f) {
        for (std::uint32_t i = hash(k) & MASK;; i = (i + 1) & MASK) {
            Slot& sl = slots_[i];
            if (sl.flags == 0) { sl.key = k; sl.flags = f; return; }
            if (sl.key == k) { sl.flags |= f; return; }
        }
    }
    Slot slots_[SIZE];
};

// Built on the first call; C++ makes the initialisation of a local static safe when several
// threads arrive at once.
const ContextTable& context_table() {
    static const ContextTable table;
    return table;
}

// The size test comes first because the subtraction would wrap around for a suffix longer than the
// word.
bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Endings that make a word a role ("kinderarts", "wijkverpleegkundige"), in
// the order they are tried.
const std::string_view ROLE_SUFFIXES[] = {
#include "engine/lang/nl/role_suffixes.inc"
};

const std::string_view STREET_SUFFIXES[] = {
#include "engine/lang/nl/street_suffixes.inc"
};

const std::string_view INSTITUTION_SUFFIXES[] = {
#include "engine/lang/nl/institution_suffixes.inc"
};

// Compounds that end in a type word but name a kind of place, not one place.
const std::string_view GENERIC_INSTITUTION_WORDS[] = {
#include "engine/lang/nl/generic_institution_words.inc"
};

// A list of endings, looked up by the last two bytes of a word: most words
// share them with no ending of the list, the others with one or two. The
// endings are kept in one array, in the order of their slots.
class SuffixSet {
public:
    // A counting sort by slot: count the endings per slot, turn the counts into start positions,
    // then put each ending in place. Endings of one slot keep their list order.
    template <std::size_t N>
    explicit SuffixSet(const std::string_view (&list)[N]) {
        // Endings under two bytes have no last two bytes to pick a slot by, so they are kept apart
        // and tried against every key.
        for (std::string_view suf : list)
            if (suf.size() < 2) short_.push_back(suf);
        std::array<std::uint16_t, SLOTS + 1> count{};
        for (std::string_view suf : list)
            if (suf.size() >= 2) ++count[slot(suf) + 1];
        // Counts sit one place up, so the running sum leaves each slot's start at its own index.
        // With two endings in slot 5 and one in slot 9, count[5] is 0, count[6] to count[9] are 2
        // and count[10] is 3: slot 5 owns positions 0 and 1, slot 9 owns position 2. The total
        // must fit in 16 bits.
        for (std::size_t i = 0; i < SLOTS; ++i) count[i + 1] = static_cast<std::uint16_t>(count[i + 1] + count[i]);
        // Copied before the next pass, which advances count as it places endings and so destroys
        // the starts.
        first_ = count;
        endings_.resize(count[SLOTS]);
        for (std::string_view suf : list)
            if (suf.size() >= 2) endings_[count[slot(suf)]++] = suf;
    }
    // True when `key` ends in an ending of the list with more than `extra`
    // bytes before it.
    bool ends(std::string_view key, std::size_t extra) const {
        // The comparison is strict, so at least extra + 1 bytes must precede the ending. A
        // four-byte ending with extra 2 needs a key of seven bytes or more; with extra 0 the bare
        // ending does not count.
        const auto fits = [&](std::string_view suf) { return key.size() > suf.size() + extra && ends_with(key, suf); };
        for (std::string_view suf : short_)
            if (fits(suf)) return true;
        // slot() reads the last two bytes, so a shorter key must not reach it.
        if (key.size() < 2) return false;
        const std::size_t at = slot(key);
        // Different byte pairs can share a slot, which is why the whole ending is still compared.
        for (std::size_t i = first_[at]; i < first_[at + 1]; ++i)
            if (fits(endings_[i])) return true;
        return false;
    }

private:
    static constexpr std::size_t SLOTS = 256;
    static std::size_t slot(std::string_view s) {
        const auto a = static_cast<unsigned char>(s[s.size() - 2]), b = static_cast<unsigned char>(s[s.size() - 1]);
        return (a * 31u + b) % SLOTS;
    }
    // One entry more than there are slots, so that the last slot also has an end to read at
    // first_[at + 1].
    std::array<std::uint16_t, SLOTS + 1> first_{};  // where each slot's endings begin in endings_
    std::vector<std::string_view> endings_;
    std::vector<std::string_view> short_;  // endings of fewer than two bytes
};

const SuffixSet& role_suffixes() {
    static const SuffixSet set(ROLE_SUFFIXES);
    return set;
}
const SuffixSet& street_suffixes() {
    static const SuffixSet set(STREET_SUFFIXES);
    return set;
}
const SuffixSet& institution_suffixes() {
    static const SuffixSet set(INSTITUTION_SUFFIXES);
    return set;
}

}  // namespace

// The limit is in bytes, not letters. A listed word longer than 24 bytes would not be found
// through here, so raise the limit before adding one.
std::uint32_t context_flags(std::string_view key) {
    if (key.empty() || key.size() > 24) return 0;
    return context_table().find(key);
}

std::uint32_t context_flags_full(std::string_view key) {
    std::uint32_t f = context_flags(key);
    // Done before the early returns below, so a listed type word gets these flags even if it is
    // very short or its last byte is not in the table.
    if (f & CW_INST_TYPE) f |= CW_INST_COMPOUND | CW_INST_BARE;
    if (key.size() < 4) return f;
    // Most words end in a letter that no suffix below ends in.
    static const bool* last_ok = [] {
        // A filter in front of the three ending lists, filled once. An ending added to a list with
        // a new last byte needs that byte here too, or this function returns before trying it.
        static bool t[256] = {};
        for (const char* ends : {"egtkmsnfplurjdhiyb"}) 
            for (const char* c = ends; *c; ++c) t[static_cast<unsigned char>(*c)] = true;
        t[0xA9] = true;  // the last byte of "é" ("comité")
        return t;
    }();
    if (!last_ok[static_cast<unsigned char>(key.back())]) return f;
    if (role_suffixes().ends(key, 0)) f |= CW_ROLE_SUFFIX;
    bool bare = false;
    if (institution_type_word(key, &bare)) f |= CW_INST_COMPOUND | (bare ? CW_INST_BARE : 0u);
    if (has_street_suffix(key)) f |= CW_STREET_SUFFIX;
    return f;
}

// Only the two institution flags are taken back; role and street flags stay. A surname that is
// also a common word, or is itself a listed type word, keeps them all.
std::uint32_t word_context_flags(std::string_view key, std::uint32_t lex_flags) {
    std::uint32_t f = context_flags_full(key);
    // A listed surname that only ends like a type word ("Hoogewerf",
    // "Verhulp", "Kleindienst") is a name, not an institution.
    if ((lex_flags & LEX_SURNAME) && !(lex_flags & LEX_COMMON_WORD) && !(f & CW_INST_TYPE))
        f &= ~(CW_INST_COMPOUND | CW_INST_BARE);
    return f;
}

// The 1 asks for at least two bytes before the ending.
bool has_street_suffix(std::string_view key) { return street_suffixes().ends(key, 1); }

// A listed type word wins outright and sets bare. Otherwise an ending needs at least three bytes
// before it, and only then is the short list of generic compounds searched. The output is cleared
// first, so it is defined on each path; null is allowed.
bool institution_type_word(std::string_view key, bool* bare) {
    if (bare) *bare = false;
    if (context_flags(key) & CW_INST_TYPE) {
        if (bare) *bare = true;
        return true;
    }
    if (!institution_suffixes().ends(key, 2)) return false;
    for (auto g : GENERIC_INSTITUTION_WORDS)
        if (key == g) return false;
    return true;
}

// At least three bytes must precede the ending: "havenziekenhuis" gives the prefix "haven". The
// prefix is a view into key, valid only as long as key's storage, and is left untouched when the
// result is false.
bool hospital_compound(std::string_view key, std::string_view* prefix) {
    for (std::string_view suf : {std::string_view("ziekenhuis"), std::string_view("gasthuis")})
        if (key.size() > suf.size() + 2 && ends_with(key, suf)) {
            if (prefix) *prefix = key.substr(0, key.size() - suf.size());
            return true;
        }
    return false;
}

// memo_id packs lexicon flags into bits 0 to 23 and context flags from bit 24 up. Only this flag
// is tested, so a lexicon flag placed above it must be covered here as well.
static_assert(LEX_MEDICAL_WORD < (1u << 24), "lexicon flags must fit in 24 bits");

// The token, text and shape pointers refer to the document's own storage, so the document must
// outlive the Scan and stay unchanged.
Scan::Scan(const Document& d, const Lexicon& l)
    : doc(d),
      lex(l),
      n_(d.size()),
      toks_(d.tokens().data()),
      text_(d.text().data()),
      text_size_(d.text().size()),
      shapes_(d.shapes()),
      firsts_(d.firsts()),
      info_mem_(static_cast<std::uint32_t*>(std::malloc((d.size() + 2 * PAD) * sizeof(std::uint32_t)))) {
    if (!info_mem_) throw std::bad_alloc();
    // info_ points past the front padding, so reading up to PAD entries before the first token or
    // after the last gives 0, no word, without a bounds check. malloc leaves the entries between
    // unset; fill_entries writes them.
    info_ = info_mem_.get() + PAD;
    std::fill_n(info_mem_.get(), PAD, 0u);
    std::fill_n(info_ + n_, PAD, 0u);
    flag_table_.reserve(1024);
    // Both placeholders must be in before fill_entries runs, because memo_id takes the table's
    // size as the next id. Id 0 has to stay free: it also marks an empty slot in the memo tables.
    flag_table_.push_back(INFO_DONE);  // no word, no flags
    flag_table_.push_back(INFO_DONE);  // unused: word ids start at 2
    // Sized up front because short_entry probes it without testing for an empty table.
    short_memo_.resize(std::size_t(1) << short_bits_);
    // A large text: back the table with huge pages, the first touch of each
    // small page would cost more than the work done on it.
    platform::advise_huge_pages(info_mem_.get(), (d.size() + 2 * PAD) * sizeof(std::uint32_t));
    // Has to come last, as it uses the arrays and tables prepared above.
    fill_entries();
}

// The block comes from std::malloc, so it must be released with free and not delete.
void Scan::FreeDeleter::operator()(std::uint32_t* p) const { std::free(p); }

std::string Scan::key(std::size_t i) const {
    const Token& t = doc[i];
    // A short ASCII token, which its shape tells, is folded eight letters
    // at a time.
    if (const std::size_t n = t.end - t.start; n <= 16 && (shapes_[i] & SHAPE_ASCII)) {
        char buf[16];
        std::uint64_t lo, hi;
        packed_ascii(i, lo, hi);
        std::memcpy(buf, &lo, 8);
        std::memcpy(buf + 8, &hi, 8);
        return std::string(buf, n);
    }
    bool ascii = true;
    for (std::size_t p = t.start; p < t.end; ++p)
        if (doc.text()[p] >= 0x80) { ascii = false; break; }
    // With a letter outside ASCII, one byte per letter no longer holds, so the general folding
    // takes over.
    if (!ascii) return lexicon_key(doc.view(t));
    std::string k(t.end - t.start, '\0');
    for (std::size_t p = 0; p < k.size(); ++p) {
        const char32_t c = doc.text()[t.start + p];
        k[p] = static_cast<char>(ascii_lower(c));
    }
    return k;
}

// Appends and does not clear out, which lets pair_flags build "a, separator, b" in one buffer.
void Scan::key_into(std::size_t i, std::string& out) const {
    const Token& t = doc[i];
    const std::size_t n = t.end - t.start;
    if (n <= 16 && (shapes_[i] & SHAPE_ASCII)) {
        char buf[16];
        std::uint64_t lo, hi;
        packed_ascii(i, lo, hi);
        std::memcpy(buf, &lo, 8);
        std::memcpy(buf + 8, &hi, 8);
        out.append(buf, n);
        return;
    }
    const std::size_t at = out.size();
    const char32_t* d = doc.text().data() + t.start;
    out.resize(at + n);
    char* w = out.data() + at;
    for (std::size_t p = 0; p < n; ++p) {
        const char32_t c = d[p];
        if (c >= 0x80) {
            // Drops the letters written so far, keeping what the caller already had, and appends
            // the fully folded key instead.
            out.resize(at);
            out += lexicon_key(doc.view(t));
            return;
        }
        w[p] = static_cast<char>(ascii_lower(c));
    }
}

namespace {


// Calls f(key) with the folded key of word token t, without a heap
// allocation for short ASCII words.
template <typename F>
void with_key(const Document& doc, const Token& t, F&& f) {
    const std::size_t n = t.end - t.start;
    // The view handed to f may point into this buffer or a local string, so f must not keep it
    // after returning.
    char buf[40];
    if (n <= sizeof(buf)) {
        bool ascii = true;
        for (std::size_t p = 0; p < n; ++p) {
            const char32_t c = doc.text()[t.start + p];
            if (c >= 0x80) { ascii = false; break; }
            buf[p] = static_cast<char>(ascii_lower(c));
        }
        if (ascii) {
            f(std::string_view(buf, n));
            return;
        }
    }
    const std::string k = lexicon_key(doc.view(t));
    f(std::string_view(k));
}

}  // namespace

namespace {

// Doubles an open-addressed table and puts its slots back (a slot with id 0
// is empty); `home(slot, mask)` is where a slot's probe starts.
template <class Slot, class Home>
void grow_table(std::vector<Slot>& table, Home home) {
    // After the swap the table is the doubled, empty one and old holds the entries. Sizes stay
    // powers of two, which the mask needs. Entries are distinct already, so they only need a free
    // slot, not a comparison.
    std::vector<Slot> old(table.size() * 2);
    old.swap(table);
    const std::size_t mask = table.size() - 1;
    for (const Slot& o : old) {
        if (o.id == 0) continue;
        std::size_t j = home(o, mask);
        while (table[j].id != 0) j = (j + 1) & mask;
        table[j] = o;
    }
}

// The hash of a key in memo_, never 0.
std::uint64_t memo_hash(std::string_view k) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : k) h = (h ^ c) * 0x100000001b3ull;
    return h | 1;
}

}  // namespace

// Returns the id of a folded key, computing its flags on first sight. Though const, it writes to
// the memo tables, so threads sharing a Scan need their own locking.
std::uint32_t Scan::memo_id(std::string_view k) const {
    const std::uint64_t h = memo_hash(k);
    if (memo_.empty()) memo_.resize(4096);
    std::size_t mask = memo_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        MemoSlot& sl = memo_[i];
        if (sl.id == 0) {
            const std::uint32_t lf = lex.lookup(k);
            // A context flag of 1 << 3 ends up at bit 27 of the entry, clear of the lexicon flags
            // below bit 24.
            const std::uint64_t flags =
                (lf & 0xFFFFFFu) | (std::uint64_t(word_context_flags(k, lf)) << 24) | INFO_DONE;
            const auto id = static_cast<std::uint32_t>(flag_table_.size());
            flag_table_.push_back(flags);
            sl.hash = h;
            sl.id = id;
            // An offset rather than a pointer, because appending may move memo_keys_.
            sl.off = static_cast<std::uint32_t>(memo_keys_.size());
            sl.len = static_cast<std::uint32_t>(k.size());
            memo_keys_.append(k);
            // Keeps the table at most half full, so probes stay short and always meet a free slot:
            // the 2049th key turns 4096 slots into 8192. Growing moves the slots and leaves sl
            // dangling, hence the return of the local id.
            if (++memo_used_ * 2 > memo_.size())
                grow_table(memo_, [](const MemoSlot& o, std::size_t m) { return o.hash & m; });
            return id;
        }
        if (sl.hash == h && sl.len == k.size() && memo_keys_.compare(sl.off, sl.len, k) == 0) return sl.id;
    }
}

// The read-only twin of memo_id: same probe, but a key not in the memo gives 0 and is not added.
std::uint32_t Scan::id_of(std::string_view k) const {
    if (memo_.empty()) return 0;
    const std::uint64_t h = memo_hash(k);
    const std::size_t mask = memo_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const MemoSlot& sl = memo_[i];
        if (sl.id == 0) return 0;
        if (sl.hash == h && sl.len == k.size() && memo_keys_.compare(sl.off, sl.len, k) == 0) return sl.id;
    }
}

namespace {

// The slot index of a packed key in a table of 2^bits slots: the high bits
// of a product, which depend on every letter.
inline std::size_t short_slot(std::uint64_t lo, std::uint64_t hi, unsigned bits) {
    // Shifting right by 64 - bits leaves an index below 2^bits; bits must be at least 1, since a
    // shift by 64 is undefined.
    return static_cast<std::size_t>(((lo ^ (hi * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full) >> (64 - bits));
}

}  // namespace

// Compares the letters as packed, before lower_bytes folds them, so "De" and "de" have separate
// slots holding the same id. A repeated spelling thus skips both folding and string hashing.
inline std::uint32_t Scan::short_entry(std::size_t i, std::size_t n) {
    std::uint64_t lo, hi;
    packed_letters(i, lo, hi);
    const unsigned bits = short_bits_;
    const std::size_t mask = (std::size_t(1) << bits) - 1;
    const ShortSlot* const slots = short_memo_.data();
    // An empty slot holds lo 0, which no word's key is.
    for (std::size_t j = short_slot(lo, hi, bits);; j = (j + 1) & mask) {
        const ShortSlot& sl = slots[j];
        if (sl.lo == lo && sl.hi == hi) return sl.id;
        if (sl.id == 0) return short_add(j, lo, hi, n);
    }
}

// Fills the free slot j that short_entry found; j is only valid until the table grows.
std::uint32_t Scan::short_add(std::size_t j, std::uint64_t lo, std::uint64_t hi, std::size_t n) {
    char buf[16];
    n = std::min<std::size_t>(n, sizeof buf);
    const std::uint64_t key_lo = lower_bytes(lo), key_hi = lower_bytes(hi);
    // Letter p lies in byte p & 7 of its half: letter 9 is read from key_hi shifted right by 8.
    for (std::size_t p = 0; p < n; ++p)
        buf[p] = static_cast<char>(((p < 8 ? key_lo : key_hi) >> (8 * (p & 7))) & 0xFF);
    const std::uint32_t id = memo_id(std::string_view(buf, n));
    short_memo_[j] = ShortSlot{lo, hi, id};
    if (++short_used_ * 2 > short_memo_.size()) {
        // The bit count must rise together with the doubling, since the home slot comes from the
        // top bits of the hash and not from the mask.
        const std::size_t bits = ++short_bits_;
        grow_table(short_memo_, [bits](const ShortSlot& o, std::size_t) { return short_slot(o.lo, o.hi, bits); });
    }
    return id;
}

inline std::uint32_t Scan::word_entry(std::size_t i) {
    const Token& t = toks_[i];
    const std::size_t n = t.end - t.start;
    // Nearly every word: ASCII, of up to 16 letters.
    if ((shapes_[i] & SHAPE_ASCII) != 0 && n <= 16) return short_entry(i, n);
    return long_entry(i);
}

// ASCII words of more than 16 letters are folded each time and looked up directly in memo_id, with
// no cache of their own in front.
std::uint32_t Scan::long_entry(std::size_t i) {
    const Token& t = toks_[i];
    if ((shapes_[i] & SHAPE_ASCII) == 0) return raw_entry(i);
    std::uint32_t id = 0;
    with_key(doc, t, [&](std::string_view k) { id = memo_id(k); });
    return id;
}

// Caches by unfolded letters, so a repeated non-ASCII spelling skips lexicon_key. Spellings that
// fold to the same key have their own slots but share an id.
std::uint32_t Scan::raw_entry(std::size_t i) {
    const Token& t = doc[i];
    const std::u32string_view letters(doc.text().data() + t.start, t.end - t.start);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char32_t c : letters) h = (h ^ c) * 0x100000001b3ull;
    h |= 1;
    if (raw_memo_.empty()) raw_memo_.resize(256);
    std::size_t mask = raw_memo_.size() - 1;
    for (std::size_t j = h & mask;; j = (j + 1) & mask) {
        RawSlot& sl = raw_memo_[j];
        if (sl.id != 0) {
            if (sl.hash == h && std::u32string_view(raw_letters_).substr(sl.off, sl.len) == letters) return sl.id;
            continue;
        }
        std::uint32_t id = 0;
        with_key(doc, t, [&](std::string_view k) { id = memo_id(k); });
        // sl is still valid here because memo_id does not touch raw_memo_. The growth check has to
        // follow, as it moves the slots.
        sl = RawSlot{h, static_cast<std::uint32_t>(raw_letters_.size()), static_cast<std::uint32_t>(letters.size()), id};
        raw_letters_.append(letters);
        if (++raw_used_ * 2 > raw_memo_.size())
            grow_table(raw_memo_, [](const RawSlot& o, std::size_t m) { return o.hash & m; });
        return id;
    }
}

void Scan::fill_entries() {
    // Room for the case that every token is a word; the part actually filled is word_count_ long.
    words_ = std::make_unique_for_overwrite<std::uint32_t[]>(n_ + 1);
    std::uint32_t* w = words_.get();
    std::size_t k = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen tokens at a time: all get entry 0 (no word), then the words
    // theirs. The last group may run into the padding after the tokens,
    // whose shapes are no word and whose entries hold 0 already.
    static_assert(PAD >= 16, "a group of sixteen tokens stays in the padding");
    const __m128i kind_mask = _mm_set1_epi8(static_cast<char>(SHAPE_KIND));
    const __m128i word_kind = _mm_set1_epi8(static_cast<char>(TokenKind::word));
    const __m128i no_word = _mm_setzero_si128();
    // With 20 tokens the second group covers 16 to 31, so it reads 12 shapes and writes 12 entries
    // past the last token. Both arrays need that padding.
    for (std::size_t i = 0; i < n_; i += 16) {
        const __m128i sh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shapes_ + i));
        auto words = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sh, kind_mask), word_kind)));
        auto* out = reinterpret_cast<__m128i*>(info_ + i);
        for (int q = 0; q < 4; ++q) _mm_storeu_si128(out + q, no_word);
        // Each round clears the lowest set bit, so words_ comes out in ascending token order: bits
        // 0 and 2 give i, then i + 2.
        for (; words != 0; words &= words - 1) {
            const std::size_t j = i + static_cast<std::size_t>(std::countr_zero(words));
            w[k++] = static_cast<std::uint32_t>(j);
            info_[j] = word_entry(j);
        }
    }
#else
    for (std::size_t i = 0; i < n_; ++i) {
        if ((shapes_[i] & SHAPE_KIND) != std::uint8_t(TokenKind::word)) {
            info_[i] = 0;
            continue;
        }
        w[k++] = static_cast<std::uint32_t>(i);
        info_[i] = word_entry(i);
    }
#endif
    word_count_ = k;
}

// Looks up two tokens joined by sep, with a cache of 2048 slots in front. There is no probing: a
// pair landing on a taken slot simply replaces it, which costs a repeated lookup but no wrong
// answer, since a, b and sep are all compared.
std::uint32_t Scan::pair_flags(std::size_t a, char sep, std::size_t b) const {
    const std::uint32_t ia = word_id(a), ib = word_id(b);
    constexpr unsigned SLOT_BITS = 11;
    if (pair_memo_.empty()) pair_memo_.resize(std::size_t(1) << SLOT_BITS);
    const std::uint64_t pair = (std::uint64_t(ia) << 32) | ib;
    const std::uint64_t h = (pair ^ (std::uint64_t(static_cast<unsigned char>(sep)) << 24)) * 0x9E3779B97F4A7C15ull;
    PairSlot& sl = pair_memo_[h >> (64 - SLOT_BITS)];
    // Id 0 stands for any token that is not a word and does not tell its text, so such pairs are
    // neither answered from the cache nor stored in it.
    if (ia != 0 && sl.a == ia && sl.b == ib && sl.sep == sep) return sl.flags;
    pair_key_.clear();
    key_into(a, pair_key_);
    pair_key_ += sep;
    key_into(b, pair_key_);
    const std::uint32_t f = lex.lookup(pair_key_);
    if (ia != 0 && ib != 0) sl = PairSlot{ia, ib, f, sep};
    return f;
}

// With same_line set, a whitespace token holding a line break ends the walk with NONE; otherwise
// it is skipped like other space.
std::size_t Scan::next_walk(std::size_t i, bool same_line) const {
    for (std::size_t j = i + 1; j < n_; ++j) {
        if (!space(j)) return j;
        if (same_line && (shapes_[j] & SHAPE_NEWLINE)) return NONE;
    }
    return NONE;
}

// The test-and-decrement starts at the token before i and ends cleanly at 0, so i = 0 gives NONE
// and i = n_ starts at the last token.
std::size_t Scan::prev_walk(std::size_t i, bool same_line) const {
    for (std::size_t j = i; j-- > 0;) {
        if (!space(j)) return j;
        if (same_line && (shapes_[j] & SHAPE_NEWLINE)) return NONE;
    }
    return NONE;
}

// Steps back over opening marks, dashes and bullets to what stands before them: after a full stop,
// bracket and quote, the next word still starts a sentence. The start of the text counts, and so
// do a colon and a semicolon.
bool Scan::sentence_start(std::size_t i) const {
    std::size_t p = prev(i);
    while (p != NONE && (ch(p, U'(') || ch(p, U'"') || ch(p, U'\'') || ch(p, U'-') || ch(p, U'*') ||
                         ch(p, U'\u2022') || ch(p, U'\u201C') || ch(p, U'\u2018')))
        p = prev(p);
    if (p == NONE) return true;
    return ch(p, U'.') || ch(p, U'!') || ch(p, U'?') || ch(p, U':') || ch(p, U';');
}

// Tries each cut that leaves three bytes or more on both sides and wants an ordinary word on each.
// A linking "s" or "e" may end the first part: "stationsplein" cut after 8 bytes passes if "plein"
// and "station" are ordinary words.
bool ordinary_compound(const Scan& s, std::size_t w) {
    const std::string k = s.key(w);
    constexpr std::uint32_t ORD = LEX_COMMON_WORD | LEX_FREQUENT_WORD | LEX_MEDICAL_WORD;
    const std::string_view kv(k);
    for (std::size_t cut = 3; cut + 3 <= kv.size(); ++cut) {
        if ((static_cast<unsigned char>(kv[cut]) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
        if ((s.lex.lookup(kv.substr(cut)) & ORD) == 0) continue;
        const std::string_view head = kv.substr(0, cut);
        if (s.lex.lookup(head) & ORD) return true;
        // The size test keeps the first part at three bytes or more once the linking letter is
        // gone.
        if (head.size() > 3 && (head.back() == 's' || head.back() == 'e') &&
            (s.lex.lookup(head.substr(0, head.size() - 1)) & ORD))
            return true;
    }
    return false;
}

}  // namespace nimbrel::engine::dutch
