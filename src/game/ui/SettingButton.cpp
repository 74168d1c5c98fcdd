#include "game/ui/SettingButton.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/ui/SettingItemButton.h"
#include "tween/Tweens.h"

namespace game {

void SettingButton::onStart() {
    // Child 0 is not an item: five children give four items, children 1 to 4 at menuItem 0 to 3.
    childCount = object().childCount() - 1;
    menuItem.resize(static_cast<std::size_t>(std::max(childCount, 0)));
    for (int i = 0; i < childCount; ++i)
        menuItem[static_cast<std::size_t>(i)] = object().child(i + 1)->getComponent<SettingItemButton>();
    mainButton = object().child(0)->getComponent<eng::Button>();
    // Must follow the lookups above, which count on the main button being child 0.
    mainButton->object().setAsLastSibling();
    listener_ = mainButton->addListener([menu = self()] { menu->ToggleMenu(); });
    const eng::Vec3 p = mainButton->object().position();
    mainButtonPosition = {p.x, p.y};
    resetPosition();
}

void SettingButton::onDestroy() {
    // The reference gives null once the button is gone, and then there is no listener to remove.
    if (auto* b = mainButton.get()) b->removeListener(listener_);
}

void SettingButton::resetPosition() {}

void SettingButton::ToggleMenu() {
    auto& tweens = engine().system<tween::Tweens>();
    isExpanded = !isExpanded;
    log().info("expand");
    // Folding back brings the items under the main button again, so that none is left lying
    // over another control.
    for (int i = 0; i < childCount; ++i) {
        const eng::Vec2 to = isExpanded ? mainButtonPosition + spacing * static_cast<float>(i + 1) : mainButtonPosition;
        tweens
            .move(menuItem[static_cast<std::size_t>(i)]->trans, {to.x, to.y, 0},
                  isExpanded ? expandDuraTion : collapseDuraTion)
            .setEase(isExpanded ? expandEase : collapseEase);
    }
    tweens.rotate(mainButton->objectRef(), {0, 0, 0}, {0, 180, 0}, rotationDuraTion).setEase(rotationEase);
}

const eng::Operations& SettingButton::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("ToggleMenu", &SettingButton::ToggleMenu)
                                           .add("resetPosition", &SettingButton::resetPosition);
    return ops;
}

}  // namespace game
