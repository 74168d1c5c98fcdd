#pragma once
#include <cstdint>
#include <optional>

#include "app/DailyRecord.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace eng {
class Text;
}

namespace app {

class DailyStores;

/// The daily level in a window: each run that ends (its win or lose panel shows) is kept in the
/// daily record, the level shows the day with its best and the streak, and a running level
/// pauses as the game's daily does (resume, retry, quit, sound, options).
class DailyWatcher : public eng::Engine::Watcher {
public:
    DailyWatcher(std::int64_t day, DailyStores& stores) : day_(day), stores_(stores) {}

    void sceneLoaded(eng::Engine& engine) override;
    void frameEnd(eng::Engine& engine) override;

    /// The running level's run once its win or lose panel shows; none before.
    static std::optional<DailyRecord::Run> endedRun();

private:
    std::int64_t day_;
    DailyStores& stores_;
    DailyRecord::Kept kept_;
    eng::Ref<eng::Text> line_;
};

}  // namespace app
