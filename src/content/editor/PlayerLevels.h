#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "content/levels/LevelLoader.h"

namespace content {

/// The levels a player made in the editor: the .json files of the data folder's "levels"
/// folder ($XDG_DATA_HOME/towerrider/levels/ for the player's usual folder). They play on a
/// store of their own, never on the campaign's progress, balance or best results.
class PlayerLevels {
public:
    /// One level of the folder, and what keeps it off the level list until it is fixed.
    struct Entry {
        std::filesystem::path file;
        std::string title;                 ///< the level's title, else its file name
        std::vector<LevelError> problems;  ///< the loader's or the checker's
        bool publishable() const { return problems.empty(); }
    };

    /// A problem in a line short enough for the level list: "line 12: ...", cut at `width` letters.
    static std::string shortReason(const LevelError& problem, std::size_t width = 36);

    static std::filesystem::path folder(const std::filesystem::path& dataDir);
    /// Every level file of the folder, by file name; none when there is no folder.
    static std::vector<Entry> list(const std::filesystem::path& dataDir);
    /// A file name in the folder no level has yet: "level-1.json", "level-2.json", ...
    static std::filesystem::path newFile(const std::filesystem::path& dataDir);
};

}  // namespace content
