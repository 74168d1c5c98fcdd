#pragma once

namespace eng {
class Scene;
}

namespace content {

/// The pick ring screen: one button per ring shape (named 0, 1, ...) with the frame, the ring
/// models, the play and watch-video buttons, the home button, the expand-only settings button
/// and the mute toggle.
void buildPickRing(eng::Scene& scene);

}  // namespace content
