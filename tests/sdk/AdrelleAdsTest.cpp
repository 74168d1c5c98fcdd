// The advertising component: configuration, preloads, the banner after initialisation, each
// format's results, and the hand-over of the service's callbacks to the frame thread.
#include <gtest/gtest.h>

#include "game/services/AdrelleAds.h"
#include "support/ServiceScene.h"

using game::AdrelleAds;
using sdk::AdFormat;

namespace {

// Starts the advertising component in a scene, lets the service's worker answer, and checks the
// recorded loads and shows, the log and four listener counters. Results pass through two stages:
// the worker produces them, then a frame on the test's thread hands them to the listeners. The
// banner is requested only after initialisation has come back, so tests that need its result
// settle twice. Holding the worker freezes the state between a request and its result.
struct AdsScene : testing_support::ServiceScene {
    eng::Ref<AdrelleAds> component;
    int loaded = 0, failed = 0, opening = 0, closed = 0;
    std::vector<std::thread::id> listenerThreads;

    /// Starts the component; with `hold` the service keeps every result back until `settle`.
    void startAds(bool testing = true, bool hold = false) {
        // The hold must come before the start, otherwise the initialisation and the preloads could
        // finish before the test looks at them.
        if (hold) ads().worker().hold(true);
        start([&](eng::Scene& s) {
            auto& a = s.create("ads")->addComponent<AdrelleAds>();
            a.testing = testing;
            // Listeners are attached while the scene is built, so they are in place for the
            // results of the start-up preloads.
            a.OnAdLoadedEvent.push_back([this] { note(loaded); });
            a.OnAdFailedToLoadEvent.push_back([this] { note(failed); });
            a.OnAdOpeningEvent.push_back([this] { note(opening); });
            a.OnAdClosedEvent.push_back([this] { note(closed); });
            component = a.self();
        });
    }
    // Every listener goes through here, so the list of threads has one entry for each event
    // counted.
    void note(int& counter) {
        ++counter;
        listenerThreads.push_back(std::this_thread::get_id());
    }
    // Picks the load requests of one format in the order they were made, whatever their outcome.
    std::vector<sdk::Ads::Record> loadsOf(AdFormat format) {
        std::vector<sdk::Ads::Record> out;
        for (auto& l : ads().loads())
            if (l.format == format) out.push_back(l);
        return out;
    }
};

}  // namespace

TEST(AdrelleAds, StartUpConfiguresTheServiceAndPreloadsThreeFormatsInOrder) {
    AdsScene fx;
    fx.startAds();
    EXPECT_EQ(AdrelleAds::instance.get(), fx.component.get());
    EXPECT_TRUE(fx.ads().appPausedInBackground());
    auto config = fx.ads().requestConfiguration();
    EXPECT_EQ(config.childDirected, sdk::ChildDirected::Unspecified);
    EXPECT_EQ(config.testDeviceIds, (std::vector<std::string>{"SIMULATOR", fx.engine.settings().get("testDeviceId")}));
    auto keyword = fx.engine.settings().get("adKeyword");
    // The keyword comes from the settings, so an empty one would let the comparisons below hold
    // without proving that a keyword was sent.
    ASSERT_FALSE(keyword.empty());
    auto loads = fx.ads().loads();
    // Exactly three: the banner is missing because it waits for the initialisation to complete.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].format, AdFormat::RewardedInterstitial);
    EXPECT_EQ(loads[0].keywords, (std::vector<std::string>{keyword}));
    EXPECT_EQ(loads[1].format, AdFormat::Interstitial);
    EXPECT_EQ(loads[1].keywords, (std::vector<std::string>{keyword}));
    EXPECT_EQ(loads[2].format, AdFormat::Rewarded);
    EXPECT_TRUE(loads[2].keywords.empty());  // a plain request
}

TEST(AdrelleAds, TestingChoosesTheTestOrProductionUnitsButNotForTheRewardedInterstitial) {
    for (bool testing : {true, false}) {
        AdsScene fx;
        fx.startAds(testing);
        fx.settle();  // initialisation done: the banner is requested
        auto unit = [&](const std::string& format) {
            // The setting's name is built from format and mode: interstitialUnitTest when testing,
            // interstitialUnit otherwise.
            return fx.engine.settings().get(format + (testing ? "UnitTest" : "Unit"));
        };
        EXPECT_EQ(fx.loadsOf(AdFormat::Interstitial).at(0).unitId, unit("interstitial"));
        EXPECT_EQ(fx.loadsOf(AdFormat::Rewarded).at(0).unitId, unit("rewarded"));
        EXPECT_EQ(fx.loadsOf(AdFormat::Banner).at(0).unitId, unit("banner"));
        // The same setting is expected in both passes of the loop, since this format ignores the
        // testing flag.
        EXPECT_EQ(fx.loadsOf(AdFormat::RewardedInterstitial).at(0).unitId,
                  fx.engine.settings().get("rewardedInterstitialUnit"));
        // The checks above compare with settings and would also hold if both sides were empty;
        // this rules that out for the banner.
        EXPECT_NE(unit("banner"), "");
    }
}

TEST(AdrelleAds, InitialisationCompletingRequestsExactlyOneBannerOnTheFrameThreadAfterDestroyingAnEarlierOne) {
    AdsScene fx;
    fx.startAds(true, true);
    // A banner requested by hand while the initialisation is still held, so that the automatic
    // request has an earlier one to replace.
    fx.component->RequestBannerAd();
    auto early = fx.component->bannerView;
    fx.ads().worker().drain();  // initialisation completes; its action waits for the next frame
    // Still only the manual request, and the early view is alive: completing on the worker has
    // merely queued the action.
    EXPECT_EQ(fx.loadsOf(AdFormat::Banner).size(), 1u);
    EXPECT_FALSE(early->destroyed());
    fx.engine.frame(1.0f / 60);
    auto banners = fx.loadsOf(AdFormat::Banner);
    ASSERT_EQ(banners.size(), 2u);
    // The record keeps the thread that asked for the load, which proves that the request came from
    // the frame and not from the worker.
    EXPECT_EQ(banners[1].thread, std::this_thread::get_id());
    EXPECT_TRUE(early->destroyed());
    // Two more rounds would reveal a repeated request; the count must stay at the manual one plus
    // the automatic one.
    fx.settle();
    fx.settle();
    EXPECT_EQ(fx.loadsOf(AdFormat::Banner).size(), 2u);
    ASSERT_TRUE(fx.ads().visibleBanner());
    EXPECT_EQ(fx.ads().visibleBanner()->adUnitId, fx.engine.settings().get("bannerUnitTest"));
}

// The banner and request are made when the component starts; the banner asked for later still
// carries the unit id and keyword the settings give then, and is listed only once requested.
TEST(AdrelleAds, TheBannerRequestedAfterStartUpCarriesTheSettingsOfThatMoment) {
    struct Case {
        std::string unit, keyword;  // set after start-up; empty: left as the game has it
    };
    for (const Case& c : std::vector<Case>{{"", ""}, {"test-unit/banner/changed", ""}, {"", "changed-keyword"}}) {
        AdsScene fx;
        fx.startAds(true, true);
        EXPECT_TRUE(fx.ads().banners().empty());
        if (!c.unit.empty()) fx.engine.settings().set("bannerUnitTest", c.unit);
        if (!c.keyword.empty()) fx.engine.settings().set("adKeyword", c.keyword);
        fx.settle();
        auto banners = fx.loadsOf(AdFormat::Banner);
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0].unitId, fx.engine.settings().get("bannerUnitTest"));
        EXPECT_EQ(banners[0].keywords, (std::vector<std::string>{fx.engine.settings().get("adKeyword")}));
        ASSERT_EQ(fx.ads().banners().size(), 1u);
        EXPECT_EQ(fx.ads().banners()[0], fx.component->bannerView);
        EXPECT_EQ(fx.loadsOf(AdFormat::Interstitial).at(0).keywords.size(), 1u);
    }
}

TEST(AdrelleAds, AFailedInitialisationStillRequestsTheBanner) {
    AdsScene fx;
    // Set before the start, because the initialisation begins while the component starts up.
    fx.engine.settings().set("adInitStatus", "failed");
    fx.startAds();
    fx.settle();
    EXPECT_EQ(fx.loadsOf(AdFormat::Banner).size(), 1u);
}

TEST(AdrelleAds, ASecondInterstitialRequestDestroysTheFirstWhoseResultIsNeverReported) {
    AdsScene fx;
    fx.startAds(true, true);
    // With the worker held, the preloaded interstitial is still loading. Keeping this pointer lets
    // the test inspect it after the component has moved on to another.
    auto first = fx.component->interstitialAd;
    fx.component->RequestAndLoadInterstitialAd();
    EXPECT_TRUE(first->destroyed());
    EXPECT_NE(fx.component->interstitialAd.get(), first.get());
    EXPECT_FALSE(fx.component->interstitialAd->destroyed());
    fx.settle();
    EXPECT_EQ(fx.loaded, 1);  // the second interstitial only; the banner is just being requested
    // Both requests were recorded although only one was reported: destroying an ad silences its
    // result but does not erase the load.
    EXPECT_EQ(fx.loadsOf(AdFormat::Interstitial).size(), 2u);
}

TEST(AdrelleAds, BannerAndInterstitialResultsReachTheScenesListenersOnTheFrameThread) {
    AdsScene fx;
    fx.startAds();
    fx.settle();
    // The first round delivers the interstitial and requests the banner, the second delivers the
    // banner. The rewarded formats do not raise the loaded event, hence 2 and not 4.
    fx.settle();
    EXPECT_EQ(fx.loaded, 2);  // interstitial, banner
    fx.component->ShowInterstitialAd();
    fx.settle();
    EXPECT_EQ(fx.opening, 1);
    EXPECT_EQ(fx.closed, 1);
    for (auto id : fx.listenerThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(AdrelleAds, FailedLoadsReachOnlyTheFailureListenerAndHoldNothing) {
    AdsScene fx;
    // With a fill rate of 0 every load fails, so the component ends up with no ad to show.
    fx.engine.settings().set("adFillRate", "0");
    fx.startAds();
    fx.settle();
    fx.settle();
    EXPECT_EQ(fx.failed, 2);  // interstitial, banner
    EXPECT_EQ(fx.loaded, 0);
    EXPECT_EQ(fx.engine.log().count("HandleRewardedAdLoaded event received"), 0u);
    fx.component->ShowRewardedInterstitialAd();
    // The service records refused shows as well, so an empty list means that the component did not
    // pass the call on.
    EXPECT_TRUE(fx.ads().shows().empty());
}

TEST(AdrelleAds, ShowInterstitialAdBeforeTheAdHasLoadedDoesNothing) {
    AdsScene fx;
    fx.startAds(true, true);
    fx.component->ShowInterstitialAd();
    EXPECT_TRUE(fx.ads().shows().empty());
}

TEST(AdrelleAds, TwoRewardedRequestsWhileTheFirstIsLoadingBothReport) {
    AdsScene fx;
    fx.startAds(true, true);
    // Start-up has already requested one rewarded ad. Unlike the interstitial, the earlier request
    // is not destroyed, so two loaded lines are expected.
    fx.component->RequestAndLoadRewardedAd();
    fx.settle();
    EXPECT_EQ(fx.engine.log().count("HandleRewardedAdLoaded event received"), 2u);
    fx.component->ShowRewardedAd();
    fx.settle();
    auto infos = fx.engine.log().infos();
    // Only the last two lines are compared, as the log also holds the start-up output. The reward
    // itself adds no info line between opening and closing.
    EXPECT_EQ(
        std::vector<std::string>(infos.end() - 2, infos.end()),
        (std::vector<std::string>{"HandleRewardedAdOpening event received", "HandleRewardedAdClosed event received"}));
}

TEST(AdrelleAds, ADismissedRewardedInterstitialLeavesShowDoingNothing) {
    AdsScene fx;
    fx.startAds();
    fx.component->ShowRewardedInterstitialAd();  // not loaded yet: nothing is held
    EXPECT_TRUE(fx.ads().shows().empty());
    fx.settle();
    fx.component->ShowRewardedInterstitialAd();
    EXPECT_EQ(fx.ads().shows().size(), 1u);
    fx.settle();  // presented, then dismissed
    fx.component->ShowRewardedInterstitialAd();
    fx.settle();
    // The second call after the dismissal adds no record, so the component has let go of the ad it
    // showed.
    EXPECT_EQ(fx.ads().shows().size(), 1u);
    EXPECT_EQ(fx.loadsOf(AdFormat::RewardedInterstitial).size(), 1u);  // nothing reloads it
}

TEST(AdrelleAds, CallsThroughTheInstanceWorkAfterTheSceneIsGone) {
    AdsScene fx;
    fx.startAds();
    fx.engine.scenes().load("elsewhere");
    fx.engine.frame(1.0f / 60);
    // Called through the static instance and not through the fixture's reference, since the object
    // behind that belonged to the scene just left. One preload and one request here make 2 for
    // each format.
    AdrelleAds::instance->RequestAndLoadRewardedAd();
    AdrelleAds::instance->RequestAndLoadInterstitialAd();
    EXPECT_EQ(fx.loadsOf(AdFormat::Rewarded).size(), 2u);
    EXPECT_EQ(fx.loadsOf(AdFormat::Interstitial).size(), 2u);
    fx.settle();
    EXPECT_GE(fx.engine.log().count("HandleRewardedAdLoaded event received"), 2u);
}

// Results arrive on the service's thread while the frame loop shows and reloads: nothing here
// may race (this program also runs under ThreadSanitizer).
TEST(AdrelleAds, ResultsArrivingWhileFramesRunDoNotRace) {
    AdsScene fx;
    fx.engine.settings().set("adLoadDelayMs", "1");
    fx.engine.settings().set("adInitDelayMs", "1");
    // A part fill rate mixes successes and failures, so both result paths run while the frames do.
    fx.engine.settings().set("adFillRate", "0.7");
    fx.startAds();
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // The loop is bounded by time and not by a count, so slow runs, such as those under a
    // sanitizer, still end after about 300 ms. The steady clock is immune to changes of the system
    // time.
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
        fx.component->ShowRewardedInterstitialAd();
        fx.component->ShowInterstitialAd();
        // The different periods vary the overlap: at i = 15 both interstitial kinds are requested
        // again, at i = 21 the rewarded interstitial and the banner.
        if (i % 3 == 0) fx.component->RequestAndLoadRewardedInterstitialAd();
        if (i % 5 == 0) fx.component->RequestAndLoadInterstitialAd();
        if (i % 7 == 0) fx.component->RequestBannerAd();
        fx.engine.frame(1.0f / 60);
        // The pause is shorter than the 1 ms load delay, so results land between and during frames
        // instead of all at once.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    fx.settle();
    EXPECT_TRUE(fx.engine.log().errors().empty());
    // How many results arrive depends on timing, so the test asks only that some did; with none it
    // would have proved nothing.
    EXPECT_GT(fx.loaded + fx.failed, 0);
}
