/*
 * Gives world bounds; `size` is halved because `worldBox` takes half extents.
 */
#include "BoxCollider.h"

#include "SceneObject.h"

namespace eng {

Aabb BoxCollider::worldBounds() const { return worldBox(object(), center, size * 0.5f); }

}  // namespace eng
