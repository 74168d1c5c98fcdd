#include "app/replay/ReplayPlayer.h"

#include "app/replay/ReplayRecorder.h"
#include "app/replay/RunReport.h"
#include "content/scenes/BuildList.h"
#include "engine/EngineError.h"

namespace app {

ReplayPlayer::ReplayPlayer(eng::Engine& engine, Replay replay) : engine_(&engine), replay_(std::move(replay)) {
    levelIndex_ = engine.scenes().indexOf(content::levelSceneName(replay_.level));
    if (levelIndex_ < 0) throw eng::EngineError("level " + std::to_string(replay_.level) + " is not in this game");
    for (const auto& [key, value] : replay_.store) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            engine.prefs().setInt(key, *i);
        else
            engine.prefs().setString(key, std::get<std::string>(value));
    }
    engine.input().sensitivity = replay_.sensitivity;
    engine.setScreenSize(replay_.screen);
    engine.setFixedDeltaTime(replay_.frameTime);
    engine.addWatcher(*this);
    engine.start(content::kLoadingIndex);
}

ReplayPlayer::~ReplayPlayer() { engine_->removeWatcher(*this); }

bool ReplayPlayer::levelFileChanged() const {
    return ReplayRecorder::levelFileHash(*engine_, replay_.level) != replay_.levelFile;
}

float ReplayPlayer::beforeFrame() {
    if (!booted_) {
        booted_ = true;
        return replay_.frameTime;  // the loading scene starts the services
    }
    if (!requested_) {
        requested_ = true;
        engine_->scenes().load(levelIndex_);
    }
    if (next_ >= replay_.frames.size()) return 0;
    const Replay::Frame& f = replay_.frames[next_++];
    engine_->input().sensitivity = f.sensitivity;
    engine_->input().feed(f.input);
    return f.dt;
}

void ReplayPlayer::finish() {
    if (started_) report_.push_back(RunReport::resultLine(*engine_, next_));
}

std::string ReplayPlayer::difference() const {
    const auto& want = replay_.report;
    for (std::size_t i = 0; i < want.size() && i < report_.size(); ++i)
        if (want[i] != report_[i])
            return "report line " + std::to_string(i + 1) + " differs:\n  recorded: " + want[i] +
                   "\n  replayed: " + report_[i];
    if (want.size() != report_.size())
        return "the recording has " + std::to_string(want.size()) + " report lines, the playback " +
               std::to_string(report_.size());
    return {};
}

void ReplayPlayer::sceneBuilding(eng::Engine& engine, int buildIndex) {
    if (buildIndex != levelIndex_ || started_) return;
    started_ = true;
    engine.random().restore(replay_.random);
    engine.restoreClock(replay_.startTime, replay_.startFrame);
    engine.setTimeScale(1);
    engine.input().restore(replay_.pointer, replay_.held, replay_.captured);
}

void ReplayPlayer::frameEnd(eng::Engine& engine) {
    if (started_ && next_ > 0 && next_ % RunReport::kEvery == 0 && report_.size() < next_ / RunReport::kEvery)
        report_.push_back(RunReport::progressLine(engine, next_));
}

}  // namespace app
