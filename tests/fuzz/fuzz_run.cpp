// A whole run from an input file to the output file and the log. The first
// two bytes choose the switched-off groups, the rest is the input file.
// Checks: a run fails only with the system's error and then leaves no file;
// the written file holds exactly the returned text; output and log have
// names of their own; with every group off and no lists the text is the
// decoded input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "anonymizer/enums.h"
#include "base/error.h"
#include "anonymizer/text_io.h"
#include "controller/main_controller.h"
#include "fuzz_check.h"

using namespace nimbrel;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The per-user cache lies in the scratch folder, seeded once.
    static const bool env = [] {
        setenv("LOCALAPPDATA", fuzz::fresh_dir("appdata").c_str(), 1);
        return true;
    }();
    (void)env;
    const auto dir = fuzz::fresh_dir("run");
    std::error_code ec;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string input = (dir / "notitie.txt").string();
    std::ofstream(input, std::ios::binary) << bytes;

    Settings s;
    s.input_file = input;
    s.output_dir = (dir / "uit").string();
    s.disabled_groups.emplace();
    const unsigned mask = data[0] | (data[1] << 8);
    std::size_t i = 0;
    for (const auto& g : FILTER_GROUPS)
        if (mask & (1u << i++)) s.disabled_groups->insert(std::string(g.key));

    RunResult r;
    try {
        r = MainController(s).run();
    } catch (const Error&) {
        FUZZ_CHECK(!std::filesystem::exists(s.output_dir) || std::filesystem::is_empty(s.output_dir));
        std::filesystem::remove_all(dir, ec);
        return 0;
    }
    FUZZ_CHECK(r.output_path != r.log_path);
    FUZZ_CHECK(read_all(r.output_path) == to_utf8(r.text));
    FUZZ_CHECK(read_all(r.log_path).rfind("Anonymization summary\n", 0) == 0);
    FUZZ_CHECK(r.input_was_empty == r.text.empty());
    if (s.disabled_groups->size() == FILTER_GROUPS.size()) {
        FUZZ_CHECK(r.text == decode_text_smart(bytes, input));
        FUZZ_CHECK(r.stats.total() == 0);
    }
    std::filesystem::remove_all(dir, ec);
    return 0;
}
