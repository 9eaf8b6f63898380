// What the fuzz targets share: a check that stops the run with a message
// when an invariant breaks, and a scratch folder per process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#define FUZZ_CHECK(cond)                                                                 \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

namespace nimbrel::fuzz {

// A folder of this process's own below the system's temporary folder,
// removed when the process ends.
inline const std::filesystem::path& scratch_root() {
    static const std::filesystem::path root = [] {
        std::random_device rd;
        const auto p = std::filesystem::temp_directory_path() /
                       ("nimbrel-fuzz-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_root(), ec);
        });
        return p;
    }();
    return root;
}

// The folder `name` below scratch_root(), empty.
inline std::filesystem::path fresh_dir(const std::string& name) {
    const auto p = scratch_root() / name;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace nimbrel::fuzz
