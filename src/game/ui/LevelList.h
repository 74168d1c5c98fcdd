#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/PrefStore.h"
#include "engine/Text.h"

namespace game {

/// The level list screen: a button per level, shown a page at a time. A level the player has
/// won shows its best coins and ladder step (from `BestResults`) and plays again when pressed;
/// the level the player is on is marked and plays too; the levels after it are locked. Playing a
/// level from here writes nothing to the store: the level's own rules keep the progress (a level
/// won again does not move "current_level") and bank its coins once. Back opens the level the
/// loading scene would open.
class LevelList : public eng::Behaviour<LevelList> {
public:
    /// What a level's button shows.
    enum class Mark { Won, Current, Locked };

    /// A level's button and the parts of it that tell its state.
    struct Entry {
        eng::Ref<eng::SceneObject> cell;  ///< shown while its page is
        eng::Ref<eng::SceneObject> button;
        eng::Ref<eng::Text> best;           ///< best coins, or what the level offers
        eng::Ref<eng::Text> step;           ///< the best ladder step
        eng::Ref<eng::SceneObject> coin;    ///< the coin beside the best coins
        eng::Ref<eng::SceneObject> lock;    ///< shown on a locked level
        eng::Ref<eng::SceneObject> marker;  ///< the frame round the player's level
    };

    /// One entry per level, level 1 first, shown a page at a time.
    std::vector<Entry> levels;
    /// The grid: `rows` rows of cells `pitch` apart round `gridCentre`, on the `grid` card. A
    /// screen wider than the layout gets as many columns as fit it, from `columns` up to
    /// `wideColumns`, and so fewer pages.
    eng::Ref<eng::Image> grid;
    eng::Vec2 gridCentre, pitch;
    int columns = 4, wideColumns = 8, rows = 5;
    /// Pages of other things shown after the levels' pages (the player's own levels), one
    /// object each, hidden while another page is on show.
    std::vector<eng::Ref<eng::SceneObject>> morePages;
    /// Opens on the first of `morePages` instead of the player's level's page.
    bool openOnMorePages = false;
    eng::Ref<eng::Text> pageText;
    eng::Ref<eng::SceneObject> previousButton, nextButton;
    /// Face colours of the buttons by mark.
    eng::Color wonColor, currentColor, lockedColor;

    void onStart() override;
    /// Lays the grid out again when the screen's width changes (a window resized or turned).
    void onFrame() override;
    void back();
    /// Plays level `level` if it is won or the player's own; a locked level does nothing.
    void play(int level);
    void previousPage();
    void nextPage();
    /// Shows page `page` (0 first; the pages of `morePages` follow the levels' pages), kept
    /// within the pages there are.
    void show(int page);

    /// The page on show, 0 first, of `perPage` levels.
    int page() const { return page_; }
    int perPage() const { return shownColumns_ * rows; }
    int shownColumns() const { return shownColumns_; }
    int pageCount() const;
    /// The pages the levels take; `morePages` start at this page.
    int levelPages() const;
    /// The level the player is on: the one the loading scene opens.
    int currentLevel() const { return current_; }
    static Mark markOf(int level, int current);
    /// The best coins line of a level not locked: "120", or "-" for a level never won.
    static std::string bestCoins(const eng::PrefStore& prefs, int level);
    /// The best step: "5x", "FINISH" for the finish gate, empty when there is none to show.
    static std::string bestStep(const eng::PrefStore& prefs, int level);

    const eng::Operations& operations() const override;

private:
    int columnsFor(eng::Vec2 screen) const;
    void layout(int columns);
    void fill(const Entry& entry, int level);

    int current_ = 1;
    int page_ = 0;
    int shownColumns_ = 4;
};

/// A button's way to another screen: opens the scene named `scene`.
class ScreenLink : public eng::Behaviour<ScreenLink> {
public:
    std::string scene;

    void open();

    const eng::Operations& operations() const override;
};

}  // namespace game
