// Name lists through the extra-names stage. The input holds a person list,
// a location list and a text, separated by the byte 0x01. Checks: reading
// fails only with the system's error, matches never overlap, a name written
// in the text exactly as listed is replaced, and a second pass over the
// same text with fresh numbering gives the same result.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "base/error.h"
#include "anonymizer/extra_names_stage.h"
#include "base/unicode.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/name_lists.h"
#include "anonymizer/utils/term_pattern.h"
#include "fuzz_check.h"

using namespace nimbrel;

namespace {

std::string write(const std::filesystem::path& dir, const char* name, std::string_view bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void check_matches(const std::vector<TermMatch>& matches, std::size_t size) {
    std::size_t end = 0;
    for (const TermMatch& m : matches) {
        FUZZ_CHECK(m.begin >= end && m.begin < m.end && m.end <= size);
        end = m.end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t a = in.find('\x01');
    const std::size_t b = a == std::string_view::npos ? a : in.find('\x01', a + 1);
    if (b == std::string_view::npos) return 0;
    const auto text8 = decode_utf8_strict(in.substr(b + 1));
    if (!text8) return 0;
    const Text text = *text8;

    const auto dir = fuzz::fresh_dir("lijsten");
    const std::string persons = write(dir, "personen.txt", in.substr(0, a));
    const std::string places = write(dir, "locaties.txt", in.substr(a + 1, b - a - 1));
    ExtraPatternMap patterns;
    try {
        patterns = build_extra_names_patterns(std::nullopt, NameListMap{{"patient", persons}, {"locatie", places}});
    } catch (const Error&) {
        FUZZ_CHECK(!decode_utf8_strict(in.substr(0, a)) || !decode_utf8_strict(in.substr(a + 1, b - a - 1)));
        return 0;
    }

    for (const auto& [type, pattern] : patterns) {
        FUZZ_CHECK(pattern.has_value());
        if (const auto* alias = std::get_if<std::shared_ptr<const NameAliasPattern>>(&*pattern)) {
            check_matches((*alias)->find_all(text), text.size());
        } else if (const auto* term = std::get_if<std::shared_ptr<const TermPattern>>(&*pattern)) {
            check_matches((*term)->find_all(text), text.size());
        }
    }

    Text once = text, again = text;
    const auto counts = run_extra_names_stage(once, patterns);
    const auto counts2 = run_extra_names_stage(again, patterns);
    FUZZ_CHECK(once == again && counts == counts2);
    for (const auto& [type, n] : counts) FUZZ_CHECK(n > 0);

    // The first listed person, written alone between spaces, is replaced
    // unless the alias rules dropped every form of it as ambiguous.
    const auto lines = read_name_list_lines(persons);
    if (!lines->empty() && !patterns.empty() && patterns[0].first == "persoon") {
        const auto& alias = std::get<std::shared_ptr<const NameAliasPattern>>(*patterns[0].second);
        const Text name = (*lines)[0];
        if (alias->alias_to_canonical.contains(alias_key(name)) && name.find(U'<') == Text::npos) {
            Text probe = U" " + name + U" ";
            run_extra_names_stage(probe, patterns);
            FUZZ_CHECK(probe != U" " + name + U" ");
        }
    }
    return 0;
}
