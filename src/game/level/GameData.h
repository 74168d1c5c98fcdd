#pragma once
#include "engine/PrefStore.h"

namespace game {

/// A static holder of one stored integer, `score`, backed by the store key "score".
class GameData {
public:
    /// The value, loaded from the store on the first use of the class.
    static int score(eng::PrefStore& prefs);
    /// Keeps `value` and writes it to the store.
    static void setScore(eng::PrefStore& prefs, int value);

private:
    friend void resetStatics();
    friend class SavedStatics;
    static void load(eng::PrefStore& prefs);

    static bool loaded;
    static int score_;
};

}  // namespace game
