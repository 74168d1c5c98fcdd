#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/Shared.h"
#include "game/run/CharactereController.h"

namespace game {

class TowerBuilder;
class player;
class CamController;
class GameManager;
class CoinCollect;
class Authentication;
class AdrelleAds;
class ShopManager;
class SelectedItemManager;
class shop1;
class RingSelection;
class giftscript;
class music;

/// Keeps the static fields of the game's components aside while another engine plays in the
/// same process (a ghost's run played again, a level tried out by the autoplayer): it saves
/// them and puts them back to their start values, and gives the saved ones back when it goes,
/// so the running game finds its own again.
class SavedStatics {
public:
    SavedStatics();
    ~SavedStatics();
    SavedStatics(const SavedStatics&) = delete;
    SavedStatics& operator=(const SavedStatics&) = delete;

private:
    CharactereController::gameState state_;
    eng::Ref<CharactereController> controller_;
    eng::Ref<TowerBuilder> tower_;
    bool ismag1_;
    eng::Ref<player> rider_;
    eng::Ref<CamController> camera_;
    std::shared_ptr<GameManager> manager_;
    eng::Ref<CoinCollect> coins_;
    bool loaded_;
    int score_;
    eng::Shared<Authentication> authentication_;
    eng::Shared<AdrelleAds> ads_;
    eng::Ref<ShopManager> shop_;
    eng::Ref<SelectedItemManager> selected_;
    eng::Ref<shop1> shop1_;
    eng::Ref<RingSelection> ring_;
    eng::Ref<giftscript> gift_;
    eng::Ref<music> music_;
};

}  // namespace game
