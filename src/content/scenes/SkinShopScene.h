#pragma once

namespace eng {
class Scene;
}

namespace content {

/// The cube-skin shop: nine cube skins 0 ... 8 with previews, lock overlays and the selection
/// mark, the random unlock with its "not enough coins" notice, the settings menu, the mute
/// toggle and the ways back to the level.
void buildCubeShop(eng::Scene& scene);

}  // namespace content
