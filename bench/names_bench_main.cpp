// nimbrel-bench-names: builds the person and location patterns from
// generated lists (100,000 persons, 10,000 places by default) and runs the
// extra-names passes over a generated clinical text of about 5 MB.
//
// The last line of the output is machine-readable:
//   names_bench build_s=X passes_mb_s=Y peak_rss_mb=Z

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "anonymizer/extra_names_stage.h"
#include "base/platform.h"
#include "base/text.h"
#include "anonymizer/utils/alias_pattern.h"
#include "anonymizer/utils/name_lists.h"
#include "anonymizer/utils/term_pattern.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall time from a steady clock, so adjusting the system time during a run does not distort it.
double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Processor time of this process (user and system), in seconds.
double cpu_seconds() { return nimbrel::platform::process_cpu_seconds(); }

// Converts bytes to units of 1024 * 1024, the same unit in which the text size is counted.
double peak_rss_mb() { return static_cast<double>(nimbrel::platform::peak_memory_bytes()) / (1024.0 * 1024.0); }

// Each name starts with an ASCII letter, because list_line() takes the first byte as the initial.
// Accented letters further on exercise non-ASCII matching; the literals must compile to UTF-8,
// since from_utf8() later reads them.
const std::vector<std::string> kGiven = {
    "Jan", "Piet", "Kees", "Henk", "Gerrit", "Willem", "Johannes", "Cornelis", "Hendrik", "Pieter",
    "Dirk", "Klaas", "Bram", "Daan", "Sem", "Lucas", "Finn", "Jesse", "Thijs", "Ruben",
    "Sander", "Bas", "Joost", "Maarten", "Wouter", "Stijn", "Tim", "Niels", "Jeroen", "Erik",
    "Maria", "Anna", "Johanna", "Cornelia", "Elisabeth", "Wilhelmina", "Hendrika", "Geertruida", "Petronella", "Catharina",
    "Sanne", "Lotte", "Emma", "Julia", "Sophie", "Fleur", "Iris", "Eva", "Lieke", "Anouk",
    "Marieke", "Karin", "Ingrid", "Annemiek", "Femke", "Esther", "Mirjam", "Yvonne", "Marloes", "Inge",
    "Ren\u00e9", "Jos\u00e9", "Andr\u00e9", "No\u00ebl", "Ma\u00eblle", "Zo\u00eb", "Chlo\u00e9", "Ren\u00e9e", "Ana\u00efs", "Jo\u00eblle",
    "Mohamed", "Fatima", "Ahmed", "Yasmina", "Mehmet", "Ay\u015fe", "Priya", "Wei", "Olga", "Dmitri",
};

// The repeated empty entries are weights: 5 of the 16 choices are empty, so about 31% of the
// persons have no infix.
const std::vector<std::string> kInfixes = {
    "", "", "", "", "", "van", "de", "van der", "van den", "van de", "ter", "ten", "in 't", "van 't", "op den", "de la",
};

const std::vector<std::string> kSurnameParts = {
    "Berg", "Bos", "Dijk", "Vries", "Jansen", "Bakker", "Visser", "Smit", "Meijer", "Mulder",
    "Boer", "Groot", "Bosch", "Vos", "Peters", "Hendriks", "Dekker", "Brouwer", "Wit", "Dijkstra",
    "Kok", "Veen", "Hoek", "Horst", "Laan", "Molen", "Graaf", "Heuvel", "Wal", "Beek",
    "Kamp", "Brink", "Haan", "Vliet", "Zanden", "Linden", "Velde", "Wijk", "Broek", "Meer",
    "Schouten", "Hermans", "Willems", "Koster", "Prins", "Huisman", "Kuipers", "Postma", "Jonker", "Kramer",
};

// Keep these in lower-case ASCII: capitalised_word() shifts the first byte by the distance between
// 'a' and 'A'.
const std::vector<std::string> kSyllables = {
    "ber", "gen", "hol", "wer", "dam", "kerk", "hui", "zen", "lo", "ven", "mar", "sel", "ter", "ro", "de",
    "ka", "mi", "sta", "vel", "dor", "wijk", "rum", "mond", "gaard", "schot", "bro", "ek", "hout", "ste", "lin",
};

const std::vector<std::string> kPlaceSuffixes = {
    "dam", "dorp", "hoek", "veen", "wijk", "horst", "broek", "zijl", "berg", "hout", "burg", "meer", "rade", "loo", "um",
};

// The source of all random choices. Each draw advances the one engine, so adding, removing or
// reordering a draw changes all the data generated after it.
class Gen {
public:
    explicit Gen(unsigned seed) : rng_(seed) {}
    // Gives 0 to n - 1, both included. `n` must be at least 1: for 0 the upper bound would wrap
    // round to the largest size_t.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    template <typename T>
    const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }

    // Needs at least one syllable, as it writes to the first character. The syllables "ber" and
    // "gen" give "Bergen".
    std::string capitalised_word(int syllables) {
        std::string w;
        for (int i = 0; i < syllables; ++i) w += pick(kSyllables);
        w[0] = static_cast<char>(w[0] - 'a' + 'A');
        return w;
    }

    // Mixes name shapes by a draw from 0 to 9: 40% a plain listed surname, 30% two or three
    // syllables with an "s" half the time, 20% a surname with a place ending such as "Bergdam",
    // and 10% a double name with a hyphen.
    std::string surname() {
        const std::size_t r = below(10);
        if (r < 4) return pick(kSurnameParts);
        if (r < 7) return capitalised_word(2 + static_cast<int>(below(2))) + (below(2) ? "s" : "");
        if (r < 9) return pick(kSurnameParts) + pick(kPlaceSuffixes);
        return pick(kSurnameParts) + "-" + capitalised_word(2);
    }

    struct Person {
        std::string given, infix, surname;
    };

    // A braced list is evaluated from left to right, so given name, infix and surname are drawn in
    // that order.
    Person person() { return {pick(kGiven), pick(kInfixes), surname()}; }

    // One list line for a person, in one of the forms users write.
    std::string list_line(const Person& p) {
        // For infix "van der" and surname "Berg" this is "van der Berg"; without an infix no stray
        // space is left in front.
        const std::string full_last = p.infix.empty() ? p.surname : p.infix + " " + p.surname;
        // Draws 5, 6 and 7 fall to the default, so 3 in 8 lines are plain "given infix surname".
        // The other forms add what a list reader has to cope with: reversed order, titles,
        // initials, stray tabs and spaces, and a second given name.
        switch (below(8)) {
            case 0: return p.surname + ", " + p.given + (p.infix.empty() ? "" : " " + p.infix);
            case 1: return "Dr. " + p.given + " " + full_last;
            case 2: return "Mw. " + p.given.substr(0, 1) + ". " + full_last;
            case 3: return "  " + p.given + "\t" + full_last + " ";
            case 4: return p.given + " " + pick(kGiven) + " " + full_last;
            default: return p.given + " " + full_last;
        }
    }

    // Four of the six draws give compound forms with a hyphen, a space or an apostrophe; the
    // remaining two give a single word of one or two syllables plus an ending, such as "Kerkdam".
    std::string place() {
        switch (below(6)) {
            case 0: return "Nieuw-" + capitalised_word(2) + pick(kPlaceSuffixes);
            case 1: return "Sint " + capitalised_word(2);
            case 2: return "Ziekenhuis " + capitalised_word(2) + pick(kPlaceSuffixes);
            case 3: return "'s-" + capitalised_word(2) + pick(kPlaceSuffixes);
            default: return capitalised_word(1 + static_cast<int>(below(2))) + pick(kPlaceSuffixes);
        }
    }

    std::mt19937 rng_;
};

// Each sentence ends in a space, because the text is built by plain concatenation. They also hold
// digits, abbreviations and non-ASCII letters between the names.
const std::vector<std::string> kSentences = {
    "Pati\u00ebnt werd vandaag gezien op de polikliniek in verband met toenemende klachten van dyspneu. ",
    "Bij lichamelijk onderzoek geen afwijkingen aan hart en longen, buik soepel, geen oedeem. ",
    "Lab: Hb 8.1 mmol/l, CRP 12 mg/l, kreatinine 87 \u00b5mol/l; eGFR > 60. ",
    "Beleid: start metoprolol 50 mg 1dd, controle over 6 weken. ",
    "Voorgeschiedenis: diabetes mellitus type 2, hypertensie, status na CVA (2019). ",
    "Overleg gehad met de dienstdoende arts; afspraak gemaakt voor een echo. ",
    "Medicatie wordt thuis door de wijkverpleging uitgezet. ",
    "Pat. geeft aan zich 's nachts benauwd te voelen, slaapt op 3 kussens. ",
};

}  // namespace

int main(int argc, char** argv) {
    std::size_t persons = 100000, places = 10000;
    double text_mb = 5.0;
    // Options come in pairs of name and value. A last option without a value is ignored, and an
    // unknown one is skipped together with its value. With "--persons 500 --mb" only the person
    // count changes.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--persons") persons = std::strtoull(argv[i + 1], nullptr, 10);
        else if (opt == "--places") places = std::strtoull(argv[i + 1], nullptr, 10);
        else if (opt == "--mb") text_mb = std::strtod(argv[i + 1], nullptr);
    }

    namespace fs = std::filesystem;
    // The process number keeps runs at the same time from overwriting each other's lists.
    const fs::path dir = fs::temp_directory_path() / ("nimbrel-bench-names-" + std::to_string(nimbrel::platform::process_id()));
    fs::create_directories(dir);
    const std::string person_path = (dir / "patienten.txt").string();
    const std::string place_path = (dir / "locaties.txt").string();

    // A fixed seed repeats the same lists and text on each run of one build, so timings can be
    // compared. Another standard library may draw other values, as the distribution's algorithm is
    // not prescribed.
    Gen gen(12345);
    std::vector<Gen::Person> people;
    std::vector<std::string> place_names;
    {
        std::ofstream pf(person_path, std::ios::binary);
        for (std::size_t i = 0; i < persons; ++i) {
            // The persons are kept besides being written, so that the text can mention people who
            // are on the list.
            people.push_back(gen.person());
            // Every third line, from the first on, ends in CR LF, so the reader meets both line
            // ends in one file. Binary mode keeps them as written on every platform.
            pf << gen.list_line(people.back()) << (i % 3 == 0 ? "\r\n" : "\n");
        }
        std::ofstream lf(place_path, std::ios::binary);
        for (std::size_t i = 0; i < places; ++i) {
            place_names.push_back(gen.place());
            lf << place_names.back() << "\n";
        }
    }

    // The text: clinical sentences with names and places mixed in.
    std::string text_utf8;
    // With 5.0 this is 5,242,880 bytes. The loop adds whole sentences, so the text ends slightly
    // above the target.
    const std::size_t target = static_cast<std::size_t>(text_mb * 1024 * 1024);
    while (text_utf8.size() < target) {
        text_utf8 += gen.pick(kSentences);
        // Drawn in every round, even when the chosen sentence uses only a place or no name at all.
        const Gen::Person& p = people[gen.below(people.size())];
        const std::string last = p.infix.empty() ? p.surname : p.infix + " " + p.surname;
        // One draw in five adds nothing, leaving stretches of clinical text without a name. Names
        // appear in full, as surname alone and as given name alone.
        switch (gen.below(5)) {
            case 0: text_utf8 += "Gesprek met " + p.given + " " + last + " over de uitslagen. "; break;
            case 1: text_utf8 += "Dhr. " + last + " meldt zich bij de balie. "; break;
            case 2: text_utf8 += p.given + " woont in " + gen.pick(place_names) + ". "; break;
            case 3: text_utf8 += "Verwezen naar " + gen.pick(place_names) + " (afd. cardiologie). "; break;
            default: break;
        }
    }
    nimbrel::Text text = nimbrel::from_utf8(text_utf8);
    // The size is taken in UTF-8 bytes, so the reported speed does not depend on how Text stores
    // its characters.
    const double mb = static_cast<double>(text_utf8.size()) / (1024.0 * 1024.0);
    // Swapping with an empty string releases the buffer, which clear() need not do; the UTF-8 copy
    // then takes no memory during the measured steps.
    std::string().swap(text_utf8);

    // What a run does: read the lists and build both patterns, then the passes.
    auto t0 = Clock::now();
    // Processor time is taken beside wall time: above the wall time it shows threads working at
    // once, below it shows waiting, for instance on the disk.
    double c0 = cpu_seconds();
    const nimbrel::ExtraPatternMap patterns =
        nimbrel::build_extra_names_patterns(std::nullopt, nimbrel::NameListMap{{"patient", person_path}, {"locatie", place_path}});
    const double build_s = seconds_since(t0);
    const double build_cpu = cpu_seconds() - c0;

    t0 = Clock::now();
    c0 = cpu_seconds();
    const auto counts = nimbrel::run_extra_names_stage(text, patterns);
    const double pass_s = seconds_since(t0);
    const double pass_cpu = cpu_seconds() - c0;
    // Read before the separate build steps below, which would otherwise count towards the peak of
    // the run itself.
    const double run_peak = peak_rss_mb();
    std::printf("lists read and patterns built: %.3f s (processor time %.3f s)\n", build_s, build_cpu);
    std::printf("passes over %.2f MB: %.3f s, %.1f MB/s (processor time %.3f s)\n", mb, pass_s, mb / pass_s, pass_cpu);
    for (const auto& [type, n] : counts) std::printf("  extra %s: %lld\n", type.c_str(), n);

    // The parts of the build, for the record (after the run, so that the
    // run above meets a fresh process as a real run does).
    t0 = Clock::now();
    // Reading and merging are timed apart from building the alias pattern. The place pattern
    // further down is given a path, so its time includes reading the file.
    const std::vector<nimbrel::Text> merged = nimbrel::merge_name_lists({person_path});
    const double t_merge = seconds_since(t0);
    t0 = Clock::now();
    auto alias = nimbrel::build_name_alias_pattern_from_names(merged);
    const double t_alias = seconds_since(t0);
    t0 = Clock::now();
    auto place_pattern = nimbrel::build_namen_pattern(place_path);
    const double t_places = seconds_since(t0);
    std::printf("read+merge %zu persons -> %zu canonical names: %.3f s\n", persons, merged.size(), t_merge);
    // Either builder may return nothing, for example to be expected with an empty list, so the
    // counts fall back to 0.
    std::printf("alias pattern: %zu alternatives, %zu ambiguous, %zu trie nodes: %.3f s\n",
                alias ? alias->pattern.alternatives().size() : 0, alias ? alias->ambiguous_aliases.size() : 0,
                alias ? alias->pattern.node_count() : 0, t_alias);
    std::printf("place pattern: %zu terms, %zu trie nodes: %.3f s\n", place_pattern ? place_pattern->terms().size() : 0,
                place_pattern ? place_pattern->matcher.node_count() : 0, t_places);
    alias.reset();
    place_pattern.reset();

    // The lists can go only now, since the place pattern above still read its file.
    fs::remove_all(dir);
    std::printf("peak memory after the run: %.0f MB; after the parts as well: %.0f MB\n", run_peak, peak_rss_mb());
    // These figures come from the combined run, not from the separate steps: wall time for build
    // and passes, and the peak read right after the passes. Scripts may read this line, so its
    // keys and order should stay as the file header gives them.
    std::printf("names_bench build_s=%.3f passes_mb_s=%.1f peak_rss_mb=%.0f\n", build_s, mb / pass_s, run_peak);
    return 0;
}
