// Cases that need a process of their own: a child that gives up root (root reads and writes
// whatever the permissions say) or mounts a tiny disk, and reports what it saw.
#pragma once
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace reliability {

using Facts = std::map<std::string, std::string>;

// Runs `body` in a child process, which reports what it saw as key=value lines (a key given
// twice collects its values joined by "|"). A child that cannot set up its case reports "skip".
inline Facts inChild(const std::function<void(FILE*)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {{"skip", "no pipe"}};
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        FILE* out = ::fdopen(fds[1], "w");
        body(out);
        std::fclose(out);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    Facts facts;
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        std::string line = text.substr(at, nl - at);
        auto eq = line.find('=');
        std::string& value = facts[line.substr(0, eq)];
        value += (value.empty() ? "" : "|") + line.substr(eq + 1);
    }
    return facts;
}

// In the child: hands `dir` (and everything in it) to nobody and becomes nobody, so that
// permissions hold. False (with "skip" reported) when that cannot be done here.
inline bool giveUpRoot(FILE* out, const std::filesystem::path& dir) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0) return true;
    bool ok = ::chown(dir.c_str(), kNobody, kNobody) == 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        ok = ok && ::lchown(e.path().c_str(), kNobody, kNobody) == 0;
    if (!ok || ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        std::fprintf(out, "skip=cannot give up root here: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

// In the child: a memory file system of `size` (such as "64k") mounted over `dir` in a mount
// namespace of the child's own. False (with "skip" reported) when that cannot be done here.
inline bool smallDisk(FILE* out, const std::filesystem::path& dir, const char* size) {
    const std::string options = std::string("size=") + size;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        std::fprintf(out, "skip=cannot mount a small file system here: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace reliability
