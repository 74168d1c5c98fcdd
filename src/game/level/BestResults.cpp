#include "game/level/BestResults.h"

#include <array>
#include <charconv>

#include "engine/Checked.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/run/player.h"

namespace game {

namespace {
constexpr std::size_t kLineRoom = 64;  // "NEW BEST 2147483647 coins, step 7x" and more
constexpr std::size_t kNewKeysInPlay = 8;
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
    std::string out;
    describeInto(prefs, level, out);
    return out;
}

void BestResults::describeInto(const eng::PrefStore& prefs, int level, std::string& out) {
    if (!prefs.has(coinsKey(level))) {
        out += "BEST -";
        return;
    }
    auto number = [&out](int n) {
        std::array<char, 16> digits{};
        auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
        out.append(digits.data(), end);
    };
    const int step = prefs.getInt(stepKey(level));
    out += "BEST ";
    number(prefs.getInt(coinsKey(level)));
    out += " coins, ";
    if (step > 0) {
        out += "step ";
        number(step);
        out += "x";
    } else {
        out += "finish";
    }
}

void BestResults::onStart() {
    level_ = eng::parseInt(scene().name());
    bestText->text = describe(prefs(), level_);
    // The win frame stores up to two new keys and writes a longer line: room for both now,
    // and for the keys the first pickup of a fresh store adds (the scores).
    prefs().reserveKeys(kNewKeysInPlay);
    bestText->text.reserve(kLineRoom);
}

void BestResults::onAfterFrame() {
    if (recorded_) return;
    const int step = stepReached();
    if (step < 0) return;
    recorded_ = true;
    const bool better = offer(prefs(), level_, eng::deref(GameManager::Instance).currentScore, step);
    std::string& line = bestText->text;
    line.clear();
    if (better) line += "NEW ";
    describeInto(prefs(), level_, line);
}

}  // namespace game
