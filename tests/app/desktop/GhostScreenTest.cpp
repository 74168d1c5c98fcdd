// The ghost of the best run as the player sees it: a see-through rider and tower beside theirs.
#include <filesystem>

#include "DesktopFixture.h"
#include "app/replay/GhostRunner.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/UserSettings.h"
#include "reliability/TempDir.h"

using apptest::DesktopTest;

namespace {

// Level 1 as the autoplayer won it, steered a little further left from its second second on:
// another run than the ghost's.
app::Replay driftedRun(const app::Replay& best) {
    app::Replay run = best;
    for (std::size_t i = 120; i < run.frames.size(); ++i) run.frames[i].input.pointer.x -= 40;
    run.report.clear();
    return run;
}

}  // namespace

TEST_F(DesktopTest, TheGhostOfTheBestRunRidesSeeThroughBesideThePlayer) {
    reliability::TempDir data;
    app::Replay best;
    std::string error;
    ASSERT_TRUE(app::Replay::load(std::filesystem::path(TR_TESTS_DIR) / "data/replays/level-1.replay", best, error))
        << error;
    std::filesystem::create_directories(data / "replays");
    ASSERT_TRUE(best.save(app::GhostRunner::bestFile(data.path(), 1), error)) << error;

    app::Screenshot shots[2];
    std::string lead;
    for (bool on : {true, false}) {
        useGame();
        engine->system<game::UserSettings>().change([&](auto& v) { v.ghosts = on; });
        app::GhostRunner ghosts(*engine, data.path());
        app::ReplayPlayer player(*engine, driftedRun(best));
        for (int f = 0; f < 330; ++f) engine->frame(player.beforeFrame());
        run(1);  // draws the frame
        shots[on ? 0 : 1] = shot(on ? "ghost-on" : "ghost-off");
        if (on) {
            ASSERT_TRUE(ghosts.track().has_value());
            lead = engine->scene().find("GhostLead")->getComponent<eng::Text>()->text;
        }
    }
    EXPECT_EQ(lead.rfind("GHOST: ", 0), 0u) << lead;
    EXPECT_NE(shots[0].rgba, shots[1].rgba) << "the ghost was not drawn";
}
