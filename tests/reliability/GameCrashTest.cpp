// Progress survives a crash of the game itself: the headless game is killed at random moments
// while it plays; after every kill the store reads cleanly, the level reached never goes back,
// and launch after launch the game gets further.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

extern char** environ;

namespace {

// Starts `towerrider --headless` on `dir`, kills it after `delay`; false when it had ended.
bool playAndKill(const std::filesystem::path& dir, std::chrono::milliseconds delay) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string dirArg = dir.string();
    char headless[] = "--headless", dataDir[] = "--data-dir";
    char* argv[] = {const_cast<char*>(TR_GAME), headless, dataDir, dirArg.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, TR_GAME, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(GameCrash, ProgressSurvivesKillsOfTheRunningGame) {
    reliability::TempDir dir;
    const auto file = eng::DataDir(dir.path()).storeFile();
    std::mt19937 rng(2718);
    std::uniform_int_distribution<int> delayMs(100, 1500);
    int level = 0, kills = 0;
    for (int i = 0; i < 15; ++i) {
        if (!playAndKill(dir.path(), std::chrono::milliseconds(delayMs(rng)))) break;  // it finished the game
        ++kills;
        eng::Log log;
        log.capture();
        log.setEcho(eng::Log::Level::Off);
        eng::PrefStore store(log);
        store.open(file);
        ASSERT_TRUE(log.lines().empty()) << "kill " << i << ": " << log.lines().front().text;
        const int now = store.getInt("current_level");
        ASSERT_GE(now, level) << "kill " << i << ": the level reached went back";
        ASSERT_GE(store.getInt("Totalscore"), 0);
        level = now;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            ASSERT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(level, 0) << "no level finished in " << kills << " launches";
    std::printf("%d kills of the running game, level %d reached\n", kills, level);
}

}  // namespace
