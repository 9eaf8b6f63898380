/*
 * Gives tests throwaway folders on disk, a redirected LOCALAPPDATA and wrappers for shell commands
 * and files. A ScopedLocalAppData owns its own TempDir, so the folder the variable names lasts as
 * long as the object. The variable belongs to the whole process, so these objects must be nested,
 * the last made destroyed first.
 */
#include "support/test_support.h"

#include "anonymizer/enums.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace nimbrel::testing {

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("nimbrel-test-" + std::to_string(gen()));
        // create_directory returns false for a folder that already exists, so a name clash draws
        // another number instead of sharing that folder.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // A folder without owner rights could not be emptied, so they are added first. The error_code
    // overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    auto p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << bytes;
    return p.string();
}

ScopedLocalAppData::ScopedLocalAppData() {
    if (const char* v = std::getenv("LOCALAPPDATA")) {
        had_ = true;
        old_ = v;
    }
    setenv("LOCALAPPDATA", dir_.str().c_str(), 1);
}

ScopedLocalAppData::~ScopedLocalAppData() {
    if (had_) setenv("LOCALAPPDATA", old_.c_str(), 1);
    else unsetenv("LOCALAPPDATA");
}

CommandResult run_command(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int rc = pclose(pipe);
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, out};
}

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
        // added and the quoting reopened: a'b becomes 'a'\''b'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

std::set<std::string> all_filter_groups() {
    std::set<std::string> groups;
    for (const auto& g : FILTER_GROUPS) groups.insert(std::string(g.key));
    return groups;
}

std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace nimbrel::testing
