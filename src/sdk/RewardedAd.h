#pragma once
#include <memory>
#include <string>

#include "sdk/Ad.h"

namespace sdk {

/// A full-screen ad that pays a reward once watched: `opened`, `earnedReward`, `closed`.
class RewardedAd : public Ad {
public:
    static std::shared_ptr<RewardedAd> create(Ads& layer, std::string unitId);

    void load(const AdRequest& request) { startLoad(request); }
    void show() { startShow(true); }

private:
    RewardedAd(Ads& layer, std::string unitId) : Ad(layer, AdFormat::Rewarded, std::move(unitId)) {}
};

}  // namespace sdk
