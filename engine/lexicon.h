// The engine's lookup data: one binary file of case-folded words and phrases,
// each with a set of category flags (first name, surname, place, ...).
//
// File layout (little-endian):
//   header  : magic "NMBRLKUP" (8), format version (u32), reserved (u32),
//             payload size (u64), payload checksum (u64, XXH3 64-bit)
//   payload : entry count (u32), slot count (u32, a power of two),
//             blob size (u64),
//             entries: {blob offset u32, length u32, flags u32, hash u32}...,
//             slots: u32 each, entry index + 1 or 0 for an empty slot,
//             blob: the keys' UTF-8 bytes
// The open-addressing table is built by the writer, so loading reads the
// file in one go, checks it, and parses nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace nimbrel::engine {

// Version 2: the payload checksum is XXH3 (64 bits).
inline constexpr std::uint32_t LEXICON_FORMAT_VERSION = 2;
inline constexpr char LEXICON_FILE_NAME[] = "nimbrel.lookup";
// No sound lookup file comes near this size; a larger "file" is not read.
inline constexpr std::uint64_t LEXICON_MAX_BYTES = std::uint64_t(1) << 30;
// The lookup file below an engine cache folder: <cache>/cache/nimbrel.lookup
std::string lexicon_path_in(const std::string& cache_path);

// Category flags of an entry.
enum LexFlag : std::uint32_t {
    LEX_FIRST_NAME = 1u << 0,
    LEX_SURNAME = 1u << 1,
    LEX_PLACE = 1u << 2,
    LEX_STREET = 1u << 3,        // a whole street name ("kerkstraat")
    LEX_COMMON_WORD = 1u << 4,   // an ordinary Dutch word
    LEX_INSTITUTION = 1u << 5,   // a named institution
    LEX_PREFIX = 1u << 6,        // a proper word prefix of a multi-word entry
    LEX_EPONYM = 1u << 7,        // a name used in diseases, signs and tests
    LEX_COUNTRY = 1u << 8,
    LEX_FREQUENT_WORD = 1u << 9, // among the most frequent Dutch words
    LEX_PLACE_ABROAD = 1u << 10,
    LEX_MEDICAL_WORD = 1u << 11,
};

// Which data list file (by its stem, data/lists/<stem>.txt) sets which flag.
const std::map<std::string, std::uint32_t>& lexicon_list_flags();

// Folds `word` (full case folding) and encodes it as UTF-8: the key form.
std::string lexicon_key(TextView word);

// A lookup file that exists but is damaged or of another format version.
class LexiconUnusable : public Error {
public:
    using Error::Error;
};

class Lexicon {
public:
    // Reads and checks the file; throws LexiconUnusable (Dutch message naming
    // the file) when it is missing, not a regular file, of an impossible
    // size, unreadable, damaged or of another version.
    static Lexicon load(const std::string& path);

    // Checks a file without keeping it; returns an empty text when it is
    // sound, else the reason.
    static std::string check_file(const std::string& path);

    // The file's header (format version, payload size and checksum), which
    // tells two builds of the lookup data apart without reading them whole;
    // empty when the file cannot be read.
    static std::string header_of(const std::string& path);

    // The flags of `key` (already in key form), 0 when absent.
    std::uint32_t lookup(std::string_view key) const;
    std::uint32_t lookup_word(TextView word) const { return lookup(lexicon_key(word)); }

    std::size_t size() const { return entry_count_; }

private:
    std::unique_ptr<std::uint64_t[]> storage_;  // the whole file, 8-byte aligned
    const std::uint8_t* entries_ = nullptr;
    const std::uint32_t* slots_ = nullptr;
    const char* blob_ = nullptr;
    std::uint32_t entry_count_ = 0;
    std::uint32_t slot_mask_ = 0;
};

// Builds the lookup file from key->flags (keys already in key form).
void write_lexicon(const std::map<std::string, std::uint32_t>& entries, const std::string& path);

// Reads every data/lists/<stem>.txt below `lists_dir` whose stem is in
// lexicon_list_flags() (one entry per line, UTF-8, '#' starts a comment
// line), folds the entries, adds prefix entries for multi-word phrases and
// writes the file. Returns the number of entries.
std::size_t build_lexicon_from_lists(const std::string& lists_dir, const std::string& out_path);

// The hash shared by writer and reader.
std::uint32_t lexicon_hash(std::string_view key);

}  // namespace nimbrel::engine
