// The one place where the program talks to the operating system directly.
// Everything else goes through the standard library or through these
// functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nimbrel::platform {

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

}  // namespace nimbrel::platform
