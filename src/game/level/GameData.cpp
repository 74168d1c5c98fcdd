#include "game/level/GameData.h"

#include "game/StoreKeys.h"

namespace game {

void GameData::load(eng::PrefStore& prefs) {
    if (loaded) return;
    score_ = prefs.getInt(keys::kScore);
    loaded = true;
}

int GameData::score(eng::PrefStore& prefs) {
    load(prefs);
    return score_;
}

void GameData::setScore(eng::PrefStore& prefs, int value) {
    load(prefs);
    score_ = value;
    prefs.setInt(keys::kScore, value);
}

}  // namespace game
