#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() { release(); }

bool FolderLock::take(const std::filesystem::path& dir, std::string& error) {
    release();
    // The folder itself is locked: no lock file to leave behind or to be planted.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "data folder " + dir.string() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        error = errno == EWOULDBLOCK ? "data folder " + dir.string() +
                                           " is in use by another game; close it, or give this one "
                                           "another folder with --data-dir"
                                     : "data folder " + dir.string() + " cannot be locked: " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
