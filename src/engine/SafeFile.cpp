#include "SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string sysError(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool syncFolder(const fs::path& file) {
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

}  // namespace

bool SafeFile::read(const fs::path& path, std::size_t limit, std::string_view kind, std::string& out,
                    std::string& error, Links links, int* osError) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ELOOP && links == Links::Refuse) {
            error = "a link, not the file itself";
            return false;
        }
        if (osError) *osError = errno;
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        error = "file is " + std::to_string(st.st_size) + " bytes, far over any " + std::string(kind);
        ::close(fd);
        return false;
    }
    out.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            // The file may have grown since fstat; read on, still within the limit.
            if (out.size() > limit) break;
            out.resize(std::min(limit + 1, out.size() + 4096));
        }
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (osError) *osError = errno;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    if (got > limit) {
        error = "file is over " + std::to_string(limit) + " bytes, far over any " + std::string(kind);
        return false;
    }
    return true;
}

namespace {

// Temporary files of writers that died before renaming theirs (NAME.tmp-PID of a process that
// is gone). A live writer's file is left alone.
void removeLeftovers(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

}  // namespace

namespace {

// Writes `text` into a new file `tmp` (never through a link) and flushes it to the disk.
bool writeTemporary(const fs::path& tmp, const std::string& text, std::string& error) {
    ::unlink(tmp.c_str());  // our own left-over; O_NOFOLLOW below refuses a planted link
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = sysError("cannot create", tmp);
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            error = sysError("cannot write", tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    int syncErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        errno = synced ? errno : syncErrno;
        error = sysError("cannot flush", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Puts the present `path` in place as `bak`: a hard link where the file system has them, else
// a copy, each made under a temporary name and renamed over the old backup, so there is always
// one. False (the old backup kept) when neither could be made.
bool keepBackup(const fs::path& path, const fs::path& bak, const SafeFile::WriteOptions& options) {
    const fs::path tmp = withSuffix(bak, ".tmp-" + std::to_string(::getpid()));
    ::unlink(tmp.c_str());
    if (options.link(path.c_str(), tmp.c_str()) != 0) {
        std::string text, error;
        if (!SafeFile::read(path, std::string::npos / 2, "file", text, error, SafeFile::Links::Refuse) ||
            !writeTemporary(tmp, text, error))
            return false;
    }
    if (::rename(tmp.c_str(), bak.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool SafeFile::write(const fs::path& path, const std::string& text, std::string& error, const WriteOptions& options) {
    // A name of this process's own: two games running on one data folder must not write into
    // each other's temporary file (one would put the other's half-written file in place).
    const fs::path tmp = withSuffix(path, ".tmp-" + std::to_string(::getpid()));
    removeLeftovers(path);
    if (!writeTemporary(tmp, text, error)) return false;
    // Only a present NAME replaces the backup: after a corrupt NAME was moved aside, the
    // backup is the last good save until the new NAME is in place.
    if (options.backup && ::access(path.c_str(), F_OK) == 0) {
        const fs::path bak = withSuffix(path, ".bak");
        removeLeftovers(bak);
        keepBackup(path, bak, options);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = sysError("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    if (!syncFolder(path)) {
        error = sysError("cannot flush the folder of", path);
        return false;
    }
    return true;
}

std::filesystem::path SafeFile::asideName(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = file;
    aside += base;
    for (int i = 2; ::access(aside.c_str(), F_OK) == 0 && i < 1000; ++i) {
        aside = file;
        aside += base + "-" + std::to_string(i);
    }
    return aside;
}

}  // namespace eng
