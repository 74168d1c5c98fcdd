// The browser build's entry point. Before it runs, storage.js has mounted the player's data
// folder on IndexedDB and read it in; the content and the font are in the page's file system.
// The frames follow the browser's animation frames; the game lives as long as the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Game.h"
#include "app/desktop/UrlOpener.h"
#include "app/headless/Autoplayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/web/WebFrontEnd.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/run/CharactereController.h"

namespace {

// storage.js mounts /data. The autoplayer plays on a folder of its own, as on the desktop: a
// look at it must never play on (and overwrite) the player's progress.
constexpr const char* kDataDir = "/data/towerrider";
constexpr const char* kAutoplayDataDir = "/data/autoplay";
constexpr const char* kContentDir = "/content";

struct WebGame {
    std::unique_ptr<eng::Engine> engine;
    std::optional<app::ReplayRecorder> recorder;
    std::unique_ptr<app::WebFrontEnd> front;
    std::optional<app::Autoplayer> autoplayer;
    double last = 0;
};

// A page cannot close its own tab: the game stops and the page says so.
EM_JS(void, showEnded, (), {
    const note = document.getElementById('ended');
    if (note) note.hidden = false;
});

EM_JS(void, openPage, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

EM_BOOL frame(double now, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    // Real frame time, clamped: a tab that comes back after a while must not throw the runner
    // through a wall in one step.
    const float dt =
        game.last == 0 ? 1.0f / 60 : std::clamp(static_cast<float>((now - game.last) / 1000), 1.0f / 1000, 1.0f / 20);
    // For the page's benchmark: when the first frame was drawn, in the page's time.
    if (game.last == 0) EM_ASM({ Module.firstFrameAt = performance.now(); });
    game.last = now;
    game.front->beforeFrame();
    if (game.autoplayer) game.autoplayer->beforeFrame();
    game.engine->frame(dt);
    if (!game.engine->quitRequested()) return EM_TRUE;
    showEnded();
    return EM_FALSE;
}

}  // namespace

// For the page's tests: the run state (0 playing, 1 stopped, -1 no runner), the runner's
// position across the track, and the texts and the ad banner on the screen (JSON texts the
// caller frees).
extern "C" EMSCRIPTEN_KEEPALIVE int tr_run_state() {
    using game::CharactereController;
    return CharactereController::instance ? static_cast<int>(CharactereController::state) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE float tr_runner_x() {
    using game::CharactereController;
    return CharactereController::instance ? CharactereController::instance->object().position().x : 0.0f;
}

extern "C" EMSCRIPTEN_KEEPALIVE char* tr_screen_texts(void* game) {
    return strdup(static_cast<WebGame*>(game)->front->drawnTexts().c_str());
}

extern "C" EMSCRIPTEN_KEEPALIVE char* tr_screen_banner(void* game) {
    return strdup(static_cast<WebGame*>(game)->front->drawnBanner().c_str());
}

int main(int argc, char** argv) {
    // The page passes "--autoplay" (index.html?autoplay) to let the autoplayer play.
    const bool autoplay =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return std::string_view(a) == "--autoplay"; });
    // Every engine of the page finds the content there, the one that checks the day's level too.
    setenv("TOWERRIDER_CONTENT_DIR", kContentDir, 1);
    auto* game = new WebGame;  // the page's whole life; the browser frees it with the page
    const char* dataDir = autoplay ? kAutoplayDataDir : kDataDir;
    game->engine = app::makeGame({dataDir, 1}, kContentDir);
    // The store and developer pages open in a new tab: the web pages the settings name, as on
    // the desktop.
    eng::Engine& engine = *game->engine;
    engine.platform().openUrl = [&engine](const std::string& url) {
        const bool web = url.starts_with("https://") || url.starts_with("http://");
        const bool named = std::any_of(
            std::begin(app::UrlOpener::kAddressKeys), std::end(app::UrlOpener::kAddressKeys),
            [&](const char* key) { return engine.settings().has(key) && engine.settings().get(key) == url; });
        if (web && named)
            openPage(url.c_str());
        else
            engine.log().error("address not opened: \"" + url + "\" is not a web page of the game's settings");
    };
    game->front = std::make_unique<app::WebFrontEnd>(*game->engine, "#canvas");
    game->recorder.emplace(*game->engine, dataDir);  // every level run is kept as its replay
    if (autoplay) {
        game->autoplayer.emplace(*game->engine);
        game->front->setWatchOnly(true);
    }
    game->engine->start();
    EM_ASM({ Module.game = $0; }, game);
    emscripten_request_animation_frame_loop(&frame, game);
    return 0;
}
