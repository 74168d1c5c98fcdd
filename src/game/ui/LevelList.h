#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Text.h"

namespace game {

/// The level list screen: a line per level with its best coins and ladder step (from
/// `BestResults`), the levels not reached yet marked as locked. Back opens the level the
/// loading scene would open.
class LevelList : public eng::Behaviour<LevelList> {
public:
    /// One line per level, level 1 first.
    std::vector<eng::Ref<eng::Text>> rows;

    void onStart() override;
    void back();

    /// The line of level `level` for a player whose stored "current_level" is `reached`.
    static std::string describe(const eng::PrefStore& prefs, int level, int reached);

    const eng::Operations& operations() const override;
};

/// A button's way to another screen: opens the scene named `scene`.
class ScreenLink : public eng::Behaviour<ScreenLink> {
public:
    std::string scene;

    void open();

    const eng::Operations& operations() const override;
};

}  // namespace game
