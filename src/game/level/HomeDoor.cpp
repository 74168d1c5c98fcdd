#include "game/level/HomeDoor.h"

#include "engine/Engine.h"
#include "game/level/Loading.h"

namespace game {

void HomeDoor::onStart() { engine().scenes().load(Loading::playerLevel(engine().scenes(), prefs())); }

}  // namespace game
