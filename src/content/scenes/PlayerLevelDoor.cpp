#include "content/scenes/PlayerLevelDoor.h"

#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelCheck.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelList.h"

namespace content {

namespace {

// A button that opens the level list.
eng::Ref<eng::Button> toList(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at,
                             eng::Vec2 size) {
    auto button = ui::button(scene, parent, "MineLevels", at, size, ui::kButton, "LEVELS");
    auto& link = button->addComponent<game::ScreenLink>();
    link.scene = "Levels";
    auto b = button->getComponent<eng::Button>();
    b->bind(link.self(), "open");
    return b;
}

// In place of Next, the way back to the list; beside Retry, the same. Next would go on to the
// scene after this one, which is no level of the player's. The coins won here join no balance,
// so the win screen does not offer one.
void leadToList(eng::Scene& scene) {
    auto level = scene.findComponent<game::GameManager>(true);
    for (const char* name : {"Balance", "BalanceLabel"}) level->winPanel->findChild(name)->setActive(false);
    auto next = level->winPanel->findChild("NextButton");
    next->setActive(false);
    toList(scene, level->winPanel, {next->position().x, next->position().y}, {260, 90})->confirm = true;
    auto retry = level->loosePanel->findChild("RetryButton");
    retry->setActive(false);
    const float y = retry->position().y;
    auto again = ui::button(scene, level->loosePanel, "MineRetry", {150, y}, {210, 90}, ui::kButton, "RETRY")
                     ->getComponent<eng::Button>();
    again->bind(level, "retry");
    again->confirm = true;
    toList(scene, level->loosePanel, {390, y}, {210, 90});
}

// A screen over the scene saying why the level cannot be played, with the way back.
void notice(eng::Scene& scene, const std::string& text) {
    auto canvas = ui::canvas(scene, "MineCanvas", 40);
    eng::Color backdrop = ui::kBackdrop;
    backdrop.a = 1;
    auto panel = ui::panel(scene, canvas, "MinePanel", {270, 480}, {540, 960}, backdrop);
    ui::label(scene, panel, "MineTitle", {270, 620}, "MY LEVEL", 44);
    ui::label(scene, panel, "MineText", {270, 540}, text, 24)->getComponent<eng::Text>()->size.x = 500;
    toList(scene, panel, {270, 400}, {260, 90})->cancel = true;
}

}  // namespace

void buildPlayerLevelScene(eng::Scene& scene) {
    auto* door = scene.engine().findSystem<PlayerLevelDoor>();
    if (!door || door->chosen.empty()) return notice(scene, "No level chosen");
    door->backFromMine = true;
    // Read again: the editor may have saved over the file since the list showed it.
    LevelLoad load = LevelLoader::loadFile(door->chosen);
    const auto problems = load.ok() ? LevelCheck::check(*load.level) : load.errors;
    if (!problems.empty()) return notice(scene, PlayerLevels::shortReason(problems.front()));
    LevelScene::build(scene, *load.level);
    leadToList(scene);
    // At the foot, below the start screen's shop buttons.
    auto canvas = ui::canvas(scene, "MineHud", 5);
    const std::string title = load.level->title.empty() ? door->chosen.stem().string() : load.level->title;
    ui::label(scene, canvas, "MineName", {270, 30}, "MY LEVEL: " + title, 22)->getComponent<eng::Text>()->size.x = 500;
}

}  // namespace content
