#include "engine/recognizers/initials.h"

#include <string_view>

namespace nimbrel::engine::dutch {

namespace {

// Abbreviated given names written as an initial with more than one letter.
bool multi_letter_initial(std::string_view k) {
    // Both callers check for at most four letters first, so a longer entry here would never match.
    return k == "th" || k == "ch" || k == "chr" || k == "ph" || k == "joh" || k == "jac" || k == "wm" ||
           k == "fr" || k == "ij" || k == "corn" || k == "hub" || k == "ant" || k == "jos" || k == "gerh" ||
           k == "mich" || k == "theo" || k == "alb";
}

}  // namespace

std::size_t parse_initials_at(const Scan& s, std::size_t i) {
    std::size_t end = i;
    std::size_t j = i;
    for (int count = 0; count < 6; ++count) {
        if (!s.word(j) || !s.cap(j) || !s.ch(j + 1, U'.')) break;
        const std::size_t n = s.len(j);
        if (n > 1 && !(n <= 4 && multi_letter_initial(s.key(j)) && !s.caps(j)) && !(n == 2 && s.is(j, "ij"))) break;
        end = j + 2;
        // "J.W." continues directly; "J. W." after one space.
        if (s.word(end)) { j = end; continue; }
        // "P.-J.", "M.-L.": initials of a double given name joined by a
        // hyphen.
        if (s.ch(end, U'-') && s.word(end + 1) && s.cap(end + 1) && s.len(end + 1) == 1 && s.ch(end + 2, U'.')) {
            j = end + 1;
            continue;
        }
        if (s.inline_space(end) && s.word(end + 1) && s.ch(end + 2, U'.') && s.cap(end + 1) &&
            (s.len(end + 1) == 1 || (s.len(end + 1) <= 4 && multi_letter_initial(s.key(end + 1))))) {
            j = end + 1;
            continue;
        }
        break;
    }
    return end;
}

std::size_t parse_infixes_at(const Scan& s, std::size_t i) {
    // Words that are infixes only before another infix ("in 't", "op de").
    auto weak = [&](std::size_t j) {
        return s.is(j, "in") || s.is(j, "op") || s.is(j, "aan") || s.is(j, "bij") || s.is(j, "uit") ||
               s.is(j, "onder") || s.is(j, "over") || s.is(j, "voor") || s.is(j, "tot");
    };
    auto is_t = [&](std::size_t j) {  // 't or ’t
        return (s.ch(j, U'\'') || s.ch(j, U'\u2019')) && s.word(j + 1) && s.is(j + 1, "t");
    };
    // "v.d. Berg", "v.d Wal", "vd Linden", "v/d Pol": "van de(r)" written
    // short, the whole run of particles.
    if (s.word(i) && short_particle_start(s, i)) {
        if (s.is(i, "vd")) return i + 1;
        if (s.is(i, "v") && (s.ch(i + 1, U'.') || s.ch(i + 1, U'/')) && s.word(i + 2) && s.is(i + 2, "d"))
            return s.ch(i + 3, U'.') ? i + 4 : i + 3;
        if (!s.ctx_has(i, CW_INFIX)) return i;
    }
    std::size_t j = i, end = i;
    bool need_more = false;
    for (int count = 0; count < 4; ++count) {
        std::size_t after;
        if (is_t(j)) {
            after = j + 2;
            need_more = false;
        } else if (s.word(j) && s.ctx_has(j, CW_INFIX) && !s.is(j, "t")) {
            after = j + 1;
            // "v.d." style
            need_more = weak(j);
        } else {
            break;
        }
        if (!need_more) end = after;
        if (!s.inline_space(after)) break;
        j = after + 1;
    }
    return end;
}

}  // namespace nimbrel::engine::dutch
