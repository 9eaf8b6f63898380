#include "engine/recognizers/recall_words.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

namespace nimbrel::engine::dutch {

namespace {

const WordRow RECALL_TABLE[] = {
#include "engine/lang/nl/recall_words.inc"
};

const std::string_view DRUG_ENDINGS[] = {
#include "engine/lang/nl/drug_endings.inc"
};

const std::string_view INSURERS[] = {
#include "engine/lang/nl/insurers.inc"
};
const std::string_view INSURERS_IN_CONTEXT[] = {
#include "engine/lang/nl/insurers_in_context.inc"
};

const std::string_view MEETING_WORDS[] = {
#include "engine/lang/nl/meeting_words.inc"
};

const std::string_view OCCUPATION_ENDINGS[] = {
#include "engine/lang/nl/occupation_endings.inc"
};

// Sports and club activities: a club follows them and "bij", as an
// organisation follows care ("voetbalt bij X").
const std::string_view SPORT_WORDS[] = {
#include "engine/lang/nl/sport_words.inc"
};

// An insurer's name as a sequence of token parts: a word (its folded key,
// and how it must be written) or one punctuation mark, with or without a
// space before it.
struct NamePart {
    std::string key;  // folded word, or the punctuation mark
    bool word = true;
    bool space_before = false;
    bool capital = false;  // written with a capital: the text must be too
    bool caps = false;     // written in capitals: the text must be too
    std::size_t len = 1;   // in code points
};
struct InsurerName {
    std::vector<NamePart> parts;
    bool in_context = false;
    // The first word packed as by Scan::packed_key, when it can be.
    std::uint64_t head_lo = 0, head_hi = 0;
    bool head_packed = false;
};


std::vector<NamePart> split_name(std::string_view name) {
    std::vector<NamePart> parts;
    bool space = false;
    std::size_t p = 0;
    while (p < name.size()) {
        const unsigned char c = static_cast<unsigned char>(name[p]);
        if (c == ' ') {
            space = true;
            ++p;
            continue;
        }
        const bool letter = c >= 0x80 || (c >= '0' && c <= '9') || ((c | 32) >= 'a' && (c | 32) <= 'z');
        NamePart part;
        part.space_before = space;
        space = false;
        if (!letter) {
            part.word = false;
            part.key = std::string(1, static_cast<char>(c));
            ++p;
        } else {
            std::size_t q = p;
            int upper = 0, letters = 0;
            while (q < name.size()) {
                const unsigned char d = static_cast<unsigned char>(name[q]);
                const bool l = d >= 0x80 || (d >= '0' && d <= '9') || ((d | 32) >= 'a' && (d | 32) <= 'z');
                if (!l) break;
                if ((d & 0xC0) != 0x80) ++letters;
                if (d >= 'A' && d <= 'Z') ++upper;
                part.key += d >= 'A' && d <= 'Z' ? static_cast<char>(d + 32) : static_cast<char>(d);
                ++q;
            }
            part.capital = c >= 'A' && c <= 'Z';
            part.caps = letters >= 2 && upper == letters;
            part.len = static_cast<std::size_t>(letters);
            p = q;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

InsurerName make_name(std::string_view text, bool in_context) {
    InsurerName n{split_name(text), in_context};
    const std::string& h = n.parts.front().key;
    n.head_packed = h.size() <= 16;
    for (std::size_t p = 0; p < h.size(); ++p) {
        const std::uint64_t c = static_cast<unsigned char>(h[p]);
        n.head_packed = n.head_packed && c < 0x80;
        if (p < 8) n.head_lo |= c << (8 * p);
        else n.head_hi |= c << (8 * (p - 8));
    }
    return n;
}

const std::vector<InsurerName>& insurer_names() {
    static const std::vector<InsurerName> names = [] {
        std::vector<InsurerName> v;
        for (std::string_view n : INSURERS) v.push_back(make_name(n, false));
        for (std::string_view n : INSURERS_IN_CONTEXT) v.push_back(make_name(n, true));
        return v;
    }();
    return names;
}

// The bucket of a letter for the filter: a to z in either case, or 26 for
// anything else.
struct LetterBuckets {
    std::uint8_t of[128];
    constexpr LetterBuckets() : of{} {
        for (int c = 0; c < 128; ++c)
            of[c] = c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a')
                    : c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A')
                                           : std::uint8_t(26);
    }
};
constexpr LetterBuckets LETTER_BUCKETS;
inline unsigned letter_bucket(char32_t c) { return c < 128 ? LETTER_BUCKETS.of[c] : 26u; }

// Lower case for ASCII and the accented capitals of Latin-1 ("Ë", "É").
inline char32_t latin_lower(char32_t c) {
    if (c < 128) return ascii_lower(c);
    return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 0x20 : c;
}

// Words are found by their packed key (see Scan::packed_key) in an
// open-addressing table without making a string, the few others by their
// folded key. In front of both, a bit per (first letter, second letter,
// length) tells whether any table word has that shape: most words of a
// text are turned away there.
class RecallTable {
public:
    RecallTable() : slots_(SIZE) {
        for_each_word(RECALL_TABLE, std::size(RECALL_TABLE),
                      [this](std::string_view w, std::uint32_t f) { insert(w, f); });
        for (const InsurerName& n : insurer_names()) insert(n.parts.front().key, RW_INSURER_HEAD);
        for (std::string_view w : SPORT_WORDS) insert(w, RW_CARE_VERB);
    }
    std::uint32_t find(const Scan& s, std::size_t i) const {
        const std::size_t n = s.len(i);
        const char32_t second = n >= 2 ? s.doc.text()[s.start_of(i) + 1] : char32_t(0);
        if (!shape_known(letter_bucket(s.first(i)), n >= 2 ? letter_bucket(second) : 27u, n)) return 0;
        std::uint64_t lo, hi;
        if (s.packed_key(i, lo, hi)) {
            for (std::size_t j = slot(lo, hi);; j = (j + 1) & (SIZE - 1)) {
                const Slot& sl = slots_[j];
                if (sl.flags == 0) return 0;
                if (sl.lo == lo && sl.hi == hi) return sl.flags;
            }
        }
        // The few table words outside ASCII or longer than 16 letters, by
        // their code points, in either case.
        const char32_t* d = s.doc.text().data() + s.start_of(i);
        for (const Other& o : other_) {
            if (o.word.size() != n) continue;
            std::size_t p = 0;
            while (p < n && latin_lower(d[p]) == o.word[p]) ++p;
            if (p == n) return o.flags;
        }
        return 0;
    }

private:
    static constexpr std::size_t SIZE = 2048;
    static constexpr std::size_t BUCKETS = 27 * 28 * 32;
    struct Slot {
        std::uint64_t lo = 0, hi = 0;
        std::uint32_t flags = 0;
    };
    static std::size_t slot(std::uint64_t lo, std::uint64_t hi) {
        std::uint64_t h = (lo ^ (hi * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>((h ^ (h >> 29)) & (SIZE - 1));
    }
    static std::size_t bucket(unsigned a, unsigned b, std::size_t len) {
        return (a * 28 + b) * 32 + (len < 31 ? len : 31);
    }
    bool shape_known(unsigned a, unsigned b, std::size_t len) const {
        const std::size_t k = bucket(a, b, len);
        return (shapes_[k >> 6] >> (k & 63)) & 1;
    }
    void mark_shape(unsigned a, unsigned b, std::size_t len) {
        const std::size_t k = bucket(a, b, len);
        shapes_[k >> 6] |= std::uint64_t(1) << (k & 63);
    }
    void insert(std::string_view w, std::uint32_t flags) {
        // The length in code points.
        std::size_t cps = 0;
        for (char c : w) cps += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        const auto byte = [&](std::size_t p) { return static_cast<unsigned char>(w[p]); };
        if (byte(0) < 0x80) {
            const unsigned a = letter_bucket(byte(0));
            if (cps < 2) mark_shape(a, 27, cps);
            else if (byte(1) < 0x80) mark_shape(a, letter_bucket(byte(1)), cps);
            else mark_shape(a, 26, cps);
        } else {
            // A first letter outside ASCII: any second letter.
            for (unsigned b = 0; b < 28; ++b) mark_shape(26, b, cps);
        }
        bool ascii = w.size() <= 16;
        for (char c : w) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) {
            const std::u32string letters = decode(w);
            for (Other& o : other_)
                if (o.word == letters) {
                    o.flags |= flags;
                    return;
                }
            other_.push_back({letters, flags});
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
    std::uint64_t shapes_[(BUCKETS + 63) / 64] = {};
    struct Other {
        std::u32string word;
        std::uint32_t flags;
    };
    std::vector<Other> other_;
    // UTF-8 to code points (the table is valid UTF-8).
    static std::u32string decode(std::string_view w) {
        std::u32string out;
        for (std::size_t p = 0; p < w.size();) {
            const unsigned char c = static_cast<unsigned char>(w[p]);
            const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
            for (int k = 1; k <= extra && p + k < w.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(w[p + k]) & 0x3F);
            out.push_back(cp);
            p += static_cast<std::size_t>(extra) + 1;
        }
        return out;
    }
};

const RecallTable& recall_table() {
    static const RecallTable table;
    return table;
}

}  // namespace

RecallTokens::RecallTokens(const Scan& s, std::vector<std::uint32_t>& store) : n_(s.size()) {
    constexpr std::size_t PAD = Scan::PAD;
    if (store.size() != n_ + 2 * PAD) {
        store.assign(n_ + 2 * PAD, 0);
        const RecallTable& table = recall_table();
        std::uint32_t* flags = store.data() + PAD;
        // An ASCII word's flags follow from its folded key, which its word
        // id stands for: each distinct word is looked up once. Entries hold
        // the flags with bit 32 set once filled. Other words are looked up
        // by their letters (their folded keys may join words the table
        // tells apart).
        std::vector<std::uint64_t> by_id(s.word_ids());
        for (const std::uint32_t w : s.word_tokens()) {
            const std::size_t i = w;
            const std::uint32_t id = s.word_id(i);
            if (id <= 1 || !s.ascii(i)) {
                flags[i] = table.find(s, i);
                continue;
            }
            std::uint64_t& e = by_id[id];
            if (e == 0) e = table.find(s, i) | (std::uint64_t(1) << 32);
            flags[i] = static_cast<std::uint32_t>(e);
        }
    }
    flags_ = store.data() + PAD;
}

std::uint32_t recall_word_flags(const Scan& s, std::size_t i) { return s.word(i) ? recall_table().find(s, i) : 0; }

bool ends_with(const Scan& s, std::size_t i, std::string_view tail, std::size_t more) {
    if (!s.word(i)) return false;
    const std::size_t n = s.len(i);
    if (n < tail.size() + more + 1) return false;
    const char32_t* d = s.doc.text().data() + s.end_of(i) - tail.size();
    for (std::size_t p = 0; p < tail.size(); ++p)
        if (ascii_lower(d[p]) != static_cast<unsigned char>(tail[p])) return false;
    return true;
}

bool listed_care_organisation(const Scan& s, std::size_t w, std::size_t care) {
    if (!s.lex_has(w, LEX_PREFIX)) return false;
    if (s.pair_flags(w, ' ', care) & LEX_INSTITUTION) return true;
    // An organisation of home care gives the kinds of care at home
    // ("wijkverpleging X" for "X Thuiszorg").
    std::string k = s.key(w);
    const std::size_t base = k.size();
    for (std::string_view tail : {" zorg", " thuiszorg"}) {
        k.resize(base);
        k += tail;
        if (s.lex.lookup(k) & LEX_INSTITUTION) return true;
    }
    return false;
}

bool occupation_word(const Scan& s, const RecallTokens& rf, std::size_t i) {
    if (!s.word(i) || s.len(i) < 6) return false;
    if (rf.has(i, RW_OCCUPATION)) return true;
    for (std::string_view e : OCCUPATION_ENDINGS)
        if (ends_with(s, i, e)) return true;
    return false;
}

bool role_or_occupation(const Scan& s, const RecallTokens& rf, std::size_t w) {
    if (!s.word(w)) return false;
    if (s.ctx_has(w, CW_ROLE | CW_ROLE_SUFFIX) || rf.has(w, RW_ROLE_WORD | RW_OCCUPATION | RW_FUNCTION)) return true;
    return occupation_word(s, rf, w);
}

bool meeting_word(const Scan& s, std::size_t w) {
    if (!s.word(w) || s.len(w) < 5) return false;
    // The last two letters turn most words away.
    static const std::array<std::uint32_t, 26> last_pairs = [] {
        std::array<std::uint32_t, 26> t{};
        for (std::string_view k : MEETING_WORDS) t[k[k.size() - 2] - 'a'] |= 1u << (k.back() - 'a');
        return t;
    }();
    const char32_t* e = s.doc.text().data() + s.end_of(w);
    const char32_t b = ascii_lower(e[-2]), c = ascii_lower(e[-1]);
    if (b < U'a' || b > U'z' || c < U'a' || c > U'z' || !((last_pairs[b - U'a'] >> (c - U'a')) & 1u)) return false;
    for (std::string_view k : MEETING_WORDS)
        if (s.is(w, k) || ends_with(s, w, k, 2)) return true;
    return false;
}

bool staff_field_word(const Scan& s, std::size_t w) {
    if (!s.word(w) || s.len(w) < 4 || s.ctx_has(w, CW_FUNCTION)) return false;
    static const std::unordered_set<std::string> words = key_set(
#include "engine/lang/nl/staff_field_words.inc"
    );
    if (ends_with(s, w, "ploeg") || ends_with(s, w, "team") || ends_with(s, w, "wacht") || ends_with(s, w, "dienst"))
        return true;
    return words.count(s.key(w)) != 0;
}

std::size_t insurer_end(const Scan& s, std::size_t i, bool* in_context) {
    std::size_t best = i;
    *in_context = false;
    std::uint64_t lo = 0, hi = 0;
    const bool packed = s.packed_key(i, lo, hi);
    for (const InsurerName& n : insurer_names()) {
        // Most names differ in their first word: two compares.
        if (packed != n.head_packed || (packed && (lo != n.head_lo || hi != n.head_hi))) continue;
        std::size_t t = i;
        bool ok = true;
        for (std::size_t k = 0; k < n.parts.size() && ok; ++k) {
            const NamePart& part = n.parts[k];
            if (k > 0 && part.space_before) {
                if (!s.inline_space(t)) { ok = false; break; }
                ++t;
            } else if (k > 0 && s.space(t)) {
                ok = false;
                break;
            }
            if (!part.word) {
                ok = s.ch(t, static_cast<unsigned char>(part.key[0]));
            } else {
                const unsigned char k0 = static_cast<unsigned char>(part.key[0]);
                ok = s.word(t) && s.len(t) == part.len && (k0 >= 0x80 || ascii_lower(s.first(t)) == k0) &&
                     (!part.capital || s.cap(t)) && (!part.caps || s.caps(t)) && s.key(t) == part.key;
            }
            ++t;
        }
        // A name glued to more letters or a hyphen is part of another word.
        if (!ok || s.word(t) || (s.ch(t, U'-') && s.word(t + 1))) continue;
        if (t > best) {
            best = t;
            *in_context = n.in_context;
        }
    }
    return best;
}

bool drug_ending(const Scan& s, std::size_t i) {
    for (std::string_view e : DRUG_ENDINGS)
        if (ends_with(s, i, e)) return true;
    return false;
}

}  // namespace nimbrel::engine::dutch
