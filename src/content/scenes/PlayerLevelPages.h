#pragma once
#include <string>
#include <vector>

#include "content/editor/PlayerLevels.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/LevelList.h"

namespace content {

/// The player's own levels on the level list: pages after the campaign's under the heading
/// MY LEVELS, a row per level of the data folder's levels folder with its title. A level that
/// passes the checks plays when pressed ("MyLevel", on a store aside); one that fails them is
/// greyed, says its first problem and does not play. The folder is looked at again every
/// second, so levels saved in the editor meanwhile show up while the list is open. The rows are
/// as wide as the card the list stands on (it widens in a wide window), and a problem is cut
/// only where a row has no room for it.
class PlayerLevelPages : public eng::Behaviour<PlayerLevelPages> {
public:
    /// Rows of a page, under its heading.
    static constexpr int kRows = 5;

    eng::Ref<game::LevelList> list;
    /// The card the pages stand on.
    eng::Ref<eng::SceneObject> grid;
    /// What pressing EDIT gave.
    eng::Ref<eng::Text> editLine;
    eng::Color playColor, brokenColor;

    /// Reads the folder and builds the pages again, keeping the page on show.
    void fill();
    void onStart() override;
    void onFrame() override;
    /// Plays the player's level `number` (1 first) if it passes the checks.
    void play(int number);
    /// Opens the editor (where the game can) and says so on the list.
    void edit();

    const std::vector<PlayerLevels::Entry>& entries() const { return entries_; }
    /// The row of level `number` (1 first).
    eng::Ref<eng::SceneObject> row(int number) const { return rows_.at(static_cast<std::size_t>(number - 1)); }

    const eng::Operations& operations() const override;

private:
    std::string stamp() const;
    float rowWidth() const;
    void addPage(int first);

    std::vector<PlayerLevels::Entry> entries_;
    std::vector<eng::Ref<eng::SceneObject>> rows_;
    std::string stamp_;
    double sinceLook_ = 0;
    float width_ = 0;  // of the rows as laid out
};

}  // namespace content
