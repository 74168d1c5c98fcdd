#include "content/LevelExtras.h"

#include "content/UiKit.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/level/BestResults.h"
#include "game/ui/PauseMenu.h"

namespace content {

namespace {

eng::Ref<eng::Button> button(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const char* name,
                             eng::Vec2 at, eng::Vec2 size, const char* caption, const eng::Ref<eng::Component>& target,
                             const char* operation) {
    auto b = ui::button(scene, parent, name, at, size, ui::kButton, caption)->getComponent<eng::Button>();
    b->bind(target, operation);
    return b;
}

void addPause(eng::Scene& scene, game::GameManager& level) {
    // Above the level's screens, so the panel covers them.
    auto canvas = ui::canvas(scene, "PauseCanvas", 20);
    auto& menu = canvas->addComponent<game::PauseMenu>();
    const auto self = menu.self();
    menu.pauseButton = button(scene, level.ingame, "PauseButton", {50, 900}, {70, 70}, "II", self, "pause");
    menu.panel = ui::panel(scene, canvas, "PausePanel", {270, 480}, {540, 960}, ui::kBackdrop);
    ui::label(scene, menu.panel, "PauseTitle", {270, 700}, "PAUSED", 48);
    menu.resumeButton = button(scene, menu.panel, "ResumeButton", {270, 560}, {300, 90}, "RESUME", self, "resume");
    button(scene, menu.panel, "RetryButton", {270, 450}, {300, 90}, "RETRY", self, "retry");
    button(scene, menu.panel, "HomeButton", {270, 340}, {300, 90}, "HOME", self, "home");
    auto mute = button(scene, menu.panel, "MuteButton", {270, 230}, {300, 90}, "SOUND ON", self, "mute");
    menu.muteText = mute->getComponent<eng::Text>();
    menu.panel->setActive(false);
}

void addBest(eng::Scene& scene, game::GameManager& level) {
    auto best = ui::label(scene, level.winPanel, "BestResult", {270, 470}, "BEST -", 24);
    // Goes on the manager's object rather than the label, because the win panel above the label
    // starts hidden.
    auto& results = level.object().addComponent<game::BestResults>();
    results.bestText = best->getComponent<eng::Text>();
}

}  // namespace

void addLevelExtras(eng::Scene& scene) {
    auto level = scene.findComponent<game::GameManager>(true);
    addPause(scene, *level);
    addBest(scene, *level);
}

}  // namespace content
