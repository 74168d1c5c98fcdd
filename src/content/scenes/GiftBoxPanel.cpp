#include "content/scenes/GiftBoxPanel.h"

#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/rewards/GiftBoxGate.h"
#include "game/rewards/giftscript.h"

namespace content {

eng::Ref<eng::SceneObject> addGiftBoxes(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas,
                                        const eng::Ref<game::GameManager>& controller,
                                        const eng::Ref<eng::SceneObject>& nextButton, bool lastLevel) {
    auto panel = ui::panel(scene, canvas, "GiftBoxes", {270, 480}, {540, 960}, {0.10f, 0.12f, 0.20f, 1});
    auto& gifts = panel->addComponent<game::giftscript>();
    auto giftsRef = gifts.self();
    ui::label(scene, panel, "Title", {270, 860}, "OPEN 3 GIFTS", 40);
    auto coin = ui::panel(scene, panel, "CoinIcon", {200, 780}, {40, 40}, ui::kAccent);
    coin->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Disc, ui::kWhite);
    gifts.GiftScore = ui::label(scene, panel, "Balance", {300, 780}, "0", 36)->getComponent<eng::Text>();

    eng::Ref<eng::SceneObject>* boxes[] = {&gifts.Gif1, &gifts.Gif2, &gifts.Gif3, &gifts.Gif4, &gifts.Gif5,
                                           &gifts.Gif6, &gifts.Gif7, &gifts.Gif8, &gifts.Gif9};
    for (int i = 0; i < 9; ++i) {
        eng::Vec2 at{130 + 140 * static_cast<float>(i % 3), 620 - 140 * static_cast<float>(i / 3)};
        auto box = ui::button(scene, panel, "Gift" + std::to_string(i + 1), at, {110, 110}, ui::kAccent);
        box->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Gift, ui::kWhite, 48);
        std::string op = "g";  // built in two steps: GCC 12 warns wrongly on "g" + to_string(...)
        op += std::to_string(i + 1);
        box->getComponent<eng::Button>()->bind(giftsRef, op);
        box->getComponent<eng::Button>()->clickSound = "gift";
        *boxes[i] = box;
    }
    // No video pays for more gifts here: the open-again button and its promise stay hidden
    // (the screen still shows and hides them as its start-up and frames say, a level below).
    auto bonus = scene.create("NoVideo", panel);
    bonus->setActive(false);
    gifts.screenadd = ui::label(scene, bonus, "Bonus", {270, 260}, "More gifts after a short video", 24);
    gifts.openagain = ui::button(scene, bonus, "OpenAgain", {270, 190}, {280, 80}, ui::kButton, "Open again");
    gifts.openagain->getComponent<eng::Button>()->bind(giftsRef, "OpenAgain");
    gifts.openagain->getComponent<eng::Button>()->clickSound = "open";
    gifts.nothanks = ui::button(scene, panel, "NoThanks", {270, 90}, {220, 60}, ui::kLock, "No thanks");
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
