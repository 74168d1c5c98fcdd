/*
 * Locates settings.json under the TR_CONTENT_DIR directory and loads it through the engine's
 * settings and log.
 */
#include "content/Settings.h"

#include "engine/Engine.h"

namespace content {

std::filesystem::path settingsFile() { return std::filesystem::path(TR_CONTENT_DIR) / "settings.json"; }

bool loadSettings(eng::Engine& engine) { return engine.settings().load(settingsFile(), engine.log()); }

}  // namespace content
