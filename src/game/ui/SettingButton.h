#pragma once
#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "tween/Ease.h"

namespace game {

class SettingItemButton;

/// The expand-only settings button: child 0 is the main button, every further child an item.
/// A press that expands moves the items out in a line; they stay where they are after that.
class SettingButton : public eng::Behaviour<SettingButton> {
public:
    eng::Ref<eng::Button> mainButton;
    std::vector<eng::Ref<SettingItemButton>> menuItem;
    int childCount = 0;
    eng::Vec2 mainButtonPosition;
    bool isExpanded = false;

    // Scene settings; zero until the scene sets them.
    eng::Vec2 spacing;
    float rotationDuraTion = 0;
    tween::Ease rotationEase{};
    float expandDuraTion = 0;
    float collapseDuraTion = 0;
    tween::Ease expandEase{};
    tween::Ease collapseEase{};
    float expandFadeDuraTion = 0;
    float collapseFadeDuraTion = 0;

    void onStart() override;
    void onDestroy() override;

    void ToggleMenu();
    /// Does nothing: the items keep their scene positions.
    void resetPosition();

    const eng::Operations& operations() const override;

private:
    int listener_ = 0;
};

}  // namespace game
