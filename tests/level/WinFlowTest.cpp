// The win side of the level controller: multiplier, level advance, coin flight, win screen, next.
#include <gtest/gtest.h>

#include "content/scenes/RunKit.h"
#include "game/rewards/CoinManger.h"
#include "level/LevelWorld.h"

using leveltest::LevelWorld;

namespace {

// A level whose rider carries the win effects the controller switches on.
struct WinWorld : LevelWorld {
    content::RunKit::Run run;
    WinWorld()
        : LevelWorld([this](eng::Scene& s) {
              content::RunKit kit(s);
              run = kit.run();
          }) {}
    int flying() const {
        int n = 0;
        for (auto* c : gmConst().coinM->object().children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    const game::GameManager& gmConst() const { return *hud.manager; }
    // What the rider does on step k of the ladder, in its order.
    void landOn(const char* multiplier) {
        gm().gameWin();
        gm().addLevel();
        gm().call(multiplier);
    }
};

}  // namespace

TEST(WinFlow, FiveCoinsOnStepThreeFlyTwentyCoinsShowTheWinScreenAndNextBanksFifteen) {
    WinWorld w;
    w.engine.prefs().setInt("Totalscore", 100);
    w.engine.prefs().setInt("current_level", 4);
    w.begin();
    w.hud.tapToPlay->click();
    for (int i = 0; i < 5; ++i) w.gm().increementMoney();
    w.landOn("X3coin");
    EXPECT_EQ(w.gm().collectedCoin->text, "15");
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 5);  // before any screen shows
    EXPECT_EQ(w.gm().winSound->playCount(), 1);
    EXPECT_TRUE(w.shown(w.run.winEffects[0]));
    EXPECT_FALSE(w.shown(w.gm().ingame));
    EXPECT_TRUE(w.engine.log().contains("100"));  // the balance, before this level's coins
    w.frames(1);
    EXPECT_EQ(w.gm().finishScoreHolder->text, "15");

    w.frames(118);
    EXPECT_EQ(w.flying(), 0);
    w.frames(1);  // 2 s
    EXPECT_EQ(w.flying(), 20);
    EXPECT_EQ(w.gm().coinGetSound->playCount(), 1);
    EXPECT_EQ(w.gm().finishScoreHolder->text, "15");
    w.frames(179);
    EXPECT_FALSE(w.shown(w.gm().winPanel));
    w.frames(1);  // 5 s
    EXPECT_TRUE(w.shown(w.gm().winPanel));

    w.hud.next->click();
    EXPECT_EQ(w.gm().buttonSound->playCount(), 1);
    EXPECT_EQ(w.gm().Totalscore, 115);
    EXPECT_FALSE(w.shown(w.gm().winPanel));
    EXPECT_TRUE(w.shown(w.gm().loadcmp));
    w.frames(1);
    EXPECT_EQ(w.engine.prefs().getInt("Totalscore"), 115);  // stored during the wait
    EXPECT_EQ(w.engine.scene().buildIndex(), 1);
    w.frames(101);  // 1.7 s: the request; the next build index at the next frame
    EXPECT_EQ(w.engine.scene().buildIndex(), 1);
    w.frames(1);
    EXPECT_EQ(w.engine.scene().buildIndex(), 2);
    EXPECT_EQ(w.gm().Totalscore, 115);
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 5);
    EXPECT_TRUE(w.engine.log().errors().empty()) << w.engine.log().errors()[0];
}

TEST(WinFlow, TwoFinishContactsAdvanceTwiceMultiplyTwiceAndFlyAsManyCoinsAsThePoolHas) {
    WinWorld w;
    w.begin();
    w.hud.tapToPlay->click();
    w.gm().increementMoney();
    w.landOn("X2coin");
    w.landOn("X3coin");
    EXPECT_EQ(w.gm().currentScore, 6);
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 2);
    w.frames(120);
    EXPECT_EQ(w.flying(), 30);  // 40 requested, the pool holds 30
    EXPECT_EQ(w.gm().coinGetSound->playCount(), 2);
    w.frames(180);
    EXPECT_TRUE(w.shown(w.gm().winPanel));
    w.gm().next01();
    w.frames(103);
    EXPECT_EQ(w.engine.scene().buildIndex(), 2);  // one build index on, whatever the stored level
    EXPECT_EQ(w.engine.prefs().getInt("Totalscore"), 6);
}

TEST(WinFlow, QuittingOnTheWinScreenKeepsTheLevelButNotItsCoins) {
    WinWorld w;
    w.begin();
    w.hud.tapToPlay->click();
    w.gm().increementMoney();
    w.landOn("X1coin");
    w.frames(300);
    ASSERT_TRUE(w.shown(w.gm().winPanel));
    w.gm().close2();
    EXPECT_TRUE(w.engine.quitRequested());
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 1);
    EXPECT_EQ(w.engine.prefs().getInt("Totalscore"), 0);
}
