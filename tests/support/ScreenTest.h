#pragma once
// A game engine with a small build list, driven frame by frame, for tests of screens and panels.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "support/ServiceScene.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

class ScreenTest {
public:
    explicit ScreenTest(eng::EngineConfig config = {}) : engine(config) {
        game::resetStatics();
        engine.log().capture();
        holdServices(engine);
    }

    /// Adds a scene to the build list (its build index is its position). Each scene also starts
    /// the analytics component, which the game has running from its loading scene on.
    void add(std::string name, std::function<void(eng::Scene&)> build) {
        engine.scenes().add(std::move(name), [build = std::move(build)](eng::Scene& s) {
            addAnalytics(s);
            build(s);
        });
    }
    /// Adds an empty scene (a stand-in for a level) under each name.
    void addEmpty(std::initializer_list<const char*> names) {
        for (const char* n : names) add(n, [](eng::Scene& s) { s.create("empty"); });
    }
    /// Loads build index `index` and runs its first frame (creation and start-up hooks).
    void open(int index) {
        engine.start(index);
        engine.frame(kFrame);
    }
    void step(int frames = 1) { engine.run(frames, kFrame); }

    eng::Scene& scene() { return engine.scene(); }
    eng::PrefStore& prefs() { return engine.prefs(); }

    /// The object at a path of names from a root object, e.g. "Canvas/Textures/3"; shown or hidden.
    eng::Ref<eng::SceneObject> at(const std::string& path) {
        std::stringstream ss(path);
        std::string part;
        std::getline(ss, part, '/');
        eng::Ref<eng::SceneObject> o;
        for (auto& root : scene().objects(true))
            if (!root->parentPtr() && root->name() == part) {
                o = root;
                break;
            }
        while (o && std::getline(ss, part, '/')) o = o->findChild(part);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o;
    }
    /// Presses the button at `path` as a player would (nothing happens while it is hidden).
    void click(const std::string& path) { at(path)->getComponent<eng::Button>()->click(); }
    bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }

    eng::Engine engine;
};

}  // namespace testing_support
