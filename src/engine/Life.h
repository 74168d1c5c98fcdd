#pragma once
#include <memory>

#include "BlockCache.h"

namespace eng {

/// Shared liveness flag of an object or component. Handles keep the flag, not the target,
/// so a handle outlives its target and then reads as empty.
struct Life {
    bool alive = true;
};

using LifeToken = std::shared_ptr<Life>;

/// A new flag, from the block cache: objects and components made in play need no heap for it.
inline LifeToken makeLife() { return std::allocate_shared<Life>(CachedAllocator<Life>{}); }

}  // namespace eng
