// The shop screens and the pick ring as the game's build list holds them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/BuildList.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture.h"
#include "game/run/player.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

TEST(Screens, EachScreenStandsAtItsBuildIndexWithItsControls) {
    struct Case {
        int index;
        const char* name;
        std::vector<std::string> controls;
    };
    const Case cases[] = {
        {content::kPickRingIndex,
         "PickRing",
         {"Canvas/Picks/3", "Canvas/Play", "Canvas/BottomBar/Home", "Canvas/BottomBar/MuteToggle",
          "Canvas/TopBar/SettingButton/MainButton"}},
        {content::kCharacterShopIndex,
         "Shop",
         {"Canvas/Characters/5", "Canvas/Textures/6", "Canvas/BottomBar/Back", "Canvas/BottomBar/MuteToggle",
          "Canvas/TopBar/SettingsMenu/MainButton"}},
        {content::kSkinShopIndex,
         "SkinShop",
         {"Canvas/Cubes/8", "Canvas/RandomButton", "Canvas/Grid/Back", "Canvas/Grid/MuteToggle",
          "Canvas/TopBar/SettingsMenu/MainButton"}},
        {content::kFirstLevelIndex,
         "1",
         {"LevelCanvas/TapToPlay/IconRow/SoundSlot/MuteToggle",
          "LevelCanvas/TapToPlay/IconRow/SettingsSlot/SettingsMenu/MainButton", "LevelCanvas/TapToPlay/ShopButton",
          "LevelCanvas/TapToPlay/SkinsButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTest t;
        content::registerBuildList(t.engine.scenes());
        t.open(c.index);
        t.step(30);
        EXPECT_EQ(t.scene().name(), c.name);
        for (const auto& path : c.controls) EXPECT_TRUE(t.shown(path)) << path;
        EXPECT_EQ(t.engine.log().errors(), std::vector<std::string>{});
    }
}

// What the shops sell is what the level shows: the character models and the pick list wear the
// rider's colours, the skins shown are the skins the tower's cubes wear, and a cube texture
// bought in the character shop is the one the next level's cubes wear.
TEST(Screens, WhatIsBoughtIsSeenWhereItIsWorn) {
    ScreenTest t;
    content::registerBuildList(t.engine.scenes());
    t.prefs().setInt("Totalscore", 1000);
    t.open(content::kCharacterShopIndex);
    std::vector<eng::Color> shop;
    for (int i = 0; i < 7; ++i)
        shop.push_back(
            t.at("Models/model" + std::to_string(i) + "/body")->getComponent<eng::MeshRenderer>()->material->color);
    auto shopSkin = t.at("Canvas/Textures/3")->getComponent<eng::Image>()->sprite;
    t.click("Canvas/Textures/3/Lock");  // buy texture 3 for 1000 coins
    EXPECT_EQ(t.prefs().getInt("Totalscore"), 0);
    EXPECT_EQ(t.prefs().getInt("SelectedCube"), 3);

    t.open(content::kFirstLevelIndex);  // level 1: yellow cubes, the shops' showcase colour
    auto rider = game::player::Instances;
    ASSERT_TRUE(rider);
    for (int i = 0; i < 7; ++i) {
        auto c = rider->object().child(i)->getComponent<eng::MeshRenderer>()->material->color;
        EXPECT_TRUE(c.r == shop[i].r && c.g == shop[i].g && c.b == shop[i].b) << "character " << i;
    }
    const auto& worn = rider->collectingCubes_Material->mainTexture;
    ASSERT_TRUE(worn && shopSkin);
    EXPECT_EQ(worn, rider->textures[3]);
    EXPECT_EQ(worn->rgba, shopSkin->rgba);
    const auto skins = rider->textures;  // kept: the level goes with the next scene

    // The cube-skin shop shows the same skins, and the one bought as owned and chosen.
    t.open(content::kSkinShopIndex);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t.at("Canvas/Cubes/" + std::to_string(i))->getComponent<eng::Image>()->sprite->rgba,
                  skins[static_cast<std::size_t>(i)]->rgba)
            << "skin " << i;
    EXPECT_FALSE(t.shown("Canvas/Cubes/3/Lock"));
}

// The frame that marks the chosen tile follows the tiles' rounded corners: around the bend it
// keeps as far out from the tile as along its sides (a square frame stands much farther off
// at the corners), and it leaves its own corners and its middle clear.
TEST(Screens, TheSelectionFramesFollowTheRoundedTilesTheyMark) {
    struct Case {
        int index;
        const char* frame;
        const char* tile;
    };
    const Case cases[] = {
        {content::kCharacterShopIndex, "Canvas/Textures/Frame", "Canvas/Textures/0"},
        {content::kSkinShopIndex, "Canvas/Cubes/SelectedMark", "Canvas/Cubes/0"},
        {content::kPickRingIndex, "Canvas/Picks/Frame", "Canvas/Picks/0"},
    };
    constexpr float kTileRounding = 0.2f;  // of a tile's side: the rounding of its lock plate and card
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ScreenTest t;
        content::registerBuildList(t.engine.scenes());
        t.open(c.index);
        t.step();
        const auto& frame = *t.at(c.frame)->getComponent<eng::Image>();
        const float tileHalf = t.at(c.tile)->getComponent<eng::Image>()->size.x * 0.5f;
        const float half = frame.size.x * 0.5f;
        ASSERT_FLOAT_EQ(frame.size.y, frame.size.x);
        const auto& art = *frame.sprite;
        const int n = art.width;
        ASSERT_EQ(art.height, n);
        const auto drawn = [&](int col, int row) {
            return art.rgba[(static_cast<std::size_t>(row) * n + col) * 4 + 3] > 0;
        };
        EXPECT_FALSE(drawn(0, 0));
        EXPECT_FALSE(drawn(n - 1, n - 1));
        EXPECT_FALSE(drawn(n / 2, n / 2));
        // The outline's outer edge from the middle, in layout units: along a side, and along the
        // diagonal to the top right corner.
        float side = 0, bend = 0;
        for (int i = n / 2; i < n; ++i) {
            const float out = (static_cast<float>(i + 1) / static_cast<float>(n) * 2 - 1) * half;
            if (drawn(i, n / 2)) side = out;
            if (drawn(i, n - 1 - i)) bend = out * std::sqrt(2.0f);
        }
        const float r = 2 * tileHalf * kTileRounding;
        const float tileBend = (tileHalf - r + r / std::sqrt(2.0f)) * std::sqrt(2.0f);
        EXPECT_GT(side - tileHalf, 2);  // it shows beside the tile
        EXPECT_NEAR(bend - tileBend, side - tileHalf, 2);
    }
}

// The character shop's stage shows one figure at a time, whatever the player pressed last: a
// texture button its model, a character card that character, the default card the default
// character (the models and the showcase stand on the same spot).
TEST(Screens, TheCharacterShopStageShowsOneFigureAtATime) {
    struct Case {
        const char* name;
        std::vector<std::string> presses;
        std::string shown;
    };
    const Case cases[] = {
        {"a locked texture", {"Canvas/Textures/1"}, "Models/model1"},
        {"a texture, then a character", {"Canvas/Textures/1", "Canvas/Characters/0"}, "Showcase/0"},
        {"a character, then a texture", {"Canvas/Characters/0", "Canvas/Textures/3"}, "Models/model3"},
        {"a character, then another", {"Canvas/Characters/2", "Canvas/Characters/4"}, "Showcase/4"},
        {"a texture, a character, the default",
         {"Canvas/Textures/5", "Canvas/Characters/2", "Canvas/BottomBar/Default"},
         "Models/model0"},
        {"a texture bought", {"Canvas/Characters/1", "Canvas/Textures/2/Lock"}, "Models/model2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTest t;
        content::registerBuildList(t.engine.scenes());
        t.prefs().setInt("Totalscore", 5000);
        t.open(content::kCharacterShopIndex);
        t.step();
        for (const auto& press : c.presses) {
            t.click(press);
            t.step();
        }
        std::vector<std::string> figures;
        for (int i = 0; i < 7; ++i)
            if (t.shown("Models/model" + std::to_string(i))) figures.push_back("Models/model" + std::to_string(i));
        for (int i = 0; i < 6; ++i)
            if (t.shown("Showcase/" + std::to_string(i))) figures.push_back("Showcase/" + std::to_string(i));
        EXPECT_EQ(figures, std::vector<std::string>{c.shown});
        EXPECT_EQ(t.engine.log().errors(), std::vector<std::string>{});
    }
}
