#pragma once
#include "Component.h"

namespace eng {

/// Makes an object and its children move in the physics world. A dynamic body falls under
/// gravity until its own solid collider rests on another solid collider; a kinematic body is
/// moved only by code. Colliders under one outermost body never report contacts with each other.
/// Contacts of a collider reach its own object and the object of its nearest body; a volume
/// that must report only to its own components (a magnet tool under the tower) gets a
/// kinematic body of its own.
class Body : public Behaviour<Body> {
public:
    Body() : Behaviour(ComponentRole::Body) {}

    bool kinematic = false;
    float velocityY = 0;

    void onCreate() override;
    void onDestroy() override;

private:
    friend class Physics;
    int entry_ = -1;  // where the physics world keeps it
};

}  // namespace eng
