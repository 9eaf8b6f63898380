// A small JSON reader for auxiliary files.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/text.h"

namespace nimbrel {

struct JsonValue {
    using Array = std::vector<JsonValue>;
    // Members in file order; a repeated key keeps its first place and takes
    // the last value.
    using Object = std::vector<std::pair<Text, JsonValue>>;

    std::variant<std::nullptr_t, bool, long long, double, Text, Array, Object> value = nullptr;

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(value); }
    // The member `key` of an object, or nullptr when absent or not an object.
    const JsonValue* find(TextView key) const;
};

// Parses JSON text. Integers that fit in 64 bits become long long, other
// numbers double; NaN, Infinity and -Infinity are accepted. Throws Error on
// malformed input.
JsonValue parse_json(TextView text);

// Reads the file at `path` (UTF-8) as strict UTF-8 and parses it as JSON.
// Read, decoding and parse errors are thrown as Error.
JsonValue open_json(const std::string& path);

}  // namespace nimbrel
