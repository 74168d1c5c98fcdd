#pragma once
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/SceneObject.h"

namespace game {

/// Keeps an icon button's face (the round plate beneath its icon) in step with the icon: as
/// see-through as the icon, so it fades in and out with it, and, when `like` is given, the
/// size of that button's face and icon (a settings menu's items take their main button's,
/// which the start screen's row may change).
class ButtonFace : public eng::Behaviour<ButtonFace> {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::RawImage> face;
    eng::Ref<eng::SceneObject> like;

    void onAfterFrame() override;
};

}  // namespace game
