// The advertising service stand-in: fills, events and their thread, showing once, the
// main-thread queue, the banner the front-end draws.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/Scene.h"
#include "sdk/Ads.h"
#include "sdk/BannerView.h"
#include "sdk/InterstitialAd.h"
#include "sdk/RewardedAd.h"
#include "sdk/RewardedInterstitialAd.h"

namespace {

// Collects event names from any thread.
struct Events {
    // Guards both lists: events are added on the service's thread while the test reads from its
    // own.
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;
    void add(std::string name) {
        std::lock_guard lock(mutex);
        names.push_back(std::move(name));
        // Pushed under the same lock as the name, so entry i of both lists describes the same
        // event.
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so the caller can compare it while events still arrive.
    std::vector<std::string> get() {
        std::lock_guard lock(mutex);
        return names;
    }
    // The callbacks keep a pointer to this object, so it must outlive any result still to come.
    // The tests drain the worker before they leave.
    sdk::AdEvents all() {
        sdk::AdEvents e;
        e.loaded = [this] { add("loaded"); };
        e.loadFailed = [this](const sdk::AdError& err) { add("loadFailed " + std::to_string(err.code)); };
        e.opened = [this] { add("opened"); };
        e.failedToShow = [this](const sdk::AdError& err) { add("failedToShow " + std::to_string(err.code)); };
        e.earnedReward = [this](const sdk::Reward& r) { add("reward " + r.type); };
        e.closed = [this] { add("closed"); };
        return e;
    }
};

// An engine with one nearly empty scene, already started and one frame in, for tests that talk to
// the advertising layer directly without the game's component. The log is captured so that errors
// can be read back as text.
struct Layer {
    eng::Engine engine;
    Layer(const char* fillRate = "1") {
        engine.log().capture();
        // Set before the layer is used, so that it applies to the first load; the default of 1
        // fills every request.
        engine.settings().set("adFillRate", fillRate);
        engine.scenes().add("empty", [](eng::Scene& s) { s.create("nothing"); });
        engine.start();
        engine.frame(1.0f / 60);
    }
    sdk::Ads& ads() { return engine.system<sdk::Ads>(); }
};

}  // namespace

TEST(AdsLayer, FillRateDecidesEveryLoadAndEventsArriveOnTheLayersThread) {
    for (const char* rate : {"1", "0"}) {
        Layer layer(rate);
        Events events;
        auto ad = sdk::InterstitialAd::create(layer.ads(), "unit-i");
        ad->setEvents(events.all());
        ad->load(sdk::AdRequest{{"kw"}});
        EXPECT_EQ(ad->state(), sdk::Ad::State::Loading);
        layer.ads().worker().drain();
        bool filled = std::string(rate) == "1";
        // An unfilled load reports error code 3, and either way there is exactly one event.
        EXPECT_EQ(events.get(), (std::vector<std::string>{filled ? "loaded" : "loadFailed 3"}));
        // Read without the lock, which is fine only because the drain has finished and nothing
        // else is queued.
        EXPECT_EQ(events.threads[0], layer.ads().worker().id());
        EXPECT_EQ(ad->isLoaded(), filled);
        auto loads = layer.ads().loads();
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].unitId, "unit-i");
        EXPECT_EQ(loads[0].keywords, (std::vector<std::string>{"kw"}));
        // The request is recorded on the calling thread, in contrast to its events, which come
        // from the worker.
        EXPECT_EQ(loads[0].thread, std::this_thread::get_id());
    }
}

TEST(AdsLayer, APartFillRateIsTheSameForTheSameSeed) {
    // Each call builds a whole new layer, so the second run starts again from the same seed and
    // must repeat the sequence.
    auto run = [] {
        Layer layer("0.5");
        std::vector<bool> filled;
        for (int i = 0; i < 40; ++i) sdk::RewardedAd::create(layer.ads(), "r")->load({});
        // There is no drain before this, so the outcome must already be in the record when load
        // returns.
        for (const auto& l : layer.ads().loads()) filled.push_back(l.filled);
        return filled;
    };
    auto first = run();
    EXPECT_EQ(first, run());
    auto fills = std::count(first.begin(), first.end(), true);
    // About 20 of 40 are expected at a rate of 0.5. The wide bounds, 6 to 34, check that the rate
    // has an effect without depending on the exact sequence.
    EXPECT_GT(fills, 5);
    EXPECT_LT(fills, 35);
}

TEST(AdsLayer, AFullScreenAdShowsOnceThenReportsItWasShown) {
    Layer layer;
    Events events;
    auto ad = sdk::RewardedAd::create(layer.ads(), "unit-r");
    ad->setEvents(events.all());
    // Refused with code 11 because nothing is loaded; the last show below is refused with code 12
    // because the ad has been used up.
    ad->show();  // not loaded yet
    ad->load({});
    layer.ads().worker().drain();
    ad->show();
    // Each step is drained before the next, so the order of events in the comparison is fixed.
    layer.ads().worker().drain();
    ad->show();
    layer.ads().worker().drain();
    EXPECT_EQ(events.get(), (std::vector<std::string>{"failedToShow 11", "loaded", "opened", "reward coins", "closed",
                                                      "failedToShow 12"}));
    // Refused attempts count as well: one too early, one presented, one too late.
    EXPECT_EQ(layer.ads().shows().size(), 3u);
}

TEST(AdsLayer, ADestroyedAdReportsNothingMoreAndIsNotLoaded) {
    Layer layer;
    Events events;
    auto ad = sdk::InterstitialAd::create(layer.ads(), "unit-i");
    ad->setEvents(events.all());
    ad->load({});
    // Destroyed right after the request, before the drain lets its result through.
    ad->destroy();
    layer.ads().worker().drain();
    // A destroyed ad stays silent even here, whereas one that is merely not loaded would report a
    // failure to show.
    ad->show();
    layer.ads().worker().drain();
    EXPECT_TRUE(events.get().empty());
    EXPECT_FALSE(ad->isLoaded());
}

TEST(AdsLayer, ARewardedInterstitialIsHandedOverOnlyOnceLoaded) {
    for (const char* rate : {"1", "0"}) {
        Layer layer(rate);
        // The callback runs on the worker, so both the ad and the error count are written and read
        // under this lock.
        std::mutex mutex;
        std::shared_ptr<sdk::RewardedInterstitialAd> got;
        int errors = 0;
        sdk::RewardedInterstitialAd::load(layer.ads(), "unit-ri", {},
                                          [&](std::shared_ptr<sdk::RewardedInterstitialAd> ad, const sdk::AdError* e) {
                                              std::lock_guard lock(mutex);
                                              got = std::move(ad);
                                              errors += e ? 1 : 0;
                                          });
        layer.ads().worker().drain();
        std::lock_guard lock(mutex);
        if (std::string(rate) == "1") {
            ASSERT_TRUE(got);
            EXPECT_TRUE(got->isLoaded());
            EXPECT_EQ(errors, 0);
        } else {
            // On failure the callback gets a null ad together with an error, so the caller never
            // holds an ad that cannot be shown.
            EXPECT_FALSE(got);
            EXPECT_EQ(errors, 1);
        }
    }
}

TEST(AdsLayer, MainThreadActionsRunInTheNextFrameOnTheFrameThreadEachGuarded) {
    Layer layer;
    std::vector<std::thread::id> ran;
    layer.ads().worker().post([&] {
        // The throwing action is queued first on purpose: the second must still run, which shows
        // that each is guarded on its own.
        layer.ads().runOnMainThread([&] { throw std::runtime_error("bad action"); });
        layer.ads().runOnMainThread([&] { ran.push_back(std::this_thread::get_id()); });
    });
    layer.ads().worker().drain();
    // The drain has run only the posting job. Both actions are still queued and wait for a frame.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(layer.ads().mainThreadPending(), 2u);
    layer.engine.frame(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::thread::id>{std::this_thread::get_id()}));
    // The message of the exception is kept behind a fixed prefix, in one error line for the one
    // failed action.
    EXPECT_EQ(layer.engine.log().errors(), (std::vector<std::string>{"advertising main-thread action: bad action"}));
}

TEST(AdsLayer, TheBannerToDrawIsTheLatestLoadedShownOne) {
    Layer layer;
    Events events;
    auto& ads = layer.ads();
    auto first = sdk::BannerView::create(ads, "b1", sdk::AdSize::standardBanner(), sdk::AdPosition::Bottom);
    first->load({});
    EXPECT_FALSE(ads.visibleBanner());  // still loading
    ads.worker().drain();
    ASSERT_TRUE(ads.visibleBanner());
    auto info = *ads.visibleBanner();
    EXPECT_EQ(info.adUnitId, "b1");
    EXPECT_EQ(info.size.width, 320);
    EXPECT_EQ(info.size.height, 50);
    EXPECT_EQ(info.position, sdk::AdPosition::Bottom);
    EXPECT_EQ(info.label, "TEST AD");

    auto second = sdk::BannerView::create(ads, "b2", sdk::AdSize::standardBanner(), sdk::AdPosition::Bottom);
    // Only the second banner reports here, so the list checked below holds nothing from the first.
    second->setEvents(events.all());
    second->load({});
    ads.worker().drain();
    EXPECT_EQ(ads.visibleBanner()->adUnitId, "b2");
    second->hide();
    // Hiding does not destroy: the older banner, still loaded and shown, takes over until the
    // second is shown again.
    EXPECT_EQ(ads.visibleBanner()->adUnitId, "b1");
    second->show();
    second->click();
    ads.worker().drain();
    // Opened and closed both come from the click; hide and show add no events of their own.
    EXPECT_EQ(events.get(), (std::vector<std::string>{"loaded", "opened", "closed"}));
    second->destroy();
    first->destroy();
    EXPECT_FALSE(ads.visibleBanner());
    EXPECT_TRUE(ads.banners().empty());
}

TEST(AdsLayer, InitialisationReportsOnTheLayersThreadWithTheStatusOfTheSettings) {
    // An empty status stands for success, the word failed for an initialisation that reports not
    // ready. In both cases the layer counts as initialised afterwards.
    for (const char* status : {"", "failed"}) {
        Layer layer;
        layer.engine.settings().set("adInitStatus", status);
        std::mutex mutex;
        std::optional<sdk::InitStatus> got;
        std::thread::id thread;
        // Without the hold the worker might finish before the check that the layer is not yet
        // initialised.
        layer.ads().worker().hold(true);
        layer.ads().initialize([&](const sdk::InitStatus& s) {
            std::lock_guard lock(mutex);
            got = s;
            thread = std::this_thread::get_id();
        });
        EXPECT_FALSE(layer.ads().initialized());
        layer.ads().worker().drain();
        std::lock_guard lock(mutex);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->ready, std::string(status).empty());
        EXPECT_EQ(thread, layer.ads().worker().id());
        EXPECT_TRUE(layer.ads().initialized());
    }
}

TEST(AdsLayer, SettingsThatAreNotNumbersOrOutOfRangeFallBackOrAreClamped) {
    struct Case {
        const char* fillRate;
        bool filled;
    };
    // Text that is no number, and nan, fall back to a rate that fills. Numbers out of range are
    // clamped: -5 becomes 0 and nothing fills, 7 becomes 1 and everything does.
    for (const auto& c : {Case{"not a number", true}, Case{"-5", false}, Case{"7", true}, Case{"nan", true}}) {
        Layer layer(c.fillRate);
        layer.engine.settings().set("adSeed", "-3");
        // A negative delay and a negative seed must not upset the load: the drain still has to end
        // and the result depends on the fill rate alone.
        layer.engine.settings().set("adLoadDelayMs", "-100");
        auto ad = sdk::InterstitialAd::create(layer.ads(), "u");
        ad->load({});
        layer.ads().worker().drain();
        EXPECT_EQ(ad->isLoaded(), c.filled) << c.fillRate;
    }
}
