#pragma once
#include <functional>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"

namespace testing_support {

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
