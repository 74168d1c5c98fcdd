// Replays recorded while one process plays level after level must play again on their own,
// each from a fresh game: nothing that earlier levels left behind (the tween engine's slots,
// statics, services) may change how a level plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "app/ReplayRun.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/DataDir.h"
#include "game/Statics.h"

TEST(GameRunReplays, EveryLevelRecordedInOneRunReplaysOnItsOwn) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("game-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    constexpr int kLevels = 12;  // the first level whose recording used to differ is the tenth
    game::resetStatics();
    app::HeadlessOptions options;
    options.dataDir = dir;
    options.levels = "1-" + std::to_string(kLevels);
    std::ostringstream report;
    ASSERT_EQ(app::HeadlessRunner(options, report).run(), 0) << report.str();
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game::resetStatics();
        std::ostringstream out;
        EXPECT_EQ(app::runReplay(eng::DataDir(dir).replayFile(static_cast<unsigned>(level)), false, out), 0)
            << out.str().substr(out.str().rfind("replay of level"));
    }
    std::filesystem::remove_all(dir);
}
