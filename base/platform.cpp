#include "base/platform.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/error.h"

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#include <psapi.h>
#else
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace nimbrel::platform {

// ---- process, time and memory ------------------------------------------

std::string executable_dir() {
#ifdef _WIN32
    wchar_t buf[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    // A path that does not fit is cut off and reported with the full buffer size, so that case
    // counts as a failure too and gives an empty text.
    if (n == 0 || n >= std::size(buf)) return {};
    return std::filesystem::path(std::wstring(buf, n)).parent_path().string();
#else
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
#endif
}

std::tm local_time(std::time_t t) {
    // The reentrant variants below fill this local struct instead of the static one behind
    // std::localtime, so threads do not overwrite each other's result.
    std::tm out{};
#ifdef _WIN32
    localtime_s(&out, &t);
#else
    localtime_r(&t, &out);
#endif
    return out;
}

double process_cpu_seconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0.0;
    // FILETIME splits a 64-bit count of 100-nanosecond units into two halves; 30,000,000 units
    // times 1e-7 are 3 seconds.
    auto ticks = [](const FILETIME& f) {
        return (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
#else
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#endif
}

std::size_t peak_memory_bytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS pmc{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return 0;
    return pmc.PeakWorkingSetSize;
#else
    rusage ru{};
    if (getrusage(RUSAGE_SELF, &ru) != 0) return 0;
    return static_cast<std::size_t>(ru.ru_maxrss) * 1024;  // kilobytes on Linux
#endif
}

unsigned long process_id() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

void set_environment(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    // The final 1 lets setenv replace a value that is already set; with 0 the old one would stay.
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void advise_huge_pages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HUGE = std::uintptr_t(2) << 20;
    if (bytes < 2 * HUGE) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + HUGE - 1) & ~(HUGE - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(HUGE - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// The C library's heap is tuned and trimmed only where it is the heap in
// use: under AddressSanitizer every allocation goes to the sanitizer's own
// allocator, and trimming the library's unused arena from two runs at once
// races on its first set-up.
#if defined(__SANITIZE_ADDRESS__)
#define NIMBREL_LIBC_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBREL_LIBC_HEAP 0
#endif
#endif
#if !defined(NIMBREL_LIBC_HEAP) && defined(__GLIBC__)
#define NIMBREL_LIBC_HEAP 1
#endif
#ifndef NIMBREL_LIBC_HEAP
#define NIMBREL_LIBC_HEAP 0
#endif

void keep_freed_memory() {
#if NIMBREL_LIBC_HEAP
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)done;
#endif
}

void release_free_memory() {
#if NIMBREL_LIBC_HEAP
    malloc_trim(0);
#endif
}

// ---- end of process, time and memory -----------------------------------

// ---- terminal ----------------------------------------------------------

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

int stderr_columns() {
    winsize ws{};
    // A terminal can answer successfully with 0 columns, so that case falls back to 80 just as a
    // redirected stderr does.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

// ---- end of terminal ---------------------------------------------------

// ---- safe file reading and publishing ----------------------------------

namespace {

std::string errno_text(int err) { return std::strerror(err); }

// What a file that is not a regular file is, in the user's words.
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "een map";
    if (S_ISFIFO(mode)) return "een pijp";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "een apparaat";
    if (S_ISSOCK(mode)) return "een socket";
    return "een bijzonder bestand";
}

// Sole owner of a descriptor. Copying is forbidden because two owners would close the same number
// twice, the second time perhaps after it was given to another file.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now; returns the error of close(), 0 when it went well.
    int close() {
        if (fd_ < 0) return 0;
        const int r = ::close(fd_);
        // Cleared whatever close() returned, since Linux frees the number even on an error. The
        // destructor then does nothing after an explicit close.
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all of `bytes`; returns 0 or the error.
int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write() may take only part: if 4,096 of 10,000 bytes are accepted, the next round offers
        // the remaining 5,904. An interrupted call has written nothing and is repeated with the
        // same range.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A name for a temporary sibling of `path`: same folder, hidden, unlikely to
// be taken; creation with O_EXCL settles the rest.
std::string temp_sibling(const std::string& path) {
    // One generator per thread, so concurrent callers need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}() ^ (std::uint64_t(::getpid()) << 32)};
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char suffix[40];
    // For "out/a.txt" the result is "out/.a.txt.tmp-", the process id, a dash and 16 hex digits.
    // The suffix takes at most 5 + 11 + 1 + 16 characters plus the terminator, 34 of the 40.
    // Staying in the same folder matters because neither link() nor rename() works across file
    // systems.
    std::snprintf(suffix, sizeof suffix, ".tmp-%d-%016llx", static_cast<int>(::getpid()),
                  static_cast<unsigned long long>(rng()));
    return dir + "." + name + suffix;
}

// Creates a fresh temporary sibling of `path`, writes `bytes` (or, when
// `from_fd` is given, the contents of that file) and flushes it to disk.
// Returns its name, or an empty text with `reason` set; nothing remains
// after a failure.
std::string write_temp_sibling(const std::string& path, std::string_view bytes, int from_fd, mode_t mode,
                               std::string& reason) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tmp = temp_sibling(path);
        Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd.ok()) {
            // A taken name only leads to a new draw; any other error ends the attempts, as a
            // different name would not cure it.
            if (errno == EEXIST) continue;
            reason = errno_text(errno);
            return {};
        }
        int err = 0;
        if (from_fd < 0) {
            err = write_all(fd.get(), bytes.data(), bytes.size());
        } else {
            char buf[1 << 16];
            for (;;) {
                const ssize_t n = ::read(from_fd, buf, sizeof buf);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    err = errno;
                    break;
                }
                if (n == 0) break;
                if ((err = write_all(fd.get(), buf, static_cast<std::size_t>(n))) != 0) break;
            }
        }
        // The flush comes before the name is returned, so a caller's link or rename does not
        // expose contents that are still on their way to disk.
        if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
        // Closes in every case, but the result of close() counts only when nothing failed earlier,
        // so the first error is the one reported.
        if (const int c = fd.close(); err == 0) err = c;
        if (err != 0) {
            ::unlink(tmp.c_str());
            reason = errno_text(err);
            return {};
        }
        return tmp;
    }
    reason = errno_text(EEXIST);
    return {};
}

}  // namespace

ReadStatus read_regular_file(const std::string& path, std::uint64_t max_size,
                             const std::function<char*(std::size_t)>& buffer, std::string& reason) {
    // O_NONBLOCK: opening a pipe without a writer, or a device, must not
    // hang; the type check below refuses them before any read.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.ok()) {
        const int err = errno;
        reason = errno_text(err);
        if (err == ENOENT) return ReadStatus::NotFound;
        // On Linux, opening a socket by its path fails with ENXIO, so a socket is recognised here
        // and does not reach the type check below.
        if (err == ENXIO) {
            reason = "een socket";
            return ReadStatus::NotRegular;
        }
        return ReadStatus::Failed;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so type and size belong to the very file
    // that is read, even if the name is given to another file meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        reason = errno_text(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = kind_of(st.st_mode);
        return ReadStatus::NotRegular;
    }
    // Tested before the buffer is requested, so an oversized file costs no memory. A file of
    // exactly max_size bytes is accepted.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > max_size) {
        reason = std::to_string(static_cast<long long>(st.st_size)) + " bytes";
        return ReadStatus::TooLarge;
    }
    // A regular file never blocks; reads go back to the ordinary mode.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    const auto size = static_cast<std::size_t>(st.st_size);
    // Called once with the exact size, and only after the checks above have passed; it must return
    // room for that many bytes. An empty file asks for 0 and skips the loop.
    char* out = buffer(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd.get(), out + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errno_text(errno);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != size) {
        // The file shrank while it was read: a writer is at work on it.
        reason = "het bestand veranderde tijdens het lezen";
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

ReadStatus read_regular_file(const std::string& path, std::uint64_t max_size, std::string& bytes,
                             std::string& reason) {
    return read_regular_file(
        path, max_size,
        [&](std::size_t size) {
            // The text gets its full size before its address is handed out, so the pointer stays
            // valid during the read. After a failure halfway it holds partly filled contents; only
            // Ok makes it usable.
            bytes.assign(size, '\0');
            return bytes.data();
        },
        reason);
}

namespace {

// Gives the finished temporary file `tmp` the name `path` when nothing has
// that name, whatever it is: a file, a folder, a link (which is not
// followed). After Created, `tmp` is gone; otherwise it is left as it is.
PublishStatus link_no_replace(const std::string& tmp, const std::string& path, std::string& reason) {
    // link() creates the name in one step and fails if it is taken, so of two processes publishing
    // the same path only one gets Created. A plain rename() would silently replace the other's
    // file.
    if (::link(tmp.c_str(), path.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return PublishStatus::Created;
    }
    const int err = errno;
    if (err == EEXIST) return PublishStatus::Exists;
    if (err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == EXDEV) {
        // A file system without hard links: the atomic rename that refuses
        // to replace.
        if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
            return PublishStatus::Created;
        if (errno == EEXIST) return PublishStatus::Exists;
        reason = errno_text(errno);
        return PublishStatus::Failed;
    }
    reason = errno_text(err);
    return PublishStatus::Failed;
}

}  // namespace

PublishStatus publish_new_file(const std::string& path, std::string_view bytes, std::string& reason) {
    // Checked first, so that a taken name costs no temporary file; the final
    // step below decides for certain.
    struct stat st {};
    // lstat() also sees a link whose target is gone as a taken name, in agreement with link()
    // later; stat() would report it as missing.
    if (::lstat(path.c_str(), &st) == 0) return PublishStatus::Exists;

    const std::string tmp = write_temp_sibling(path, bytes, -1, 0666, reason);
    if (tmp.empty()) return PublishStatus::Failed;

    const PublishStatus status = link_no_replace(tmp, path, reason);
    // link_no_replace leaves the temporary file in place unless it returns Created, so removing it
    // falls to this function.
    if (status != PublishStatus::Created) ::unlink(tmp.c_str());
    return status;
}

bool copy_file_replacing(const std::string& from, const std::string& path, std::string& reason) {
    // Opened with the same precautions as in read_regular_file, but without a size limit: the copy
    // runs until end of file.
    Fd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in.ok()) {
        reason = errno_text(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        reason = errno_text(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = std::string("geen gewoon bestand maar ") + kind_of(st.st_mode);
        return false;
    }
    const int flags = ::fcntl(in.get(), F_GETFL);
    if (flags >= 0) ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK);
    const std::string tmp = write_temp_sibling(path, {}, in.get(), 0644, reason);
    if (tmp.empty()) return false;
    // rename() swaps the file in atomically, so a reader of path finds the old contents or the
    // complete new ones. If path is a symbolic link, the link itself is replaced and not its
    // target.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        reason = errno_text(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}


// ---- staged output files ----------------------------------------------------

StagedFile::StagedFile(const std::string& dir, const std::string& hint) : dir_(dir) {
    // Joins without doubling the slash: "out" and "out/" with hint "a" both give "out/a". An empty
    // dir leaves the bare hint, which means the current folder.
    const std::string base = dir.empty() || dir.back() == '/' ? dir + hint : dir + "/" + hint;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::string tmp = temp_sibling(base);
        fd_ = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            // Recorded only after this object has created the file, so the destructor cannot
            // remove a file that belongs to someone else.
            temp_path_ = tmp;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0)
        throw Error("Het uitvoerbestand kan niet worden aangemaakt in de map " + dir + " (" + errno_text(errno) + ")");
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    // temp_path_ stays filled until publish returns Created, so an output that was abandoned or
    // could not be published disappears with its object.
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
}

void StagedFile::write(std::string_view bytes) {
    // The first attempt to publish closes the descriptor whether or not it succeeds, so from then
    // on nothing can be added.
    if (fd_ < 0 || flushed_) throw Error("Het uitvoerbestand is al afgesloten: " + temp_path_);
    // The user knows the folder, not the hidden file's name.
    if (const int err = write_all(fd_, bytes.data(), bytes.size()); err != 0)
        throw Error("Het uitvoerbestand kan niet worden aangemaakt in de map " + dir_ + " (" + errno_text(err) + ")");
}

PublishStatus StagedFile::publish(const std::string& path, std::string& reason) {
    if (temp_path_.empty()) {
        reason = "het bestand heeft al een naam";
        return PublishStatus::Failed;
    }
    // Flushing and closing succeed at most once. After Exists or a failed link the finished file
    // is kept, so publish can be called again with another path. After a failed flush the
    // descriptor is gone and a new attempt fails as well.
    if (!flushed_) {
        // On disk before it has a name, so that a crash never leaves a
        // short file under the final name.
        int err = ::fsync(fd_) != 0 ? errno : 0;
        const int fd = fd_;
        // Cleared before the close, so the destructor does not close the same number again.
        fd_ = -1;
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err != 0) {
            reason = errno_text(err);
            return PublishStatus::Failed;
        }
        flushed_ = true;
    }
    const PublishStatus status = link_no_replace(temp_path_, path, reason);
    // Gives up ownership: the file now lives under its final name and the destructor must leave it
    // alone.
    if (status == PublishStatus::Created) temp_path_.clear();
    return status;
}

namespace {

// Keeps the trailing slash, so "/a.txt" gives "/" and not an empty text; "out/a.txt" gives "out/",
// and a bare name gives ".".
std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// file_ is built from path_, so path_ must be declared before it in the class. The temporary file
// is created in the target's own folder.
NewFile::NewFile(std::string path) : path_(std::move(path)), file_(folder_of(path_), name_of(path_)) {}

void NewFile::flush_buffer() {
    file_.write(buffer_);
    buffer_.clear();
}

void NewFile::write(std::string_view bytes) {
    if (committed_) throw Error("Het bestand is al afgesloten: " + path_);
    buffer_.append(bytes);
    // Pieces gather until 1 MiB is reached, so many short writes cost few system calls. What
    // remains at the end goes out in commit().
    if (buffer_.size() >= (1u << 20)) flush_buffer();
}

void NewFile::commit() {
    // The rest must go out before publish closes the descriptor. A second commit after a
    // successful one throws here, because StagedFile refuses writes once flushed. Without any
    // commit, path_ never comes into being.
    flush_buffer();
    std::string why;
    switch (file_.publish(path_, why)) {
        case PublishStatus::Created:
            committed_ = true;
            return;
        case PublishStatus::Exists:
            throw Error("Het bestand bestaat al en wordt niet vervangen: " + path_);
        case PublishStatus::Failed:
            break;
    }
    throw Error("Het bestand kan niet worden aangemaakt: " + path_ + " (" + why + ")");
}

ChildRun run_child(const std::vector<std::string>& argv) {
    ChildRun result;
    if (argv.empty()) return result;
    std::vector<char*> args;
    // The pointers borrow the characters of argv, which outlives the spawn call; the list must end
    // with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // argv[0] must be a path to the program, as posix_spawn does not search PATH. The child
    // receives this process's environment.
    if (::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return result;
    int status = 0;
    rusage ru{};
    // wait4() returns the usage of this one child, where getrusage(RUSAGE_CHILDREN) would mix in
    // children that ended before. An interrupted wait is repeated.
    while (::wait4(pid, &status, 0, &ru) < 0)
        if (errno != EINTR) return result;
    // A child ended by a signal has no exit code, so exit_code keeps its initial value while the
    // memory and time figures are still filled in.
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    result.peak_memory_bytes = static_cast<std::size_t>(ru.ru_maxrss) * 1024;  // kilobytes on Linux
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    result.cpu_seconds = secs(ru.ru_utime) + secs(ru.ru_stime);
    return result;
}

// ---- end of staged output files ---------------------------------------------

}  // namespace nimbrel::platform
