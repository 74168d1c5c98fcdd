// The command line of the game: a window, or headless when asked for with --headless.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DailyChallenge.h"
#include "app/DailyRun.h"
#include "app/Game.h"
#include "app/LevelFileRun.h"
#include "app/ReplayRun.h"
#include "app/desktop/DesktopRunner.h"
#include "app/editor/DifficultyRun.h"
#include "app/editor/EditorRun.h"
#include "app/headless/HeadlessRunner.h"
#include "content/editor/DifficultyCurve.h"
#include "content/levels/ContentDir.h"

namespace {

// A variable that is set but empty counts as no display. Nothing is opened here, so a true result
// is only a hint: the desktop runner can still report through `noWindow` that it got no window.
bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// Without a window the game never goes on by itself: the player's progress is only ever played
// on by the player, or by the autoplayer when --headless asks for it.
int noDisplay() {
    std::fputs(
        "towerrider: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "--headless plays without a window\n",
        stderr);
    return 1;
}

app::HeadlessOptions headlessOptions(const app::CommandLine& cl) {
    app::HeadlessOptions options;
    // The autoplayer plays on a store of its own unless a folder is named on purpose: a test
    // run must never play on (and overwrite) the player's progress.
    if (cl.has("--data-dir")) options.dataDir = cl.dataDir;
    options.contentDir = cl.contentDir;
    options.seed = cl.seed;
    if (cl.frames) options.frames = *cl.frames;
    options.levels = cl.levels;
    options.runs = cl.runs;
    options.fresh = cl.fresh;
    return options;
}

int headless(const app::CommandLine& cl) { return app::runHeadless(headlessOptions(cl)); }

app::DesktopOptions desktopOptions(const app::CommandLine& cl) {
    const bool wantsPicture = !cl.screenshot.empty();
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
    options.contentDir = cl.contentDir;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    using Mode = app::CommandLine::Mode;
    std::string error;
    app::CommandLine cl = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "towerrider: %s\nTry 'towerrider --help' for more information.\n", error.c_str());
        return 2;
    }
    if (cl.mode == Mode::Help) return std::fputs(app::CommandLine::usage().c_str(), stdout), 0;
    if (cl.mode == Mode::Version) return std::puts(app::CommandLine::version().c_str()), 0;
    if (cl.mode == Mode::GenerateLevels)
        return app::generateLevels(cl.levels, cl.seed, cl.files.empty() ? "" : cl.files[0],
                                   cl.has("--runs") ? cl.runs : content::DifficultyCurve::kRuns, cl.jobs);

    // The shipped content is read before anything plays: a game without its levels or with a
    // broken settings file says so and stops, rather than playing stand-ins.
    cl.contentDir = content::ContentDir::find(cl.contentDir.string());
    if (const std::string problem = content::ContentDir::problem(cl.contentDir); !problem.empty()) {
        std::fprintf(stderr, "towerrider: %s\n", problem.c_str());
        return 1;
    }
    if (cl.dataDir.empty()) cl.dataDir = app::defaultDataDir();
    if (cl.dataDir.empty() && cl.mode == Mode::Play && cl.replay.empty())
        std::fputs(
            "towerrider: no data folder (no HOME, and no home folder in the password database): progress "
            "is kept in memory only; give one with --data-dir DIR\n",
            stderr);
    const bool headlessMode = cl.mode == Mode::Headless;
    // A replay brings its own store: the data folder stays out of it.
    if (!cl.replay.empty() && (headlessMode || cl.mode == Mode::Play)) {
        if (!headlessMode && !haveDisplay()) return noDisplay();
        return app::runReplay(cl.replay, !headlessMode, cl.contentDir);
    }
    // The daily challenge plays on a store of its own too; only its record and its coins reach
    // the data folder.
    if (cl.daily && (headlessMode || cl.mode == Mode::Play)) {
        // The command line has checked the date.
        const std::int64_t day =
            cl.dailyDate.empty() ? app::DailyChallenge::today() : app::DailyChallenge::parse(cl.dailyDate).value();
        if (headlessMode) return app::runDailyHeadless(day, cl.has("--data-dir") ? cl.dataDir : "", std::cout);
        if (!haveDisplay()) return noDisplay();
        return app::runDailyWindow(day, cl.dataDir, desktopOptions(cl), cl.autoplay);
    }
    // A level file plays on a store of its own: the player's progress is never touched.
    if (!cl.level.empty() && (headlessMode || cl.mode == Mode::Play)) {
        if (headlessMode) return app::checkLevels({cl.level.string()}, headlessOptions(cl));
        const auto level = app::loadLevelFile(cl.level, std::cerr);
        if (!level) return 1;
        if (!haveDisplay()) return noDisplay();
        return app::runLevelFile(*level, desktopOptions(cl), cl.autoplay);
    }
    if (cl.mode == Mode::DifficultyReport) {
        app::DifficultyOptions report;
        report.files = cl.files;
        report.runs = cl.has("--runs") ? cl.runs : report.runs;
        report.skill = cl.skill, report.seed = cl.seed, report.jobs = cl.jobs;
        report.contentDir = cl.contentDir, report.out = cl.out;
        return app::runDifficultyReport(report);
    }
    if (cl.mode == Mode::Edit) {
        if (!haveDisplay()) return noDisplay();
        return app::runEditor(cl.files.empty() ? "" : cl.files[0], cl.dataDir, desktopOptions(cl));
    }
    switch (cl.mode) {
        case Mode::Headless: return headless(cl);
        case Mode::CheckLevels: return app::checkLevels(cl.files, headlessOptions(cl));
        default: break;
    }
    if (!haveDisplay()) return noDisplay();
    bool noWindow = false;
    return app::runDesktop({cl.dataDir, cl.seed}, desktopOptions(cl), noWindow);
}
