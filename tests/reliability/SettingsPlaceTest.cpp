// Where the player's own settings are kept, and the one move of a settings file that an older
// version left in the data folder.
#include <gtest/gtest.h>

#include <map>

#include "TempDir.h"
#include "app/Game.h"

namespace {

namespace fs = std::filesystem;
using reliability::readAll;
using reliability::TempDir;
using reliability::writeAll;

TEST(SettingsPlace, TheUsualFolderKeepsItsSettingsInTheConfigHomeAChosenOneInside) {
    const struct Case {
        const char* name;
        fs::path dataDir;
        std::map<std::string, std::string> env;
        fs::path expected;
    } cases[] = {
        {"xdg folders",
         "/x/data/towerrider",
         {{"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/conf"}},
         "/x/conf/towerrider/settings.json"},
        {"home only",
         "/home/p/.local/share/towerrider",
         {{"HOME", "/home/p"}},
         "/home/p/.config/towerrider/settings.json"},
        {"relative config home",
         "/home/p/.local/share/towerrider",
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "c"}},
         "/home/p/.config/towerrider/settings.json"},
        {"--data-dir", "/tmp/save", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/x/conf"}}, "/tmp/save/settings.json"},
        {"TOWERRIDER_DATA_DIR",
         "/var/td",
         {{"TOWERRIDER_DATA_DIR", "/var/td"}, {"HOME", "/home/p"}},
         "/var/td/settings.json"},
        {"in memory", "", {{"HOME", "/home/p"}}, ""},
    };
    for (const auto& c : cases) {
        auto env = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(app::settingsFile(c.dataDir, env), c.expected) << c.name;
    }
}

TEST(SettingsPlace, AnOldSettingsFileIsMovedOnceWithoutLoss) {
    TempDir tmp;
    const fs::path data = tmp / "data", file = tmp / "config/towerrider/settings.json";
    fs::create_directories(data);
    std::string error;
    EXPECT_TRUE(app::moveOldSettings(data, file, error)) << "nothing to move";
    EXPECT_FALSE(fs::exists(file));

    const std::string old = "{\"volume\": 0.25, \"palette\": \"colour-safe\"}\n";
    writeAll(data / "settings.json", old);
    ASSERT_TRUE(app::moveOldSettings(data, file, error)) << error;
    EXPECT_EQ(readAll(file), old);
    EXPECT_FALSE(fs::exists(data / "settings.json"));

    // Once there, the new file is the player's: a file in the old place never replaces it.
    writeAll(data / "settings.json", "{\"volume\": 1}");
    ASSERT_TRUE(app::moveOldSettings(data, file, error));
    EXPECT_EQ(readAll(file), old);
    EXPECT_TRUE(fs::exists(data / "settings.json"));

    // A place that cannot be made leaves the old file where it is.
    fs::remove(file);
    writeAll(tmp / "blocked", "a file, not a folder");
    EXPECT_FALSE(app::moveOldSettings(data, tmp / "blocked/towerrider/settings.json", error));
    EXPECT_NE(error.find("settings not moved"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(data / "settings.json"));
}

}  // namespace
