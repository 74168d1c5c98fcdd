// The level list screen: a button per level, won levels with their best, the player's level
// marked, locked levels, pages, and what pressing a level does to the store.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Widget.h"
#include "game/level/BestResults.h"
#include "game/ui/LevelList.h"
#include "support/ScreenTest.h"

namespace {

using Mark = game::LevelList::Mark;

class LevelListTest : public ::testing::Test, public testing_support::ScreenTest {
protected:
    LevelListTest() {
        for (auto& entry : content::buildList()) add(entry.name, entry.build);
    }
    // Opens the list for a player who has finished `finished` levels.
    game::LevelList& openAfter(int finished) {
        prefs().setInt("current_level", finished);
        open(content::kLevelListIndex);
        list = scene().findComponent<game::LevelList>();
        return *list;
    }
    const game::LevelList::Entry& entry(int level) { return list->levels.at(static_cast<std::size_t>(level - 1)); }
    eng::Button& button(int level) { return *entry(level).button->getComponent<eng::Button>(); }
    // Shows the page of `level` and presses its button as a player would.
    void press(int level) {
        while (list->page() < (level - 1) / list->perPage()) list->nextPage();
        while (list->page() > (level - 1) / list->perPage()) list->previousPage();
        button(level).click();
        step(2);
    }

    eng::Ref<game::LevelList> list;
};

}  // namespace

TEST_F(LevelListTest, EachLevelShowsItsStateAndBest) {
    game::BestResults::offer(prefs(), 1, 42, 5);
    game::BestResults::offer(prefs(), 2, 1234, 0);
    openAfter(3);  // level 3 won before best results were kept
    ASSERT_EQ(list->levels.size(), static_cast<std::size_t>(content::kLevelCount));
    EXPECT_EQ(list->currentLevel(), 4);
    struct Row {
        int level;
        Mark mark;
        const char* best;
        const char* step;
    };
    for (const Row& r : {Row{1, Mark::Won, "42", "5x"}, Row{2, Mark::Won, "1234", "FINISH"}, Row{3, Mark::Won, "-", ""},
                         Row{4, Mark::Current, "PLAY", ""}, Row{5, Mark::Locked, "", ""},
                         Row{content::kLevelCount, Mark::Locked, "", ""}}) {
        SCOPED_TRACE(r.level);
        const auto& e = entry(r.level);
        EXPECT_EQ(game::LevelList::markOf(r.level, list->currentLevel()), r.mark);
        EXPECT_EQ(button(r.level).interactable, r.mark != Mark::Locked);
        EXPECT_EQ(e.lock->activeSelf(), r.mark == Mark::Locked);
        EXPECT_EQ(e.marker->activeSelf(), r.mark == Mark::Current);
        EXPECT_EQ(e.best->object().activeSelf(), r.mark != Mark::Locked);
        if (r.mark != Mark::Locked) {
            EXPECT_EQ(e.best->text, r.best);
        }
        EXPECT_EQ(e.step->object().activeSelf(), r.mark == Mark::Won);
        if (r.mark == Mark::Won) {
            EXPECT_EQ(e.step->text, r.step);
        }
        const eng::Color face = e.button->getComponent<eng::Image>()->color;
        EXPECT_EQ(face, r.mark == Mark::Won       ? list->wonColor
                        : r.mark == Mark::Current ? list->currentColor
                                                  : list->lockedColor);
    }
    EXPECT_TRUE(button(4).confirm);  // Enter plays the player's level
    EXPECT_FALSE(button(1).confirm);
}

TEST_F(LevelListTest, ThePlayersLevelIsMarkedOnThePageItIsOn) {
    const struct {
        int finished, current, page;
    } cases[] = {{0, 1, 0}, {11, 12, 0}, {20, 21, 1}, {55, 56, 2}, {56, 56, 2}, {60, 56, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finished);
        openAfter(c.finished);
        EXPECT_EQ(list->currentLevel(), c.current);
        EXPECT_EQ(list->page(), c.page);
        EXPECT_TRUE(entry(c.current).cell->activeInHierarchy());
        int marked = 0;
        for (const auto& e : list->levels) marked += e.marker->activeSelf();
        EXPECT_EQ(marked, 1);
        EXPECT_EQ(list->pageText->text, std::to_string(c.page + 1) + " / 3");
    }
}

TEST_F(LevelListTest, PagesShowEveryLevelOnceAndStopAtBothEnds) {
    openAfter(0);
    ASSERT_EQ(list->pageCount(), 3);
    std::vector<int> seen(list->levels.size(), 0);
    for (int p = 0; p < list->pageCount(); ++p) {
        EXPECT_EQ(list->page(), p);
        for (std::size_t i = 0; i < list->levels.size(); ++i) seen[i] += list->levels[i].cell->activeInHierarchy();
        EXPECT_EQ(list->previousButton->getComponent<eng::Button>()->interactable, p > 0);
        EXPECT_EQ(list->nextButton->getComponent<eng::Button>()->interactable, p < 2);
        list->nextButton->getComponent<eng::Button>()->click();
    }
    EXPECT_EQ(seen, std::vector<int>(list->levels.size(), 1));
    EXPECT_EQ(list->page(), 2);  // the last page holds
    for (int i = 0; i < 5; ++i) list->previousPage();
    EXPECT_EQ(list->page(), 0);
}

// Playing a level from the list writes nothing: the level opened is the one pressed, and the
// progress and the balance stay as they were.
TEST_F(LevelListTest, PressingAWonOrTheCurrentLevelPlaysItAndALockedOneDoesNothing) {
    const struct {
        int level;
        const char* opens;
    } cases[] = {{3, "3"}, {1, "1"}, {11, "11"}, {12, "Levels"}, {40, "Levels"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        prefs().setInt("Totalscore", 500);
        openAfter(10);
        press(c.level);
        EXPECT_EQ(scene().name(), c.opens);
        EXPECT_EQ(prefs().getInt("current_level"), 10);
        EXPECT_EQ(prefs().getInt("Totalscore"), 500);
    }
    // Called by name (as a key or a replay could), a locked level still does not open.
    openAfter(10);
    list->call("play", 30);
    step(2);
    EXPECT_EQ(scene().name(), "Levels");
    EXPECT_TRUE(engine.log().errors().empty());
}

// In a portrait screen four columns, in wider ones as many as fit up to eight (fewer pages).
TEST_F(LevelListTest, CellsFitTheScreenBetweenTheHeaderAndThePager) {
    auto box = [](const eng::SceneObject& o) {
        const auto& w = *o.getComponent<eng::Widget>();
        return std::array<float, 4>{o.position().x - w.size.x / 2, o.position().y - w.size.y / 2,
                                    o.position().x + w.size.x / 2, o.position().y + w.size.y / 2};
    };
    auto apart = [](std::array<float, 4> a, std::array<float, 4> b) {
        return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
    };
    const struct {
        eng::Vec2 screen;
        int columns, pages;
    } cases[] = {
        {{540, 960}, 4, 3}, {{1080, 1920}, 4, 3}, {{800, 960}, 6, 2}, {{1707, 960}, 8, 2}, {{1280, 960}, 8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        engine.setScreenSize(c.screen);
        openAfter(0);
        EXPECT_EQ(list->shownColumns(), c.columns);
        ASSERT_EQ(list->pageCount(), c.pages);
        // The layout is scaled to the screen's height; a wider screen shows more of it at the sides.
        const float k = std::min(c.screen.x / 540, c.screen.y / 960), spare = (c.screen.x / k - 540) / 2;
        const auto back = box(*scene().find("Back")), edit = box(*at("LevelListCanvas/EditButton"));
        const auto title = box(*scene().find("Title")), pager = box(*scene().find("Pager"));
        EXPECT_TRUE(apart(back, title) && apart(title, edit) && apart(back, edit));
        EXPECT_FALSE(at("LevelListCanvas/EditButton")->activeSelf());  // kept for the level editor
        for (int p = 0; p < list->pageCount(); ++p, list->nextPage())
            for (std::size_t i = 0; i < list->levels.size(); ++i) {
                if (!list->levels[i].cell->activeInHierarchy()) continue;
                const auto a = box(*list->levels[i].marker);  // the largest part of a cell
                EXPECT_TRUE(a[0] >= -spare && a[2] <= 540 + spare && apart(a, back) && apart(a, pager) &&
                            apart(a, title))
                    << i + 1;
                for (std::size_t j = i + 1; j < list->levels.size(); ++j) {
                    if (list->levels[j].cell->activeInHierarchy()) {
                        EXPECT_TRUE(apart(a, box(*list->levels[j].marker))) << i + 1 << " and " << j + 1;
                    }
                }
            }
    }
}

TEST_F(LevelListTest, AWindowTurnedWideKeepsTheLevelsInSightAndTheCardAroundThem) {
    openAfter(29);  // on level 30, the second of three pages
    ASSERT_EQ(list->page(), 1);
    engine.setScreenSize({1707, 960});
    step();
    EXPECT_EQ(list->shownColumns(), 8);
    EXPECT_EQ(list->page(), 0);  // levels 21 to 40 now stand on the first page of 40
    EXPECT_TRUE(entry(30).cell->activeInHierarchy());
    EXPECT_EQ(list->grid->size.x, 8 * 126 - 2);
    engine.setScreenSize({540, 960});
    step();
    EXPECT_EQ(list->shownColumns(), 4);
    EXPECT_EQ(list->page(), 0);
    EXPECT_TRUE(entry(1).cell->activeInHierarchy());
    EXPECT_EQ(list->grid->size.x, 4 * 126 - 2);
}

TEST_F(LevelListTest, BackOpensThePlayersLevelAndTheTitleScreenLeadsHere) {
    openAfter(2);
    scene().find("Back")->getComponent<eng::Button>()->click();
    step(2);
    EXPECT_EQ(scene().name(), "3");
    for (auto& b : scene().findComponents<eng::Button>(true))
        if (b->object().name() == "LevelsButton") b->click();
    step(2);
    EXPECT_EQ(scene().name(), "Levels");
}
