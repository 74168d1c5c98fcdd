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

struct Round {
    bool killed = false;        // it died of the SIGKILL, not on its own
    std::int32_t reported = 0;  // last generation it reported saved; 0 when none
};

// Starts the writer on `file`, lets it run `delay`, kills it and collects what it reported.
Round runAndKill(const std::filesystem::path& file, std::chrono::microseconds delay) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // dup2 clears close-on-exec
    std::string fileArg = file.string();
    char fdArg[] = "3";
    char* argv[] = {const_cast<char*>(TR_STORE_WRITER), fileArg.data(), fdArg, nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, TR_STORE_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    Round round;
    if (rc != 0) {
        ::close(fds[0]);
        return round;
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Read every report; a report cut by the kill is not a completed save.
    std::string bytes;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    std::size_t whole = bytes.size() / sizeof(std::int32_t);
    if (whole > 0)
        std::memcpy(&round.reported, bytes.data() + (whole - 1) * sizeof(std::int32_t), sizeof(std::int32_t));
    return round;
}

TEST(StoreCrash, EveryKillLeavesTheLastCompletedSave) {
    TempDir dir;
    const auto file = dir / "progress.json";
    std::mt19937 rng(7151);
    // Up to 12 ms: some kills land while the program starts or loads, most while it saves.
    std::uniform_int_distribution<int> delayUs(0, 12000);
    std::int32_t known = 0;  // the generation the store held after the previous kill
    int kills = 0, insideWrite = 0;
    for (int i = 0; i < 200; ++i) {
        Round round = runAndKill(file, std::chrono::microseconds(delayUs(rng)));
        ASSERT_TRUE(round.killed) << "the writer ended on its own in round " << i;
        ++kills;
        const std::int32_t saved = round.reported != 0 ? round.reported : known;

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
            ASSERT_TRUE(name == "progress.json" || name == "progress.json.bak" || name == "progress.json.tmp")
                << "round " << i << ": unexpected file " << name;
            if (name == "progress.json.tmp") ++insideWrite;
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
    std::printf("%d kills, %d inside a write, %d saves completed\n", kills, insideWrite, known);
}

}  // namespace
