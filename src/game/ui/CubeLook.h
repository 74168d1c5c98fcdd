#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Texture.h"

namespace game {

/// How the level's cubes look: each cube colour carries a glyph of its own on every face (a
/// dot, bars, stripes, a cross, a checker, a ring, a triangle), and the colours come from the
/// palette the player chose — the game's own, or one whose colours stay apart under the
/// common colour-vision deficiencies. Only what is shown changes: a material's `color`, which
/// the game compares, stays as it is, so play is the same in every palette.
class CubeLook : public eng::Behaviour<CubeLook> {
public:
    static constexpr int kTextureSize = 32;

    /// A plain cube material of `colour`: it gets the colour's glyph.
    void addCube(const std::string& colour, const std::shared_ptr<eng::Material>& material);
    /// The tower's skin material: its skins carry the colour themselves.
    void setSkinMaterial(const std::shared_ptr<eng::Material>& material);
    /// A skin of the tower's `colour`: plain (`cells` 0) or a checker with `accent`, with the
    /// colour's glyph; its pixels follow the palette.
    std::shared_ptr<eng::Texture> addSkin(std::string name, const std::string& colour, eng::Color identity,
                                          eng::Color accent, int cells);

    /// A skin painted once, as `addSkin` paints it, for a screen that shows it away from the
    /// track (the shops); it does not follow the palette.
    static std::shared_ptr<eng::Texture> skinPicture(std::string name, const std::string& colour, eng::Color identity,
                                                     eng::Color accent, int cells);

    /// Shows everything in `palette` ("standard" or "colour-safe").
    void apply(std::string_view palette);
    const std::string& palette() const { return palette_; }

    /// The game's own colour for a cube colour name (yellow, red, blue, green, purple, orange,
    /// pink, cyan); none for an unknown name.
    static std::optional<eng::Color> standardColour(std::string_view colour);
    /// The colour-safe palette's colour for a cube colour name; none for an unknown name.
    static std::optional<eng::Color> safeColour(std::string_view colour);
    /// The colour's glyph, white with grey marks, for the material to tint.
    static std::shared_ptr<eng::Texture> glyph(std::string_view colour);
    /// The glyph's pattern number (0 … 7), -1 for an unknown colour.
    static int patternOf(std::string_view colour);
    /// The cube colour names, in the order levels list them.
    static const std::vector<std::string>& colourNames();

    /// Takes the palette from the player's settings before the first frame is drawn.
    void onCreate() override;

private:
    struct Cube {
        std::string colour;
        eng::Color identity;
        std::shared_ptr<eng::Material> material;
    };
    struct Skin {
        std::shared_ptr<eng::Texture> texture;
        std::string colour;
        eng::Color identity, accent;
        int cells;
    };
    static void paint(eng::Texture& t, eng::Color base, eng::Color accent, int cells, int pattern);

    std::vector<Cube> cubes_;
    std::vector<Skin> skins_;
    std::string palette_ = "standard";
};

}  // namespace game
