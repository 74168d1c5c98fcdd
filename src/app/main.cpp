// The command line of the game: a window when there is a display, headless otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ReplayRun.h"
#include "app/desktop/DesktopRunner.h"
#include "app/headless/HeadlessRunner.h"

namespace {

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

app::HeadlessOptions headlessOptions(const app::CommandLine& cl) {
    app::HeadlessOptions options;
    // The autoplayer plays on a store of its own unless a folder is named on purpose: a test
    // run must never play on (and overwrite) the player's progress.
    if (cl.has("--data-dir")) options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    if (cl.frames) options.frames = *cl.frames;
    options.levels = cl.levels;
    options.runs = cl.runs;
    options.fresh = cl.fresh;
    return options;
}

int headless(const app::CommandLine& cl) { return app::runHeadless(headlessOptions(cl)); }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    app::CommandLine cl = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "towerrider: %s\n%s", error.c_str(), app::CommandLine::usage().c_str());
        return 2;
    }
    if (cl.dataDir.empty()) cl.dataDir = app::defaultDataDir();
    if (cl.dataDir.empty() && cl.mode == app::CommandLine::Mode::Play && cl.replay.empty())
        std::fputs(
            "towerrider: no data folder (no HOME, and no home folder in the password database): progress "
            "is kept in memory only; give one with --data-dir DIR\n",
            stderr);
    // A replay brings its own store: the data folder stays out of it.
    const bool headlessMode = cl.mode == app::CommandLine::Mode::Headless;
    if (!cl.replay.empty() && (headlessMode || cl.mode == app::CommandLine::Mode::Play))
        return app::runReplay(cl.replay, !headlessMode && haveDisplay());
    switch (cl.mode) {
        case app::CommandLine::Mode::Help: std::fputs(app::CommandLine::usage().c_str(), stdout); return 0;
        case app::CommandLine::Mode::Headless: return headless(cl);
        case app::CommandLine::Mode::CheckLevels: return app::checkLevels(cl.files, headlessOptions(cl));
        case app::CommandLine::Mode::GenerateLevels:
            return app::generateLevels(cl.levels, cl.seed, cl.files.empty() ? "" : cl.files[0]);
        case app::CommandLine::Mode::Play: break;
    }
    const bool wantsPicture = !cl.screenshot.empty();
    if (!haveDisplay()) {
        if (wantsPicture) {
            std::fputs("towerrider: --screenshot needs a display\n", stderr);
            return 1;
        }
        std::fputs("towerrider: no display, playing headless\n", stderr);
        return headless(cl);
    }
    app::DesktopOptions options;
    options.window.width = cl.width;
    options.window.height = cl.height;
    options.window.fullscreen = cl.fullscreen;
    options.screenshot = cl.screenshot;
    options.frames = cl.frames.value_or(wantsPicture ? 1 : 0);
    options.sensitivity = cl.sensitivity;
    options.sound = !cl.mute;
    options.showFps = cl.showFps;
    options.sizeFromSettings = !cl.has("--window");
    options.fullscreenFromSettings = !cl.has("--fullscreen");
    options.sensitivityFromSettings = !cl.has("--sensitivity");
    bool noWindow = false;
    int code = app::runDesktop({cl.dataDir, cl.seed}, options, noWindow);
    if (noWindow && !wantsPicture) {
        std::fputs("towerrider: playing headless\n", stderr);
        return headless(cl);
    }
    return code;
}
