// Colour cues: a glyph per cube colour, a palette that stays readable for colour-blind eyes,
// and play that does not depend on the palette.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/replay/RunReport.h"
#include "content/scenes/RunKit.h"
#include "engine/Button.h"
#include "engine/MeshRenderer.h"
#include "game/ui/CubeLook.h"
#include "game/ui/UserSettings.h"
#include "replay/ReplayWorld.h"

using game::CubeLook;
using replaytest::Game;

namespace {

using Rgb = std::array<double, 3>;

// Simulated colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity),
// in linear RGB.
constexpr std::array<std::array<double, 9>, 3> kDeficiencies{{
    {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},  // protan
    {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},   // deutan
    {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},  // tritan
}};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double encoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
Rgb seen(eng::Color c, const std::array<double, 9>& m) {
    const Rgb l{linear(c.r), linear(c.g), linear(c.b)};
    Rgb out;
    for (int i = 0; i < 3; ++i) out[i] = encoded(m[i * 3] * l[0] + m[i * 3 + 1] * l[1] + m[i * 3 + 2] * l[2]);
    return out;
}
Rgb lab(Rgb rgb) {
    const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// The closest two colours of a palette, as the three deficiencies see them.
double closestPair(const std::vector<eng::Color>& palette) {
    double closest = 1e9;
    for (const auto& m : kDeficiencies)
        for (std::size_t i = 0; i < palette.size(); ++i)
            for (std::size_t j = i + 1; j < palette.size(); ++j) {
                Rgb a = lab(seen(palette[i], m)), b = lab(seen(palette[j], m));
                closest = std::min(closest, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
            }
    return closest;
}

std::shared_ptr<eng::Material> materialOf(Game& g, const std::string& object) {
    for (auto& o : g.engine->scene().objects(true))
        if (o->name() == object) return o->getComponent<eng::MeshRenderer>()->material;
    return nullptr;
}

}  // namespace

TEST(CubeLook, EveryColourHasAGlyphOfItsOwn) {
    const auto& names = CubeLook::colourNames();
    ASSERT_EQ(names.size(), 8u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(content::RunKit::colour(names[i]).has_value()) << names[i];
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            auto a = CubeLook::glyph(names[i]), b = CubeLook::glyph(names[j]);
            int differ = 0;
            for (std::size_t p = 0; p < a->rgba.size(); p += 4) differ += a->rgba[p] != b->rgba[p];
            EXPECT_GT(differ, CubeLook::kTextureSize * CubeLook::kTextureSize / 10) << names[i] << " and " << names[j];
        }
    }
}

TEST(CubeLook, TheColourSafePaletteStaysApartForColourBlindEyes) {
    std::vector<eng::Color> standard, safe;
    for (const auto& n : CubeLook::colourNames()) {
        standard.push_back(*content::RunKit::colour(n));
        safe.push_back(*CubeLook::safeColour(n));
    }
    EXPECT_GE(closestPair(safe), 28);
    EXPECT_LT(closestPair(standard), 10);  // blue and purple, for red-blind eyes
}

TEST(CubeLook, EveryCubeStandsApartFromTheTrackAndTheHazardsInBothPalettes) {
    using content::RunKit;
    const std::vector<eng::Color> world{RunKit::kTrackColour, RunKit::kWallColour, eng::kPatternDark,
                                        RunKit::kWaterColour};
    constexpr std::array<double, 9> kNormal{1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const auto& name : CubeLook::colourNames()) {
        const eng::Color standard = *RunKit::colour(name), safe = *CubeLook::safeColour(name);
        for (const auto& w : world) {
            auto apart = [&](eng::Color cube, const std::array<double, 9>& m) {
                Rgb a = lab(seen(cube, m)), b = lab(seen(w, m));
                return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            };
            EXPECT_GE(apart(standard, kNormal), 20) << name;
            EXPECT_GE(apart(safe, kNormal), 20) << name << " (colour-safe)";
            for (const auto& m : kDeficiencies) EXPECT_GE(apart(safe, m), 20) << name << " (colour-safe, simulated)";
        }
    }
}

TEST(CubeLook, ThePaletteChangesWhatIsShownAndNothingElse) {
    auto play = [](const char* palette, std::vector<std::string>& lines) {
        Game g;
        g.engine->system<game::UserSettings>().change([&](auto& v) { v.palette = palette; });
        replaytest::play(g, 600, [&](int f) {
            if (f % 30 == 0) lines.push_back(app::RunReport::progressLine(*g.engine, static_cast<std::uint64_t>(f)));
        });
        auto red = materialOf(g, "Cube_red");
        auto tower = materialOf(g, "Cube_yellow");
        return std::tuple{red->color, red->shownColor(), tower->mainTexture->rgba[4 * 40]};
    };
    std::vector<std::string> standard, safe;
    auto [redColour, redShown, towerPixel] = play("standard", standard);
    auto [redColour2, redShown2, towerPixel2] = play("colour-safe", safe);
    EXPECT_EQ(standard, safe);  // the same run, frame for frame
    EXPECT_EQ(redColour, redColour2);
    EXPECT_EQ(redShown, redColour);
    EXPECT_EQ(redShown2, *CubeLook::safeColour("red"));
    EXPECT_NE(towerPixel, towerPixel2);  // the skin shows the palette's yellow
}

TEST(CubeLook, TheOptionsPanelRecoloursTheRunningLevel) {
    Game g;
    replaytest::play(g, 5);
    auto red = materialOf(g, "Cube_red");
    auto skin = materialOf(g, "Cube_yellow")->mainTexture;
    const auto before = skin->rgba;
    EXPECT_EQ(red->shownColor(), red->color);
    for (const char* name : {"OptionsButton", "Palette"})
        for (auto& b : g.engine->scene().findComponents<eng::Button>(true))
            if (b->object().name() == name) b->click();
    EXPECT_EQ(g.engine->scene().findComponent<CubeLook>()->palette(), "colour-safe");
    EXPECT_EQ(red->shownColor(), *CubeLook::safeColour("red"));
    EXPECT_NE(skin->rgba, before);
    EXPECT_EQ(skin->width, CubeLook::kTextureSize);
}
