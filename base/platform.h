// The one module that talks to the operating system directly. Everything
// else uses the standard library and these functions, so that the rest of
// the system builds unchanged on Linux and on Windows.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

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

// ---- Batch output files -------------------------------------------------
// A minimal whole-or-nothing writer for the batch runner; the single-file
// run has a writer of its own, and the two are meant to become one.

// A new file written whole or not at all: the bytes go into a temporary
// sibling created exclusively (never through a link); commit() flushes it to
// disk and gives it its final name, which must not exist yet (an existing
// file or link is never replaced). Without commit() the temporary file is
// removed. Errors are thrown as Error, in Dutch, naming the file.
class NewFile {
public:
    explicit NewFile(std::string path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void write(std::string_view bytes);
    void commit();
    const std::string& path() const { return path_; }

private:
    void flush_buffer();
    std::string path_;
    std::string temp_path_;
    std::string buffer_;
    int fd_ = -1;
    bool committed_ = false;
};

// Whether standard error is a terminal, and its width in columns (80 when
// unknown).
bool stderr_is_terminal();
int stderr_columns();

// ---- end of batch output files ------------------------------------------

}  // namespace nimbrel::platform
