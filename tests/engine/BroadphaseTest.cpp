// The contact world: static boxes in the grid, movers swept among themselves, world bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// Writes every contact it hears of as "self:event other".
class Contacts : public Behaviour<Contacts> {
public:
    std::vector<std::string>* out = nullptr;

    void onTriggerEnter(SceneObject& o) override { note("enter", o); }
    void onTriggerStay(SceneObject& o) override { note("stay", o); }
    void onTriggerExit(SceneObject& o) override { note("exit", o); }
    void onCollisionEnter(SceneObject& o) override { note("hit", o); }

private:
    void note(const char* what, SceneObject& o) { out->push_back(object().name() + ":" + what + " " + o.name()); }
};

struct World {
    Engine engine;
    std::vector<std::string> events;
    std::function<void(Scene&)> build;

    World() {
        engine.log().capture();
        engine.scenes().add("world", [this](Scene& s) { build(s); });
    }
    void load() {
        engine.start();
        engine.frame(kDt);
    }
    Scene& scene() { return engine.scene(); }
    Ref<SceneObject> box(Scene& s, const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        auto o = s.create(name);
        o->setLocalPosition(at);
        auto& c = o->addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    Ref<SceneObject> mover(Scene& s, const std::string& name, Vec3 at, bool trigger = true) {
        auto o = box(s, name, at, {1, 1, 1}, trigger);
        o->addComponent<Body>().kinematic = true;
        o->addComponent<Contacts>().out = &events;
        return o;
    }
    std::size_t count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), line));
    }
};

}  // namespace

TEST(Broadphase, ABoxOverManyCellsIsReportedOnce) {
    World w;
    Ref<SceneObject> runner;
    w.build = [&](Scene& s) {
        // 30 x 30 units: it sits in dozens of grid cells.
        w.box(s, "pad", {0, 0.5f, 0}, {30, 1, 30}, true);
        runner = w.mover(s, "runner", {-20, 0.5f, 0});
    };
    w.load();
    for (int i = 0; i < 240; ++i) {
        runner->translate({0.25f, 0, 0.05f}, Space::World);
        w.engine.frame(kDt);
    }
    EXPECT_EQ(w.count("runner:enter pad"), 1u);
    EXPECT_EQ(w.count("runner:exit pad"), 1u);
    EXPECT_GT(w.count("runner:stay pad"), 100u);
    auto found = w.scene().physics().overlap({{-15, 0, -15}, {15, 1, 15}});
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](Collider* c) { return c->object().name() == "pad"; }), 1);
}

TEST(Broadphase, HugeAndUnboundedBoxesAreFoundWithoutHanging) {
    World w;
    Ref<SceneObject> cube, runner;
    w.build = [&](Scene& s) {
        w.box(s, "ground", {0, -0.5f, 0}, {100000, 1, 100000});  // far more cells than any box should cover
        w.box(s, "far", {50000, 0.5f, 0}, {2, 1, 2}, true);
        cube = w.box(s, "cube", {3, 4, 3}, {1, 1, 1});
        cube->addComponent<Body>();
        runner = w.mover(s, "runner", {49990, 0.5f, 0});
    };
    w.load();
    w.engine.run(120, kDt);
    EXPECT_NEAR(cube->position().y, 0.5f, 1e-4f);  // landed on the ground
    for (int i = 0; i < 20; ++i) {
        runner->translate({1, 0, 0}, Space::World);
        w.engine.frame(kDt);
    }
    EXPECT_EQ(w.count("runner:enter far"), 1u);
    EXPECT_EQ(w.count("runner:enter ground"), 0u);  // resting on it is no overlap
    EXPECT_EQ(w.count("runner:exit far"), 1u);

    // A query over everything, and one with unbounded or NaN corners, end and stay sound.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(w.scene().physics().overlap({{-inf, -inf, -inf}, {inf, inf, inf}}).size(), 4u);
    EXPECT_EQ(w.scene().physics().overlap({{-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}}).size(), 4u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(w.scene().physics().overlap({{nan, 0, nan}, {nan, 1, nan}}).empty());
    runner->setPosition({inf, 0.5f, nan});
    w.engine.run(3, kDt);
    EXPECT_EQ(w.count("runner:exit ground"), 0u);
    EXPECT_TRUE(w.engine.log().errors().empty());
}

TEST(Broadphase, MoversMeetEachOtherAlongEveryAxis) {
    // Pairs of movers crossing along x, along z, and stacked along y; each meeting is one
    // enter, some stays and one exit, whichever way the movers are spread out.
    struct Case {
        const char* name;
        Vec3 a, b, step;
    };
    for (const Case& c :
         {Case{"x", {-3, 0.5f, 0}, {3, 0.5f, 0}, {0.1f, 0, 0}}, Case{"z", {0, 0.5f, -3}, {0, 0.5f, 3}, {0, 0, 0.1f}},
          Case{"y", {0, -2.5f, 0}, {0, 3.5f, 0}, {0, 0.1f, 0}}}) {
        SCOPED_TRACE(c.name);
        World w;
        Ref<SceneObject> a, b;
        w.build = [&](Scene& s) {
            a = w.mover(s, "a", c.a);
            b = w.mover(s, "b", c.b);
            // Spread on the other axes by far-away movers, so the sweep axis differs per case.
            for (int i = 0; i < 4; ++i) w.mover(s, "idle" + std::to_string(i), c.step * (400.0f * (i + 1)) + c.b);
        };
        w.load();
        for (int i = 0; i < 60; ++i) {
            a->translate(c.step, Space::World);
            b->translate(c.step * -1.0f, Space::World);
            w.engine.frame(kDt);
        }
        EXPECT_EQ(w.count("a:enter b"), 1u);
        EXPECT_EQ(w.count("b:enter a"), 1u);
        EXPECT_EQ(w.count("a:exit b"), 1u);
        EXPECT_EQ(w.count("b:stay a"), w.count("a:stay b"));
        EXPECT_GT(w.count("a:stay b"), 5u);
        EXPECT_EQ(std::count_if(w.events.begin(), w.events.end(),
                                [](auto& e) { return e.find("idle") != std::string::npos; }),
                  0);
    }
}

TEST(Broadphase, SolidMoversTouchingFromAboveCollideOnce) {
    World w;
    Ref<SceneObject> top;
    w.build = [&](Scene& s) {
        w.mover(s, "base", {0, 0.5f, 0}, false);
        top = w.mover(s, "top", {0, 3, 0}, false);
    };
    w.load();
    for (int i = 0; i < 30; ++i) {
        Vec3 p = top->position();
        top->setPosition({p.x, std::max(1.5f, p.y - 0.1f), p.z});
        w.engine.frame(kDt);
    }
    EXPECT_EQ(w.events, (std::vector<std::string>{"base:hit top", "top:hit base"}));
}

TEST(Broadphase, RotatedAndScaledBoxesHaveTightWorldBounds) {
    World w;
    Ref<SceneObject> turned, parent;
    w.build = [&](Scene& s) {
        turned = w.box(s, "turned", {10, 0, 0}, {2, 1, 2});
        turned->setLocalEulerAngles({0, 45, 0});
        parent = s.create("parent");
        parent->setLocalScale({2, 3, 1});
        parent->setLocalEulerAngles({0, 90, 0});
        auto child = w.box(s, "child", {1, 0, 0}, {1, 1, 4});
        child->setParent(parent, false);
    };
    w.load();
    auto bounds = [&](const char* name) { return w.scene().find(name)->getComponent<BoxCollider>()->worldBounds(); };
    Aabb a = bounds("turned");
    const float r = std::sqrt(2.0f);
    EXPECT_NEAR(a.min.x, 10 - r, 1e-5f);
    EXPECT_NEAR(a.max.x, 10 + r, 1e-5f);
    EXPECT_NEAR(a.min.z, -r, 1e-5f);
    EXPECT_NEAR(a.max.z, r, 1e-5f);
    EXPECT_NEAR(a.max.y, 0.5f, 1e-6f);
    // Child at local x 1, scaled (2, 3, 1) and turned a quarter about y: centre at world z -2,
    // its 4-unit length now along x, its width of 1 (scaled by 2) along z.
    Aabb b = bounds("child");
    EXPECT_NEAR(b.min.x, -2, 1e-5f);
    EXPECT_NEAR(b.max.x, 2, 1e-5f);
    EXPECT_NEAR(b.min.z, -3, 1e-5f);
    EXPECT_NEAR(b.max.z, -1, 1e-5f);
    EXPECT_NEAR(b.min.y, -1.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.5f, 1e-5f);
}

TEST(Broadphase, AHandlerMayAddAndDestroyComponentsWhileContactsAreDelivered) {
    // Adds a listener to its own object and destroys the other's components on first contact.
    class Meddler : public Behaviour<Meddler> {
    public:
        std::vector<std::string>* out = nullptr;
        void onTriggerEnter(SceneObject& o) override {
            out->push_back("meddle " + o.name());
            object().addComponent<Contacts>().out = out;
            for (auto& c : o.getComponents<Contacts>()) o.scene().destroyComponent(*c);
        }
    };
    World w;
    Ref<SceneObject> runner;
    w.build = [&](Scene& s) {
        auto gate = w.box(s, "gate", {0, 0.5f, 3}, {4, 1, 1}, true);
        gate->addComponent<Meddler>().out = &w.events;
        runner = w.mover(s, "runner", {0, 0.5f, 0});
    };
    w.load();
    for (int i = 0; i < 60; ++i) {
        runner->translate({0, 0, 0.1f}, Space::World);
        w.engine.frame(kDt);
    }
    EXPECT_EQ(w.count("meddle runner"), 1u);
    EXPECT_EQ(w.count("runner:enter gate"), 0u);  // destroyed before it heard of it
    EXPECT_EQ(w.count("gate:enter runner"), 0u);  // added during this contact: hears only later ones
    EXPECT_GT(w.count("gate:stay runner"), 0u);
    EXPECT_EQ(w.count("gate:exit runner"), 1u);
    EXPECT_TRUE(w.engine.log().errors().empty());
}

TEST(Broadphase, AFallingBoxLandsOnTheHighestTopBelowIt) {
    // Static boxes of several heights share grid cells; the body must land on the highest top
    // below it, and never climb onto the tall pillar beside it or the thin plate above it.
    struct Case {
        const char* name;
        Vec3 start;
        float rest;  // expected centre height
    };
    for (const Case& c :
         {Case{"on the floor", {-1.5f, 5, 0}, 0.5f}, Case{"on the step", {0, 5, 0}, 1.5f},
          Case{"on the thin plate", {1.5f, 5, 0}, 2.51f}, Case{"under the plate", {1.5f, 1.2f, 0}, 0.5f},
          Case{"already resting", {0, 1.5f, 0}, 1.5f}}) {
        SCOPED_TRACE(c.name);
        World w;
        Ref<SceneObject> cube;
        w.build = [&](Scene& s) {
            w.box(s, "floor", {0, -0.5f, 0}, {6, 1, 2});
            w.box(s, "step", {0, 0.5f, 0}, {1, 1, 1});
            w.box(s, "pillar", {0.75f, 3, 0}, {0.4f, 6, 1});  // beside the step, taller than every start
            w.box(s, "plate", {1.5f, 2.005f, 0}, {1, 0.01f, 1});
            cube = w.box(s, "cube", c.start, {1, 1, 1});
            cube->addComponent<Body>();
        };
        w.load();
        w.engine.run(180, kDt);
        EXPECT_NEAR(cube->position().y, c.rest, 1e-4f);
    }
}

TEST(Broadphase, ABodyFallsWithWhicheverColliderItHasNow) {
    // The body falls by its object's first collider: when that one goes, the next one counts;
    // a body that gets its first collider late starts falling then.
    World w;
    Ref<SceneObject> two, late;
    w.build = [&](Scene& s) {
        w.box(s, "floor", {0, -0.5f, 0}, {20, 1, 4});
        w.box(s, "ledge", {1.25f, 2, 0}, {0.5f, 1, 2});  // top at 2.5, under the wide box's end only
        two = s.create("two");
        two->setLocalPosition({0, 4, 0});
        two->addComponent<BoxCollider>().size = {3, 1, 1};  // rests on the ledge
        two->addComponent<BoxCollider>().size = {0.5f, 1, 0.5f};
        two->addComponent<Body>();
        late = s.create("late");
        late->setLocalPosition({6, 4, 0});
        late->addComponent<Body>();
    };
    w.load();
    w.engine.run(120, kDt);
    EXPECT_NEAR(two->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(late->position().y, 4.0f, 1e-4f);                   // nothing to fall with yet
    w.scene().destroyComponent(*two->getComponent<BoxCollider>());  // the narrow one misses the ledge
    late->addComponent<BoxCollider>();
    w.engine.run(120, kDt);
    EXPECT_NEAR(two->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(late->position().y, 0.5f, 1e-4f);
}

TEST(Broadphase, AStackedCubeAmongRestingOnesLandsOnlyOnWhatIsUnderIt) {
    // A row of resting cubes along the track, one with another on top. When its base goes,
    // the top cube drops to the floor beside neighbours whose tops are at its height.
    World w;
    Ref<SceneObject> top, base;
    w.build = [&](Scene& s) {
        w.box(s, "floor", {0, -0.5f, 0}, {4, 1, 200});
        for (int i = 0; i < 60; ++i) {
            auto cube = w.box(s, "cube" + std::to_string(i), {(i % 3) - 1.0f, 0.5f, 1.05f * i - 30}, {1, 1, 1});
            cube->addComponent<Body>();
            if (i == 30) base = cube;
        }
        top = w.box(s, "top", {base->position().x, 1.5f, base->position().z}, {1, 1, 1});
        top->addComponent<Body>();
    };
    w.load();
    w.engine.run(60, kDt);
    EXPECT_NEAR(top->position().y, 1.5f, 1e-4f);
    w.scene().destroy(*base);
    w.engine.run(90, kDt);
    EXPECT_NEAR(top->position().y, 0.5f, 1e-4f);
    for (int i : {29, 31}) EXPECT_NEAR(w.scene().find("cube" + std::to_string(i))->position().y, 0.5f, 1e-4f);
}

TEST(Broadphase, ARestingColumnFallsAgainWhenWhatHoldsItChanges) {
    // Two cubes rest, one on the other, on a pedestal over the floor, long enough to have
    // settled. Whatever then happens to the pedestal (or to a cube) between two frames, the
    // column falls onto what is left under it.
    struct Case {
        const char* name;
        std::function<void(World&, SceneObject& pedestal, SceneObject& upper)> change;
        float lower, upper;  // expected centre heights
        bool rises = false;  // the upper cube goes up before it comes back
    };
    const std::vector<Case> cases{
        {"nothing happens", [](World&, SceneObject&, SceneObject&) {}, 1.5f, 2.5f},
        {"the pedestal is destroyed", [](World& w, SceneObject& p, SceneObject&) { w.scene().destroy(p); }, 0.5f, 1.5f},
        {"its collider is switched off",
         [](World&, SceneObject& p, SceneObject&) { p.getComponent<BoxCollider>()->setEnabled(false); }, 0.5f, 1.5f},
        {"it is made inactive", [](World&, SceneObject& p, SceneObject&) { p.setActive(false); }, 0.5f, 1.5f},
        {"it is lowered",
         [](World&, SceneObject& p, SceneObject&) {
             p.setLocalPosition({0, 0.25f, 0});
         },
         1.25f, 2.25f},
        {"it slides away",
         [](World&, SceneObject& p, SceneObject&) {
             p.setLocalPosition({5, 0.5f, 0});
         },
         0.5f, 1.5f},
        {"the upper cube is lifted",
         [](World&, SceneObject&, SceneObject& u) {
             u.setLocalPosition({0, 4, 0});
         },
         1.5f, 2.5f, true},
        {"the upper cube is set moving up",
         [](World&, SceneObject&, SceneObject& u) { u.getComponent<Body>()->velocityY = 3; }, 1.5f, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Ref<SceneObject> pedestal, lower, upper;
        w.build = [&](Scene& s) {
            w.box(s, "floor", {0, -0.5f, 0}, {20, 1, 20});
            pedestal = w.box(s, "pedestal", {0, 0.5f, 0}, {2, 1, 2});
            lower = w.box(s, "lower", {0, 1.5f, 0}, {1, 1, 1});
            lower->addComponent<Body>();
            upper = w.box(s, "upper", {0, 2.5f, 0}, {1, 1, 1});
            upper->addComponent<Body>();
        };
        w.load();
        w.engine.run(30, kDt);
        ASSERT_NEAR(upper->position().y, 2.5f, 1e-4f);
        c.change(w, *pedestal, *upper);
        float highest = 0;
        for (int i = 0; i < 120; ++i) {
            w.engine.frame(kDt);
            highest = std::max(highest, upper->position().y);
        }
        EXPECT_NEAR(lower->position().y, c.lower, 1e-4f);
        EXPECT_NEAR(upper->position().y, c.upper, 1e-4f);
        EXPECT_EQ(highest > 2.6f, c.rises);
    }
}

TEST(Broadphase, AMoverStandingStillMeetsWhatChangesInTheGridAroundIt) {
    // A trigger and a solid box, both carried by bodies that do not move, among static boxes
    // that are moved, switched off and on, made and destroyed beside them: each change is
    // heard the step it happens, as for a mover that moves.
    World w;
    Ref<SceneObject> coin, ground;
    w.build = [&](Scene& s) {
        w.mover(s, "sensor", {0, 0.5f, 0});
        w.mover(s, "rock", {20, 0.5f, 0}, false);
        coin = w.box(s, "coin", {10, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
        ground = w.box(s, "ground", {30, -0.5f, 0}, {2, 1, 2});
    };
    w.load();
    struct Change {
        const char* name;
        std::function<void()> apply;
        std::vector<std::string> heard;  // in the step right after it
    };
    const std::vector<Change> changes{
        {"coin moved into the sensor",
         [&] {
             coin->setLocalPosition({0.5f, 0.5f, 0});
         },
         {"sensor:enter coin"}},
        {"coin left where it is", [] {}, {"sensor:stay coin"}},
        {"coin switched off", [&] { coin->getComponent<BoxCollider>()->setEnabled(false); }, {"sensor:exit coin"}},
        {"coin switched on", [&] { coin->getComponent<BoxCollider>()->setEnabled(true); }, {"sensor:enter coin"}},
        {"coin moved away",
         [&] {
             coin->setLocalPosition({10, 0.5f, 0});
         },
         {"sensor:exit coin"}},
        {"a pad made under the sensor",
         [&] {
             w.box(w.scene(), "pad", {0, 0, 0}, {3, 0.2f, 3}, true);
         },
         {"sensor:enter pad"}},
        {"ground slid under the rock",
         [&] {
             ground->setLocalPosition({20, -0.5f, 0});
         },
         {"rock:hit ground"}},
        {"ground slid away",
         [&] {
             ground->setLocalPosition({30, -0.5f, 0});
         },
         {}},
        {"ground slid back",
         [&] {
             ground->setLocalPosition({20, -0.5f, 0});
         },
         {"rock:hit ground"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        w.engine.run(3, kDt);  // long enough standing still for anything kept between steps
        w.events.clear();
        c.apply();
        w.engine.frame(kDt);
        std::vector<std::string> heard;
        for (const std::string& e : w.events) {
            // Stays are the point of one change only; the pad is heard of by the sensor all along.
            const bool stay = e.find(":stay") != std::string::npos;
            if (!stay || c.heard == std::vector<std::string>{"sensor:stay coin"}) heard.push_back(e);
        }
        std::sort(heard.begin(), heard.end());
        EXPECT_EQ(heard, c.heard);
    }
}
