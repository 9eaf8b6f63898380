// A run in pieces: where a long text is cut, that the pieces decode to the
// text in every encoding, that a run in pieces writes what a run over the
// whole text writes, and that a failure or a cancel between pieces leaves
// no file behind.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "anonymizer/core.h"
#include "anonymizer/text_io.h"
#include "base/error.h"
#include "controller/main_controller.h"
#include "support/test_support.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

// Code points become UTF-16 units, low byte first, behind the mark FF FE. With the mark in front
// the encoding is declared by the bytes and need not be guessed from their zeros.
std::string utf16le(const Text& t) {
    std::string out = "\xFF\xFE";
    auto unit = [&](char32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    for (char32_t c : t) {
        if (c < 0x10000) {
            unit(c);
        } else {
            // A character above U+FFFF takes two units, ten bits in each. U+1F4C1 less 0x10000 is
            // 0xF4C1: the upper bits give 0x3D, so D83D, the lower ten give 0xC1, so DCC1. The
            // bytes written are 3D D8 C1 DC.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// The encoding is detected over all the bytes before the first piece is taken. The loop ends when
// next() returns false; `piece` is reused, so each result is copied into the list.
std::vector<Text> all_pieces(const std::string& bytes, std::size_t piece_chars) {
    TextPieces pieces(bytes, detect_encoding(bytes, "test"), piece_chars);
    std::vector<Text> out;
    Text piece;
    while (pieces.next(piece)) out.push_back(piece);
    return out;
}

Text joined(const std::vector<Text>& pieces) {
    Text all;
    for (const auto& p : pieces) all += p;
    return all;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

// Each window stands for a full buffer, and piece_cut returns how many of its characters belong to
// the piece. In the first case the window has 19 characters and the blank line ends at 14, so the
// cut is 14. In the third the blank line ends at 3 of 20, too early, and the last line end at 15
// wins. A CR as the last character may have its LF in the next window, so it does not count as a
// line end. Without any white space the whole window is the piece.
TEST(PieceCut, PrefersABlankLineThenALineEndThenWhiteSpace) {
    struct Case {
        const char* name;
        Text window;
        Text first;  // the piece before the cut
    };
    const std::vector<Case> cases = {
        {"blank line in the second half", U"aaaa\nbbbb cc\n\ndd ee", U"aaaa\nbbbb cc\n\n"},
        {"blank line of spaces and CRLF", U"aaaa bbbb\r\n \t\r\ncc dd ee", U"aaaa bbbb\r\n \t\r\n"},
        {"blank line too early: last line end", U"a\n\nbbbbbbbb cc\ndd ee", U"a\n\nbbbbbbbb cc\n"},
        {"CRLF at the end stays whole", U"aaaa bbbb cc dd\r\nee", U"aaaa bbbb cc dd\r\n"},
        {"CR just before the end is not cut from its LF", U"aaaaaaaa bbbb\r", U"aaaaaaaa "},
        {"one long line: last white space", U"aaaa bbbb cccc dddd", U"aaaa bbbb cccc "},
        {"white space only early", U"aa bbbbbbbbbbbbbbbbbbbbbb", U"aa "},
        {"no white space at all", U"aaaaaaaaaa", U"aaaaaaaaaa"},
    };
    for (const auto& c : cases) {
        const std::size_t cut = piece_cut(c.window);
        EXPECT_EQ(to_utf8(c.window.substr(0, cut)), to_utf8(c.first)) << c.name;
    }
}

TEST(TextPieces, PiecesMakeUpTheTextInEveryEncoding) {
    // Characters of one, two, three and four UTF-8 bytes and a surrogate
    // pair in UTF-16, so that block and piece ends fall inside them.
    const std::string line = "Pati\xC3\xABnt \xE2\x82\xAC" "5 \xF0\x9F\x93\x81 map\r\n";
    // There is no line end in this text, so cuts have to fall back on the blanks.
    const std::string prose = repeat("woord\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x81 ", 300);
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"lines", repeat(line, 200)},
        {"paragraphs", repeat(line + line + "\r\n", 80)},
        {"one long line", prose},
        {"no white space", repeat("\xC3\xAB\xF0\x9F\x93\x81x", 500)},
    };
    for (const auto& [name, utf8] : texts) {
        const Text whole = from_utf8(utf8);
        const std::vector<std::pair<const char*, std::string>> encodings = {
            {"utf8", utf8},
            {"utf8 mark", "\xEF\xBB\xBF" + utf8},
            {"utf16le", utf16le(whole)},
        };
        for (const auto& [enc, bytes] : encodings) {
            // 7 is shorter than one 18-character line and forces cuts inside it; 1000000 is longer
            // than each of the texts.
            for (std::size_t size : {7u, 64u, 333u, 1000000u}) {
                const auto pieces = all_pieces(bytes, size);
                // `whole` is decoded from the bytes without a mark, so this also shows that a mark
                // does not end up in the first piece.
                EXPECT_EQ(joined(pieces), whole) << name << " " << enc << " " << size;
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    const Text& p = pieces[i];
                    // ASSERT and not EXPECT: back() below must not be called on an empty piece.
                    ASSERT_FALSE(p.empty());
                    EXPECT_LE(p.size(), size) << name << " " << enc;
                    // Never a CR parted from its LF.
                    if (i + 1 < pieces.size()) {
                        EXPECT_FALSE(p.back() == U'\r' && pieces[i + 1][0] == U'\n');
                    }
                }
                if (size == 1000000u) {
                    EXPECT_EQ(pieces.size(), 1u);
                }
            }
        }
    }
}

TEST(TextPieces, DetectionIsThatOfTheWholeDecoding) {
    // Windows-1252 and ISO-8859-1 are chosen over all bytes, as before.
    const std::string w1252 = repeat("caf\xE9 \x80 ", 2000);
    // E9 followed by a blank is not valid UTF-8, and 80 is the euro sign in Windows-1252, so that
    // encoding is chosen.
    EXPECT_EQ(joined(all_pieces(w1252, 100)), decode_text_smart(w1252, "t"));
    // 81 has no character in Windows-1252, which leaves ISO-8859-1.
    const std::string latin1 = repeat("a\x81 ", 2000);
    EXPECT_EQ(joined(all_pieces(latin1, 100)), decode_text_smart(latin1, "t"));
    // A flaw far behind the mark is still found before anything is decoded.
    EXPECT_THROW(detect_encoding("\xEF\xBB\xBF" + repeat("tekst ", 50000) + "\xFF", "t"), Error);
}

namespace {

// Runs with the real engine, every group on.
struct PieceRun : ::testing::Test {
    ScopedLocalAppData appdata;
    TempDir dir;
    void SetUp() override { reset_engine_for_testing(); }

    // `out` names both the input file and the output folder, so runs within one test need
    // different values to stay apart.
    RunResult run(const std::string& bytes, std::size_t piece_chars, const std::string& out) {
        Settings s;
        s.input_file = dir.write("in-" + out + ".txt", bytes);
        s.output_dir = (dir.path() / out).string();
        s.disabled_groups = GroupSet{};
        s.piece_chars = piece_chars;
        return MainController(s).run();
    }
};

}  // namespace

// The opening is 58 characters, so with pieces of 300 the full name falls in the first piece only.
// The paragraphs case has 58 + 30 * 105 = 3208 characters and so needs at least eleven pieces.
// What the first piece taught about the name has to carry over to the later ones, or the outputs
// differ.
TEST_F(PieceRun, PiecesGiveTheOutputOfTheWholeText) {
    // The full name stands early, the bare surname and given name only in
    // later pieces; numbers continue from piece to piece.
    const std::string opening = "Verwijzing van dr. Ortwin Vlasbloem, huisarts te Zwolle.\n\n";
    const std::string para =
        "Vlasbloem zag mevrouw op 12 maart 2021; zij is bereikbaar op 06-12345678.\n"
        "Controle volgt, aldus Ortwin.\n\n";
    const std::string lines = "Vlasbloem belde op 4 mei 2020 over de uitslag.\n";
    const std::string crlf = "Vlasbloem belde op 4 mei 2020 over de uitslag.\r\n";
    const std::string long_line = repeat("Vandaag gebeld met Vlasbloem over 0612345678 en de pijn. ", 40) + "\n";
    const std::string accented = "Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 vu \xE2\x82\xAC 5, Vlasbloem \xF0\x9F\x93\x81.\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"blank lines", opening + repeat(para, 30)},
        {"only line ends", opening + repeat(lines, 60)},
        {"CRLF line ends", opening + repeat(crlf, 60)},
        {"one huge line", opening + long_line},
        {"multi-byte characters", opening + repeat(accented, 60)},
    };
    int k = 0;
    for (const auto& [name, text] : cases) {
        // A limit of 1048576 characters is far above each text, so this run takes it in one piece
        // and serves as the reference.
        const RunResult whole = run(text, 1u << 20, "heel" + std::to_string(k));
        const RunResult cut = run(text, 300, "stuk" + std::to_string(k));
        ++k;
        EXPECT_EQ(read_bytes(cut.output_path), read_bytes(whole.output_path)) << name;
        EXPECT_EQ(cut.text, whole.text) << name;
        EXPECT_EQ(cut.stats.total(), whole.stats.total()) << name;
        EXPECT_EQ(cut.stats.by_type, whole.stats.by_type) << name;
        // The surname alone, far from its first mention, is still found.
        EXPECT_EQ(U8(cut.text).find("Vlasbloem"), std::string::npos) << name;
    }
}

TEST_F(PieceRun, Utf16InputRunsInPiecesAndTheTextNeedNotBeKept) {
    const std::string text =
        "Consult bij mevrouw Hadewych Ysbrandij op 3 juni 2022 \xF0\x9F\x93\x81.\r\n\r\n" +
        repeat("Ysbrandij meldt minder klachten, tel. 020-5550123.\r\n", 40);
    // The reference differs in both encoding and piece size, so the equal bytes below also show
    // that the output does not follow the input's encoding.
    const RunResult from_utf8_run = run(text, 1u << 20, "utf8");
    Settings s;
    s.input_file = dir.write("utf16.txt", utf16le(from_utf8(text)));
    s.output_dir = (dir.path() / "utf16").string();
    s.disabled_groups = GroupSet{};
    s.piece_chars = 128;
    // Only the text in the result is dropped; the file and the statistics must stay the same.
    s.keep_text = false;
    const RunResult r = MainController(s).run();
    EXPECT_EQ(read_bytes(r.output_path), read_bytes(from_utf8_run.output_path));
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.stats.by_type, from_utf8_run.stats.by_type);
}

namespace {

// Tags one find per call and fails on the call `fail_at` (1-based).
struct FailingEngine : DeidEngine {
    // Mutable because deidentify is const, yet has to count its calls.
    mutable int calls = 0;
    int fail_at;
    explicit FailingEngine(int n) : fail_at(n) {}
    DeidentifyResult deidentify(const Text& text, const std::optional<GroupSet>&,
                                const std::optional<GroupSet>&) const override {
        // The count is raised before the comparison, so the first call is 1 and a `fail_at` of -1
        // is never reached.
        if (++calls == fail_at) throw Error("schijf vol");
        DeidentifyResult r;
        r.deidentified_text = text;
        // One find for each call makes the "datum" count equal to the number of pieces. The span 0
        // to 1 needs a piece of at least one character.
        r.annotations = std::vector<Annotation>{{0, 1, U"x", "datum", "dates"}};
        return r;
    }
};

}  // namespace

TEST(PieceRunFailure, FailureOrCancelBetweenPiecesLeavesNoFile) {
    ScopedLocalAppData appdata;
    TempDir dir;
    const std::string input = dir.write("lang.txt", repeat("Een regel tekst van de notitie.\n", 200));
    // Call 1 fails before any piece is done, calls 2 and 5 after earlier pieces have been handled.
    // The input has 200 * 32 = 6400 characters, at least 13 pieces of 500, so call 5 is reached.
    for (int fail_at : {1, 2, 5}) {
        reset_engine_for_testing();
        set_engine_factory_for_testing(
            [fail_at](const std::string&) { return std::make_unique<FailingEngine>(fail_at); });
        Settings s;
        s.input_file = input;
        s.output_dir = (dir.path() / ("uit" + std::to_string(fail_at))).string();
        s.piece_chars = 500;
        EXPECT_THROW(MainController(s).run(), Error) << fail_at;
        // The folder itself stays behind after a failure; only its contents must be gone.
        EXPECT_TRUE(fs::is_directory(s.output_dir));
        EXPECT_TRUE(fs::is_empty(s.output_dir)) << fail_at;  // not even the hidden file
    }

    // A cancel seen between pieces.
    reset_engine_for_testing();
    set_engine_factory_for_testing([](const std::string&) { return std::make_unique<FailingEngine>(-1); });
    Settings s;
    s.input_file = input;
    s.output_dir = (dir.path() / "geannuleerd").string();
    s.piece_chars = 500;
    std::atomic<bool> cancel{false};
    int engine_phases = 0;
    std::vector<int> percents;
    RunHooks hooks;
    hooks.cancel = &cancel;
    hooks.on_progress = [&](RunPhase p, int percent) {
        if (p != RunPhase::engine) return;
        percents.push_back(percent);
        // The flag is set from inside the third engine report, so the run is under way when it
        // sees the cancel.
        if (++engine_phases == 3) cancel = true;
    };
    EXPECT_THROW(MainController(s).run(hooks), RunCancelled);
    EXPECT_TRUE(fs::is_empty(s.output_dir));
    // Exactly three: no engine report may follow the one that set the flag.
    EXPECT_EQ(percents.size(), 3u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_GT(percents.back(), percents.front());

    // Without a failure the pieces' statistics are summed.
    cancel = false;
    s.output_dir = (dir.path() / "heel").string();
    const RunResult r = MainController(s).run();
    // At least 13 pieces with one find each; statistics of the last piece alone would give 1.
    EXPECT_GT(r.stats.get("datum"), 10);
    // The engine returns its text unchanged, so the pieces written one after another must equal
    // the input byte for byte.
    EXPECT_EQ(read_bytes(r.output_path), read_bytes(input));
    // The factory is global to the test program; left in place, it would hand this fake engine to
    // later tests.
    set_engine_factory_for_testing(nullptr);
    reset_engine_for_testing();
}
