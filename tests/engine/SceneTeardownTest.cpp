// Replacing a scene destroys everything in it; handlers that run meanwhile see a sound scene.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

// On its destruction, notes which of the named objects the scene still finds.
class Witness : public Behaviour<Witness> {
public:
    std::vector<std::string>* out = nullptr;
    void onDestroy() override {
        std::string seen = object().name() + " sees";
        for (const char* name : {"a", "b", "c"})
            if (scene().find(name)) seen += std::string(" ") + name;
        out->push_back(seen + " of " + std::to_string(scene().objects().size()));
    }
};

}  // namespace

TEST(SceneTeardown, HandlersSeeOnlyWhatIsNotYetDestroyed) {
    Engine engine;
    std::vector<std::string> seen;
    engine.scenes().add("three", [&](Scene& s) {
        for (const char* name : {"a", "b", "c"}) s.create(name)->addComponent<Witness>().out = &seen;
        s.create("c-child", s.find("c"));
    });
    engine.scenes().add("empty", [](Scene&) {});
    engine.start();
    engine.frame(0.01f);
    engine.scenes().load("empty");
    engine.frame(0.01f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a sees b c of 3", "b sees c of 2", "c sees of 0"}));
}

TEST(SceneTeardown, ALargeSceneIsDestroyedWhole) {
    // Many roots, each destroyed as the scene goes; handlers still run once each.
    Engine engine;
    int destroyed = 0;
    class Counter : public Behaviour<Counter> {
    public:
        int* count = nullptr;
        void onDestroy() override { ++*count; }
    };
    engine.scenes().add("many", [&](Scene& s) {
        for (int i = 0; i < 20000; ++i) s.create("o")->addComponent<Counter>().count = &destroyed;
    });
    engine.scenes().add("empty", [](Scene&) {});
    engine.start();
    engine.frame(0.01f);
    engine.scenes().load("empty");
    engine.frame(0.01f);
    EXPECT_EQ(destroyed, 20000);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}
