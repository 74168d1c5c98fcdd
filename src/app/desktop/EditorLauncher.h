#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Engine;
class Log;
}  // namespace eng

namespace app {

/// The level list's EDIT on the desktop: opens the level editor as a process of its own (the
/// same program, `--edit --data-dir DIR`; the game's components keep static fields per process,
/// so the editor never runs inside the game) while the game goes on. One editor at a time: two
/// would offer the same name to a new level.
class EditorLauncher {
public:
    EditorLauncher(std::filesystem::path dataDir, eng::Log& log) : dataDir_(std::move(dataDir)), log_(&log) {}

    /// The program started: this one.
    std::string program = "/proc/self/exe";

    /// Starts the editor unless one started here is still open; the line the list shows.
    std::string launch();
    /// An editor started here has not ended yet.
    bool editorOpen() const { return *running_; }

    /// Gives the level list's door an EDIT that opens the editor on `dataDir`.
    static void install(eng::Engine& engine, const std::filesystem::path& dataDir);

private:
    std::filesystem::path dataDir_;
    eng::Log* log_;
    // Shared with the thread that waits for the editor, which may outlive the launcher.
    std::shared_ptr<std::atomic<bool>> running_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace app
