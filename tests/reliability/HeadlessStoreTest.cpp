// The headless game and the player's progress: a run plays on a store of its own unless a
// folder is named, never lowers the level a player reached, never plays on a store it could not
// set aside or that another game holds, says when its progress was not saved, and no stored
// value stops it from moving on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <sstream>

#include "Child.h"
#include "TempDir.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/DataDir.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "game/Statics.h"

extern char** environ;

namespace {

using reliability::Facts;
using reliability::inChild;
using reliability::readAll;
using reliability::TempDir;
using reliability::writeAll;
namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string report;
    std::string errors;  // the error lines echoed to stderr
};

Outcome play(const fs::path& dir, const std::string& levels, bool fresh = false) {
    game::resetStatics();
    app::HeadlessOptions options;
    options.dataDir = dir;
    options.levels = levels;
    options.fresh = fresh;
    std::ostringstream out;
    testing::internal::CaptureStderr();
    Outcome o;
    o.code = app::HeadlessRunner(options, out).run();
    o.errors = testing::internal::GetCapturedStderr();
    o.report = out.str();
    return o;
}

void store(const fs::path& dir, std::int32_t level, std::int32_t balance = 500) {
    eng::Log log;
    eng::PrefStore prefs(log);
    prefs.open(dir / eng::DataDir::kStoreFile);
    prefs.setInt("current_level", level);
    prefs.setInt("Totalscore", balance);
    ASSERT_TRUE(prefs.flush());
}

std::int32_t stored(const fs::path& file, const char* key = "current_level") {
    eng::Log log;
    log.setEcho(eng::Log::Level::Off);
    eng::PrefStore prefs(log);
    prefs.open(file);
    return prefs.getInt(key, -1);
}

// Every file under `dir` with its contents.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readAll(e.path());
    return files;
}

// The game as a program, with this environment; what it prints goes to `output`. The exit code.
int launch(std::vector<std::string> args, const std::vector<std::string>& env, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    args.insert(args.begin(), TR_GAME);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, TR_GAME, &actions, nullptr, argv.data(), envp.data()) == 0) ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The parts of this process's environment a game needs to start, with the player's own data
// folder made to point at `home`.
std::vector<std::string> playerEnvironment(const fs::path& home) {
    std::vector<std::string> env = {"HOME=" + home.string(), "TOWERRIDER_DATA_DIR=" + (home / "player").string(),
                                    "XDG_DATA_HOME=" + (home / "xdg").string()};
    for (const char* name : {"PATH", "DISPLAY", "XAUTHORITY", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
    return env;
}

TEST(HeadlessStore, AHeadlessRunWithoutADataFolderLeavesThePlayersProgressAlone) {
    TempDir home;
    const fs::path player = home / "player";
    fs::create_directories(player);
    store(player, 10);
    fs::create_directories(home / "xdg");
    const auto before = snapshot(home.path());
    TempDir scratch;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--levels", "1-2"},
                                                 {"--headless", "--levels", "2", "--runs", "2"},
                                                 {"--headless", "--frames", "900"},
                                                 {"--headless", "--fresh", "--frames", "300"}}) {
        std::string named;
        for (const auto& a : args) named += a + " ";
        SCOPED_TRACE(named);
        launch(args, playerEnvironment(home.path()), scratch / "output");
        EXPECT_NE(readAll(scratch / "output").find("progress kept in memory only (no --data-dir)"), std::string::npos)
            << readAll(scratch / "output");
        EXPECT_EQ(snapshot(home.path()), before) << "nothing was written for the player";
    }
}

TEST(HeadlessStore, ALevelRangeNeverLowersTheStoredLevel) {
    // Ahead of the range: played on a copy, the store and its backup untouched.
    TempDir ahead;
    store(ahead.path(), 10);
    store(ahead.path(), 11);  // a second save, so there is a backup
    const auto before = snapshot(ahead.path());
    Outcome o = play(ahead.path(), "1-2");
    EXPECT_EQ(o.code, 0) << o.report;
    EXPECT_NE(o.report.find("won 2 of 2 levels"), std::string::npos) << o.report;
    EXPECT_NE(o.report.find("progress kept in memory only (the store is at level 12, after level 1"), std::string::npos)
        << o.report;
    auto after = snapshot(ahead.path());
    for (const char* name : {"progress.json", "progress.json.bak"}) EXPECT_EQ(after[name], before.at(name)) << name;
    EXPECT_EQ(stored(ahead / "progress.json"), 11);

    // Behind it: the range is played on the store, which moves on.
    TempDir behind;
    store(behind.path(), 1);
    o = play(behind.path(), "3");
    EXPECT_EQ(o.code, 0) << o.report;
    EXPECT_NE(o.report.find("progress saved"), std::string::npos) << o.report;
    EXPECT_EQ(stored(behind / "progress.json"), 3);
}

TEST(HeadlessStore, EveryFreshStartKeepsWhatItSetAside) {
    TempDir dir;
    store(dir.path(), 7, 70);
    store(dir.path(), 8, 80);
    ASSERT_EQ(play(dir.path(), "1", true).code, 0);
    ASSERT_EQ(play(dir.path(), "1", true).code, 0);
    EXPECT_EQ(stored(dir / "progress.json.before-fresh", "Totalscore"), 80);
    EXPECT_EQ(stored(dir / "progress.json.bak.before-fresh", "Totalscore"), 70);
    // The second fresh start set aside the first one's progress, next to the first copy.
    EXPECT_EQ(stored(dir / "progress.json.before-fresh-2"), 1);
    EXPECT_EQ(stored(dir / "progress.json"), 1);
}

TEST(HeadlessStore, AFreshStartThatCannotSetTheStoreAsideDoesNotPlay) {
    TempDir dir;
    store(dir.path(), 9);
    const fs::path d = dir.path();
    Facts facts = inChild([&](FILE* out) {
        if (!reliability::giveUpRoot(out, d)) return;
        ::chmod(d.c_str(), 0500);
        Outcome o = play(d, "1", true);
        std::fprintf(out, "code=%d\nplayed=%d\n", o.code, o.report.find("level 1 ") != std::string::npos);
        std::fprintf(out, "said=%d\n",
                     o.report.find("cannot put " + (d / "progress.json").string() + " aside: Permission denied") !=
                         std::string::npos);
    });
    ::chmod(d.c_str(), 0700);
    if (facts.count("skip")) GTEST_SKIP() << facts["skip"];
    EXPECT_EQ(facts, (Facts{{"code", "1"}, {"played", "0"}, {"said", "1"}}));
    EXPECT_EQ(stored(dir / "progress.json"), 9);
}

TEST(HeadlessStore, ASecondGameOnTheSameFolderSaysItIsInUseAndStops) {
    TempDir dir;
    store(dir.path(), 4);
    eng::FolderLock first;
    std::string error;
    ASSERT_TRUE(first.take(dir.path(), error)) << error;
    const auto before = snapshot(dir.path());

    Outcome o = play(dir.path(), "1");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.report.find("data folder " + dir.path().string() + " is in use by another game"), std::string::npos)
        << o.report;
    EXPECT_EQ(o.report.find("level 1 "), std::string::npos) << "nothing was played";

    // The window game says the same and ends (a run of a few frames shows no dialog).
    TempDir scratch;
    EXPECT_NE(launch({"--frames", "5", "--data-dir", dir.path().string()}, playerEnvironment(scratch.path()),
                     scratch / "output"),
              0);
    EXPECT_NE(readAll(scratch / "output").find("is in use by another game"), std::string::npos)
        << readAll(scratch / "output");
    EXPECT_EQ(snapshot(dir.path()), before);

    first.release();
    EXPECT_EQ(play(dir.path(), "1").code, 0) << "free again once the first game is gone";
}

// A folder where nothing can be saved: the run says so, counts the error lines and fails.
struct Unsaveable {
    const char* name;
    std::function<fs::path(const fs::path& scratch, FILE* out)> setup;  // the data folder; empty: skipped
};

void PrintTo(const Unsaveable& c, std::ostream* os) { *os << c.name; }

class HeadlessUnsaved : public testing::TestWithParam<Unsaveable> {};

TEST_P(HeadlessUnsaved, TheRunSaysItsProgressWasNotSavedAndFails) {
    TempDir scratch;
    const fs::path s = scratch.path();
    Facts facts = inChild([&](FILE* out) {
        const fs::path dir = GetParam().setup(s, out);
        if (dir.empty()) return;
        Outcome o = play(dir, "1");
        std::fprintf(out, "code=%d\nwon=%d\n", o.code, o.report.find("won 1 of 1 level") != std::string::npos);
        std::fprintf(out, "not-saved=%d\n", o.report.find("progress NOT saved (") != std::string::npos);
        std::fprintf(out, "no-errors-said=%d\n", o.report.find(" 0 error lines") != std::string::npos);
        if (o.report.find("progress NOT saved") == std::string::npos)
            std::fprintf(out, "report=%s\n", o.report.c_str());
    });
    if (facts.count("skip")) GTEST_SKIP() << facts["skip"];
    EXPECT_EQ(facts, (Facts{{"code", "1"}, {"won", "1"}, {"not-saved", "1"}, {"no-errors-said", "0"}}));
}

INSTANTIATE_TEST_SUITE_P(Table, HeadlessUnsaved,
                         testing::Values(Unsaveable{"AFile",
                                                    [](const fs::path& s, FILE*) {
                                                        writeAll(s / "file", "not a folder");
                                                        return s / "file";
                                                    }},
                                         Unsaveable{"ADanglingLink",
                                                    [](const fs::path& s, FILE*) {
                                                        fs::create_symlink(s / "gone", s / "link");
                                                        return s / "link";
                                                    }},
                                         Unsaveable{"ReadOnly",
                                                    [](const fs::path& s, FILE* out) {
                                                        fs::create_directory(s / "data");
                                                        if (!reliability::giveUpRoot(out, s)) return fs::path();
                                                        ::chmod((s / "data").c_str(), 0500);
                                                        return s / "data";
                                                    }},
                                         Unsaveable{"AFullDisk",
                                                    [](const fs::path& s, FILE* out) {
                                                        if (!reliability::smallDisk(out, s, "64k")) return fs::path();
                                                        int fd =
                                                            ::open((s / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
                                                        static char block[4096];
                                                        while (::write(fd, block, sizeof block) > 0) {
                                                        }
                                                        ::close(fd);
                                                        return s;
                                                    }}),
                         [](const testing::TestParamInfo<Unsaveable>& p) { return std::string(p.param.name); });

// Stored values that used to stop the game (an overflow in the loading routine, a win screen
// whose NEXT fails, a rider that never passes the finish): each is brought into range with one
// line and the level is played and won.
struct Damaged {
    const char* key;
    std::int32_t value;
    const char* levels;  // what the run plays
    std::int32_t after;  // the value the game then works with
};

void PrintTo(const Damaged& c, std::ostream* os) { *os << c.key << " " << c.value; }

class DamagedValue : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedValue, IsClampedWithOneLineAndTheLevelIsWon) {
    const Damaged& c = GetParam();
    TempDir dir;
    {
        eng::Log log;
        eng::PrefStore prefs(log);
        prefs.open(dir / "progress.json");
        prefs.setInt(c.key, c.value);
        ASSERT_TRUE(prefs.flush());
    }
    Outcome o = play(dir.path(), c.levels);
    EXPECT_NE(o.report.find("won 1 of 1 level in 1 try"), std::string::npos) << o.report;
    EXPECT_NE(o.report.find(", 1 error lines, progress saved"), std::string::npos) << o.report;
    EXPECT_NE(
        o.errors.find("progress store: \"" + std::string(c.key) + "\" " + std::to_string(c.value) + " is outside "),
        std::string::npos)
        << o.errors;
    EXPECT_NE(o.errors.find("; using " + std::to_string(c.after) + "\n"), std::string::npos) << o.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedValue,
    testing::Values(Damaged{"current_level", INT_MAX, "", 56}, Damaged{"current_level", -7, "1", 0},
                    Damaged{"Totalscore", 2147483600, "1", 1'000'000'000}, Damaged{"Totalscore", INT_MIN, "1", 0},
                    Damaged{"SelectedCharactere", -1, "1", 0}, Damaged{"SelectedCharactere", 8, "1", 0},
                    Damaged{"SelectedCube", 999, "1", 0}, Damaged{"player1", 50, "1", 0},
                    Damaged{"Levelfailads", INT_MAX, "1", 0}, Damaged{"LevelCompleteads", INT_MAX, "1", 0}),
    [](const testing::TestParamInfo<Damaged>& p) {
        std::string name = std::string(p.param.key) + "_" + std::to_string(p.index);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A store the system will not let us read is not taken for a corrupt one: it stays as it is,
// and the game runs without saving over it, saying so.
TEST(HeadlessStore, AStoreThatCannotBeReadIsLeftAsItIsAndNotWrittenOver) {
    TempDir dir;
    store(dir.path(), 12);
    store(dir.path(), 13);
    const auto before = snapshot(dir.path());
    const fs::path d = dir.path();
    Facts facts = inChild([&](FILE* out) {
        if (!reliability::giveUpRoot(out, d)) return;
        ::chmod((d / "progress.json").c_str(), 0);
        Outcome o = play(d, "1");
        std::fprintf(out, "code=%d\n", o.code);
        std::fprintf(out, "said=%d\n",
                     o.errors.find("progress store " + (d / "progress.json").string() +
                                   " cannot be read (Permission denied); it is left as it is "
                                   "and progress is not saved in this run") != std::string::npos);
        std::fprintf(out, "not-saved=%d\n", o.report.find("progress NOT saved") != std::string::npos);
    });
    ::chmod((d / "progress.json").c_str(), 0600);
    if (facts.count("skip")) GTEST_SKIP() << facts["skip"];
    EXPECT_EQ(facts, (Facts{{"code", "1"}, {"said", "1"}, {"not-saved", "1"}}));
    auto after = snapshot(dir.path());
    for (const char* name : {"progress.json", "progress.json.bak"}) EXPECT_EQ(after[name], before.at(name)) << name;
    for (const auto& [name, text] : after) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
}

}  // namespace
