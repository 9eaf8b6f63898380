// A compact set of texts that numbers its members in the order in which they
// were first added. All texts live in one buffer and the hash table holds
// only numbers, so a set of a few hundred thousand names costs a few bytes
// per character and no allocation per member.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"

namespace nimbrel {

class TextInterner {
public:
    // The number of `t`, adding it when new; `second` is true when added.
    std::pair<std::uint32_t, bool> insert(TextView t);
    std::optional<std::uint32_t> find(TextView t) const;
    // Makes room for `members` texts of `chars` code points in all.
    void reserve(std::size_t members, std::size_t chars);

    TextView operator[](std::uint32_t id) const {
        return TextView(chars_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]);
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(offsets_.size() - 1); }
    bool empty() const { return size() == 0; }

    static std::uint64_t hash(TextView t);

private:
    void rehash(std::size_t buckets);

    std::vector<char32_t> chars_;
    std::vector<std::size_t> offsets_{0};  // member i is chars_[offsets_[i], offsets_[i + 1])
    std::vector<std::uint64_t> hashes_;    // each member's hash
    // 0 = free, else the member's number + 1 in the low half and the low
    // half of its hash in the high half, so most probes need no other look-up.
    std::vector<std::uint64_t> table_;
};

}  // namespace nimbrel
