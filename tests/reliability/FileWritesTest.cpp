// What the game writes it can read back, whatever the disk does: backups where the file system
// has no hard links, stores and replays at the sizes the readers take, no torn screenshot or
// log line after a full disk, no generated level over the shipped ones, and no special file
// or planted link that makes a reader block or follow it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Child.h"
#include "TempDir.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/Replay.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/LevelScene.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/SafeFile.h"
#include "engine/Settings.h"
#include "game/ui/UserSettings.h"
#include "sdk/Analytics.h"

extern char** environ;

namespace {

using reliability::Facts;
using reliability::inChild;
using reliability::readAll;
using reliability::TempDir;
using reliability::writeAll;
namespace fs = std::filesystem;

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileWrites, WithoutHardLinksEverySaveKeepsTheOneBeforeAsItsBackup) {
    TempDir dir;
    const fs::path file = dir / "progress.json";
    eng::SafeFile::WriteOptions noLinks;
    noLinks.link = [](const char*, const char*) {
        errno = EPERM;  // what a FAT or network file system answers
        return -1;
    };
    std::string error;
    for (const char* text : {"first", "second", "third"}) ASSERT_TRUE(eng::SafeFile::write(file, text, error, noLinks));
    EXPECT_EQ(readAll(file), "third");
    EXPECT_EQ(readAll(dir / "progress.json.bak"), "second");
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"progress.json", "progress.json.bak"}));
}

TEST(FileWrites, AStoreIsNeverSavedLargerThanItsReaderTakes) {
    TempDir dir;
    const fs::path file = dir / "progress.json";
    eng::Log log;
    log.capture();
    log.setEcho(eng::Log::Level::Off);
    eng::PrefStore prefs(log);
    prefs.open(file);
    // About 14 MB written compactly and 19 MB pretty-printed: it is saved compactly.
    constexpr int kEntries = 1'100'000;
    for (int i = 0; i < kEntries; ++i) prefs.setInt("k" + std::to_string(1'000'000 + i), i % 10);
    ASSERT_TRUE(prefs.flush()) << log.errors().front();
    EXPECT_LE(fs::file_size(file), eng::PrefStore::maxFileSize);
    {
        eng::Log again;
        again.capture();
        eng::PrefStore reopened(again);
        reopened.open(file);
        EXPECT_EQ(again.errors(), std::vector<std::string>{});
        EXPECT_EQ(reopened.size(), static_cast<std::size_t>(kEntries));
    }
    // Over the limit even so: not saved, said once, the last save kept.
    const std::string before = readAll(file);
    prefs.setString("big", std::string(3 * 1024 * 1024, 'x'));
    EXPECT_FALSE(prefs.flush());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("over the 16777216 a store may hold; the previous save is kept"), std::string::npos)
        << log.errors()[0];
    EXPECT_EQ(prefs.lastSave(), eng::PrefStore::SaveState::Failed);
    EXPECT_EQ(readAll(file), before);
}

TEST(FileWrites, AReplayIsWrittenOnlyWhenItsReaderTakesIt) {
    TempDir dir;
    app::Replay big;
    big.level = 1;
    for (int i = 0; i < 100'001; ++i) big.store["k" + std::to_string(i)] = i;
    big.frames.assign(600, app::Replay::Frame{1.0f / 60, {{270, 480}, false}});
    std::string error;
    ASSERT_TRUE(big.save(dir / "big.replay", error)) << error;
    app::Replay back;
    ASSERT_TRUE(app::Replay::load(dir / "big.replay", back, error)) << error;
    EXPECT_EQ(back.store.size(), big.store.size());

    // Paused for longer than a replay may last: refused with the reason, nothing written.
    app::Replay paused;
    paused.level = 1;
    paused.frames.assign(app::Replay::kMaxFrames + 1, app::Replay::Frame{1.0f / 60, {{270, 480}, false}});
    EXPECT_FALSE(paused.save(dir / "paused.replay", error));
    EXPECT_EQ(error, "the run is 1000001 frames long, over the 1000000 a replay may hold");
    EXPECT_FALSE(fs::exists(dir / "paused.replay"));
}

// The analytics log after a full disk: no torn line is left, none is glued to the next record.
TEST(FileWrites, TheAnalyticsLogHoldsOnlyWholeLines) {
    TempDir dir;
    const fs::path file = dir / sdk::Analytics::kFileName;
    // A line torn by a crash in an earlier run.
    writeAll(file, "{\"call\":\"event\",\"name\":\"before\"}\n{\"call\":\"ev");
    const fs::path d = dir.path();
    Facts facts = inChild([&](FILE* out) {
        eng::Engine engine;
        engine.log().capture();
        engine.log().setEcho(eng::Log::Level::Off);
        auto& analytics = engine.system<sdk::Analytics>();
        analytics.setDataFolder(d);
        analytics.setCollectionEnabled(true);
        analytics.logEvent("mended");
        // The disk is full in the middle of the next record.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(fs::file_size(d / sdk::Analytics::kFileName) + 5), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        analytics.logEvent("cut");
        for (const auto& e : engine.log().errors()) std::fprintf(out, "error=%s\n", e.c_str());
    });
    EXPECT_EQ(facts, (Facts{{"error", "analytics: writing " + file.string() +
                                          " failed (File too large); calls are kept in memory only"}}));
    {
        eng::Engine engine;
        auto& analytics = engine.system<sdk::Analytics>();
        analytics.setDataFolder(d);
        analytics.setCollectionEnabled(true);
        analytics.logEvent("after");
    }
    std::istringstream in(readAll(file));
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(record.is_discarded()) << "a torn line: " << line;
        if (record["call"] == "event") events.push_back(record["name"]);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"before", "mended", "after"}));
}

// The game as a program; its exit code.
int launch(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), TR_GAME);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, TR_GAME, &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileWrites, AScreenshotOntoAFullDiskFailsAndLeavesNoPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    TempDir disk, data;
    const fs::path d = disk.path();
    Facts facts = inChild([&](FILE* out) {
        if (!reliability::smallDisk(out, d, "16k")) return;
        writeAll(d / "filler", std::string(12 * 1024, ' '));
        std::fprintf(
            out, "code=%d\n",
            launch({"--screenshot", (d / "shot.png").string(), "--frames", "1", "--data-dir", data.path().string()}));
        for (const auto& name : names(d)) std::fprintf(out, "file=%s\n", name.c_str());
    });
    if (facts.count("skip")) GTEST_SKIP() << facts["skip"];
    EXPECT_EQ(facts, (Facts{{"code", "1"}, {"file", "filler"}}));
}

TEST(FileWrites, GeneratedLevelsGoOnlyIntoAFolderNamedForThem) {
    const fs::path shipped = content::LevelScene::file(1);
    const std::string before = readAll(shipped);
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::generateLevels("1", 1, ""), 2);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("needs the folder to write into"), std::string::npos) << said;
    EXPECT_EQ(readAll(shipped), before);

    TempDir dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::generateLevels("1", 1, dir.path()), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"1.json"}) << "the whole file, no temporary";
    EXPECT_TRUE(content::LevelLoader::loadFile(dir / "1.json").ok());
}

// Files the game reads, each with a pipe in its place, and those of the data folder with a
// planted link: the reader refuses it at once (a pipe with no writer would block an ordinary
// open for ever) and never reads or writes what a link points at.
struct Planted {
    const char* name;
    const char* file;                                                     // in the data folder
    std::function<bool(const fs::path& file, eng::Engine& engine)> read;  // true: it took the file
    bool pipe = true;                                                     // else a link
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

std::vector<Planted> planted() {
    const std::vector<Planted> readers = {
        {"Store", "progress.json",
         [](const fs::path& f, eng::Engine& e) {
             eng::PrefStore prefs(e.log());
             prefs.open(f);
             prefs.setInt("Totalscore", 5);
             prefs.flush();
             return e.log().errorCount() == 0;
         }},
        {"PlayerSettings", "settings.json",
         [](const fs::path& f, eng::Engine& e) {
             e.system<game::UserSettings>().open(f);
             return e.log().errorCount() == 0;
         }},
        {"AnalyticsLog", sdk::Analytics::kFileName,
         [](const fs::path& f, eng::Engine& e) {
             auto& analytics = e.system<sdk::Analytics>();
             analytics.setDataFolder(f.parent_path());
             analytics.setCollectionEnabled(true);
             return e.log().errorCount() == 0;
         }},
        // The files below are not the data folder's: named by the player or installed, where a
        // link is an ordinary thing.
        {"Replay", "replays/level-1.replay",
         [](const fs::path& f, eng::Engine&) {
             app::Replay r;
             std::string error;
             return app::Replay::load(f, r, error);
         }},
        {"GameSettings", "game-settings.json",
         [](const fs::path& f, eng::Engine& e) { return eng::Settings().load(f, e.log()); }},
        {"LevelFile", "1.json", [](const fs::path& f, eng::Engine&) { return content::LevelLoader::loadFile(f).ok(); }},
    };
    std::vector<Planted> cases = readers;
    for (std::size_t i = 0; i < 3; ++i) {
        cases.push_back(readers[i]);
        cases.back().pipe = false;
    }
    return cases;
}

class PlantedFile : public testing::TestWithParam<Planted> {};

TEST_P(PlantedFile, IsRefusedWithoutWaitingOrFollowingIt) {
    const Planted& c = GetParam();
    TempDir dir, elsewhere;
    const fs::path file = dir / c.file;
    fs::create_directories(file.parent_path());
    const std::string target = "{\"format\":\"towerrider-store\",\"version\":1}";
    if (c.pipe) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
        writeAll(elsewhere / "target", target);
        fs::create_symlink(elsewhere / "target", file);
    }
    eng::Engine engine;
    engine.log().setEcho(eng::Log::Level::Off);
    EXPECT_FALSE(c.read(file, engine));
    if (!c.pipe) {
        EXPECT_EQ(readAll(elsewhere / "target"), target) << "what the link points at is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFile, testing::ValuesIn(planted()),
                         [](const testing::TestParamInfo<Planted>& p) {
                             return std::string(p.param.name) + (p.param.pipe ? "Pipe" : "Link");
                         });

}  // namespace
