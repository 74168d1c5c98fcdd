#pragma once
#include <optional>
#include <set>

#include "engine/Engine.h"
#include "engine/PrefStore.h"

namespace app {

/// The campaign's store kept aside while a scene plays on a copy of it in memory (the daily,
/// a player's own level), kept by the engine as a system. The copy starts as the campaign
/// stands (the scene load has just written it out) and is never written; when any other scene
/// loads, the campaign's store comes back as it was, and a game closed meanwhile leaves its
/// file as it was too.
class StoreAside : public eng::Engine::System, public eng::Engine::Watcher {
public:
    explicit StoreAside(eng::Engine& engine) { engine.addWatcher(*this); }

    /// The scene of build index `index` plays on a copy.
    void keepAsideFor(int index) { indices_.insert(index); }
    /// The campaign's store while a copy is played; null otherwise.
    eng::PrefStore* campaign() { return campaign_ ? &*campaign_ : nullptr; }

    void tick(float) override {}
    void sceneBuilding(eng::Engine& engine, int buildIndex) override;

private:
    std::set<int> indices_;
    std::optional<eng::PrefStore> campaign_;
};

}  // namespace app
