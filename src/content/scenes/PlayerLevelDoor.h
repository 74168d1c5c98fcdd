#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace content {

/// The way to the player's own levels, kept by the engine as a system. The game gives it its
/// data folder (whose "levels" folder the level list shows under MY LEVELS) and, on the
/// desktop, a way to open the level editor beside it; a run of the content alone (tools,
/// tests) has neither, and its list shows the campaign only.
class PlayerLevelDoor : public eng::Engine::System {
public:
    explicit PlayerLevelDoor(eng::Engine&) {}
    void tick(float) override {}

    std::filesystem::path dataDir;
    /// Opens the level editor in a process of its own and says how that went, in a line for
    /// the list. None where no editor can be opened (the browser): EDIT stays hidden.
    std::function<std::string()> edit;
    /// How the editor EDIT opened last has ended (closed, or stopped with an error), in a line
    /// for the list; empty while it is open. None where `edit` is none.
    std::function<std::string()> editorNews;
    /// The level the "MyLevel" scene plays: the one last pressed on the list.
    std::filesystem::path chosen;
    /// Set when a player's level was played, until a campaign level is: the list opens on the
    /// player's levels meanwhile.
    bool backFromMine = false;
};

/// The "MyLevel" scene: the chosen player's level, on a store aside (the game's), with a way
/// back to the list from its win and lose screens; a level that cannot be played (gone, or
/// broken since it was listed) gives a screen that says why, with a way back.
void buildPlayerLevelScene(eng::Scene& scene);

}  // namespace content
