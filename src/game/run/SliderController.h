#pragma once
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Vec3.h"

namespace game {

/// The level progress bar: fills as the "Player" object gets away from its start toward the
/// "Ending" marker, measured in a straight line.
class SliderController : public eng::Behaviour<SliderController> {
public:
    float distance = 0;
    eng::Vec3 startPos;
    eng::Vec3 endpos;
    eng::Ref<eng::SceneObject> playerTrans;
    eng::Ref<eng::Image> imgSlider;

    void onStart() override;
    void onAfterFrame() override;
};

}  // namespace game
