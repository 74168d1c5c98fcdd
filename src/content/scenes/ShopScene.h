#pragma once

namespace eng {
class Scene;
}

namespace content {

/// The character shop (scene "Shop"): the six characters and the default one as cards with
/// their figures and lock overlays, one stage for the models and the showcase on the cube that
/// wears the bought texture, the cube-texture buttons with their prices and frame, the "not
/// enough coins" notice, the (hidden) sound button, the settings menu, the mute toggle and the
/// way back.
void buildCharacterShop(eng::Scene& scene);

}  // namespace content
