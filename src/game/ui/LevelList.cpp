#include "game/ui/LevelList.h"

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "game/StoreKeys.h"
#include "game/level/BestResults.h"
#include "game/level/Loading.h"

namespace game {

std::string LevelList::describe(const eng::PrefStore& prefs, int level, int reached) {
    const std::string n = std::to_string(level);
    if (level > reached + 1) return n;
    if (!prefs.has(BestResults::coinsKey(level))) return n + "  -";
    const int step = prefs.getInt(BestResults::stepKey(level));
    return n + "  " + std::to_string(prefs.getInt(BestResults::coinsKey(level))) + "c " +
           (step > 0 ? std::to_string(step) + "x" : "end");
}

void LevelList::onStart() {
    const int reached = prefs().getInt(keys::kCurrentLevel);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        rows[i]->text = describe(prefs(), level, reached);
        // Won levels in gold, the ones ahead dimmed.
        rows[i]->color = level > reached + 1                         ? eng::Color{0.55f, 0.6f, 0.7f, 1}
                         : prefs().has(BestResults::coinsKey(level)) ? eng::Color{1, 0.78f, 0.2f, 1}
                                                                     : eng::Color{1, 1, 1, 1};
    }
}

void LevelList::back() { engine().scenes().load(Loading::playerLevel(engine().scenes(), prefs())); }

const eng::Operations& LevelList::operations() const {
    static const eng::Operations ops = eng::Operations().add("back", &LevelList::back);
    return ops;
}

void ScreenLink::open() { engine().scenes().load(scene); }

const eng::Operations& ScreenLink::operations() const {
    static const eng::Operations ops = eng::Operations().add("open", &ScreenLink::open);
    return ops;
}

}  // namespace game
