// `towerrider --replay FILE` without a window: the same report, line by line, and a clear no.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Game.h"
#include "app/ReplayRun.h"
#include "app/replay/ReplayRecorder.h"
#include "content/scenes/BuildList.h"
#include "engine/Button.h"
#include "engine/DataDir.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "reliability/TempDir.h"
#include "support/ServiceScene.h"

namespace {

// Plays level 1 of the game as shipped for a few seconds and leaves it, recording the run.
std::filesystem::path recordLevelOne(const std::filesystem::path& dir) {
    game::resetStatics();
    auto engine = app::makeGame({});
    engine->log().setEcho(eng::Log::Level::Off);
    testing_support::holdServices(*engine);
    app::ReplayRecorder recorder(*engine, dir);
    engine->start();
    while (!engine->hasScene() || engine->scene().name() != "1") engine->frame(1.0f / 60);
    const auto tap = engine->scene().findComponent<game::GameManager>()->idlePanel->getComponent<eng::Button>();
    for (int f = 0; f < 240; ++f) {
        // The tap to play: pressed in frame 19, let go in frame 20.
        if (f == 19 || f == 20)
            engine->input().setPointer(engine->ui().pointOf(*tap, engine->screenSize()).value(), f == 19);
        else
            engine->input().setPointer({200.0f + static_cast<float>(f % 50), 300}, f > 60);
        engine->frame(1.0f / 60);
    }
    engine->scenes().load(content::kLoadingIndex);
    engine->frame(1.0f / 60);
    return eng::DataDir(dir).replayFile(1);
}

}  // namespace

TEST(ReplayCommand, PrintsTheRecordedReportLineByLine) {
    reliability::TempDir tmp;
    const auto file = recordLevelOne(tmp.path());
    app::Replay recorded;
    std::string error;
    ASSERT_TRUE(app::Replay::load(file, recorded, error)) << error;
    ASSERT_GE(recorded.report.size(), 5u);

    game::resetStatics();
    std::ostringstream out;
    EXPECT_EQ(app::runReplay(file, false, out), 0) << out.str();
    std::istringstream lines(out.str());
    std::string line;
    for (const auto& want : recorded.report) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, want);
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "replay of level 1 matches its recording (" + std::to_string(recorded.frames.size()) + " frames)");
}

TEST(ReplayCommand, RejectsABadFileWithAClearMessage) {
    reliability::TempDir tmp;
    reliability::writeAll(tmp / "cut.replay", "towerrider-replay 2\nlevel 1\n");
    std::ostringstream out;
    EXPECT_EQ(app::runReplay(tmp / "cut.replay", false, out), 2);
    EXPECT_EQ(out.str(), "towerrider: replay " + (tmp / "cut.replay").string() +
                             " rejected: the replay is truncated: it ends before its \"level-file\" line\n");
    app::Replay far;
    far.level = 999;
    std::string error;
    ASSERT_TRUE(far.save(tmp / "far.replay", error)) << error;
    out.str("");
    EXPECT_EQ(app::runReplay(tmp / "far.replay", false, out), 2);
    EXPECT_EQ(out.str(),
              "towerrider: replay " + (tmp / "far.replay").string() + " rejected: level 999 is not in this game\n");
}
