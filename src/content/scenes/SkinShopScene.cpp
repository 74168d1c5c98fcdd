#include "content/scenes/SkinShopScene.h"

#include "content/art/ShopArt.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/StoreKeys.h"
#include "game/run/Rotator.h"
#include "game/shop/shop1.h"

namespace content {

namespace {
constexpr float kCell = 110;
constexpr int kRandomCost = 2000;

eng::Ref<eng::AudioSource> sound(eng::Scene& scene, const char* name, const char* clip) {
    auto& s = scene.create(name)->addComponent<eng::AudioSource>();
    s.clip = clip;
    return s.self();
}
}  // namespace

void buildCubeShop(eng::Scene& scene) {
    auto cam = scene.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 2.2f, -7});
    cam->setEulerAngles({8, 0, 0});
    cam->addComponent<eng::Camera>();

    auto& shop = scene.create("CubeShop")->addComponent<game::shop1>();
    auto shopRef = shop.self();
    shop.playsound = sound(scene, "PlaySound", "button");
    shop.nosound = sound(scene, "NoSound", "drop");

    auto previews = scene.create("Previews");
    previews->setPosition({0, 2.8f, 0});
    for (int i = 0; i < art::kCubeSkinCount; ++i) {
        auto p = scene.create("preview" + std::to_string(i), previews);
        p->setLocalEulerAngles({20, 30, 0});
        p->setLocalScale({1.1f, 1.1f, 1.1f});
        auto& r = p->addComponent<eng::MeshRenderer>();
        r.material = eng::Material::make("preview", ui::kWhite);
        r.material->mainTexture = art::cubeSkin(i);
        p->addComponent<game::Rotator>().speed = 45;
        p->setActive(false);
        shop.player3d.push_back(p);
    }

    auto canvas = ui::canvas(scene, "Canvas");
    shop.coinsScore = ui::shopTitleBar(scene, canvas, "CUBE SKINS")->getComponent<eng::Text>();
    auto bottom = ui::panel(scene, canvas, "Grid", {270, 270}, {540, 540}, ui::kBackdrop);
    // The screen keeps a second balance label, but the title bar already shows the balance:
    // it is kept out of sight rather than saying the same number twice.
    auto balance = ui::label(scene, canvas, "Balance", {270, 530}, "0", 22);
    balance->setActive(false);
    shop.shopTotalScore = balance->getComponent<eng::Text>();

    auto grid = ui::panel(scene, canvas, "Cubes", {270, 350}, {340, 340}, ui::kShelf);
    // The mark is a frame drawn beneath the buttons, so a press on the chosen cube reaches it.
    auto mark = ui::panel(scene, grid, "SelectedMark", {0, 0}, {106, 106}, ui::kAccent);
    mark->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Frame, ui::kWhite, 64);
    shop.selectedRightMark = mark;
    for (int i = 0; i < art::kCubeSkinCount; ++i) {
        eng::Vec2 at{160 + kCell * static_cast<float>(i % 3), 460 - kCell * static_cast<float>(i / 3)};
        auto b = ui::button(scene, grid, std::to_string(i), at, {90, 90}, ui::kWhite);
        b->getComponent<eng::Image>()->sprite = art::cubeSkin(i);
        auto& click = *b->getComponent<eng::Button>();
        click.bind(shopRef, "sound");
        click.bind(shopRef, "onclickCube", i);
        auto lock = ui::lockOverlay(scene, b, at, 90);
        lock->getComponent<eng::Image>()->color.a = 0.45f;  // the skin shows through its lock
        shop.cubeButtons.push_back(b);
        shop.cubeLocks.push_back(lock);
    }

    // Over the foot of the preview, where no button lies that it could hide while it shows.
    auto notice = addCoinNotice(scene, canvas, {270, 600});
    // Once cubes 1 ... 8 are all unlocked the random button has nothing left to draw: it says so.
    for (int i = 1; i < art::kCubeSkinCount; ++i)
        notice->ownedKeys.push_back(game::keys::kCubeLock + std::to_string(i));
    notice->ownedText = "You own every skin";
    notice->ownedColor = {0.12f, 0.50f, 0.32f, 0.95f};
    auto& random = *ui::button(scene, canvas, "RandomButton", {270, 140}, {250, 70}, ui::kButton, "Random 2000")
                        ->getComponent<eng::Button>();
    random.bind(notice, "need", kRandomCost);  // first, so it sees the balance before the purchase
    random.bind(shopRef, "OnclickRandamBtn");
    // Back, Play and the sound switch lie on the panel, so a wide window keeps them with it;
    // they are as large as the other shop's.
    auto back =
        ui::button(scene, bottom, "Back", {90, 55}, {150, 70}, ui::kButton, "Back")->getComponent<eng::Button>();
    back->cancel = true;
    back->bind(shopRef, "gooBack");
    ui::button(scene, bottom, "Play", {250, 55}, {150, 70}, ui::kButton, "Play")
        ->getComponent<eng::Button>()
        ->bind(shopRef, "BackToGamePlay");

    addMuteToggle(scene, bottom, {390, 55}, "Mute");
    // On the title bar, so it keeps to the bar in a wide window, folding out over the preview,
    // where it covers no button.
    auto bar = canvas->findChild("TopBar");
    addMenuTip(scene, bar, addSettingsMenu(scene, bar, {495, 915}, {0, -80}), "Sound menu");
}

}  // namespace content
