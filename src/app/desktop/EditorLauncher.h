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
/// same program, `--edit --data-dir DIR`, and `--content-dir DIR` when the game names its
/// content; the game's components keep static fields per process, so the editor never runs
/// inside the game) while the game goes on. One editor at a time: two would offer the same
/// name to a new level.
class EditorLauncher {
public:
    EditorLauncher(std::filesystem::path dataDir, eng::Log& log) : dataDir_(std::move(dataDir)), log_(&log) {}

    /// The program started: this one.
    std::string program = "/proc/self/exe";
    /// The game's content, for the editor's verdict to play with the same (empty: the editor
    /// finds it as the game does).
    std::filesystem::path contentDir;

    /// Starts the editor unless one started here is still open; the line the list shows.
    std::string launch();
    /// An editor started here has not ended yet.
    bool editorOpen() const { return editor_->running; }
    /// How the editor started last has ended, in a line for the list; empty while it is open
    /// (or before one was started).
    std::string news() const;

    /// Gives the level list's door an EDIT that opens `program` as the editor on `dataDir`.
    static void install(eng::Engine& engine, const std::filesystem::path& dataDir,
                        const std::filesystem::path& contentDir, const std::string& program = "/proc/self/exe");

private:
    std::filesystem::path dataDir_;
    eng::Log* log_;
    // Shared with the thread that waits for the editor, which may outlive the launcher.
    struct Editor {
        std::atomic<bool> running{false};
        std::atomic<int> exitCode{-1};  // of the editor that ended last; -1: none has
    };
    std::shared_ptr<Editor> editor_ = std::make_shared<Editor>();
};

}  // namespace app
