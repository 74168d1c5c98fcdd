// The pick ring screen: picks, the play and watch-video buttons, and starting the game.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "content/scenes/PickRingScene.h"
#include "game/shop/RingSelection.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

class PickRing : public ::testing::Test, public ScreenTest {
protected:
    // Build index 0 is a stand-in loading scene, 1 the pick ring, 2 and 3 levels "1" and "2".
    PickRing() {
        addEmpty({"Loading"});
        add("PickRing", content::buildPickRing);
        addEmpty({"1", "2"});
    }
    std::string pick(int i) { return "Canvas/Picks/" + std::to_string(i); }
    std::vector<int> shownRings() {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (shown("Rings/" + std::to_string(i))) out.push_back(i);
        return out;
    }
};

}  // namespace

TEST_F(PickRing, AFreshStoreOffersPlay) {
    open(1);
    step();
    EXPECT_TRUE(shown("Canvas/Play"));
    EXPECT_FALSE(shown("Canvas/Locked"));
    EXPECT_EQ(shownRings(), std::vector<int>{0});
}

TEST_F(PickRing, TheButtonsFollowTheStoredPickFromTheNextFrame) {
    open(1);
    click(pick(2));
    EXPECT_EQ(shownRings(), std::vector<int>{2});
    EXPECT_EQ(prefs().getInt("player"), 2);
    EXPECT_EQ(at("Canvas/Picks/Frame")->position(), at(pick(2))->position());
    EXPECT_TRUE(shown("Canvas/Play"));  // still this frame
    step();
    EXPECT_FALSE(shown("Canvas/Play"));
    EXPECT_TRUE(shown("Canvas/Locked"));

    prefs().setInt("thilock2", 1);
    step();
    EXPECT_TRUE(shown("Canvas/Play"));
    EXPECT_FALSE(shown("Canvas/Locked"));

    click(pick(0));
    prefs().setInt("thilock2", 0);
    step();
    EXPECT_TRUE(shown("Canvas/Play"));
}

TEST_F(PickRing, PlayCarriesThePickBeforeItsRequestsAndTheLastRequestDecides) {
    prefs().setInt("player", 3);
    prefs().setInt("current_level", 1);  // the name request asks for scene "1" (build index 2)
    prefs().setInt("LEVEL - ", 3);
    prefs().setInt("thilock3", 1);  // pick 3 may be played
    open(1);
    std::vector<int> seenAtRequests;
    // Watch the store at the name request, the one request the build list turns down here.
    prefs().setInt("current_level", 7);
    engine.scenes().onMissing = [&](const std::string&) { seenAtRequests.push_back(prefs().getInt("player1")); };
    game::RingSelection::instance->gameplay();
    EXPECT_EQ(seenAtRequests, std::vector<int>{3});
    EXPECT_EQ(prefs().getInt("player1"), 3);
    step();
    EXPECT_EQ(scene().buildIndex(), 3);

    // With "current_level" naming a real scene, the last request still decides.
    ScreenTest t;
    t.addEmpty({"Loading"});
    t.add("PickRing", content::buildPickRing);
    t.addEmpty({"1", "2"});
    t.prefs().setInt("current_level", 2);
    t.open(1);
    game::RingSelection::instance->gameplay();
    EXPECT_EQ(t.prefs().getInt("player1"), 0);
    t.step();
    EXPECT_EQ(t.scene().buildIndex(), 2);  // "LEVEL - " absent: build index 2
}

TEST_F(PickRing, CloseAndPlayFollowsCurrentScene) {
    struct Case {
        int currentScene;  // -1: absent
        int loaded;        // build index after the next frame
    };
    for (const Case& c : {Case{-1, 1}, Case{1, 1}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.currentScene);
        if (c.currentScene >= 0) prefs().setInt("CurrentScene", c.currentScene);
        open(0);
        engine.scenes().load(1);
        step();
        game::RingSelection::instance->CloseAndPlay();
        step();
        EXPECT_EQ(scene().buildIndex(), c.loaded);
    }
}

TEST_F(PickRing, HomeOpensBuildIndexOneAndTheVideoOperationOnlyLogs) {
    prefs().setInt("player", 1);
    open(1);
    step();
    game::RingSelection::instance->WatchVideo();
    EXPECT_EQ(engine.log().infos().back(), "jjjj");
    click("Canvas/BottomBar/Home");
    engine.scenes().onMissing = nullptr;
    step();
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(prefs().getInt("player"), 1);
}

// In the game's build list the ring is no dead end: Home and Play both lead to the level the
// player is on, Play with the pick carried along.
TEST(PickRingInTheGame, HomeAndPlayOpenThePlayersLevel) {
    for (const char* button : {"Canvas/BottomBar/Home", "Canvas/Play"}) {
        SCOPED_TRACE(button);
        ScreenTest t;
        content::registerBuildList(t.engine.scenes());
        t.prefs().setInt("current_level", 4);
        t.open(content::kPickRingIndex);
        t.click("Canvas/Picks/0");
        t.click(button);
        t.step(3);
        EXPECT_EQ(t.scene().name(), "5");
        EXPECT_EQ(t.prefs().getInt("current_level"), 4);
        EXPECT_EQ(t.prefs().has("player1"), std::string(button) == "Canvas/Play");
    }
}

TEST_F(PickRing, AButtonNameThatIsNoNumberChangesNothing) {
    open(1);
    at(pick(1))->setName("one");
    click("Canvas/Picks/one");
    EXPECT_EQ(shownRings(), std::vector<int>{0});
    EXPECT_FALSE(prefs().has("player"));
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_NE(engine.log().errors()[0].find("BadNumber"), std::string::npos);
}
