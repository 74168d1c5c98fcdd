#pragma once
#include "engine/Component.h"

namespace game {

/// On a magnet tool volume of the tower: every cube object it touches joins the tower,
/// whatever its colour.
class MagnetToolManager : public eng::Behaviour<MagnetToolManager> {
public:
    void onTriggerEnter(eng::SceneObject& other) override;
};

}  // namespace game
