#include "game/services/AdrelleAds.h"

#include "engine/Engine.h"

namespace game {

void AdrelleAds::onStart() {
    instance = std::static_pointer_cast<AdrelleAds>(shared_from_this());
    engine_ = &engine();
    ads_ = &engine().system<sdk::Ads>();
    requestBanner_ = std::make_shared<const std::function<void()>>([self = weakSelf()] {
        if (auto ads = self.lock()) ads->RequestBannerAd();
    });
    spareBanner_ =
        sdk::BannerView::make(service(), unitId("banner"), sdk::AdSize::standardBanner(), sdk::AdPosition::Bottom);
    prepareRewardedInterstitialHandOver();
    service().setAppPausedInBackground(true);
    sdk::RequestConfiguration configuration;
    configuration.childDirected = sdk::ChildDirected::Unspecified;
    configuration.testDeviceIds = {"SIMULATOR", setting("testDeviceId")};
    service().setRequestConfiguration(configuration);
    service().initialize([self = weakSelf()](const sdk::InitStatus& status) {
        if (auto ads = self.lock()) ads->HandleInitCompleteAction(status);
    });
    RequestAndLoadRewardedInterstitialAd();
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
}

// The status is not looked at: even a failed start leads to the banner request.
void AdrelleAds::HandleInitCompleteAction(const sdk::InitStatus&) { service().runOnMainThread(requestBanner_); }

void AdrelleAds::RequestBannerAd() {
    if (bannerView) bannerView->destroy();
    bannerView = takeBanner();
    service().track(bannerView);
    bannerView->setEvents(sceneHooks());
    bannerView->load(CreateAdRequest());
}

std::shared_ptr<sdk::BannerView> AdrelleAds::takeBanner() {
    const std::string key = testing ? "bannerUnitTest" : "bannerUnit";
    const std::string_view unit = settingView(key);
    if (spareBanner_ && spareBanner_->unitId() == unit) return std::move(spareBanner_);
    return sdk::BannerView::make(service(), std::string(unit), sdk::AdSize::standardBanner(), sdk::AdPosition::Bottom);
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

void AdrelleAds::RequestAndLoadRewardedInterstitialAd() {
    auto arrived = [arrivals = std::weak_ptr<Arrivals>(arrivals_), hold = holdArrived_, ads = ads_](
                       std::shared_ptr<sdk::RewardedInterstitialAd> ad, const sdk::AdError* error) {
        auto waiting = arrivals.lock();
        if (error || !waiting) return;  // a failed load changes nothing
        {
            std::lock_guard lock(waiting->mutex);
            waiting->ads.push_back(std::move(ad));
        }
        ads->runOnMainThread(hold);
    };
    sdk::RewardedInterstitialAd::load(service(), setting("rewardedInterstitialUnit"), CreateAdRequest(), arrived);
}

// Only the component owns the list of arrivals: what the ads' callbacks hold points to it
// weakly, so an ad waiting in it is no cycle.
void AdrelleAds::prepareRewardedInterstitialHandOver() {
    arrivals_ = std::make_shared<Arrivals>();
    arrivals_->ads.reserve(4);
    holdArrived_ = std::make_shared<const std::function<void()>>(
        [self = weakSelf(), arrivals = std::weak_ptr<Arrivals>(arrivals_)] {
            auto waiting = arrivals.lock();
            if (!waiting) return;
            std::shared_ptr<sdk::RewardedInterstitialAd> ad;
            {
                std::lock_guard lock(waiting->mutex);
                ad = std::move(waiting->ads.front());
                waiting->ads.erase(waiting->ads.begin());
            }
            if (auto me = self.lock()) me->holdRewardedInterstitial(ad);
        });
    auto release = std::make_shared<const std::function<void()>>([self = weakSelf()] {
        if (auto me = self.lock()) me->rewardedInterstitialAd = nullptr;
    });
    sdk::AdEvents events;
    events.closed = [ads = ads_, release] { ads->runOnMainThread(release); };
    events.failedToShow = [ads = ads_, release](const sdk::AdError&) { ads->runOnMainThread(release); };
    rewardedInterstitialHooks_ = std::make_shared<const sdk::AdEvents>(std::move(events));
}

void AdrelleAds::holdRewardedInterstitial(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad) {
    rewardedInterstitialAd = ad;
    rewardedInterstitialAd->setEvents(rewardedInterstitialHooks_);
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

const sdk::AdRequest& AdrelleAds::CreateAdRequest() {
    const std::string_view keyword = settingView("adKeyword");
    if (request_.keywords.size() != 1 || request_.keywords.front() != keyword)
        request_.keywords.assign(1, std::string(keyword));
    return request_;
}

// While `testing` is true "banner" reads the setting "bannerUnitTest", otherwise "bannerUnit".
std::string AdrelleAds::unitId(const std::string& format) const {
    return setting(format + (testing ? "UnitTest" : "Unit"));
}

std::string AdrelleAds::setting(const std::string& key) const { return std::string(settingView(key)); }

std::string_view AdrelleAds::settingView(std::string_view key) const {
    if (!engine_) throw eng::NullReference("AdrelleAds has not started: no settings");
    return engine_->settings().view(key);
}

sdk::Ads& AdrelleAds::service() const {
    if (!ads_) throw eng::NullReference("AdrelleAds has not started: no advertising service");
    return *ads_;
}

// shared_from_this needs the component to be owned by a shared pointer already, so this can't be
// used in a constructor.
std::weak_ptr<AdrelleAds> AdrelleAds::weakSelf() { return std::static_pointer_cast<AdrelleAds>(shared_from_this()); }

// The action is made once: queuing it on each result takes no memory.
std::function<void()> AdrelleAds::onFrameThread(EventHook AdrelleAds::*hook) {
    auto action = std::make_shared<const std::function<void()>>([self = weakSelf(), hook] {
        if (auto me = self.lock()) me->invoke((*me).*hook);
    });
    return [ads = ads_, action] { ads->runOnMainThread(action); };
}

std::shared_ptr<const sdk::AdEvents> AdrelleAds::sceneHooks() {
    if (!sceneHooks_) {
        sdk::AdEvents events;
        events.loaded = onFrameThread(&AdrelleAds::OnAdLoadedEvent);
        events.loadFailed = [failed = onFrameThread(&AdrelleAds::OnAdFailedToLoadEvent)](const sdk::AdError&) {
            failed();
        };
        events.opened = onFrameThread(&AdrelleAds::OnAdOpeningEvent);
        events.closed = onFrameThread(&AdrelleAds::OnAdClosedEvent);
        sceneHooks_ = std::make_shared<const sdk::AdEvents>(std::move(events));
    }
    return sceneHooks_;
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
