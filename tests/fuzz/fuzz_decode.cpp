// Decoding of input bytes: never anything but a clean error or valid text,
// and every marked or plain UTF-8 input comes back exactly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "anonymizer/text_io.h"
#include "fuzz_check.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Text text;
    try {
        text = decode_text_smart(bytes, "fuzz");
    } catch (const Error&) {
        // Only a marked encoding may fail.
        FUZZ_CHECK(size >= 2);
        return 0;
    }
    for (char32_t c : text) FUZZ_CHECK(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
    FUZZ_CHECK(text.size() <= size);
    // UTF-8 comes back byte for byte: after its mark, or, without a mark
    // and without zero bytes, as it stands.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        FUZZ_CHECK(to_utf8(text) == bytes.substr(3));
    else if (bytes.find('\0') == std::string_view::npos && decode_utf8_strict(bytes))
        FUZZ_CHECK(to_utf8(text) == bytes);
    return 0;
}
