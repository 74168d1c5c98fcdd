#pragma once
#include "engine/Component.h"

namespace game {

/// Stops the run when it runs into an "up" object; no loss is reported.
class CrashDetector : public eng::Behaviour<CrashDetector> {
public:
    void onCollisionEnter(eng::SceneObject& other) override;
};

}  // namespace game
