#pragma once
#include <memory>
#include <string>

#include "sdk/Ad.h"

namespace sdk {

/// A full-screen ad shown between screens: `opened` when shown, `closed` when the player leaves it.
class InterstitialAd : public Ad {
public:
    static std::shared_ptr<InterstitialAd> create(Ads& layer, std::string unitId);

    void load(const AdRequest& request) { startLoad(request); }
    void show() { startShow(false); }

private:
    InterstitialAd(Ads& layer, std::string unitId) : Ad(layer, AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace sdk
