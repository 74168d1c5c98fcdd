// A first look at the engine: a tiny scene run through the real frame loop.
#include <gtest/gtest.h>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

// Records the hooks it gets, so tests can compare sequences.
class Recorder : public Behaviour<Recorder> {
public:
    // Must be set before the first hook runs, because note() writes through it without a null
    // check. Fixture::recorder() fills it in only after addComponent() returns, so these tests
    // also depend on onCreate coming later than that.
    std::vector<std::string>* out = nullptr;
    std::string label;

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onTriggerEnter(SceneObject& o) override { note("enter " + o.name()); }
    void onTriggerStay(SceneObject& o) override { note("stay " + o.name()); }
    void onTriggerExit(SceneObject& o) override { note("exit " + o.name()); }
    void onCollisionEnter(SceneObject& o) override { note("hit " + o.name()); }
    void onDestroy() override { note("destroy"); }

    void ping() { note("ping"); }
    // Runs up to the first co_await inside startRoutine() itself, so r0 carries the number of the
    // frame already finished. Each later note shows the frame in which that wait ended.
    Routine steps() {
        note("r0");
        co_await wait(0.05f);
        note("r1");
        co_await nextFrame();
        note("r2");
        co_await endOfFrame();
        note("r3");
    }
    // The names invoke() and startRoutine() are given in the tests are the ones registered here,
    // so renaming one means changing both places.
    const Operations& operations() const override {
        static const Operations ops = Operations().add("ping", &Recorder::ping).add("steps", &Recorder::steps);
        return ops;
    }

private:
    // Entries look like "a:start@1": label, hook, then the frame counter at that moment. Whole
    // sequences can therefore be compared as plain strings.
    void note(const std::string& what) { out->push_back(label + ":" + what + "@" + std::to_string(time().frame)); }
};

struct Fixture {
    std::vector<std::string> log;  // outlives the engine: destruction hooks still write to it
    // Called when "main" is built, so a test has to assign it before engine.start(); calling an
    // empty std::function throws.
    std::function<void(Scene&)> build;
    Engine engine;

    Fixture() {
        engine.log().capture();
        // Captures this, so the fixture has to stay at one address for as long as the engine may
        // load "main".
        engine.scenes().add("main", [this](Scene& s) { build(s); });
        engine.scenes().add("other", [](Scene& s) { s.create("empty"); });
    }
    Recorder& recorder(Scene& s, const std::string& label, Ref<SceneObject> parent = {}) {
        auto o = s.create(label, parent);
        auto& r = o->addComponent<Recorder>();
        r.out = &log;
        r.label = label;
        return r;
    }
};

}  // namespace

TEST(FrameLoop, HooksRunInOrderAndOnlyWhileActive) {
    Fixture f;
    f.build = [&](Scene& s) {
        f.recorder(s, "a");
        auto& b = f.recorder(s, "b");
        // Switched off while the scene is still being built, so b gets no hook, not even onCreate.
        b.object().setActive(false);
    };
    f.engine.start();
    f.engine.run(2, 1.0f / 60);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:create@0", "a:start@1", "a:frame@1", "a:after@1", "a:frame@2",
                                               "a:after@2"}));
    f.log.clear();
    f.engine.scene().find("a")->setActive(false);
    // find() sees active objects only, so the hidden b has to be picked out of the full list,
    // which the argument true asks for.
    auto hidden = f.engine.scene().objects(true);
    for (auto& o : hidden)
        if (o->name() == "b") o->setActive(true);
    f.engine.frame(1.0f / 60);
    // Activating b creates it on the spot, while the counter still reads 2; its start waits for
    // frame 3. Nothing comes from a, which was switched off before that frame.
    EXPECT_EQ(f.log, (std::vector<std::string>{"b:create@2", "b:start@3", "b:frame@3", "b:after@3"}));
}

TEST(FrameLoop, TimedCallsAndRoutinesFireOnTheRightFrame) {
    Fixture f;
    Recorder* r = nullptr;
    f.build = [&](Scene& s) { r = &f.recorder(s, "a"); };
    f.engine.start();
    f.engine.frame(0.01f);  // frame 1: start
    f.log.clear();
    // Both calls are made at game time 0.01, after frame 1, and their delays count from there.
    r->invoke("ping", 0.03f);
    r->startRoutine("steps");
    f.engine.run(8, 0.01f);
    std::vector<std::string> seen;
    for (auto& l : f.log)
        if (l.find(":frame") == std::string::npos && l.find(":after") == std::string::npos) seen.push_back(l);
    // With steps of 0.01, ping is due at 0.01 + 0.03 = 0.04, frame 4. The routine's wait ends at
    // 0.01 + 0.05 = 0.06, frame 6. nextFrame() then moves it to frame 7, and endOfFrame() resumes
    // late in that same frame, so r2 and r3 share a number.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:r0@1", "a:ping@4", "a:r1@6", "a:r2@7", "a:r3@7"}));
}

TEST(FrameLoop, AnErrorEndsOnlyThatCall) {
    struct Faulty : Behaviour<Faulty> {
        int* count = nullptr;
        void onFrame() override {
            // Counted before the throw, so the total shows how often the hook was entered, not how
            // often it finished.
            ++*count;
            throw IndexOutOfRange(5, 2);
        }
    };
    Fixture f;
    int faults = 0;
    f.build = [&](Scene& s) {
        s.create("bad")->addComponent<Faulty>().count = &faults;
        f.recorder(s, "good");
    };
    f.engine.start();
    f.engine.run(3, 0.01f);
    // Three frames give three faults: a throwing hook is called again on the next frame, and
    // "good" still gets its own hook in frame 3.
    EXPECT_EQ(faults, 3);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "good:frame@3"), 1);
    ASSERT_EQ(f.engine.log().errors().size(), 3u);
    EXPECT_NE(f.engine.log().errors()[0].find("IndexOutOfRange"), std::string::npos);
    EXPECT_NE(f.engine.log().errors()[0].find("onFrame on \"bad\""), std::string::npos);
}

TEST(FrameLoop, HandlesReadEmptyOnceDestroyedAndAfterASceneLoad) {
    Fixture f;
    Ref<Recorder> kept;
    Ref<SceneObject> delayed;
    f.build = [&](Scene& s) {
        kept = f.recorder(s, "a").self();
        delayed = f.recorder(s, "b").objectRef();
    };
    f.engine.start();
    f.engine.frame(0.1f);
    // Asked for at time 0.1, so the object is due to go at 0.35. Two more frames reach 0.3 and the
    // handle still holds; the third reaches 0.4 and it reads empty.
    f.engine.scene().destroy(*delayed, 0.25f);
    f.engine.run(2, 0.1f);
    EXPECT_TRUE(delayed);
    f.engine.frame(0.1f);
    EXPECT_FALSE(delayed);
    EXPECT_TRUE(kept);
    f.engine.scenes().load("other");
    f.engine.scenes().load("main");
    f.engine.scenes().load("other");  // the last request of the frame wins
    EXPECT_TRUE(kept);                // nothing changes before the next frame
    f.engine.frame(0.1f);
    EXPECT_FALSE(kept);
    EXPECT_EQ(f.engine.scene().name(), "other");
    // Using an empty handle throws a typed error instead of reading memory of the destroyed
    // component.
    EXPECT_THROW(kept->label, NullReference);
    f.engine.scenes().load("missing");
    f.engine.frame(0.1f);
    // An unknown name leaves the current scene in place and only logs an error.
    EXPECT_EQ(f.engine.scene().name(), "other");
    EXPECT_EQ(f.engine.log().errors().back(), "scene request ignored: no scene named \"missing\" in the build list");
}

TEST(FrameLoop, TriggerEnterStayExitAndACollumnSettling) {
    Fixture f;
    Ref<SceneObject> mover, top;
    f.build = [&](Scene& s) {
        auto floor = s.create("floor");
        // Centre at -0.5 and height 1 put the top of the floor at y = 0, so a box of height 1
        // rests with its centre at 0.5.
        floor->setLocalPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>().size = {10, 1, 100};
        auto gate = s.create("gate");
        // The gate is 1 deep and centred on z = 5, so it covers z from 4.5 to 5.5, right in the
        // runner's path.
        gate->setLocalPosition({0, 0.5f, 5});
        auto& g = gate->addComponent<BoxCollider>();
        g.isTrigger = true;
        g.size = {4, 1, 1};
        mover = f.recorder(s, "runner").objectRef();
        mover->addComponent<Body>().kinematic = true;
        mover->addComponent<BoxCollider>().isTrigger = true;
        mover->setLocalPosition({0, 0.5f, 0});
        // A two-box column beside the runner.
        for (int i = 0; i < 2; ++i) {
            auto box = f.recorder(s, "box" + std::to_string(i)).objectRef();
            box->setLocalPosition({3, 0.5f + i, 0});
            box->addComponent<BoxCollider>();
            box->addComponent<Body>();
            // Overwritten on each pass, so it ends up holding box1, the upper one.
            top = box;
        }
    };
    f.engine.start();
    f.engine.frame(1.0f / 60);
    // 120 steps of 0.1 carry the runner from z = 0 to z = 12, well past the gate, so enter, stay
    // and exit all have time to occur.
    for (int i = 0; i < 60 * 2; ++i) {
        mover->translate({0, 0, 0.1f});
        f.engine.frame(1.0f / 60);
    }
    // rfind with position 0 tests for a prefix, which leaves the frame number after "@" out of the
    // comparison.
    EXPECT_TRUE(std::any_of(f.log.begin(), f.log.end(), [](auto& l) { return l.rfind("runner:enter gate", 0) == 0; }));
    EXPECT_TRUE(std::any_of(f.log.begin(), f.log.end(), [](auto& l) { return l.rfind("runner:stay gate", 0) == 0; }));
    EXPECT_TRUE(std::any_of(f.log.begin(), f.log.end(), [](auto& l) { return l.rfind("runner:exit gate", 0) == 0; }));
    // After two seconds under physics the column must not have sunk or drifted: 0.5 for the lower
    // box plus 1 for its height gives 1.5.
    EXPECT_NEAR(top->position().y, 1.5f, 1e-4f);
    // Remove the bottom box: the top one falls and rests on the floor.
    f.engine.scene().destroy(*f.engine.scene().find("box0"));
    // One second is enough for the box to drop one unit and come to rest.
    f.engine.run(60, 1.0f / 60);
    EXPECT_NEAR(top->position().y, 0.5f, 1e-4f);
}

TEST(FrameLoop, FindingASystemNeverMakesOne) {
    struct Ticker : Engine::System {
        explicit Ticker(Engine&) {}
        void tick(float) override { ++ticks; }
        int ticks = 0;
    };
    Engine engine;
    EXPECT_EQ(engine.findSystem<Ticker>(), nullptr);
    // Asked a second time because a lookup that quietly created the system would still have
    // returned null the first time.
    EXPECT_EQ(engine.findSystem<Ticker>(), nullptr);
    Ticker& t = engine.system<Ticker>();
    EXPECT_EQ(engine.findSystem<Ticker>(), &t);
    engine.scenes().add("one", [](Scene& s) { s.create("o"); });
    engine.start();
    engine.frame(1.0f / 60);
    // The system was made before start(), yet it has one tick after one frame, so start() itself
    // does not tick.
    EXPECT_EQ(t.ticks, 1);
}
