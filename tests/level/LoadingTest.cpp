// The build list, the loading scene and the scene requests of the level's exits.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "content/scenes/LevelHud.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "support/ServiceScene.h"

namespace {

// Runs the game's real build list from the loading scene, or straight from a level's build index,
// and checks which scene is open after a given time. The loading scene turns the stored count of
// finished levels into a scene name, while the level's exits go by name or build index, so the
// tests pin both the names and their order. A scene request takes effect one frame after it is
// made, which is why the timed tests step past the wait.
constexpr float kDt = 1.0f / 60;

struct Game {
    eng::Engine engine;
    Game() {
        game::resetStatics();
        engine.log().capture();
        content::registerBuildList(engine.scenes());
        testing_support::holdServices(engine);
    }
    const std::string& scene() const { return engine.scene().name(); }
};

}  // namespace

TEST(BuildList, OneTableInTheOrderTheGameNamesItsScenesBy) {
    auto list = content::buildList();
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list[content::kLoadingIndex].name, "Loading");
    EXPECT_EQ(list[content::kHomeIndex].name, "Home");
    EXPECT_EQ(list[content::kPickRingIndex].name, "PickRing");
    EXPECT_EQ(list[content::kDailyIndex].name, "Daily");
    EXPECT_EQ(list[content::kPlayerLevelIndex].name, "MyLevel");
    for (int n = 1; n <= content::kLevelCount; ++n)
        EXPECT_EQ(list[static_cast<std::size_t>(content::kFirstLevelIndex + n - 1)].name, std::to_string(n));
    EXPECT_EQ(list[content::kCharacterShopIndex].name, "Shop");
    EXPECT_EQ(list[content::kSkinShopIndex].name, "SkinShop");
    EXPECT_EQ(list[content::kLevelListIndex].name, "Levels");
    eng::SceneManager scenes;
    content::registerBuildList(scenes);
    EXPECT_EQ(scenes.indexOf("57"), -1);
    EXPECT_EQ(scenes.indexOf("Shop"), 58);
}

TEST(Loading, AFreshStoreOpensLevelOneAfterTwoPointSevenSeconds) {
    Game g;
    g.engine.start();
    // The wait of 2.7 s is 162 frames, and the scene's first frame does not count towards it.
    // After 1 + 161 frames the request is still one frame away.
    g.engine.run(1 + 161, kDt);  // the loading scene's first frame, then 2.7 s less a frame
    EXPECT_EQ(g.scene(), "Loading");
    EXPECT_FALSE(g.engine.scenes().hasRequest());
    g.engine.frame(kDt);  // 2.7 s: the request; the level replaces the scene at the next frame
    EXPECT_TRUE(g.engine.scenes().hasRequest());
    g.engine.frame(kDt);
    EXPECT_EQ(g.scene(), "1");
    EXPECT_EQ(g.engine.scene().buildIndex(), content::kFirstLevelIndex);
}

TEST(Loading, TheStoredLevelNumberPicksTheLevelByName) {
    Game g;
    g.engine.prefs().setInt("current_level", 9);
    g.engine.start();
    // The wait of 2.7 s plus 0.1 s, or six frames, which leaves room for the first frame and the
    // scene change.
    g.engine.runFor(2.8, kDt);
    // The store holds the number of finished levels, so 9 opens level 10. Opening it does not
    // change the stored number.
    EXPECT_EQ(g.scene(), "10");
    EXPECT_EQ(g.engine.prefs().getInt("current_level"), 9);
}

TEST(Loading, APlayerWhoFinishedEveryLevelPlaysTheLastOneAgain) {
    Game g;
    g.engine.prefs().setInt("current_level", 56);  // every level is finished
    g.engine.start();
    g.engine.runFor(3, kDt);
    // Adding one to 56 would ask for scene "57", which is not in the list, so the last level is
    // opened instead.
    EXPECT_EQ(g.scene(), "56");
    EXPECT_TRUE(g.engine.log().errors().empty());
}

TEST(Loading, TheLevelsExitsOpenTheShopsByNameAndBuildIndex) {
    struct Case {
        const char* operation;
        const char* scene;
    } cases[] = {{"goShopping", "Shop"}, {"skin1", "SkinShop"}, {"skin2", "Shop"}};
    for (const auto& c : cases) {
        Game g;
        g.engine.start();  // the launch starts the services the level's reports go to
        g.engine.frame(kDt);
        // Starts the same engine again at the first level, which skips the wait in the loading
        // scene.
        g.engine.start(content::kFirstLevelIndex);
        g.engine.frame(kDt);
        game::GameManager::Instance->call(c.operation);
        // One frame is enough because these exits make their request at once, without the delay of
        // the next-level button.
        g.engine.frame(kDt);
        EXPECT_EQ(g.scene(), c.scene) << c.operation;
    }
}

TEST(Loading, TheLastLevelsNextButtonShowsTheStayTunedScreen) {
    Game g;
    g.engine.start(content::kFirstLevelIndex + content::kLevelCount - 1);
    g.engine.frame(kDt);
    EXPECT_EQ(g.scene(), "56");
    auto& gm = *game::GameManager::Instance;
    gm.winPanel->setActive(true);
    gm.winPanel->findChild("NextButton")->getComponent<eng::Button>()->click();
    EXPECT_TRUE(gm.staytuned->activeInHierarchy());
    // Longer than the 1.7 s a move to the next level takes, so a scene request made by the button
    // would have shown by now.
    g.engine.runFor(2, kDt);
    EXPECT_EQ(g.scene(), "56");
}
