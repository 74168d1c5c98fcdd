/*
 * Checks how rotations, parent links, template copies and the camera turn one set of coordinates
 * into another. The rotation test needs no engine. The others share a fixture that brings up an
 * engine with one empty scene, then create their objects in it and compare places in world, local
 * or screen space. Vectors are compared within a tolerance, since each result passes through float
 * rotations.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// gtest builds a new fixture for each test, so no object or tag carries over from one to the next.
// The scene must be added before start(), and one frame is run before a test touches scene().
struct SceneFixture : ::testing::Test {
    Engine engine;
    SceneFixture() {
        engine.scenes().add("s", [](Scene&) {});
        engine.start();
        engine.frame(0.01f);
    }
    Scene& scene() { return engine.scene(); }
};

}  // namespace

TEST(Math, EulerAnglesTurnTheWayTheWorldIsHanded) {
    // Left-handed, y up: a quarter turn about y takes forward (z) to the right (x).
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 180}, Vec3{350, 5, 1}}) {
        Quat q = Quat::euler(e);
        // Compares rotations rather than angles, because several angle triples name the same turn:
        // 350 degrees may come back as -10 and still be right.
        EXPECT_TRUE(Quat::euler(q.eulerAngles()).approx(q)) << e.str();
    }
    Quat look = Quat::lookRotation({1, 0, 0});
    expectNear(look * Vec3::forward(), {1, 0, 0});
    expectNear(look * Vec3::up(), {0, 1, 0});
}

TEST_F(SceneFixture, ReparentingKeepsTheWorldPlaceAndChildOrder) {
    auto a = scene().create("a");
    a->setLocalPosition({1, 2, 3});
    a->setLocalEulerAngles({0, 90, 0});
    auto b = scene().create("b");
    b->setPosition({5, 0, 0});
    b->setParent(a);
    expectNear(b->position(), {5, 0, 0});
    // From a, b lies at (5-1, 0-2, 0-3) = (4, -2, -3) in the world. The 4 along world x becomes
    // local z, the -3 along world z becomes local x 3, and y is unchanged.
    expectNear(b->localPosition(), {3, -2, 4});  // a faces world +x; its right is world -z
    auto c = scene().create("c", a);
    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(b->siblingIndex(), 0);
    // b moves from index 0 to 1 and c takes its place. The count stays 2, so index 2 is the first
    // one out of range.
    b->setAsLastSibling();
    EXPECT_EQ(a->child(1), b);
    EXPECT_THROW(a->child(2), IndexOutOfRange);
    // An empty parent detaches b, and its world place must survive this way too.
    b->setParent({});
    expectNear(b->position(), {5, 0, 0});
    EXPECT_EQ(a->childCount(), 1);
    (void)c;
}

TEST_F(SceneFixture, RotateAroundMovesAndTurns) {
    auto cam = scene().create("cam");
    cam->setPosition({0, 0, -10});
    // The camera starts 10 behind the pivot. A quarter turn takes -z to -x, and the camera turns
    // by the same angle, so it still faces the pivot.
    cam->rotateAround({0, 0, 0}, Vec3::up(), 90);
    expectNear(cam->position(), {-10, 0, 0});
    expectNear(cam->forward(), {1, 0, 0});
}

TEST_F(SceneFixture, CopiesOfTemplatesCarryChildrenAndComponents) {
    struct Marker : Behaviour<Marker> {
        int value = 0;
    };
    auto holder = scene().create("templates");
    holder->setActive(false);
    auto tmpl = scene().create("coin", holder);
    tmpl->setTag("Coin");
    tmpl->addComponent<Marker>().value = 7;
    scene().create("glow", tmpl);
    EXPECT_FALSE(scene().findWithTag("Coin"));  // templates sit under an inactive holder
    // The copy does not land under the inactive holder, so the tag search that found nothing
    // before now finds it.
    auto copy = scene().instantiate(*tmpl, {1, 2, 3}, Quat::identity());
    EXPECT_EQ(copy->getComponent<Marker>()->value, 7);
    EXPECT_EQ(copy->childCount(), 1);
    EXPECT_EQ(scene().findWithTag("Coin"), copy);
    expectNear(copy->position(), {1, 2, 3});
}

TEST_F(SceneFixture, WorldAndScreenPointsRoundTrip) {
    auto camObj = scene().create("camera");
    camObj->setTag("MainCamera");
    camObj->setPosition({0, 5, -8});
    camObj->setEulerAngles({20, 10, 0});
    auto& cam = camObj->addComponent<Camera>();
    EXPECT_EQ(engine.mainCamera().get(), &cam);
    // The z of a screen point carries the depth, without which screenToWorld could not tell points
    // along one line of sight apart.
    for (Vec3 p : {Vec3{0, 0, 5}, Vec3{1.5f, 0.5f, 12}, Vec3{-1.9f, 3, 30}}) {
        Vec3 s = cam.worldToScreen(p);
        expectNear(cam.screenToWorld(s), p, 1e-3f);
    }
    // A point straight ahead falls on the middle of a 540 by 960 screen whatever the camera's
    // tilt, and its z is the distance, 10.
    Vec3 centre = cam.worldToScreen(camObj->position() + camObj->forward() * 10);
    expectNear(centre, {270, 480, 10}, 1e-2f);
}
