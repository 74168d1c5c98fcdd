#include "content/scenes/DailyDoor.h"

#include "content/scenes/IconRow.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelList.h"

namespace content {

void addDailyNotice(eng::Scene& scene, const std::string& title, const std::string& text, bool home) {
    auto canvas = ui::canvas(scene, "DailyCanvas", 40);
    eng::Color backdrop = ui::kBackdrop;
    backdrop.a = 1;
    auto panel = ui::panel(scene, canvas, "DailyPanel", {270, 480}, {540, 960}, backdrop);
    ui::label(scene, panel, "DailyTitle", {270, 620}, title, 44);
    ui::label(scene, panel, "DailyText", {270, 540}, text, 26);
    if (!home) return;
    auto button = ui::button(scene, panel, "DailyHome", {270, 400}, {260, 90}, ui::kButton, "HOME");
    auto& link = button->addComponent<game::ScreenLink>();
    link.scene = "Home";
    auto b = button->getComponent<eng::Button>();
    b->bind(link.self(), "open");
    b->cancel = true;
}

void addDailyHome(eng::Scene& scene) {
    auto level = scene.findComponent<game::GameManager>(true);
    IconRow row(scene, level->idlePanel);
    // In the slot of the campaign's level list, which the daily's row does not carry.
    auto home = row.add(IconRow::Slot::Levels, "DailyHomeButton", IconRow::icon(art::MenuIcon::Home), "Home");
    auto& link = home->object().addComponent<game::ScreenLink>();
    link.scene = "Home";
    home->bind(link.self(), "open");
    home->cancel = true;
}

eng::Ref<eng::Text> addDailyLines(eng::Scene& scene, const std::string& date, const std::string& standing) {
    auto canvas = ui::canvas(scene, "DailyHud", 5);
    // Both lines start at the left margin, however long the standing grows; the see-through
    // plate they lie on keeps them to the left edge of a wide window.
    auto lines = ui::panel(scene, canvas, "DailyLines", {140, 788}, {232, 76}, {1, 1, 1, 0});
    auto line = [&](const char* name, float y, const std::string& text, float size) {
        auto t = ui::label(scene, lines, name, {270, y}, text, size)->getComponent<eng::Text>();
        t->size.x = 492;
        t->align = eng::Text::Align::Left;
        return t;
    };
    line("DailyDate", 806, date, 30);
    return line("DailyLine", 770, standing, 22);
}

void buildDailyScene(eng::Scene& scene) {
    const auto* door = scene.engine().findSystem<DailyDoor>();
    if (door && door->build) {
        door->build(scene);
        return;
    }
    addDailyNotice(scene, "DAILY", "No daily challenge here", true);
}

}  // namespace content
