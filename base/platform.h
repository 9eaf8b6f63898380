// The one module that talks to the operating system directly. Everything
// else uses the standard library and these functions, so that the rest of
// the system builds unchanged on Linux and on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// For the rest of the process, memory that a long run frees goes back to the
// heap rather than to the system, and blocks up to 32 MB come from the heap:
// a run that works piece by piece then reuses the pages of the piece before
// instead of faulting in fresh ones for every piece. Does nothing where the
// allocator has no such settings.
void keep_freed_memory();

// Gives the heap's free memory back to the system (after a run, so that a
// program that stays open does not hold it).
void release_free_memory();

// ---- end of process, time and memory -----------------------------------

// ---- terminal ----------------------------------------------------------

// Whether standard error is a terminal, and its width in columns (80 when
// unknown).
bool stderr_is_terminal();
int stderr_columns();

// ---- end of terminal ---------------------------------------------------

// ---- safe file reading and publishing ----------------------------------

// How a read of a regular file ended.
enum class ReadStatus {
    Ok,
    NotFound,    // nothing at the path
    NotRegular,  // a folder, a device, a pipe, a socket
    TooLarge,    // larger than the caller's limit
    Failed,      // any other error; `reason` says which
};

// Reads the whole regular file at `path` (UTF-8). The file is opened without
// blocking, so a pipe or a device never stalls the caller, and is checked to
// be a regular file of at most `max_size` bytes before a byte is read.
// `buffer(size)` is called once with the file's size and returns where the
// bytes go. `reason` receives the system's description of a failure.
ReadStatus read_regular_file(const std::string& path, std::uint64_t max_size,
                             const std::function<char*(std::size_t)>& buffer, std::string& reason);

// Convenience: the bytes into a string.
ReadStatus read_regular_file(const std::string& path, std::uint64_t max_size, std::string& bytes,
                             std::string& reason);

// How publishing a new file ended.
enum class PublishStatus {
    Created,  // the file holds `bytes` under its name
    Exists,   // something (a file, a folder, a link) has that name already; nothing written
    Failed,   // nothing under the name; `reason` says why
};

// Creates `path` holding exactly `bytes`, whole or not at all: the bytes go
// into a fresh temporary file in the same folder, which is flushed to disk
// and then given its final name without replacing anything that exists
// there. No symbolic link is ever followed for writing. On any failure the
// temporary file is removed.
PublishStatus publish_new_file(const std::string& path, std::string_view bytes, std::string& reason);

// Replaces (or creates) `path` with a copy of the regular file `from`, whole
// or not at all, through a temporary sibling and a rename. Used for the
// program's own cache, where replacing is wanted. Returns false with
// `reason` set on failure; the temporary file is then removed.
bool copy_file_replacing(const std::string& from, const std::string& path, std::string& reason);

// ---- staged output files ----------------------------------------------------

// An output file written piece by piece that gets its name only when it is
// whole. The bytes go into a hidden temporary file created exclusively in
// the folder (never through a link); publish() flushes it to disk and gives
// it a name that nothing has yet: a file, a folder or a link of that name is
// never replaced or written through. Until then, and when the object goes
// away unpublished (a failure, a cancel), the temporary file is removed.
class StagedFile {
public:
    // Creates the temporary file in folder `dir`; `hint` starts its name.
    // Throws Error, in Dutch, naming the folder and the system's reason.
    StagedFile(const std::string& dir, const std::string& hint);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Appends `bytes`; throws Error on failure (a full disk).
    void write(std::string_view bytes);
    // Gives the file the name `path`, which must lie in the same folder.
    // Exists: the name is taken and nothing changed, another name may be
    // tried. Failed: `reason` says why; the file stays unnamed. After
    // Created, the object holds nothing more.
    PublishStatus publish(const std::string& path, std::string& reason);
    // The temporary file's name, empty once published.
    const std::string& temp_path() const { return temp_path_; }

private:
    std::string dir_;
    std::string temp_path_;
    int fd_ = -1;
    bool flushed_ = false;
};

// A new file at `path` written whole or not at all, for the batch runner:
// a StagedFile in the path's folder with a write buffer; commit() gives it
// its final name, which must not exist yet (an existing file or link is
// never replaced). Without commit() the temporary file is removed. Errors
// are thrown as Error, in Dutch, naming the file.
class NewFile {
public:
    explicit NewFile(std::string path);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void write(std::string_view bytes);
    void commit();
    const std::string& path() const { return path_; }

private:
    void flush_buffer();
    std::string path_;
    StagedFile file_;
    std::string buffer_;
    bool committed_ = false;
};

// How a child process ended: its exit code (-1 when it did not exit
// normally or could not be started) and the most memory it held at once
// (peak resident set, bytes; 0 when the platform cannot tell).
struct ChildRun {
    int exit_code = -1;
    std::size_t peak_memory_bytes = 0;
    double cpu_seconds = 0;  // the child's processor time, user and system
};

// Runs the program `argv[0]` (a path) with the arguments after it, with this
// process's environment, and waits for it to end.
ChildRun run_child(const std::vector<std::string>& argv);

// ---- end of staged output files ---------------------------------------------

}  // namespace nimbrel::platform
