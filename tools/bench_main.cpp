// nimbrel-bench: times the engine and a whole run over a large generated
// text that looks like Dutch clinical notes (letters with headers, names,
// addresses, dates, phone numbers, medication lines, running prose), beside
// a plain pass over the same bytes (read the file, count words) as the floor.
//
// Usage: nimbrel-bench [--mb N] [--repeat N] [--keep FILE] [--notes DIR] [--scaling]
//   --mb N      size of the generated text in MB (10^6 bytes; default 8)
//   --repeat N  timed passes of the engine; the fastest counts (default 3)
//   --keep FILE also write the generated text to FILE
//   --notes DIR also time realistic text: the annotated notes of DIR with
//               their marks removed, repeated to the same size with the
//               marked names and the digits varied
//   --scaling   also time the engine on repeated adversarial lines (places
//               after institutions, names, dates) of 1, 2, 4, 8 and 16 MB:
//               the time per MB must stay flat
//
// Every stretch is timed by the wall clock and by the processor time of the
// process; the machine may be shared, so the figures of the last line,
//   throughput engine_mb_s=X run_mb_s=Y floor_mb_s=Z
// are per second of processor time (one core), with MB = 10^6 bytes of UTF-8
// input: X the engine with every group on, Y a run through MainController,
// Z the floor. The engine's passes, the whole run and the floor are run
// --repeat times and the fastest counts. The whole run holds no preview
// text, as on the command line, and finds the engine loaded, as a run in a
// program that is already open does. Its processor time is split by the
// run's own phases into the engine's share (the engine's calls on each
// piece) and the rest (reading, decoding, the name lists, writing), so that
// what a run costs beyond the engine is measured in the same run. The
// command line's cost is shown apart: nimbrel-cli on the same file in its
// own process, lookup file load included, with its peak memory.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "anonymizer/core.h"
#include "base/text.h"
#include "anonymizer/text_io.h"
#include "base/error.h"
#include "base/platform.h"
#include "controller/main_controller.h"
#include "engine/engine.h"
#include "engine/lexicon.h"

namespace fs = std::filesystem;
using namespace nimbrel;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Processor time of the whole process (all threads), in seconds.
double cpu_now() { return platform::process_cpu_seconds(); }

// Wall and processor time of one measured stretch.
struct Timing {
    // Both start far above any real time, so the first pass given to keep_fastest replaces them. A
    // Timing that never gets a pass would keep 1e30 and print meaningless speeds.
    double wall = 1e30;
    double cpu = 1e30;
    // The two minimums are taken separately, so the wall time and the processor time kept may come
    // from different passes.
    void keep_fastest(const Timing& t) {
        wall = std::min(wall, t.wall);
        cpu = std::min(cpu, t.cpu);
    }
};

// Runs from its construction and cannot be stopped: elapsed() reads both clocks against the start
// values and may be called more than once. Declare it right before the work to be timed, since
// anything in between is counted too.
class Stopwatch {
public:
    Stopwatch() : wall_(Clock::now()), cpu_(cpu_now()) {}
    Timing elapsed() const { return Timing{seconds_since(wall_), cpu_now() - cpu_}; }

private:
    Clock::time_point wall_;
    double cpu_;
};

void print_timing(const char* what, const Timing& t, double mb, const std::string& extra) {
    std::printf("%s: wall %.3f s (%.1f MB/s), processor %.3f s (%.1f MB/s)%s\n", what, t.wall, mb / t.wall, t.cpu,
                mb / t.cpu, extra.c_str());
}

// Processor time per phase of one run, from the run's own phase reports:
// the engine's phase is each piece's engine call; everything else a run
// does falls in the other phases.
class PhaseClock {
public:
    // A report marks the start of a phase, so the time since the previous report belongs to the
    // phase that was current until now. If the engine is entered at 1.0 s and writing at 1.4 s,
    // the second call adds 0.4 s to the engine. Repeated engine reports add up piece by piece.
    void enter(RunPhase phase) {
        const double now = cpu_now();
        if (current_ == RunPhase::engine) engine_ += now - since_;
        current_ = phase;
        since_ = now;
    }
    // Closes an engine phase that is still open at the end of a run; without it that last stretch
    // would be lost. Afterwards the current phase is writing, so a second call adds nothing.
    void stop() { enter(RunPhase::writing); }
    double engine() const { return engine_; }

private:
    // Time before the first report counts as reading and so stays out of the engine's share.
    RunPhase current_ = RunPhase::reading;
    double since_ = cpu_now();
    double engine_ = 0;
};

// Processor seconds of one and the same pass: `rest` is the total of that pass minus `engine`, so
// the two add up to it.
struct RunSplit {
    double engine = 0;
    double rest = 0;
};

// ---- the generated text ---------------------------------------------------

// A small deterministic generator, so that every run times the same text.
class Rng {
public:
    // The seed must not be zero: shifts and exclusive ors of zero give zero, and next() would then
    // return 0 for ever.
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    // Both ends are included: range(0, 3) takes next() % 4 and gives 0, 1, 2 or 3. `lo` must not
    // exceed `hi`, and hi - lo + 1 is computed as an int, so the span has to fit in one.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // N comes from the array itself, so a list can grow without a change here. The result refers
    // into that array.
    template <class T, std::size_t N>
    const T& pick(const T (&a)[N]) { return a[next() % N]; }
    // Draws 1 to 100, so chance(20) holds for 1 to 20, chance(0) never holds and chance(100)
    // always does.
    bool chance(int percent) { return range(1, 100) <= percent; }

private:
    std::uint64_t s_;
};

// The length of each list is the divisor in pick(), so adding or removing an entry changes what
// later draws give and with it the whole generated text. Timings from before and after such an
// edit are not of the same input.
constexpr const char* FIRST[] = {
    "Jan", "Piet", "Klaas", "Anna", "Maria", "Sanne", "Lotte", "Daan", "Bram", "Fatima", "Mohamed", "Sven",
    "Ingrid", "Henk", "Wim", "Els", "Joke", "Ria", "Kees", "Noor", "Emma", "Julia", "Sophie", "Ahmed",
    "Yusuf", "Mila", "Tijn", "Femke", "Gerrit", "Hanneke", "Ruud", "Marloes", "Özlem", "Zoë", "Chloë", "René",
    "Thijs", "Ilse", "Bouchra", "Wouter", "Anouk", "Jeroen", "Esther", "Dirk", "Karin", "Mehmet", "Agnieszka"};
// Entries keep a prefix such as "de" in lower case; name() raises the first letter when nothing
// comes before it. That works on one byte, so a lower-case first letter has to be plain ASCII to
// be raised.
constexpr const char* SURNAME[] = {
    "de Vries", "Jansen", "van den Berg", "Bakker", "Visser", "Smit", "Meijer", "de Boer", "Mulder",
    "de Groot", "Bos", "Vos", "Peters", "Hendriks", "van Leeuwen", "Dekker", "Brouwer", "de Wit", "Dijkstra",
    "Smits", "de Graaf", "van der Meer", "Kok", "Jacobs", "van Dijk", "Verhoeven", "Kuipers", "el Amrani",
    "Yılmaz", "van 't Hof", "Hoekstra", "Postma", "Willems", "Claassen", "Koster", "Prins", "van Beek"};
constexpr const char* PLACE[] = {
    "Utrecht", "Amsterdam", "Rotterdam", "Zwolle", "Deventer", "Nijmegen", "Tilburg", "Breda", "Leiden",
    "Haarlem", "Gouda", "Delft", "Groningen", "Leeuwarden", "Assen", "Emmen", "Apeldoorn", "Arnhem", "Venlo",
    "Roermond", "Maastricht", "Almere", "Zaandam", "Hoorn", "Alkmaar", "Amersfoort", "Veenendaal", "Oss"};
constexpr const char* STREET[] = {
    "Kerkstraat", "Dorpsstraat", "Molenweg", "Stationsweg", "Schoolstraat", "Lindelaan", "Beukenlaan",
    "Julianastraat", "Wilhelminalaan", "Hoofdstraat", "Parallelweg", "Kastanjelaan", "Vondellaan",
    "Prinses Irenestraat", "Burgemeester de Bruïnelaan", "Marktplein", "Nieuwe Gracht", "Zuidsingel"};
constexpr const char* INSTITUTION_WORD[] = {"Ziekenhuis", "Medisch Centrum", "Huisartsenpraktijk", "Apotheek",
                                            "Zorgcentrum", "Revalidatiecentrum", "Verpleeghuis"};
constexpr const char* INSTITUTION_NAME[] = {"De Linden", "Noord", "De Brug", "Het Anker", "Oosterweide",
                                            "De Vaart", "Rivierduin", "Het Baken", "De Horst", "Zonnehof"};
constexpr const char* DOMAIN[] = {"delinden", "mcnoord", "hapdebrug", "apotheekhetanker", "oosterweide",
                                  "rivierduin", "zorgcentrumdehorst", "zonnehof-zorg"};
constexpr const char* SPECIALTY[] = {"Cardiologie", "Neurologie", "Longziekten", "Interne geneeskunde",
                                     "Orthopedie", "Geriatrie", "Chirurgie", "Kindergeneeskunde", "Psychiatrie"};
constexpr const char* MED[] = {"metoprolol", "amlodipine", "atorvastatine", "omeprazol", "paracetamol",
                               "metformine", "lisinopril", "furosemide", "apixaban", "prednison", "amoxicilline",
                               "pantoprazol", "simvastatine", "hydrochloorthiazide", "levothyroxine", "sertraline",
                               "oxazepam", "macrogol", "colecalciferol", "enalapril", "bisoprolol"};
constexpr const char* FREQ[] = {"1dd", "2dd", "3dd", "1x/dag", "zo nodig", "1-0-1", "1-1-1", "0-0-1", "2x per dag"};
// Looked up by month number minus one, here and in MONTH_ABBR, so both lists need twelve entries
// in calendar order.
constexpr const char* MONTH[] = {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus",
                                 "september", "oktober", "november", "december"};
constexpr const char* MONTH_ABBR[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sept", "okt",
                                      "nov", "dec"};
constexpr const char* COMPLAINT[] = {
    "pijn op de borst", "kortademigheid bij inspanning", "hoofdpijn", "duizeligheid", "buikpijn",
    "koorts en hoesten", "lage rugpijn", "palpitaties", "vermoeidheid", "gewichtsverlies", "oedeem van de enkels",
    "geheugenklachten", "misselijkheid", "een pijnlijke knie", "slecht slapen", "somberheid"};
constexpr const char* FINDING[] = {
    "Cor: regulair, geen souffles.", "Pulm: VAG beiderzijds, geen bijgeluiden.",
    "Abdomen: soepel, geen drukpijn, normale peristaltiek.", "Extremiteiten: geen oedeem.",
    "Neurologisch geen uitvalsverschijnselen.", "Huid: geen afwijkingen.",
    "Loopt wat stijf, flexie lumbaal beperkt door pijn.", "Test van Lasègue negatief beiderzijds."};
constexpr const char* PLAN[] = {
    "controle over 6 weken op de polikliniek", "lab over 3 maanden via de huisarts",
    "start fysiotherapie, 2x per week", "echo abdomen aangevraagd", "telefonisch consult over 2 weken",
    "bij toename van klachten eerder contact", "uitleg gegeven over het natuurlijk beloop",
    "verwijzing naar de diëtist", "MRI wervelkolom aangevraagd", "ECG en Holter 24 uur"};

// Builds the text from small parts: the short methods return one name, date or address, sentence()
// and note() append to the caller's string. All draw from the one generator behind `r_`, which
// must outlive the writer, and each draw moves it on, so an extra draw anywhere alters everything
// written after it.
class NoteWriter {
public:
    explicit NoteWriter(Rng& r) : r_(r) {}

    std::string name() {
        std::string s;
        // Four shapes with equal chance: one initial ("J. de Vries"), a first name ("Jan de
        // Vries"), two initials ("J.P. de Vries") or the bare surname, for which `s` stays empty.
        // The string of initials has 18 letters, hence the range 0 to 17.
        switch (r_.range(0, 3)) {
            case 0: s = std::string(1, "ABCDEFGHJKLMNPRSTW"[r_.range(0, 17)]) + ". "; break;
            case 1: s = std::string(r_.pick(FIRST)) + " "; break;
            case 2: s = std::string(1, "ABCDEFGHJKLMNPRSTW"[r_.range(0, 17)]) + "." +
                        std::string(1, "ABCDEFGHJKLMNPRSTW"[r_.range(0, 17)]) + ". ";
                break;
            default: break;
        }
        std::string sur = r_.pick(SURNAME);
        // Only a surname standing alone gets a capital: "de Vries" becomes "De Vries", but stays
        // as it is after "Jan ". Subtracting 32 turns an ASCII lower-case letter into its capital,
        // 'd' (100) into 'D' (68).
        if (s.empty() && sur[0] >= 'a' && sur[0] <= 'z') sur[0] = static_cast<char>(sur[0] - 32);
        return s + sur;
    }
    std::string num(int lo, int hi) { return std::to_string(r_.range(lo, hi)); }
    // Pads to two digits, so 7 gives "07" and 12 stays "12". Meant for values from zero up, as a
    // negative one would get its zero before the minus sign.
    std::string two(int v) {
        std::string s = std::to_string(v);
        if (v < 10) s.insert(s.begin(), '0');
        return s;
    }
    std::string date() {
        // Days stop at 28, so each day exists in every month and no check on month length or leap
        // year is needed.
        const int d = r_.range(1, 28), m = r_.range(1, 12), y = r_.range(1930, 2024);
        // For 3 April 2019 the forms are, in order, 03-04-2019, 3-4-2019, 3 april 2019, 3 apr,
        // 2019-04-03, april 2019, 3/4 and 03.04.2019. Callers must therefore expect a date that
        // lacks its year or its day.
        switch (r_.range(0, 7)) {
            case 0: return two(d) + "-" + two(m) + "-" + std::to_string(y);
            case 1: return std::to_string(d) + "-" + std::to_string(m) + "-" + std::to_string(y);
            case 2: return std::to_string(d) + " " + MONTH[m - 1] + " " + std::to_string(y);
            case 3: return std::to_string(d) + " " + MONTH_ABBR[m - 1];
            case 4: return std::to_string(y) + "-" + two(m) + "-" + two(d);
            case 5: return std::string(MONTH[m - 1]) + " " + std::to_string(y);
            case 6: return std::to_string(d) + "/" + std::to_string(m);
            default: return two(d) + "." + two(m) + "." + std::to_string(y);
        }
    }
    // The lower bounds keep the number of digits fixed without padding, as in num(10, 99) for a
    // pair. The forms that start with a 0 have ten digits in all: "0" + 2 + 7 in the third, "0" +
    // 3 + 2 + 2 + 2 in the fourth.
    std::string phone() {
        switch (r_.range(0, 5)) {
            case 0: return "06-" + num(10000000, 99999999);
            case 1: return "06 " + num(10, 99) + " " + num(10, 99) + " " + num(10, 99) + " " + num(10, 99);
            case 2: return "0" + num(10, 79) + "-" + num(1000000, 9999999);
            case 3: return "0" + num(100, 599) + " - " + num(10, 99) + " " + num(10, 99) + " " + num(10, 99);
            case 4: return "+31 6 " + num(1000, 9999) + " " + num(1000, 9999);
            default: return "088 " + num(100, 999) + " " + num(10, 99) + " " + num(10, 99);
        }
    }
    // Draws nine-digit numbers until one passes the eleven test: the first eight digits weigh 9
    // down to 2, the last one counts as minus 1, and the sum must divide by 11. For 111222333 that
    // is 24 + 30 + 15 - 3 = 66, which passes. About one number in eleven does, so the loop is
    // short, but it uses a varying number of draws.
    std::string bsn() {
        for (;;) {
            std::string s = num(100000000, 999999999);
            int sum = 0;
            for (int i = 0; i < 8; ++i) sum += (9 - i) * (s[i] - '0');
            sum -= s[8] - '0';
            if (sum % 11 == 0) return s;
        }
    }
    std::string institution() { return std::string(r_.pick(INSTITUTION_WORD)) + " " + r_.pick(INSTITUTION_NAME); }
    // Gives for example "Molenweg 12a, 3511 AB Utrecht", with the "a" on about one address in
    // five. The string of postcode letters has 20 entries, to match the range 0 to 19; a change to
    // one needs the other.
    std::string address() {
        return std::string(r_.pick(STREET)) + " " + num(1, 250) + (r_.chance(20) ? "a" : "") + ", " +
               num(1000, 9999) + " " + std::string(1, "ABCDEGHJKLMNPRSTVWXZ"[r_.range(0, 19)]) +
               std::string(1, "ABCDEGHJKLMNPRSTVWXZ"[r_.range(0, 19)]) + " " + r_.pick(PLACE);
    }
    std::string age() {
        const int a = r_.range(18, 95);
        switch (r_.range(0, 3)) {
            case 0: return std::to_string(a) + " jaar";
            case 1: return std::to_string(a) + " jr";
            case 2: return std::to_string(a) + "-jarige";
            default: return std::to_string(a) + " jaar oud";
        }
    }

    // Appends one sentence that ends in a space, so calls can follow each other without a
    // separator. The default branch is the fourteenth kind, drawn for 13; a new case needs a wider
    // range above, or it is never reached.
    void sentence(std::string& o) {
        switch (r_.range(0, 13)) {
            case 0: o += "Sinds " + num(2, 14) + " dagen " + r_.pick(COMPLAINT) + ", vooral 's avonds. "; break;
            case 1: o += "Patiënt is een " + age() + " " + (r_.chance(50) ? "man" : "vrouw") + " met " +
                         r_.pick(COMPLAINT) + ". ";
                break;
            case 2: o += "Op " + date() + " gezien op de SEH ivm " + r_.pick(COMPLAINT) + ". "; break;
            case 3: o += "Al " + num(2, 10) + " jaar bekend met hypertensie, sinds " + MONTH[r_.range(0, 11)] +
                         " verergerd. ";
                break;
            // The ending completes the word: "te" gives echtgenote, "ot" gives echtgenoot.
            case 4: o += "Woont samen met echtgeno" + std::string(r_.chance(50) ? "te" : "ot") + " " + name() +
                         " in " + r_.pick(PLACE) + ", zoon " + r_.pick(FIRST) + " komt dagelijks. ";
                break;
            // Gives numbers around slashes and commas, such as 120/80 and 37,5, in the same text
            // as the d/m dates of date().
            case 5: o += "RR " + num(100, 180) + "/" + num(60, 100) + " mmHg, pols " + num(50, 120) +
                         "/min, temp " + num(36, 39) + "," + num(0, 9) + " °C, saturatie " + num(90, 99) + "%. ";
                break;
            case 6: o += "Pijnscore VAS " + num(1, 9) + "/10 in rust. "; break;
            case 7: o += "Lab: Hb " + num(6, 9) + "." + num(0, 9) + ", kreat " + num(50, 180) + ", eGFR " +
                         num(30, 90) + ", CRP " + num(1, 150) + ". ";
                break;
            // The minutes go through two(), so five past nine reads 9:05; the hour is not padded.
            case 8: o += "Om " + num(8, 17) + ":" + two(r_.range(0, 59)) + " uur telefonisch contact met dochter " +
                         r_.pick(FIRST) + " (" + phone() + "). ";
                break;
            case 9: o += "Eerder behandeld in het " + institution() + " te " + r_.pick(PLACE) + " (" +
                         num(2005, 2022) + "). ";
                break;
            case 10: o += "Rookt niet meer sinds " + num(3, 20) + " jaar, alcohol " + num(0, 4) + " E/dag. "; break;
            case 11: o += "Vader overleed op " + num(50, 90) + "-jarige leeftijd aan een hartinfarct. "; break;
            case 12: o += "Klachten begonnen " + num(2, 6) + " weken geleden na een griepje, geen koorts. "; break;
            default: o += "Zij vertelt dat het de laatste tijd wat beter gaat, maar ze blijft moe en slaapt slecht. ";
        }
    }

    // Appends one whole letter: letterhead, addressee, patient line, salutation, paragraphs,
    // medication, findings, plan and signature. Each part draws its own names, places and dates,
    // so the details within a letter do not have to agree with each other.
    void note(std::string& o) {
        // The index is drawn once and kept, so the mail address, the website and the link near the
        // end share one domain. It is drawn apart from the institution, so the two need not match.
        const int di = static_cast<int>(r_.next() % std::size(DOMAIN));
        const std::string inst = institution();
        o += inst + "\nAfdeling " + r_.pick(SPECIALTY) + "\n" + address() + "\nT " + phone() + " | F " + phone() +
             "\n";
        o += std::string("secretariaat@") + DOMAIN[di] + ".nl | www." + DOMAIN[di] + ".nl\n\n";
        o += "Aan: dhr. " + name() + ", huisarts\n" + r_.pick(INSTITUTION_WORD) + " " + r_.pick(INSTITUTION_NAME) +
             "\n" + address() + "\n\n" + r_.pick(PLACE) + ", " + date() + "\n\n";
        o += "Betreft: " + std::string(r_.chance(50) ? "dhr. " : "mw. ") + name() + ", geb. " + date() + " (" +
             age() + ")\nBSN " + bsn() + " | patiëntnr. " + num(1000000, 9999999) + "\n" + address() + "\n\n";
        o += "Geachte collega " + name() + ",\n\n";
        // The loop counts are drawn once, in the initialiser. With 2 to 4 paragraphs of 3 to 7
        // sentences, a letter has between 6 and 28 sentences.
        for (int p = r_.range(2, 4); p > 0; --p) {
            for (int s = r_.range(3, 7); s > 0; --s) sentence(o);
            o += "\n\n";
        }
        o += "Medicatie:\n";
        for (int m = r_.range(2, 6); m > 0; --m)
            o += std::string("- ") + r_.pick(MED) + " " + r_.pick(FREQ) + " " + num(5, 500) + " mg\n";
        o += "\nLichamelijk onderzoek: ";
        for (int f = r_.range(2, 4); f > 0; --f) o += std::string(r_.pick(FINDING)) + " ";
        o += "\n\nBeleid:\n";
        for (int b = r_.range(2, 4); b > 0; --b) o += std::string("- ") + r_.pick(PLAN) + "\n";
        o += "Meer informatie: www.thuisarts.nl of " + std::string(DOMAIN[di]) + ".nl/patienten.\n\n";
        // The number is put together from eight and three digits because eleven digits do not fit
        // in the int that num() works with.
        o += "Met vriendelijke groet,\n\ndr. " + name() + ", " + r_.pick(SPECIALTY) + "\nBIG " +
             num(10000000, 99999999) + num(100, 999) + "\n\n\n";
    }

private:
    Rng& r_;
};

// Adds whole letters until the size is reached, so the text never stops in the middle of one and
// is usually somewhat longer than asked. Callers that compute speeds must use the size of the
// result. The extra 8192 bytes reserved are room for that overshoot.
std::string generate(std::size_t bytes) {
    // With a fixed seed, one build gives the same text for the same size, and a smaller text is
    // the beginning of a larger one.
    Rng rng(0x5EEDF00DCAFEULL);
    NoteWriter w(rng);
    std::string out;
    out.reserve(bytes + 8192);
    while (out.size() < bytes) w.note(out);
    return out;
}

// ---- the floor: read the file and count words ------------------------------

std::size_t count_words(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> buf(1 << 20);
    std::size_t words = 0;
    // Kept across the blocks read below: a word cut by a block boundary would otherwise count
    // twice.
    bool in_word = false;
    // The last, short read puts the stream in a failed state, which ends the loop, but gcount()
    // still gives its bytes and they are counted first. A file that cannot be opened gives 0
    // words.
    while (f) {
        f.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        const std::streamsize n = f.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(buf[static_cast<std::size_t>(i)]);
            const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
            // A word is counted at its first byte, so a run of spaces adds nothing: "a  b" gives
            // 2. The bytes of a multi-byte UTF-8 character are all 128 or higher and never look
            // like a space.
            if (!space && !in_word) ++words;
            in_word = !space;
        }
    }
    return words;
}

// Owns the folder that holds the input, the outputs and the cache of one benchmark. The destructor
// removes all of it and drops any error, as it may run while an exception is on its way up.
struct TempTree {
    fs::path root;
    TempTree() {
        std::random_device rd;
        for (;;) {
            root = fs::temp_directory_path() / ("nimbrel-bench-" + std::to_string(rd()));
            // False means the folder was already there, so another number is drawn rather than
            // using a folder that this object did not make and would later delete.
            if (fs::create_directory(root)) break;
        }
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Returns the exit status for a wrong command line, so that main can write `return usage()`. An
// explicit --help prints to standard output instead and ends with 0.
int usage() {
    std::fprintf(stderr, "usage: nimbrel-bench [--mb N] [--repeat N] [--keep FILE] [--notes DIR] [--scaling]\n");
    return 2;
}

// ---- realistic text: annotated notes, varied ------------------------------

// The notes of `dir` (*.txt, marks [[group:text]]) repeated to `bytes`: on
// each repetition the marked names are replaced by other generated names and
// every digit by another digit, so that no two copies are the same.
std::string realistic_text(const std::string& dir, std::size_t bytes) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // A directory is listed in no particular order. As all notes draw from one generator, another
    // order would give another text, so the paths are sorted first.
    std::sort(files.begin(), files.end());
    // Without any notes the loop below would add nothing and never reach `bytes`.
    if (files.empty()) throw Error("Geen notities (*.txt) gevonden in " + dir);
    std::vector<std::string> notes;
    for (const auto& f : files) notes.push_back(read_file_bytes(f.string()));
    Rng rng(0xD0C5EEDULL);
    std::string out;
    out.reserve(bytes + 65536);
    const std::string open = "[[";
    while (out.size() < bytes) {
        for (const std::string& note : notes) {
            std::size_t i = 0;
            while (i < note.size()) {
                // Finds the next mark in three steps, each starting from the one before; a missing
                // part gives npos, which is passed on to `close`. In "Dhr. [[names:Jan]] 12", m is
                // 5, colon 12 and close 16. Without a complete mark, `stop` is the end of the note
                // and the rest is copied as plain text.
                const std::size_t m = note.find(open, i);
                const std::size_t colon = m == std::string::npos ? m : note.find(':', m);
                const std::size_t close = colon == std::string::npos ? colon : note.find("]]", colon);
                const std::size_t stop = close == std::string::npos ? note.size() : m;
                for (std::size_t k = i; k < stop; ++k) {
                    const char c = note[k];
                    // Only the digits change, each into one digit, so numbers keep their length
                    // and punctuation: 06-12 may become 31-90.
                    out.push_back(c >= '0' && c <= '9' ? static_cast<char>('0' + rng.range(0, 9)) : c);
                }
                if (close == std::string::npos) break;
                // The 2 skips the opening brackets. In the example the group is substr(7, 5),
                // "names", and the span substr(13, 3), "Jan"; the search goes on at 18, just past
                // the closing brackets.
                const std::string group = note.substr(m + 2, colon - m - 2);
                std::string span = note.substr(colon + 1, close - colon - 1);
                // Only this group gets new text. Marked spans of other groups keep their words and
                // have just their digits changed below, so a written-out month stays the same in
                // every copy.
                if (group == "names") span = std::string(rng.pick(FIRST)) + " " + rng.pick(SURNAME);
                for (char& c : span)
                    if (c >= '0' && c <= '9') c = static_cast<char>('0' + rng.range(0, 9));
                out += span;
                i = close + 2;
            }
            // Checked after each note, so the text ends with a whole note and passes the wanted
            // size by less than one note.
            if (out.size() >= bytes) break;
        }
    }
    return out;
}

// ---- adversarial lines: the time per MB must not grow with the size --------

std::string adversarial_text(std::size_t bytes) {
    // Only the last piece ends in a newline, so the six together form one long line that repeats.
    const char* const LINES[] = {
        "Kliniek Bosrand, Harlingen. ", "Ziekenhuis Veldzicht te Sneek. ",
        "dhr. B.K. Jansen en collega Willemijn Heerenveen, ", "op 3 maart 2022 en 14-06-2021. ",
        "Huisartsenpraktijk Kastanjehof, Emmen. ", "Janneke Wijnstra (dochter) belt.\n",
    };
    std::string out;
    out.reserve(bytes + 64);
    // Takes the pieces in turn, with the check before each one, so the overshoot is shorter than
    // one piece; the 64 extra bytes reserved cover the longest.
    for (std::size_t k = 0; out.size() < bytes; ++k) out += LINES[k % std::size(LINES)];
    return out;
}

void time_scaling(const Engine& engine) {
    std::printf("scaling (adversarial lines, all groups):\n");
    for (int mb : {1, 2, 4, 8, 16}) {
        // Built and decoded before the stopwatch starts, so the figures hold the engine's work
        // alone. Each size gets a single pass, not the fastest of several.
        const Text text = from_utf8(adversarial_text(static_cast<std::size_t>(mb) * 1000000));
        const Stopwatch sw;
        const auto result = engine.deidentify(text, std::nullopt, std::nullopt);
        const Timing t = sw.elapsed();
        // To judge the result, compare the time per MB between sizes: 0.2 s for 1 MB and 3.2 s for
        // 16 MB are both 0.200 s per MB. `annotations` may be unset, which counts as no finds.
        std::printf("  %2d MB: wall %.3f s, processor %.3f s, %.3f s per MB, %zu finds\n", mb, t.wall, t.cpu,
                    t.cpu / mb, result.annotations ? result.annotations->size() : std::size_t(0));
    }
}

}  // namespace

int main(int argc, char** argv) {
    double mb = 8;
    int repeat = 3;
    std::string keep, notes_dir;
    bool scaling = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: nimbrel-bench [--mb N] [--repeat N] [--keep FILE] [--notes DIR] [--scaling]\n");
            return 0;
        }
        if (a == "--scaling") {
            scaling = true;
            continue;
        }
        // The options from here on take a value, so one in last place is refused. --help and
        // --scaling take none and have to be handled before this check.
        if (i + 1 >= argc) return usage();
        if (a == "--mb") mb = std::atof(argv[++i]);
        else if (a == "--repeat") repeat = std::atoi(argv[++i]);
        else if (a == "--keep") keep = argv[++i];
        else if (a == "--notes") notes_dir = argv[++i];
        else return usage();
    }
    // atof and atoi give 0 for text that is not a number, so "--mb abc" ends here too. At least
    // one pass is needed, or the timings below would stay at their start value.
    if (mb <= 0 || repeat < 1) return usage();

    try {
        // First in the block, so destroyed last, after the engine and everything else that uses
        // the folder. It is also removed when an exception leaves the block.
        TempTree tmp;
        // Set before the command-line run and the shared engine below, so that the cache of this
        // benchmark is a fresh one inside the temporary folder, not the user's own.
        platform::set_environment("LOCALAPPDATA", (tmp.root / "localappdata").string());

        const std::string utf8 = generate(static_cast<std::size_t>(mb * 1e6));
        // The real size, overshoot included. Speeds have to use this and not `mb`, which is only
        // what was asked for.
        const double size_mb = static_cast<double>(utf8.size()) / 1e6;
        const fs::path input = tmp.root / "notities.txt";
        {
            // The inner block closes the stream, so the whole text is written out before another
            // process or a run reads the file.
            std::ofstream f(input, std::ios::binary);
            f << utf8;
        }
        if (!keep.empty()) {
            std::ofstream f(keep, std::ios::binary);
            f << utf8;
        }
        // The peak memory of a run, measured as the command line makes it:
        // nimbrel-cli in a process of its own, started before this one holds
        // the decoded text and the engine. (A child's peak counts the memory
        // of its parent at the start, so this is done while that is small.)
        std::string peak_line, cli_line;
        {
            const fs::path cli = fs::path(platform::executable_dir()) / "nimbrel-cli";
            std::error_code ec;
            // A failure lands in `ec` instead of throwing, and the memory figure is then reported
            // as not measured.
            const auto lookup = fs::file_size(engine::lexicon_path_in(bundled_cache_dir()), ec);
            const platform::ChildRun child = platform::run_child(
                {cli.string(), "--input", input.string(), "--output-dir", (tmp.root / "out-cli").string()});
            char line[256];
            if (child.exit_code == 0 && child.peak_memory_bytes > 0 && !ec) {
                // Computed as doubles, because an unsigned subtraction would wrap round if the
                // peak were below the file size. With a peak of 60 MB, a lookup file of 40 MB and
                // 8 MB of input, it prints 2.50 bytes per input byte.
                const double beyond = static_cast<double>(child.peak_memory_bytes) - static_cast<double>(lookup);
                std::snprintf(line, sizeof line,
                              "peak memory of a whole run (nimbrel-cli, own process): %.1f MB, %.2f bytes per "
                              "input byte beyond the lookup file (%.1f MB)",
                              static_cast<double>(child.peak_memory_bytes) / 1e6,
                              beyond / static_cast<double>(utf8.size()), static_cast<double>(lookup) / 1e6);
            } else {
                std::snprintf(line, sizeof line, "peak memory of a whole run: not measured (nimbrel-cli did not run)");
            }
            peak_line = line;
            // This line needs no lookup size, so it can be printed when the memory line cannot.
            // The test on the time also guards the division.
            if (child.exit_code == 0 && child.cpu_seconds > 0) {
                std::snprintf(line, sizeof line,
                              "whole run through nimbrel-cli (own process, lookup file load included): processor "
                              "%.3f s (%.1f MB/s)",
                              child.cpu_seconds, size_mb / child.cpu_seconds);
                cli_line = line;
            }
        }
        const Text text = from_utf8(utf8);
        std::printf("generated text: %.2f MB UTF-8, %zu code points\n", size_mb, text.size());

        // The lookup file, loaded as the program does on start-up.
        const Stopwatch load_sw;
        const Engine engine(bundled_cache_dir());
        const Timing load = load_sw.elapsed();
        std::printf("lookup file load: wall %.1f ms, processor %.1f ms\n", load.wall * 1e3, load.cpu * 1e3);

        // Each pass gets the same text, decoded beforehand, so decoding is not part of the
        // engine's figure. An empty `enabled` means all groups. The number of finds is that of the
        // last pass.
        auto time_engine = [&](const std::optional<GroupSet>& enabled, const char* what) {
            Timing best;
            std::size_t finds = 0;
            for (int r = 0; r < repeat; ++r) {
                const Stopwatch sw;
                const auto result = engine.deidentify(text, enabled, std::nullopt);
                best.keep_fastest(sw.elapsed());
                finds = result.annotations ? result.annotations->size() : 0;
            }
            print_timing(what, best, size_mb,
                         ", " + std::to_string(finds) + " finds, fastest of " + std::to_string(repeat));
            return best;
        };
        const Timing engine_all = time_engine(std::nullopt, "engine, all groups");
        time_engine(GroupSet{"dates", "ages", "identifiers", "phone_numbers", "email_addresses", "urls"},
                    "engine, pattern groups");

        // A whole run: decode, anonymize, write the output and the log.
        const Stopwatch prep;
        // Done ahead of the timed runs; otherwise the first of them would also pay for creating
        // the engine.
        get_engine();
        warmup_engine();
        std::printf("shared engine creation and warm-up (per-user cache): %.1f ms\n", prep.elapsed().wall * 1e3);
        Settings settings;
        settings.input_file = input.string();
        settings.output_dir = (tmp.root / "out").string();
        settings.disabled_groups = GroupSet{};
        settings.keep_text = false;  // as the command line runs it
        Timing run_t;
        RunSplit run_split;
        long long replacements = 0;
        for (int r = 0; r < repeat; ++r) {
            // A new clock for each pass, since its total only grows. It is declared before the
            // hooks, which hold a reference to it, and has to outlive the run that calls them.
            PhaseClock phases;
            RunHooks hooks;
            hooks.on_progress = [&](RunPhase phase, int) { phases.enter(phase); };
            const Stopwatch run_sw;
            const RunResult run = MainController(settings).run(hooks);
            const Timing t = run_sw.elapsed();
            phases.stop();
            // Has to come before keep_fastest, which lowers run_t.cpu to this pass's time and
            // would make the test false. This way the split belongs to the pass whose processor
            // time is kept: 0.8 s with 0.6 s in the engine leaves 0.2 s for the rest.
            if (t.cpu < run_t.cpu) run_split = RunSplit{phases.engine(), t.cpu - phases.engine()};
            run_t.keep_fastest(t);
            replacements = run.stats.total();
        }
        print_timing("whole run (MainController, all groups)", run_t, size_mb,
                     ", " + std::to_string(replacements) + " replacements, fastest of " + std::to_string(repeat));
        std::printf("whole run, split by its phases (processor): engine %.3f s (%.1f ms per MB), outside the engine "
                    "%.3f s (%.1f ms per MB, %.0f%% of the engine's time)\n",
                    run_split.engine, run_split.engine * 1e3 / size_mb, run_split.rest,
                    run_split.rest * 1e3 / size_mb, 100.0 * run_split.rest / run_split.engine);
        if (!cli_line.empty()) std::printf("%s\n", cli_line.c_str());

        if (!peak_line.empty()) std::printf("%s\n", peak_line.c_str());

        if (!notes_dir.empty()) {
            // Asks for the size of the generated text, to keep the two comparable, but may
            // overshoot it, so the speeds below use its own size.
            const std::string real = realistic_text(notes_dir, utf8.size());
            const Text real_text = from_utf8(real);
            Timing best;
            for (int r = 0; r < repeat; ++r) {
                const Stopwatch sw;
                engine.deidentify(real_text, std::nullopt, std::nullopt);
                best.keep_fastest(sw.elapsed());
            }
            print_timing("realistic text: engine, all groups", best, static_cast<double>(real.size()) / 1e6,
                         ", fastest of " + std::to_string(repeat));
            const fs::path real_input = tmp.root / "realistisch.txt";
            {
                std::ofstream f(real_input, std::ios::binary);
                f << real;
            }
            // A copy with only the input changed: the groups, the output folder and keep_text stay
            // as in the runs above.
            Settings real_settings = settings;
            real_settings.input_file = real_input.string();
            // One pass only, without hooks, so this figure has neither a fastest-of-several nor a
            // split by phases.
            const Stopwatch real_sw;
            MainController(real_settings).run();
            print_timing("realistic text: whole run (MainController, all groups)", real_sw.elapsed(),
                         static_cast<double>(real.size()) / 1e6, "");
        }
        if (scaling) time_scaling(engine);

        // The floor.
        Timing floor_t;
        std::size_t words = 0;
        for (int r = 0; r < repeat; ++r) {
            const Stopwatch sw;
            // Opens and reads the file anew in every pass, so the floor includes the reading and
            // not just the counting.
            words = count_words(input.string());
            floor_t.keep_fastest(sw.elapsed());
        }
        print_timing("floor (read the file, count words)", floor_t, size_mb, ", " + std::to_string(words) + " words");

        // Divides by processor time, not wall time, and uses the generated text for all three
        // figures. The realistic and scaling parts do not enter into it.
        std::printf("throughput engine_mb_s=%.1f run_mb_s=%.1f floor_mb_s=%.1f\n", size_mb / engine_all.cpu,
                    size_mb / run_t.cpu, size_mb / floor_t.cpu);
    } catch (const std::exception& e) {
        // By now the objects of the block are gone, the temporary folder included. The status 1
        // tells a failed benchmark from a wrong command line, which gives 2.
        std::fprintf(stderr, "nimbrel-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
