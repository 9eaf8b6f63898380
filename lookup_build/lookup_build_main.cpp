// Compiles the word lists of data/lists/ into the engine's lookup file.
// Usage: nimbrel-lookup-build LISTS_DIR OUTPUT_FILE
#include <cstdio>
#include <exception>

#include "engine/lexicon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nimbrel-lookup-build LISTS_DIR OUTPUT_FILE\n");
        return 2;
    }
    try {
        const auto n = nimbrel::engine::build_lexicon_from_lists(argv[1], argv[2]);
        std::printf("lookup file: %zu entries\n", n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
