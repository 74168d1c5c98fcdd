// The level controller: start-up, the store writes of every frame, the tap to play, coins,
// the loss and the retry, the exits by build index, the counters of the level's screens.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Camera.h"
#include "game/run/CharactereController.h"
#include "level/LevelWorld.h"

using game::CharactereController;
using leveltest::LevelWorld;

// Drives the level controller through a LevelWorld, whose three identical levels make a retry
// (same build index) distinguishable from a move to the next one. Tests set the store or the
// controller's fields, press buttons or call operations directly, then step frames and read back
// panels, texts and the store. The balance lives in the controller once a level has begun: it is
// read from the store at start-up and written back each frame, so a stored starting value must be
// set before begin(). Delays are checked in frames of 1/60 s.
TEST(LevelController, StartUpLoadsTheBalanceAndEveryFrameWritesItBack) {
    LevelWorld w;
    w.engine.prefs().setInt("Totalscore", 120);
    w.begin();
    EXPECT_EQ(w.gm().Totalscore, 120);
    EXPECT_EQ(game::GameManager::Instance.get(), w.hud.manager.get());
    EXPECT_FALSE(w.shown(w.gm().ingame));
    EXPECT_TRUE(w.shown(w.gm().idlePanel));
    EXPECT_EQ(w.gm().collectedfinal->text, "120");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.engine.prefs().getInt("currentscore", -1), 0);
    // Another writer of the balance is overruled on the next frame.
    w.engine.prefs().setInt("Totalscore", 5);
    // The level's coins take the same path as the balance: the next frame writes them to the store
    // and to the finish text.
    w.gm().currentScore = 4;
    w.frames(1);
    EXPECT_EQ(w.engine.prefs().getInt("Totalscore"), 120);
    EXPECT_EQ(w.engine.prefs().getInt("currentscore"), 4);
    EXPECT_EQ(w.gm().finishScoreHolder->text, "4");
    EXPECT_TRUE(w.engine.log().errors().empty()) << w.engine.log().errors()[0];
}

TEST(LevelController, TapToPlayShowsTheInGameDisplayAndStartsTheRun) {
    LevelWorld w;
    w.begin();
    // The state is static and not tied to the scene, so it is set to stop first; only then does
    // playing prove that the click started the run.
    CharactereController::state = CharactereController::gameState::stop;
    w.hud.tapToPlay->click();
    EXPECT_EQ(CharactereController::state, CharactereController::gameState::playing);
    EXPECT_TRUE(w.shown(w.gm().ingame));
    EXPECT_FALSE(w.shown(w.gm().idlePanel));
    EXPECT_EQ(w.gm().tapToPlaySound->playCount(), 1);
}

TEST(LevelController, SevenCoinsThenALossShowTheLoseScreenAndRetryReloadsTheSameScene) {
    LevelWorld w;
    w.engine.prefs().setInt("Totalscore", 50);
    w.engine.prefs().setInt("current_level", 3);
    w.begin();
    w.hud.tapToPlay->click();
    for (int i = 0; i < 7; ++i) w.gm().increementMoney();
    EXPECT_EQ(w.gm().scoreText->text, "7");
    w.gm().gameloose();
    EXPECT_EQ(w.gm().looseSound->playCount(), 1);
    EXPECT_FALSE(w.shown(w.gm().ingame));
    // 11 frames are about 0.183 s, just under the 0.2 s delay of the lose screen.
    w.frames(11);
    EXPECT_FALSE(w.shown(w.gm().loosePanel));
    w.frames(1);  // 0.2 s
    EXPECT_TRUE(w.shown(w.gm().loosePanel));

    w.hud.retry->click();
    EXPECT_TRUE(w.shown(w.gm().loadcmp));
    EXPECT_FALSE(w.shown(w.gm().loosePanel));
    w.frames(90);  // 1.5 s: the request is made; the scene changes at the next frame
    EXPECT_EQ(w.builds, 1);
    w.frames(1);
    EXPECT_EQ(w.builds, 2);
    // The world began in index 1, so the second build at index 1 is a reload and not a move to
    // another level.
    EXPECT_EQ(w.engine.scene().buildIndex(), 1);
    // Still 50 and not 57: the seven coins of a lost level are dropped, and the stored level
    // number stays as it was.
    EXPECT_EQ(w.engine.prefs().getInt("Totalscore"), 50);
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 3);
    EXPECT_EQ(w.gm().scoreText->text, "0");  // a fresh level
    EXPECT_TRUE(w.engine.log().errors().empty());
}

TEST(LevelController, AddScoreShowsAPopUpWhereTheCameraSeesTheCube) {
    // These objects are built after the level screens. The camera looks at the origin from 10
    // units away, so the origin falls in the middle of the screen.
    LevelWorld w([](eng::Scene& s) {
        auto cam = s.create("Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<eng::Camera>();
    });
    w.begin();
    w.gm().addScore({0, 0, 0});
    // The pop-up is added at the end of the canvas, behind LoadingCover, which is otherwise the
    // last child. That is also how the end of this test sees that it has gone.
    auto popup = w.hud.canvas->children().back();
    EXPECT_EQ(popup->name(), "ScorePopup");
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_NEAR(popup->position().x, 270, 1e-3f);  // the middle of a 540 x 960 screen
    EXPECT_NEAR(popup->position().y, 480, 1e-3f);
    // addScore only shows the pop-up; the coin count is not its business.
    EXPECT_EQ(w.gm().currentScore, 0);
    w.frames(60);  // the pop-up drifts up and goes away
    EXPECT_EQ(w.hud.canvas->children().back()->name(), "LoadingCover");
}

TEST(LevelController, LoadsceneAddsTheLevelsCoinsEachTimeAndMovesOnOneBuildIndex) {
    LevelWorld w;
    w.engine.prefs().setInt("Totalscore", 10);
    w.begin();
    w.gm().currentScore = 5;
    w.gm().winPanel->setActive(true);
    w.gm().loadscene();
    // Each call adds the 5 coins again, 10 + 5 + 5 = 20, but the scene still moves on by one
    // index, from 1 to 2.
    w.gm().loadscene();
    EXPECT_EQ(w.gm().Totalscore, 20);
    EXPECT_FALSE(w.shown(w.gm().winPanel));
    EXPECT_TRUE(w.shown(w.gm().loadcmp));
    w.frames(1);
    EXPECT_EQ(w.engine.prefs().getInt("Totalscore"), 20);  // stored during the wait
    // With the frame before, 103 frames have passed: 102 for the 1.7 s wait and one more in which
    // the requested scene replaces the old one.
    w.frames(102);                                         // 1.7 s after the request
    EXPECT_EQ(w.engine.scene().buildIndex(), 2);
}

TEST(LevelController, ScreenCounters) {
    LevelWorld w;
    w.begin();
    auto& prefs = w.engine.prefs();
    std::vector<int> fails, completes;
    for (int i = 0; i < 3; ++i) {
        w.gm().levelfail_ads();
        fails.push_back(prefs.getInt("Levelfailads", -1));
    }
    for (int i = 0; i < 2; ++i) {
        w.gm().AdsComplete();
        completes.push_back(prefs.getInt("LevelCompleteads", -1));
    }
    // The counter returns to 0 on the third call, and the one for completed levels below on its
    // second.
    EXPECT_EQ(fails, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(w.engine.log().count("2"), 1u);
    EXPECT_EQ(completes, (std::vector<int>{1, 0}));
    w.gm().retrys();
    EXPECT_EQ(prefs.getInt("2ndads"), 1);
}

TEST(LevelController, CoinArithmeticThatWouldOverflowEndsTheStepWithAnError) {
    LevelWorld w;
    w.begin();
    auto& gm = w.gm();
    // This is 1073741824; doubled it gives 2147483648, one more than an int can hold.
    gm.currentScore = INT_MAX / 2 + 1;
    gm.collectedCoin->text = "before";
    // guard catches the error and logs it, so the test goes on and can look at what the broken-off
    // step left behind.
    w.engine.guard("x2", [&] { gm.X2coin(); });
    EXPECT_EQ(gm.currentScore, INT_MAX / 2 + 1);
    // The old text is still there, so the overflow stopped the step before anything was shown or
    // stored.
    EXPECT_EQ(gm.collectedCoin->text, "before");
    gm.currentScore = INT_MAX;
    w.engine.guard("coin", [&] { gm.increementMoney(); });
    EXPECT_EQ(gm.currentScore, INT_MAX);
    gm.Totalscore = 10;
    w.engine.guard("next", [&] { gm.loadscene(); });
    EXPECT_EQ(gm.Totalscore, 10);
    // The sum is made before the loading cover is shown, so a failed sum leaves the player on the
    // same screen.
    EXPECT_FALSE(w.shown(gm.loadcmp));
    w.engine.prefs().setInt("current_level", INT_MAX);
    w.engine.guard("finish", [&] { gm.addLevel(); });
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), INT_MAX);
    // One error for each of the four guarded steps: doubling, adding a coin, adding to the balance
    // and raising the level.
    ASSERT_EQ(w.engine.log().errors().size(), 4u);
    for (const auto& e : w.engine.log().errors()) EXPECT_NE(e.find("Overflow"), std::string::npos) << e;
}

TEST(LevelController, MultipliersWithNoCoinsShowZero) {
    LevelWorld w;
    w.begin();
    for (const char* op : {"X1coin", "X2coin", "X3coin", "X4coin", "X5coin", "X6coin", "X7coin", "X8coin"}) {
        // Reset before each call, so that a "0" left by the previous multiplier cannot pass for
        // the result of this one.
        w.gm().collectedCoin->text = "-";
        w.gm().call(op);
        EXPECT_EQ(w.gm().collectedCoin->text, "0") << op;
    }
    w.gm().currentScore = 2;
    w.gm().X8coin();
    EXPECT_EQ(w.gm().collectedCoin->text, "16");
}

TEST(LevelController, StayTunedAndShopMessage) {
    LevelWorld w;
    w.begin();
    w.gm().finishlevel();
    EXPECT_TRUE(w.shown(w.gm().staytuned));
    w.gm().shopMessage->setActive(true);
    w.hud.shopMessageOk->click();
    EXPECT_FALSE(w.shown(w.gm().shopMessage));
}

TEST(LevelController, AControllerKeptPastItsSceneKeepsItsFieldsButReachesNothing) {
    LevelWorld w;
    w.begin();
    w.gm().currentScore = 3;
    // This copy of the ref keeps the old controller's fields readable after its scene has been
    // replaced.
    auto old = game::GameManager::Instance;
    // Only a request; the scene is replaced in the frame that follows.
    w.engine.scenes().load(2);
    w.frames(1);
    EXPECT_NE(game::GameManager::Instance, old);  // the new level's controller took the field
    EXPECT_EQ(old->currentScore, 3);
    old->Totalscore = 9;
    // guard returns false when the step ended in an error. The old controller no longer reaches
    // the engine, so neither call may leave anything in the store.
    EXPECT_FALSE(w.engine.guard("stale", [&] { old->addLevel(); }));
    EXPECT_FALSE(w.engine.guard("stale", [&] { old->retrys(); }));
    EXPECT_FALSE(w.engine.prefs().has("current_level"));
    EXPECT_FALSE(w.engine.prefs().has("2ndads"));
    ASSERT_EQ(w.engine.log().errors().size(), 2u);
    EXPECT_NE(w.engine.log().errors()[0].find("NullReference"), std::string::npos);
}
