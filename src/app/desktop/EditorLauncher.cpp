#include "app/desktop/EditorLauncher.h"

#include <cstring>

#include "app/desktop/ChildProcess.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace app {

std::string EditorLauncher::launch() {
    if (*running_) return "The editor is open already";
    *running_ = true;
    const int rc = ChildProcess::start(program, {"--edit", "--data-dir", dataDir_.string()}, false,
                                       [running = running_] { *running = false; });
    if (rc != 0) {
        *running_ = false;
        log_->error("level editor not opened: cannot start " + program + ": " + std::strerror(rc));
        return std::string("The editor did not open: ") + std::strerror(rc);
    }
    log_->info("level editor opened on " + dataDir_.string());
    return "The editor is open: levels saved there show up here";
}

void EditorLauncher::install(eng::Engine& engine, const std::filesystem::path& dataDir) {
    auto launcher = std::make_shared<EditorLauncher>(dataDir, engine.log());
    engine.system<content::PlayerLevelDoor>().edit = [launcher] { return launcher->launch(); };
}

}  // namespace app
