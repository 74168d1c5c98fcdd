// The coins of a won level reach the balance once, however the player leaves it: by NEXT, by
// closing the game on the win screen, or by the game being killed there after a save.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "content/scenes/BuildList.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "headless/RunEnds.h"
#include "reliability/TempDir.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The game launched on `dir` as the player launches it, up to its level's start screen.
std::unique_ptr<eng::Engine> launch(const std::filesystem::path& dir) {
    game::resetStatics();
    auto engine = app::makeGame({dir, 1});
    engine->log().setEcho(eng::Log::Level::Off);
    engine->log().capture();
    engine->start(content::kLoadingIndex);
    for (int f = 0;
         f < 600 && !(game::GameManager::Instance && engine->scene().buildIndex() >= content::kFirstLevelIndex); ++f)
        engine->frame(kDt);
    engine->runFor(0.5, kDt);
    return engine;
}

TEST(WonCoins, AWonLevelsCoinsReachTheBalanceOnceHoweverItIsLeft) {
    enum class Leave { Next, Closed, Killed };
    struct Case {
        const char* name;
        Leave leave;
    };
    const Case cases[] = {{"next", Leave::Next},
                          {"closed on the win screen", Leave::Closed},
                          {"killed on the win screen", Leave::Killed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reliability::TempDir data;
        int won = 0;
        {
            auto engine = launch(data.path());
            ASSERT_EQ(engine->scene().name(), "1");
            headless_testing::winByAutoplayer(*engine, 0.5);
            won = game::GameManager::Instance->currentScore;
            ASSERT_GT(won, 0);
            switch (c.leave) {
                case Leave::Next:
                    engine->scene().find("NextButton")->getComponent<eng::Button>()->click();
                    engine->runFor(2.5, kDt);
                    ASSERT_EQ(engine->scene().name(), "2");
                    break;
                case Leave::Closed:
                    engine->input().press(eng::Input::Action::Back);
                    engine->frame(kDt);
                    ASSERT_TRUE(engine->quitRequested());
                    break;
                case Leave::Killed: break;
            }
            // What the game's saves have put on disk by then; a kill takes nothing more with it.
            ASSERT_TRUE(engine->prefs().flush());
        }
        // Launched again (twice: banked once, not at every launch), on the level after it.
        for (int again = 0; again < 2; ++again) {
            auto engine = launch(data.path());
            EXPECT_EQ(engine->scene().name(), "2");
            EXPECT_EQ(engine->prefs().getInt("Totalscore"), won);
            // The start screen shows the balance with them.
            EXPECT_EQ(engine->scene().find("TitleBalance")->getComponent<eng::Text>()->text, std::to_string(won));
            engine->runFor(0.5, kDt);
            EXPECT_EQ(engine->prefs().getInt("Totalscore"), won);
            EXPECT_EQ(engine->errorCount(), 0u) << ::testing::PrintToString(engine->log().errors());
            ASSERT_TRUE(engine->prefs().flush());
        }
    }
}

}  // namespace
