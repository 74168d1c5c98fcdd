#include "app/editor/EditorRun.h"

#include <cstdio>

#include "app/LevelFileRun.h"
#include "app/editor/LevelEditor.h"
#include "app/headless/HeadlessRunner.h"
#include "content/editor/PlayerLevels.h"
#include "game/Statics.h"

namespace app {

content::LevelVerdict playVerdict(const content::Level& level, const std::filesystem::path& contentDir) {
    const content::Level laidOut = level.expanded();
    HeadlessOptions options;
    options.contentDir = contentDir;
    options.attempts = 1;
    // A run that stands still is given up sooner than a headless run's: the editor waits for the
    // play in progress when it closes. Every shipped level is played in well under this.
    options.levelSeconds = 90;
    // This thread's game starts as a game started on its own does.
    game::resetStatics();
    std::uint64_t errorLines = 0;
    const LevelResult r = playLevel(laidOut, options, errorLines);
    content::LevelVerdict v;
    v.result = r.result.empty() ? "no result" : r.result;
    v.tallest = r.tallest, v.coins = r.coins, v.step = r.step;
    v.at = laidOut.distanceAt(r.position);
    const content::TrackPose pose = laidOut.place(v.at, 0);
    const eng::Vec3 off = r.position - pose.position;
    v.lane = off.dot(pose.right);
    return v;
}

int runEditor(std::filesystem::path file, const std::filesystem::path& dataDir, const DesktopOptions& options) {
    if (file.empty()) {
        if (dataDir.empty()) {
            std::fputs("towerrider: no data folder for a new level: name a file, or give --data-dir DIR\n", stderr);
            return 1;
        }
        file = content::PlayerLevels::newFile(dataDir);
    }
    LevelEditor::Options editor;
    // The game's window is a portrait phone's; the editor's is a desktop one unless --window says.
    if (!options.sizeFromSettings) editor.width = options.window.width, editor.height = options.window.height;
    editor.screenshot = options.screenshot;
    editor.frames = options.frames;
    editor.testPlay = [options](const content::Level& level) {
        DesktopOptions play = options;
        play.screenshot.clear();
        play.frames = 0;
        // The level plays in a game window of its own; closing it leads back.
        play.window.title = "Tower Rider test play: close this window to go back to the editor";
        runLevelFile(level, play, false);
    };
    const std::filesystem::path contentDir = options.contentDir;
    std::string why;
    auto window = LevelEditor::open(
        content::LevelDocument::open(file),
        [contentDir](const content::Level& level) { return playVerdict(level, contentDir); }, editor, why);
    if (!window) {
        std::fprintf(stderr, "towerrider: cannot open the editor's window: %s\n", why.c_str());
        return 1;
    }
    return window->run();
}

}  // namespace app
