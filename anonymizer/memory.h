// Memory hints for large, short-lived buffers.
#pragma once

#include <cstddef>

namespace nimbrel {

// Asks the kernel to back the 2 MB-aligned part of a large buffer with huge
// pages. Large texts and the engine's per-call buffers are written once,
// front to back; with 4 KB pages the first touch of each page can cost more
// than the work done on it. Does nothing for small buffers or where the
// platform has no such hint.
void advise_huge_pages(const void* data, std::size_t bytes);

}  // namespace nimbrel
