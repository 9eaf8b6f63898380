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
//             every find that is not exactly a marked span, with context.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "anonymizer/core.h"
#include "anonymizer/error.h"
#include "anonymizer/text.h"
#include "anonymizer/text_io.h"
#include "engine/engine.h"
#include "engine/groups.h"

namespace fs = std::filesystem;
using namespace nimbrel;
using engine::Group;
using engine::GROUP_COUNT;

namespace {

struct Span {
    std::size_t start;
    std::size_t end;
    std::size_t group;  // index of engine::Group
};

struct Note {
    std::string name;
    Text plain;
    std::vector<Span> gold;
};

bool is_key_char(char32_t c) { return (c >= U'a' && c <= U'z') || c == U'_'; }

// Removes the [[group:text]] marks; gold offsets count code points of the
// plain text. Throws Error on an unknown group or an unclosed mark.
Note parse_note(const std::string& name, const Text& marked) {
    Note note;
    note.name = name;
    note.plain.reserve(marked.size());
    std::size_t i = 0;
    while (i < marked.size()) {
        if (marked[i] == U'[' && i + 1 < marked.size() && marked[i + 1] == U'[') {
            std::size_t k = i + 2;
            while (k < marked.size() && is_key_char(marked[k])) ++k;
            if (k > i + 2 && k < marked.size() && marked[k] == U':') {
                const std::string key = to_utf8(TextView(marked).substr(i + 2, k - i - 2));
                const auto g = engine::group_from_key(key);
                if (!g) throw Error(name + ": onbekende groep '" + key + "'");
                const std::size_t close = marked.find(U"]]", k + 1);
                if (close == Text::npos) throw Error(name + ": markering zonder ]]");
                const std::size_t start = note.plain.size();
                note.plain.append(marked, k + 1, close - k - 1);
                note.gold.push_back(Span{start, note.plain.size(), static_cast<std::size_t>(*g)});
                i = close + 2;
                continue;
            }
        }
        note.plain.push_back(marked[i]);
        ++i;
    }
    return note;
}

struct Counts {
    long gold = 0, found = 0;
    long strict_tp = 0;
    long lenient_gold_hit = 0;   // gold spans overlapped by a find of their group
    long lenient_found_hit = 0;  // finds overlapping a gold span of their group
    void add(const Counts& o) {
        gold += o.gold;
        found += o.found;
        strict_tp += o.strict_tp;
        lenient_gold_hit += o.lenient_gold_hit;
        lenient_found_hit += o.lenient_found_hit;
    }
};

struct Prf {
    double p, r, f;
};

Prf prf(long tp_found, long found, long tp_gold, long gold) {
    // With nothing to find and nothing found, the figures are perfect.
    const double p = found ? double(tp_found) / double(found) : 1.0;
    const double r = gold ? double(tp_gold) / double(gold) : 1.0;
    const double f = (p + r) > 0 ? 2 * p * r / (p + r) : 0.0;
    return {p, r, f};
}
Prf strict_prf(const Counts& c) { return prf(c.strict_tp, c.found, c.strict_tp, c.gold); }
Prf lenient_prf(const Counts& c) { return prf(c.lenient_found_hit, c.found, c.lenient_gold_hit, c.gold); }

bool overlaps(const Span& a, const Span& b) { return a.start < b.end && b.start < a.end; }

// The span with some text either side, on one line: «span» in its context.
std::string in_context(const Text& text, const Span& s) {
    constexpr std::size_t WIDTH = 40;
    const std::size_t from = s.start > WIDTH ? s.start - WIDTH : 0;
    const std::size_t to = std::min(text.size(), s.end + WIDTH);
    Text out;
    auto put = [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a; i < b; ++i) {
            const char32_t c = text[i];
            if (c == U'\n') out += U"\u23CE";
            else if (c == U'\t' || c == U'\r') out.push_back(U' ');
            else out.push_back(c);
        }
    };
    put(from, s.start);
    out += U"\u00AB";
    put(s.start, s.end);
    out += U"\u00BB";
    put(s.end, to);
    return to_utf8(out);
}

std::string quoted(const Text& text, const Span& s) {
    return "\"" + to_utf8(TextView(text).substr(s.start, s.end - s.start)) + "\"";
}

std::string_view group_key(std::size_t g) { return engine::info(static_cast<Group>(g)).key; }

// Scores one note; with `errors`, prints what did not match exactly.
void score(const Note& note, const std::vector<Span>& found, std::array<Counts, GROUP_COUNT>& counts,
           bool errors) {
    for (const auto& g : note.gold) ++counts[g.group].gold;
    for (const auto& f : found) ++counts[f.group].found;

    for (const auto& g : note.gold) {
        bool exact = false, overlap = false;
        const Span* near = nullptr;
        for (const auto& f : found) {
            if (f.group != g.group || !overlaps(f, g)) continue;
            overlap = true;
            if (f.start == g.start && f.end == g.end) exact = true;
            else if (!near) near = &f;
        }
        if (exact) ++counts[g.group].strict_tp;
        if (overlap) ++counts[g.group].lenient_gold_hit;
        if (!errors || exact) continue;
        if (near) {
            std::printf("%s\t%s\tBOUNDARY\tmarked %s found %s\t%s\n", note.name.c_str(),
                        std::string(group_key(g.group)).c_str(), quoted(note.plain, g).c_str(),
                        quoted(note.plain, *near).c_str(), in_context(note.plain, g).c_str());
        } else {
            std::string other;
            for (const auto& f : found)
                if (overlaps(f, g)) other = " (found as " + std::string(group_key(f.group)) + " " + quoted(note.plain, f) + ")";
            std::printf("%s\t%s\tMISS\t%s%s\t%s\n", note.name.c_str(), std::string(group_key(g.group)).c_str(),
                        quoted(note.plain, g).c_str(), other.c_str(), in_context(note.plain, g).c_str());
        }
    }
    for (const auto& f : found) {
        bool overlap = false;
        for (const auto& g : note.gold)
            if (g.group == f.group && overlaps(f, g)) overlap = true;
        if (overlap) ++counts[f.group].lenient_found_hit;
        // Finds overlapping a marked span of their group were listed above.
        if (!errors || overlap) continue;
        std::string other;
        for (const auto& g : note.gold)
            if (overlaps(f, g)) other = " (marked as " + std::string(group_key(g.group)) + " " + quoted(note.plain, g) + ")";
        std::printf("%s\t%s\tFALSE\t%s%s\t%s\n", note.name.c_str(), std::string(group_key(f.group)).c_str(),
                    quoted(note.plain, f).c_str(), other.c_str(), in_context(note.plain, f).c_str());
    }
}

void print_row(const char* name, const Counts& c) {
    const Prf s = strict_prf(c), l = lenient_prf(c);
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
        std::array<Counts, GROUP_COUNT> counts{};
        if (errors) std::printf("file\tgroup\tkind\ttext\tcontext\n");
        for (const auto& path : files) {
            const auto bytes = read_file_bytes(path.string());
            const auto marked = decode_utf8_strict(bytes);
            if (!marked) throw Error(path.filename().string() + ": geen geldige UTF-8");
            const Note note = parse_note(path.filename().string(), *marked);
            const auto result = eng.deidentify(note.plain, std::nullopt, std::nullopt);
            std::vector<Span> found;
            if (result.annotations)
                for (const auto& a : *result.annotations)
                    if (auto g = engine::group_from_key(a.group))
                        found.push_back(Span{a.start, a.end, static_cast<std::size_t>(*g)});
            score(note, found, counts, errors);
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
        const Prf s = strict_prf(all), l = lenient_prf(all);
        std::printf("overall strict precision %.3f recall %.3f f1 %.3f\n", s.p, s.r, s.f);
        std::printf("overall lenient precision %.3f recall %.3f f1 %.3f\n", l.p, l.r, l.f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nimbrel-eval: %s\n", e.what());
        return 1;
    }
    return 0;
}
