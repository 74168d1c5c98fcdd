#include "app/LevelFileRun.h"

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include "app/headless/Autoplayer.h"
#include "content/levels/LevelCheck.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "engine/Engine.h"
#include "game/StoreKeys.h"

namespace app {

namespace {

constexpr float kFrameTime = 1.0f / 60;

// The autoplayer at the controls of the window, at the clock's pace.
class AutoplayDriver : public FrameDriver {
public:
    AutoplayDriver(const content::Level& level, bool paced, std::function<void(eng::Engine&)> prepare)
        : level_(level), paced_(paced), prepare_(std::move(prepare)) {}
    void begin(eng::Engine& engine) override {
        if (prepare_) prepare_(engine);
        addLevelScene(engine, level_);
        player_ = std::make_unique<Autoplayer>(engine);
        engine.start(content::kLoadingIndex);
        start_ = std::chrono::steady_clock::now();
    }
    float next() override {
        if (paced_)
            std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(played_)));
        player_->beforeFrame();
        played_ += kFrameTime;
        return kFrameTime;
    }
    void end() override { player_.reset(); }

private:
    const content::Level& level_;
    bool paced_;
    std::function<void(eng::Engine&)> prepare_;
    std::unique_ptr<Autoplayer> player_;
    std::chrono::steady_clock::time_point start_;
    double played_ = 0;
};

}  // namespace

std::optional<content::Level> loadLevelFile(const std::filesystem::path& file, std::ostream& errors) {
    content::LevelLoad load = content::LevelLoader::loadFile(file);
    const auto problems = load.ok() ? content::LevelCheck::check(*load.level) : load.errors;
    for (const auto& e : problems) errors << e.text() << "\n";
    if (!problems.empty()) return std::nullopt;
    return load.level;
}

void addLevelScene(eng::Engine& engine, const content::Level& level) {
    const int index = static_cast<int>(engine.scenes().entries().size());
    engine.scenes().add(std::to_string(kLevelFileScene),
                        [&level](eng::Scene& s) { content::LevelScene::build(s, level); });
    engine.prefs().setInt(game::keys::kCurrentLevel, kLevelFileScene - 1);
    // Next after a win asks for the scene after the level, and the finish moved the stored
    // level on to one that is not there: both lead back to the level.
    engine.scenes().onMissing = [&engine, index](const std::string&) {
        engine.prefs().setInt(game::keys::kCurrentLevel, kLevelFileScene - 1);
        engine.scenes().load(index);
    };
}

int runLevelFile(const content::Level& level, DesktopOptions options, bool autoplay) {
    AutoplayDriver driver(level, options.screenshot.empty(), options.prepare);
    if (autoplay)
        options.driver = &driver;
    else
        options.prepare = [&level, prepare = options.prepare](eng::Engine& engine) {
            if (prepare) prepare(engine);
            addLevelScene(engine, level);
        };
    bool noWindow = false;
    return runDesktop({{}, 1}, options, noWindow);
}

}  // namespace app
