#pragma once
#include <filesystem>

#include "app/desktop/DesktopRunner.h"
#include "content/editor/VerdictWorker.h"

namespace app {

/// What the autoplayer makes of a level (rows as written), played on its own from a fresh
/// in-memory store, one try: for the editor's live verdict.
content::LevelVerdict playVerdict(const content::Level& level, const std::filesystem::path& contentDir);

/// `--edit [FILE]`: the level editor on `file`, or on a new level in the player's levels folder
/// of `dataDir` when none is named. Test-plays open the game's window with `options` (a store
/// of its own, as `--level` plays); `options.screenshot` pictures the editor instead.
int runEditor(std::filesystem::path file, const std::filesystem::path& dataDir, const DesktopOptions& options);

}  // namespace app
