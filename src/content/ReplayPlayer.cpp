#include "content/ReplayPlayer.h"

#include "content/BuildList.h"
#include "content/ReplayRecorder.h"
#include "content/RunReport.h"
#include "engine/Button.h"
#include "engine/EngineError.h"
#include "engine/Scene.h"

namespace content {

ReplayPlayer::ReplayPlayer(eng::Engine& engine, Replay replay) : engine_(&engine), replay_(std::move(replay)) {
    // Looked up before the engine is changed in any way, so a missing level throws with the store
    // and settings untouched.
    levelIndex_ = engine.scenes().indexOf(levelSceneName(replay_.level));
    if (levelIndex_ < 0) throw eng::EngineError("level " + std::to_string(replay_.level) + " is not in this game");
    for (const auto& [key, value] : replay_.store) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            engine.prefs().setInt(key, *i);
        else
            engine.prefs().setString(key, std::get<std::string>(value));
    }
    engine.input().sensitivity = replay_.sensitivity;
    engine.setScreenSize(replay_.screen);
    engine.timeSettings().fixedDeltaTime = replay_.frameTime;
    engine.addWatcher(*this);
    engine.start(kLoadingIndex);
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
    // A click carries the count of frames recorded before it: one marked 3 is made after three
    // frames and before frames[3] is set up.
    for (; nextClick_ < replay_.clicks.size() && replay_.clicks[nextClick_].frame <= next_; ++nextClick_)
        click(replay_.clicks[nextClick_].path);
    const Replay::Frame& f = replay_.frames[next_++];
    engine_->input().setPointer(f.pointer, f.held);
    return f.dt;
}

void ReplayPlayer::finish() {
    for (; nextClick_ < replay_.clicks.size(); ++nextClick_) click(replay_.clicks[nextClick_].path);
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
    // Only the first build of the level restores the state; a later build of the same scene leaves
    // the running clock alone.
    if (buildIndex != levelIndex_ || started_) return;
    started_ = true;
    engine.random().restore(replay_.random);
    engine.timeSettings().time = replay_.startTime;
    engine.timeSettings().frame = replay_.startFrame;
    engine.setTimeScale(1);
    engine.input().restore(replay_.pointer, replay_.held);
}

void ReplayPlayer::frameEnd(eng::Engine& engine) {
    // next_ already counts the frame now ending. The size test prevents a second line for the same
    // count: at twice kEvery with one line held, 1 < 2 adds one.
    if (started_ && next_ > 0 && next_ % RunReport::kEvery == 0 && report_.size() < next_ / RunReport::kEvery)
        report_.push_back(RunReport::progressLine(engine, next_));
}

void ReplayPlayer::click(const std::string& path) {
    for (const auto& button : engine_->scene().findComponents<eng::Button>(true))
        if (ReplayRecorder::pathOf(button->object()) == path) {
            button->click();
            return;
        }
    engine_->log().error("replay: no button " + path + " in scene \"" + engine_->scene().name() + "\"");
}

}  // namespace content
