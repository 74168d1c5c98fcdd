#pragma once
#include "engine/Component.h"
#include "engine/Text.h"
#include "game/ui/UserSettings.h"

namespace game {

/// The player's settings panel: each button changes one of the `UserSettings` values, which
/// are written to the settings file at once, and the panel's lines show the values, also
/// when they change from outside (the player resizing the window) while it is open.
class OptionsPanel : public eng::Behaviour<OptionsPanel> {
public:
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<eng::Text> volumeText, musicText, fullscreenText, vsyncText, windowText, sensitivityText, paletteText,
        ghostText;
    /// The keyboard's and pads' controls, shown on the panel.
    static constexpr const char* kControls =
        "Arrows or A/D steer \u00b7 P pauses\nTab or arrows move \u00b7 Enter \u00b7 Esc back";

    void open();
    void close();
    void volumeDown();
    void volumeUp();
    void musicDown();
    void musicUp();
    void toggleFullscreen();
    void toggleVsync();
    void nextWindowSize();
    void sensitivityDown();
    void sensitivityUp();
    void nextPalette();
    void toggleGhosts();

    const eng::Operations& operations() const override;
    void onInput() override;

private:
    UserSettings& settings() const;
    void change(const std::function<void(UserSettings::Values&)>& edit);
    void show();
    std::uint64_t shown_ = 0;  // the settings' version the lines show
};

}  // namespace game
