// The editor's verdict is the autoplayer's own play of the level, on the worker's thread: a
// level that keeps the rules is won, and one with a wall no tower passes is lost before it.
#include <gtest/gtest.h>

#include "app/editor/EditorRun.h"
#include "content/editor/LevelDocument.h"
#include "content/editor/VerdictWorker.h"

using namespace content;

TEST(EditorVerdict, TheAutoplayerWinsAGoodLevelAndShowsWhereAnotherIsLost) {
    VerdictWorker worker([](const Level& level) { return app::playVerdict(level, {}); });
    worker.request(LevelDocument::blank());
    worker.waitForLatest();
    const LevelVerdict won = *worker.latest();
    EXPECT_TRUE(won.won()) << won.result;
    EXPECT_EQ(won.tallest, 4);  // the start cube and the row of three
    EXPECT_NE(won.step, "-");

    Level blocked = LevelDocument::blank();
    LevelObject wall = LevelObject::withDefaults(ObjectKind::Wall);
    wall.at = 60, wall.height = 6;
    blocked.objects.push_back(wall);
    worker.request(blocked);
    worker.waitForLatest();
    const LevelVerdict lost = *worker.latest();
    EXPECT_FALSE(lost.won());
    EXPECT_NEAR(lost.at, 60, 3) << lost.result;
    EXPECT_NEAR(lost.lane, 0, 0.5);
}
