#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vec2.h"
#include "game/shop/CoinNotice.h"

namespace eng {
class Scene;
}

namespace content {

/// Adds the expanding settings menu to `parent`: its main button at `at`, and the Music and
/// Sounds items, round buttons like it, each a switch of the stored mute flag shown by its
/// icon (crossed out when off) and named in a tip; they fan out by `spacing`. Returns the
/// menu object.
eng::Ref<eng::SceneObject> addSettingsMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at,
                                           eng::Vec2 spacing = {0, 80});
/// The same with the expand-only variant.
eng::Ref<eng::SceneObject> addExpandOnlyMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at,
                                             eng::Vec2 spacing);
/// Names the main button of `menu` (added to `parent`) in a tip beside it, for a menu outside
/// the start screen's row, which names its buttons itself.
void addMenuTip(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const eng::Ref<eng::SceneObject>& menu,
                const std::string& text);
/// Adds a shop's "Not enough coins" notice, centred at `at` and hidden until a press that the
/// balance cannot pay shows it; bind its "need" with the price ahead of the buying operation.
/// Its owned keys and text are for the scene to set where the button can run out.
eng::Ref<game::CoinNotice> addCoinNotice(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at);
/// Adds the mute toggle at `at` (and the scene's music object); returns the toggle button.
/// With a `tip`, the toggle is named in a tip to its right (the start screen's row names its
/// buttons itself).
eng::Ref<eng::SceneObject> addMuteToggle(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at,
                                         const char* tip = nullptr);

}  // namespace content
