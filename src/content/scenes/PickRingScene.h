#pragma once

namespace eng {
class Scene;
}

namespace content {

/// The pick ring screen: one button per ring shape (named 0, 1, ...) showing that shape, with
/// the frame, the ring models, the play button and the locked sign in its place, the home
/// button, the expand-only settings button and the mute toggle.
void buildPickRing(eng::Scene& scene);

}  // namespace content
