#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/PrefStore.h"
#include "engine/Text.h"

namespace game {

/// Keeps the best coin count and the highest ladder step of each level in the store, under
/// keys of its own ("best.coins.N", "best.step.N"), and shows them on the win screen. It
/// watches the level: the frame the rider reaches the finish, the level's coins (already
/// multiplied by the step) are compared with the best so far. Best results only improve.
class BestResults : public eng::Behaviour<BestResults> {
public:
    /// Shows the level's best results; set by the scene (a line on the win screen).
    eng::Ref<eng::Text> bestText;

    /// The ladder step the rider reached: 1 … 7, 0 for the finish gate, -1 before the finish.
    static int stepReached();
    static std::string coinsKey(int level) { return "best.coins." + std::to_string(level); }
    static std::string stepKey(int level) { return "best.step." + std::to_string(level); }
    /// Stores a level's result where it beats the best so far; true when either improved.
    static bool offer(eng::PrefStore& prefs, int level, int coins, int step);
    /// "BEST 120 coins, step 5x" (or "BEST -" before the first win).
    static std::string describe(const eng::PrefStore& prefs, int level);
    /// The same, added to the end of `out` (the win frame writes it into the line's own text).
    static void describeInto(const eng::PrefStore& prefs, int level, std::string& out);

    void onStart() override;
    void onAfterFrame() override;

private:
    int level_ = 0;
    bool recorded_ = false;
};

}  // namespace game
