// Decorations that spin, rise and wave, and the rings dressed with the picked shape.
#include <gtest/gtest.h>

#include "content/art/ShopArt.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/Perlin.h"
#include "game/run/FloatUp.h"
#include "game/run/ROTATE.h"
#include "game/run/Rotator.h"
#include "game/run/SetRing.h"
#include "game/run/WaterController.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

class Scenery : public ::testing::Test, public ScreenTest {};

// A water surface: a grid mesh with its own mesh collider.
eng::Ref<eng::SceneObject> water(eng::Scene& s, const char* name, eng::Vec3 at, float width, float shakeSpeed) {
    auto o = s.create(name);
    o->setPosition(at);
    o->setTag("water");
    auto& filter = o->addComponent<eng::MeshFilter>();
    filter.mesh = eng::Mesh::grid(name, 4, 3, width, width);
    o->addComponent<eng::MeshCollider>();
    auto& w = o->addComponent<game::WaterController>();
    w.meshF = filter.self();
    w.shakeSpeed = shakeSpeed;
    return o;
}

}  // namespace

TEST_F(Scenery, SpinnersTurnByFrameOrBySecond) {
    add("spin", [](eng::Scene& s) {
        s.create("Rotate")->addComponent<game::ROTATE>();
        s.create("Still")->addComponent<game::Rotator>();
        s.create("Turning")->addComponent<game::Rotator>().speed = 90;
    });
    open(0);
    // Frames of any length: ROTATE turns one degree each; Rotator turns by time.
    engine.frame(0.25f);
    engine.frame(0.05f);
    step(28);
    EXPECT_NEAR(at("Rotate")->eulerAngles().z, 31.0f, 1e-3f);
    EXPECT_EQ(at("Still")->rotation().eulerAngles(), eng::Vec3{});
    const double turned = 90.0 * engine.time().time;
    EXPECT_NEAR(at("Turning")->eulerAngles().y, turned, 1e-2);
}

TEST_F(Scenery, AFloatingObjectRisesForOneSecondAndIsGone) {
    add("float", [](eng::Scene& s) {
        auto o = s.create("Popup");
        o->setEulerAngles({0, 0, 90});  // its own up points along -x
        o->addComponent<game::FloatUp>().speed = 3;
        s.create("Default")->addComponent<game::FloatUp>();
    });
    open(0);
    auto popup = at("Popup");
    auto def = at("Default");
    engine.runFor(0.5 - testing_support::kFrame, testing_support::kFrame);
    EXPECT_NEAR(popup->position().x, -1.5f, 1e-3f);
    EXPECT_NEAR(popup->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(def->position().y, 0.5f, 1e-3f);
    engine.runFor(0.5, testing_support::kFrame);
    EXPECT_NEAR(def->position().y, 1.0f, 1e-3f);
    step(2);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(def);
}

TEST_F(Scenery, WaterHeightsDependOnlyOnTheVertexIndexAndTheTime) {
    add("water", [](eng::Scene& s) {
        water(s, "Small", {0, 0, 0}, 2, 1.5f);
        water(s, "Wide", {30, 0, 0}, 9, 1.5f);
    });
    engine.start(0);
    engine.frame(0);  // time 0
    auto small = at("Small")->getComponent<eng::MeshFilter>()->mesh;
    auto wide = at("Wide")->getComponent<eng::MeshFilter>()->mesh;
    for (const auto& v : small->vertices) EXPECT_EQ(v.y, eng::perlin(0, 0));
    const auto gridX = wide->vertices[7].x;

    step(37);
    const auto t = static_cast<float>(engine.time().time);
    ASSERT_EQ(small->vertices.size(), wide->vertices.size());
    for (std::size_t i = 0; i < small->vertices.size(); ++i) {
        const auto fi = static_cast<float>(i);
        EXPECT_EQ(small->vertices[i].y, wide->vertices[i].y) << i;
        EXPECT_EQ(small->vertices[i].y, eng::perlin(3 * (fi + 1) * 0.01f * t, fi * 0.1f * 1.5f * t)) << i;
    }
    EXPECT_EQ(wide->vertices[7].x, gridX);  // x and z never change
    // One collider at a time, rebuilt to the waves' shape.
    EXPECT_EQ(at("Small")->getComponents<eng::MeshCollider>().size(), 1u);
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(Scenery, ACubeRestingOnTheWaterTouchesItOnce) {
    struct Counter : eng::Behaviour<Counter> {
        int hits = 0;
        void onCollisionEnter(eng::SceneObject& other) override { hits += other.compareTag("water") ? 1 : 0; }
    };
    add("pool", [](eng::Scene& s) {
        water(s, "Water", {0, 0, 0}, 4, 1);
        auto cube = s.create("Cube");
        cube->setPosition({0, 1.2f, 0});
        cube->addComponent<eng::BoxCollider>();
        cube->addComponent<eng::Body>();
        cube->addComponent<Counter>();
    });
    open(0);
    step(120);
    EXPECT_EQ(at("Cube")->getComponent<Counter>()->hits, 1);
}

TEST_F(Scenery, RingsTakeThePickedShape) {
    struct Case {
        const char* what;
        int pick;        // stored "player1"; -1 for absent
        int rings;       // objects named "P2" with two children each
        bool childless;  // one more "P2" without children
        std::string logged;
    };
    const Case cases[] = {
        {"no P2 in the scene", 5, 0, false, "0"},
        {"absent pick", -1, 2, false, "2"},
        {"pick 2", 2, 3, true, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenTest t;
        if (c.pick >= 0) t.prefs().setInt("player1", c.pick);
        t.add("level", [&c](eng::Scene& s) {
            auto shapes = s.create("Shapes");
            auto& dress = s.create("SetRing")->addComponent<game::SetRing>();
            for (int i = 0; i < content::art::kRingCount; ++i) {
                auto r = s.create("ring" + std::to_string(i), shapes);
                r->addComponent<eng::MeshFilter>().mesh = content::art::ringMesh(i);
                dress.rings.push_back(r);
            }
            for (int i = 0; i < c.rings; ++i) {
                auto p = s.create("P2");
                for (int k = 0; k < 2; ++k) s.create("c", p)->addComponent<eng::MeshFilter>().mesh = eng::Mesh::cube();
            }
            if (c.childless) s.create("P2");
            auto hidden = s.create("P2");  // inactive objects are not dressed
            s.create("c", hidden)->addComponent<eng::MeshFilter>().mesh = eng::Mesh::cube();
            hidden->setActive(false);
        });
        t.open(0);
        EXPECT_EQ(t.engine.log().infos(), std::vector<std::string>{c.logged});
        EXPECT_TRUE(t.engine.log().errors().empty());
        const std::string expected = "ring-" + std::to_string(std::max(c.pick, 0));
        for (auto& o : t.scene().objects(true)) {
            if (o->name() != "c") continue;
            const bool dressed = o->parent()->activeSelf();
            EXPECT_EQ(o->getComponent<eng::MeshFilter>()->mesh->name, dressed ? expected : "Cube");
        }
    }
}
