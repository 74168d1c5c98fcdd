#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/art/ScreenArt.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"
#include "engine/Vec2.h"

namespace eng {
class Scene;
}

namespace content {

/// The start screen's row of round icon buttons along the top: one size for all, centred as
/// a group (in a wide window too), each with its name as a tooltip. The buttons stand in the
/// order of `Slot`, whoever adds them; adding one lays the row out again, so a new button is
/// one call to `add`. The row's `game::ButtonRow` closes it up when a button is hidden later.
class IconRow {
public:
    enum class Slot { Settings, Sound, Options, Levels, Pick, Daily, Rate, More, Quit };
    static constexpr float kY = 900;                 ///< the row's centre line
    static constexpr float kSize = 64, kPitch = 76;  ///< a button, and centre to centre at most
    static constexpr float kWidth = 516;             ///< room for the row: the layout less its margins

    /// The row on `screen`, made on first use.
    IconRow(eng::Scene& scene, const eng::Ref<eng::SceneObject>& screen);

    /// A new round button in `slot` with a white `icon`; a button not `shown` keeps no place.
    eng::Ref<eng::Button> add(Slot slot, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                              const std::string& tip, bool shown = true);
    /// A button another builder makes: `make(parent, centre)` builds it and returns it; the row
    /// sizes its face to the row's size.
    using Maker = std::function<eng::Ref<eng::Button>(const eng::Ref<eng::SceneObject>&, eng::Vec2)>;
    eng::Ref<eng::Button> add(Slot slot, const std::string& tip, const Maker& make);

    /// The button in `slot` of the row on `screen`, or empty.
    static eng::Ref<eng::Button> find(const eng::SceneObject& screen, Slot slot);

    /// The menu icon `kind`, painted once for the whole run (every level shows the same).
    static const std::shared_ptr<eng::Sprite>& icon(art::MenuIcon kind);

    /// The current size of the row's buttons (smaller than `kSize` only when many are shown).
    float size() const;

private:
    eng::Ref<eng::SceneObject> slotObject(Slot slot);
    void tip(const eng::Ref<eng::SceneObject>& slot, const eng::Ref<eng::Button>& button, const std::string& text);
    void layout();

    eng::Scene& scene_;
    eng::Ref<eng::SceneObject> row_;
};

}  // namespace content
