// Helpers shared by the core's tests: temporary folders, a per-user cache
// folder that never touches the real one, and UTF-8/Text conversions.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "base/text.h"

namespace nimbrel::testing {

// A fresh temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes `bytes` to the file `name` below the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Points LOCALAPPDATA at a temporary folder for its lifetime and restores the
// previous value afterwards.
class ScopedLocalAppData {
public:
    ScopedLocalAppData();
    ~ScopedLocalAppData();
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    bool had_ = false;
    std::string old_;
};

// The exit status of a shell command (-1 when it did not exit normally) and
// what it wrote to standard output.
struct CommandResult {
    int status;
    std::string output;
};
CommandResult run_command(const std::string& command);

// `s` quoted for the shell.
std::string shell_quoted(const std::string& s);

// The keys of every filter group.
std::set<std::string> all_filter_groups();

inline Text T(const std::string& utf8) { return from_utf8(utf8); }
inline std::string U8(const Text& t) { return to_utf8(t); }

std::string read_bytes(const std::filesystem::path& p);

}  // namespace nimbrel::testing
