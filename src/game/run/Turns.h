#pragma once
#include "engine/Component.h"

namespace game {

/// On a turn area: the runner ignores the pointer while the "Player" object is inside.
class Turns : public eng::Behaviour<Turns> {
public:
    void onTriggerEnter(eng::SceneObject& other) override;
    void onTriggerStay(eng::SceneObject& other) override;
    void onTriggerExit(eng::SceneObject& other) override;
};

}  // namespace game
