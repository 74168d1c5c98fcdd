// The shop screens and the pick ring as the game's build list holds them.
#include <gtest/gtest.h>

#include "content/BuildList.h"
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
         {"Canvas/Picks/3", "Canvas/Play", "Canvas/Home", "Canvas/SettingButton/MainButton"}},
        {content::kCharacterShopIndex,
         "Shop",
         {"Canvas/Characters/5", "Canvas/Textures/6", "Canvas/Back", "Canvas/SettingsMenu/MainButton"}},
        {content::kSkinShopIndex,
         "SkinShop",
         {"Canvas/Cubes/8", "Canvas/RandomButton", "Canvas/Back", "Canvas/SettingsMenu/MainButton"}},
        {content::kFirstLevelIndex,
         "1",
         {"LevelCanvas/TapToPlay/MuteToggle", "LevelCanvas/TapToPlay/SettingsMenu/MainButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTest t;
        content::registerBuildList(t.engine.scenes());
        t.open(c.index);
        t.step(30);
        EXPECT_EQ(t.scene().name(), c.name);
        for (const auto& path : c.controls) EXPECT_TRUE(t.shown(path)) << path;
        if (c.index != content::kFirstLevelIndex) {
            EXPECT_TRUE(t.shown("Canvas/MuteToggle"));
        }
        EXPECT_EQ(t.engine.log().errors(), std::vector<std::string>{});
    }
}
