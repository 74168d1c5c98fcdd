#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/DailyChallenge.h"
#include "app/DailyRecord.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/Ref.h"

namespace eng {
class Text;
}

namespace app {

/// The daily challenge inside the game, kept by the engine as a system. The start screen's
/// DAILY button opens the "Daily" scene: the day's level (made once a day, behind a loading
/// screen, as the check plays it through) on a store kept aside, so the campaign's level and
/// best results stay as they were. Each run that ends is kept in the daily record; the day's
/// first win's coins reach the campaign's balance once (and so do coins that run gains on its
/// win screen after it was kept). Every button of its win and lose screens, and the pause
/// panel's home, leads back to the player's campaign level.
class DailyGame : public eng::Engine::System, public eng::Engine::Watcher {
public:
    explicit DailyGame(eng::Engine& engine);

    /// Keeps the record in `dataDir`'s daily.json (empty: in memory) and opens the door.
    void open(const std::filesystem::path& dataDir);
    /// The day the daily is of (today in UTC unless a test fixes it).
    std::function<std::int64_t()> day = [] { return DailyChallenge::today(); };

    void tick(float) override {}
    void sceneBuilding(eng::Engine& engine, int buildIndex) override;
    void frameEnd(eng::Engine& engine) override;

private:
    void build(eng::Scene& scene);
    void leadHome(eng::Scene& scene);

    eng::Engine& engine_;
    eng::PrefStore record_;
    std::optional<std::int64_t> madeDay_;
    std::optional<DailyChallenge::Daily> daily_;
    eng::Ref<eng::Text> line_;
    DailyRecord::Kept kept_;
    bool making_ = false, playing_ = false;
};

}  // namespace app
