/*
 * Caches the stored score on first use; setScore() updates cache and store together, so the two
 * agree.
 */
#include "game/level/GameData.h"

namespace game {

void GameData::load(eng::PrefStore& prefs) {
    if (loaded) return;
    score_ = prefs.getInt("score");
    loaded = true;
}

int GameData::score(eng::PrefStore& prefs) {
    load(prefs);
    return score_;
}

void GameData::setScore(eng::PrefStore& prefs, int value) {
    load(prefs);
    score_ = value;
    prefs.setInt("score", value);
}

}  // namespace game
