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

// The headless game in a child process, playing on the data folder `dir`.
class Game {
public:
    explicit Game(const std::filesystem::path& dir) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string dirArg = dir.string();
        char headless[] = "--headless", dataDir[] = "--data-dir";
        char* argv[] = {const_cast<char*>(TR_GAME), headless, dataDir, dirArg.data(), nullptr};
        if (posix_spawn(&pid_, TR_GAME, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (pid_ > 0) kill();
    }
    /// Kills it; false when it had already ended (it finished the game).
    bool kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
};

// The stored level, read as the game's next launch would; -1 while the file cannot be read.
int storedLevel(const std::filesystem::path& file) {
    eng::Log log;
    log.setEcho(eng::Log::Level::Off);
    eng::PrefStore store(log);
    store.open(file);
    return log.errors().empty() ? store.getInt("current_level") : -1;
}

// How long one launch of this build takes to finish its first level and save it.
std::chrono::milliseconds timeToFinishALevel(const std::filesystem::path& dir) {
    const auto start = std::chrono::steady_clock::now();
    Game game(dir);
    const auto file = eng::DataDir(dir).storeFile();
    while (std::chrono::steady_clock::now() - start < std::chrono::minutes(2) && storedLevel(file) < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(GameCrash, ProgressSurvivesKillsOfTheRunningGame) {
    std::chrono::milliseconds level{};
    {
        reliability::TempDir scratch;
        level = timeToFinishALevel(scratch.path());
    }
    // Kills from start-up to about two levels in: some launches finish a level before the kill.
    std::uniform_int_distribution<long> delayMs(50, 2 * level.count());
    reliability::TempDir dir;
    const auto file = eng::DataDir(dir.path()).storeFile();
    std::mt19937 rng(2718);
    int reached = 0, kills = 0;
    for (int i = 0; i < 12; ++i) {
        Game game(dir.path());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        if (!game.kill()) break;  // it finished the game
        ++kills;
        eng::Log log;
        log.capture();
        log.setEcho(eng::Log::Level::Off);
        eng::PrefStore store(log);
        store.open(file);
        ASSERT_TRUE(log.lines().empty()) << "kill " << i << ": " << log.lines().front().text;
        const int now = store.getInt("current_level");
        ASSERT_GE(now, reached) << "kill " << i << ": the level reached went back";
        ASSERT_GE(store.getInt("Totalscore"), 0);
        reached = now;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            ASSERT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(reached, 0) << "no level finished in " << kills << " launches";
    std::printf("%d kills of the running game within %ld ms, level %d reached\n", kills,
                static_cast<long>(2 * level.count()), reached);
}

}  // namespace
