// The one module that talks to the operating system directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbrel::platform {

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

// The peak resident memory of this process so far, in KiB.
long peak_memory_kib();

// ---- end of batch output files ------------------------------------------

}  // namespace nimbrel::platform
