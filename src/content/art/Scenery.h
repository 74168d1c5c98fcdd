#pragma once
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"

namespace eng {
class Scene;
}

namespace content {

/// The world around a track: piers that carry it down to the sea, and islands with trees and
/// rocks along both sides, well clear of the lanes. Looks only: nothing here has a collider
/// or a component of the game's. Placement follows the track's shape alone, never the game's
/// random source, so a level looks the same on every run and its play is untouched.
class Scenery {
public:
    /// A piece of track floor seen from above, in world units.
    struct Area {
        float minX, maxX, minZ, maxZ;
    };

    explicit Scenery(eng::Scene& scene);
    /// Piers under `floor` and islands along it, clear of every area in `track`.
    void around(const Area& floor, const std::vector<Area>& track);
    /// A pier from `bottom` (the underside of something standing beside the track) to the sea.
    void pier(float x, float z, float bottom, float width);

private:
    void island(float x, float z, float radius, unsigned seed);

    eng::Scene& scene_;
    unsigned count_ = 0;
    std::shared_ptr<eng::Material> pier_, sand_, grass_, leaves_, trunk_, rock_;
    std::shared_ptr<eng::Mesh> frustum_, cone_, boulder_;
};

}  // namespace content
