#pragma once
#include <memory>

namespace eng {

/// Shared liveness flag of an object or component. Handles keep the flag, not the target,
/// so a handle outlives its target and then reads as empty.
struct Life {
    bool alive = true;
};

using LifeToken = std::shared_ptr<Life>;

}  // namespace eng
