// A player's own level inside the game: pressed on the level list, it plays on a copy of the
// campaign's store, and every way out of its win and lose screens leads back to the campaign's
// list with the store file as it was.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "content/editor/LevelDocument.h"
#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelWriter.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PlayerLevelPages.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelList.h"
#include "headless/RunEnds.h"
#include "reliability/TempDir.h"
#include "support/Pressable.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kBalance = 500;

class PlayerLevelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto folder = content::PlayerLevels::folder(data_.path());
        std::filesystem::create_directories(folder);
        std::string error;
        ASSERT_TRUE(content::LevelWriter::save(content::LevelDocument::blank(), folder / "level-1.json", error))
            << error;
        game::resetStatics();
        engine_ = app::makeGame({data_.path(), 1});
        engine_->log().setEcho(eng::Log::Level::Off);
        engine_->log().capture();
        engine_->prefs().setInt("current_level", 3);
        engine_->prefs().setInt("Totalscore", kBalance);
        engine_->start(content::kLoadingIndex);
        engine_->frame(kDt);
        for (int f = 0; f < 600 && !engine_->scene().find("LevelsButton"); ++f) engine_->frame(kDt);
        engine_->runFor(0.5, kDt);
        before_ = fileText();
    }

    // The campaign's store file as it is on disk, once the game has written out what it holds.
    std::string fileText() {
        engine_->prefs().flush();
        return reliability::readAll(app::storeFile(data_.path()));
    }

    // From the campaign's list, presses the player's first level on MY LEVELS.
    void playMine() {
        engine_->scenes().load("Levels");
        engine_->runFor(0.2, kDt);
        auto list = engine_->scene().findComponent<game::LevelList>();
        ASSERT_TRUE(list);
        while (list->page() < list->levelPages()) list->nextPage();
        auto mine = engine_->scene().findComponent<content::PlayerLevelPages>();
        ASSERT_EQ(mine->entries().size(), 1u);
        mine->row(1)->getComponent<eng::Button>()->click();
        for (int f = 0; f < 60 && engine_->scene().name() != "MyLevel"; ++f) engine_->frame(kDt);
        ASSERT_EQ(engine_->scene().name(), "MyLevel");
        ASSERT_TRUE(game::GameManager::Instance);
        engine_->runFor(0.5, kDt);
    }
    void win() { headless_testing::winByAutoplayer(*engine_, 6); }  // the tally counted up
    void lose() { headless_testing::loseAtOnce(*engine_); }

    reliability::TempDir data_;
    std::unique_ptr<eng::Engine> engine_;
    std::string before_;
};

}  // namespace

TEST_F(PlayerLevelGameTest, AWinOfAPlayersLevelLeavesTheCampaignStoreFileAsItWas) {
    playMine();
    win();
    // The copy moved on as a win does; the campaign did not.
    EXPECT_EQ(engine_->prefs().getInt("current_level"), 4);
    EXPECT_EQ(fileText(), before_);
    engine_->scene().find("MineLevels")->getComponent<eng::Button>()->click();
    engine_->runFor(0.5, kDt);
    EXPECT_EQ(engine_->scene().name(), "Levels");
    EXPECT_EQ(engine_->prefs().getInt("current_level"), 3);
    EXPECT_EQ(engine_->prefs().getInt("Totalscore"), kBalance);
    EXPECT_EQ(fileText(), before_);
    EXPECT_EQ(engine_->errorCount(), 0u) << ::testing::PrintToString(engine_->log().errors());
}

TEST_F(PlayerLevelGameTest, EveryButtonOfItsWinAndLoseScreensLeadsToTheListOrPlaysItAgain) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        playMine();
        won ? win() : lose();
        std::vector<std::string> buttons;
        for (auto* b : testing_support::pressableButtons(*engine_)) buttons.push_back(b->object().name());
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]);
            if (i > 0) {
                playMine();
                won ? win() : lose();
            }
            engine_->scene().find(buttons[i])->getComponent<eng::Button>()->click();
            engine_->runFor(1, kDt);
            const std::string at = engine_->scene().name();
            EXPECT_TRUE(at == "Levels" || (at == "MyLevel" && buttons[i] == "MineRetry")) << at;
            if (at == "MyLevel") {
                EXPECT_FALSE(game::GameManager::Instance->loosePanel->activeSelf());  // played again
            }
        }
    }
    engine_->scenes().load("Home");
    engine_->runFor(1, kDt);
    EXPECT_EQ(engine_->scene().name(), "4");  // the campaign's level 4, as before
    EXPECT_EQ(fileText(), before_);
    EXPECT_EQ(engine_->errorCount(), 0u) << ::testing::PrintToString(engine_->log().errors());
}
