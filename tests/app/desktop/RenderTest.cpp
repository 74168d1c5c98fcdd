// What the renderer draws, checked in the picture: colours in their regions, text present.
#include "DesktopFixture.h"
#include "content/scenes/UiKit.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/run/WaterController.h"

using namespace eng;
using apptest::DesktopTest;

namespace {

Ref<SceneObject> box(Scene& s, const std::string& name, Vec3 pos, Vec3 scale, Color c) {
    auto o = s.create(name);
    o->setPosition(pos);
    o->setLocalScale(scale);
    o->addComponent<MeshRenderer>().material = Material::make(name, c);
    return o;
}

void demo(Scene& s) {
    auto cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 7, -9});
    cam->setRotation(Quat::lookRotation(Vec3{0, 1.5f, 6} - Vec3{0, 7, -9}));
    cam->addComponent<Camera>();
    box(s, "track", {0, -0.5f, 40}, {4, 1, 100}, {0.92f, 0.92f, 0.95f, 1});
    box(s, "red", {0, 0.5f, 0}, {1, 1, 1}, {0.95f, 0.2f, 0.25f, 1});
    box(s, "red2", {0, 1.5f, 0}, {1, 1, 1}, {0.95f, 0.2f, 0.25f, 1});
    box(s, "cube", {1.2f, 0.5f, 8}, {1, 1, 1}, {0.2f, 0.8f, 0.3f, 1});
    box(s, "wall", {0, 1, 16}, {4, 2, 0.5f}, {0.3f, 0.5f, 1.0f, 1});
    auto rider = s.create("rider");
    rider->setPosition({0, 2.5f, 0});
    rider->addComponent<Animator>();

    auto canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    auto panel = s.create("Panel", canvas);
    panel->setPosition({270, 860, 0});
    auto& img = panel->addComponent<Image>();
    img.size = {500, 120};
    img.color = {1.0f, 0.75f, 0.1f, 1};
    auto label = s.create("Label", panel);
    label->setPosition({270, 860, 0});
    auto& text = label->addComponent<Text>();
    text.text = "Tower Rider 123";
    text.size = {480, 100};
    text.fontSize = 48;
    text.color = {0.1f, 0.1f, 0.3f, 1};
}

}  // namespace

TEST_F(DesktopTest, DrawsBoxesFiguresAndOverlay) {
    engine->scenes().add("demo", demo);
    engine->start();
    run(3);
    auto s = shot("demo");
    ASSERT_EQ(s.width, 540);
    ASSERT_EQ(s.height, 960);
    auto panel = s.at(40, 960 - 860);
    EXPECT_GT(panel[0], 200);
    EXPECT_GT(panel[1], 150);
    EXPECT_LT(panel[2], 80);
}

TEST_F(DesktopTest, WavingWaterIsDrawnAsItMoves) {
    engine->scenes().add("pool", [](Scene& s) {
        auto cam = s.create("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 4, -6});
        cam->setRotation(Quat::lookRotation(Vec3{0, 0, 2} - Vec3{0, 4, -6}));
        cam->addComponent<Camera>();
        auto water = s.create("Water");
        water->setLocalScale({1, 1.5f, 1});
        auto& filter = water->addComponent<MeshFilter>();
        filter.mesh = Mesh::grid("Water", 24, 24, 8, 8);
        water->addComponent<MeshRenderer>().material = Material::make("Water", {0.2f, 0.55f, 0.95f, 1});
        water->addComponent<MeshCollider>().mesh = filter.mesh;
        auto& waves = water->addComponent<game::WaterController>();
        waves.meshF = filter.self();
        waves.shakeSpeed = 1;
    });
    engine->start();
    run(30);
    auto a = shot("water_a");
    run(30);
    auto b = shot("water_b");
    // The surface is there (blue in the middle of the view) and its shading moved with the waves.
    auto mid = a.at(270, 600);
    EXPECT_GT(mid[2], mid[0] + 40);
    int changed = 0;
    for (int y = 400; y < 900; y += 4)
        for (int x = 40; x < 500; x += 4) changed += a.at(x, y) != b.at(x, y);
    EXPECT_GT(changed, 200);
    EXPECT_EQ(engine->errorCount(), 0u);
}

TEST_F(DesktopTest, FallAndDanceShowOnTheFigure) {
    Ref<Animator> pose;
    engine->scenes().add("figure", [&](Scene& s) {
        auto cam = s.create("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 1.5f, 3.5f});
        cam->setRotation(Quat::lookRotation(Vec3{0, 1, 0} - Vec3{0, 1.5f, 3.5f}));
        cam->addComponent<Camera>();
        auto rider = s.create("Character");
        rider->setPosition({0, 1, 0});
        rider->setLocalScale({0.5f, 2, 0.5f});
        rider->addComponent<MeshRenderer>().material = Material::make("Shirt", {0.9f, 0.2f, 0.3f, 1});
        pose = rider->addComponent<Animator>().self();
    });
    engine->start();
    run(2);
    auto idle = shot("figure_idle");
    pose->setBool("Fall", true);
    run(1);
    auto fall = shot("figure_fall");
    pose->setBool("Fall", false);
    pose->setBool("Dance", true);
    run(20);
    auto dance = shot("figure_dance");
    // Something shirt-coloured stands in the middle, and each pose moves it.
    auto shirt = [](std::array<std::uint8_t, 4> p) { return p[0] > 60 && p[0] > 2 * p[1] && p[0] > p[2] * 3 / 2; };
    int seen = 0;
    for (int y = 200; y < 800; y += 4)
        for (int x = 150; x < 390; x += 4) seen += shirt(idle.at(x, y));
    EXPECT_GT(seen, 100);
    auto differ = [](const app::Screenshot& a, const app::Screenshot& b) {
        int n = 0;
        for (int y = 0; y < a.height; y += 4)
            for (int x = 0; x < a.width; x += 4) n += a.at(x, y) != b.at(x, y);
        return n;
    };
    EXPECT_GT(differ(idle, fall), 150);
    EXPECT_GT(differ(idle, dance), 150);
}

// A tooltip shows over everything, also over what its screen draws after it (a line of text,
// a panel): nothing runs through the name it gives.
TEST_F(DesktopTest, ATooltipShowsOverWhatTheScreenDrawsAfterIt) {
    const eng::Color red{0.9f, 0.1f, 0.1f, 1};
    Ref<SceneObject> tip;
    engine->scenes().add("tips", [&](Scene& s) {
        auto canvas = content::ui::canvas(s, "Canvas");
        auto holder = s.create("Holder", canvas);
        auto b = content::ui::button(s, holder, "Named", {270, 700}, {200, 80}, {0.2f, 0.4f, 0.9f, 1}, "NAMED");
        tip = content::ui::tooltip(s, holder, b->getComponent<eng::Button>(), "A much longer name", {270, 600});
        content::ui::panel(s, canvas, "Cover", {270, 600}, {540, 100}, red);
    });
    engine->start();
    run(2);
    front->pointerMoved(app::Letterbox::fit(window->size(), engine->screenSize()).toWindow({270, 700}));
    for (int f = 0; f < 120 && !tip->activeSelf(); ++f) run(1);
    ASSERT_TRUE(tip->activeSelf());
    run(1);
    const app::Screenshot s = shot("tooltip_over_all");
    // The plate's middle, left of its text, and the cover beside the plate.
    const auto isRed = [&](int x, int y) {
        const auto p = s.at(x, y);
        return p[0] > 200 && p[1] < 60 && p[2] < 60;
    };
    const int y = s.height * (960 - 600) / 960;
    EXPECT_FALSE(isRed(s.width * 125 / 540, y));
    EXPECT_TRUE(isRed(s.width * 20 / 540, y));
}
