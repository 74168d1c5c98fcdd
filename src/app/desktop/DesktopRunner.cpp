#include "app/desktop/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/desktop/EditorLauncher.h"
#include "app/desktop/FrameLimiter.h"
#include "app/desktop/FrontEnd.h"
#include "app/desktop/UrlOpener.h"
#include "app/replay/GhostRunner.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "game/ui/UserSettings.h"

namespace app {

int runDesktop(const GameConfig& game, const DesktopOptions& options, bool& noWindow) {
    noWindow = false;
    const bool fixedStep = !options.screenshot.empty();
    // One game per data folder: a second one would save over the first one's progress.
    eng::FolderLock lock;
    if (std::string error; !game.dataDir.empty() && !lockDataDir(game.dataDir, lock, error)) {
        std::fprintf(stderr, "towerrider: %s\n", error.c_str());
        // Said on the screen too, unless the run is a scripted one (a picture, a frame count).
        if (!fixedStep && options.frames == 0)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tower Rider", error.c_str(), nullptr);
        return 1;
    }
    auto engine = makeGame(game, options.contentDir);
    // A picture is taken the same way on every machine: the player's settings stay out of it.
    const game::UserSettings::Values& settings = engine->system<game::UserSettings>().values();
    WindowOptions wo = options.window;
    float sensitivity = options.sensitivity;
    if (!fixedStep) {
        if (options.sizeFromSettings) {
            // The window as the player left it, on a display that is still there.
            wo.width = settings.width, wo.height = settings.height;
            wo.fit = true;
            wo.maximised = settings.maximised;
            if (settings.placed) wo.place = WindowFit::Point{settings.x, settings.y};
        }
        if (options.fullscreenFromSettings) wo.fullscreen = settings.fullscreen;
        if (options.sensitivityFromSettings) sensitivity = settings.sensitivity;
        wo.vsync = settings.vsync;
    }
    if (fixedStep) wo.vsync = false;
    std::string why;
    auto window = Window::open(wo, why);
    if (!window) {
        std::fprintf(stderr, "towerrider: cannot open a window: %s (--headless plays without one)\n", why.c_str());
        noWindow = true;
        return 1;
    }
    UrlOpener::install(*engine);
    // The level list's EDIT opens the editor beside a game the player plays.
    if (!options.driver && !game.dataDir.empty()) EditorLauncher::install(*engine, game.dataDir, options.contentDir);
    FrontEnd front(*window, *engine, options.sound && !fixedStep);
    front.setSensitivity(sensitivity);
    front.setDataDir(game.dataDir);
    front.setWatchOnly(options.driver != nullptr);
    front.setRemembersWindow(!fixedStep && options.sizeFromSettings && !options.driver);
    // Every level run the player plays is kept as the level's last replay.
    std::optional<app::ReplayRecorder> recorder;
    if (!fixedStep && !options.driver) recorder.emplace(*engine, game.dataDir);
    // And levels already won have the ghost of their best run beside the player.
    std::optional<app::GhostRunner> ghosts;
    if (!options.driver) ghosts.emplace(*engine, game.dataDir);
    if (options.driver) {
        options.driver->begin(*engine);
    } else {
        if (options.prepare) options.prepare(*engine);
        engine->start();
    }

    constexpr float kFixed = 1.0f / 60.0f;
    const int frames = fixedStep ? std::max(options.frames, 1) : options.frames;
    Uint64 last = SDL_GetPerformanceCounter(), statsSince = last;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int done = 0, statsFrames = 0;
    FrameLimiter pacing(window->refreshRate());
    while (front.pollEvents()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Real frame time, clamped: a stall (a dragged window, a slow disk) must not throw the
        // runner through a wall in one step.
        float dt = fixedStep ? kFixed : std::clamp(static_cast<float>((now - last) / freq), 1.0f / 1000, 1.0f / 20);
        if (options.driver && (dt = options.driver->next()) == 0) break;
        last = now;
        engine->frame(dt);
        ++done;
        if (fixedStep && done >= frames) {
            if (std::string error; !front.capture().writePng(options.screenshot, error)) {
                std::fprintf(stderr, "towerrider: cannot write %s: %s\n", options.screenshot.c_str(), error.c_str());
                return 1;
            }
            break;
        }
        window->swap();
        if (!fixedStep) {
            // Without vsync doing its work the loop would spin at hundreds of frames a second.
            const double after = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
            const double wait = pacing.wait(after, window->vsyncAsked(), window->hidden() || engine->paused());
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            pacing.woke(static_cast<double>(SDL_GetPerformanceCounter()) / freq);
        }
        if (options.showFps && ++statsFrames && (now - statsSince) / freq >= 1.0) {
            std::fprintf(stderr, "%.1f fps, %d scene + %d overlay draw calls, %d boxes and meshes, %d samples\n",
                         statsFrames / ((now - statsSince) / freq), front.sceneStats().drawCalls,
                         front.overlayDrawCalls(), front.sceneStats().instances, front.sceneStats().samples);
            statsSince = now;
            statsFrames = 0;
        }
        if (frames > 0 && done >= frames) break;
    }
    if (options.driver) options.driver->end();
    return 0;
}

}  // namespace app
