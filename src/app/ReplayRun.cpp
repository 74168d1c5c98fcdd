#include "app/ReplayRun.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Game.h"
#include "app/desktop/DesktopRunner.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "content/scenes/BuildList.h"
#include "engine/Engine.h"

namespace app {

namespace {

// The report lines, then whether they are the recorded ones; the exit code.
int report(const app::ReplayPlayer& player, std::ostream& out) {
    for (const auto& line : player.report()) out << line << "\n";
    const std::string difference = player.difference();
    if (difference.empty()) {
        out << "replay of level " << player.replay().level << " matches its recording (" << player.frame()
            << " frames)\n";
        return 0;
    }
    out << "replay of level " << player.replay().level << " does not match its recording: " << difference << "\n";
    return 1;
}

// Hands the replay's frames to the window's loop.
class ReplayDriver : public FrameDriver {
public:
    ReplayDriver(const app::Replay& replay, std::ostream& out) : replay_(replay), out_(out) {}
    void begin(eng::Engine& engine) override {
        player_ = std::make_unique<app::ReplayPlayer>(engine, replay_);
        start_ = std::chrono::steady_clock::now();
    }
    float next() override {
        // At the pace it was played, however fast the window draws.
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(played_)));
        const float dt = player_->beforeFrame();
        played_ += dt;
        return dt;
    }
    void end() override {
        player_->finish();
        code = report(*player_, out_);
        player_.reset();  // before its engine goes
    }

    // Stays -1 until end() has run, which is how runReplay tells a played replay from a window
    // that did not open.
    int code = -1;

private:
    const app::Replay& replay_;
    std::ostream& out_;
    std::unique_ptr<app::ReplayPlayer> player_;
    std::chrono::steady_clock::time_point start_;
    double played_ = 0;
};

}  // namespace

int runReplay(const std::filesystem::path& file, bool window, const std::filesystem::path& contentDir) {
    return runReplay(file, window, std::cout, contentDir);
}

int runReplay(const std::filesystem::path& file, bool window, std::ostream& out,
              const std::filesystem::path& contentDir) {
    app::Replay replay;
    std::string error;
    if (!app::Replay::load(file, replay, error)) {
        out << "towerrider: " << error << "\n";
        return 2;
    }
    if (replay.level > content::kLevelCount) {
        out << "towerrider: replay " << file.string() << " rejected: level " << replay.level
            << " is not in this game\n";
        return 2;
    }
    // No data folder: the replay's store lives in memory only.
    const GameConfig game{{}, 1};
    if (app::ReplayRecorder::levelFileHash(*makeGame(game, contentDir), replay.level) != replay.levelFile)
        out << "warning: level " << replay.level << "'s file has changed since this replay was recorded\n";
    if (window) {
        ReplayDriver driver(replay, out);
        DesktopOptions options;
        options.driver = &driver;
        options.contentDir = contentDir;
        bool noWindow = false;
        runDesktop(game, options, noWindow);
        return noWindow ? 1 : driver.code;
    }
    auto engine = makeGame(game, contentDir);
    app::ReplayPlayer player(*engine, replay);
    while (float dt = player.beforeFrame()) engine->frame(dt);
    player.finish();
    return report(player, out);
}

}  // namespace app
