// The store survives being killed at any moment: a child process keeps saving progress and is
// killed with SIGKILL at random moments; after every kill the file must read cleanly and hold
// the last completed save (or the one that was completing), never a mix or a cut file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/Log.h"
#include "programs/Progress.h"

extern char** environ;

namespace {

using reliability::TempDir;

// The store writer in a child process, and the generations it reports saved.
class Writer {
public:
    explicit Writer(const std::filesystem::path& file) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // dup2 clears close-on-exec
        std::string fileArg = file.string();
        char fdArg[] = "3";
        char* argv[] = {const_cast<char*>(TR_STORE_WRITER), fileArg.data(), fdArg, nullptr};
        if (posix_spawn(&pid_, TR_STORE_WRITER, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        reports_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0) kill();
        if (reports_ >= 0) ::close(reports_);
    }

    /// Waits until `n` more saves have been reported.
    void waitForSaves(int n) {
        std::int32_t gen;
        for (int i = 0; i < n && ::read(reports_, &gen, sizeof gen) == sizeof gen; ++i) last_ = gen;
    }
    /// Kills it; true when it died of the kill rather than on its own.
    bool kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // Read the rest; a report cut by the kill is not a completed save.
        std::string bytes;
        char buf[4096];
        for (ssize_t n; (n = ::read(reports_, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
        if (std::size_t whole = bytes.size() / sizeof last_; whole > 0)
            std::memcpy(&last_, bytes.data() + (whole - 1) * sizeof last_, sizeof last_);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    /// The last generation reported saved; 0 when none.
    std::int32_t lastSaved() const { return last_; }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
    std::int32_t last_ = 0;
};

// How long to let a writer run before the kill: up to its start-up and first save plus ten more
// saves, measured once, so kills land at start-up, while loading and while saving on any
// machine and build (a sanitizer build starts and saves several times slower).
std::chrono::microseconds killWindow() {
    using clock = std::chrono::steady_clock;
    reliability::TempDir dir;
    const auto t0 = clock::now();
    Writer writer(dir / "progress.json");
    writer.waitForSaves(1);
    const auto t1 = clock::now();
    writer.waitForSaves(20);
    const auto t21 = clock::now();
    writer.kill();
    return std::chrono::duration_cast<std::chrono::microseconds>((t1 - t0) + (t21 - t1) / 2);
}

TEST(StoreCrash, EveryKillLeavesTheLastCompletedSave) {
    TempDir dir;
    const auto file = dir / "progress.json";
    std::mt19937 rng(7151);
    std::chrono::microseconds window{};
    std::int32_t known = 0;  // the generation the store held after the previous kill
    int kills = 0, insideWrite = 0;
    std::filesystem::file_time_type lastTmp{};
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 0) window = killWindow();  // the machine's load changes while the test runs
        Writer writer(file);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, window.count())(rng)));
        ASSERT_TRUE(writer.kill()) << "the writer ended on its own in round " << i;
        ++kills;
        const std::int32_t saved = writer.lastSaved() != 0 ? writer.lastSaved() : known;

        eng::Log log;
        log.capture();
        eng::PrefStore store(log);
        store.open(file);
        ASSERT_TRUE(log.lines().empty()) << "round " << i << ": " << log.lines().front().text;
        const std::int32_t gen = store.getInt("gen");
        // The flush after the last report may have completed just before the kill.
        ASSERT_TRUE(gen == saved || gen == saved + 1)
            << "round " << i << ": store holds " << gen << ", last save " << saved;
        ASSERT_EQ(progress::mismatch(store), "") << "round " << i << ": a value from another save";

        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // The new file, or the backup being put in place, under a temporary name.
            const bool tmp = name.rfind("progress.json.tmp-", 0) == 0 || name.rfind("progress.json.bak.tmp-", 0) == 0;
            ASSERT_TRUE(name == "progress.json" || name == "progress.json.bak" || tmp)
                << "round " << i << ": unexpected file " << name;
            // A temporary file left by this kill, not one an earlier kill left and nobody replaced.
            if (tmp && entry.last_write_time() != lastTmp) {
                lastTmp = entry.last_write_time();
                ++insideWrite;
            }
            if (name == "progress.json.bak") {
                // The backup is a whole earlier save (the same one when the kill came between
                // keeping it and putting the new file in place).
                std::map<std::string, eng::PrefStore::Value, std::less<>> values;
                std::string error;
                ASSERT_TRUE(eng::PrefStore::parse(reliability::readAll(entry.path()), values, error)) << error;
                ASSERT_LE(std::get<std::int32_t>(values.at("gen")), gen);
            }
        }
        known = gen;
    }
    EXPECT_EQ(kills, 200);
    // The test only means something if the kills hit the writer while it was saving.
    EXPECT_GT(insideWrite, 10);
    EXPECT_GT(known, 200) << "the writer hardly saved anything";
    std::printf("%d kills (the last 50 within %ld us), %d inside a write, %d saves completed\n", kills,
                static_cast<long>(window.count()), insideWrite, known);
}

// Two games on one data folder (a second launch while the first still runs): each save must
// still put a whole file in place, and neither writer may see its save fail.
TEST(StoreCrash, TwoWritersOnOneFileNeverLeaveAMixedFile) {
    const auto window = killWindow();
    TempDir dir;
    const auto file = dir / "progress.json";
    std::mt19937 rng(3141);
    for (int i = 0; i < 40; ++i) {
        Writer first(file), second(file);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(window.count() / 2, 2 * window.count())(rng)));
        ASSERT_TRUE(first.kill()) << "round " << i << ": the first writer stopped on a failed save";
        ASSERT_TRUE(second.kill()) << "round " << i << ": the second writer stopped on a failed save";
        eng::Log log;
        log.capture();
        eng::PrefStore store(log);
        store.open(file);
        ASSERT_TRUE(log.lines().empty()) << "round " << i << ": " << log.lines().front().text;
        ASSERT_EQ(progress::mismatch(store), "") << "round " << i;
    }
}

}  // namespace
