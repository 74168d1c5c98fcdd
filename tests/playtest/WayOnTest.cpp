// Ways a player moves between screens: past the last level, to the pick ring and back again.
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/level/Loading.h"
#include "game/shop/ShopManager.h"
#include "support/ServiceScene.h"

namespace {

constexpr float kDt = 1.0f / 60;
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
};

}  // namespace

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
    EXPECT_EQ(game::Loading::playerLevel(none, prefs), "4");
}

TEST(WayOn, APlayerWhoWonEveryLevelIsTakenToTheLastOneAfterLoading) {
    Game g;
    g.engine.prefs().setInt("current_level", content::kLevelCount + 1);  // two finish contacts in the last run
    g.engine.start();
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
    game::ShopManager::instance->call("gooBack");
    g.engine.frame(kDt);
    EXPECT_EQ(g.scene(), kLastLevel);
}

TEST(WayOn, TheTitleScreensPickButtonOpensThePickRing) {
    Game g;
    g.openLevel(3);
    g.click(game::GameManager::Instance->idlePanel, "RingButton");
    g.engine.frame(kDt);
    EXPECT_EQ(g.scene(), "PickRing");
    EXPECT_EQ(g.engine.scene().buildIndex(), content::kPickRingIndex);
}

TEST(WayOn, TheStayTunedScreenOffersTheLastLevelAgainAndTheLevelList) {
    {
        Game g;
        g.openLevel(content::kLevelCount);
        auto& gm = *game::GameManager::Instance;
        gm.winPanel->setActive(true);
        g.click(gm.winPanel, "NextButton");
        ASSERT_TRUE(gm.staytuned->activeInHierarchy());
        g.click(gm.staytuned, "StayTunedReplay");
        g.engine.runFor(1.6, kDt);
        EXPECT_EQ(g.scene(), kLastLevel);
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
