#include "game/ui/LevelList.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/level/BestResults.h"
#include "game/level/Loading.h"

namespace game {

LevelList::Mark LevelList::markOf(int level, int current) {
    return level < current ? Mark::Won : level == current ? Mark::Current : Mark::Locked;
}

std::string LevelList::bestCoins(const eng::PrefStore& prefs, int level) {
    return prefs.has(BestResults::coinsKey(level)) ? std::to_string(prefs.getInt(BestResults::coinsKey(level))) : "-";
}

std::string LevelList::bestStep(const eng::PrefStore& prefs, int level) {
    if (!prefs.has(BestResults::stepKey(level))) return "";
    const int step = prefs.getInt(BestResults::stepKey(level));
    return step > 0 ? std::to_string(step) + "x" : "FINISH";
}

int LevelList::levelPages() const { return std::max(1, (static_cast<int>(levels.size()) + perPage() - 1) / perPage()); }

int LevelList::pageCount() const { return levelPages() + static_cast<int>(morePages.size()); }

void LevelList::onStart() {
    current_ = eng::parseInt(Loading::playerLevel(engine().scenes(), prefs()));
    for (std::size_t i = 0; i < levels.size(); ++i) fill(levels[i], static_cast<int>(i) + 1);
    layout(columnsFor(engine().screenSize()));
    // Open where the player is.
    show(openOnMorePages && !morePages.empty()
             ? levelPages()
             : (std::clamp(current_, 1, static_cast<int>(levels.size())) - 1) / perPage());
}

void LevelList::onFrame() {
    const int wanted = columnsFor(engine().screenSize());
    if (wanted != shownColumns_) layout(wanted);
}

int LevelList::columnsFor(eng::Vec2 screen) const {
    // The screen's width in pixels of the layout, which is scaled to fit the screen's height.
    const eng::Vec2 ref = object().getComponent<eng::Canvas>()->referenceResolution;
    const float width = screen.x / std::min(screen.x / ref.x, screen.y / ref.y);
    const int fit = static_cast<int>((width - ref.x + columns * pitch.x) / pitch.x);
    return std::clamp(fit, columns, wideColumns);
}

void LevelList::layout(int columnCount) {
    // The first level shown stays in sight; a page after the levels stays on show.
    const int firstShown = page_ * perPage(), more = page_ - levelPages();
    shownColumns_ = columnCount;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int slot = static_cast<int>(i) % perPage(), column = slot % columnCount, row = slot / columnCount;
        levels[i].cell->setPosition(
            {gridCentre.x + pitch.x * (static_cast<float>(column) - static_cast<float>(columnCount - 1) * 0.5f),
             gridCentre.y + pitch.y * (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)), 0});
    }
    grid->size.x = static_cast<float>(columnCount) * pitch.x - 2;
    show(more >= 0 ? levelPages() + more : firstShown / perPage());
}

void LevelList::fill(const Entry& entry, int level) {
    const Mark mark = markOf(level, current_);
    const bool won = prefs().has(BestResults::coinsKey(level));
    auto face = entry.button->getComponent<eng::Image>();
    face->color = mark == Mark::Won ? wonColor : mark == Mark::Current ? currentColor : lockedColor;
    auto button = entry.button->getComponent<eng::Button>();
    button->interactable = mark != Mark::Locked;
    button->confirm = mark == Mark::Current;  // Enter plays the player's level
    entry.lock->setActive(mark == Mark::Locked);
    entry.marker->setActive(mark == Mark::Current);
    // The player's level before its first win offers itself; every other level not locked
    // shows its best.
    const bool offer = mark == Mark::Current && !won;
    entry.best->object().setActive(mark != Mark::Locked);
    entry.best->text = offer ? "PLAY" : bestCoins(prefs(), level);
    entry.coin->setActive(mark != Mark::Locked && !offer);
    entry.step->object().setActive(mark != Mark::Locked && !offer);
    entry.step->text = bestStep(prefs(), level);
}

void LevelList::show(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].cell->setActive(static_cast<int>(i) / perPage() == page_);
    for (std::size_t k = 0; k < morePages.size(); ++k)
        morePages[k]->setActive(page_ == levelPages() + static_cast<int>(k));
    pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    previousButton->getComponent<eng::Button>()->interactable = page_ > 0;
    nextButton->getComponent<eng::Button>()->interactable = page_ < pageCount() - 1;
}

void LevelList::play(int level) {
    if (markOf(level, current_) == Mark::Locked) return;
    engine().scenes().load(std::to_string(level));
}

void LevelList::previousPage() { show(page_ - 1); }
void LevelList::nextPage() { show(page_ + 1); }

void LevelList::back() { engine().scenes().load(Loading::playerLevel(engine().scenes(), prefs())); }

const eng::Operations& LevelList::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("back", &LevelList::back)
                                           .add("play", &LevelList::play)
                                           .add("previousPage", &LevelList::previousPage)
                                           .add("nextPage", &LevelList::nextPage);
    return ops;
}

void ScreenLink::open() { engine().scenes().load(scene); }

const eng::Operations& ScreenLink::operations() const {
    static const eng::Operations ops = eng::Operations().add("open", &ScreenLink::open);
    return ops;
}

}  // namespace game
