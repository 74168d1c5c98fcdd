#pragma once
#include "engine/Button.h"
#include "engine/Component.h"

namespace game {

class GameManager;

/// Sits behind the rating popup's confirm button: the button takes presses only once stars are
/// chosen (before, a press would do nothing), and once a rating went through (the popup
/// closed) the rating button retires for good, as it does when the player declines.
class RatedGate : public eng::Behaviour<RatedGate> {
public:
    eng::Ref<GameManager> gameManager;
    eng::Ref<eng::Button> confirm;

    void onFrame() override;

    /// Called right after the confirm button's own operation.
    void afterRate();

    const eng::Operations& operations() const override;
};

}  // namespace game
