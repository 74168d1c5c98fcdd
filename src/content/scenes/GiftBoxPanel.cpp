#include "content/scenes/GiftBoxPanel.h"

#include <array>
#include <string>

#include "content/art/GiftArt.h"
#include "content/art/ScreenArt.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/rewards/GiftBoxGate.h"
#include "game/rewards/GiftReveal.h"
#include "game/rewards/giftscript.h"

namespace content {

namespace {

constexpr eng::Color kSlot{0.16f, 0.19f, 0.30f, 1};
// Paper and ribbon of the boxes, taken in turn along the diagonals.
constexpr std::array<art::GiftColours, 3> kGiftColours{{
    {{0.90f, 0.22f, 0.30f, 1}, {1.00f, 0.80f, 0.22f, 1}},
    {{0.10f, 0.66f, 0.62f, 1}, {0.98f, 0.95f, 0.88f, 1}},
    {{0.52f, 0.32f, 0.86f, 1}, {1.00f, 0.80f, 0.22f, 1}},
}};

// The pictures of a box in one colouring. Nine boxes share three colourings: each picture is
// painted once per process and shared by every level's screen (painting was most of what
// building a level cost headless). Nothing changes a sprite once painted.
struct BoxArt {
    std::shared_ptr<eng::Sprite> closed, open, lid, burst;
};

struct PanelArt {
    std::array<BoxArt, kGiftColours.size()> boxes;
    std::shared_ptr<eng::Sprite> balanceCoin, flyingCoin;
};

const PanelArt& panelArt() {
    static const PanelArt art = [] {
        PanelArt a;
        const auto burst = art::burstSprite();
        for (std::size_t c = 0; c < kGiftColours.size(); ++c)
            a.boxes[c] = {art::giftSprite(kGiftColours[c]), art::openGiftSprite(kGiftColours[c]),
                          art::giftLidSprite(kGiftColours[c]), burst};
        a.balanceCoin = art::coinSprite(64);
        a.flyingCoin = art::coinSprite(48);
        return a;
    }();
    return art;
}

// What an opened box leaves in its place: a burst of light, the open box, its lid and the tag
// with its coins, hidden until the box opens.
game::GiftReveal::Box openedBox(eng::Scene& scene, const eng::Ref<eng::SceneObject>& panel, std::string name,
                                eng::Vec2 at, const BoxArt& pictures) {
    game::GiftReveal::Box b;
    b.opened = scene.create(std::move(name), panel);
    b.opened->setPosition({at.x, at.y, 0});
    b.burst = ui::panel(scene, b.opened, "Burst", at, {150, 150}, {1.0f, 0.88f, 0.45f, 1})->getComponent<eng::Image>();
    b.burst->sprite = pictures.burst;
    ui::panel(scene, b.opened, "Box", at, {110, 110}, ui::kWhite)->getComponent<eng::Image>()->sprite = pictures.open;
    b.lid = ui::panel(scene, b.opened, "Lid", at, {110, 110}, ui::kWhite);
    b.lid->getComponent<eng::Image>()->sprite = pictures.lid;
    b.amount = ui::panel(scene, b.opened, "Amount", at, {92, 40}, ui::kAccent);
    b.amountText = ui::label(scene, b.amount, "Coins", at, "", 28)->getComponent<eng::Text>();
    b.amountText->size.x = 92;
    b.opened->setActive(false);
    return b;
}

}  // namespace

eng::Ref<eng::SceneObject> addGiftBoxes(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas,
                                        const eng::Ref<game::GameManager>& controller,
                                        const eng::Ref<eng::SceneObject>& nextButton, bool lastLevel) {
    // The panel itself draws nothing and stops a little short of the whole layout, so that a
    // wide window keeps the boxes together in the middle; its backdrop covers the window.
    auto panel = ui::panel(scene, canvas, "GiftBoxes", {270, 480}, {538, 958}, {0, 0, 0, 0});
    ui::panel(scene, panel, "Backdrop", {270, 480}, {540, 960}, {0.10f, 0.12f, 0.20f, 1});
    auto& gifts = panel->addComponent<game::giftscript>();
    auto giftsRef = gifts.self();
    ui::label(scene, panel, "Title", {270, 860}, "OPEN 3 GIFTS", 40);
    auto coin = ui::panel(scene, panel, "CoinIcon", {200, 780}, {44, 44}, ui::kWhite);
    const PanelArt& pictures = panelArt();
    coin->getComponent<eng::Image>()->sprite = pictures.balanceCoin;
    gifts.GiftScore = ui::label(scene, panel, "Balance", {300, 780}, "0", 36)->getComponent<eng::Text>();

    auto& reveal = panel->addComponent<game::GiftReveal>();
    reveal.balanceIcon = coin;
    eng::Ref<eng::SceneObject>* boxes[] = {&gifts.Gif1, &gifts.Gif2, &gifts.Gif3, &gifts.Gif4, &gifts.Gif5,
                                           &gifts.Gif6, &gifts.Gif7, &gifts.Gif8, &gifts.Gif9};
    for (int i = 0; i < 9; ++i) {
        const eng::Vec2 at{130 + 140 * static_cast<float>(i % 3), 620 - 140 * static_cast<float>(i / 3)};
        const std::string n = std::to_string(i + 1);
        const BoxArt& look = pictures.boxes[static_cast<std::size_t>(i + i / 3) % kGiftColours.size()];
        ui::panel(scene, panel, "Slot" + n, at, {124, 124}, kSlot);
        reveal.boxes.push_back(openedBox(scene, panel, "Opened" + n, at, look));
        auto box = ui::button(scene, panel, "Gift" + n, at, {110, 110}, ui::kWhite);
        box->getComponent<eng::Image>()->sprite = look.closed;
        std::string op = "g";  // built in two steps: GCC 12 warns wrongly on "g" + to_string(...)
        op += n;
        box->getComponent<eng::Button>()->bind(giftsRef, op);
        box->getComponent<eng::Button>()->bind(reveal.self(), "reveal", i + 1);
        box->getComponent<eng::Button>()->clickSound = "gift";
        *boxes[i] = box;
    }
    // The coins fly above every box.
    for (int i = 0; i < 9; ++i) {
        auto flying = ui::panel(scene, panel, "FlyingCoin" + std::to_string(i + 1), {0, 0}, {36, 36}, ui::kWhite);
        flying->getComponent<eng::Image>()->sprite = pictures.flyingCoin;
        flying->setActive(false);
        reveal.boxes[static_cast<std::size_t>(i)].coin = flying;
    }
    // No video pays for more gifts here: the open-again button and its promise stay hidden
    // (the screen still shows and hides them as its start-up and frames say, a level below).
    auto bonus = scene.create("NoVideo", panel);
    bonus->setActive(false);
    gifts.screenadd = ui::label(scene, bonus, "Bonus", {270, 260}, "More gifts after a short video", 24);
    gifts.openagain = ui::button(scene, bonus, "OpenAgain", {270, 190}, {280, 80}, ui::kButton, "Open again");
    gifts.openagain->getComponent<eng::Button>()->bind(giftsRef, "OpenAgain");
    gifts.openagain->getComponent<eng::Button>()->clickSound = "open";
    // A neutral button that its white caption reads on (7.7:1), unlike the dark lock colour.
    gifts.nothanks = ui::button(scene, panel, "NoThanks", {270, 90}, {240, 64}, ui::kButtonBack, "No thanks");
    gifts.nothanks->getComponent<eng::Button>()->clickSound = "dismiss";
    gifts.nothanks->getComponent<eng::Button>()->confirm = true;
    panel->setActive(false);

    auto& gate = scene.create("GiftBoxGate")->addComponent<game::GiftBoxGate>();
    gate.gameManager = controller;
    gate.giftPanel = panel;
    gate.lastLevel = lastLevel;
    nextButton->getComponent<eng::Button>()->bind(gate.self(), "next");
    // The gift screen sits in the level's own scene: leaving it is leaving the won level, the
    // way next leaves it (the boxes have already paid into the balance).
    gifts.nothanks->getComponent<eng::Button>()->bind(gate.self(), "moveOn");
    return panel;
}

}  // namespace content
