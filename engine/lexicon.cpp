/*
 * Writes and reads a binary hash table of folded words with category flags, so that a word's flags
 * are found without parsing anything at load. Building goes from text lists through an ordered map
 * of keys to a file image with the slots already filled; loading checks that image and then only
 * points into it. Writer and reader must agree on the key folding, the hash, the probing order and
 * the byte layout. A change to any of these makes existing files wrong, so it needs a new format
 * version and a rebuilt file.
 */
#include "engine/lexicon.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "base/unicode.h"
#include "base/platform.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace nimbrel::engine {

namespace {

constexpr char MAGIC[8] = {'N', 'M', 'B', 'R', 'L', 'K', 'U', 'P'};
// This is 32 bytes. A multiple of eight keeps the payload aligned behind it, which the direct
// reads of the slot array rely on.
constexpr std::size_t HEADER_SIZE = 8 + 4 + 4 + 8 + 8;
constexpr std::size_t ENTRY_SIZE = 16;

// The payload's checksum: a 64-bit XXH3 of every byte, which runs at memory
// speed, so that every load checks the whole file.
std::uint64_t checksum(const std::uint8_t* p, std::size_t n) { return XXH3_64bits(p, n); }

// Copies the value in the processor's own byte order. get mirrors this, so the two have to change
// together.
template <typename T>
void put(std::string& out, T v) {
    char buf[sizeof(T)];
    std::memcpy(buf, &v, sizeof(T));
    out.append(buf, sizeof(T));
}

// Goes through memcpy because p points into raw bytes, where a cast to T could break the alignment
// and aliasing rules.
template <typename T>
T get(const std::uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

std::string read_all(const std::string& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    ok = static_cast<bool>(f);
    if (!ok) return {};
    std::ostringstream ss;
    ss << f.rdbuf();
    // An empty file still counts as read: inserting no characters sets the fail bit on ss, not the
    // bad bit on f.
    ok = !f.bad();
    return ss.str();
}

// Checks header and checksum of a file image; returns the reason on a flaw.
std::string validate(const std::uint8_t* data, std::size_t size) {
    // The size test must come first, since memcmp and the field reads below touch the first 32
    // bytes.
    if (size < HEADER_SIZE || std::memcmp(data, MAGIC, 8) != 0)
        return "geen opzoekbestand van Nimbrel";
    const auto version = get<std::uint32_t>(data + 8);
    if (version != LEXICON_FORMAT_VERSION)
        return "formaatversie " + std::to_string(version) + " in plaats van " +
               std::to_string(LEXICON_FORMAT_VERSION);
    const auto payload = get<std::uint64_t>(data + 16);
    // The subtraction cannot wrap, because the size was found to be at least HEADER_SIZE above.
    if (payload != size - HEADER_SIZE) return "bestand is afgekapt of te lang";
    if (checksum(data + HEADER_SIZE, payload) != get<std::uint64_t>(data + 24))
        return "controlesom klopt niet (bestand beschadigd)";
    const std::uint8_t* p = data + HEADER_SIZE;
    if (payload < 16) return "inhoud ontbreekt";
    const auto entries = get<std::uint32_t>(p);
    const auto slots = get<std::uint32_t>(p + 4);
    const auto blob = get<std::uint64_t>(p + 8);
    // With 3 entries, 1024 slots and 20 key bytes this is 16 + 48 + 4096 + 20 = 4180. The slot
    // count must be a power of two because lookup uses slots - 1 as a bit mask.
    const std::uint64_t need = 16 + std::uint64_t(entries) * ENTRY_SIZE + std::uint64_t(slots) * 4 + blob;
    if (need != payload || slots == 0 || (slots & (slots - 1)) != 0 || slots < entries)
        return "indeling klopt niet";
    return {};
}

}  // namespace

std::string lexicon_path_in(const std::string& cache_path) {
    return (std::filesystem::path(cache_path) / "cache" / LEXICON_FILE_NAME).string();
}

const std::map<std::string, std::uint32_t>& lexicon_list_flags() {
    static const std::map<std::string, std::uint32_t> table = {
        {"first_names", LEX_FIRST_NAME},
        {"surnames", LEX_SURNAME},
        {"places", LEX_PLACE},
        {"places_abroad", LEX_PLACE_ABROAD},
        {"streets", LEX_STREET},
        {"common_words", LEX_COMMON_WORD},
        {"frequent_words", LEX_FREQUENT_WORD},
        {"institutions", LEX_INSTITUTION},
        {"eponyms", LEX_EPONYM},
        {"countries", LEX_COUNTRY},
        {"medical_words", LEX_MEDICAL_WORD},
    };
    return table;
}

// FNV-1a over the UTF-8 bytes. The last step mixes high bits into the low ones, as the slot is
// chosen from the low bits alone. Each entry stores its hash, so another formula would make keys
// in existing files impossible to find.
std::uint32_t lexicon_hash(std::string_view key) {
    std::uint32_t h = 2166136261u;
    // Unsigned, so that bytes from 0x80 up are not sign-extended before the xor.
    for (unsigned char c : key) {
        h ^= c;
        h *= 16777619u;
    }
    return h ^ (h >> 15);
}

std::string lexicon_key(TextView word) {
    bool ascii = true;
    for (char32_t c : word)
        if (c >= 0x80) { ascii = false; break; }
    // A shortcut for pure ASCII words that skips folding and encoding. It has to give the same
    // bytes as the general path below, or one word would have two keys.
    if (ascii) {
        // Full case folding of ASCII is plain lower-casing.
        std::string k(word.size(), '\0');
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char32_t c = word[i];
            k[i] = static_cast<char>(ascii_lower(c));
        }
        return k;
    }
    return to_utf8(case_fold(word));
}

namespace {

// Reads the lookup file at `path` into memory from `buffer`; returns an
// empty text, or why the file cannot serve: missing, not a regular file (a
// folder, a device), of a size no lookup file has, or unreadable. Nothing is
// read before the type and the size are checked.
std::string read_lookup_file(const std::string& path, const std::function<char*(std::size_t)>& buffer,
                             std::size_t& size) {
    std::string reason;
    const auto status = platform::read_regular_file(path, LEXICON_MAX_BYTES, [&](std::size_t n) {
        size = n;
        return buffer(n);
    }, reason);
    switch (status) {
        case platform::ReadStatus::Ok: return {};
        case platform::ReadStatus::NotFound: return "ontbreekt";
        case platform::ReadStatus::NotRegular: return "geen gewoon bestand: " + reason;
        case platform::ReadStatus::TooLarge: return "onwaarschijnlijk groot: " + reason;
        // Leaves the switch for the general message at the end, so that the function returns a
        // text on every path.
        case platform::ReadStatus::Failed: break;
    }
    return "kan niet worden gelezen: " + reason;
}

}  // namespace

// Checks neither the magic nor the checksum. A file shorter than the header also gives an empty
// text.
std::string Lexicon::header_of(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string header(HEADER_SIZE, '\0');
    if (!f.read(header.data(), static_cast<std::streamsize>(header.size()))) return {};
    return header;
}

std::string Lexicon::check_file(const std::string& path) {
    std::string bytes;
    std::size_t size = 0;
    const std::string reason = read_lookup_file(path, [&](std::size_t n) {
        bytes.assign(n, '\0');
        return bytes.data();
    }, size);
    if (!reason.empty()) return reason;
    return validate(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

Lexicon Lexicon::load(const std::string& path) {
    Lexicon lx;
    std::size_t size = 0;
    const std::string unreadable = read_lookup_file(path, [&](std::size_t n) {
        // Left uninitialised: the read fills it, and zeroing 30 MB costs time.
        lx.storage_.reset(new std::uint64_t[(n + 7) / 8]);
        auto* p = reinterpret_cast<char*>(lx.storage_.get());
        platform::advise_huge_pages(p, n);
        return p;
    }, size);
    if (!unreadable.empty())
        throw LexiconUnusable("Het opzoekbestand van de engine is onbruikbaar (" + unreadable + "): " + path);
    // Nothing in the buffer is used before validate accepts it; the pointers set below rest on the
    // counts checked there.
    const auto* data = reinterpret_cast<const std::uint8_t*>(lx.storage_.get());
    const std::string reason = validate(data, size);
    if (!reason.empty())
        throw LexiconUnusable("Het opzoekbestand van de engine is onbruikbaar (" + reason + "): " + path);
    const std::uint8_t* p = data + HEADER_SIZE;
    lx.entry_count_ = get<std::uint32_t>(p);
    const auto slots = get<std::uint32_t>(p + 4);
    lx.slot_mask_ = slots - 1;
    lx.entries_ = p + 16;
    // The cast is aligned: storage_ consists of 64-bit words, and header, counts and entries are
    // all multiples of 16 bytes. The pointers stay right when the Lexicon is moved, as the heap
    // block itself does not move.
    lx.slots_ = reinterpret_cast<const std::uint32_t*>(lx.entries_ + std::size_t(lx.entry_count_) * ENTRY_SIZE);
    lx.blob_ = reinterpret_cast<const char*>(lx.slots_ + slots);
    return lx;
}

std::uint32_t Lexicon::lookup(std::string_view key) const {
    // A default-constructed Lexicon has no table and finds nothing.
    if (!slots_) return 0;
    const std::uint32_t h = lexicon_hash(key);
    // Linear probing that wraps at the end through the mask. An empty slot ends the search, so the
    // loop relies on the free slots that write_lexicon leaves.
    for (std::uint32_t i = h & slot_mask_;; i = (i + 1) & slot_mask_) {
        const std::uint32_t s = slots_[i];
        if (s == 0) return 0;
        const std::uint8_t* e = entries_ + std::size_t(s - 1) * ENTRY_SIZE;
        // Comparing the stored hash first avoids reading the blob for most other keys in the run;
        // equal hashes still need the length and byte comparison.
        if (get<std::uint32_t>(e + 12) == h) {
            const auto off = get<std::uint32_t>(e);
            const auto len = get<std::uint32_t>(e + 4);
            if (len == key.size() && std::memcmp(blob_ + off, key.data(), len) == 0)
                return get<std::uint32_t>(e + 8);
        }
    }
}

void write_lexicon(const std::map<std::string, std::uint32_t>& entries, const std::string& path) {
    // Doubles until at most half the slots are filled, which keeps probe runs short: 600 entries
    // need 1200 slots and get 2048.
    std::uint32_t slots = 1024;
    while (slots < entries.size() * 2) slots <<= 1;
    std::string entry_bytes, blob;
    std::vector<std::uint32_t> table(slots, 0);
    std::uint32_t index = 0;
    // The map iterates in key order, so the same entries always give the same file bytes.
    for (const auto& [key, flags] : entries) {
        const std::uint32_t h = lexicon_hash(key);
        put<std::uint32_t>(entry_bytes, static_cast<std::uint32_t>(blob.size()));
        put<std::uint32_t>(entry_bytes, static_cast<std::uint32_t>(key.size()));
        put<std::uint32_t>(entry_bytes, flags);
        put<std::uint32_t>(entry_bytes, h);
        blob += key;
        std::uint32_t i = h & (slots - 1);
        while (table[i] != 0) i = (i + 1) & (slots - 1);
        // Stores the index plus one, since 0 marks a free slot: the first entry is stored as 1,
        // and lookup subtracts it again.
        table[i] = ++index;
    }
    std::string payload;
    put<std::uint32_t>(payload, static_cast<std::uint32_t>(entries.size()));
    put<std::uint32_t>(payload, slots);
    put<std::uint64_t>(payload, blob.size());
    payload += entry_bytes;
    for (std::uint32_t s : table) put<std::uint32_t>(payload, s);
    payload += blob;

    // MAGIC has no terminating zero, so the length must be given.
    std::string header(MAGIC, 8);
    put<std::uint32_t>(header, LEXICON_FORMAT_VERSION);
    // The reserved field puts the payload size at offset 16 and the checksum at 24, where validate
    // reads them.
    put<std::uint32_t>(header, 0);
    put<std::uint64_t>(header, payload.size());
    put<std::uint64_t>(header, checksum(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));

    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Written beside the target first, so a write error noticed below throws while an earlier
    // lookup file is still in place.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << header << payload;
        if (!f) throw Error("Kan het opzoekbestand niet schrijven: " + path);
    }
    // The stream was closed at the end of the block above, so its buffer is flushed before the
    // file gets its final name.
    std::filesystem::rename(tmp, path);
}

std::size_t build_lexicon_from_lists(const std::string& lists_dir, const std::string& out_path) {
    std::map<std::string, std::uint32_t> entries;
    for (const auto& [stem, flag] : lexicon_list_flags()) {
        const auto file = std::filesystem::path(lists_dir) / (stem + ".txt");
        // A list that does not exist is skipped; one that exists but cannot be read stops the
        // build.
        if (!std::filesystem::exists(file)) continue;
        bool ok = false;
        const std::string bytes = read_all(file.string(), ok);
        if (!ok) throw Error("Kan lijst niet lezen: " + file.string());
        std::size_t line_no = 0, pos = 0;
        while (pos <= bytes.size()) {
            std::size_t nl = bytes.find('\n', pos);
            // Takes in a last line without a newline: in "a\nb" the second line starts at 2 and
            // ends at 3, the size.
            if (nl == std::string::npos) nl = bytes.size();
            std::string_view line(bytes.data() + pos, nl - pos);
            pos = nl + 1;
            ++line_no;
            if (line.empty() || line[0] == '#') continue;
            auto text = decode_utf8_strict(line);
            if (!text) throw Error("Geen geldige UTF-8 in " + file.string() + " regel " + std::to_string(line_no));
            // Normalise inner whitespace to single spaces.
            Text norm;
            // Remembers a run of whitespace until the next visible character, so "Den   Haag"
            // becomes "Den Haag" and nothing is added at the end.
            bool space = false;
            for (char32_t c : trim(*text)) {
                if (is_whitespace(c)) { space = true; continue; }
                if (space) norm.push_back(U' ');
                space = false;
                norm.push_back(c);
            }
            if (norm.empty()) continue;
            const std::string key = lexicon_key(norm);
            // Flags add up over the lists: a word in both first_names and surnames gets 1 | 2 = 3.
            // For "van der linde" the loop below also marks "van" and "van der", keeping any flags
            // they already have.
            entries[key] |= flag;
            // Every proper word prefix of a phrase gets LEX_PREFIX.
            for (std::size_t sp = key.find(' '); sp != std::string::npos; sp = key.find(' ', sp + 1))
                entries[key.substr(0, sp)] |= LEX_PREFIX;
        }
    }
    write_lexicon(entries, out_path);
    // Counts distinct keys, including those that exist only as prefixes.
    return entries.size();
}

}  // namespace nimbrel::engine
