// The shop screens and the pick ring as the game's build list holds them.
#include <gtest/gtest.h>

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
