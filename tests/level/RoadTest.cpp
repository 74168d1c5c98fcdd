// The whole road of one level, from launch to the next level, through the real frame loop.
#include <gtest/gtest.h>

#include "content/scenes/LoadingScene.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "game/Statics.h"
#include "game/rewards/CoinManger.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/player.h"
#include "support/FixtureLevel.h"

namespace {

constexpr float kDt = 1.0f / 60;
using State = game::CharactereController::gameState;

struct Game {
    eng::Engine engine;
    testing_support::FixtureLevel level;

    Game() {
        game::resetStatics();
        engine.log().capture();
        // The build order of the game: loading first, a screen, then the levels one after another.
        engine.scenes().add("Loading", content::buildLoadingScene);
        engine.scenes().add("PickRing", [](eng::Scene& s) { s.create("Ring"); });
        for (const char* name : {"1", "2"})
            engine.scenes().add(name, [this](eng::Scene& s) { level = testing_support::buildFixtureLevel(s); });
    }
    game::GameManager& gm() { return *level.hud.manager; }
    std::string scene() const { return engine.scene().name(); }
    int tower() const { return level.run.tower->childCount(); }
    int flying() {
        int n = 0;
        for (auto* c : gm().coinM->object().children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    /// Frames until `done` holds, at most `limit`; the count, or -1.
    template <class F>
    int until(F done, int limit) {
        for (int f = 1; f <= limit; ++f) {
            engine.frame(kDt);
            if (done()) return f;
        }
        return -1;
    }
};

}  // namespace

TEST(Road, FromLaunchThroughOneWonLevelIntoTheNext) {
    Game g;
    g.engine.start();
    g.engine.run(1 + 162, kDt);  // 2.7 s after the loading scene started, the level is requested
    EXPECT_EQ(g.scene(), "Loading");
    g.engine.frame(kDt);
    ASSERT_EQ(g.scene(), "1");

    // The level starts idle: the runner waits for the tap.
    EXPECT_EQ(game::CharactereController::state, State::stop);
    EXPECT_TRUE(g.gm().idlePanel->activeSelf());
    EXPECT_FALSE(g.gm().ingame->activeSelf());
    g.level.hud.tapToPlay->click();
    EXPECT_EQ(game::CharactereController::state, State::playing);

    // Four cubes of the tower's colour lift the column; the coins are counted and fly.
    const int atStart = g.tower();
    ASSERT_GT(g.until([&] { return g.tower() == atStart + 4; }, 60 * 4), 0);
    EXPECT_EQ(g.gm().scoreText->text, "2");
    // The wall strips two cubes below its top; the rider stands above it and rides on.
    ASSERT_GT(g.until([&] { return g.tower() == atStart + 2; }, 60 * 3), 0);
    EXPECT_EQ(g.gm().scoreText->text, "3");
    EXPECT_EQ(game::CharactereController::state, State::playing);

    // The rider lands on a ladder step: the run stops, the camera circles, the character dances.
    ASSERT_GT(g.until([&] { return game::CharactereController::state == State::stop; }, 60 * 4), 0);
    EXPECT_EQ(g.engine.prefs().getInt("current_level"), 1);
    EXPECT_TRUE(g.level.ladder.indicators[2]->activeSelf());  // step "3x"
    EXPECT_EQ(g.gm().currentScore, 9);
    EXPECT_EQ(g.gm().collectedCoin->text, "9");
    EXPECT_TRUE(game::CamController::instance->canTurn);
    EXPECT_TRUE(g.level.run.riderControl->anim->getBool("Dance"));
    EXPECT_FALSE(g.gm().ingame->activeSelf());
    const eng::Vec3 camera = g.level.run.camera->position();

    g.engine.run(119, kDt);
    EXPECT_EQ(g.flying(), 0);
    g.engine.frame(kDt);  // 2 s after the step: twenty coins fly and the count has run up
    EXPECT_EQ(g.flying(), 20);
    EXPECT_EQ(g.gm().finishScoreHolder->text, "9");
    EXPECT_GT(eng::Vec3::distance(g.level.run.camera->position(), camera), 0.5f);
    g.engine.run(179, kDt);
    EXPECT_FALSE(g.gm().winPanel->activeSelf());
    g.engine.frame(kDt);  // 5 s: the win screen
    EXPECT_TRUE(g.gm().winPanel->activeSelf());

    g.level.hud.next->click();
    g.engine.frame(kDt);
    EXPECT_EQ(g.engine.prefs().getInt("Totalscore"), 9);
    g.engine.run(101, kDt);
    EXPECT_EQ(g.scene(), "1");
    g.engine.frame(kDt);  // 1.7 s after next: the following build index
    EXPECT_EQ(g.scene(), "2");
    EXPECT_EQ(g.engine.scene().buildIndex(), 3);
    g.engine.frame(kDt);
    EXPECT_EQ(g.gm().Totalscore, 9);
    EXPECT_TRUE(g.engine.log().errors().empty()) << g.engine.log().errors()[0];
}
