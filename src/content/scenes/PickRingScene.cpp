#include "content/scenes/PickRingScene.h"

#include "content/art/ShopArt.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/run/Rotator.h"
#include "game/shop/RingSelection.h"

namespace content {

void buildPickRing(eng::Scene& scene) {
    auto cam = scene.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 1.5f, -4});
    cam->addComponent<eng::Camera>();

    auto& ring = scene.create("RingSelection")->addComponent<game::RingSelection>();
    auto ringRef = ring.self();
    auto models = scene.create("Rings");
    models->setPosition({0, 2.2f, 0});
    for (int i = 0; i < art::kRingCount; ++i) {
        auto m = scene.create(std::to_string(i), models);
        m->setLocalScale({1.6f, 1.6f, 1.6f});
        m->addComponent<eng::MeshFilter>().mesh = art::ringMesh(i);
        m->addComponent<eng::MeshRenderer>().material = eng::Material::make("ring", art::ringColor(i));
        m->addComponent<game::Rotator>().speed = 60;
        m->setActive(i == 0);
        ring.players.push_back(m);
    }

    auto canvas = ui::canvas(scene, "Canvas");
    auto bar = ui::panel(scene, canvas, "TopBar", {270, 915}, {540, 90}, ui::kBackdrop);
    ui::label(scene, canvas, "Title", {270, 915}, "PICK YOUR RING", 34);
    auto bottom = ui::panel(scene, canvas, "BottomBar", {270, 170}, {540, 340}, ui::kBackdrop);
    auto buttons = ui::panel(scene, canvas, "Picks", {270, 270}, {480, 116}, ui::kShelf);
    // The frame sits beneath the buttons, so the picked button still takes presses.
    auto frame = ui::panel(scene, buttons, "Frame", {0, 0}, {104, 104}, ui::kAccent);
    frame->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Frame, ui::kWhite, 64);
    ring.mBorder = frame;
    for (int i = 0; i < art::kRingCount; ++i) {
        eng::Vec2 at{90 + 120 * static_cast<float>(i), 270};
        // The icon is the ring's own shape, seen flat, in its colour.
        auto b = ui::button(scene, buttons, std::to_string(i), at, {90, 90}, art::ringColor(i));
        b->getComponent<eng::Image>()->sprite = art::ringIcon(i, ui::kWhite);
        b->getComponent<eng::Button>()->bind(ringRef, "OnClickPlayer", b);
        ring.playerBtns.push_back(b);
        if (i == 0) frame->setPosition(b->position());
    }
    // Play carries the pick into the level, then goes the way home, which opens the level the
    // player is on (the last scene request decides).
    auto play = ui::button(scene, canvas, "Play", {270, 150}, {240, 80}, ui::kButton, "Play");
    play->getComponent<eng::Button>()->bind(ringRef, "gameplay");
    play->getComponent<eng::Button>()->bind(ringRef, "home1");
    ring.play = play;
    // A pick that may not be played yet says so where Play stands (no video unlocks it here).
    auto video = ui::panel(scene, canvas, "Locked", {270, 150}, {240, 80}, ui::kLock);
    ui::label(scene, video, "LockedText", {270, 150}, "LOCKED", 28);
    video->setActive(false);
    ring.videowatch = video;
    // Home and the sound switch lie on the bottom bar, so a wide window keeps them with it.
    auto home =
        ui::button(scene, bottom, "Home", {90, 55}, {150, 70}, ui::kButton, "Home")->getComponent<eng::Button>();
    home->cancel = true;
    home->bind(ringRef, "home1");

    addMuteToggle(scene, bottom, {390, 55}, "Mute");
    // On the title bar, so it keeps to the bar in a wide window, folding out over the models,
    // where it covers no button.
    addMenuTip(scene, bar, addExpandOnlyMenu(scene, bar, {495, 915}, {0, -80}), "Sound menu");
}

}  // namespace content
