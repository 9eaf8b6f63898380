/*
 * Turns marked notes into plain text with spans, and matches the engine's finds against those
 * spans. parse_note makes the Note that score takes, and find offsets must refer to its plain
 * text. score adds to the caller's counters, so one zeroed GroupCounts can collect a whole corpus.
 * The ratios are then worked out from the sums, not averaged over notes.
 */
#include "tools/evaluation.h"

#include <algorithm>

#include "base/error.h"

namespace nimbrel::eval {

using engine::Group;

namespace {

// Capitals, digits and blanks end a key, so a bracketed text containing them before the colon
// stays ordinary text.
bool is_key_char(char32_t c) { return (c >= U'a' && c <= U'z') || c == U'_'; }

// Takes two hit counts because one find may cover two marked spans. With 3 of 4 finds right and 2
// of 5 spans found, p is 0.75, r is 0.4 and f about 0.522. No finds but 5 marked spans give p 1, r
// 0 and f 0.
Prf prf(long tp_found, long found, long tp_gold, long gold) {
    const double p = found ? double(tp_found) / double(found) : 1.0;
    const double r = gold ? double(tp_gold) / double(gold) : 1.0;
    const double f = (p + r) > 0 ? 2 * p * r / (p + r) : 0.0;
    return {p, r, f};
}

// Ends are exclusive: 0-5 and 5-8 only touch and don't overlap, 0-5 and 4-8 do.
bool overlaps(const Span& a, const Span& b) { return a.start < b.end && b.start < a.end; }

// The span with some text either side, on one line: «span» in its context.
std::string in_context(const Text& text, const Span& s) {
    constexpr std::size_t WIDTH = 40;
    // Tested first because the offsets are unsigned: a start of 10 gives 0 instead of wrapping
    // round, a start of 100 gives 60.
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

std::string group_key(std::size_t g) { return std::string(engine::info(static_cast<Group>(g)).key); }

std::string rule_of(const Span& f) { return f.rule.empty() ? std::string("-") : std::string(f.rule); }

// The column order must match the header that nimbrel-eval prints.
void line(std::string& out, const Note& note, std::size_t group, const char* kind, const std::string& rule,
          const std::string& what, const std::string& context) {
    out += note.name + "\t" + group_key(group) + "\t" + kind + "\t" + rule + "\t" + what + "\t" + context + "\n";
}

// Scores the marked spans; with `errors`, lists those not found exactly.
void score_gold(const Note& note, const std::vector<Span>& found, GroupCounts& counts, std::string* errors) {
    for (const auto& g : note.gold) {
        bool exact = false, overlap = false;
        const Span* near = nullptr;
        for (const auto& f : found) {
            if (f.group != g.group || !overlaps(f, g)) continue;
            overlap = true;
            if (f.start == g.start && f.end == g.end) exact = true;
            else if (!near) near = &f;
        }
        // Counted once per marked span, however many finds hit it, so recall can't pass 1.
        if (exact) ++counts[g.group].strict_tp;
        if (overlap) ++counts[g.group].lenient_gold_hit;
        if (!errors || exact) continue;
        if (near) {
            line(*errors, note, g.group, "BOUNDARY", rule_of(*near),
                 "marked " + quoted(note.plain, g) + " found " + quoted(note.plain, *near),
                 in_context(note.plain, g));
            continue;
        }
        std::string other, rule = "-";
        // Only finds of other groups can overlap at this point; the last one is reported.
        for (const auto& f : found)
            if (overlaps(f, g)) {
                other = " (found as " + group_key(f.group) + " " + quoted(note.plain, f) + ")";
                rule = rule_of(f);
            }
        line(*errors, note, g.group, "MISS", rule, quoted(note.plain, g) + other, in_context(note.plain, g));
    }
}

}  // namespace

Note parse_note(const std::string& name, const Text& marked) {
    Note note;
    note.name = name;
    note.plain.reserve(marked.size());
    std::size_t i = 0;
    while (i < marked.size()) {
        if (marked[i] == U'[' && i + 1 < marked.size() && marked[i + 1] == U'[') {
            std::size_t k = i + 2;
            while (k < marked.size() && is_key_char(marked[k])) ++k;
            // Without a key and a colon this is no mark: one bracket is copied and the scan moves
            // on by one. That way "[[[names:Bo]]" yields a bracket followed by a mark.
            if (k > i + 2 && k < marked.size() && marked[k] == U':') {
                const std::string key = to_utf8(TextView(marked).substr(i + 2, k - i - 2));
                const auto g = engine::group_from_key(key);
                if (!g) throw Error(name + ": onbekende groep '" + key + "'");
                const std::size_t close = marked.find(U"]]", k + 1);
                if (close == Text::npos) throw Error(name + ": markering zonder ]]");
                // Taken before the append, so offsets ignore the marks: "a [[names:Bo]] c" becomes
                // "a Bo c" with span 2-4.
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

// A new counter must be added here too, or the total rows would miss it.
void Counts::add(const Counts& o) {
    gold += o.gold;
    found += o.found;
    strict_tp += o.strict_tp;
    lenient_gold_hit += o.lenient_gold_hit;
    lenient_found_hit += o.lenient_found_hit;
}

Prf strict_prf(const Counts& c) { return prf(c.strict_tp, c.found, c.strict_tp, c.gold); }
Prf lenient_prf(const Counts& c) { return prf(c.lenient_found_hit, c.found, c.lenient_gold_hit, c.gold); }

void score(const Note& note, const std::vector<Span>& found, GroupCounts& counts, std::string* errors) {
    for (const auto& g : note.gold) ++counts[g.group].gold;
    for (const auto& f : found) ++counts[f.group].found;
    score_gold(note, found, counts, errors);
    for (const auto& f : found) {
        bool overlap = false;
        for (const auto& g : note.gold)
            if (g.group == f.group && overlaps(f, g)) overlap = true;
        // Counted per find: one find across two marked spans adds 1 here but 2 to
        // lenient_gold_hit.
        if (overlap) ++counts[f.group].lenient_found_hit;
        // Finds overlapping a marked span of their group were listed above.
        if (!errors || overlap) continue;
        // A find under the wrong group gets a FALSE line here, besides the line score_gold wrote
        // for the marked span.
        std::string other;
        for (const auto& g : note.gold)
            if (overlaps(f, g)) other = " (marked as " + group_key(g.group) + " " + quoted(note.plain, g) + ")";
        line(*errors, note, f.group, "FALSE", rule_of(f), quoted(note.plain, f) + other, in_context(note.plain, f));
    }
}

}  // namespace nimbrel::eval
