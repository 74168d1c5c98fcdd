// Progress survives a crash of the game itself: the headless game is killed while it plays,
// each kill chosen by what can be seen on disk (a first save, a level saved), never by a clock,
// so a slow or busy machine changes nothing; after every kill the store reads cleanly, the
// level reached never goes back, and launch after launch the game gets further.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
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
    /// False once it has ended on its own (it finished the game, or it failed).
    bool running() {
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }
    /// Kills it; false when it had already ended.
    bool kill() {
        if (!running()) return false;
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

// Which save is on disk: every save puts a new file in place.
std::pair<ino_t, std::int64_t> saveOnDisk(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {0, 0};
    return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Polls until `seen()` holds; false when the game ended first. However slow the machine, the
// game gets there: the only limit is one against a game that hangs.
bool waitFor(Game& game, const std::function<bool()>& seen) {
    const auto start = std::chrono::steady_clock::now();
    while (!seen()) {
        if (!game.running()) return false;
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(10)) {
            ADD_FAILURE() << "the game made no progress in ten minutes";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(GameCrash, ProgressSurvivesKillsOfTheRunningGame) {
    reliability::TempDir dir;
    const auto file = eng::DataDir(dir.path()).storeFile();
    std::mt19937 rng(2718);
    // A kill lands a little after what it waited for: inside the next write, or between writes.
    std::uniform_int_distribution<int> afterUs(0, 20'000);
    int reached = 0, kills = 0, levelKills = 0;
    for (int i = 0; i < 12; ++i) {
        Game game(dir.path());
        const auto before = saveOnDisk(file);
        // Every other launch is killed after its first save, the others once a level is won
        // and saved, so the kills fall from start-up to well into a level.
        const bool afterALevel = i % 2 == 1;
        const int from = reached;
        const bool seen = afterALevel ? waitFor(game, [&] { return storedLevel(file) > from; })
                                      : waitFor(game, [&] { return saveOnDisk(file) != before; });
        if (!seen) break;  // it finished the game
        std::this_thread::sleep_for(std::chrono::microseconds(afterUs(rng)));
        if (!game.kill()) break;
        ++kills;
        levelKills += afterALevel;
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
    EXPECT_EQ(kills, 12);
    // Each launch killed after a level had waited for one more level than the launch before.
    EXPECT_GE(reached, levelKills);
    std::printf("%d kills of the running game, %d of them after a level was saved; level %d reached\n", kills,
                levelKills, reached);
}

}  // namespace
