#include "engine/resolve.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "anonymizer/unicode.h"
#include "engine/recognizers/dutch_context.h"

namespace nimbrel::engine {

std::vector<Candidate> resolve_overlaps(std::vector<Candidate> c) {
    c.erase(std::remove_if(c.begin(), c.end(), [](const Candidate& x) { return x.end <= x.start; }),
            c.end());
    std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
        const auto la = a.end - a.start, lb = b.end - b.start;
        if (la != lb) return la > lb;
        const int pa = info(a.group).priority, pb = info(b.group).priority;
        if (pa != pb) return pa < pb;
        return a.start < b.start;
    });
    std::map<std::size_t, std::size_t> taken;  // start -> end of accepted finds
    std::vector<Candidate> out;
    for (const auto& x : c) {
        auto it = taken.lower_bound(x.end);  // first accepted starting at/after x.end
        if (it != taken.begin()) {
            auto prev = std::prev(it);
            if (prev->second > x.start) continue;  // overlaps
        }
        taken.emplace(x.start, x.end);
        out.push_back(x);
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
    return out;
}

namespace {

// Case-folded, whitespace runs as one space, trimmed.
std::string entity_key(TextView s) {
    Text norm;
    bool space = false;
    for (char32_t ch : trim(s)) {
        if (is_whitespace(ch)) { space = true; continue; }
        if (space) norm.push_back(U' ');
        space = false;
        norm.push_back(ch);
    }
    return to_utf8(case_fold(norm));
}

// The words of a person find that can stand for the person alone: words of
// two or more letters that are not initials and not surname infixes ("van",
// "der", "'t"), so that "Van der Heijden" is the one word "heijden".
// `initials` tells whether the find has initials ("J.W.M.").
std::vector<std::string> person_words(TextView s, bool* initials) {
    std::vector<std::string> words;
    Text cur;
    *initials = false;
    auto flush = [&](char32_t next) {
        if (cur.empty()) return;
        if (next == U'.' && cur.size() <= 3) *initials = true;
        if (cur.size() >= 2 && next != U'.') {
            std::string w = to_utf8(case_fold(cur));
            if (!(dutch::context_flags(w) & dutch::CW_INFIX)) words.push_back(std::move(w));
        }
        cur.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_letter(s[i])) cur.push_back(s[i]);
        else flush(s[i]);
    }
    flush(U' ');
    return words;
}

}  // namespace

DeidentifyResult render(const Text& text, const std::vector<Candidate>& finds) {
    DeidentifyResult result;
    result.annotations.emplace();
    result.annotations->reserve(finds.size());
    std::array<int, GROUP_COUNT> counters{};
    std::array<std::unordered_map<std::string, int>, GROUP_COUNT> numbers;
    // Person words of earlier multi-word person finds: word -> numbers.
    std::unordered_map<std::string, std::set<int>> person_word_numbers;

    Text& out = result.deidentified_text;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (const auto& f : finds) {
        const auto gi = static_cast<std::size_t>(f.group);
        const TextView span = TextView(text).substr(f.start, f.end - f.start);
        const std::string key = entity_key(span);
        int n = 0;
        if (auto it = numbers[gi].find(key); it != numbers[gi].end()) {
            n = it->second;
        } else if (f.group == Group::names) {
            bool initials = false;
            const auto words = person_words(span, &initials);
            if (words.size() == 1 && !initials) {
                if (auto pw = person_word_numbers.find(words[0]);
                    pw != person_word_numbers.end() && pw->second.size() == 1)
                    n = *pw->second.begin();
            }
            if (n == 0) n = ++counters[gi];
            numbers[gi].emplace(key, n);
            // A full name: two or more words, or initials and a surname.
            if (words.size() > 1 || (initials && !words.empty()))
                for (const auto& w : words) person_word_numbers[w].insert(n);
        } else {
            n = ++counters[gi];
            numbers[gi].emplace(key, n);
        }
        out.append(text, pos, f.start - pos);
        const GroupInfo& g = info(f.group);
        const std::string rep = "{" + std::string(g.label) + "-" + std::to_string(n) + "}";
        out.append(rep.begin(), rep.end());
        pos = f.end;
        result.annotations->push_back(
            Annotation{f.start, f.end, Text(span), std::string(g.tag), std::string(g.key)});
    }
    out.append(text, pos, std::string::npos);
    return result;
}

}  // namespace nimbrel::engine
