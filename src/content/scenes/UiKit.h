#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"
#include "engine/Vec2.h"

namespace eng {
class Button;
class Scene;
}  // namespace eng

namespace content {

/// Small building blocks for screens. Widgets are placed by their centre in pixels of the
/// canvas's reference layout (540 × 960, y up); every helper returns the new object.
namespace ui {

/// A screen overlay root at the origin.
eng::Ref<eng::SceneObject> canvas(eng::Scene& scene, std::string name, int order = 0);
/// A coloured rectangle (an image without a sprite).
eng::Ref<eng::SceneObject> panel(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                 eng::Vec2 centre, eng::Vec2 size, eng::Color color);
/// The accent frame that marks a shop's or the pick ring's chosen tile, `side` square: a
/// rounded outline that follows the tiles' rounded corners. It is drawn beneath the tiles, so
/// the framed one still takes presses.
eng::Ref<eng::SceneObject> selectionFrame(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                          eng::Vec2 centre, float side);
/// A line of text.
eng::Ref<eng::SceneObject> label(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                 eng::Vec2 centre, std::string text, float fontSize = 32);
/// A pressable rectangle with an optional caption on the same object (so its children stay
/// free for the screen's own use). Bind it with `eng::Button::bind`.
eng::Ref<eng::SceneObject> button(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                  eng::Vec2 centre, eng::Vec2 size, eng::Color color, std::string caption = "");
/// A pressable icon on a square of its own. The icon is the object's image (so code can swap
/// its sprite); the square beneath is a raw image.
eng::Ref<eng::SceneObject> iconButton(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                      eng::Vec2 centre, eng::Vec2 size, std::shared_ptr<eng::Sprite> sprite);
/// A button's name on a dark plate fitted to it, centred at `at` under `holder`: a
/// `game::Tooltip` on `holder` shows it while the pointer rests on `button`. Returns the plate.
eng::Ref<eng::SceneObject> tooltip(eng::Scene& scene, const eng::Ref<eng::SceneObject>& holder,
                                   const eng::Ref<eng::Button>& button, const std::string& text, eng::Vec2 at = {});
/// A lock over a locked item: a dark square with a lock drawn on it.
eng::Ref<eng::SceneObject> lockOverlay(eng::Scene& scene, const eng::Ref<eng::SceneObject>& owner, eng::Vec2 centre,
                                       float side);
/// A lock over an item for sale: a see-through dark square with the lock in its upper part and
/// the price on a strip along its foot, so the item still shows beneath.
eng::Ref<eng::SceneObject> priceLock(eng::Scene& scene, const eng::Ref<eng::SceneObject>& owner, eng::Vec2 centre,
                                     float side, std::string price);
/// A shop's title bar across the top: the title on the left, the coin icon and the balance on
/// the right, room for the settings button at its right end; they lie on the bar, so a wide
/// window keeps them together. Returns the balance's label.
eng::Ref<eng::SceneObject> shopTitleBar(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, std::string title);
/// A square icon texture: a disc, a speaker with or without a cross, and so on.
enum class Icon {
    Disc,
    SpeakerOn,
    SpeakerOff,
    Gear,
    Lock,
    Check,
    Frame,
    Note,
    NoteOff,
    Gift,
    Ring,
    Wave,
    ArrowLeft,
    ArrowRight
};
std::shared_ptr<eng::Sprite> icon(Icon kind, eng::Color color, int size = 32);

/// The game's palette.
inline constexpr eng::Color kBackdrop{0.10f, 0.12f, 0.20f, 0.92f};
inline constexpr eng::Color kButton{0.13f, 0.42f, 0.82f, 1};  // white text on it reads at 4.5:1
inline constexpr eng::Color kButtonBack{0.25f, 0.32f, 0.48f, 1};
/// A plate behind a row or grid of items: a shade lighter than the backdrop. A row built on it
/// also keeps together in a wide window, where loose widgets keep to the nearer edge.
inline constexpr eng::Color kShelf{0.17f, 0.21f, 0.33f, 1};
inline constexpr eng::Color kAccent{1.00f, 0.78f, 0.20f, 1};
inline constexpr eng::Color kLock{0.05f, 0.05f, 0.08f, 0.75f};
inline constexpr eng::Color kWhite{1, 1, 1, 1};

}  // namespace ui
}  // namespace content
