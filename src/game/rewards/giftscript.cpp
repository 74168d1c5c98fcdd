#include "game/rewards/giftscript.h"

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/GameManager.h"
#include "game/rewards/WonCoins.h"
#include "game/services/Authentication.h"

namespace game {

namespace {
// The level controller of this very scene, if one runs; it writes its own total over the
// stored balance every frame.
GameManager* liveController() {
    // Instance outlives its scene, so a non-null pointer is not enough: alive() tells a running
    // controller from a leftover one.
    auto& c = GameManager::Instance;
    return c && c->alive() ? c.get() : nullptr;
}
}  // namespace

void giftscript::onStart() {
    Instance = self();
    openagain->setActive(false);
    nothanks->setActive(false);
    screenadd->setActive(false);
}

void giftscript::onFrame() {
    if (GifNum == 3) {
        openagain->setActive(true);
        nothanks->setActive(true);
        screenadd->setActive(true);
    }
    GiftScore->text = std::to_string(prefs().getInt(keys::kTotalscore));
}

void giftscript::openBox(int amount, const eng::Ref<eng::SceneObject>& box) {
    prefs().setInt(keys::kTotalscore, eng::checkedAdd(prefs().getInt(keys::kTotalscore), amount));
    // Without this the controller's next per-frame write would take the coins back.
    if (auto* controller = liveController()) controller->Totalscore = eng::checkedAdd(controller->Totalscore, amount);
    GifNum += 1;
    box->setActive(false);
}

void giftscript::g1() { openBox(kAmounts[0], Gif1); }
void giftscript::g2() { openBox(kAmounts[1], Gif2); }
void giftscript::g3() { openBox(kAmounts[2], Gif3); }
void giftscript::g4() { openBox(kAmounts[3], Gif4); }
void giftscript::g5() { openBox(kAmounts[4], Gif5); }
void giftscript::g6() { openBox(kAmounts[5], Gif6); }
void giftscript::g7() { openBox(kAmounts[6], Gif7); }
void giftscript::g8() { openBox(kAmounts[7], Gif8); }
void giftscript::g9() { openBox(kAmounts[8], Gif9); }

void giftscript::nothankss() {
    engine().scenes().load(scene().buildIndex() + 1);
    if (!GameManager::Instance) throw eng::NullReference("GameManager.Instance was never set");
    GameManager& controller = *GameManager::Instance;
    controller.Totalscore = eng::checkedAdd(controller.Totalscore, controller.currentScore);
    // The scene changes before the controller writes again: store its total now, or the
    // level's coins would be lost.
    if (liveController()) {
        prefs().setInt(keys::kTotalscore, controller.Totalscore);
        WonCoins::banked(prefs());
    }
}

void giftscript::OpenAgain() { Authentication::reportScreen(prefs(), "openAgain", Authentication::Numbered::Yes); }

const eng::Operations& giftscript::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("g1", &giftscript::g1)
                                           .add("g2", &giftscript::g2)
                                           .add("g3", &giftscript::g3)
                                           .add("g4", &giftscript::g4)
                                           .add("g5", &giftscript::g5)
                                           .add("g6", &giftscript::g6)
                                           .add("g7", &giftscript::g7)
                                           .add("g8", &giftscript::g8)
                                           .add("g9", &giftscript::g9)
                                           .add("nothankss", &giftscript::nothankss)
                                           .add("OpenAgain", &giftscript::OpenAgain);
    return ops;
}

}  // namespace game
