#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"

namespace testing_support {

/// Adds the analytics component, as the loading scene has it in the game, so the screen reports
/// of a screen that a test opens on its own find `Authentication::instance`.
void addAnalytics(eng::Scene& scene);
/// Holds both services' threads: nothing arrives from another thread during the test (no log
/// lines, no results) until a test drains them.
void holdServices(eng::Engine& engine);
/// The screen names reported to analytics so far, in order.
std::vector<std::string> screens(eng::Engine& engine);

/// An engine with the game's settings, a scene "services" that the test fills with service
/// components and an empty scene "elsewhere". Ad loads are always filled unless a test changes "adFillRate" before
/// `start`.
struct ServiceScene {
    eng::Engine engine;
    std::function<void(eng::Scene&)> build;

    ServiceScene();
    ~ServiceScene();

    /// Loads the scene and runs one frame (start-up hooks).
    void start(std::function<void(eng::Scene&)> fill);
    /// Finishes all pending work of both SDK layers, then runs one frame (main-thread actions).
    void settle();

    sdk::Analytics& analytics() { return engine.system<sdk::Analytics>(); }
    sdk::Ads& ads() { return engine.system<sdk::Ads>(); }
};

}  // namespace testing_support
