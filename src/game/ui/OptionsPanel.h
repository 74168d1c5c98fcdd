#pragma once
#include "engine/Component.h"
#include "engine/Text.h"
#include "game/ui/UserSettings.h"

namespace game {

/// The player's settings panel: each button changes one of the `UserSettings` values, which
/// are written to the settings file at once, and the panel's lines show the values.
class OptionsPanel : public eng::Behaviour<OptionsPanel> {
public:
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<eng::Text> volumeText, musicText, fullscreenText, vsyncText, windowText, sensitivityText, paletteText,
        ghostText;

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

private:
    UserSettings& settings() const;
    void change(const std::function<void(UserSettings::Values&)>& edit);
    void show();
};

}  // namespace game
