// Batch outputs are written whole or not at all, and never replace a file
// or follow a link that already has their name.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "base/platform.h"
#include "support/test_support.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace fs = std::filesystem;

namespace {

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(NewFile, AppearsWholeOnlyAtCommit) {
    TempDir dir;
    const std::string path = (dir.path() / "uit.jsonl").string();
    {
        platform::NewFile f(path);
        f.write("een\n");
        f.write(std::string(3 << 20, 'x'));  // past the buffer
        EXPECT_FALSE(fs::exists(path));
        f.commit();
    }
    EXPECT_EQ(fs::file_size(path), 4u + (3u << 20));
    {
        platform::NewFile f((dir.path() / "afgebroken.txt").string());
        f.write("half");
    }
    EXPECT_EQ(entries(dir.path()), 1u);  // no temporary file stays behind
}

TEST(NewFile, NeverReplacesAFileOrFollowsALink) {
    TempDir dir;
    const std::string target = dir.write("doel.txt", "blijft");
    const std::string existing = dir.write("bestaat.txt", "oud");
    const fs::path link = dir.path() / "link.txt";
    fs::create_symlink(target, link);
    for (const std::string& path : {existing, link.string()}) {
        platform::NewFile f(path);
        f.write("nieuw");
        EXPECT_THROW(f.commit(), Error) << path;
    }
    EXPECT_EQ(read_bytes(target), "blijft");
    EXPECT_EQ(read_bytes(existing), "oud");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(entries(dir.path()), 3u);
    EXPECT_THROW(platform::NewFile((dir.path() / "geen_map" / "x.txt").string()), Error);
}
