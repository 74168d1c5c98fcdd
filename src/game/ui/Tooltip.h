#pragma once
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace game {

/// A button's name, shown beside it while the pointer rests on it or a press holds it (so a
/// finger finds it too). Once the button is clicked the tip stays away until the pointer has
/// left it, so it never covers what the click opened.
class Tooltip : public eng::Behaviour<Tooltip> {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::SceneObject> tip;  ///< hidden while not shown
    float delay = 0.3f;              ///< seconds of rest before it shows

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    int listener_ = 0;
    bool clicked_ = false;
    bool away_ = false;  // clicked and not left yet
    float restingFor_ = 0;
};

}  // namespace game
