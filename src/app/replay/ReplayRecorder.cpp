#include "app/replay/ReplayRecorder.h"

#include <algorithm>

#include "app/replay/GhostRunner.h"
#include "app/replay/RunReport.h"
#include "content/scenes/LevelScene.h"
#include "engine/DataDir.h"
#include "engine/Hash.h"
#include "engine/SafeFile.h"
#include "engine/Scene.h"

namespace app {

namespace {

// The level number of a scene named by its digits, else 0.
int levelOf(const std::string& name) {
    if (name.empty() || name.size() > 4 || name.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(name);
}

}  // namespace

ReplayRecorder::ReplayRecorder(eng::Engine& engine, std::filesystem::path dataDir)
    : engine_(&engine), dataDir_(std::move(dataDir)) {
    engine.addWatcher(*this);
}

ReplayRecorder::~ReplayRecorder() {
    finish();
    engine_->removeWatcher(*this);
}

void ReplayRecorder::finish() {
    if (current_ && engine_->hasScene()) end(*engine_);
    current_.reset();
}

std::uint64_t ReplayRecorder::levelFileHash(eng::Engine& engine, int level) {
    std::string text, error;
    if (!eng::SafeFile::read(content::LevelScene::file(level, content::LevelScene::folder(engine)),
                             Replay::kMaxFileSize, "level", text, error))
        return 0;
    return eng::fnv1a(text);
}

void ReplayRecorder::sceneEnding(eng::Engine& engine) {
    if (current_) end(engine);
}

void ReplayRecorder::sceneBuilding(eng::Engine& engine, int buildIndex) {
    current_.reset();
    const int level = levelOf(engine.scenes().entries().at(static_cast<std::size_t>(buildIndex)).name);
    if (level == 0) return;
    Replay r;
    r.level = level;
    r.levelFile = levelFileHash(engine, level);
    r.random = engine.random().save();
    r.frameTime = engine.time().fixedDeltaTime;
    r.startTime = engine.time().time;
    r.startFrame = engine.time().frame;
    r.screen = engine.screenSize();
    r.sensitivity = engine.input().sensitivity;
    r.pointer = engine.input().pointerPosition();
    r.held = engine.input().fed().held;
    r.captured = engine.input().pointerCaptured();
    r.store = engine.prefs().values();
    current_ = std::move(r);
}

void ReplayRecorder::frameInput(eng::Engine& engine, float dt) {
    if (current_) current_->frames.push_back({dt, engine.input().fed(), engine.input().sensitivity});
}

void ReplayRecorder::frameEnd(eng::Engine& engine) {
    if (!current_ || current_->frames.size() % RunReport::kEvery != 0) return;
    current_->report.push_back(RunReport::progressLine(engine, current_->frames.size()));
}

void ReplayRecorder::end(eng::Engine& engine) {
    Replay& r = *current_;
    r.report.push_back(RunReport::resultLine(engine, r.frames.size()));
    // A level opened and left without a press (not even the tap to play) keeps the last real run.
    const bool pressed = std::any_of(r.frames.begin(), r.frames.end(),
                                     [](const Replay::Frame& f) { return f.input.held || f.input.actions != 0; });
    if (!dataDir_.empty() && pressed) {
        const auto file = eng::DataDir(dataDir_).replayFile(static_cast<unsigned>(r.level));
        std::string error;
        // A folder that cannot be made has said so in its own line.
        if (eng::DataDir::ensure(file.parent_path(), engine.log())) {
            if (!r.save(file, error))
                engine.log().error("replay of level " + std::to_string(r.level) + " not saved: " + error);
            GhostRunner::offer(dataDir_, r, engine.log());
        }
    }
    last_ = std::move(current_);
    current_.reset();
}

}  // namespace app
