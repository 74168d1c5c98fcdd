/*
 * Creates interstitials as shared pointers; the private constructor rules out make_shared.
 */
#include "sdk/InterstitialAd.h"

namespace sdk {

std::shared_ptr<InterstitialAd> InterstitialAd::create(Ads& layer, std::string unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(layer, std::move(unitId)));
}

}  // namespace sdk
