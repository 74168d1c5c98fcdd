// The start screen's icon row: one size, the order of its slots, centred, and each button's tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/scenes/BuildList.h"
#include "content/scenes/IconRow.h"
#include "content/scenes/UiKit.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/ui/Tooltip.h"
#include "support/ScreenTest.h"

using content::IconRow;
using testing_support::ScreenTest;

namespace {

using Slot = IconRow::Slot;

struct Placed {
    float x, y, side;
};

Placed placeOf(const eng::Button& b) {
    const eng::Vec3 p = b.object().position();
    return {p.x, p.y, b.getComponent<eng::RawImage>()->size.x};
}

// The buttons of the row in the order they are drawn from left to right.
std::vector<Placed> row(const eng::SceneObject& screen) {
    std::vector<Placed> out;
    for (int s = 0; s <= static_cast<int>(Slot::Quit); ++s)
        if (auto b = IconRow::find(screen, static_cast<Slot>(s)); b && b->object().activeInHierarchy())
            out.push_back(placeOf(*b));
    return out;
}

void expectTidy(const std::vector<Placed>& buttons) {
    ASSERT_FALSE(buttons.empty());
    const float pitch = buttons.size() > 1 ? buttons[1].x - buttons[0].x : 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FLOAT_EQ(buttons[i].side, buttons[0].side) << i;
        EXPECT_FLOAT_EQ(buttons[i].y, IconRow::kY) << i;
        if (i > 0) {
            EXPECT_NEAR(buttons[i].x - buttons[i - 1].x, pitch, 0.01) << i;
        }
    }
    EXPECT_GE(pitch, buttons[0].side) << "buttons overlap";
    EXPECT_NEAR((buttons.front().x + buttons.back().x) / 2, 270, 0.01);  // centred
    EXPECT_LE(buttons.back().x - buttons.front().x + buttons[0].side, IconRow::kWidth + 0.01);
}

}  // namespace

TEST(IconRow, ButtonsStandInTheOrderOfTheirSlotsAtOneSizeWhoeverAddsThemAndWhenever) {
    ScreenTest t;
    t.add("row", [](eng::Scene& s) {
        auto screen = content::ui::panel(s, content::ui::canvas(s, "Canvas"), "Screen", {270, 480}, {540, 960}, {});
        const auto icon = content::ui::icon(content::ui::Icon::Disc, content::ui::kWhite);
        IconRow(s, screen).add(Slot::Quit, "Quit", icon, "Quit");
        IconRow(s, screen).add(Slot::Settings, "Gear", icon, "Settings");
        IconRow(s, screen).add(Slot::Rate, "Rate", icon, "Rate", false);  // keeps no place
        IconRow(s, screen).add(Slot::Levels, "Levels", icon, "Levels");
    });
    t.open(0);
    const auto& screen = *t.at("Canvas/Screen");
    auto buttons = row(screen);
    ASSERT_EQ(buttons.size(), 3u);
    expectTidy(buttons);
    EXPECT_EQ(buttons[0].x, placeOf(*IconRow::find(screen, Slot::Settings)).x);
    EXPECT_EQ(buttons[2].x, placeOf(*IconRow::find(screen, Slot::Quit)).x);
    EXPECT_FLOAT_EQ(buttons[0].side, IconRow::kSize);
    EXPECT_FALSE(IconRow::find(screen, Slot::Daily));

    // Eight still fit: every button gets smaller, all by the same amount.
    IconRow more(t.scene(), t.at("Canvas/Screen"));
    for (Slot s : {Slot::Sound, Slot::Options, Slot::Pick, Slot::Daily, Slot::More})
        more.add(s, "B" + std::to_string(static_cast<int>(s)), nullptr, "tip");
    buttons = row(screen);
    ASSERT_EQ(buttons.size(), 8u);
    expectTidy(buttons);
    EXPECT_LT(buttons[0].side, IconRow::kSize);
}

TEST(IconRow, ALevelsStartScreenHasOneRowOfOneSizeEachButtonWithItsTip) {
    ScreenTest t;
    content::registerBuildList(t.engine.scenes());
    t.engine.settings().set("storePageUrl", "https://store.invalid/app");
    t.open(content::kFirstLevelIndex);
    t.step(2);
    const auto& screen = *game::GameManager::Instance->idlePanel;
    const auto buttons = row(screen);
    EXPECT_EQ(buttons.size(), 8u);  // the sound menu and switch, options, levels, pick, daily, rate, quit
    expectTidy(buttons);
    for (int s = 0; s <= static_cast<int>(Slot::Quit); ++s) {
        auto b = IconRow::find(screen, static_cast<Slot>(s));
        if (!b) continue;
        eng::Ref<game::Tooltip> tip;
        for (auto* o = b->object().parentPtr(); o && !tip; o = o->parentPtr()) tip = o->getComponent<game::Tooltip>();
        ASSERT_TRUE(tip) << s;
        EXPECT_EQ(tip->button.get(), b.get());
        EXPECT_FALSE(tip->tip->findChild("Text")->getComponent<eng::Text>()->text.empty());
    }
}

// Once the player has rated (five stars, or "not now"), the rating button retires: the row
// closes up before the next frame is drawn, and a level started later lays it out closed.
TEST(IconRow, TheRowClosesUpWhenTheRatingButtonRetires) {
    struct Case {
        const char* what;
        std::function<void(ScreenTest&)> retire;  // empty: rated in an earlier run
    };
    const Case cases[] = {
        {"five stars",
         [](ScreenTest& t) {
             t.click("LevelCanvas/TapToPlay/IconRow/RateSlot/RateButton");
             t.click("LevelCanvas/RatePopup/RateBox/Star5");
             t.step();
             t.click("LevelCanvas/RatePopup/RateBox/RateConfirm");
         }},
        {"not now",
         [](ScreenTest& t) {
             t.click("LevelCanvas/TapToPlay/IconRow/RateSlot/RateButton");
             t.click("LevelCanvas/RatePopup/RateBox/RateNever");
         }},
        {"rated in an earlier run", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenTest t;
        content::registerBuildList(t.engine.scenes());
        t.engine.settings().set("storePageUrl", "https://store.invalid/app");
        const auto expectClosedUp = [&] {
            const auto& screen = *game::GameManager::Instance->idlePanel;
            EXPECT_FALSE(IconRow::find(screen, Slot::Rate)->object().activeSelf());
            const auto buttons = row(screen);
            EXPECT_EQ(buttons.size(), 7u);
            expectTidy(buttons);
            // The sound menu folds out under its gear where it stands now, and back onto it.
            const std::string menu = "LevelCanvas/TapToPlay/IconRow/SettingsSlot/SettingsMenu/";
            const eng::Vec3 gear = t.at(menu + "MainButton")->position();
            EXPECT_FLOAT_EQ(gear.x, buttons[0].x);
            t.click(menu + "MainButton");
            t.step(60);
            float below = gear.y;
            for (const char* item : {"Music", "Sounds"}) {
                const eng::Vec3 p = t.at(menu + item)->position();
                EXPECT_NEAR(p.x, gear.x, 0.01) << item;
                EXPECT_LT(p.y, below) << item;
                below = p.y;
            }
            t.click(menu + "MainButton");
            t.step(60);
            for (const char* item : {"Music", "Sounds"}) {
                EXPECT_NEAR(t.at(menu + item)->position().x, gear.x, 0.01) << item;
                EXPECT_NEAR(t.at(menu + item)->position().y, gear.y, 0.01) << item;
            }
        };
        if (!c.retire) t.prefs().setInt("rtbutton", 1);
        t.open(content::kFirstLevelIndex);
        if (c.retire) {
            t.step();
            ASSERT_EQ(row(*game::GameManager::Instance->idlePanel).size(), 8u);
            c.retire(t);
            t.step();
            expectClosedUp();
            t.open(content::kFirstLevelIndex + 1);
        }
        expectClosedUp();
    }
}
