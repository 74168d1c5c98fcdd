// The ad banner over the game, as every front end places it and takes presses on it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/BannerOverlay.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "sdk/Ads.h"
#include "sdk/BannerView.h"

namespace {

constexpr eng::Vec2 kPortrait{540, 960};

struct Game {
    eng::Engine engine;
    Game() {
        engine.log().capture();
        engine.settings().set("adFillRate", "1");
        engine.scenes().add("empty", [](eng::Scene& s) { s.create("nothing"); });
        engine.start();
        engine.frame(1.0f / 60);
    }
    sdk::Ads& ads() { return engine.system<sdk::Ads>(); }
    std::shared_ptr<sdk::BannerView> loadedBanner(sdk::AdPosition position) {
        auto banner = sdk::BannerView::create(ads(), "banner", sdk::AdSize::standardBanner(), position);
        banner->load({});
        ads().worker().drain();
        return banner;
    }
};

}  // namespace

TEST(BannerOverlay, TheBannerLiesOnItsEdgeScaledFromPhonePointsToTheGamesScreen) {
    struct Case {
        const char* what;
        eng::Vec2 screen;
        sdk::AdPosition position;
        eng::Vec2 centre, size;
    };
    // 320 × 50 points on a 360-point-wide portrait screen; a screen shorter than the portrait
    // one shrinks it with the game's height.
    const Case cases[] = {
        {"the bottom of the portrait screen", {540, 960}, sdk::AdPosition::Bottom, {270, 37.5f}, {480, 75}},
        {"the top of the portrait screen", {540, 960}, sdk::AdPosition::Top, {270, 922.5f}, {480, 75}},
        {"a wide window: centred, same size", {1080, 960}, sdk::AdPosition::Bottom, {540, 37.5f}, {480, 75}},
        {"a short window: smaller", {540, 480}, sdk::AdPosition::Top, {270, 461.25f}, {240, 37.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        app::BannerOverlay overlay(kPortrait);
        EXPECT_FALSE(overlay.place(game.engine));
        auto banner = game.loadedBanner(c.position);
        game.engine.setScreenSize(c.screen);
        const auto placed = overlay.place(game.engine);
        ASSERT_TRUE(placed);
        EXPECT_FLOAT_EQ(placed->centre.x, c.centre.x);
        EXPECT_FLOAT_EQ(placed->centre.y, c.centre.y);
        EXPECT_FLOAT_EQ(placed->size.x, c.size.x);
        EXPECT_FLOAT_EQ(placed->size.y, c.size.y);
        EXPECT_EQ(placed->label, "TEST AD");
        banner->hide();
        EXPECT_FALSE(overlay.place(game.engine));
        banner->destroy();
    }
}

TEST(BannerOverlay, APressThatStartsOnTheBannerOpensItAndReachesNothingElse) {
    struct Frame {
        eng::Vec2 at;
        bool held;
    };
    struct Case {
        const char* what;
        bool loaded;
        std::vector<Frame> frames;
        std::vector<bool> gameHeld;
        int opened;
    };
    const eng::Vec2 onBanner{400, 30}, above{400, 200};
    const Case cases[] = {
        {"a tap on the banner",
         true,
         {{onBanner, true}, {onBanner, true}, {onBanner, false}},
         {false, false, false},
         1},
        {"a press on the banner let go elsewhere",
         true,
         {{onBanner, true}, {above, true}, {above, false}},
         {false, false, false},
         0},
        {"a drag from the game onto the banner",
         true,
         {{above, true}, {onBanner, true}, {onBanner, false}},
         {true, true, false},
         0},
        {"a tap above the banner", true, {{above, true}, {above, false}}, {true, false}, 0},
        {"a tap where no banner is loaded", false, {{onBanner, true}, {onBanner, false}}, {true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> opened{0};  // outlives the layer's worker
        Game game;
        std::shared_ptr<sdk::BannerView> banner;
        if (c.loaded) {
            banner = game.loadedBanner(sdk::AdPosition::Bottom);
            sdk::AdEvents events;
            events.opened = [&] { ++opened; };
            banner->setEvents(events);
        }
        app::BannerOverlay overlay(kPortrait);
        std::vector<bool> held;
        for (const Frame& f : c.frames) held.push_back(overlay.route(game.engine, f.at, f.held));
        game.ads().worker().drain();
        EXPECT_EQ(held, c.gameHeld);
        EXPECT_EQ(opened, c.opened);
        if (banner) banner->destroy();
    }
}
