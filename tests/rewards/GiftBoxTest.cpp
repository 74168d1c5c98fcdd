// The gift-box panel of a level: the boxes' coins, the buttons after three, the way on.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "content/scenes/GiftBoxPanel.h"
#include "content/scenes/UiKit.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/rewards/GiftBoxGate.h"
#include "game/rewards/giftscript.h"
#include "game/run/CharactereController.h"
#include "game/ui/LevelList.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

// A level with just what its controller and the win screen need, and the gift boxes.
void buildLevel(eng::Scene& s) {
    auto canvas = content::ui::canvas(s, "Canvas");
    auto& gm = s.create("GameManager")->addComponent<game::GameManager>();
    auto text = [&](const char* name) {
        return content::ui::label(s, canvas, name, {0, 0}, "")->getComponent<eng::Text>();
    };
    gm.collectedfinal = text("Balance");
    gm.finishScoreHolder = text("LevelCoins");
    gm.ingame = s.create("InGame", canvas);
    gm.loadcmp = s.create("Loading", canvas);
    gm.loadcmp->setActive(false);
    gm.winPanel = s.create("WinPanel", canvas);
    gm.buttonSound = s.create("ButtonSound")->addComponent<eng::AudioSource>().self();
    auto next = content::ui::button(s, gm.winPanel, "Next", {270, 200}, {200, 80}, content::ui::kButton, "Next");
    content::addGiftBoxes(s, canvas, gm.self(), next, false);
}

class GiftBoxes : public ::testing::Test, public ScreenTest {
protected:
    GiftBoxes() {
        add("7", buildLevel);
        addEmpty({"8"});
        add("Boxes only", [](eng::Scene& s) {
            auto canvas = content::ui::canvas(s, "Canvas");
            auto next = content::ui::button(s, canvas, "Next", {0, 0}, {1, 1}, content::ui::kButton);
            content::addGiftBoxes(s, canvas, {}, next, false)->setActive(true);
        });
    }
    std::string box(int i) { return "Canvas/GiftBoxes/Gift" + std::to_string(i); }
    // What the screen's frames show once three boxes are open; the open-again button and its
    // promise stay out of sight (no video pays for more gifts here), no-thanks is seen.
    bool buttonsShown() {
        const bool set = at("Canvas/GiftBoxes/NoVideo/OpenAgain")->activeSelf() && shown("Canvas/GiftBoxes/NoThanks") &&
                         at("Canvas/GiftBoxes/NoVideo/Bonus")->activeSelf();
        EXPECT_FALSE(shown("Canvas/GiftBoxes/NoVideo/OpenAgain"));
        return set;
    }
    // Opens the level with the panel already shown.
    void openPanel(int index = 2) {
        open(index);
        at("Canvas/GiftBoxes")->setActive(true);
        step();
    }
};

}  // namespace

TEST_F(GiftBoxes, EachBoxPaysItsAmountOnceAndHidesItself) {
    // The boxes are numbered from 1 and this table from 0, so box i pays amounts[i - 1].
    const int amounts[] = {100, 50, 75, 50, 25, 100, 75, 50, 25};
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        prefs().setInt("Totalscore", 1000);
        openPanel();
        click(box(i));
        EXPECT_EQ(prefs().getInt("Totalscore"), 1000 + amounts[i - 1]);
        EXPECT_FALSE(shown(box(i)));
        click(box(i));  // hidden: pays no more
        EXPECT_EQ(prefs().getInt("Totalscore"), 1000 + amounts[i - 1]);
        // Two clicks count as one opened box. Because the scene is opened anew for each box, the
        // count must also start again from zero every time.
        EXPECT_EQ(game::giftscript::Instance->GifNum, 1);
    }
}

TEST_F(GiftBoxes, ThreeBoxesFromNothingGiveTwoHundredAndTheButtonsFollow) {
    openPanel();
    EXPECT_FALSE(prefs().has("Totalscore"));
    EXPECT_FALSE(at("Canvas/GiftBoxes/NoVideo/OpenAgain")->activeSelf());
    for (int i : {1, 3, 5}) click(box(i));
    EXPECT_EQ(prefs().getInt("Totalscore"), 200);
    EXPECT_FALSE(buttonsShown());  // shown by the next frame
    step();
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(at("Canvas/GiftBoxes/Balance")->getComponent<eng::Text>()->text, "200");

    // A fourth box still pays and the buttons stay.
    click(box(2));
    step();
    EXPECT_EQ(prefs().getInt("Totalscore"), 250);
    EXPECT_TRUE(buttonsShown());
    // The label follows changes made by others too.
    prefs().setInt("Totalscore", 7);
    step();
    EXPECT_EQ(at("Canvas/GiftBoxes/Balance")->getComponent<eng::Text>()->text, "7");
    game::giftscript::Instance->OpenAgain();
    EXPECT_EQ(prefs().getInt("Totalscore"), 7);
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(GiftBoxes, CoinsStayWhileTheLevelControllerWritesItsTotal) {
    prefs().setInt("Totalscore", 500);
    // Scene 0 has a level controller that holds a total of its own. The boxes' coins must reach
    // that total as well, or it could write the old 500 back over them.
    openPanel(0);
    for (int i : {1, 6, 9}) click(box(i));
    // Ten frames give the controller time to overwrite the store. Both totals must still be 500 +
    // 100 + 100 + 25 = 725.
    step(10);
    EXPECT_EQ(prefs().getInt("Totalscore"), 725);
    EXPECT_EQ(game::GameManager::Instance->Totalscore, 725);
}

// The gift screen stands in the level's own scene: its no-thanks button leaves the won level
// exactly as next does (sound, coins banked once, loading cover, report, then the next level).
TEST_F(GiftBoxes, NoThanksLeavesTheLevelTheWayNextDoes) {
    prefs().setInt("Totalscore", 500);
    openPanel(0);
    auto& level = *game::GameManager::Instance;
    level.currentScore = 40;
    for (int i : {1, 2, 3}) click(box(i));
    step();
    click("Canvas/GiftBoxes/NoThanks");
    EXPECT_EQ(level.Totalscore, 765);
    EXPECT_EQ(level.buttonSound->playCount(), 1);
    EXPECT_TRUE(shown("Canvas/Loading"));
    const auto screens = testing_support::screens(engine);
    EXPECT_EQ(screens.empty() ? "" : screens.back(), "LevelComplete");
    step();
    EXPECT_EQ(prefs().getInt("Totalscore"), 765);
    engine.runFor(1.8, testing_support::kFrame);
    EXPECT_EQ(scene().name(), "8");
    EXPECT_EQ(prefs().getInt("Totalscore"), 765);
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(GiftBoxes, TheBoxesOwnNoThanksWithoutAnyControllerStillMovesOn) {
    add("9", [](eng::Scene& s) { s.create("empty"); });
    openPanel(2);
    for (int i : {4, 5, 6}) click(box(i));
    step();
    auto& gifts = *game::giftscript::Instance;
    engine.guard(gifts, "nothankss", [&] { gifts.nothankss(); });  // as a bound control runs it
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_NE(engine.log().errors()[0].find("NullReference"), std::string::npos);
    step();
    EXPECT_EQ(scene().name(), "9");
    EXPECT_EQ(prefs().getInt("Totalscore"), 175);
}

// Gifts follow the levels whose number is a multiple of three, on the win that first finishes
// the level: a level won before brings none.
TEST(GiftBoxesAfterAWin, NextShowsTheBoxesOnceAfterEveryThirdLevel) {
    struct Case {
        const char* what;
        const char* level;
        int progress;  // "current_level" after the win
        int offered;   // the last level whose gifts were offered, -1: never
        bool boxes;
    };
    const Case cases[] = {
        {"not a third level", "5", 5, -1, false},
        {"a third level won for the first time", "6", 6, -1, true},
        {"the same, opened without the levels before it", "6", 1, -1, true},
        {"after the gifts of an earlier level", "9", 9, 6, true},
        {"played again from the level list", "6", 30, 27, false},
        {"played again, an older store that kept no gifts", "6", 30, -1, false},
        {"the last level finished, played again", "6", 6, 6, false},
        {"not a third level after gifts", "7", 7, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenTest t;
        t.add(c.level, buildLevel);
        t.addEmpty({"after"});
        t.prefs().setInt("current_level", c.progress);
        t.prefs().setInt("Totalscore", 100);
        if (c.offered >= 0) t.prefs().setInt(game::GiftBoxGate::kOfferedKey, c.offered);
        t.open(0);
        game::GameManager::Instance->currentScore = 12;
        t.click("Canvas/WinPanel/Next");
        EXPECT_EQ(t.shown("Canvas/GiftBoxes"), c.boxes);
        EXPECT_FALSE(t.shown("Canvas/WinPanel"));
        EXPECT_EQ(t.shown("Canvas/Loading"), !c.boxes);
        EXPECT_EQ(t.prefs().getInt(game::GiftBoxGate::kOfferedKey, -1), c.boxes ? std::stoi(c.level) : c.offered);
        t.engine.runFor(2.0, testing_support::kFrame);
        EXPECT_EQ(t.scene().name(), c.boxes ? c.level : "after");
        EXPECT_EQ(t.prefs().getInt("Totalscore"), c.boxes ? 100 : 112);
    }
}

TEST(GiftBoxesInALevel, TheWinScreenOfTheThirdLevelLeadsThroughTheBoxes) {
    ScreenTest t;
    content::registerBuildList(t.engine.scenes());
    t.prefs().setInt("current_level", 3);  // level 3 has just been won
    t.prefs().setInt("Totalscore", 60);
    t.open(content::kFirstLevelIndex + 2);
    ASSERT_EQ(t.scene().name(), "3");
    testing_support::addAnalytics(t.scene());  // the loading scene started it in the game
    t.at("LevelCanvas/WinPanel")->setActive(true);
    t.step();
    t.click("LevelCanvas/WinPanel/NextButton");
    EXPECT_TRUE(t.shown("LevelCanvas/GiftBoxes"));
    for (int i : {7, 8, 9}) t.click("LevelCanvas/GiftBoxes/Gift" + std::to_string(i));
    t.step();
    t.click("LevelCanvas/GiftBoxes/NoThanks");
    t.engine.runFor(1.8, testing_support::kFrame);
    EXPECT_EQ(t.scene().name(), "4");
    EXPECT_EQ(t.prefs().getInt("Totalscore"), 210);
    EXPECT_TRUE(t.engine.log().errors().empty());
}

// The player wins level 3 and takes its gifts, then plays level 3 again from the level list:
// its win screen's next goes straight on to level 4.
TEST(GiftBoxesInALevel, ALevelPlayedAgainFromTheLevelListOffersItsGiftsNoMore) {
    ScreenTest t;
    content::registerBuildList(t.engine.scenes());
    t.prefs().setInt("current_level", 2);
    t.prefs().setInt("Totalscore", 60);
    const auto winAndNext = [&] {
        testing_support::addAnalytics(t.scene());  // the loading scene started it in the game
        t.step();
        auto& gm = *game::GameManager::Instance;
        gm.gameStart();
        t.step();
        gm.currentScore = 10;
        game::CharactereController::state = game::CharactereController::gameState::stop;
        gm.gameWin();
        gm.addLevel();
        gm.X2coin();
        t.engine.runFor(6, testing_support::kFrame);
        t.click("LevelCanvas/WinPanel/NextButton");
    };
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "played again" : "first win");
        if (again) {
            t.open(content::kLevelListIndex);
            t.scene().findComponent<game::LevelList>()->levels.at(2).button->getComponent<eng::Button>()->click();
            t.step();
        } else {
            t.open(content::kFirstLevelIndex + 2);
        }
        ASSERT_EQ(t.scene().name(), "3");
        winAndNext();
        EXPECT_EQ(t.shown("LevelCanvas/GiftBoxes"), !again);
        if (!again) {
            for (int i : {1, 2, 3}) t.click("LevelCanvas/GiftBoxes/Gift" + std::to_string(i));
            t.step();
            t.click("LevelCanvas/GiftBoxes/NoThanks");
        }
        t.engine.runFor(2, testing_support::kFrame);
        EXPECT_EQ(t.scene().name(), "4");
    }
    // 20 coins twice, the three boxes once.
    EXPECT_EQ(t.prefs().getInt("Totalscore"), 60 + 20 + 225 + 20);
    EXPECT_EQ(t.prefs().getInt("current_level"), 3);
    EXPECT_TRUE(t.engine.log().errors().empty());
}

// An opened box leaves its place to the opened box: the lid lifts off, the box's coins show
// and a coin flies to the balance, while the boxes still pay exactly as before.
TEST_F(GiftBoxes, AnOpenedBoxRevealsItsCoinsAndSendsOneToTheBalance) {
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        openPanel();
        const std::string opened = "Canvas/GiftBoxes/Opened" + std::to_string(i);
        const std::string coin = "Canvas/GiftBoxes/FlyingCoin" + std::to_string(i);
        EXPECT_FALSE(shown(opened));
        EXPECT_FALSE(shown(coin));
        const eng::Vec3 place = at(box(i))->position();
        click(box(i));
        EXPECT_TRUE(shown(opened));
        EXPECT_EQ(at(opened + "/Amount/Coins")->getComponent<eng::Text>()->text,
                  "+" + std::to_string(game::giftscript::kAmounts[static_cast<std::size_t>(i - 1)]));
        EXPECT_FALSE(shown(coin));  // it leaves once the box is open
        engine.runFor(0.5, testing_support::kFrame);
        EXPECT_NEAR(at(opened + "/Lid")->position().y, place.y + 44, 0.01);
        EXPECT_GT(at(opened + "/Amount")->position().y, place.y);
        EXPECT_NEAR(at(opened + "/Burst")->getComponent<eng::Image>()->alpha(), 0.9f, 1e-4);
        ASSERT_TRUE(shown(coin));
        const float start = at(coin)->position().y;
        engine.runFor(0.2, testing_support::kFrame);
        EXPECT_GT(at(coin)->position().y, start);  // on its way up to the balance
        engine.runFor(0.5, testing_support::kFrame);
        EXPECT_FALSE(shown(coin));   // arrived
        EXPECT_TRUE(shown(opened));  // the box's coins stay in sight
        EXPECT_EQ(prefs().getInt("Totalscore"), game::giftscript::kAmounts[static_cast<std::size_t>(i - 1)]);
        prefs().setInt("Totalscore", 0);
    }
    EXPECT_TRUE(engine.log().errors().empty());
}
