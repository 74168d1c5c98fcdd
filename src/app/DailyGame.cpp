#include "app/DailyGame.h"

#include "app/DailyRecord.h"
#include "app/DailyWatcher.h"
#include "app/StoreAside.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/DailyDoor.h"
#include "content/scenes/LevelExtras.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelList.h"

namespace app {

DailyGame::DailyGame(eng::Engine& engine) : engine_(engine), record_(engine.log()) { engine.addWatcher(*this); }

void DailyGame::open(const std::filesystem::path& dataDir) {
    if (dataDir.empty())
        record_.keepInMemory();
    else
        record_.open(DailyRecord::file(dataDir));
    // The daily plays on a copy of the campaign's store in memory.
    engine_.system<StoreAside>().keepAsideFor(content::kDailyIndex);
    auto& door = engine_.system<content::DailyDoor>();
    door.build = [this](eng::Scene& scene) { build(scene); };
    door.standing = [this] { return "DAILY: " + DailyRecord(record_).standing(day()); };
}

void DailyGame::build(eng::Scene& scene) {
    const std::int64_t today = day();
    if (madeDay_ != today) {
        // The day's level is played through once to check it: a second or so, behind this screen.
        making_ = true;
        content::addDailyNotice(scene, "DAILY " + DailyChallenge::text(today), "Making the day's level...", false);
        return;
    }
    if (!daily_) {
        content::addDailyNotice(scene, "DAILY " + DailyChallenge::text(today), "No daily today", true);
        return;
    }
    content::LevelScene::build(scene, daily_->level);
    // Paused as a campaign level pauses: its home and every other way out leads back to the
    // campaign, which comes back as the daily found it.
    content::addPauseMenu(scene);
    content::addDailyHome(scene);
    leadHome(scene);
    line_ = content::addDailyLines(scene, "DAILY " + DailyChallenge::text(today), DailyRecord(record_).standing(today));
    playing_ = true;
    kept_ = {};
}

void DailyGame::leadHome(eng::Scene& scene) {
    // In place of Next and Retry, one way back to the player's campaign level.
    auto level = scene.findComponent<game::GameManager>(true);
    for (auto [panel, name] : {std::pair{level->winPanel, "NextButton"}, std::pair{level->loosePanel, "RetryButton"}}) {
        auto old = panel->findChild(name);
        old->setActive(false);
        const auto at = old->position();
        // In the look of the button it stands for: the screen's main action.
        const eng::Color look = old->getComponent<eng::Image>()->color;
        auto home = content::ui::button(scene, panel, "DailyHome", {at.x, at.y}, {260, 90}, look, "HOME");
        auto& link = home->addComponent<game::ScreenLink>();
        link.scene = "Home";
        home->getComponent<eng::Button>()->bind(link.self(), "open");
    }
}

void DailyGame::sceneBuilding(eng::Engine& /*engine*/, int /*buildIndex*/) { playing_ = false; }

void DailyGame::frameEnd(eng::Engine& engine) {
    if (making_) {
        making_ = false;
        madeDay_ = day();
        daily_ = DailyChallenge::level(*madeDay_);
        engine.scenes().load(content::kDailyIndex);
        return;
    }
    if (!playing_) return;
    const auto run = DailyWatcher::endedRun();
    if (!run) return;
    const auto banked = DailyRecord(record_).keep(*madeDay_, *run, kept_);
    if (!banked) return;
    record_.flush();
    line_->text = DailyRecord(record_).standing(*madeDay_);
    eng::PrefStore* campaign = engine.system<StoreAside>().campaign();
    if (*banked == 0 || !campaign) return;
    DailyRecord::bank(*campaign, *banked);
    campaign->flush();
    engine.log().info("daily " + DailyChallenge::text(*madeDay_) + ": " + std::to_string(*banked) +
                      " coins to the balance");
}

}  // namespace app
