// nimbrel-eval: scores the engine on an annotated corpus.
//
// Each *.txt file of the corpus folder is one note with its identifying
// information marked inline as [[group:text]]. The marks are removed to give
// the plain note, the engine runs on it with every group on, and its finds
// are compared with the marked spans per group:
//
//   strict   a find counts when its group and its span equal a marked span's;
//   lenient  a marked span counts as found (recall) when a find of its group
//            overlaps it, and a find counts as right (precision) when it
//            overlaps a marked span of its group.
//
// Usage: nimbrel-eval CORPUS_DIR [--errors]
//   --errors  also lists every marked span that was not found exactly and
//             every find that is not exactly a marked span, with the rule
//             that made the find and the context.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "anonymizer/core.h"
#include "base/error.h"
#include "base/text.h"
#include "anonymizer/text_io.h"
#include "engine/engine.h"
#include "engine/groups.h"
#include "tools/evaluation.h"

namespace fs = std::filesystem;
using namespace nimbrel;
using engine::Group;
using engine::GROUP_COUNT;

using eval::Counts;
using eval::Prf;
using eval::Span;

namespace {

std::string_view group_key(std::size_t g) { return engine::info(static_cast<Group>(g)).key; }

void print_row(const char* name, const Counts& c) {
    const Prf s = eval::strict_prf(c), l = eval::lenient_prf(c);
    std::printf("%-16s %6ld %6ld  %6.3f %6.3f %6.3f   %6.3f %6.3f %6.3f\n", name, c.gold, c.found, s.p, s.r, s.f,
                l.p, l.r, l.f);
}

int usage() {
    std::fprintf(stderr, "usage: nimbrel-eval CORPUS_DIR [--errors]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> dir;
    bool errors = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--errors") errors = true;
        else if (a == "--help" || a == "-h") {
            std::printf("usage: nimbrel-eval CORPUS_DIR [--errors]\n");
            return 0;
        } else if (!a.empty() && a[0] == '-') return usage();
        else if (!dir) dir = a;
        else return usage();
    }
    if (!dir) return usage();

    try {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(*dir))
            if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            std::fprintf(stderr, "nimbrel-eval: no *.txt files in %s\n", dir->c_str());
            return 1;
        }

        const Engine eng(bundled_cache_dir());
        eval::GroupCounts counts{};
        if (errors) std::printf("file\tgroup\tkind\trule\ttext\tcontext\n");
        for (const auto& path : files) {
            const auto bytes = read_file_bytes(path.string());
            const auto marked = decode_utf8_strict(bytes);
            if (!marked) throw Error(path.filename().string() + ": geen geldige UTF-8");
            const eval::Note note = eval::parse_note(path.filename().string(), *marked);
            const auto result = eng.deidentify(note.plain, std::nullopt, std::nullopt);
            std::vector<Span> found;
            if (result.annotations)
                for (const auto& a : *result.annotations)
                    if (auto g = engine::group_from_key(a.group))
                        found.push_back(Span{a.start, a.end, static_cast<std::size_t>(*g), a.rule});
            std::string lines;
            eval::score(note, found, counts, errors ? &lines : nullptr);
            std::fputs(lines.c_str(), stdout);
        }
        if (errors) std::printf("\n");

        std::printf("%zu notes\n", files.size());
        std::printf("%-16s %6s %6s  %-20s   %-20s\n", "", "", "", "strict", "lenient");
        std::printf("%-16s %6s %6s  %6s %6s %6s   %6s %6s %6s\n", "group", "marked", "found", "P", "R", "F1", "P",
                    "R", "F1");
        Counts all, patterns;
        for (std::size_t g = 0; g < GROUP_COUNT; ++g) {
            print_row(std::string(group_key(g)).c_str(), counts[g]);
            all.add(counts[g]);
            const auto grp = static_cast<Group>(g);
            if (grp != Group::names && grp != Group::locations && grp != Group::institutions)
                patterns.add(counts[g]);
        }
        print_row("(pattern groups)", patterns);
        print_row("(all groups)", all);
        const Prf s = eval::strict_prf(all), l = eval::lenient_prf(all);
        std::printf("overall strict precision %.3f recall %.3f f1 %.3f\n", s.p, s.r, s.f);
        std::printf("overall lenient precision %.3f recall %.3f f1 %.3f\n", l.p, l.r, l.f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nimbrel-eval: %s\n", e.what());
        return 1;
    }
    return 0;
}
