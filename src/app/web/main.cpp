// The browser build's entry point. Before it runs, storage.js has mounted the player's data
// folder on IndexedDB and read it in; the content and the font are in the page's file system.
// The frames follow the browser's animation frames; the game lives as long as the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Game.h"
#include "app/headless/Autoplayer.h"
#include "app/web/WebFrontEnd.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/run/CharactereController.h"

namespace {

constexpr const char* kDataDir = "/data/towerrider";  // storage.js mounts /data
constexpr const char* kContentDir = "/content";

struct WebGame {
    std::unique_ptr<eng::Engine> engine;
    std::optional<app::ReplayRecorder> recorder;
    std::unique_ptr<app::WebFrontEnd> front;
    std::optional<app::Autoplayer> autoplayer;
    double last = 0;
};

EM_BOOL frame(double now, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    // Real frame time, clamped: a tab that comes back after a while must not throw the runner
    // through a wall in one step.
    const float dt = game.last == 0 ? 1.0f / 60 : std::clamp(static_cast<float>((now - game.last) / 1000), 1.0f / 1000, 1.0f / 20);
    game.last = now;
    game.front->beforeFrame();
    if (game.autoplayer) game.autoplayer->beforeFrame();
    game.engine->frame(dt);
    return EM_TRUE;
}

}  // namespace

// For the page's tests: the run state (0 playing, 1 stopped, -1 no runner) and the runner's
// position across the track.
extern "C" EMSCRIPTEN_KEEPALIVE int tr_run_state() {
    using game::CharactereController;
    return CharactereController::instance ? static_cast<int>(CharactereController::state) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE float tr_runner_x() {
    using game::CharactereController;
    return CharactereController::instance ? CharactereController::instance->object().position().x : 0.0f;
}

int main(int argc, char** argv) {
    // The page passes "--autoplay" (index.html?autoplay) to let the autoplayer play.
    const bool autoplay = std::any_of(argv + 1, argv + argc, [](const char* a) { return std::string_view(a) == "--autoplay"; });
    auto* game = new WebGame;  // the page's whole life; the browser frees it with the page
    game->engine = app::makeGame({kDataDir, 1}, kContentDir);
    game->front = std::make_unique<app::WebFrontEnd>(*game->engine, "#canvas");
    game->recorder.emplace(*game->engine, kDataDir);
    if (autoplay) {
        game->autoplayer.emplace(*game->engine);
        game->front->setWatchOnly(true);
    }
    game->engine->start();
    emscripten_request_animation_frame_loop(&frame, game);
    return 0;
}
