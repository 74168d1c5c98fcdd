#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace game {

/// The loading scene's component: waits a moment, then opens the level the player is on.
class Loading : public eng::Behaviour<Loading> {
public:
    void onStart() override;

    /// The scene of the level the player is on: "current_level" + 1, or the last level once
    /// every level is won, so a player who finished them all can still play.
    static std::string playerLevel(const eng::SceneManager& scenes, const eng::PrefStore& prefs);
    /// The number of the level a scene is (its name), or 0 for a scene that is no level.
    static int levelOf(const eng::Scene& scene);

private:
    eng::Routine openLevel();
};

}  // namespace game
