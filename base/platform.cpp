#include "base/platform.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "anonymizer/error.h"

namespace nimbrel::platform {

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

long peak_memory_kib() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// ---- end of batch output files ------------------------------------------

}  // namespace nimbrel::platform
