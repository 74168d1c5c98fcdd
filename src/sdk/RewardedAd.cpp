/*
 * Hands out rewarded ads as shared pointers, built through the private constructor.
 */
#include "sdk/RewardedAd.h"

namespace sdk {

std::shared_ptr<RewardedAd> RewardedAd::create(Ads& layer, std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(layer, std::move(unitId)));
}

}  // namespace sdk
