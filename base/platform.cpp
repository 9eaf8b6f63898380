#include "base/platform.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#endif

namespace nimbrel::platform {

// ---- process, time and memory ------------------------------------------

std::string executable_dir() {
#ifdef _WIN32
    wchar_t buf[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    if (n == 0 || n >= std::size(buf)) return {};
    return std::filesystem::path(std::wstring(buf, n)).parent_path().string();
#else
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
#endif
}

std::tm local_time(std::time_t t) {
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

// ---- end of process, time and memory -----------------------------------

// ---- Batch output files -------------------------------------------------

namespace {

std::string reason(int err) { return std::strerror(err); }

}  // namespace

NewFile::NewFile(std::string path) : path_(std::move(path)) {
    const auto slash = path_.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    std::string templ = dir + "." + name + ".tmp-XXXXXX";
    fd_ = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd_ < 0) throw Error("Het bestand kan niet worden aangemaakt: " + path_ + " (" + reason(errno) + ")");
    temp_path_ = templ;
}

NewFile::~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
}

void NewFile::flush_buffer() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error("Het bestand kan niet worden geschreven: " + path_ + " (" + reason(errno) + ")");
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void NewFile::write(std::string_view bytes) {
    if (committed_) throw Error("Het bestand is al afgesloten: " + path_);
    buffer_.append(bytes);
    if (buffer_.size() >= (1u << 20)) flush_buffer();
}

void NewFile::commit() {
    flush_buffer();
    if (::fsync(fd_) != 0)
        throw Error("Het bestand kan niet worden geschreven: " + path_ + " (" + reason(errno) + ")");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw Error("Het bestand kan niet worden geschreven: " + path_ + " (" + reason(errno) + ")");
    // The final name is given only when nothing, not even a link, has it.
    int rc = ::renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that rename: a hard link refuses an existing name too.
        rc = ::link(temp_path_.c_str(), path_.c_str());
        if (rc == 0) ::unlink(temp_path_.c_str());
    }
    if (rc != 0) {
        const int err = errno;
        if (err == EEXIST) throw Error("Het bestand bestaat al en wordt niet vervangen: " + path_);
        throw Error("Het bestand kan niet worden aangemaakt: " + path_ + " (" + reason(err) + ")");
    }
    committed_ = true;
}

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

int stderr_columns() {
    winsize ws{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

// ---- end of batch output files ------------------------------------------

}  // namespace nimbrel::platform
