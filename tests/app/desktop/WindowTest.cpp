// The window around the game: other shapes, the advertising banner, its size and place on the
// display.
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "DesktopFixture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/UserSettings.h"
#include "sdk/Ads.h"
#include "sdk/BannerView.h"

using apptest::DesktopTest;
using namespace eng;

namespace {

class Counter : public Behaviour<Counter> {
public:
    int clicks = 0;
    void hit() { ++clicks; }
    const Operations& operations() const override {
        static const Operations ops = Operations().add("hit", &Counter::hit);
        return ops;
    }
};

// A green button in the top-left quarter of a blue screen.
Ref<Counter> buttonScreen(Scene& s) {
    auto canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    auto bg = s.create("Background", canvas);
    bg->setPosition({270, 480, 0});
    auto& back = bg->addComponent<Image>();
    back.size = {540, 960};
    back.color = {0.1f, 0.2f, 0.9f, 1};
    auto b = s.create("Go", canvas);
    b->setPosition({135, 720, 0});
    auto& img = b->addComponent<Image>();
    img.size = {200, 120};
    img.color = {0.1f, 0.9f, 0.2f, 1};
    auto& counter = s.create("counter")->addComponent<Counter>();
    b->addComponent<Button>().bind(counter.self(), "hit");
    return counter.self();
}

bool near(std::array<std::uint8_t, 4> p, int r, int g, int b) {
    return std::abs(p[0] - r) < 30 && std::abs(p[1] - g) < 30 && std::abs(p[2] - b) < 30;
}

}  // namespace

TEST_F(DesktopTest, ALandscapeWindowUsesItsWholeWidth) {
    Ref<Counter> counter;
    engine->scenes().add("buttons", [&](Scene& s) { counter = buttonScreen(s); });
    engine->start();
    window->resize(960, 540);
    if (window->size().x != 960) GTEST_SKIP() << "the window system kept the size";
    run(2);
    auto s = shot("landscape");
    ASSERT_EQ(s.width, 960);
    // No bars: the game's screen is as wide as the window, and the screen-covering background
    // covers all of it.
    EXPECT_GT(engine->screenSize().x, 1700);
    for (int x : {20, 335, 625, 940}) EXPECT_TRUE(near(s.at(x, 400), 25, 50, 230)) << x;
    // The button in the layout's left part keeps to the window's left edge, and takes the
    // click where it is drawn.
    auto button = engine->scene().find("Go")->getComponent<Button>();
    auto point = engine->ui().pointOf(*button, engine->screenSize());
    ASSERT_TRUE(point);
    Vec2 at = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow(*point);
    EXPECT_LT(at.x, 120);
    EXPECT_TRUE(near(s.at(static_cast<int>(at.x), static_cast<int>(at.y)), 25, 230, 50));
    front->pointerButton(at, true);
    front->pointerButton(at, false);  // pressed and released between two frames
    run(2);
    EXPECT_EQ(counter->clicks, 1);
    // A click beside it reaches nothing.
    front->pointerButton({900, 270}, true);
    front->pointerButton({900, 270}, false);
    run(2);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(DesktopTest, ALoadedBannerIsDrawnMarkedAndOpensOnATap) {
    engine->settings().set("adLoadDelayMs", "0");
    engine->settings().set("adFillRate", "1");
    engine->scenes().add("buttons", [](Scene& s) { buttonScreen(s); });
    engine->start();
    run(1);
    auto& ads = engine->system<sdk::Ads>();
    auto banner = sdk::BannerView::create(ads, "test-banner", sdk::AdSize::standardBanner(), sdk::AdPosition::Bottom);
    std::atomic<int> opened{0};
    sdk::AdEvents events;
    events.opened = [&] { ++opened; };
    banner->setEvents(events);
    banner->load({});
    for (int i = 0; i < 200 && !banner->visible(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(banner->visible());
    run(1);
    auto s = shot("banner");
    // 320 × 50 points on a 360-point-wide screen: 480 × 75 game pixels on the bottom edge, a gold
    // frame and a dark face instead of the blue screen.
    EXPECT_TRUE(near(s.at(31, 959 - 37), 255, 199, 25));
    EXPECT_FALSE(near(s.at(270, 959 - 37), 25, 50, 230));
    EXPECT_TRUE(near(s.at(270, 959 - 200), 25, 50, 230));
    click({400, 30});
    for (int i = 0; i < 200 && opened == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(opened, 1);
    banner->destroy();
    run(1);
    EXPECT_TRUE(near(shot("banner_gone").at(270, 959 - 37), 25, 50, 230));
}

// On the display the tests run on: the player's size shrinks to fit it, keeping its shape, and
// a place on no display (one unplugged since) is moved onto one.
TEST(WindowOnTheDisplay, TheSizeAndPlaceAskedForEndOnADisplay) {
    [[maybe_unused]] apptest::SystemAllocations quiet;  // the display's own allocations
    struct Case {
        const char* what;
        int width, height;
        std::optional<app::WindowFit::Point> place;
    };
    const Case cases[] = {
        {"the default size, centred", 540, 960, std::nullopt},
        {"a size taller than the display", 1080, 1920, std::nullopt},
        {"the last place, on a display that is gone", 540, 960, app::WindowFit::Point{9000, 7000}},
        {"the last place, half off the top left", 405, 720, app::WindowFit::Point{-300, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::WindowOptions o;
        o.vsync = false;
        o.fit = true;
        o.width = c.width, o.height = c.height;
        o.place = c.place;
        std::string why;
        auto window = app::Window::open(o, why);
        if (!window) GTEST_SKIP() << "no window here: " << why;
        const auto displays = app::Window::usableDisplays();
        ASSERT_FALSE(displays.empty());
        const eng::Vec2 size = window->size();
        const app::WindowFit::Point at = window->place();
        const app::WindowFit::Rect got{at.x, at.y, static_cast<int>(size.x), static_cast<int>(size.y)};
        const int on = app::WindowFit::displayOf(displays, got);
        ASSERT_GE(on, 0);
        const app::WindowFit::Rect& d = displays[static_cast<std::size_t>(on)];
        EXPECT_GE(got.x, d.x);
        EXPECT_GE(got.y, d.y);
        EXPECT_LE(got.x + got.w, d.x + d.w);
        EXPECT_LE(got.y + got.h, d.y + d.h);
        EXPECT_NEAR(size.x / size.y, static_cast<float>(c.width) / static_cast<float>(c.height), 2.0f / size.y);
        if (app::WindowFit::fits(c.width, c.height, d, {}) && !c.place) {
            EXPECT_EQ(got.w, c.width);  // what fits is not shrunk
            EXPECT_EQ(got.h, c.height);
        }
    }
}

TEST_F(DesktopTest, AnOutsideResizeIsWhatTheOptionsNameAndTheSettingsKeep) {
    useGame();
    front->setRemembersWindow(true);
    for (int f = 0; f < 400 && !(engine->hasScene() && engine->scene().findComponent<game::OptionsPanel>(true)); ++f)
        run(1);
    auto panel = engine->scene().findComponent<game::OptionsPanel>(true);
    ASSERT_TRUE(panel);
    panel->open();
    run(1);
    // The player drags the border (the window system resizes the window; the game hears of it).
    window->resize(600, 700);
    if (window->size() != eng::Vec2{600, 700}) GTEST_SKIP() << "the window system kept the size";
    for (int f = 0; f < 100 && panel->windowText->text != "WINDOW 600x700"; ++f) {
        front->pollEvents();
        run(1);
    }
    EXPECT_EQ(panel->windowText->text, "WINDOW 600x700");
    const auto& v = engine->system<game::UserSettings>().values();
    EXPECT_EQ(std::pair(v.width, v.height), std::pair(600, 700));
    EXPECT_TRUE(v.placed);
    EXPECT_EQ(std::pair(v.x, v.y), std::pair(window->place().x, window->place().y));
    // And the window stays as the player made it: the settings' change is not applied back.
    front->pollEvents();
    run(2);
    EXPECT_EQ(window->size(), (eng::Vec2{600, 700}));
    EXPECT_EQ(engine->errorCount(), 0u);
}
