#include "game/SavedStatics.h"

#include "game/Statics.h"
#include "game/level/GameData.h"
#include "game/level/GameManager.h"
#include "game/rewards/CoinCollect.h"
#include "game/rewards/giftscript.h"
#include "game/run/CamController.h"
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

SavedStatics::SavedStatics()
    : state_(CharactereController::state),
      controller_(CharactereController::instance),
      tower_(TowerBuilder::instance),
      ismag1_(TowerBuilder::ismag1),
      rider_(player::Instances),
      camera_(CamController::instance),
      manager_(GameManager::Instance),
      coins_(CoinCollect::Instance),
      loaded_(GameData::loaded),
      score_(GameData::score_),
      authentication_(Authentication::instance),
      ads_(AdrelleAds::instance),
      shop_(ShopManager::instance),
      selected_(SelectedItemManager::instance),
      shop1_(shop1::instance),
      ring_(RingSelection::instance),
      gift_(giftscript::Instance),
      music_(music::instance) {
    resetStatics();
}

SavedStatics::~SavedStatics() {
    CharactereController::state = state_;
    CharactereController::instance = controller_;
    TowerBuilder::instance = tower_;
    TowerBuilder::ismag1 = ismag1_;
    player::Instances = rider_;
    CamController::instance = camera_;
    GameManager::Instance = manager_;
    CoinCollect::Instance = coins_;
    GameData::loaded = loaded_;
    GameData::score_ = score_;
    Authentication::instance = authentication_;
    AdrelleAds::instance = ads_;
    ShopManager::instance = shop_;
    SelectedItemManager::instance = selected_;
    shop1::instance = shop1_;
    RingSelection::instance = ring_;
    giftscript::Instance = gift_;
    music::instance = music_;
}

}  // namespace game
