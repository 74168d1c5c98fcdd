// The cube-skin shop, driven through its buttons.
#include <gtest/gtest.h>

#include "content/scenes/SkinShopScene.h"
#include "engine/Text.h"
#include "game/shop/shop1.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

class CubeShop : public ::testing::Test, public ScreenTest {
protected:
    CubeShop() {
        add("CubeShop", content::buildCubeShop);
        addEmpty({"1", "10"});
    }
    game::shop1& shop() { return *game::shop1::instance; }
    std::string cube(int i) { return "Canvas/Cubes/" + std::to_string(i); }
    std::vector<int> shownPreviews() {
        std::vector<int> out;
        for (int i = 0; i < 9; ++i)
            if (shown("Previews/preview" + std::to_string(i))) out.push_back(i);
        return out;
    }
    eng::Vec3 mark() { return at("Canvas/Cubes/SelectedMark")->position(); }
    void unlock(std::initializer_list<int> cubes) {
        for (int c : cubes) prefs().setInt("CubeLock" + std::to_string(c), 1);
    }
};

}  // namespace

TEST_F(CubeShop, AFreshStoreMarksCubeZeroAndLeavesItsLockToTheScene) {
    prefs().setInt("Totalscore", 321);
    open(0);
    EXPECT_EQ(mark(), at(cube(0))->position());
    EXPECT_EQ(shownPreviews(), std::vector<int>{0});
    EXPECT_TRUE(shown(cube(0) + "/Lock"));
    step();
    EXPECT_EQ(at("Canvas/TopBar/Coins")->getComponent<eng::Text>()->text, "321");
    EXPECT_EQ(at("Canvas/Balance")->getComponent<eng::Text>()->text, "321");
}

TEST_F(CubeShop, StoredLocksAndChoiceShowAtStartUp) {
    unlock({2, 6});
    prefs().setInt("SelectedCube", 6);
    open(0);
    EXPECT_FALSE(shown(cube(2) + "/Lock"));
    EXPECT_FALSE(shown(cube(6) + "/Lock"));
    EXPECT_TRUE(shown(cube(3) + "/Lock"));
    EXPECT_EQ(mark(), at(cube(6))->position());
    EXPECT_EQ(shownPreviews(), std::vector<int>{6});
}

TEST_F(CubeShop, ALockedCubeOnlyPreviewsAndCubeZeroIsChosenAgain) {
    unlock({3});
    open(0);
    click(cube(5));
    EXPECT_EQ(shownPreviews(), std::vector<int>{5});
    // Asks whether the key exists, because a stored 0 is itself a valid choice (cube zero) and
    // reading the number would not tell the two apart.
    EXPECT_FALSE(prefs().has("SelectedCube"));
    EXPECT_EQ(mark(), at(cube(0))->position());
    EXPECT_TRUE(shown(cube(5) + "/Lock"));

    click(cube(3));
    EXPECT_EQ(prefs().getInt("SelectedCube"), 3);
    EXPECT_EQ(mark(), at(cube(3))->position());
    EXPECT_EQ(shownPreviews(), std::vector<int>{3});

    click(cube(0));
    EXPECT_EQ(prefs().getInt("SelectedCube"), 0);
    // Choosing cube zero also stores its lock as open, so its lock object disappears although
    // nothing unlocked it beforehand.
    EXPECT_EQ(prefs().getInt("CubeLock0"), 1);
    EXPECT_FALSE(shown(cube(0) + "/Lock"));
    EXPECT_EQ(mark(), at(cube(0))->position());
    // This key differs from the one above only in its first letter, so the test pins the exact
    // spelling that the shop writes.
    EXPECT_FALSE(prefs().has("cubeLock0"));
}

TEST_F(CubeShop, TheRandomButton) {
    struct Case {
        const char* what;
        std::vector<int> unlocked;
        int balance;
        int count;        // stored "count" afterwards
        bool unlocksOne;  // a locked cube among 1 ... 8 is now chosen and paid for
    };
    const Case cases[] = {
        {"too few coins", {}, 1999, 0, false},
        {"just enough", {}, 2000, 0, true},
        {"everything unlocked", {1, 2, 3, 4, 5, 6, 7, 8}, 5000, 8, false},
        {"cube 8 unlocked, others locked", {8, 1, 2}, 2500, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenTest t;
        t.add("CubeShop", content::buildCubeShop);
        for (int cube : c.unlocked) t.prefs().setInt("CubeLock" + std::to_string(cube), 1);
        t.prefs().setInt("Totalscore", c.balance);
        t.open(0);
        t.engine.log().clear();
        t.click("Canvas/RandomButton");
        EXPECT_EQ(t.prefs().getInt("count"), c.count);
        const int chosen = t.prefs().getInt("SelectedCube");
        if (!c.unlocksOne) {
            EXPECT_EQ(t.prefs().getInt("Totalscore"), c.balance);
            EXPECT_FALSE(t.prefs().has("SelectedCube"));
            EXPECT_TRUE(t.engine.log().infos().empty());
            continue;
        }
        EXPECT_EQ(t.prefs().getInt("Totalscore"), c.balance - 2000);
        ASSERT_GE(chosen, 1);
        ASSERT_LE(chosen, 8);
        EXPECT_EQ(std::count(c.unlocked.begin(), c.unlocked.end(), chosen), 0) << "drew an unlocked cube";
        EXPECT_EQ(t.prefs().getInt("CubeLock" + std::to_string(chosen)), 1);
        EXPECT_FALSE(t.shown("Canvas/Cubes/" + std::to_string(chosen) + "/Lock"));
        EXPECT_EQ(t.at("Canvas/Cubes/SelectedMark")->position(),
                  t.at("Canvas/Cubes/" + std::to_string(chosen))->position());
        EXPECT_EQ(t.engine.log().infos(), (std::vector<std::string>{"Unlocked " + std::to_string(chosen),
                                                                    "unlockNu8mber " + std::to_string(chosen)}));
        EXPECT_EQ(t.at("Canvas/TopBar/Coins")->getComponent<eng::Text>()->text, std::to_string(c.balance - 2000));
    }
}

TEST_F(CubeShop, TheRandomButtonStopsWhenALayoutOfFewerCubesHasNothingLeft) {
    open(0);
    // Five cubes, all of 1 ... 4 unlocked: the count stays at 4 and nothing can be drawn.
    shop().cubeButtons.resize(5);
    // The three lists are cut to the same length, so that index 4 is the last one in each.
    shop().cubeLocks.resize(5);
    shop().player3d.resize(5);
    unlock({1, 2, 3, 4});
    // Far more than the price, so an unchanged balance can only mean that there was nothing to
    // draw, not that coins were short.
    prefs().setInt("Totalscore", 9000);
    click("Canvas/RandomButton");
    EXPECT_EQ(prefs().getInt("count"), 4);
    EXPECT_EQ(prefs().getInt("Totalscore"), 9000);
    // A single cube: nothing is ever drawable.
    shop().cubeButtons.resize(1);
    click("Canvas/RandomButton");
    EXPECT_EQ(prefs().getInt("Totalscore"), 9000);
}

TEST_F(CubeShop, RewardChoosesWithoutCheckingTheBalance) {
    prefs().setInt("Totalscore", 500);
    open(0);
    // Called directly instead of through a button. The price is taken in full: 500 - 2000 = -1500.
    shop().RewardOnClickCube(4);
    EXPECT_EQ(prefs().getInt("Totalscore"), -1500);
    EXPECT_EQ(prefs().getInt("SelectedCube"), 4);
    EXPECT_EQ(shownPreviews(), std::vector<int>{4});
}

TEST_F(CubeShop, BothWaysBackOpenTheLevelAfterTheStoredOne) {
    for (const char* button : {"Canvas/Grid/Back", "Canvas/Grid/Play"}) {
        SCOPED_TRACE(button);
        prefs().setInt("current_level", 9);
        open(0);
        click(button);
        step();
        EXPECT_EQ(scene().name(), "10");
    }
}

// No video button is shown (nothing would be seen to happen); its operations change nothing.
TEST_F(CubeShop, TheVideoOperationsChangeNothing) {
    prefs().setInt("Totalscore", 70);
    open(0);
    shop().sound1();
    shop().ads2();
    EXPECT_EQ(shop().nosound->playCount(), 1);
    EXPECT_EQ(prefs().getInt("Totalscore"), 70);
    EXPECT_TRUE(engine.log().errors().empty());
}
