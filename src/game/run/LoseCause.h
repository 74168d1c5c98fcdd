#pragma once
#include "engine/Component.h"

namespace game {

/// Sits on the rider and remembers the last hazard it ran into, so the lose screen can say
/// what ended the run. Nothing met means the tower ran out of cubes.
class LoseCause : public eng::Behaviour<LoseCause> {
public:
    enum class Cause { TowerRanOut, Wall, Water };

    void onCollisionEnter(eng::SceneObject& other) override;
    void onTriggerEnter(eng::SceneObject& other) override;

    Cause cause() const { return cause_; }
    /// The cause as the lose screen says it.
    static const char* text(Cause c);

private:
    void met(const eng::SceneObject& other);
    Cause cause_ = Cause::TowerRanOut;
};

}  // namespace game
