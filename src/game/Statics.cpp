/*
 * Defines the static fields through which the game's components find each other, together with the
 * function that puts them back to their starting values. The fields belong to no scene, so a scene
 * change alone does not clear them.
 */
#include "game/Statics.h"

#include "game/level/GameData.h"
#include "game/level/GameManager.h"
#include "game/rewards/CoinCollect.h"
#include "game/rewards/giftscript.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"
#include "game/run/player.h"
#include "game/services/AdrelleAds.h"
#include "game/services/Authentication.h"
#include "game/shop/RingSelection.h"
#include "game/shop/SelectedItemManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/shop1.h"
#include "game/ui/music.h"

namespace game {

// The static fields of the game's components live here, next to the one place that resets them.
CharactereController::gameState CharactereController::state = CharactereController::gameState::playing;
eng::Ref<CharactereController> CharactereController::instance;
eng::Ref<TowerBuilder> TowerBuilder::instance;
bool TowerBuilder::ismag1 = false;
eng::Ref<player> player::Instances;
eng::Ref<CamController> CamController::instance;
// Shares ownership, so the last controller stored here stays alive until another replaces it or
// resetStatics() runs.
std::shared_ptr<GameManager> GameManager::Instance;
eng::Ref<CoinCollect> CoinCollect::Instance;
bool GameData::loaded = false;
int GameData::score_ = 0;
// Using this while it is empty throws NullReference, which is also the case after a reset until a
// new instance is set.
eng::Shared<Authentication> Authentication::instance;
eng::Shared<AdrelleAds> AdrelleAds::instance;
eng::Ref<ShopManager> ShopManager::instance;
eng::Ref<SelectedItemManager> SelectedItemManager::instance;
eng::Ref<shop1> shop1::instance;
eng::Ref<RingSelection> RingSelection::instance;
eng::Ref<giftscript> giftscript::Instance;
eng::Ref<music> music::instance;

// Each field defined above needs a line here with the same starting value; one left out would
// carry its state into the next test.
void resetStatics() {
    CharactereController::state = CharactereController::gameState::playing;
    CharactereController::instance.reset();
    TowerBuilder::instance.reset();
    TowerBuilder::ismag1 = false;
    player::Instances.reset();
    CamController::instance.reset();
    GameManager::Instance.reset();
    CoinCollect::Instance.reset();
    // Makes the next GameData access read the store again; the stored score itself is not touched.
    GameData::loaded = false;
    GameData::score_ = 0;
    Authentication::instance.reset();
    AdrelleAds::instance.reset();
    ShopManager::instance.reset();
    SelectedItemManager::instance.reset();
    shop1::instance.reset();
    RingSelection::instance.reset();
    giftscript::Instance.reset();
    music::instance.reset();
}

}  // namespace game
