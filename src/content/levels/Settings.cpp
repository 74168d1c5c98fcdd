#include "content/levels/Settings.h"

#include "engine/Engine.h"

namespace content {

bool loadSettings(eng::Engine& engine, const std::filesystem::path& dir) {
    const bool ok = engine.settings().load(dir / ContentDir::kSettingsFile, engine.log());
    if (!engine.settings().has("levels_dir"))
        engine.settings().set("levels_dir", (dir / ContentDir::kLevelFolder).string());
    return ok;
}

}  // namespace content
