// Writes a picture of every screen of the game, as the window draws it, and an index page:
// FOLDER/NN-name.png at 540x960 and FOLDER/README.md. Progress lives in memory only, so no
// player's data folder is read or written. Needs a display (run it under xvfb-run).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/desktop/FrontEnd.h"
#include "app/desktop/Window.h"
#include "content/scenes/BuildList.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/StoreKeys.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SettingsMenu.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Shot {
    const char* name;
    const char* what;
    int index;
    std::function<void(eng::Engine&)> setUp = [](eng::Engine&) {};
};

game::GameManager& level() { return *game::GameManager::Instance; }

void stopRun() { game::CharactereController::state = game::CharactereController::gameState::stop; }

void win(eng::Engine& e) {
    level().gameStart();
    stopRun();
    level().currentScore = 42;
    level().gameWin();
    level().X3coin();
    level().addLevel();
    e.runFor(6, kDt);
}

void openMenu(eng::Engine& e) {
    if (auto m = e.scene().findComponent<game::SettingsMenu>()) m->ToggleMenu();
    if (auto m = e.scene().findComponent<game::SettingButton>()) m->ToggleMenu();
}

void pressNext(eng::Engine&) { level().winPanel->findChild("NextButton")->getComponent<eng::Button>()->click(); }

std::vector<Shot> shots() {
    const int first = content::kFirstLevelIndex, last = content::kFirstLevelIndex + content::kLevelCount - 1;
    return {
        {"loading", "The game launches into the loading screen", content::kLoadingIndex},
        {"title", "A level's title screen: click to play, the shops, levels, options, pick ring", first},
        {"title-menu", "The title screen with the settings menu folded out", first, openMenu},
        {"running", "A run under way", first,
         [](eng::Engine& e) {
             level().gameStart();
             e.runFor(2, kDt);
         }},
        {"paused", "The pause panel", first,
         [](eng::Engine& e) {
             level().gameStart();
             e.runFor(0.5, kDt);
             e.scene().findComponent<game::PauseMenu>(true)->pause();
         }},
        {"options", "The player's options", first,
         [](eng::Engine& e) { e.scene().findComponent<game::OptionsPanel>(true)->open(); }},
        {"rating", "The rating popup (shown where a store page is configured)", first,
         [](eng::Engine&) { level().rate(); }},
        {"won", "The win screen: the level's coins times the step reached", first, win},
        {"lost", "The lose screen", first,
         [](eng::Engine& e) {
             level().gameStart();
             stopRun();
             level().gameloose();
             e.runFor(0.5, kDt);
         }},
        {"gifts", "After every third level: the gift boxes", first + 2,
         [](eng::Engine& e) {
             win(e);
             pressNext(e);
         }},
        {"stay-tuned", "After the last level: the coins banked, stay tuned", last,
         [](eng::Engine& e) {
             win(e);
             pressNext(e);
         }},
        {"character-shop", "The character shop", content::kCharacterShopIndex},
        {"character-shop-menu", "The character shop with its settings menu out", content::kCharacterShopIndex,
         openMenu},
        {"cube-shop", "The cube-skin shop", content::kSkinShopIndex},
        {"cube-shop-menu", "The cube-skin shop with its settings menu out", content::kSkinShopIndex, openMenu},
        {"levels", "The level list", content::kLevelListIndex},
        {"pick-ring", "The pick ring", content::kPickRingIndex},
        {"pick-ring-menu", "The pick ring with its settings menu out", content::kPickRingIndex, openMenu},
        {"daily", "The daily challenge: the day's level at its start", content::kDailyIndex},
        {"daily-won", "The daily's win screen, its HOME back to the campaign", content::kDailyIndex, win},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: towerrider-screens FOLDER   (needs a display)\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string why;
    app::WindowOptions options;
    options.vsync = false;
    auto window = app::Window::open(options, why);
    if (!window) {
        std::fprintf(stderr, "towerrider-screens: no window: %s\n", why.c_str());
        return 1;
    }
    std::ofstream index(folder / "README.md");
    index << "# Every screen of Tower Rider\n\n"
          << "Made by `scripts/screens.sh` from the game itself (540x960). Regenerate after a change to any screen.\n\n"
          << "| screen | what |\n| --- | --- |\n";
    int n = 0;
    for (const Shot& shot : shots()) {
        game::resetStatics();
        auto engine = app::makeGame({{}, 1});
        engine->log().setEcho(eng::Log::Level::Off);
        engine->prefs().setInt(game::keys::kTotalscore, 2500);
        engine->prefs().setInt(game::keys::kCurrentLevel, 2);
        engine->settings().set("storePageUrl", "https://store.invalid/app");
        app::FrontEnd front(*window, *engine, false);
        auto run = [&](float seconds) {
            for (float t = 0; t < seconds; t += kDt) {
                window->swap();
                front.routePointer();
                engine->frame(kDt);
            }
        };
        engine->start();  // the services start in the loading scene, as at every launch
        run(kDt);
        engine->start(shot.index);
        run(0.5f);
        shot.setUp(*engine);
        run(0.6f);
        char file[64];
        std::snprintf(file, sizeof file, "%02d-%s.png", ++n, shot.name);
        if (!front.capture().writePng(folder / file, why)) {
            std::fprintf(stderr, "towerrider-screens: %s\n", why.c_str());
            return 1;
        }
        index << "| ![" << shot.name << "](" << file << ") | " << shot.what << " |\n";
        std::printf("%s\n", file);
        game::resetStatics();
    }
    return index.flush() ? 0 : 1;
}
