/*
 * Rounds a buffer inward to whole 2 MB blocks and passes that range to madvise.
 */
#include "anonymizer/memory.h"

#include <cstdint>
#include <sys/mman.h>

namespace nimbrel {

void advise_huge_pages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HUGE = std::uintptr_t(2) << 20;
    // From 4 MB up, at least one whole aligned block fits, wherever the buffer starts.
    if (bytes < 2 * HUGE) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + HUGE - 1) & ~(HUGE - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(HUGE - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace nimbrel
