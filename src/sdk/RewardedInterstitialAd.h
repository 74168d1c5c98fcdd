#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/Ad.h"

namespace sdk {

/// A rewarded full-screen ad that the layer hands over only once it has loaded. Presented,
/// dismissed and failed-to-present arrive as `opened`, `closed` and `failedToShow`.
class RewardedInterstitialAd : public Ad {
public:
    /// Called on the layer's thread with the loaded ad, or with no ad and the error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;

    /// Loads an ad for `unitId` and hands it to `done`.
    static void load(Ads& layer, std::string unitId, const AdRequest& request, LoadCallback done);

    /// Presents the ad; `onReward` runs when the player has earned the reward.
    void show(std::function<void(const Reward&)> onReward) { startShow(true, std::move(onReward)); }

private:
    RewardedInterstitialAd(Ads& layer, std::string unitId)
        : Ad(layer, AdFormat::RewardedInterstitial, std::move(unitId)) {}
};

}  // namespace sdk
