#include "app/DailyWatcher.h"

#include "app/DailyChallenge.h"
#include "app/DailyStores.h"
#include "content/scenes/DailyDoor.h"
#include "content/scenes/LevelExtras.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"

namespace app {

void DailyWatcher::sceneLoaded(eng::Engine& engine) {
    kept_ = {};
    line_ = {};
    if (!engine.scene().findComponent<game::GameManager>(true)) return;
    line_ = content::addDailyLines(engine.scene(), "DAILY " + DailyChallenge::text(day_), stores_.standing(day_));
    // Paused as the game's daily pauses; with no campaign behind the run, its way out quits.
    content::addPauseMenu(engine.scene(), content::PauseExit::Quit);
}

std::optional<DailyRecord::Run> DailyWatcher::endedRun() {
    const auto manager = game::GameManager::Instance;
    const bool won = manager && manager->winPanel && manager->winPanel->activeSelf();
    const bool lost = manager && manager->loosePanel && manager->loosePanel->activeSelf();
    if (!won && !lost) return std::nullopt;
    DailyRecord::Run run;
    run.won = won;
    run.coins = won ? manager->currentScore : 0;
    run.step = won ? game::BestResults::stepReached() : -1;
    return run;
}

void DailyWatcher::frameEnd(eng::Engine& engine) {
    if (!line_) return;
    const auto run = endedRun();
    if (!run) return;
    const auto banked = stores_.keep(day_, *run, kept_);
    if (!banked) return;
    if (*banked > 0)
        engine.log().info("daily " + DailyChallenge::text(day_) + ": " + std::to_string(*banked) +
                          " coins to the balance");
    line_->text = stores_.standing(day_);
}

}  // namespace app
