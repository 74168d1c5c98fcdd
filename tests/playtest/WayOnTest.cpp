// Ways a player moves between screens: past the last level, to the pick ring and back again, and
// to a level played again from the level list.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "content/scenes/IconRow.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"
#include "game/level/Loading.h"
#include "game/run/CharactereController.h"
#include "game/shop/ShopManager.h"
#include "game/ui/LevelList.h"
#include "game/ui/SettingsMenu.h"
#include "support/ServiceScene.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Kept as text because level scenes are named by their number and scene() returns a name.
const std::string kLastLevel = std::to_string(content::kLevelCount);

struct Game {
    eng::Engine engine;
    Game() {
        game::resetStatics();
        engine.log().capture();
        content::registerBuildList(engine.scenes());
        testing_support::holdServices(engine);
    }
    const std::string& scene() const { return engine.scene().name(); }
    void click(const eng::Ref<eng::SceneObject>& parent, std::string_view name) {
        auto button = parent->findChild(name);
        ASSERT_TRUE(button) << name;
        button->getComponent<eng::Button>()->click();
    }
    // The launch starts the services the level's reports go to, then the level opens.
    void openLevel(int n) {
        engine.start();
        engine.frame(kDt);
        engine.start(content::kFirstLevelIndex + n - 1);
        engine.frame(kDt);
    }
    // After the launch, opens the level list and presses level `n` there.
    void playFromList(int n) {
        openLevel(1);
        engine.start(content::kLevelListIndex);
        engine.frame(kDt);
        auto list = engine.scene().findComponent<game::LevelList>();
        while (list->page() < (n - 1) / list->perPage()) list->nextPage();
        list->levels.at(static_cast<std::size_t>(n - 1)).button->getComponent<eng::Button>()->click();
        engine.frame(kDt);
    }
    // What the finish step k does to a run that took `coins` coins, then the win screen's next.
    void winAndGoOn(int coins, int k) {
        auto& gm = *game::GameManager::Instance;
        gm.gameStart();
        engine.frame(kDt);
        gm.currentScore = coins;
        game::CharactereController::state = game::CharactereController::gameState::stop;
        gm.gameWin();
        gm.addLevel();
        gm.call("X" + std::to_string(k) + "coin");
        engine.runFor(6, kDt);
        ASSERT_TRUE(gm.winPanel->activeInHierarchy());
        gm.winPanel->findChild("NextButton")->getComponent<eng::Button>()->click();
        engine.runFor(2, kDt);  // the next level opens and writes the balance it loaded
    }
};

}  // namespace

// The rule is finished + 1, capped at the last level: 9 opens "10", and 100000 still opens the
// last. The row for 55 expects the last level too, so the table holds only while the list has at
// most 56 levels.
TEST(WayOn, ThePlayersLevelIsTheOneAfterTheFinishedOnesOrTheLastOnceAllAreWon) {
    eng::SceneManager scenes;
    content::registerBuildList(scenes);
    const struct {
        int finished;
        std::string opens;
    } cases[] = {{0, "1"}, {9, "10"}, {55, kLastLevel}, {56, kLastLevel}, {57, kLastLevel}, {100000, kLastLevel}};
    eng::Log log;
    for (const auto& c : cases) {
        eng::PrefStore prefs(log);
        prefs.setInt("current_level", c.finished);
        EXPECT_EQ(game::Loading::playerLevel(scenes, prefs), c.opens) << c.finished;
    }
    // Without level scenes the request names the next level as it always did.
    eng::SceneManager none;
    eng::PrefStore prefs(log);
    prefs.setInt("current_level", 3);
    // With no scenes there is nothing to cap against, so the plain 3 + 1 comes back.
    EXPECT_EQ(game::Loading::playerLevel(none, prefs), "4");
}

TEST(WayOn, APlayerWhoWonEveryLevelIsTakenToTheLastOneAfterLoading) {
    Game g;
    g.engine.prefs().setInt("current_level", content::kLevelCount + 1);  // two finish contacts in the last run
    g.engine.start();
    // The loading scene requests the level after 2.7 s and the switch comes a frame later, so 2.8
    // s covers both.
    g.engine.runFor(2.8, kDt);
    EXPECT_EQ(g.scene(), kLastLevel);
    EXPECT_TRUE(g.engine.log().errors().empty());
}

TEST(WayOn, TheShopsBackButtonReturnsToTheLastLevelOnceAllAreWon) {
    Game g;
    g.engine.prefs().setInt("current_level", content::kLevelCount);
    g.engine.start(content::kCharacterShopIndex);
    g.engine.frame(kDt);
    ASSERT_EQ(g.scene(), "Shop");
    // The call only requests the scene; the switch happens in the frame that follows.
    game::ShopManager::instance->call("gooBack");
    g.engine.frame(kDt);
    EXPECT_EQ(g.scene(), kLastLevel);
}

TEST(WayOn, TheTitleScreensPickButtonOpensThePickRing) {
    Game g;
    g.openLevel(3);
    content::IconRow::find(*game::GameManager::Instance->idlePanel, content::IconRow::Slot::Pick)->click();
    g.engine.frame(kDt);
    EXPECT_EQ(g.scene(), "PickRing");
    EXPECT_EQ(g.engine.scene().buildIndex(), content::kPickRingIndex);
}

TEST(WayOn, TheStayTunedScreenOffersTheLastLevelAgainAndTheLevelList) {
    {
        // Each half has its own block, so the first engine is destroyed before the second Game
        // resets the statics and builds another.
        Game g;
        g.openLevel(content::kLevelCount);
        auto& gm = *game::GameManager::Instance;
        // The panel is switched on by hand, which spares the test from playing the level to a win.
        // On the last level its Next button leads to the stay-tuned screen instead of another
        // level.
        gm.winPanel->setActive(true);
        g.click(gm.winPanel, "NextButton");
        ASSERT_TRUE(gm.staytuned->activeInHierarchy());
        g.click(gm.staytuned, "StayTunedReplay");
        g.engine.runFor(1.6, kDt);
        EXPECT_EQ(g.scene(), kLastLevel);
        // Instance is read again because the replay opened the level anew, and gm still refers to
        // the manager of the run before.
        EXPECT_FALSE(game::GameManager::Instance->staytuned->activeInHierarchy());  // a fresh run of it
    }
    {
        Game g;
        g.openLevel(content::kLevelCount);
        auto& gm = *game::GameManager::Instance;
        gm.staytuned->setActive(true);
        g.click(gm.staytuned, "StayTunedLevels");
        g.engine.frame(kDt);
        EXPECT_EQ(g.scene(), "Levels");
    }
}

TEST(WayOn, TheTitleScreensButtonsStayApartWithTheSettingsMenuOpen) {
    Game g;
    g.openLevel(1);
    g.engine.scene().findComponent<game::SettingsMenu>(true)->call("ToggleMenu");
    g.engine.runFor(1, kDt);
    struct Box {
        std::string name;
        eng::Vec3 at;
        eng::Vec2 size;
    };
    const eng::SceneObject* title = game::GameManager::Instance->idlePanel.get();
    // Climbs the parents until it meets the title or runs out, so a button at any depth below the
    // title counts.
    auto onTitle = [&](const eng::SceneObject* o) {
        // The title screen itself is the tap-to-play button under the others.
        if (o == title) return false;
        for (; o; o = o->parentPtr())
            if (o == title) return true;
        return false;
    };
    std::vector<Box> boxes;
    for (const auto& b : g.engine.scene().findComponents<eng::Button>())
        if (b->object().activeInHierarchy() && onTitle(&b->object()))
            boxes.push_back({b->object().name(), b->object().position(), b->getComponent<eng::Image>()->size});
    // Guards the pair loop, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(boxes.size(), 8u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // Positions are taken as centres, so two boxes are apart when their centres differ by
            // at least half the summed sizes on one axis. Widths 100 and 60 need 80; at exactly 80
            // they touch, which is allowed.
            const bool apart = std::abs(a.at.x - b.at.x) >= (a.size.x + b.size.x) / 2 ||
                               std::abs(a.at.y - b.at.y) >= (a.size.y + b.size.y) / 2;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
}

// A level played again from the level list: the progress never goes back or skips a level, and
// the coins of the run are banked once.
TEST(WayOn, AWonLevelPlayedAgainBanksItsCoinsOnceAndKeepsTheProgress) {
    const struct {
        const char* what;
        int finished, level;
        int progressAfter;
        const char* next;
    } cases[] = {
        {"a level won long ago", 10, 4, 10, "5"},
        {"the level just before the player's", 10, 10, 10, "11"},
        {"the player's own level", 10, 11, 11, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.engine.prefs().setInt("current_level", c.finished);
        g.engine.prefs().setInt("Totalscore", 500);
        game::BestResults::offer(g.engine.prefs(), c.level, 1000, 7);  // a better run before
        g.playFromList(c.level);
        ASSERT_EQ(g.engine.scene().name(), std::to_string(c.level));
        g.winAndGoOn(20, 2);
        EXPECT_EQ(g.engine.scene().name(), c.next);
        EXPECT_EQ(g.engine.prefs().getInt("current_level"), c.progressAfter);
        EXPECT_EQ(g.engine.prefs().getInt("Totalscore"), 540);                           // 20 coins times 2, once
        EXPECT_EQ(g.engine.prefs().getInt(game::BestResults::coinsKey(c.level)), 1000);  // the best stays
        EXPECT_EQ(g.engine.prefs().getInt(game::BestResults::stepKey(c.level)), 7);
        EXPECT_TRUE(g.engine.log().errors().empty());
    }
}

TEST(WayOn, LeavingAReplayedLevelUnwonChangesNothing) {
    Game g;
    g.engine.prefs().setInt("current_level", 10);
    g.engine.prefs().setInt("Totalscore", 500);
    g.playFromList(5);
    ASSERT_EQ(g.engine.scene().name(), "5");
    g.engine.runFor(1, kDt);
    g.engine.start(content::kLevelListIndex);  // back to the list from the level's title screen
    g.engine.runFor(1, kDt);
    EXPECT_EQ(g.engine.prefs().getInt("current_level"), 10);
    EXPECT_EQ(g.engine.prefs().getInt("Totalscore"), 500);
}
