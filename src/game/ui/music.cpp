#include "game/ui/music.h"

#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"

namespace game {

void music::onCreate() {
    if (instance) {
        scene().destroy(object());
        return;
    }
    instance = self();
}

void music::Togglesound() { prefs().setInt(keys::kMuted, prefs().getInt(keys::kMuted) == 0 ? 1 : 0); }

const eng::Operations& music::operations() const {
    static const eng::Operations ops = eng::Operations().add("Togglesound", &music::Togglesound);
    return ops;
}

}  // namespace game
