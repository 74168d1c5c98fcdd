#include "game/level/Loading.h"

#include <charconv>
#include <string>

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "game/StoreKeys.h"
#include "game/services/AdrelleAds.h"
#include "game/services/Authentication.h"

namespace game {

namespace {
constexpr float kLoadingTime = 2.7f;
}

void Loading::onStart() {
    startRoutine(openLevel());
    AdrelleAds::instance->RequestAndLoadRewardedAd();
    AdrelleAds::instance->RequestAndLoadInterstitialAd();
}

std::string Loading::playerLevel(const eng::SceneManager& scenes, const eng::PrefStore& prefs) {
    const std::string next = std::to_string(eng::checkedAdd(prefs.getInt(keys::kCurrentLevel), 1));
    if (scenes.indexOf(next) >= 0) return next;
    // Levels stand as "1", "2", ... without gaps: the last one found is the last level.
    std::string last = next;
    for (int n = 1; scenes.indexOf(std::to_string(n)) >= 0; ++n) last = std::to_string(n);
    return last;
}

int Loading::levelOf(const eng::Scene& scene) {
    const std::string& name = scene.name();
    int n = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc() && end == name.data() + name.size() && n > 0 ? n : 0;
}

eng::Routine Loading::openLevel() {
    co_await eng::wait(kLoadingTime);
    // "current_level" counts finished levels; the player is on the one after them.
    engine().scenes().load(playerLevel(engine().scenes(), prefs()));
    Authentication::reportScreen(prefs(), "Loading");
}

}  // namespace game
