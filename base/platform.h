// The one module that talks to the operating system directly. Everything
// else uses the standard library and these functions, so that the rest of
// the system builds unchanged on Linux and on Windows.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace nimbrel::platform {

// ---- process, time and memory ------------------------------------------

// The folder of the running executable, empty when it cannot be told.
std::string executable_dir();

// The calendar time `t` in the local time zone.
std::tm local_time(std::time_t t);

// Processor time used by the whole process (all threads), in seconds.
double process_cpu_seconds();

// The most memory the process has held at once (peak resident set), in
// bytes; 0 when the platform cannot tell.
std::size_t peak_memory_bytes();

// The process's id, for names of temporary files.
unsigned long process_id();

// Sets the environment variable `name` of this process.
void set_environment(const std::string& name, const std::string& value);

// Asks the kernel to back the 2 MB-aligned part of a large buffer with huge
// pages. Large texts and the engine's per-call buffers are written once,
// front to back; with 4 KB pages the first touch of each page can cost more
// than the work done on it. Does nothing for small buffers or where the
// platform has no such hint.
void advise_huge_pages(const void* data, std::size_t bytes);

// ---- end of process, time and memory -----------------------------------

}  // namespace nimbrel::platform
