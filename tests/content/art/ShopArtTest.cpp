// The shops' pictures: characters drawn from the same look as their models, ring icons in the
// shape of their rings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/art/ShopArt.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "support/ScreenTest.h"

namespace {

namespace art = content::art;

eng::Color pixel(const eng::Texture& t, int x, int y) {
    const auto* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool near(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// The pixel of a square icon at a point given in -1 ... 1 (y up).
eng::Color at(const eng::Texture& t, double x, double y) {
    const int col = static_cast<int>((x + 1) / 2 * t.width), row = static_cast<int>((1 - y) / 2 * t.height);
    return pixel(t, col, row);
}

}  // namespace

TEST(ShopArt, EveryCharacterPictureShowsItsModelsColoursOnTheCard) {
    const eng::Color card{0.2f, 0.3f, 0.5f, 1};
    testing_support::ScreenTest t;
    t.addEmpty({"art"});
    t.open(0);
    eng::Scene& scene = t.scene();
    for (int c = 0; c < art::kCharacterCount; ++c) {
        SCOPED_TRACE(c);
        auto picture = art::characterPicture(c, card);
        auto model = art::characterModel(scene, {}, "model", c);
        const eng::Color body = model->findChild("body")->getComponent<eng::MeshRenderer>()->material->color;
        const eng::Color head = model->findChild("head")->getComponent<eng::MeshRenderer>()->material->color;
        const int mid = picture->width / 2;
        // Down the middle: the card above the head, the head, the body, and the card below the feet.
        EXPECT_TRUE(near(pixel(*picture, mid, 3), card));
        EXPECT_TRUE(near(pixel(*picture, mid, picture->height * 18 / 100), head));
        EXPECT_TRUE(near(pixel(*picture, mid, picture->height * 40 / 100), body));
        EXPECT_TRUE(near(pixel(*picture, mid, picture->height - 3), card));
        // The corners are cut round.
        EXPECT_EQ(pixel(*picture, 0, 0).a, 0);
    }
    EXPECT_NE(art::characterPicture(1, card)->rgba, art::characterPicture(2, card)->rgba);
}

TEST(ShopArt, RingIconsHaveTheCornersOfTheirRings) {
    for (int i = 0; i < art::kRingCount; ++i) {
        SCOPED_TRACE(i);
        const int sides = art::ringSides(i);
        auto icon = art::ringIcon(i, {1, 1, 1, 1});
        const double half = std::numbers::pi / sides;  // from a corner to the middle of its edge
        for (int k = 0; k < sides; ++k) {
            const double corner = 2 * half * k;
            // Out at a corner the outline is drawn; out at the middle of an edge only a round ring is.
            EXPECT_GT(at(*icon, 0.8 * std::cos(corner), 0.8 * std::sin(corner)).a, 0.5f) << k;
            const bool round = std::cos(half) > 0.95;
            EXPECT_EQ(at(*icon, 0.8 * std::cos(corner + half), 0.8 * std::sin(corner + half)).a > 0.5f, round) << k;
        }
        EXPECT_EQ(at(*icon, 0, 0).a, 0);  // the hole
    }
    EXPECT_EQ(art::ringSides(art::kRingCount - 1), 24);
}
