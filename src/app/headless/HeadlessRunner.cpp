#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace app {

int runHeadless(const HeadlessOptions& options) {
    eng::EngineConfig config;
    config.seed = options.seed;
    if (!options.dataDir.empty()) config.storeFile = options.dataDir / "progress.json";
    eng::Engine engine(config);
    engine.timeSettings().fixedDeltaTime = options.frameTime;
    // A column of boxes settling on the ground: the engine's frame loop end to end.
    engine.scenes().add("settle", [](eng::Scene& s) {
        auto ground = s.create("ground");
        ground->setLocalPosition({0, -0.5f, 0});
        ground->addComponent<eng::BoxCollider>().size = {10, 1, 10};
        for (int i = 0; i < 5; ++i) {
            auto box = s.create("box" + std::to_string(i));
            box->setLocalPosition({0, 1.0f + 1.5f * i, 0});
            box->addComponent<eng::BoxCollider>();
            box->addComponent<eng::Body>();
        }
    });
    auto wallStart = std::chrono::steady_clock::now();
    engine.start();
    engine.run(options.frames, options.frameTime);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    int launches = engine.prefs().getInt("launches") + 1;
    engine.prefs().setInt("launches", launches);
    auto top = engine.scene().find("box4");
    std::printf("scene %s: %llu frames, %.2f s simulated in %.3f s (%.0fx real time), top box at y=%.2f, launch %d\n",
                engine.scene().name().c_str(), static_cast<unsigned long long>(engine.time().frame),
                engine.time().time, wall, wall > 0 ? engine.time().time / wall : 0.0, top->position().y, launches);
    return engine.errorCount() == 0 ? 0 : 1;
}

}  // namespace app
