// The level list screen: each level's best results, locked levels, and the way back.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "engine/Button.h"
#include "game/level/BestResults.h"
#include "game/ui/LevelList.h"
#include "support/ScreenTest.h"

TEST(LevelList, ShowsTheBestOfEachLevelAndGoesBack) {
    testing_support::ScreenTest t;
    for (auto& entry : content::buildList()) t.add(entry.name, entry.build);
    t.prefs().setInt("current_level", 2);  // levels 1 and 2 done
    game::BestResults::offer(t.prefs(), 1, 42, 5);
    game::BestResults::offer(t.prefs(), 2, 7, 0);
    t.open(content::kLevelListIndex);
    auto list = t.scene().findComponent<game::LevelList>();
    ASSERT_EQ(list->rows.size(), static_cast<std::size_t>(content::kLevelCount));
    EXPECT_EQ(list->rows[0]->text, "1  42c 5x");
    EXPECT_EQ(list->rows[1]->text, "2  7c end");
    EXPECT_EQ(list->rows[2]->text, "3  -");
    EXPECT_EQ(list->rows[3]->text, "4");  // not reached yet: the number alone, dimmed
    EXPECT_NE(list->rows[3]->color, list->rows[2]->color);
    t.scene().find("Back")->getComponent<eng::Button>()->click();
    t.step(2);
    EXPECT_EQ(t.scene().name(), "3");
    // The title screen's level button leads there.
    for (auto& b : t.scene().findComponents<eng::Button>(true))
        if (b->object().name() == "LevelsButton") b->click();
    t.step(2);
    EXPECT_EQ(t.scene().name(), "Levels");
}
