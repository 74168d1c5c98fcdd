#include "content/scenes/LevelExtras.h"

#include "content/scenes/DailyDoor.h"
#include "content/scenes/IconRow.h"
#include "content/scenes/UiKit.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelList.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RingLink.h"

namespace content {

namespace {

eng::Ref<eng::Button> button(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const char* name,
                             eng::Vec2 at, eng::Vec2 size, const char* caption, const eng::Ref<eng::Component>& target,
                             const char* operation, eng::Color colour = ui::kButton) {
    auto b = ui::button(scene, parent, name, at, size, colour, caption)->getComponent<eng::Button>();
    if (target) b->bind(target, operation);
    return b;
}

eng::Ref<eng::Text> textOf(const eng::Ref<eng::Button>& b) { return b->getComponent<eng::Text>(); }

// The player's settings, on the panel's own canvas, opened from the pause panel and the title screen.
eng::Ref<game::OptionsPanel> addOptions(eng::Scene& scene) {
    auto canvas = ui::canvas(scene, "OptionsCanvas", 30);
    auto& options = canvas->addComponent<game::OptionsPanel>();
    const auto self = options.self();
    // Opaque: it opens over the pause panel.
    eng::Color backdrop = ui::kBackdrop;
    backdrop.a = 1;
    options.panel = ui::panel(scene, canvas, "OptionsPanel", {270, 480}, {540, 960}, backdrop);
    // The panel covers the whole window; its lines lie on a see-through body the width of the
    // layout, so in a wide window the minus and plus buttons stay beside their lines.
    const auto p = ui::panel(scene, options.panel, "OptionsBody", {270, 480}, {520, 940}, {1, 1, 1, 0});
    ui::label(scene, p, "OptionsTitle", {270, 840}, "OPTIONS", 44);
    // Above the title, two lines: the keys and pads a player can use instead of the pointer.
    auto controls = ui::label(scene, p, "OptionsControls", {270, 910}, game::OptionsPanel::kControls, 20);
    controls->getComponent<eng::Text>()->size.y = 62;
    // A line with a minus and a plus button beside it.
    auto stepper = [&](const char* name, float y, const char* down, const char* up) {
        button(scene, p, (std::string(name) + "Down").c_str(), {80, y}, {80, 80}, "-", self, down);
        button(scene, p, (std::string(name) + "Up").c_str(), {460, y}, {80, 80}, "+", self, up);
        return ui::label(scene, p, name, {270, y}, "", 28)->getComponent<eng::Text>();
    };
    const eng::Vec2 wide{340, 80};
    options.volumeText = stepper("Volume", 740, "volumeDown", "volumeUp");
    options.musicText = stepper("Music", 650, "musicDown", "musicUp");
    options.fullscreenText =
        textOf(button(scene, p, "Fullscreen", {270, 560}, wide, "FULLSCREEN", self, "toggleFullscreen"));
    options.vsyncText = textOf(button(scene, p, "Vsync", {270, 470}, wide, "VSYNC", self, "toggleVsync"));
    options.windowText = textOf(button(scene, p, "WindowSize", {270, 380}, wide, "WINDOW", self, "nextWindowSize"));
    options.sensitivityText = stepper("Drag", 290, "sensitivityDown", "sensitivityUp");
    options.paletteText = textOf(button(scene, p, "Palette", {270, 200}, {440, 80}, "COLOURS", self, "nextPalette"));
    // The ghost switch and BACK share the last row, together as wide as the colours button.
    options.ghostText = textOf(button(scene, p, "Ghosts", {155, 90}, {210, 80}, "GHOST", self, "toggleGhosts"));
    button(scene, p, "OptionsBack", {385, 90}, {210, 80}, "BACK", self, "close")->cancel = true;
    options.panel->setActive(false);
    return self;
}

void addTitleButtons(eng::Scene& scene, game::GameManager& level, const eng::Ref<game::OptionsPanel>& options) {
    IconRow row(scene, level.idlePanel);
    row.add(IconRow::Slot::Options, "OptionsButton", IconRow::icon(art::MenuIcon::Options), "Options")
        ->bind(options, "open");
    auto levels = row.add(IconRow::Slot::Levels, "LevelsButton", IconRow::icon(art::MenuIcon::Levels), "Levels");
    auto& link = levels->object().addComponent<game::ScreenLink>();
    link.scene = "Levels";
    levels->bind(link.self(), "open");
    auto ring = row.add(IconRow::Slot::Pick, "RingButton", IconRow::icon(art::MenuIcon::Rider), "Pick a rider");
    ring->bind(ring->object().addComponent<game::RingLink>().self(), "open");
    // The daily challenge, with the day's best and the streak in one small line under the row.
    auto daily = row.add(IconRow::Slot::Daily, "DailyButton", IconRow::icon(art::MenuIcon::Daily), "Daily challenge");
    auto& dailyLink = daily->object().addComponent<game::ScreenLink>();
    dailyLink.scene = "Daily";
    daily->bind(dailyLink.self(), "open");
    const auto* door = scene.engine().findSystem<DailyDoor>();
    ui::label(scene, level.idlePanel, "DailyStanding", {270, 846}, door && door->standing ? door->standing() : "", 16);
}

void addPause(eng::Scene& scene, game::GameManager& level, const eng::Ref<game::OptionsPanel>& options,
              PauseExit exit) {
    // Above the level's screens, so the panel covers them.
    auto canvas = ui::canvas(scene, "PauseCanvas", 20);
    auto& menu = canvas->addComponent<game::PauseMenu>();
    const auto self = menu.self();
    menu.pauseButton = button(scene, level.ingame, "PauseButton", {50, 900}, {70, 70}, "II", self, "pause");
    menu.panel = ui::panel(scene, canvas, "PausePanel", {270, 480}, {540, 960}, ui::kBackdrop);
    ui::label(scene, menu.panel, "PauseTitle", {270, 700}, "PAUSED", 48);
    menu.resumeButton = button(scene, menu.panel, "ResumeButton", {270, 560}, {300, 90}, "RESUME", self, "resume");
    button(scene, menu.panel, "RetryButton", {270, 450}, {300, 90}, "RETRY", self, "retry");
    if (exit == PauseExit::Home)
        button(scene, menu.panel, "HomeButton", {270, 340}, {300, 90}, "HOME", self, "home");
    else
        button(scene, menu.panel, "QuitButton", {270, 340}, {300, 90}, "QUIT", self, "quit");
    auto mute = button(scene, menu.panel, "MuteButton", {270, 230}, {300, 90}, "SOUND ON", self, "mute");
    menu.muteText = mute->getComponent<eng::Text>();
    button(scene, menu.panel, "OptionsButton", {270, 120}, {300, 90}, "OPTIONS", options, "open");
    menu.panel->setActive(false);
}

void addBest(eng::Scene& scene, game::GameManager& level) {
    auto best = ui::label(scene, level.winPanel, "BestResult", {270, 470}, "BEST -", 24);
    auto& results = level.object().addComponent<game::BestResults>();
    results.bestText = best->getComponent<eng::Text>();
}

}  // namespace

void addLevelExtras(eng::Scene& scene) {
    auto level = scene.findComponent<game::GameManager>(true);
    auto options = addOptions(scene);
    addTitleButtons(scene, *level, options);
    addPause(scene, *level, options, PauseExit::Home);
    addBest(scene, *level);
}

void addPauseMenu(eng::Scene& scene, PauseExit exit) {
    auto level = scene.findComponent<game::GameManager>(true);
    addPause(scene, *level, addOptions(scene), exit);
}

}  // namespace content
