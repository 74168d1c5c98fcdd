#include "game/level/Loading.h"

#include <string>

#include "engine/Checked.h"
#include "engine/Engine.h"

namespace game {

namespace {
constexpr float kLoadingTime = 2.7f;
}

void Loading::onStart() { startRoutine(openLevel()); }

eng::Routine Loading::openLevel() {
    co_await eng::wait(kLoadingTime);
    // "current_level" counts finished levels; the player is on the one after them.
    engine().scenes().load(std::to_string(eng::checkedAdd(prefs().getInt("current_level"), 1)));
}

}  // namespace game
