#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace game {

/// Opens a gift box on the gift screen for the eye: the box's button also calls `reveal`, which
/// shows the opened box in its place, lifts its lid off, lights a burst behind it and shows the
/// box's coins; then a coin flies from the box to the balance. The coins themselves are paid by `giftscript`.
class GiftReveal : public eng::Behaviour<GiftReveal> {
public:
    /// What stands in a box's place once it is open.
    struct Box {
        eng::Ref<eng::SceneObject> opened;  ///< hidden until the box opens; holds the parts below
        eng::Ref<eng::SceneObject> lid;
        eng::Ref<eng::Image> burst;
        eng::Ref<eng::SceneObject> amount;  ///< the coins' tag, with `amountText` on it
        eng::Ref<eng::Text> amountText;
        eng::Ref<eng::SceneObject> coin;  ///< flies to `balanceIcon`
    };

    /// One per box, `Gif1` first.
    std::vector<Box> boxes;
    eng::Ref<eng::SceneObject> balanceIcon;
    /// How far the lid is lifted and the tag rises above the box's centre, and how long the
    /// opening and then the coin's flight take.
    float lidLift = 44;
    float tagRise = 14;
    float duration = 0.45f;

    /// Opens box `box` (1 for `Gif1`) for the eye.
    void reveal(int box);

    const eng::Operations& operations() const override;
};

}  // namespace game
