#pragma once
#include "engine/Component.h"
#include "engine/Image.h"

namespace game {

/// An item of the expand-only settings button; it handles no clicks of its own.
class SettingItemButton : public eng::Behaviour<SettingItemButton> {
public:
    eng::Ref<eng::Image> img;
    eng::Ref<eng::SceneObject> trans;

    void onCreate() override;
};

}  // namespace game
