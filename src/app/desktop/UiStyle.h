#pragma once
#include <string>

#include "engine/Color.h"

namespace app {

/// The overlay's one style, applied to every screen as it is drawn: three text sizes by role,
/// capitals for titles and buttons, rounded buttons with a pressable edge, and text colours
/// that keep at least 4.5:1 contrast with what lies beneath them. Sizes are reference pixels
/// of the 540 × 960 layout.
class UiStyle {
public:
    enum class Role {
        Title,    ///< large headings
        Button,   ///< a button's caption: one line that fits its button
        Heading,  ///< emphasised lines and numbers, at the button size
        Body,     ///< everything else
    };
    static constexpr float kTitleSize = 48, kButtonSize = 28, kBodySize = 22;
    static constexpr float kPadding = 12;  ///< between a caption and its button's edge
    static constexpr float kRadius = 18;   ///< a button's corners
    static constexpr float kPanelRadius = 24;
    static constexpr float kEdge = 6;       ///< the darker bottom edge of a button
    static constexpr float kFocusRing = 5;  ///< the ring around the button keys and pads act on
    /// The focus ring's colour, with an ink line inside it so that it reads on light and dark.
    static constexpr eng::Color kFocus{1.0f, 0.84f, 0.18f, 1};
    static constexpr float kMinContrast = 4.5f;
    /// Dark text and the outline of text that stands on the 3D scene.
    static constexpr eng::Color kInk{0.07f, 0.08f, 0.15f, 1};

    /// The role of a text of `fontSize` as its screen asked for it.
    static Role roleOf(float fontSize, bool caption);
    static float sizeOf(Role role);
    /// Titles and captions in capitals; other text as written.
    static std::string cased(const std::string& text, Role role);

    /// Relative luminance (sRGB, as the web's contrast guidelines define it).
    static float luminance(eng::Color c);
    /// Contrast ratio of two colours, 1 … 21.
    static float contrast(eng::Color a, eng::Color b);
    /// `wanted` where it reads on `background`, else white or ink, whichever reads better.
    static eng::Color readable(eng::Color wanted, eng::Color background);
    /// The darker bottom edge of a button of `face` colour.
    static eng::Color edgeOf(eng::Color face);
};

}  // namespace app
