#include "content/scenes/LevelListScene.h"

#include "content/scenes/BuildList.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "game/ui/LevelList.h"

namespace content {

void buildLevelList(eng::Scene& scene) {
    auto canvas = ui::canvas(scene, "LevelListCanvas");
    ui::panel(scene, canvas, "Background", {270, 480}, {540, 960}, ui::kBackdrop);
    ui::label(scene, canvas, "Title", {270, 900}, "LEVELS", 44);
    auto& list = canvas->addComponent<game::LevelList>();
    // Four columns of fourteen, level 1 at the top left.
    constexpr int kColumns = 4, kRows = (kLevelCount + kColumns - 1) / kColumns;
    for (int i = 0; i < kLevelCount; ++i) {
        const float x = 80 + 130.0f * static_cast<float>(i / kRows);
        const float y = 830 - 52.0f * static_cast<float>(i % kRows);
        auto row = ui::label(scene, canvas, "Level" + std::to_string(i + 1), {x, y}, "", 20);
        row->getComponent<eng::Text>()->size = {125, 44};
        row->getComponent<eng::Text>()->align = eng::Text::Align::Left;
        list.rows.push_back(row->getComponent<eng::Text>());
    }
    auto back =
        ui::button(scene, canvas, "Back", {270, 70}, {220, 80}, ui::kButton, "BACK")->getComponent<eng::Button>();
    back->cancel = true;
    back->bind(list.self(), "back");
}

}  // namespace content
