// The shared engine, its cache folders and warm-up, statistics, Anonymizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "anonymizer/core.h"
#include "anonymizer/enums.h"
#include "base/error.h"
#include "anonymizer/text_io.h"
#include "engine/lexicon.h"
#include "support/test_support.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

// Records every call; replaces nothing, tags from a fixed list.
struct FakeEngine : DeidEngine {
    // deidentify is const in the interface, so what it records has to be mutable. There is no
    // lock: use this engine from one thread.
    mutable int calls = 0;
    mutable std::optional<GroupSet> last_enabled, last_disabled;
    std::string cache_path;
    DeidentifyResult deidentify(const Text& text, const std::optional<GroupSet>& enabled,
                                const std::optional<GroupSet>& disabled) const override {
        ++calls;
        last_enabled = enabled;
        last_disabled = disabled;
        DeidentifyResult r;
        // The brackets prove that a text came through this engine, and the single "datum" tag
        // gives the statistics a known total of 1.
        r.deidentified_text = U"[" + text + U"]";
        r.annotations = std::vector<Annotation>{{0, 1, U"x", "datum", "dates"}};
        return r;
    }
};

// Installs a factory that makes FakeEngines (or fails while `fail` is set).
struct FakeEngineScope {
    ScopedLocalAppData appdata;
    int made = 0;
    bool fail = false;
    // Not owned: the shared engine holds the object, so this pointer is valid only until
    // reset_engine_for_testing().
    FakeEngine* last = nullptr;
    FakeEngineScope() {
        // An engine left by an earlier test would be returned as it is, and the factory would not
        // be asked.
        reset_engine_for_testing();
        // The lambda keeps `this`, so the factory must not outlive the scope; the destructor
        // removes it. The failure is thrown before `made` goes up, so `made` counts finished
        // engines only.
        set_engine_factory_for_testing([this](const std::string& cache) -> std::unique_ptr<DeidEngine> {
            if (fail) throw Error("engine kapot");
            auto e = std::make_unique<FakeEngine>();
            e->cache_path = cache;
            last = e.get();
            ++made;
            return e;
        });
    }
    ~FakeEngineScope() {
        // Runs before the members are destroyed, so the engine is dropped while its temporary
        // cache folder still exists.
        set_engine_factory_for_testing(nullptr);
        reset_engine_for_testing();
    }
};

}  // namespace

TEST(FilterGroups, KeysAndLabelsInOrder) {
    // ASSERT, because the checks below index up to 8. The keys are the same words that the command
    // line takes after --disable.
    ASSERT_EQ(FILTER_GROUPS.size(), 9u);
    EXPECT_EQ(FILTER_GROUPS[0].key, "names");
    EXPECT_EQ(FILTER_GROUPS[0].label, "Namen (persoon/pati\xC3\xABnt)");
    EXPECT_EQ(FILTER_GROUPS[8].key, "urls");
    EXPECT_EQ(FILTER_GROUPS[8].label, "URL\xE2\x80\x99s / websites");
    EXPECT_EQ(static_cast<int>(administrative_unit::GEMEENTE), 3);
}

// T occurs twice and U once. The fourth annotation has an empty tag and is not counted, so the
// total is 3 and not 4. A result without annotations gives zero and does not fail.
TEST(ComputeStats, CountsTagsInFirstAppearanceOrder) {
    DeidentifyResult r;
    r.annotations = std::vector<Annotation>{{0, 1, U"a", "T", ""}, {1, 2, U"b", "U", ""},
                                            {2, 3, U"c", "T", ""}, {3, 4, U"d", "", ""}};
    const RunStats s = compute_stats(r);
    ASSERT_EQ(s.by_type.size(), 2u);
    EXPECT_EQ(s.by_type[0], (std::pair<std::string, long long>{"T", 2}));
    EXPECT_EQ(s.by_type[1], (std::pair<std::string, long long>{"U", 1}));
    EXPECT_EQ(s.total(), 3);

    EXPECT_EQ(compute_stats(DeidentifyResult{}).total(), 0);
    EXPECT_TRUE(compute_stats(DeidentifyResult{}).by_type.empty());
}

TEST(CacheDirs, PerUserFolderFollowsLocalAppDataOrHome) {
    {
        ScopedLocalAppData appdata;
        const fs::path dir = persistent_cache_dir();
        EXPECT_EQ(dir, appdata.dir().path() / "VelmoraQuarn" / "Nimbrel" / "engine_cache");
        EXPECT_TRUE(fs::is_directory(dir));
    }
    TempDir home;
    const char* old_home = std::getenv("HOME");
    // Copied at once, since the pointer from getenv may no longer be valid after setenv or
    // unsetenv changes the environment.
    const std::string saved = old_home ? old_home : "";
    const char* old_app = std::getenv("LOCALAPPDATA");
    const std::string saved_app = old_app ? old_app : "";
    unsetenv("LOCALAPPDATA");
    setenv("HOME", home.str().c_str(), 1);
    // Without LOCALAPPDATA the same folders are built under HOME, with AppData/Local put in
    // between.
    EXPECT_EQ(fs::path(persistent_cache_dir()),
              home.path() / "AppData" / "Local" / "VelmoraQuarn" / "Nimbrel" / "engine_cache");
    setenv("HOME", saved.c_str(), 1);
    if (old_app) setenv("LOCALAPPDATA", saved_app.c_str(), 1);
}

TEST(CacheDirs, SeedsOnlyAnEmptyFolder) {
    ScopedLocalAppData appdata;
    // The seed comes from the build; without it the copy tested below could not succeed for any
    // reason this test is about.
    const fs::path seed_file = fs::path(bundled_cache_dir()) / "cache" / engine::LEXICON_FILE_NAME;
    ASSERT_TRUE(fs::exists(seed_file)) << "the build makes the seed's lookup file";

    const fs::path user = ensure_cache_seeded();
    EXPECT_TRUE(fs::exists(user / "cache" / engine::LEXICON_FILE_NAME));

    // A folder holding anything is left alone.
    ScopedLocalAppData other;
    // The second scope now decides where the per-user folder is, so this is a new, empty folder
    // and not the one seeded above.
    const fs::path user2 = persistent_cache_dir();
    write_text_file((user2 / "unrelated.txt").string(), U"x");
    ensure_cache_seeded();
    // A single unrelated file is enough to stop the seeding: the folder as a whole must be empty,
    // not just its "cache" part.
    EXPECT_FALSE(fs::exists(user2 / "cache"));
}

// A failure is not remembered: both calls ask the factory again, and once it works the next call
// succeeds. From then on one instance is shared, made with the per-user cache path.
TEST(SharedEngine, SameInstanceAndRetryAfterFailure) {
    FakeEngineScope scope;
    scope.fail = true;
    EXPECT_THROW(get_engine(), Error);
    EXPECT_THROW(warmup_engine(), Error);
    EXPECT_EQ(scope.made, 0);

    scope.fail = false;
    DeidEngine& a = get_engine();
    DeidEngine& b = get_engine();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(scope.made, 1);
    EXPECT_EQ(scope.last->cache_path, persistent_cache_dir());
}

TEST(SharedEngine, WarmupRunsOnceWithAnEmptyDisabledSet) {
    FakeEngineScope scope;
    warmup_engine();
    ASSERT_NE(scope.last, nullptr);
    EXPECT_EQ(scope.last->calls, 1);
    // "Not given" and "an empty set" are different arguments: the warm-up passes no enabled set
    // and a disabled set without members.
    EXPECT_FALSE(scope.last->last_enabled.has_value());
    ASSERT_TRUE(scope.last->last_disabled.has_value());
    EXPECT_TRUE(scope.last->last_disabled->empty());
    // The second warm-up must not call the engine again, so the count stays at 1.
    warmup_engine();
    EXPECT_EQ(scope.last->calls, 1);
}

TEST(SharedEngine, UnusablePerUserLookupFileIsSeededAfresh) {
    // Whatever stands in the lookup file's place, the next start works again
    // and leaves a sound regular file there.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damages = {
        {"damaged", [](const fs::path& f) {
             std::string bytes = read_bytes(f);
             // XOR with a value other than zero always changes the byte, while the file keeps its
             // length, so a check of the size alone would not notice. The temporary stream on the
             // next line closes at the end of its statement, so the bytes are on disk before the
             // engine starts.
             bytes[bytes.size() / 2] ^= 0x5A;
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"half copied", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"a folder", [](const fs::path& f) {
             fs::remove(f);
             // The inner folder makes this one non-empty, so a plain remove would fail on it;
             // replacing it takes a recursive removal.
             fs::create_directories(f / "binnen");
         }},
        {"a link to a device", [](const fs::path& f) {
             fs::remove(f);
             // Reading through this link would never end, so the file must be judged by its kind
             // before its contents.
             fs::create_symlink("/dev/zero", f);
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        ScopedLocalAppData appdata;
        // Without this get_engine() could return an engine from before the damage and never look
        // at the file.
        reset_engine_for_testing();
        const fs::path file = fs::path(ensure_cache_seeded()) / "cache" / engine::LEXICON_FILE_NAME;
        damage(file);
        EXPECT_NO_THROW(get_engine());
        // symlink_status does not follow links, so a link that leads to a regular file would not
        // pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        // check_file returns the reason for a refusal; an empty string means that the file is
        // sound.
        EXPECT_EQ(engine::Lexicon::check_file(file.string()), "");
        reset_engine_for_testing();
    }
}

TEST(SharedEngine, CopyFromAnEarlierVersionGivesWayToTheNewSeed) {
    // A sound per-user copy of other word lists (seeded by an earlier version
    // of the program) is replaced when the program's own seed differs, so
    // that updated lists reach the user; a copy equal to the seed is kept.
    ScopedLocalAppData appdata;
    reset_engine_for_testing();
    const fs::path file = fs::path(ensure_cache_seeded()) / "cache" / engine::LEXICON_FILE_NAME;
    const std::string seed_bytes = read_bytes(file);
    // Goes through the real writer, so the file is sound and differs from the seed only in its
    // words. The two ASSERTs below confirm this, as otherwise the test would repeat the case of a
    // damaged file.
    engine::write_lexicon({{"oudelijst", 1u}}, file.string());
    ASSERT_EQ(engine::Lexicon::check_file(file.string()), "");
    ASSERT_NE(read_bytes(file), seed_bytes);
    ensure_cache_seeded();
    EXPECT_EQ(read_bytes(file), seed_bytes);

    // Comparing bytes would not reveal a needless rewrite with the same contents; the write time
    // does.
    const auto before = fs::last_write_time(file);
    ensure_cache_seeded();
    EXPECT_EQ(fs::last_write_time(file), before);
    reset_engine_for_testing();
}

TEST(CacheDirs, SeedingAtOnceLeavesOnlyWholeFiles) {
    // Starts that find the cache empty at the same moment all seed it; each
    // must find a whole lookup file afterwards, and no temporary file stays.
    for (int round = 0; round < 3; ++round) {
        ScopedLocalAppData appdata;
        // Starts with a text that is not empty, so a thread that never stores its result fails the
        // check. Each thread writes its own element of a vector that keeps its size, so no lock is
        // needed.
        std::vector<std::string> reasons(4, "(not run)");
        std::vector<std::thread> starts;
        for (std::size_t i = 0; i < reasons.size(); ++i)
            starts.emplace_back([&, i] {
                // An exception that leaves a thread's function ends the whole program; caught
                // here, it becomes a readable failure after the join.
                try {
                    const fs::path user = ensure_cache_seeded();
                    reasons[i] = engine::Lexicon::check_file(engine::lexicon_path_in(user.string()));
                } catch (const std::exception& e) {
                    reasons[i] = e.what();
                }
            });
        for (auto& t : starts) t.join();
        for (const auto& r : reasons) EXPECT_EQ(r, "");
        const fs::path cache = fs::path(persistent_cache_dir()) / "cache";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(cache)) names.push_back(e.path().filename().string());
        // The lookup file must be the one and only entry, so a temporary file fails the test under
        // whatever name it was left.
        EXPECT_EQ(names, std::vector<std::string>{engine::LEXICON_FILE_NAME});
    }
}

TEST(CacheDirs, WithoutAnyHomeTheSeedServesAndNothingIsCopied) {
    TempDir work;
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";
    const char* old_app = std::getenv("LOCALAPPDATA");
    const std::string saved_app = old_app ? old_app : "";
    const fs::path old_cwd = fs::current_path();
    unsetenv("HOME");
    unsetenv("LOCALAPPDATA");
    // An empty work folder as current folder: a cache path that came out relative, for want of a
    // home, would create something here, and the check for emptiness would show it.
    fs::current_path(work.path());

    EXPECT_EQ(ensure_cache_seeded(), bundled_cache_dir());
    EXPECT_THROW(persistent_cache_dir(), Error);
    reset_engine_for_testing();
    // The real engine must be able to run straight from the bundled seed when there is no per-user
    // folder.
    EXPECT_NO_THROW(get_engine());
    reset_engine_for_testing();
    EXPECT_TRUE(fs::is_empty(work.path()));

    // Leaves the temporary folder before `work` is destroyed, and gives later tests their current
    // folder back.
    fs::current_path(old_cwd);
    if (old_home) setenv("HOME", saved_home.c_str(), 1);
    if (old_app) setenv("LOCALAPPDATA", saved_app.c_str(), 1);
}

TEST(Anonymizer, HandsGroupsThroughAndAddsNothingWithoutLists) {
    FakeEngineScope scope;
    GroupSet all;
    for (const auto& g : FILTER_GROUPS) all.insert(std::string(g.key));
    const Anonymizer a(std::nullopt, all);
    const auto [text, stats] = a.anonymize(U"tekst");
    EXPECT_EQ(text, U"[tekst]");
    EXPECT_EQ(stats.get("datum"), 1);
    EXPECT_EQ(stats.total(), 1);
    EXPECT_FALSE(scope.last->last_enabled.has_value());
    // The set arrives exactly as given. By default, as shown below, the engine gets no disabled
    // set at all, which is not the same as an empty one.
    EXPECT_EQ(scope.last->last_disabled, all);

    const Anonymizer none;
    none.anonymize(U"x");
    EXPECT_FALSE(scope.last->last_disabled.has_value());
}

// The engine is fetched in the constructor, so a failure shows there and not at the first call of
// anonymize().
TEST(Anonymizer, EngineFailureSurfacesAtConstruction) {
    FakeEngineScope scope;
    scope.fail = true;
    EXPECT_THROW(Anonymizer(), Error);
}

TEST(Lexicon, RoundTripAndRefusals) {
    TempDir dir;
    const std::string path = (dir.path() / "x.lookup").string();
    engine::write_lexicon({{"jan", engine::LEX_FIRST_NAME}, {"den haag", engine::LEX_PLACE}}, path);
    const auto lx = engine::Lexicon::load(path);
    EXPECT_EQ(lx.lookup("jan"), engine::LEX_FIRST_NAME);
    // lookup_word takes the word as it stands in the text and ignores its case, so "JAN" finds the
    // key "jan".
    EXPECT_EQ(lx.lookup_word(U"JAN"), engine::LEX_FIRST_NAME);
    EXPECT_EQ(lx.lookup("den haag"), engine::LEX_PLACE);
    // Zero means that the key is not in the list.
    EXPECT_EQ(lx.lookup("piet"), 0u);

    std::string bytes = read_bytes(path);
    // One flipped bit anywhere is refused: in the stored checksum, the
    // counts, the entries, the slot table and the keys.
    std::vector<std::string> bad;
    for (std::size_t at : {std::size_t(24), std::size_t(32), std::size_t(50), bytes.size() / 2, bytes.size() - 2}) {
        std::string damaged = bytes;
        // Changes the lowest bit and nothing else, so the length stays right and the refusal has
        // to come from the contents.
        damaged[at] ^= 1;
        bad.push_back(damaged);
    }
    std::string other_version = bytes;
    other_version[8] = 99;
    bad.push_back(other_version);
    // Cut short by three bytes: the contents end before the sizes in the file say they should.
    bad.push_back(bytes.substr(0, bytes.size() - 3));
    for (const auto& b : bad) {
        dir.write("bad.lookup", b);
        EXPECT_THROW(engine::Lexicon::load((dir.path() / "bad.lookup").string()), engine::LexiconUnusable);
        // The same verdict in two forms: load() throws, while check_file() returns a reason and
        // lets the caller go on.
        EXPECT_FALSE(engine::Lexicon::check_file((dir.path() / "bad.lookup").string()).empty());
    }
    // Missing, a folder, devices: refused before anything is read.
    for (const std::string& p : {(dir.path() / "none.lookup").string(), dir.str(), std::string("/dev/zero"),
                                std::string("/dev/null")}) {
        EXPECT_THROW(engine::Lexicon::load(p), engine::LexiconUnusable) << p;
        EXPECT_FALSE(engine::Lexicon::check_file(p).empty()) << p;
    }
}
