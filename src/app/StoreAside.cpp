#include "app/StoreAside.h"

#include "game/StoreKeys.h"

namespace app {

void StoreAside::sceneBuilding(eng::Engine& engine, int buildIndex) {
    const bool aside = indices_.contains(buildIndex);
    if (aside && !campaign_) {
        campaign_.emplace(engine.prefs());
        engine.prefs().keepInMemory();
    } else if (!aside && campaign_) {
        // The sound switch is the player's, wherever it was flipped (the pause panel has one).
        const int muted = engine.prefs().getInt(game::keys::kMuted);
        if (muted != campaign_->getInt(game::keys::kMuted)) campaign_->setInt(game::keys::kMuted, muted);
        engine.prefs() = std::move(*campaign_);
        campaign_.reset();
    }
}

}  // namespace app
