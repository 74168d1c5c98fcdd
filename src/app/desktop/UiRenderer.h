#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/UiAtlas.h"
#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/UiStage.h"
#include "engine/Vec2.h"

namespace eng {
class Engine;
}  // namespace eng

namespace app {

class TextureCache;

/// Draws the screen overlay: every canvas's images, raw images and texts in the UI stage's order,
/// in game pixels inside the game view, in the one style of `UiStyle`: pictures of one colour
/// are rounded panels, a button's own one a rounded (or, square, round) face over a darker
/// edge that it sinks onto when pressed; hovered buttons brighten; the button keys and pads
/// act on has a ring around it. Texts are DejaVu Sans Bold
/// at their role's size, wrapped to their widget's width (captions stay on one line and fit
/// their button), in a colour that reads on the panel beneath, outlined where they stand on
/// the 3D scene. It only reads the scene.
class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws into the current viewport, which shows the game's `screen` pixels at `pixelScale`
    /// drawable pixels each.
    void draw(const eng::Engine& engine, float pixelScale);
    /// Where the advertising layer's banner shows, in game pixels.
    struct Banner {
        eng::Vec2 centre, size;
        std::string label;
    };
    /// A clearly marked test banner over everything, while an ad banner is loaded.
    void setBanner(std::optional<Banner> banner) { banner_ = std::move(banner); }
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct Batch {
        unsigned texture;
        std::size_t first, count;
    };
    // A quad from four corners (bottom-left, bottom-right, top-right, top-left) in game pixels.
    void quad(const eng::Vec2 (&corners)[4], const UiAtlas::Region& r, eng::Color c, unsigned texture);
    void rect(eng::Vec2 centre, eng::Vec2 size, float angle, const UiAtlas::Region& r, eng::Color c, unsigned texture);
    void picture(const eng::UiStage::DrawnWidget& d, eng::Color tint, float press, float drop);
    void text(const std::string& text, float fontPx, eng::Text::Align align, eng::Vec2 centre, eng::Vec2 size,
              eng::Color color, bool oneLine, bool outline);
    /// A rectangle with corners rounded to `radius` game pixels (a circle when it is half the side).
    void roundRect(eng::Vec2 centre, eng::Vec2 size, float radius, eng::Color color);
    /// The corner radius of a button's face of `size` (round when square and small), `k` the
    /// layout's scale.
    static float faceRadius(eng::Vec2 size, float k);
    /// The ring around the focused button's face, drawn before the face.
    void focusRing(const eng::UiStage::DrawnWidget& d);
    UiAtlas::Region disc();
    /// The colour of the topmost opaque panel drawn so far under the point, if any.
    std::optional<eng::Color> backgroundAt(eng::Vec2 p) const;
    void drawBanner();

    TextureCache& textures_;
    std::unique_ptr<Font> font_;
    UiAtlas atlas_;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    float pixelScale_ = 1;
    eng::Vec2 screen_{540, 960};
    std::optional<Banner> banner_;
    struct Backdrop {
        eng::Vec2 centre, size;
        eng::Color color;
    };
    std::vector<Backdrop> backgrounds_;
    int drawCalls_ = 0;
};

}  // namespace app
