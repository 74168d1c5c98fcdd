#include "content/scenes/LevelListScene.h"

#include <utility>

#include "content/art/ScreenArt.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "content/scenes/PlayerLevelPages.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/ui/LevelList.h"

namespace content {

namespace {

// Pages of four columns (up to eight in a wide window) by five rows under the header, the page
// buttons below them.
constexpr int kColumns = 4, kRows = 5;
constexpr eng::Vec2 kCell{112, 126};
constexpr float kPitchX = 126, kPitchY = 140;
constexpr eng::Vec2 kGridCentre{270, 490};
constexpr float kHeaderY = 900, kPagerY = 80;
constexpr eng::Color kCard{0.16f, 0.19f, 0.30f, 1};

eng::Ref<eng::Text> text(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                         eng::Vec2 centre, float fontSize, float width) {
    auto t = ui::label(scene, parent, std::move(name), centre, "", fontSize)->getComponent<eng::Text>();
    t->size.x = width;
    return t;
}

// Level `n`'s cell: a button with its number, best coins and step, a lock, and a frame behind
// it that marks the player's level. The cell's parts are placed relative to its centre.
game::LevelList::Entry levelCell(eng::Scene& scene, const eng::Ref<eng::SceneObject>& grid, int n, eng::Vec2 centre,
                                 game::LevelList& list) {
    game::LevelList::Entry e;
    e.cell = scene.create("Level" + std::to_string(n), grid);
    e.cell->setPosition({centre.x, centre.y, 0});
    auto at = [&](float dx, float dy) { return eng::Vec2{centre.x + dx, centre.y + dy}; };
    e.marker = ui::panel(scene, e.cell, "Marker", centre, kCell + eng::Vec2{10, 10}, ui::kWhite);
    e.button = ui::button(scene, e.cell, "Button", centre, kCell, list.wonColor);
    e.button->getComponent<eng::Button>()->bind(list.self(), "play", n);
    text(scene, e.button, "Number", at(0, 30), 30, kCell.x - 16)->text = std::to_string(n);
    e.coin = ui::panel(scene, e.button, "Coin", at(-40, -14), {22, 22}, ui::kWhite);
    e.coin->getComponent<eng::Image>()->sprite = art::coinSprite(32);
    e.best = text(scene, e.button, "Best", at(0, -14), 22, kCell.x - 16);
    e.step = text(scene, e.button, "Step", at(0, -42), 22, kCell.x - 16);
    e.lock = ui::panel(scene, e.button, "Lock", at(0, -26), {44, 44}, ui::kWhite);
    e.lock->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Lock, ui::kWhite, 48);
    return e;
}

}  // namespace

void buildLevelList(eng::Scene& scene) {
    auto canvas = ui::canvas(scene, "LevelListCanvas");
    ui::panel(scene, canvas, "Background", {270, 480}, {540, 960}, ui::kBackdrop);
    auto& list = canvas->addComponent<game::LevelList>();
    list.wonColor = ui::kButton;
    list.currentColor = ui::kAccent;
    list.lockedColor = ui::kButtonBack;

    // The header: back on the left, the title, and on the right the level editor's button
    // (where the game can open the editor).
    ui::label(scene, canvas, "Title", {270, kHeaderY}, "LEVELS", 48)->getComponent<eng::Text>()->size.x = 220;
    auto back = ui::button(scene, canvas, "Back", {90, kHeaderY}, {140, 64}, ui::kButtonBack, "BACK")
                    ->getComponent<eng::Button>();
    back->cancel = true;
    back->bind(list.self(), "back");
    auto edit = ui::button(scene, canvas, "EditButton", {450, kHeaderY}, {140, 64}, ui::kButtonBack, "EDIT");

    // The grid stands on a card of its own, so a wide window keeps its columns together; the
    // list lays the cells out on it.
    auto grid = ui::panel(scene, canvas, "Grid", kGridCentre, {kColumns * kPitchX - 2, kRows * kPitchY + 16}, kCard);
    list.grid = grid->getComponent<eng::Image>();
    list.gridCentre = kGridCentre;
    list.pitch = {kPitchX, kPitchY};
    list.columns = kColumns;
    list.wideColumns = 2 * kColumns;
    list.rows = kRows;
    for (int i = 0; i < kLevelCount; ++i) list.levels.push_back(levelCell(scene, grid, i + 1, kGridCentre, list));

    auto pager = ui::panel(scene, canvas, "Pager", {270, kPagerY}, {360, 80}, {0, 0, 0, 0});
    list.previousButton = ui::iconButton(scene, pager, "PreviousPage", {150, kPagerY}, {72, 72},
                                         ui::icon(ui::Icon::ArrowLeft, ui::kWhite, 48));
    list.previousButton->getComponent<eng::Button>()->bind(list.self(), "previousPage");
    list.pageText = text(scene, pager, "Page", {270, kPagerY}, 22, 140);
    list.nextButton = ui::iconButton(scene, pager, "NextPage", {390, kPagerY}, {72, 72},
                                     ui::icon(ui::Icon::ArrowRight, ui::kWhite, 48));
    list.nextButton->getComponent<eng::Button>()->bind(list.self(), "nextPage");

    // The player's own levels, after the campaign's pages, where the game has a data folder.
    auto* door = scene.engine().findSystem<PlayerLevelDoor>();
    edit->setActive(door && door->edit);
    if (!door || door->dataDir.empty()) return;
    auto& mine = canvas->addComponent<PlayerLevelPages>();
    mine.list = list.self();
    mine.grid = grid;
    mine.playColor = ui::kButton;
    mine.brokenColor = ui::kButtonBack;
    mine.editLine = text(scene, canvas, "EditLine", {270, 22}, 18, 520);
    mine.editLine->object().setActive(false);
    edit->getComponent<eng::Button>()->bind(mine.self(), "edit");
    mine.fill();
    list.openOnMorePages = std::exchange(door->backFromMine, false);
}

}  // namespace content
