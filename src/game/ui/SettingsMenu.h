#pragma once
#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "tween/Ease.h"

namespace game {

class SettingsMenuItem;

/// The expanding settings menu: child 0 is the main button, every further child an item. A
/// press fans the items out in a line and fades them in; the next press folds them back.
class SettingsMenu : public eng::Behaviour<SettingsMenu> {
public:
    // Scene settings; zero until the scene sets them.
    eng::Vec2 spacing;
    float rotationDuration = 0;
    tween::Ease rotationEase{};
    float expandDuration = 0;
    float collapseDuration = 0;
    tween::Ease expandEase{};
    tween::Ease collapseEase{};
    float expandFadeDuration = 0;
    float collapseFadeDuration = 0;

    eng::Ref<eng::Button> mainButton;
    std::vector<eng::Ref<SettingsMenuItem>> menuItems;
    bool isExpanded = false;
    eng::Vec2 mainButtonPosition;
    int itemsCount = 0;

    void onStart() override;
    void onDestroy() override;

    void ToggleMenu();
    /// Puts every item on the main button.
    void ResetPositions();
    /// An item was pressed: logs its setting's name.
    void OnItemClick(int index);

    const eng::Operations& operations() const override;

private:
    int listener_ = 0;
};

}  // namespace game
