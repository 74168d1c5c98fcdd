#include "app/StoreAside.h"

namespace app {

void StoreAside::sceneBuilding(eng::Engine& engine, int buildIndex) {
    const bool aside = indices_.contains(buildIndex);
    if (aside && !campaign_) {
        campaign_.emplace(engine.prefs());
        engine.prefs().keepInMemory();
    } else if (!aside && campaign_) {
        engine.prefs() = std::move(*campaign_);
        campaign_.reset();
    }
}

}  // namespace app
