// The mute toggle: a stored flag that silences the game and picks the button's image.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/music.h"
#include "game/ui/soundscript.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

// Builds the toggle on a fresh canvas. The scene also gets a "Music" object this way, which later
// tests look up or destroy.
void withToggle(eng::Scene& s) { content::addMuteToggle(s, content::ui::canvas(s, "Canvas"), {50, 50}); }

// The constructor registers "toggle" first, so it is scene 0 in each test and a scene the test
// adds itself is opened as 1.
class SoundToggle : public ::testing::Test, public ScreenTest {
protected:
    SoundToggle() { add("toggle", withToggle); }
};

// The toggle's image and the listener volume, as the player sees and hears them.
void expectMuted(ScreenTest& t, bool muted) {
    // The expected sprites come from the script's own fields, so the check holds whatever images
    // are assigned.
    auto& s = *t.at("Canvas/MuteToggle")->getComponent<game::soundscript>();
    EXPECT_EQ(t.engine.audio().volume, muted ? 0.0f : 1.0f);
    EXPECT_EQ(t.at("Canvas/MuteToggle")->getComponent<eng::Image>()->sprite, muted ? s.musicoff : s.musicon);
}

}  // namespace

TEST_F(SoundToggle, EachPressFlipsTheFlagTheVolumeAndTheImageInTheSameFrame) {
    open(0);
    expectMuted(*this, false);
    click("Canvas/MuteToggle");
    EXPECT_EQ(prefs().getInt("muted"), 1);
    expectMuted(*this, true);
    // The check before this step proves the press acts at once; the one after proves the next
    // frame does not undo it.
    step();
    expectMuted(*this, true);
    click("Canvas/MuteToggle");
    EXPECT_EQ(prefs().getInt("muted"), 0);
    expectMuted(*this, false);
}

TEST_F(SoundToggle, TheFlagIsAppliedEveryFrameWhoeverChangesIt) {
    open(0);
    // Writing the flag directly bypasses the press, leaving the frame update to apply it.
    prefs().setInt("muted", 5);  // anything but 0 is off
    step();
    expectMuted(*this, true);
    add("other", withToggle);
    engine.scenes().load("other");
    step();
    expectMuted(*this, true);
}

TEST_F(SoundToggle, MuteSurvivesARestart) {
    const auto file =
        std::filesystem::temp_directory_path() / ("towerrider-mute-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    {
        ScreenTest first({.storeFile = file});
        first.add("toggle", withToggle);
        first.open(0);
        first.click("Canvas/MuteToggle");
        first.step();
    }
    ScreenTest second({.storeFile = file});
    second.add("toggle", withToggle);
    second.open(0);
    expectMuted(second, true);
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".bak");
}

TEST_F(SoundToggle, ASecondMusicObjectRemovesItselfAndTheFirstStays) {
    add("two", [](eng::Scene& s) {
        withToggle(s);
        s.create("Music2")->addComponent<game::music>();
    });
    open(1);
    EXPECT_TRUE(scene().find("Music"));
    EXPECT_FALSE(scene().find("Music2"));
    click("Canvas/MuteToggle");
    EXPECT_EQ(prefs().getInt("muted"), 1);
}

TEST_F(SoundToggle, WithoutAMusicObjectAPressChangesNothing) {
    add("alone", [](eng::Scene& s) {
        withToggle(s);
        s.destroy(*s.find("Music"));
    });
    // Starting from 1 makes a flip visible, as it would leave 0.
    prefs().setInt("muted", 1);
    open(1);
    click("Canvas/MuteToggle");
    EXPECT_EQ(prefs().getInt("muted"), 1);
    // ASSERT stops the test here if the log is empty, before element 0 is read.
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_NE(engine.log().errors()[0].find("NullReference"), std::string::npos);
    step();
    expectMuted(*this, true);
}

// A toggle outside the start screen's row is named in a tip to its right while the pointer
// rests on it; the row's names its own.
TEST(SoundToggleTip, AToggleGivenATipShowsItToItsRightWhileThePointerRestsOnIt) {
    for (bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "in a row");
        ScreenTest t;
        t.add("toggle", [named](eng::Scene& s) {
            content::addMuteToggle(s, content::ui::canvas(s, "Canvas"), {100, 100}, named ? "Mute" : nullptr);
        });
        t.open(0);
        for (int f = 0; f < 30; ++f) {
            t.engine.input().setPointer({100, 100}, false);
            t.step();
        }
        auto tip = t.scene().find("MuteToggleTip");
        ASSERT_EQ(static_cast<bool>(tip), named);
        if (!named) continue;
        EXPECT_TRUE(tip->activeInHierarchy());
        EXPECT_EQ(tip->findChild("Text")->getComponent<eng::Text>()->text, "Mute");
        EXPECT_GT(tip->position().x - tip->getComponent<eng::Image>()->size.x / 2, 100 + 35);
        t.engine.input().setPointer({400, 400}, false);
        t.step();
        EXPECT_FALSE(tip->activeInHierarchy());
    }
}
