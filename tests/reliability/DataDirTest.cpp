// The data folder: where it is, how it is made, and the fixed names of what goes in it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "TempDir.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::DataDir;
using reliability::TempDir;

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. If stat
// fails, the zeroed struct gives 0, which matches none of the modes expected below.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

struct Where {
    const char* name;
    std::string chosen;
    std::map<std::string, std::string> env;
    fs::path expected;
};

// The option and the game's own variable name the folder itself, while XDG and home get a
// subfolder appended. An empty variable counts as unset, and a relative XDG path is passed over in
// favour of home. A relative option is resolved against the working directory and normalised, so
// saves/./a/../b becomes saves/b.
TEST(DataDir, IsFoundInTheOrderOptionThenVariableThenXdgThenHome) {
    const fs::path cwd = fs::current_path();
    const std::vector<Where> table = {
        {"option first", "/opt/mine", {{"TOWERRIDER_DATA_DIR", "/var/td"}, {"HOME", "/home/p"}}, "/opt/mine"},
        {"relative option", "saves/./a/../b", {{"HOME", "/home/p"}}, cwd / "saves/b"},
        {"variable", "", {{"TOWERRIDER_DATA_DIR", "/var/td"}, {"XDG_DATA_HOME", "/x"}}, "/var/td"},
        {"empty variable", "", {{"TOWERRIDER_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}}, "/x/towerrider"},
        {"xdg", "", {{"XDG_DATA_HOME", "/x/"}, {"HOME", "/home/p"}}, "/x/towerrider"},
        {"relative xdg", "", {{"XDG_DATA_HOME", "x"}, {"HOME", "/home/p"}}, "/home/p/.local/share/towerrider"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/towerrider"},
    };
    for (const auto& w : table) {
        // Stands in for getenv, giving null for a missing name and "" for an empty one, so the
        // real environment plays no part. The pointer stays valid because the map in the table
        // owns the string.
        auto env = [&](const char* name) -> const char* {
            auto it = w.env.find(name);
            return it == w.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataDir::resolve(w.chosen, env), w.expected) << w.name;
    }
}

TEST(DataDir, WithoutHomeInTheEnvironmentThePasswordDatabaseGivesIt) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const auto none = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(DataDir::resolve("", none), fs::path(pw->pw_dir).lexically_normal() / ".local/share/towerrider");
}

TEST(DataDir, MissingFoldersAreMadePrivateAndAnExistingOneIsLeftAsItIs) {
    TempDir tmp;
    eng::Log log;
    log.capture();
    // Starting from 0755 makes the later check meaningful: had ensure tightened the existing
    // parent as well, it would read 0700.
    fs::permissions(tmp.path(), fs::perms(0755));
    const fs::path dir = tmp / "a/b/towerrider";
    ASSERT_TRUE(DataDir::ensure(dir, log));
    EXPECT_EQ(modeOf(tmp / "a"), 0700u);
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(tmp.path()), 0755u);
    // 0750 differs from the mode ensure gives new folders, so a second call that reset it would
    // show.
    fs::permissions(dir, fs::perms(0750));
    EXPECT_TRUE(DataDir::ensure(dir, log));
    EXPECT_EQ(modeOf(dir), 0750u) << "the player's own folder keeps its mode";
    EXPECT_TRUE(log.lines().empty());
}

TEST(DataDir, AFolderThatCannotBeMadeGivesOneLine) {
    TempDir tmp;
    reliability::writeAll(tmp / "file", "x");
    struct Case {
        fs::path dir;
        std::string line;
    };
    // The rows cover a plain file at the path itself, a plain file where a parent should be, which
    // the system reports as "Not a directory", and an empty path, meaning that no source gave a
    // folder.
    const std::vector<Case> table = {
        {tmp / "file", "data folder " + (tmp / "file").string() + " is not a folder"},
        {tmp / "file/sub", "data folder " + (tmp / "file/sub").string() +
                               " cannot be made: " + (tmp / "file/sub").string() + ": Not a directory"},
        {"", "no data folder: set HOME, TOWERRIDER_DATA_DIR or --data-dir"},
    };
    for (const auto& c : table) {
        eng::Log log;
        log.capture();
        log.setEcho(eng::Log::Level::Off);
        EXPECT_FALSE(DataDir::ensure(c.dir, log));
        // The whole list is compared, so a second error line would fail the test just as a wrong
        // one would.
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.line});
    }
}

TEST(DataDir, EveryFileHasAFixedName) {
    const DataDir dir("/d");
    EXPECT_EQ(dir.storeFile(), "/d/progress.json");
    EXPECT_EQ(dir.settingsFile(), "/d/settings.json");
    EXPECT_EQ(dir.replayFile(3), "/d/replays/level-3.replay");
    // Four digits is a minimum width: 12 is padded to 0012, while 12345 keeps all its digits.
    EXPECT_EQ(dir.screenshotFile(12), "/d/screenshots/shot-0012.png");
    EXPECT_EQ(dir.screenshotFile(12345), "/d/screenshots/shot-12345.png");
}

TEST(DataDir, TheGameMakesItsStoreFolderPrivate) {
    TempDir tmp;
    const DataDir dir(tmp / "share/towerrider");
    {
        // The engine is destroyed at the end of this block, so the value must have reached the
        // disk by then without an explicit save. The test never calls ensure; the folder comes
        // from the engine's use of the store file.
        eng::EngineConfig config;
        config.storeFile = dir.storeFile();
        eng::Engine engine(config);
        engine.prefs().setInt("current_level", 3);
    }
    EXPECT_EQ(modeOf(dir.path()), 0700u);
    eng::Log log;
    // A separate store reads the file, so the 3 can only come from disk.
    eng::PrefStore again(log);
    again.open(dir.storeFile());
    EXPECT_EQ(again.getInt("current_level"), 3);
}

}  // namespace
