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
#include "game/run/Rotator.h"
#include "game/shop/shop1.h"

namespace content {

namespace {
constexpr float kCell = 110;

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
    previews->setPosition({0, 2.6f, 0});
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
    ui::panel(scene, canvas, "TopBar", {270, 915}, {540, 90}, ui::kBackdrop);
    ui::label(scene, canvas, "Title", {150, 915}, "CUBE SKINS", 34);
    auto coin = ui::panel(scene, canvas, "CoinIcon", {330, 915}, {40, 40}, ui::kAccent);
    coin->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Disc, ui::kWhite);
    shop.coinsScore = ui::label(scene, canvas, "Coins", {400, 915}, "0", 32)->getComponent<eng::Text>();
    ui::panel(scene, canvas, "Grid", {270, 280}, {540, 560}, ui::kBackdrop);

    // The mark is a frame drawn beneath the buttons, so a press on the chosen cube reaches it.
    auto mark = ui::panel(scene, canvas, "SelectedMark", {0, 0}, {106, 106}, ui::kAccent);
    mark->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Frame, ui::kWhite, 64);
    shop.selectedRightMark = mark;
    auto grid = scene.create("Cubes", canvas);
    for (int i = 0; i < art::kCubeSkinCount; ++i) {
        eng::Vec2 at{160 + kCell * static_cast<float>(i % 3), 460 - kCell * static_cast<float>(i / 3)};
        auto b = ui::button(scene, grid, std::to_string(i), at, {90, 90}, ui::kWhite);
        b->getComponent<eng::Image>()->sprite = art::cubeSkin(i);
        auto& click = *b->getComponent<eng::Button>();
        click.bind(shopRef, "sound");
        click.bind(shopRef, "onclickCube", i);
        auto lock = ui::lockOverlay(scene, b, at, 90);
        shop.cubeButtons.push_back(b);
        shop.cubeLocks.push_back(lock);
    }

    ui::button(scene, canvas, "RandomButton", {270, 150}, {250, 70}, ui::kButton, "Random 2000")
        ->getComponent<eng::Button>()
        ->bind(shopRef, "OnclickRandamBtn");
    shop.shopTotalScore = ui::label(scene, canvas, "Balance", {270, 530}, "0", 24)->getComponent<eng::Text>();
    auto back =
        ui::button(scene, canvas, "Back", {80, 45}, {130, 60}, ui::kButton, "Back")->getComponent<eng::Button>();
    back->cancel = true;
    back->bind(shopRef, "gooBack");
    ui::button(scene, canvas, "Play", {230, 45}, {150, 60}, ui::kButton, "Play")
        ->getComponent<eng::Button>()
        ->bind(shopRef, "BackToGamePlay");

    addMuteToggle(scene, canvas, {390, 45});
    // In the title bar, folding out over the preview, where it covers no button.
    addSettingsMenu(scene, canvas, {495, 915}, {0, -80});
}

}  // namespace content
