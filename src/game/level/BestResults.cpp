/*
 * Watches for the win effect, then offers the level's coins and ladder step to the store once and
 * shows the result.
 */
#include "game/level/BestResults.h"

#include <array>

#include "engine/Checked.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/run/player.h"

namespace game {

namespace {
bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
}  // namespace

// The win effect decides between -1 and a result; after that the first shown object of x1 to x7
// gives the step.
int BestResults::stepReached() {
    const auto rider = player::Instances;
    if (!rider || !shown(rider->Wineffetct)) return -1;
    const std::array<const eng::Ref<eng::SceneObject>*, 7> steps{&rider->x1, &rider->x2, &rider->x3, &rider->x4,
                                                                 &rider->x5, &rider->x6, &rider->x7};
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (shown(*steps[k])) return static_cast<int>(k) + 1;
    return 0;
}

// Coins and step are judged apart, so the two bests may come from different runs. With 120 coins
// and step 3 stored, a run of 90 coins and step 5 keeps 120, stores 5 and returns true.
bool BestResults::offer(eng::PrefStore& prefs, int level, int coins, int step) {
    bool better = false;
    if (!prefs.has(coinsKey(level)) || coins > prefs.getInt(coinsKey(level))) {
        prefs.setInt(coinsKey(level), coins);
        better = true;
    }
    if (!prefs.has(stepKey(level)) || step > prefs.getInt(stepKey(level))) {
        prefs.setInt(stepKey(level), step);
        better = true;
    }
    return better;
}

std::string BestResults::describe(const eng::PrefStore& prefs, int level) {
    if (!prefs.has(coinsKey(level))) return "BEST -";
    const int step = prefs.getInt(stepKey(level));
    return "BEST " + std::to_string(prefs.getInt(coinsKey(level))) + " coins, " +
           (step > 0 ? "step " + std::to_string(step) + "x" : "finish");
}

void BestResults::onStart() {
    level_ = eng::parseInt(scene().name());
    bestText->text = describe(prefs(), level_);
}

void BestResults::onAfterFrame() {
    if (recorded_) return;
    const int step = stepReached();
    if (step < 0) return;
    recorded_ = true;
    // The coins are read once, in the frame the win effect is first seen, so they must be
    // multiplied by then.
    const bool better = offer(prefs(), level_, eng::deref(GameManager::Instance).currentScore, step);
    bestText->text = (better ? "NEW " : "") + describe(prefs(), level_);
}

}  // namespace game
