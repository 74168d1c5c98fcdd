#include "game/ui/ButtonRow.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/RawImage.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/Tooltip.h"

namespace game {

std::vector<eng::SceneObject*> ButtonRow::shown() const {
    std::vector<eng::SceneObject*> out;
    for (const auto& slot : slots) {
        auto tooltip = slot->getComponent<Tooltip>();
        if (tooltip && tooltip->button->object().activeSelf()) out.push_back(slot.get());
    }
    return out;
}

float ButtonRow::pitch(std::size_t count) const {
    return std::min(maxPitch, room / static_cast<float>(std::max<std::size_t>(count, 1)));
}

float ButtonRow::buttonSize() const { return std::min(maxSize, pitch(shown().size()) - gap); }

void ButtonRow::layout() {
    laidOut_ = shown();
    const float side = buttonSize(), step = pitch(laidOut_.size());
    const float first = centre - step * static_cast<float>(laidOut_.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < laidOut_.size(); ++i) {
        eng::SceneObject& slot = *laidOut_[i];
        const float x = first + step * static_cast<float>(i);
        const eng::Vec3 was = slot.position();
        slot.setPosition({x, y, 0});
        auto tooltip = slot.getComponent<Tooltip>();
        // A settings menu keeps the place its gear had at start-up: it moves along, so its
        // items fold out under the gear where it stands now.
        if (auto menu = tooltip->button->object().parent()->getComponent<SettingsMenu>())
            menu->mainButtonPosition = menu->mainButtonPosition + eng::Vec2{x - was.x, y - was.y};
        if (auto face = tooltip->button->getComponent<eng::RawImage>()) face->size = {side, side};
        if (auto icon = tooltip->button->getComponent<eng::Image>()) icon->size = eng::Vec2{side, side} * iconShare;
        // The tip under the button, kept inside the screen at the row's ends.
        const float half = tooltip->tip->getComponent<eng::Image>()->size.x * 0.5f + 4;
        tooltip->tip->setPosition({std::clamp(x, half, screenWidth - half), y - side * 0.5f - 30, 0});
    }
}

void ButtonRow::onAfterFrame() {
    if (shown() != laidOut_) layout();
}

}  // namespace game
