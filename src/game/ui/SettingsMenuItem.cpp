/*
 * Ties an item's button to the menu on its parent object. onCreate finds the menu, works out the
 * item's index and adds the listener; a press then passes that index to the menu.
 */
#include "game/ui/SettingsMenuItem.h"

#include "engine/SceneObject.h"
#include "game/ui/SettingsMenu.h"

namespace game {

void SettingsMenuItem::onCreate() {
    img = getComponent<eng::Image>();
    trans = objectRef();
    // The item must be a direct child of the menu's object.
    settingsMenu = object().parent()->getComponent<SettingsMenu>();
    // Taken while the main button is still child 0.
    index = object().siblingIndex() - 1;
    button = getComponent<eng::Button>();
    listener_ = button->addListener([item = self()] { item->OnItemClick(); });
}

void SettingsMenuItem::onDestroy() {
    // Nothing is left to remove if the button was destroyed first.
    if (auto* b = button.get()) b->removeListener(listener_);
}

void SettingsMenuItem::OnItemClick() { settingsMenu->OnItemClick(index); }

const eng::Operations& SettingsMenuItem::operations() const {
    static const eng::Operations ops = eng::Operations().add("OnItemClick", &SettingsMenuItem::OnItemClick);
    return ops;
}

}  // namespace game
