#pragma once

namespace eng {
class Scene;
}

namespace content {

/// The level list screen (scene "Levels"): every level with its best results, and Back.
void buildLevelList(eng::Scene& scene);

}  // namespace content
