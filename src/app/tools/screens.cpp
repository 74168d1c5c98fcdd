// Writes a picture of every screen of the game, as the window draws it, and an index page:
// FOLDER/NN-name.png at 540x960 (or another window size) and FOLDER/README.md. Progress lives in memory only, so no
// player's data folder is read or written. Needs a display (run it under xvfb-run).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/desktop/FrontEnd.h"
#include "app/desktop/Window.h"
#include "content/editor/LevelDocument.h"
#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelWriter.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/StoreKeys.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/ui/LevelList.h"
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
    float settle = 0.6f;  ///< seconds from the set-up to the picture
};

game::GameManager& level() { return *game::GameManager::Instance; }

void stopRun() { game::CharactereController::state = game::CharactereController::gameState::stop; }

// Wins the level with 42 coins taken, on step 3x, and waits `seconds` (the win screen shows
// after 5 s and counts for under 2 s).
void winFor(eng::Engine& e, double seconds) {
    level().gameStart();
    stopRun();
    level().currentScore = 42;
    e.frame(kDt);  // the coins are seen taken before the finish multiplies them
    level().gameWin();
    level().X3coin();
    level().addLevel();
    e.runFor(seconds, kDt);
}
void win(eng::Engine& e) { winFor(e, 7); }

void openMenu(eng::Engine& e) {
    if (auto m = e.scene().findComponent<game::SettingsMenu>()) m->ToggleMenu();
    if (auto m = e.scene().findComponent<game::SettingButton>()) m->ToggleMenu();
}

void pressNext(eng::Engine&) { level().winPanel->findChild("NextButton")->getComponent<eng::Button>()->click(); }

// The level list as a player who has finished `finished` levels sees it, some with best results.
std::function<void(eng::Engine&)> levelsAfter(int finished) {
    return [finished](eng::Engine& e) {
        e.prefs().setInt(game::keys::kCurrentLevel, finished);
        for (int n = 1; n <= finished; ++n) game::BestResults::offer(e.prefs(), n, 20 + (n * 37) % 980, n % 8);
        e.scenes().load(content::kLevelListIndex);
    };
}

// A scratch data folder with levels of the player's own: two that play, one that does not.
// Removed when the tool ends.
const std::filesystem::path& playerData() {
    static const struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "towerrider-screens-XXXXXX").string();
            if (::mkdtemp(pattern.data())) path = pattern;
            const auto levels = content::PlayerLevels::folder(path);
            std::filesystem::create_directories(levels);
            std::string error;
            content::Level level = content::LevelDocument::blank();
            for (const char* title : {"Long jump", "Two towers"}) {
                level.title = title;
                content::LevelWriter::save(level, levels / (std::string(title) + ".json"), error);
            }
            std::ofstream(levels / "unfinished.json") << "{\n  \"title\": \"Unfinished\",\n  \"track\": 3\n}\n";
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}

// The list's MY LEVELS page, with the player's levels (or none) and EDIT as on the desktop.
std::function<void(eng::Engine&)> myLevels(bool some) {
    return [some](eng::Engine& e) {
        auto& door = e.system<content::PlayerLevelDoor>();
        door.dataDir = some ? playerData() : playerData() / "none";
        door.edit = [] { return ""; };
        e.scenes().load(content::kLevelListIndex);
        e.runFor(0.1, kDt);
        auto list = e.scene().findComponent<game::LevelList>();
        list->show(list->levelPages());
    };
}

// A level of the player's own, pressed on the list.
void myLevel(eng::Engine& e) {
    auto& door = e.system<content::PlayerLevelDoor>();
    door.dataDir = playerData();
    door.chosen = content::PlayerLevels::folder(door.dataDir) / "Long jump.json";
    e.scenes().load(content::kPlayerLevelIndex);
    e.runFor(0.5, kDt);
}

// And won.
void myLevelWon(eng::Engine& e) {
    myLevel(e);
    win(e);
}

// The gift screen with `boxes` opened, one every 0.1 s.
std::function<void(eng::Engine&)> giftsOpened(std::vector<int> boxes) {
    return [boxes](eng::Engine& e) {
        win(e);
        pressNext(e);
        for (int box : boxes) {
            e.runFor(0.1, kDt);
            e.scene().find("Gift" + std::to_string(box))->getComponent<eng::Button>()->click();
        }
    };
}

std::vector<Shot> shots() {
    const int first = content::kFirstLevelIndex, last = content::kFirstLevelIndex + content::kLevelCount - 1;
    return {
        {"loading", "The game launches into the loading screen", content::kLoadingIndex},
        {"title", "A level's title screen: click to play, the shops, levels, options, pick ring", first},
        {"title-later", "A later level's title screen: no steering hint", first + 6},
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
        {"won-counting", "The win screen counting up", first, [](eng::Engine& e) { winFor(e, 4.7); }},
        {"won", "The win screen: the level's coins times the step reached", first, win},
        {"lost", "The lose screen", first,
         [](eng::Engine& e) {
             level().gameStart();
             e.frame(kDt);  // the run is seen under way, so its end reads as a loss
             stopRun();
             level().gameloose();
             e.runFor(0.5, kDt);
         }},
        {"gifts", "After every third level: the gift boxes", first + 2,
         [](eng::Engine& e) {
             win(e);
             pressNext(e);
         }},
        {"gifts-opening", "A gift box opening: its coins revealed", first + 2, giftsOpened({5}), 0.2f},
        {"gifts-opened", "Three gifts opened: their coins shown, no thanks moves on", first + 2, giftsOpened({1, 5, 9}),
         1.0f},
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
        {"levels", "The level list: won levels with their best, the player's level, locked levels",
         content::kLevelListIndex, levelsAfter(2)},
        {"levels-first", "The level list on a fresh start", content::kLevelListIndex, levelsAfter(0)},
        {"levels-12", "The level list on level 12", content::kLevelListIndex, levelsAfter(11)},
        {"levels-all", "The level list with every level won", content::kLevelListIndex,
         levelsAfter(content::kLevelCount)},
        {"levels-mine", "The level list's MY LEVELS: the player's own levels, one greyed with its problem",
         content::kLevelListIndex, myLevels(true)},
        {"levels-mine-none", "MY LEVELS before the player has made one", content::kLevelListIndex, myLevels(false)},
        {"my-level", "A player's own level at its start, its title at the foot", content::kLevelListIndex, myLevel},
        {"my-level-won", "A player's own level won: LEVELS leads back to the list", content::kLevelListIndex,
         myLevelWon},
        {"pick-ring", "The pick ring", content::kPickRingIndex},
        {"pick-ring-menu", "The pick ring with its settings menu out", content::kPickRingIndex, openMenu},
        {"daily", "The daily challenge: the day's level at its start", content::kDailyIndex},
        {"daily-won", "The daily's win screen, its HOME back to the campaign", content::kDailyIndex, win},
    };
}

}  // namespace

int main(int argc, char** argv) {
    app::WindowOptions options;
    options.vsync = false;
    if (argc < 2 || argc > 4 || (argc >= 3 && std::sscanf(argv[2], "%dx%d", &options.width, &options.height) != 2)) {
        std::fputs("usage: towerrider-screens FOLDER [WxH [NAME]]   (needs a display; default 540x960, every screen)\n",
                   stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string only = argc == 4 ? argv[3] : "";
    std::filesystem::create_directories(folder);
    std::string why;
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
        if (!only.empty() && std::string(shot.name).rfind(only, 0) != 0) continue;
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
        run(shot.settle);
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
