#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Shared.h"
#include "engine/Text.h"
#include "sdk/Ads.h"
#include "sdk/BannerView.h"
#include "sdk/InterstitialAd.h"
#include "sdk/RewardedAd.h"
#include "sdk/RewardedInterstitialAd.h"

namespace game {

/// The advertising component: configures the advertising service, starts it, preloads the
/// full-screen formats and requests a banner once the service is ready.
///
/// The service reports on its own thread. Whatever touches this component's fields or the
/// scene's listeners (the six event hooks, the held rewarded interstitial) is handed to the
/// frame thread through the service's main-thread queue; the rewarded ad's handlers only write
/// debug lines and run where the service calls them.
class AdrelleAds : public eng::Behaviour<AdrelleAds> {
public:
    /// Argument-less listeners set up by the scene; each runs inside the engine's guard.
    using EventHook = std::vector<std::function<void()>>;

    bool testing = true;
    eng::Shared<sdk::BannerView> bannerView;
    eng::Shared<sdk::InterstitialAd> interstitialAd;
    eng::Shared<sdk::RewardedAd> rewardedAd;

private:
    eng::Shared<sdk::RewardedInterstitialAd> rewardedInterstitialAd;
    float deltaTime = 0;

public:
    EventHook OnAdLoadedEvent;
    EventHook OnAdFailedToLoadEvent;
    EventHook OnAdOpeningEvent;
    EventHook OnAdFailedToShowEvent;
    EventHook OnUserEarnedRewardEvent;
    EventHook OnAdClosedEvent;
    bool showFpsMeter = true;
    eng::Ref<eng::Text> fpsMeter;
    /// The component that started last; never cleared.
    static eng::Shared<AdrelleAds> instance;

    void onStart() override;

    void RequestBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void DestroyBannerAd();
    void DestroyInterstitialAd();

    // Handlers the service calls (on its own thread).
    void HandleInitCompleteAction(const sdk::InitStatus& status);
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const sdk::AdError& error);
    void HandleUserEarnedReward(const sdk::Reward& reward);
    void HandleRewardedAdClosed();

    const eng::Operations& operations() const override;

private:
    sdk::AdRequest CreateAdRequest() const;
    /// The unit id of a format ("banner", "interstitial", "rewarded") chosen by `testing`.
    std::string unitId(const std::string& format) const;
    std::string setting(const std::string& key) const;
    sdk::Ads& service() const;
    std::weak_ptr<AdrelleAds> weakSelf();
    /// A callback for the service's thread that runs `hook`'s listeners on the frame thread.
    std::function<void()> onFrameThread(EventHook AdrelleAds::*hook);
    sdk::AdEvents sceneHooks();
    void invoke(const EventHook& hook);
    void holdRewardedInterstitial(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad);

    eng::Engine* engine_ = nullptr;
    sdk::Ads* ads_ = nullptr;
};

}  // namespace game
