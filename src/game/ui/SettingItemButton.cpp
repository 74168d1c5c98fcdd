/*
 * Looks up the item's image and scene object at its creation.
 */
#include "game/ui/SettingItemButton.h"

#include "engine/SceneObject.h"

namespace game {

void SettingItemButton::onCreate() {
    img = getComponent<eng::Image>();
    trans = objectRef();
}

}  // namespace game
