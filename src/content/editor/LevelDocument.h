#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/levels/LevelLoader.h"

namespace content {

/// A level being edited: the level as its file gives it (rows kept as rows), the objects
/// picked, and the history that undo and redo walk. Every edit is one step of that history.
/// Objects are placed on the grid the files use: distances in half units, lanes in twentieths.
class LevelDocument {
public:
    static constexpr float kAtStep = 0.5f;
    static constexpr float kLaneStep = 0.05f;

    /// A checker's or loader's error, with the object it names (none: the level or its track).
    struct Problem {
        std::optional<std::size_t> object;
        LevelError error;
    };

    /// Opens `file`. A file that is not there gives a new level that keeps the rules; a file
    /// with errors opens with what could be read of it and the errors in `problems()`, and its
    /// text is kept aside as NAME.broken before the first save replaces it.
    static LevelDocument open(const std::filesystem::path& file);
    /// A short level that keeps every rule: the turn, the ladder, the finish and the ending.
    static Level blank();

    const Level& level() const { return level_; }
    const std::filesystem::path& file() const { return file_; }
    /// Edited since it was opened or last saved.
    bool dirty() const { return dirty_; }

    /// The objects picked, in file order.
    const std::vector<std::size_t>& selection() const { return selection_; }
    void select(std::size_t index, bool add);
    void selectAll();
    void clearSelection() { selection_.clear(); }
    /// The object whose place (the whole row of a row) lies nearest a point of the track, if
    /// one is within `reach` of it.
    std::optional<std::size_t> objectAt(float at, float lane, float reach = 1) const;

    /// Adds an object (snapped to the grid), picks it alone and returns its index.
    std::size_t place(LevelObject object);
    /// Moves the picked objects by a distance and a lane offset, snapped to the grid.
    void moveSelection(float byAt, float byLane);
    /// Copies the picked objects `byAt` further on and picks the copies.
    void copySelection(float byAt);
    void deleteSelection();
    /// Replaces one object (a changed height, colour, count ...).
    void change(std::size_t index, const LevelObject& object);
    /// Replaces the level's own settings and track (title, colour, speed, start, pieces).
    void changeLevel(const Level& settings);

    /// The edits until `endGroup` are one step of the history (a paste, a change to every
    /// picked object).
    void startGroup() { grouping_ = true, grouped_ = false; }
    void endGroup() { grouping_ = false; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    /// The text a save writes: the level writer's form.
    std::string text() const;
    /// The loader's and the checker's errors for the level as it stands, each at the object
    /// it names (the lines are those of `text()`). Until the first edit, a file that did not
    /// load reports the errors it was opened with.
    std::vector<Problem> problems() const;
    /// Writes the level to its file safely (see eng::SafeFile); false with `error` when not.
    bool save(std::string& error);
    bool saveAs(const std::filesystem::path& file, std::string& error);

private:
    struct State {
        Level level;
        std::vector<std::size_t> selection;
    };
    void edit();                                                  // the state as it stands becomes one undo step
    void step(std::vector<State>& from, std::vector<State>& to);  // undo or redo
    static float snapAt(float at);
    static float snapLane(float lane);

    Level level_;
    std::filesystem::path file_;
    std::vector<std::size_t> selection_;
    std::vector<State> undo_, redo_;
    bool dirty_ = false;
    bool grouping_ = false, grouped_ = false;  // in a group, and its step is recorded
    std::vector<LevelError> openErrors_;       // the file did not load as it was
    std::string brokenText_;                   // its text, kept aside before it is replaced
};

}  // namespace content
