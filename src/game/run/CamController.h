#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace game {

/// The game camera: eases its height after the target, shows the speed effect, and circles
/// the target at the finish.
class CamController : public eng::Behaviour<CamController> {
public:
    static eng::Ref<CamController> instance;

    eng::Vec3 offset;
    eng::Ref<eng::SceneObject> target;
    float inputSmooth = 0.1f;
    eng::Ref<eng::SceneObject> speedEffect;
    bool canTurn = false;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void activateSpeed();
    void desactivateSpeed();
    void startTurning();

    const eng::Operations& operations() const override;
};

}  // namespace game
