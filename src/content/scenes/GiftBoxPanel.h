#pragma once
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace eng {
class Scene;
}
namespace game {
class GameManager;
}

namespace content {

/// Adds the gift-box panel (nine boxes, open-again, no-thanks) to a level's `canvas`, hidden,
/// and binds `nextButton` of the win screen to the gate that shows the panel after every third
/// won level before moving on; `lastLevel`: no level follows, so moving on shows the stay-tuned
/// screen. Returns the panel.
eng::Ref<eng::SceneObject> addGiftBoxes(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas,
                                        const eng::Ref<game::GameManager>& controller,
                                        const eng::Ref<eng::SceneObject>& nextButton, bool lastLevel);

}  // namespace content
