/*
 * Fans a line of items out from a main button and folds them back. onStart collects the children,
 * remembers the main button's position and stacks the items on it. Each press then flips
 * isExpanded and starts move and fade tweens towards the open line or back to that position. Items
 * report their own presses through OnItemClick.
 */
#include "game/ui/SettingsMenu.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/ui/SettingsMenuItem.h"
#include "tween/Tweens.h"

namespace game {

void SettingsMenu::onStart() {
    itemsCount = object().childCount() - 1;
    menuItems.resize(static_cast<std::size_t>(std::max(itemsCount, 0)));
    for (int i = 0; i < itemsCount; ++i)
        menuItems[static_cast<std::size_t>(i)] = object().child(i + 1)->getComponent<SettingsMenuItem>();
    // Has to run before setAsLastSibling, after which child 0 is an item.
    mainButton = object().child(0)->getComponent<eng::Button>();
    listener_ = mainButton->addListener([menu = self()] { menu->ToggleMenu(); });
    // Drawn last, so the folded items sit beneath it.
    mainButton->object().setAsLastSibling();
    const eng::Vec3 p = mainButton->object().position();
    mainButtonPosition = {p.x, p.y};
    // Comes last, as it needs both the items and the main button's position.
    ResetPositions();
}

void SettingsMenu::onDestroy() {
    // A main button destroyed first took its listeners with it.
    if (auto* b = mainButton.get()) b->removeListener(listener_);
}

void SettingsMenu::ResetPositions() {
    for (auto& item : menuItems) item->trans->setPosition({mainButtonPosition.x, mainButtonPosition.y, 0});
}

void SettingsMenu::ToggleMenu() {
    auto& tweens = engine().system<tween::Tweens>();
    // Flips at the press, not when the tweens end, so a quick second press starts the fold while
    // the items are still on their way.
    isExpanded = !isExpanded;
    if (isExpanded) {
        for (int i = 0; i < itemsCount; ++i) {
            const auto& item = menuItems[static_cast<std::size_t>(i)];
            // Item 0 lands one spacing away and item 1 two, so none stops on the main button.
            const eng::Vec2 to = mainButtonPosition + spacing * static_cast<float>(i + 1);
            tweens.move(item->trans, {to.x, to.y, 0}, expandDuration).setEase(expandEase);
            // Makes the fade start from invisible, even when an earlier fold had not finished.
            item->img->setAlpha(0);
            tweens.fade(item->img, 1, expandFadeDuration);
        }
    } else {
        for (auto& item : menuItems) {
            tweens.move(item->trans, {mainButtonPosition.x, mainButtonPosition.y, 0}, collapseDuration)
                .setEase(collapseEase);
            tweens.fade(item->img, 0, collapseFadeDuration);
        }
    }
    tweens.rotate(mainButton->objectRef(), {0, 0, 0}, {0, 0, 180}, rotationDuration).setEase(rotationEase);
}

void SettingsMenu::OnItemClick(int index) {
    static constexpr const char* kNames[] = {"Music", "Sounds", "Vibration"};
    // The check guards the array: a fourth item, index 3, logs nothing.
    if (index >= 0 && index < 3) log().info(kNames[index]);
}

const eng::Operations& SettingsMenu::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("ToggleMenu", &SettingsMenu::ToggleMenu)
                                           .add("ResetPositions", &SettingsMenu::ResetPositions)
                                           .add("OnItemClick", &SettingsMenu::OnItemClick);
    return ops;
}

}  // namespace game
