#pragma once
#include <memory>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Texture.h"
#include "game/ui/music.h"

namespace game {

/// Sits beside the mute button: applies the stored mute flag to the listener volume and the
/// button's image every frame, and flips the flag when the button is pressed.
class soundscript : public eng::Behaviour<soundscript> {
private:
    eng::Ref<game::music> music;

public:
    eng::Ref<eng::Button> musictoggleButton;
    std::shared_ptr<eng::Sprite> musicon;
    std::shared_ptr<eng::Sprite> musicoff;

    void onStart() override;
    void onFrame() override;

    /// The mute button was pressed.
    void pause();

    const eng::Operations& operations() const override;

private:
    void applyFlag();
};

}  // namespace game
