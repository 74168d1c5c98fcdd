// The player's own levels on the level list: MY LEVELS after the campaign's pages, a row per
// level of the data folder, the greyed ones with their first problem, the EDIT button, and the
// list following the folder while it is open.
#include <gtest/gtest.h>

#include <fstream>

#include "content/editor/LevelDocument.h"
#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelWriter.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "content/scenes/PlayerLevelPages.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Widget.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/ui/LevelList.h"
#include "reliability/TempDir.h"
#include "support/ScreenTest.h"

namespace {

using content::PlayerLevelDoor;
using content::PlayerLevelPages;

// A level that passes the checks, titled `title`.
void writeGood(const std::filesystem::path& file, const std::string& title) {
    content::Level level = content::LevelDocument::blank();
    level.title = title;
    std::string error;
    ASSERT_TRUE(content::LevelWriter::save(level, file, error)) << error;
}

class PlayerLevelListTest : public ::testing::Test, public testing_support::ScreenTest {
protected:
    PlayerLevelListTest() {
        for (auto& entry : content::buildList()) add(entry.name, entry.build);
        std::filesystem::create_directories(levels());
        door().dataDir = data_.path();
    }
    PlayerLevelDoor& door() { return engine.system<PlayerLevelDoor>(); }
    std::filesystem::path levels() const { return content::PlayerLevels::folder(data_.path()); }

    void openList() {
        open(content::kLevelListIndex);
        list = scene().findComponent<game::LevelList>();
        mine = scene().findComponent<PlayerLevelPages>();
        ASSERT_TRUE(list && mine);
    }
    void showMine() {
        while (list->page() < list->levelPages()) list->nextPage();
    }
    // The text of `part` ("Title", "Detail") on the row of level `number`.
    std::string rowText(int number, const char* part) {
        return mine->row(number)->findChild(part)->getComponent<eng::Text>()->text;
    }

    reliability::TempDir data_;
    eng::Ref<game::LevelList> list;
    eng::Ref<PlayerLevelPages> mine;
};

}  // namespace

TEST_F(PlayerLevelListTest, EachFolderGivesItsRowsAfterTheCampaignsPages) {
    const struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool edit;
        std::vector<const char*> titles;
        std::vector<bool> playable;
        const char* detail;  // of the first row, or the heading's hint with none
    } cases[] = {
        {"none", [](const std::filesystem::path&) {}, true, {}, {}, "Press EDIT to make one"},
        {"none in the browser",
         [](const std::filesystem::path&) {},
         false,
         {},
         {},
         "Make one in the desktop game's editor"},
        {"a good one",
         [](const std::filesystem::path& d) { writeGood(d / "level-1.json", "Long jump"); },
         true,
         {"Long jump"},
         {true},
         "level-1.json"},
        {"a broken one",
         [](const std::filesystem::path& d) { std::ofstream(d / "broken.json") << "{\n  \"title\": 3\n"; },
         true,
         {"broken"},
         {false},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(levels());
        std::filesystem::create_directories(levels());
        c.make(levels());
        door().backFromMine = false;  // each case opens the list as from the start screen
        door().edit = c.edit ? std::function<std::string()>([] { return "opened"; }) : nullptr;
        openList();
        EXPECT_EQ(shown("LevelListCanvas/EditButton"), c.edit);
        EXPECT_EQ(list->pageCount(), list->levelPages() + 1);
        EXPECT_EQ(list->page(), 0);  // the list opens where the player is
        ASSERT_EQ(list->morePages.size(), 1u);
        EXPECT_FALSE(list->morePages[0]->activeSelf());
        showMine();
        EXPECT_TRUE(list->morePages[0]->activeInHierarchy());
        EXPECT_FALSE(list->levels[0].cell->activeInHierarchy());
        EXPECT_EQ(list->pageText->text, "4 / 4");
        EXPECT_EQ(list->morePages[0]->findChild("MyLevelsTitle")->getComponent<eng::Text>()->text, "MY LEVELS");
        ASSERT_EQ(mine->entries().size(), c.titles.size());
        if (c.titles.empty()) {
            EXPECT_EQ(list->morePages[0]->findChild("MyLevelsHint")->getComponent<eng::Text>()->text, c.detail);
            continue;
        }
        EXPECT_EQ(rowText(1, "Title"), c.titles[0]);
        auto& button = *mine->row(1)->getComponent<eng::Button>();
        EXPECT_EQ(button.interactable, c.playable[0]);
        EXPECT_EQ(mine->row(1)->getComponent<eng::Image>()->color, c.playable[0] ? mine->playColor : mine->brokenColor);
        if (c.detail) {
            EXPECT_EQ(rowText(1, "Detail"), c.detail);
        } else {
            // The first problem, short: its line and what is wrong.
            const auto& problem = mine->entries()[0].problems.front();
            EXPECT_EQ(rowText(1, "Detail"), content::PlayerLevels::shortReason(problem));
            EXPECT_EQ(rowText(1, "Detail").rfind("line " + std::to_string(problem.line) + ": ", 0), 0u);
            EXPECT_LE(rowText(1, "Detail").size(), 40u);
        }
        // Pressing the row plays a good level and does nothing to a broken one.
        button.click();
        step(2);
        EXPECT_EQ(scene().name(), c.playable[0] ? "MyLevel" : "Levels");
        if (c.playable[0]) {
            EXPECT_EQ(door().chosen, levels() / "level-1.json");
            EXPECT_TRUE(scene().findComponent<game::GameManager>(true));
            EXPECT_EQ(scene().find("MineName")->getComponent<eng::Text>()->text, "MY LEVEL: Long jump");
        }
    }
    EXPECT_TRUE(engine.log().errors().empty()) << ::testing::PrintToString(engine.log().errors());
}

TEST_F(PlayerLevelListTest, ManyLevelsTakePagesOfTheirOwnAndEveryRowStandsOnTheCard) {
    for (int i = 1; i <= 7; ++i)
        writeGood(levels() / ("level-" + std::to_string(i) + ".json"), "Level " + std::to_string(i));
    openList();
    ASSERT_EQ(mine->entries().size(), 7u);
    EXPECT_EQ(list->morePages.size(), 2u);
    EXPECT_EQ(list->pageCount(), list->levelPages() + 2);
    const auto& card = *list->grid;
    const eng::Vec3 c = card.object().position();
    for (int page = 0; page < 2; ++page) {
        list->show(list->levelPages() + page);
        int seen = 0;
        float lastTop = 1e9f;
        for (int n = 1; n <= 7; ++n) {
            if (!mine->row(n)->activeInHierarchy()) continue;
            ++seen;
            const auto& w = *mine->row(n)->getComponent<eng::Widget>();
            const eng::Vec3 p = mine->row(n)->position();
            EXPECT_GE(p.y - w.size.y / 2, c.y - card.size.y / 2) << n;
            EXPECT_LE(p.y + w.size.y / 2, lastTop) << n;  // below the heading or the row before
            EXPECT_LE(std::abs(p.x - c.x) + w.size.x / 2, card.size.x / 2) << n;
            lastTop = p.y - w.size.y / 2;
        }
        EXPECT_EQ(seen, page == 0 ? PlayerLevelPages::kRows : 7 - PlayerLevelPages::kRows);
    }
}

// Portrait and landscape windows, and one turned while MY LEVELS is open: every row stands on
// the card, as wide as it is, and a problem is cut only where the row has no room for it.
TEST_F(PlayerLevelListTest, RowsAreLaidOutForTheCardsWidthInEveryWindow) {
    for (int i = 1; i <= 6; ++i)
        writeGood(levels() / ("level-" + std::to_string(i) + ".json"),
                  "A level of mine with a long name " + std::to_string(i));
    std::ofstream(levels() / "level-7.json") << "{\"title\": \"No colour\", \"track\": [], \"objects\": []}\n";
    const struct Case {
        eng::Vec2 screen;
        bool wide;  // the card is wider than the portrait layout's
    } cases[] = {{{540, 960}, false}, {{1080, 1920}, false}, {{720, 1280}, false},
                 {{1280, 720}, true}, {{1707, 960}, true},   {{800, 960}, true}};
    for (const Case& c : cases) {
        for (bool turned : {false, true}) {
            SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + (turned ? " turned" : ""));
            engine.setScreenSize(turned ? eng::Vec2{540, 960} : c.screen);
            openList();
            showMine();
            if (turned) engine.setScreenSize(c.screen), step(2);
            ASSERT_EQ(mine->entries().size(), 7u);
            const auto& card = *list->grid;
            const eng::Vec3 middle = card.object().position();
            EXPECT_EQ(card.size.x > 4 * 126, c.wide);
            for (int page = 0; page < 2; ++page) {
                list->show(list->levelPages() + page);
                int seen = 0;
                for (int n = 1; n <= 7; ++n) {
                    if (!mine->row(n)->activeInHierarchy()) continue;
                    ++seen;
                    const auto& w = *mine->row(n)->getComponent<eng::Widget>();
                    const eng::Vec3 p = mine->row(n)->position();
                    EXPECT_LE(std::abs(p.x - middle.x) + w.size.x / 2, card.size.x / 2) << n;
                    EXPECT_GE(p.y - w.size.y / 2, middle.y - card.size.y / 2) << n;
                    EXPECT_GE(w.size.x, card.size.x - 40) << n;  // the row takes the card's width
                    for (const char* part : {"Title", "Detail"})
                        EXPECT_LE(mine->row(n)->findChild(part)->getComponent<eng::Text>()->size.x, w.size.x) << n;
                }
                EXPECT_EQ(seen, page == 0 ? PlayerLevelPages::kRows : 2);
            }
            // The broken level's problem: whole on a wide card, cut on a narrow one.
            const auto& problem = mine->entries()[6].problems.front();
            const std::string whole = content::PlayerLevels::shortReason(problem, 1000);
            ASSERT_GT(whole.size(), 40u);
            EXPECT_EQ(rowText(7, "Detail") == whole, c.wide) << rowText(7, "Detail");
            EXPECT_EQ(list->page(), list->levelPages() + 1);  // still on the page shown last
        }
    }
}

// The editor saves while the list is open: the list shows the new level within a second or
// two, on the page the player is on.
TEST_F(PlayerLevelListTest, ALevelSavedWhileTheListIsOpenShowsUpAndEditSaysWhatItDid) {
    int pressed = 0;
    std::string news;  // how the editor ended: nothing yet
    door().edit = [&pressed] {
        ++pressed;
        return "The editor is open";
    };
    door().editorNews = [&news] { return news; };
    openList();
    showMine();
    EXPECT_TRUE(mine->entries().empty());
    click("LevelListCanvas/EditButton");
    step();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(shown("LevelListCanvas/EditLine"));
    EXPECT_EQ(at("LevelListCanvas/EditLine")->getComponent<eng::Text>()->text, "The editor is open");

    writeGood(levels() / "level-1.json", "Saved meanwhile");
    for (int f = 0; f < 60 * 3 && mine->entries().empty(); ++f) step();
    ASSERT_EQ(mine->entries().size(), 1u);
    step(2);  // the old page is gone at the frame's end
    EXPECT_EQ(list->page(), list->levelPages());
    EXPECT_TRUE(mine->row(1)->activeInHierarchy());
    EXPECT_EQ(rowText(1, "Title"), "Saved meanwhile");
    EXPECT_EQ(scene().findComponents<PlayerLevelPages>().size(), 1u);
    int pages = 0;
    for (auto& o : scene().objects(true))
        if (o->name().rfind("MyLevelsPage", 0) == 0) ++pages;
    EXPECT_EQ(pages, 1);

    // The editor ends: the line says how.
    news = "Editor stopped: exit code 1";
    step();
    EXPECT_EQ(at("LevelListCanvas/EditLine")->getComponent<eng::Text>()->text, news);
}

TEST_F(PlayerLevelListTest, BackFromAPlayersLevelTheListOpensOnMyLevels) {
    writeGood(levels() / "level-1.json", "Round trip");
    openList();
    showMine();
    mine->row(1)->getComponent<eng::Button>()->click();
    step(2);
    ASSERT_EQ(scene().name(), "MyLevel");
    auto& level = *game::GameManager::Instance;
    ASSERT_TRUE(level.winPanel->findChild("MineLevels"));
    EXPECT_FALSE(level.winPanel->findChild("NextButton")->activeSelf());
    level.gameStart();
    game::CharactereController::state = game::CharactereController::gameState::stop;
    level.gameWin();
    engine.runFor(6, testing_support::kFrame);
    ASSERT_TRUE(level.winPanel->activeSelf());
    EXPECT_FALSE(level.winPanel->findChild("Balance")->activeInHierarchy());  // its coins join no balance
    level.winPanel->findChild("MineLevels")->getComponent<eng::Button>()->click();
    step(2);
    ASSERT_EQ(scene().name(), "Levels");
    list = scene().findComponent<game::LevelList>();
    EXPECT_EQ(list->page(), list->levelPages());
    // And once the player is back in the campaign, where the player is.
    open(content::kPlayerLevelIndex);
    open(content::kFirstLevelIndex);
    open(content::kLevelListIndex);
    EXPECT_EQ(scene().findComponent<game::LevelList>()->page(), 0);
}

TEST_F(PlayerLevelListTest, ALevelBrokenAfterItWasListedSaysWhyWithAWayBack) {
    writeGood(levels() / "level-1.json", "Soon broken");
    openList();
    showMine();
    std::ofstream(levels() / "level-1.json") << "{";
    mine->row(1)->getComponent<eng::Button>()->click();
    step(2);
    ASSERT_EQ(scene().name(), "MyLevel");
    EXPECT_FALSE(scene().findComponent<game::GameManager>(true));
    EXPECT_EQ(at("MineCanvas/MinePanel/MineText")->getComponent<eng::Text>()->text.rfind("line 1: ", 0), 0u);
    click("MineCanvas/MinePanel/MineLevels");
    step(2);
    EXPECT_EQ(scene().name(), "Levels");
}
