// The pause panel of a level: the run stands still, the panel's buttons answer, resume goes on exactly.
#include <gtest/gtest.h>

#include "game/level/GameManager.h"
#include "game/ui/PauseMenu.h"
#include "replay/ReplayWorld.h"

using replaytest::Game;
using replaytest::kDt;

namespace {

game::PauseMenu& menu(Game& g) { return *g.engine->scene().findComponent<game::PauseMenu>(); }

// Everything of the run that moves or counts, in one line.
std::string state(Game& g) {
    auto p = g.runner();
    auto gm = g.engine->scene().findComponent<game::GameManager>();
    std::string coins;
    for (auto& o : g.engine->scene().objects())
        if (o->name().rfind("FlyingCoin", 0) == 0) coins += " " + std::to_string(o->position().y);
    return std::to_string(p.x) + " " + std::to_string(p.z) + " coins " + std::to_string(gm->currentScore) + coins +
           " t " + std::to_string(g.engine->time().time);
}

}  // namespace

TEST(PauseMenu, ResumeContinuesTheRunExactly) {
    std::vector<std::string> straight;
    {
        Game g;
        replaytest::play(g, 400, [&](int) { straight.push_back(state(g)); });
    }
    Game g;
    std::vector<std::string> paused;
    int held = 0;
    replaytest::play(g, 400, [&](int f) {
        if (f == 150) {
            ASSERT_TRUE(menu(g).toggle());
            EXPECT_TRUE(g.engine->paused());
            EXPECT_TRUE(menu(g).panel->activeInHierarchy());
            const std::string before = state(g);
            // Two seconds paused, the pointer dragging about the panel and back where it
            // was, as a player's would: nothing of the run moves.
            for (int i = 0; i < 120; ++i) {
                const auto back = replaytest::pointerAt(f);
                if (i < 110)
                    g.engine->input().setPointer({100.0f + i, 300}, true);
                else
                    g.engine->input().setPointer(back.at, back.held);
                g.engine->frame(kDt);
                ++held;
            }
            EXPECT_EQ(state(g), before);
            ASSERT_TRUE(menu(g).toggle());  // Escape again: resume
            EXPECT_FALSE(menu(g).panel->activeInHierarchy());
        }
        paused.push_back(state(g));
    });
    EXPECT_EQ(held, 120);
    // Frame for frame, as if the pause never was.
    ASSERT_EQ(paused.size(), straight.size());
    for (std::size_t i = 0; i < paused.size(); ++i) ASSERT_EQ(paused[i], straight[i]) << "frame " << i;
}

TEST(PauseMenu, OnlyARunningLevelPauses) {
    Game g;
    replaytest::play(g, 10);  // not tapped yet
    EXPECT_FALSE(menu(g).toggle());
    menu(g).pauseFromOutside();
    EXPECT_FALSE(g.engine->paused());
    g.level.hud.tapToPlay->click();
    g.engine->frame(kDt);
    menu(g).pauseFromOutside();  // the window lost focus
    EXPECT_TRUE(g.engine->paused());
    menu(g).pauseFromOutside();
    EXPECT_TRUE(g.engine->paused());
}

TEST(PauseMenu, BackAndALostFocusReachItThroughTheFramesInput) {
    Game g;
    replaytest::play(g, 60);
    auto frameWith = [&](auto&& give) {
        give(g.engine->input());
        g.engine->frame(kDt);
    };
    frameWith([](eng::Input& in) { in.press(eng::Input::Action::Back); });
    EXPECT_TRUE(g.engine->paused());
    frameWith([](eng::Input& in) { in.press(eng::Input::Action::Back); });
    EXPECT_FALSE(g.engine->paused());
    frameWith([](eng::Input& in) { in.loseFocus(); });
    EXPECT_TRUE(g.engine->paused());
    frameWith([](eng::Input&) {});
    EXPECT_TRUE(g.engine->paused());  // a lost focus is news of one frame only
    EXPECT_FALSE(g.engine->quitRequested());
}

TEST(PauseMenu, RetryHomeAndMute) {
    Game g;
    replaytest::play(g, 60);
    auto& m = menu(g);
    ASSERT_TRUE(m.toggle());
    const int muted = g.engine->prefs().getInt("muted");
    g.engine->scene().find("PausePanel")->findChild("MuteButton")->getComponent<eng::Button>()->click();
    EXPECT_NE(g.engine->prefs().getInt("muted"), muted);
    EXPECT_EQ(m.muteText->text, muted ? "SOUND ON" : "SOUND OFF");

    g.engine->scene().find("PausePanel")->findChild("RetryButton")->getComponent<eng::Button>()->click();
    EXPECT_FALSE(g.engine->paused());
    auto before = g.engine->scene().findComponent<game::PauseMenu>();
    g.engine->frame(kDt);
    EXPECT_FALSE(before);  // a new level scene
    EXPECT_EQ(g.engine->scene().name(), "1");
    EXPECT_EQ(g.runner().z, 0);

    g.level.hud.tapToPlay->click();
    g.engine->run(30, kDt);
    ASSERT_TRUE(menu(g).toggle());
    g.engine->scene().find("PausePanel")->findChild("HomeButton")->getComponent<eng::Button>()->click();
    EXPECT_FALSE(g.engine->paused());
    g.engine->frame(kDt);
    EXPECT_EQ(g.engine->scene().name(), "1");  // the level the loading scene opens: "current_level" + 1
    EXPECT_TRUE(g.level.hud.manager->idlePanel->activeInHierarchy());
}
