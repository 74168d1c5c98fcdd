#pragma once
#include <filesystem>
#include <string>

namespace eng {

/// An advisory lock on the data folder, held while one game plays on it, so that a second
/// game started on the same folder finds out instead of the two saving over each other. The
/// system lets it go when the process ends, however it ends.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    /// Takes the lock on `dir` (which must exist) without waiting; false with `error` saying
    /// why, in words for the player, when another game holds it or it cannot be taken.
    bool take(const std::filesystem::path& dir, std::string& error);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace eng
