#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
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
    /// The request of every load with keywords, kept and made again only when the keyword
    /// setting changes: a banner requested in play takes no memory for it.
    const sdk::AdRequest& CreateAdRequest();
    /// The unit id of a format ("banner", "interstitial", "rewarded") chosen by `testing`.
    std::string unitId(const std::string& format) const;
    std::string setting(const std::string& key) const;
    std::string_view settingView(std::string_view key) const;
    /// The banner made when the component started, while its unit id still holds; else a new one.
    std::shared_ptr<sdk::BannerView> takeBanner();
    sdk::Ads& service() const;
    std::weak_ptr<AdrelleAds> weakSelf();
    /// A callback for the service's thread that runs `hook`'s listeners on the frame thread.
    std::function<void()> onFrameThread(EventHook AdrelleAds::*hook);
    /// The callbacks of the banner and interstitial, made once and shared.
    std::shared_ptr<const sdk::AdEvents> sceneHooks();
    void invoke(const EventHook& hook);
    void holdRewardedInterstitial(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad);
    void prepareRewardedInterstitialHandOver();

    eng::Engine* engine_ = nullptr;
    sdk::Ads* ads_ = nullptr;
    // Made when the component starts, so the banner's request after initialisation (in play)
    // takes no memory: its frame-thread action, the scene's callbacks, the banner, the request.
    sdk::Ads::Action requestBanner_;
    std::shared_ptr<const sdk::AdEvents> sceneHooks_;
    std::shared_ptr<sdk::BannerView> spareBanner_;
    sdk::AdRequest request_;
    // A loaded rewarded interstitial goes from the service's thread to the frame thread through
    // this list (in order of arrival, one frame-thread action each), so its hand-over in play
    // takes no memory either; its callbacks are made once.
    struct Arrivals {
        std::mutex mutex;
        std::vector<std::shared_ptr<sdk::RewardedInterstitialAd>> ads;
    };
    std::shared_ptr<Arrivals> arrivals_;
    sdk::Ads::Action holdArrived_;
    std::shared_ptr<const sdk::AdEvents> rewardedInterstitialHooks_;
};

}  // namespace game
