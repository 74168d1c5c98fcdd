#include "sdk/RewardedInterstitialAd.h"

namespace sdk {

void RewardedInterstitialAd::load(Ads& layer, std::string unitId, const AdRequest& request, LoadCallback done) {
    std::shared_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd(layer, std::move(unitId)));
    // The pending load keeps the ad alive; the callbacks only look it up, so no cycle remains.
    std::weak_ptr<RewardedInterstitialAd> weak = ad;
    AdEvents events;
    events.loaded = [weak, done] { done(weak.lock(), nullptr); };
    events.loadFailed = [done](const AdError& error) { done(nullptr, &error); };
    ad->setEvents(std::move(events));
    ad->startLoad(request);
}

}  // namespace sdk
