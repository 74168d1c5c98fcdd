#include "app/desktop/EditorLauncher.h"

#include <cstring>
#include <vector>

#include "app/desktop/ChildProcess.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace app {

// The list's lines stay short: the list's foot has room for one line of some 40 letters.
std::string EditorLauncher::launch() {
    if (editor_->running) return "The editor is open already";
    editor_->running = true;
    editor_->exitCode = -1;
    std::vector<std::string> args{"--edit", "--data-dir", dataDir_.string()};
    if (!contentDir.empty()) args.insert(args.end(), {"--content-dir", contentDir.string()});
    const int rc = ChildProcess::start(program, args, false, [editor = editor_](int code) {
        editor->exitCode = code;
        editor->running = false;
    });
    if (rc != 0) {
        editor_->running = false;
        log_->error("level editor not opened: cannot start " + program + ": " + std::strerror(rc));
        return std::string("Editor failed: ") + std::strerror(rc);
    }
    log_->info("level editor opened on " + dataDir_.string());
    return "Editor open: levels you save show here";
}

std::string EditorLauncher::news() const {
    const int code = editor_->exitCode;
    if (editor_->running || code < 0) return "";
    // An editor that could not open its window, or broke, ends at once: the list must not
    // go on saying it is open.
    if (code == 0) return "The editor is closed";
    return code > 128 ? "Editor stopped: signal " + std::to_string(code - 128)
                      : "Editor stopped: exit code " + std::to_string(code);
}

void EditorLauncher::install(eng::Engine& engine, const std::filesystem::path& dataDir,
                             const std::filesystem::path& contentDir, const std::string& program) {
    auto launcher = std::make_shared<EditorLauncher>(dataDir, engine.log());
    launcher->program = program;
    launcher->contentDir = contentDir;
    auto& door = engine.system<content::PlayerLevelDoor>();
    door.edit = [launcher] { return launcher->launch(); };
    door.editorNews = [launcher] { return launcher->news(); };
}

}  // namespace app
