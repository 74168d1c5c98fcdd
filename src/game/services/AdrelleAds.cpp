/*
 * Requests ads in four formats and shows them on demand. onStart caches the engine and service
 * pointers that the other methods rely on, then asks for the full-screen formats; the banner waits
 * for the service's start report. Callbacks hold the component weakly, and those that change its
 * fields or run scene listeners first queue a step for the frame thread. The banner and
 * interstitial share one set of hooks, while the rewarded ad has handlers of its own.
 */
#include "game/services/AdrelleAds.h"

#include "engine/Engine.h"

namespace game {

void AdrelleAds::onStart() {
    instance = std::static_pointer_cast<AdrelleAds>(shared_from_this());
    // Both pointers must be set before the first service() or setting() call, which throw while
    // they are null.
    engine_ = &engine();
    ads_ = &engine().system<sdk::Ads>();
    service().setAppPausedInBackground(true);
    sdk::RequestConfiguration configuration;
    configuration.childDirected = sdk::ChildDirected::Unspecified;
    configuration.testDeviceIds = {"SIMULATOR", setting("testDeviceId")};
    service().setRequestConfiguration(configuration);
    // The report can come after the component is gone; the weak pointer then fails to lock and
    // nothing runs.
    service().initialize([self = weakSelf()](const sdk::InitStatus& status) {
        if (auto ads = self.lock()) ads->HandleInitCompleteAction(status);
    });
    // These three don't wait for the start report.
    RequestAndLoadRewardedInterstitialAd();
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
}

// The status is not looked at: even a failed start leads to the banner request.
void AdrelleAds::HandleInitCompleteAction(const sdk::InitStatus&) {
    // This runs on the service's thread and RequestBannerAd replaces `bannerView`, so the work is
    // queued. The weak pointer is locked again when the step runs, as the component may have gone
    // by then.
    service().runOnMainThread([self = weakSelf()] {
        if (auto ads = self.lock()) ads->RequestBannerAd();
    });
}

void AdrelleAds::RequestBannerAd() {
    // Destroys the old banner first, so a repeated request doesn't leave two on screen.
    if (bannerView) bannerView->destroy();
    bannerView =
        sdk::BannerView::create(service(), unitId("banner"), sdk::AdSize::standardBanner(), sdk::AdPosition::Bottom);
    // Handlers are set before the load starts, so even a quick result finds them.
    bannerView->setEvents(sceneHooks());
    bannerView->load(CreateAdRequest());
}

void AdrelleAds::RequestAndLoadInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = sdk::InterstitialAd::create(service(), unitId("interstitial"));
    interstitialAd->setEvents(sceneHooks());
    interstitialAd->load(CreateAdRequest());
}

// The previous rewarded ad is left alive with its handlers: its late results still report.
void AdrelleAds::RequestAndLoadRewardedAd() {
    rewardedAd = sdk::RewardedAd::create(service(), unitId("rewarded"));
    auto self = weakSelf();
    sdk::AdEvents events;
    events.loaded = [self] {
        if (auto ads = self.lock()) ads->HandleRewardedAdLoaded();
    };
    events.opened = [self] {
        if (auto ads = self.lock()) ads->HandleRewardedAdOpening();
    };
    events.failedToShow = [self](const sdk::AdError& error) {
        if (auto ads = self.lock()) ads->HandleRewardedAdFailedToShow(error);
    };
    events.earnedReward = [self](const sdk::Reward& reward) {
        if (auto ads = self.lock()) ads->HandleUserEarnedReward(reward);
    };
    events.closed = [self] {
        if (auto ads = self.lock()) ads->HandleRewardedAdClosed();
    };
    rewardedAd->setEvents(std::move(events));
    // Sent without the keyword that the other formats take from CreateAdRequest.
    rewardedAd->load(sdk::AdRequest{});
}

// Here the ad object arrives through the callback, once loaded, so the field stays as it was until
// then. The unit id is a single setting that `testing` doesn't affect.
void AdrelleAds::RequestAndLoadRewardedInterstitialAd() {
    sdk::RewardedInterstitialAd::load(
        service(), setting("rewardedInterstitialUnit"), CreateAdRequest(),
        [self = weakSelf(), ads = ads_](std::shared_ptr<sdk::RewardedInterstitialAd> ad, const sdk::AdError* error) {
            if (error) return;  // a failed load changes nothing
            // The field is written on the frame thread only, here and in the release step, so it
            // needs no lock.
            ads->runOnMainThread([self, ad] {
                if (auto me = self.lock()) me->holdRewardedInterstitial(ad);
            });
        });
}

void AdrelleAds::holdRewardedInterstitial(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad) {
    rewardedInterstitialAd = ad;
    // Drops the ad once it has closed or failed to show, after which ShowRewardedInterstitialAd
    // does nothing until another load succeeds. The closure doesn't hold the ad itself, because
    // the ad keeps its handlers and the two would keep each other alive.
    auto release = [self = weakSelf(), ads = ads_] {
        ads->runOnMainThread([self] {
            if (auto me = self.lock()) me->rewardedInterstitialAd = nullptr;
        });
    };
    sdk::AdEvents events;
    events.closed = release;
    events.failedToShow = [release](const sdk::AdError&) { release(); };
    rewardedInterstitialAd->setEvents(std::move(events));
}

// Relies on an earlier request, such as the one in onStart, to have created the ad. Until loading
// has finished the call does nothing.
void AdrelleAds::ShowInterstitialAd() {
    if (interstitialAd->isLoaded()) interstitialAd->show();
}

void AdrelleAds::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->show();
}

void AdrelleAds::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd) rewardedInterstitialAd->show([](const sdk::Reward&) {});
}

void AdrelleAds::DestroyBannerAd() {
    if (bannerView) bannerView->destroy();
}

void AdrelleAds::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

void AdrelleAds::HandleRewardedAdLoaded() { engine_->log().info("HandleRewardedAdLoaded event received"); }

void AdrelleAds::HandleRewardedAdOpening() { engine_->log().info("HandleRewardedAdOpening event received"); }

void AdrelleAds::HandleRewardedAdFailedToShow(const sdk::AdError&) {}

void AdrelleAds::HandleUserEarnedReward(const sdk::Reward&) {}

void AdrelleAds::HandleRewardedAdClosed() { engine_->log().info("HandleRewardedAdClosed event received"); }

sdk::AdRequest AdrelleAds::CreateAdRequest() const { return sdk::AdRequest{{setting("adKeyword")}}; }

// While `testing` is true "banner" reads the setting "bannerUnitTest", otherwise "bannerUnit".
std::string AdrelleAds::unitId(const std::string& format) const {
    return setting(format + (testing ? "UnitTest" : "Unit"));
}

// A call before onStart ends in a named error instead of a null dereference; service() does the
// same.
std::string AdrelleAds::setting(const std::string& key) const {
    if (!engine_) throw eng::NullReference("AdrelleAds has not started: no settings");
    return engine_->settings().get(key);
}

sdk::Ads& AdrelleAds::service() const {
    if (!ads_) throw eng::NullReference("AdrelleAds has not started: no advertising service");
    return *ads_;
}

// shared_from_this needs the component to be owned by a shared pointer already, so this can't be
// used in a constructor.
std::weak_ptr<AdrelleAds> AdrelleAds::weakSelf() { return std::static_pointer_cast<AdrelleAds>(shared_from_this()); }

// The outer step runs on the service's thread and uses just its own copies, so it reads no
// component field. The hook is a member pointer, resolved after the lock: it can't dangle, and
// listeners added after the request are still called.
std::function<void()> AdrelleAds::onFrameThread(EventHook AdrelleAds::*hook) {
    return [self = weakSelf(), ads = ads_, hook] {
        ads->runOnMainThread([self, hook] {
            if (auto me = self.lock()) me->invoke((*me).*hook);
        });
    };
}

sdk::AdEvents AdrelleAds::sceneHooks() {
    sdk::AdEvents events;
    events.loaded = onFrameThread(&AdrelleAds::OnAdLoadedEvent);
    // The hooks take no argument, so the error is dropped here.
    events.loadFailed = [failed = onFrameThread(&AdrelleAds::OnAdFailedToLoadEvent)](const sdk::AdError&) { failed(); };
    events.opened = onFrameThread(&AdrelleAds::OnAdOpeningEvent);
    events.closed = onFrameThread(&AdrelleAds::OnAdClosedEvent);
    return events;
}

// Each listener has a guard of its own, so a failure caught there doesn't keep the next one from
// running.
void AdrelleAds::invoke(const EventHook& hook) {
    for (const auto& listener : hook) engine_->guard("AdrelleAds event listener", listener);
}

// Built on the first call and shared by all instances, since the entries are member pointers bound
// to no object.
const eng::Operations& AdrelleAds::operations() const {
    static const eng::Operations ops =
        eng::Operations()
            .add("RequestBannerAd", &AdrelleAds::RequestBannerAd)
            .add("RequestAndLoadInterstitialAd", &AdrelleAds::RequestAndLoadInterstitialAd)
            .add("RequestAndLoadRewardedAd", &AdrelleAds::RequestAndLoadRewardedAd)
            .add("RequestAndLoadRewardedInterstitialAd", &AdrelleAds::RequestAndLoadRewardedInterstitialAd)
            .add("ShowInterstitialAd", &AdrelleAds::ShowInterstitialAd)
            .add("ShowRewardedAd", &AdrelleAds::ShowRewardedAd)
            .add("ShowRewardedInterstitialAd", &AdrelleAds::ShowRewardedInterstitialAd)
            .add("DestroyBannerAd", &AdrelleAds::DestroyBannerAd)
            .add("DestroyInterstitialAd", &AdrelleAds::DestroyInterstitialAd);
    return ops;
}

}  // namespace game
