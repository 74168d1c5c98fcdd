#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace game {

/// A row of round buttons of one size, centred on the screen: the buttons shown stand side by
/// side in the order of their slots, as far apart as the row's room lets them (at most
/// `maxPitch`). A button hidden or shown while the screen is up (the rating button retiring,
/// say) closes the row up or opens it before the frame is drawn, so no gap is ever seen.
class ButtonRow : public eng::Behaviour<ButtonRow> {
public:
    /// The slots in order; each carries the `Tooltip` of its one button.
    std::vector<eng::Ref<eng::SceneObject>> slots;
    float y = 0;
    float centre = 270, screenWidth = 540;  ///< of the layout
    float room = 516;                       ///< the row's width at most
    float maxSize = 64, maxPitch = 76;      ///< a button, and centre to centre at most
    float gap = 10;                         ///< between two buttons at least
    float iconShare = 0.6f;                 ///< of a button's face

    /// Places the shown buttons, sizes their faces and puts each tip under its button.
    void layout();
    /// The buttons' size for the number shown now (smaller than `maxSize` only when many are).
    float buttonSize() const;

    void onAfterFrame() override;

private:
    std::vector<eng::SceneObject*> shown() const;
    float pitch(std::size_t count) const;

    std::vector<eng::SceneObject*> laidOut_;
};

}  // namespace game
