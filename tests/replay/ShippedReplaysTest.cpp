// The replays under tests/data/replays are runs of the first levels as the autoplayer won them.
// Each must still play the same way, frame for frame, to the same end and final transforms,
// in either cube palette.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Game.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/Engine.h"
#include "game/Statics.h"
#include "game/ui/UserSettings.h"

TEST(ShippedReplays, EachPlaysTheSameWayToTheSameEnd) {
    const auto folder = std::filesystem::path(TR_TESTS_DIR) / "data/replays";
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".replay") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 3u);
    const std::string again =
        "\nIf the game is meant to play differently now, record them again: scripts/record-replays.sh";
    // The palette changes only what is shown: the runs are the same in both.
    for (const char* palette : {"standard", "colour-safe"})
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string() + " in the " + palette + " palette");
            app::Replay replay;
            std::string error;
            ASSERT_TRUE(app::Replay::load(file, replay, error)) << error;
            game::resetStatics();
            auto engine = app::makeGame({});
            engine->log().setEcho(eng::Log::Level::Off);
            engine->system<game::UserSettings>().change([&](auto& v) { v.palette = palette; });
            app::ReplayPlayer player(*engine, replay);
            ASSERT_FALSE(player.levelFileChanged())
                << "level " << replay.level << "'s file changed since the replay was recorded" << again;
            while (float dt = player.beforeFrame()) engine->frame(dt);
            player.finish();
            EXPECT_EQ(player.difference(), "") << again;
            EXPECT_EQ(player.report().back().rfind("result won, ", 0), 0u) << player.report().back();
            EXPECT_EQ(engine->errorCount(), 0u);
        }
}
