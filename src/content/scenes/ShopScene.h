#pragma once

namespace eng {
class Scene;
}

namespace content {

/// The character shop (scene "Shop"): the six characters with their lock overlays, the
/// default character, the models and the showcase, the cube-texture buttons with their frame,
/// the random unlock and reward buttons, the sound button, the settings menu, the mute toggle
/// and the way back.
void buildCharacterShop(eng::Scene& scene);

}  // namespace content
