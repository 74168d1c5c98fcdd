// The player's settings file: read at start, written safely on every change, defaults when unreadable.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/UserSettings.h"
#include "reliability/TempDir.h"
#include "replay/ReplayWorld.h"

using game::UserSettings;
using replaytest::Game;

namespace {

void press(Game& g, const std::string& name) {
    for (auto& b : g.engine->scene().findComponents<eng::Button>(true))
        if (b->object().name() == name) return b->click();
    ADD_FAILURE() << "no button " << name;
}

}  // namespace

TEST(UserSettings, ChangesFromThePanelSurviveARestart) {
    reliability::TempDir tmp;
    const auto file = tmp / "data/settings.json";
    {
        Game g;
        g.engine->system<UserSettings>().open(file);
        replaytest::play(g, 5);
        press(g, "OptionsButton");  // on the title screen
        auto panel = g.engine->scene().findComponent<game::OptionsPanel>();
        ASSERT_TRUE(panel->panel->activeInHierarchy());
        EXPECT_EQ(panel->volumeText->text, "VOLUME 100%");
        EXPECT_FALSE(std::filesystem::exists(file));  // nothing changed yet
        for (const char* b : {"VolumeDown", "VolumeDown", "VolumeDown", "Fullscreen", "Vsync", "WindowSize", "DragUp",
                              "Palette", "Ghosts"})
            press(g, b);
        EXPECT_EQ(panel->volumeText->text, "VOLUME 70%");
        EXPECT_EQ(panel->fullscreenText->text, "FULLSCREEN ON");
        EXPECT_EQ(panel->vsyncText->text, "VSYNC OFF");
        EXPECT_EQ(panel->windowText->text, "WINDOW 720x1280");
        EXPECT_EQ(panel->sensitivityText->text, "DRAG 1.25x");
        EXPECT_EQ(panel->paletteText->text, "COLOURS: COLOUR-SAFE");
        EXPECT_EQ(panel->ghostText->text, "GHOST OFF");
        ASSERT_TRUE(std::filesystem::exists(file));
        press(g, "OptionsBack");
        EXPECT_FALSE(panel->panel->activeInHierarchy());
        EXPECT_TRUE(g.engine->log().errors().empty());
    }
    eng::Engine again;
    auto& s = again.system<UserSettings>();
    s.open(file);
    UserSettings::Values want;
    want.volume = 0.7f;
    want.fullscreen = true;
    want.vsync = false;
    want.width = 720, want.height = 1280;
    want.sensitivity = 1.25f;
    want.palette = "colour-safe";
    want.ghosts = false;
    EXPECT_EQ(s.values(), want);
}

TEST(UserSettings, ValuesStayInTheirRanges) {
    eng::Engine e;
    auto& s = e.system<UserSettings>();
    const auto before = s.version();
    s.change([](auto& v) { v.volume = -3, v.sensitivity = 99, v.palette = "rainbow", v.width = 1; });
    EXPECT_EQ(s.values().volume, 0);
    EXPECT_EQ(s.values().sensitivity, 4);
    EXPECT_EQ(s.values().palette, "standard");
    EXPECT_EQ(s.values().width, 200);
    EXPECT_GT(s.version(), before);
    const auto after = s.version();
    s.change([](auto&) {});
    EXPECT_EQ(s.version(), after);  // no change, no new version
}

TEST(UserSettings, AnUnreadableFileGivesTheDefaultsWithOneLine) {
    struct Case {
        const char* name;
        std::string text, why;
    };
    const std::vector<Case> cases{
        {"Garbage", "\x01\x02 not json", "not a JSON object"},
        {"Truncated", "{\"volume\": 0.5, \"fullsc", "not a JSON object"},
        {"AnArray", "[1, 2]", "not a JSON object"},
        {"WrongType", "{\"fullscreen\": \"yes\"}", "\"fullscreen\" is not true or false"},
        {"OutOfRange", "{\"volume\": 7}", "\"volume\" is not a number from 0 to 1"},
        {"BadWindow", "{\"window\": [100000, 5]}", "\"window\" is not [width, height] in pixels from 200 to 16384"},
        {"BadPlace", "{\"place\": [10]}", "\"place\" is not [x, y] in pixels from -65536 to 65536"},
        {"FarPlace", "{\"place\": [10, 9000000]}", "\"place\" is not [x, y] in pixels from -65536 to 65536"},
        {"BadMaximised", "{\"maximised\": 1}", "\"maximised\" is not true or false"},
        {"BadPalette", "{\"palette\": \"neon\"}", "\"palette\" is not \"standard\" or \"colour-safe\""},
        {"NewerVersion", "{\"version\": 2}", "unknown version 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reliability::TempDir tmp;
        const auto file = tmp / "settings.json";
        reliability::writeAll(file, c.text);
        eng::Engine e;
        e.log().capture();
        e.log().setEcho(eng::Log::Level::Off);
        auto& s = e.system<UserSettings>();
        s.open(file);
        EXPECT_EQ(s.values(), UserSettings::Values{});
        EXPECT_EQ(e.log().errors(), std::vector<std::string>{"settings file " + file.string() + " is unreadable (" +
                                                             c.why + "); using the default settings"});
        // The next change replaces the bad file with a good one.
        s.change([](auto& v) { v.vsync = false; });
        UserSettings::Values read;
        std::string error;
        EXPECT_TRUE(UserSettings::parse(reliability::readAll(file), read, error)) << error;
        EXPECT_FALSE(read.vsync);
    }
    // No file at all is simply a first start.
    reliability::TempDir tmp;
    eng::Engine e;
    e.log().capture();
    e.system<UserSettings>().open(tmp / "settings.json");
    EXPECT_TRUE(e.log().lines().empty());
    // A partial file keeps the defaults for what it does not name.
    reliability::writeAll(tmp / "partial.json", "{\"volume\": 0.25}");
    e.system<UserSettings>().open(tmp / "partial.json");
    EXPECT_EQ(e.system<UserSettings>().values().volume, 0.25f);
    EXPECT_TRUE(e.system<UserSettings>().values().vsync);
}

TEST(UserSettings, TheWindowAsThePlayerLeftItIsKeptAndTheLabelFollowsIt) {
    reliability::TempDir tmp;
    const auto file = tmp / "settings.json";
    {
        Game g;
        auto& s = g.engine->system<UserSettings>();
        s.open(file);
        replaytest::play(g, 5);
        press(g, "OptionsButton");
        auto panel = g.engine->scene().findComponent<game::OptionsPanel>();
        EXPECT_EQ(panel->windowText->text, "WINDOW 540x960");
        // The player drags the window's border and moves it: the open panel shows the new size
        // next frame, and nothing is written for each step of the drag.
        s.remember([](auto& v) { v.width = 611, v.height = 700, v.placed = true, v.x = -40, v.y = 25; });
        g.engine->frame(replaytest::kDt);
        EXPECT_EQ(panel->windowText->text, "WINDOW 611x700");
        EXPECT_FALSE(std::filesystem::exists(file));
        s.remember([](auto& v) { v.maximised = true; });
        g.engine->frame(replaytest::kDt);
        EXPECT_EQ(panel->windowText->text, "WINDOW MAXIMISED");
        // On a 1366x768 desktop the panel offers only the sizes that fit; the first press leaves
        // the maximised window for the first of them.
        s.setWindowRoom({1364, 737});
        press(g, "WindowSize");
        EXPECT_EQ(panel->windowText->text, "WINDOW 405x720");
        press(g, "WindowSize");
        EXPECT_EQ(panel->windowText->text, "WINDOW 405x720");  // nothing larger fits
        s.remember([](auto& v) { v.maximised = true; });
        s.save();
    }
    eng::Engine again;
    auto& s = again.system<UserSettings>();
    s.open(file);
    EXPECT_TRUE(s.values().maximised);
    EXPECT_TRUE(s.values().placed);
    EXPECT_EQ(std::pair(s.values().x, s.values().y), std::pair(-40, 25));
    EXPECT_EQ(std::pair(s.values().width, s.values().height), std::pair(405, 720));
}

TEST(UserSettings, OnlyWindowSizesTheDisplayTakesAreOffered) {
    using Sizes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(UserSettings::offeredSizes({1920, 1050}), (Sizes{{405, 720}, {540, 960}}));
    EXPECT_EQ(UserSettings::offeredSizes({1080, 1900}), (Sizes{{405, 720}, {540, 960}, {720, 1280}}));
    EXPECT_EQ(UserSettings::offeredSizes({1440, 2560}), UserSettings::windowSizes());
    // A display too small for any: the smallest, which the front-end shrinks to fit.
    EXPECT_EQ(UserSettings::offeredSizes({800, 600}), (Sizes{{405, 720}}));
}
