// The services in the loading scene: start-up preloads, the loading scene's own preloads and
// its screen report.
#include <gtest/gtest.h>

#include "content/levels/Settings.h"
#include "content/scenes/LoadingScene.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/services/AdrelleAds.h"
#include "game/services/Authentication.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"

using Kind = sdk::Analytics::Call::Kind;
using sdk::AdFormat;

namespace {

constexpr float kDt = 1.0f / 60;

// The loading scene and a first level; both services' threads are held, so only the frame loop
// moves things.
struct Launch {
    // The engine is a member, so it is still alive while the destructor's body resets the statics.
    eng::Engine engine;
    Launch() {
        // Static instances outlive an engine. They are cleared before the launch as well as after
        // it, so that no component of an earlier test is found.
        game::resetStatics();
        engine.log().capture();
        content::loadSettings(engine);
        engine.scenes().add("Loading", content::buildLoadingScene);
        engine.scenes().add("1", [](eng::Scene& s) { s.create("level one"); });
        // Both holds come before `start`, so neither thread can run a task queued by the services'
        // start-up.
        engine.system<sdk::Analytics>().worker().hold(true);
        engine.system<sdk::Ads>().worker().hold(true);
    }
    ~Launch() { game::resetStatics(); }
    std::vector<sdk::Analytics::Call> calls() { return engine.system<sdk::Analytics>().calls(); }
};

}  // namespace

TEST(LoadingServices, StartUpPreloadsThreeFormatsThenTheLoadingSceneAsksForTwoMore) {
    Launch l;
    l.engine.start();
    l.engine.frame(kDt);
    ASSERT_TRUE(game::AdrelleAds::instance);
    ASSERT_TRUE(game::Authentication::instance);
    std::vector<AdFormat> formats;
    for (const auto& load : l.engine.system<sdk::Ads>().loads()) formats.push_back(load.format);
    // The list is in request order. The first three formats come from start-up and the last two
    // from the loading scene. Requests are counted when they are made, so the held worker doesn't
    // hide them.
    EXPECT_EQ(formats, (std::vector<AdFormat>{AdFormat::RewardedInterstitial, AdFormat::Interstitial,
                                              AdFormat::Rewarded, AdFormat::Rewarded, AdFormat::Interstitial}));
    EXPECT_TRUE(l.engine.log().errors().empty());
}

TEST(LoadingServices, TheLoadingRoutineReportsItsScreenInTheFrameOfItsRequest) {
    // -1 stands for a store without the "LEVEL" key. It is expected to report "Vantrel 0", the
    // same as a stored zero, while 4 gives "Vantrel 4".
    for (int storedLevel : {-1, 4}) {
        Launch l;
        if (storedLevel >= 0) l.engine.prefs().setInt("LEVEL", storedLevel);
        l.engine.start();
        l.engine.frame(kDt);
        // Runs frame by frame until the routine asks for the next scene. The calls are checked as
        // empty before each further frame, so the two found afterwards were made in the frame of
        // the request itself.
        while (!l.engine.scenes().hasRequest()) {
            EXPECT_TRUE(l.calls().empty());
            l.engine.frame(kDt);
        }
        // The request is pending but not yet carried out; the frame at the end of the test opens
        // scene "1".
        EXPECT_EQ(l.engine.scene().name(), "Loading");
        auto calls = l.calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, Kind::Screen);
        EXPECT_EQ(calls[0].name, "Loading");
        EXPECT_EQ(calls[0].value, std::optional<std::string>("Loading"));
        EXPECT_EQ(calls[1].name, "level_success");
        std::string level = "Vantrel " + std::to_string(std::max(storedLevel, 0));
        EXPECT_EQ(calls[1].params.at(0), (sdk::Param{sdk::Analytics::kParamLevelName, level}));
        EXPECT_EQ(calls[1].params.at(3), (sdk::Param{"hint_used", std::int64_t{1}}));
        l.engine.frame(kDt);
        EXPECT_EQ(l.engine.scene().name(), "1");
    }
}
