#include "game/shop/RingSelection.h"

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"

namespace game {

namespace {
// The build index the ring starts; both readers of "LEVEL - " end up with 2 when it is absent.
int levelBuildIndex(const eng::PrefStore& prefs) { return prefs.getInt(keys::kRingStartScene, 2); }
}  // namespace

void RingSelection::onStart() { instance = self(); }

void RingSelection::onFrame() {
    const int p = prefs().getInt(keys::kPlayer);
    if (p == 0) {
        play->setActive(true);
        videowatch->setActive(false);
    } else if (prefs().getInt(keys::kThilock + std::to_string(p)) == 1) {
        videowatch->setActive(false);
        play->setActive(true);
    } else {
        videowatch->setActive(true);
        play->setActive(false);
    }
}

void RingSelection::OnClickPlayer(eng::Ref<eng::SceneObject> mPlayerBtn) {
    const int n = eng::parseInt(mPlayerBtn->name());
    playerNum = n;
    mBorder->setPosition(mPlayerBtn->position());
    for (std::size_t i = 0; i < players.size(); ++i) players[i]->setActive(static_cast<int>(i) == n);
    prefs().setInt(keys::kPlayer, n);
}

void RingSelection::gameplay() {
    const int b = levelBuildIndex(prefs());
    prefs().setInt(keys::kPlayer1, prefs().getInt(keys::kPlayer));
    auto& scenes = engine().scenes();
    scenes.load(b);
    scenes.load(std::to_string(prefs().getInt(keys::kCurrentLevel)));
    prefs().setInt(keys::kPlayer1, prefs().getInt(keys::kPlayer));
    // The last request decides the scene that remains.
    scenes.load(b);
}

void RingSelection::CloseAndPlay() {
    const int current = prefs().getInt(keys::kCurrentScene);
    if (current == 1)
        engine().scenes().load(1);
    else if (current == 2)
        engine().scenes().load(levelBuildIndex(prefs()));
}

void RingSelection::home1() { engine().scenes().load(1); }

void RingSelection::WatchVideo() { log().info("jjjj"); }

const eng::Operations& RingSelection::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("OnClickPlayer", &RingSelection::OnClickPlayer)
                                           .add("gameplay", &RingSelection::gameplay)
                                           .add("CloseAndPlay", &RingSelection::CloseAndPlay)
                                           .add("home1", &RingSelection::home1)
                                           .add("WatchVideo", &RingSelection::WatchVideo);
    return ops;
}

}  // namespace game
