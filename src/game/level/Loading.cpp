#include "game/level/Loading.h"

#include <string>

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "game/services/AdrelleAds.h"
#include "game/services/Authentication.h"

namespace game {

namespace {
constexpr float kLoadingTime = 2.7f;
}

void Loading::onStart() {
    startRoutine(openLevel());
    AdrelleAds::instance->RequestAndLoadRewardedAd();
    AdrelleAds::instance->RequestAndLoadInterstitialAd();
}

eng::Routine Loading::openLevel() {
    co_await eng::wait(kLoadingTime);
    // "current_level" counts finished levels; the player is on the one after them.
    engine().scenes().load(std::to_string(eng::checkedAdd(prefs().getInt("current_level"), 1)));
    Authentication::instance->SetScreen("Loading");
    Authentication::LogLevelSuccess("Vantrel " + std::to_string(prefs().getInt("LEVEL")), 1, 1, true);
}

}  // namespace game
