#include "support/test_support.h"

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
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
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

std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace nimbrel::testing
