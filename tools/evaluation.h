// Scoring of the engine's finds against an annotated note: the part of
// nimbrel-eval that every engine figure rests on.
//
//   strict   a find counts when its group and its span equal a marked span's;
//   lenient  a marked span counts as found (recall) when a find of its group
//            overlaps it, and a find counts as right (precision) when it
//            overlaps a marked span of its group.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "engine/groups.h"

namespace nimbrel::eval {

struct Span {
    std::size_t start;
    std::size_t end;
    std::size_t group;          // index of engine::Group
    std::string_view rule = {};  // the engine rule of a find
};

struct Note {
    std::string name;
    Text plain;
    std::vector<Span> gold;
};

// Removes the [[group:text]] marks; gold offsets count code points of the
// plain text. Throws Error on an unknown group or an unclosed mark.
Note parse_note(const std::string& name, const Text& marked);

struct Counts {
    long gold = 0, found = 0;
    long strict_tp = 0;
    long lenient_gold_hit = 0;   // gold spans overlapped by a find of their group
    long lenient_found_hit = 0;  // finds overlapping a gold span of their group
    void add(const Counts& o);
};

struct Prf {
    double p, r, f;
};
// With nothing to find and nothing found, the figures are perfect.
Prf strict_prf(const Counts& c);
Prf lenient_prf(const Counts& c);

using GroupCounts = std::array<Counts, engine::GROUP_COUNT>;

// Scores the finds of one note into `counts`. With `errors`, appends one
// tab-separated line per marked span not found exactly and per find that is
// not exactly a marked span: file, group, kind (MISS, BOUNDARY, FALSE), the
// rule of the find, the texts, and the context.
void score(const Note& note, const std::vector<Span>& found, GroupCounts& counts, std::string* errors);

}  // namespace nimbrel::eval
