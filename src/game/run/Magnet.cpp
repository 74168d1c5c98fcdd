#include "game/run/Magnet.h"

#include "game/run/TowerBuilder.h"

namespace game {

namespace {
constexpr float kStep = 1;  // world units per frame, not scaled by frame time
}

void Magnet::onFrame() {
    if (!TowerBuilder::ismag1) return;
    object().setPosition(eng::Vec3::moveTowards(object().position(), player->position(), kStep));
}

}  // namespace game
