// Saves that fail (a full disk, a file too large, a blocked temporary file) leave the previous
// file as it was, say so in one line, and succeed later once the disk has room again.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>

#include "Child.h"
#include "TempDir.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace {

using reliability::readAll;
using reliability::TempDir;
namespace fs = std::filesystem;

// Whether a temporary file of the store is left in `dir`.
bool anyTemporary(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("progress.json.tmp", 0) == 0) return true;
    return false;
}

// This process's temporary file name for the store.
std::string temporary() { return "progress.json.tmp-" + std::to_string(::getpid()); }

struct Saved {
    TempDir dir;
    fs::path file = dir / "progress.json";
    eng::Log log;
    eng::PrefStore prefs{log};
    std::string before;

    Saved() {
        log.capture();
        log.setEcho(eng::Log::Level::Off);
        prefs.open(file);
        prefs.setInt("Totalscore", 100);
        prefs.setString("UnloackedCharacters", "+0+1+2");
        EXPECT_TRUE(prefs.flush());
        before = readAll(file);
    }
    std::int32_t reread() const {
        eng::Log quiet;
        eng::PrefStore again(quiet);
        again.open(file);
        return again.getInt("Totalscore");
    }
};

TEST(StoreDisk, AFailingWriterKeepsThePreviousFileAndSaysSoOnce) {
    Saved s;
    int calls = 0;
    s.prefs.setWriteHook([&](const fs::path&, const std::string&) { return ++calls, false; });
    s.prefs.setInt("Totalscore", 250);
    EXPECT_FALSE(s.prefs.flush());
    EXPECT_FALSE(s.prefs.flush());  // the engine retries; a full disk stays full for a while
    const auto now = std::chrono::steady_clock::now();
    s.prefs.flushIfDue(now + std::chrono::seconds(5));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(s.log.errors(),
              std::vector<std::string>{"progress store not saved: write failed; the previous save is kept"});
    EXPECT_EQ(readAll(s.file), s.before);
    EXPECT_EQ(s.prefs.getInt("Totalscore"), 250) << "the game goes on with the new value";
    EXPECT_TRUE(s.prefs.dirty());

    s.prefs.setWriteHook(nullptr);
    s.prefs.flushIfDue(now + std::chrono::seconds(10));
    EXPECT_FALSE(s.prefs.dirty());
    EXPECT_TRUE(s.log.contains("progress store " + s.file.string() + " saved again"));
    EXPECT_EQ(s.reread(), 250);
}

// A real write(2) that fails part way through the file: the size limit makes it return EFBIG.
TEST(StoreDisk, AWriteCutShortByTheFileSizeLimitKeepsThePreviousFile) {
    Saved s;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    s.prefs.setString("UnloackedCharacters", std::string(64 * 1024, '+'));
    const bool saved = s.prefs.flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(s.log.errors(),
              std::vector<std::string>{"progress store not saved: cannot write " + s.file.string() + ".tmp-" +
                                       std::to_string(::getpid()) + ": File too large; the previous save is kept"});
    EXPECT_EQ(readAll(s.file), s.before);
    EXPECT_FALSE(anyTemporary(s.dir.path())) << "no half-written file left behind";
    EXPECT_TRUE(s.prefs.flush());
    EXPECT_EQ(s.reread(), 100);
}

TEST(StoreDisk, ATemporaryFileThatCannotBeCreatedKeepsThePreviousFile) {
    Saved s;
    fs::create_directories(s.dir / temporary() / "in-the-way");
    s.prefs.setInt("Totalscore", 300);
    EXPECT_FALSE(s.prefs.flush());
    EXPECT_EQ(s.log.errors(),
              std::vector<std::string>{"progress store not saved: cannot create " + s.file.string() + ".tmp-" +
                                       std::to_string(::getpid()) + ": Is a directory; the previous save is kept"});
    EXPECT_EQ(readAll(s.file), s.before);
    fs::remove_all(s.dir / temporary());
    EXPECT_TRUE(s.prefs.flush());
    EXPECT_EQ(s.reread(), 300);
}

using reliability::Facts;
using reliability::inChild;

// The store's life in the child: a first save, a save that cannot happen, the same save once the
// cause is gone. `block` and `unblock` make and undo the cause.
void saveThroughTrouble(FILE* out, const fs::path& dir, const std::function<void()>& block,
                        const std::function<void()>& unblock) {
    const fs::path file = dir / "progress.json";
    eng::Log log;
    log.capture();
    log.setEcho(eng::Log::Level::Off);
    eng::PrefStore prefs(log);
    prefs.open(file);
    prefs.setInt("Totalscore", 100);
    std::fprintf(out, "first=%d\n", prefs.flush());
    const std::string before = readAll(file);
    block();
    prefs.setInt("Totalscore", 200);
    prefs.setString("UnloackedCharacters", std::string(8192, '+'));
    std::fprintf(out, "blocked=%d\n", prefs.flush());
    std::fprintf(out, "again=%d\n", prefs.flush());
    std::fprintf(out, "intact=%d\n", readAll(file) == before);
    std::fprintf(out, "tmp=%d\n", anyTemporary(dir));
    // The temporary file is named after the child; the parent expects "PID" in its place.
    for (std::string e : log.errors()) {
        const std::string pid = ".tmp-" + std::to_string(::getpid());
        if (auto at = e.find(pid); at != std::string::npos) e.replace(at, pid.size(), ".tmp-PID");
        std::fprintf(out, "error=%s\n", e.c_str());
    }
    unblock();
    std::fprintf(out, "unblocked=%d\n", prefs.flush());
    eng::PrefStore reread(log);
    reread.open(file);
    std::fprintf(out, "reread=%d\n", reread.getInt("Totalscore"));
}

Facts expected(const std::string& why) {
    return {{"first", "1"},     {"blocked", "0"},
            {"again", "0"},     {"intact", "1"},
            {"tmp", "0"},       {"error", "progress store not saved: " + why + "; the previous save is kept"},
            {"unblocked", "1"}, {"reread", "200"}};
}

// A really full disk: a 64 KiB memory file system mounted in a private mount namespace.
TEST(StoreDisk, AFullDiskKeepsThePreviousFileUntilThereIsRoomAgain) {
    TempDir dir;
    const fs::path d = dir.path();
    Facts facts = inChild([&](FILE* out) {
        if (!reliability::smallDisk(out, d, "64k")) return;
        auto fill = [&] {
            int fd = ::open((d / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            static char block[4096];
            while (::write(fd, block, sizeof block) > 0) {
            }
            ::close(fd);
        };
        saveThroughTrouble(out, d, fill, [&] { fs::remove(d / "filler"); });
    });
    if (facts.count("skip")) GTEST_SKIP() << facts["skip"];
    EXPECT_EQ(facts, expected("cannot write " + (d / "progress.json.tmp-PID").string() + ": No space left on device"));
}

// Root ignores folder permissions, so the child gives up root first.
TEST(StoreDisk, AReadOnlyFolderKeepsThePreviousFileUntilItIsWritableAgain) {
    TempDir dir;
    const fs::path d = dir.path();
    Facts facts = inChild([&](FILE* out) {
        if (!reliability::giveUpRoot(out, d)) return;
        saveThroughTrouble(
            out, d, [&] { ::chmod(d.c_str(), 0500); }, [&] { ::chmod(d.c_str(), 0700); });
    });
    if (facts.count("skip")) GTEST_SKIP() << facts["skip"];
    EXPECT_EQ(facts, expected("cannot create " + (d / "progress.json.tmp-PID").string() + ": Permission denied"));
}

}  // namespace
