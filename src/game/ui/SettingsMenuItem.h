#pragma once
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"

namespace game {

class SettingsMenu;

/// An item of the settings menu: reports its position among the items when pressed.
class SettingsMenuItem : public eng::Behaviour<SettingsMenuItem> {
public:
    eng::Ref<eng::Image> img;
    eng::Ref<eng::SceneObject> trans;
    eng::Ref<SettingsMenu> settingsMenu;
    eng::Ref<eng::Button> button;
    int index = 0;

    void onCreate() override;
    void onDestroy() override;

    void OnItemClick();

    const eng::Operations& operations() const override;

private:
    int listener_ = 0;
};

}  // namespace game
