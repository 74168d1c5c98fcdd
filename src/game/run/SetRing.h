#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

/// Gives the children of every object named `nameToAdd` the mesh of the ring picked on the
/// pick ring screen (stored "player1").
class SetRing : public eng::Behaviour<SetRing> {
public:
    std::vector<eng::Ref<eng::SceneObject>> rings;
    std::vector<eng::Ref<eng::SceneObject>> goList;
    std::string nameToAdd = "P2";

    void onStart() override;
};

}  // namespace game
