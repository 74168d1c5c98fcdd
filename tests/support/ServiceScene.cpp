#include "support/ServiceScene.h"

#include "content/levels/Settings.h"
#include "game/Statics.h"
#include "game/services/Authentication.h"

namespace testing_support {

void addAnalytics(eng::Scene& scene) { scene.create("Analytics")->addComponent<game::Authentication>(); }

void holdServices(eng::Engine& engine) {
    engine.system<sdk::Analytics>().worker().hold(true);
    engine.system<sdk::Ads>().worker().hold(true);
}

std::vector<std::string> screens(eng::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& c : engine.system<sdk::Analytics>().calls())
        if (c.kind == sdk::Analytics::Call::Kind::Screen) names.push_back(c.name);
    return names;
}

ServiceScene::ServiceScene() {
    game::resetStatics();
    engine.log().capture();
    content::loadSettings(engine);
    // Set after the settings are loaded, so that this value is the one that counts.
    engine.settings().set("adFillRate", "1");
    engine.scenes().add("services", [this](eng::Scene& s) { build(s); });
    engine.scenes().add("elsewhere", [](eng::Scene& s) { s.create("nothing"); });
}

// The statics would otherwise keep components that point at this engine.
ServiceScene::~ServiceScene() { game::resetStatics(); }

void ServiceScene::start(std::function<void(eng::Scene&)> fill) {
    build = std::move(fill);
    engine.start();
    engine.frame(1.0f / 60);
}

void ServiceScene::settle() {
    analytics().worker().drain();
    ads().worker().drain();
    engine.frame(1.0f / 60);
}

}  // namespace testing_support
