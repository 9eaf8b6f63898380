// The engine on arbitrary text with an arbitrary set of switched-off
// groups. Checks: finds lie inside the text, in order and without overlap,
// carry the text they cover, and never belong to a switched-off group; text
// outside the finds passes unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "anonymizer/core.h"
#include "anonymizer/enums.h"
#include "engine/engine.h"
#include "fuzz_check.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Straight from the seed cache: nothing is copied anywhere.
    static const Engine engine(bundled_cache_dir(), false);
    const auto decoded = decode_utf8_strict(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    if (!decoded) return 0;
    const Text& text = *decoded;

    const unsigned mask = data[0] | (data[1] << 8);
    GroupSet disabled;
    std::size_t i = 0;
    for (const auto& g : FILTER_GROUPS)
        if (mask & (1u << i++)) disabled.insert(std::string(g.key));

    const DeidentifyResult r = engine.deidentify(text, std::nullopt, disabled);
    if (!r.annotations || r.annotations->empty()) {
        FUZZ_CHECK(r.deidentified_text == text);
        return 0;
    }
    FUZZ_CHECK(disabled.size() < FILTER_GROUPS.size());
    std::size_t end = 0;
    for (const Annotation& a : *r.annotations) {
        FUZZ_CHECK(a.start >= end && a.start < a.end && a.end <= text.size());
        FUZZ_CHECK(text.compare(a.start, a.end - a.start, a.text) == 0);
        FUZZ_CHECK(!disabled.count(a.group));
        FUZZ_CHECK(!a.tag.empty());
        end = a.end;
    }
    // The text before the first find and after the last stays as it was.
    const auto& first = r.annotations->front();
    const auto& last = r.annotations->back();
    FUZZ_CHECK(r.deidentified_text.compare(0, first.start, text, 0, first.start) == 0);
    const std::size_t tail = text.size() - last.end;
    FUZZ_CHECK(r.deidentified_text.size() >= tail &&
               r.deidentified_text.compare(r.deidentified_text.size() - tail, tail, text, last.end, tail) == 0);
    return 0;
}
