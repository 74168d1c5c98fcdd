// The expanding settings menu and its expand-only variant, moved by the tween engine.
#include <gtest/gtest.h>

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RawImage.h"
#include "engine/Text.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SettingItemButton.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SettingsMenuItem.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

// Centre of the main button, from which the tests work out where the items should be.
constexpr eng::Vec2 kMain{100, 200};

// A menu object at the given place with its main button and `items` items, built the way a
// scene lays it out; `Menu` and `Item` pick the variant.
template <class Menu, class Item>
void buildMenu(eng::Scene& s, int items, std::function<void(Menu&)> settings) {
    auto canvas = content::ui::canvas(s, "Canvas");
    auto menu = s.create("Menu", canvas);
    content::ui::button(s, menu, "Main", kMain, {60, 60}, content::ui::kButton);
    for (int i = 0; i < items; ++i) {
        // Items start apart from the main button, as a scene may place them.
        auto item =
            content::ui::button(s, menu, "Item" + std::to_string(i), {400, 50.0f * i}, {50, 50}, content::ui::kAccent);
        item->getComponent<eng::Image>()->setAlpha(0.5f);
        item->addComponent<Item>();
    }
    settings(menu->addComponent<Menu>());
}

// The durations differ from one another, so one used in place of another is easier to notice. The
// longest are 0.5 s for expanding and 0.25 s for collapsing, which the waits of 0.6 s and 0.3 s in
// the tests cover.
void fullSettings(game::SettingsMenu& m) {
    m.spacing = {0, 120};
    m.rotationDuration = 0.2f;
    m.expandDuration = 0.5f;
    m.collapseDuration = 0.25f;
    m.expandEase = tween::Ease::OutBack;
    m.collapseEase = tween::Ease::InQuad;
    m.expandFadeDuration = 0.3f;
    m.collapseFadeDuration = 0.1f;
}

class SettingsMenus : public ::testing::Test, public ScreenTest {
protected:
    void openMenu(int items) {
        add("menu",
            [items](eng::Scene& s) { buildMenu<game::SettingsMenu, game::SettingsMenuItem>(s, items, fullSettings); });
        open(0);
    }
    game::SettingsMenu& menu() { return *at("Canvas/Menu")->getComponent<game::SettingsMenu>(); }
    eng::Vec3 pos(int item) { return at("Canvas/Menu/Item" + std::to_string(item))->position(); }
    float alpha(int item) { return at("Canvas/Menu/Item" + std::to_string(item))->getComponent<eng::Image>()->alpha(); }
    float mainSpin() { return at("Canvas/Menu/Main")->eulerAngles().z; }
};

}  // namespace

TEST_F(SettingsMenus, StartUpStacksTheItemsBeneathTheMainButton) {
    openMenu(3);
    EXPECT_EQ(menu().itemsCount, 3);
    // Main began as child 0; with three items, index 3 is the last place.
    EXPECT_EQ(at("Canvas/Menu")->child(3)->name(), "Main");
    for (int i = 0; i < 3; ++i) {
        // The items were placed at x = 400, so standing on the main button shows that start-up
        // moved them.
        EXPECT_EQ(pos(i), (eng::Vec3{kMain.x, kMain.y, 0}));
        EXPECT_EQ(alpha(i), 0.5f);  // left as the scene has it
        EXPECT_EQ(menu().menuItems[static_cast<std::size_t>(i)]->index, i);
    }
}

TEST_F(SettingsMenus, ExpandingFansTheItemsOutBySpacingAndCollapsingBringsThemBack) {
    openMenu(3);
    click("Canvas/Menu/Main");
    EXPECT_TRUE(menu().isExpanded);
    // Checked before any frame has run: the press itself drops the alpha from 0.5 to 0.
    EXPECT_EQ(alpha(0), 0.0f);  // the fade starts from nothing at once
    engine.runFor(0.6, testing_support::kFrame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pos(i).x, kMain.x, 1e-3f);
        // Item i stands i + 1 spacings away, so the three end at y = 320, 440 and 560.
        EXPECT_NEAR(pos(i).y, kMain.y + 120.0f * static_cast<float>(i + 1), 1e-3f);
        EXPECT_NEAR(alpha(i), 1.0f, 1e-5f);
    }
    // Half a turn may be read back as 180 or -180, which are the same rotation, so the sign is
    // dropped.
    EXPECT_NEAR(std::abs(mainSpin()), 180.0f, 1e-2f);

    click("Canvas/Menu/Main");
    EXPECT_NEAR(mainSpin(), 0.0f, 1e-3f);  // every press spins from 0 again
    engine.runFor(0.3, testing_support::kFrame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pos(i).y, kMain.y, 1e-3f);
        EXPECT_NEAR(alpha(i), 0.0f, 1e-5f);
    }
    EXPECT_FALSE(menu().isExpanded);
    EXPECT_NEAR(std::abs(mainSpin()), 180.0f, 1e-2f);
}

TEST_F(SettingsMenus, AnItemReportsItsSettingByPosition) {
    openMenu(4);
    // The fourth item has no setting behind it: pressing it must log nothing and raise no error.
    const char* expected[] = {"Music", "Sounds", "Vibration", nullptr};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Cleared in each pass, so that the comparison sees the line of this item alone.
        engine.log().clear();
        click("Canvas/Menu/Item" + std::to_string(i));
        if (expected[i])
            EXPECT_EQ(engine.log().infos(), std::vector<std::string>{expected[i]});
        else
            EXPECT_TRUE(engine.log().infos().empty());
    }
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(SettingsMenus, AMenuWithOnlyItsMainButtonOnlySpins) {
    openMenu(0);
    click("Canvas/Menu/Main");
    engine.runFor(0.3, testing_support::kFrame);
    EXPECT_NEAR(std::abs(mainSpin()), 180.0f, 1e-2f);
    EXPECT_EQ(at("Canvas/Menu/Main")->position(), (eng::Vec3{kMain.x, kMain.y, 0}));
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(SettingsMenus, DestroyingTheMenuRemovesOnlyItsOwnListener) {
    openMenu(2);
    auto mainButton = at("Canvas/Menu/Main")->getComponent<eng::Button>();
    auto itemButton = at("Canvas/Menu/Item0")->getComponent<eng::Button>();
    // One listener each to begin with, so the counts after the removal show whose listener went.
    ASSERT_EQ(mainButton->listenerCount(), 1u);
    ASSERT_EQ(itemButton->listenerCount(), 1u);
    // Removes the component alone; the menu object, its buttons and the items stay in the scene.
    scene().destroyComponent(menu());
    EXPECT_EQ(mainButton->listenerCount(), 0u);
    EXPECT_EQ(itemButton->listenerCount(), 1u);
    // Leaving the scene takes everything down without an error.
    engine.scenes().load(0);
    // The load requested above is carried out in this frame, which tears down the old scene.
    step();
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(SettingsMenus, TheExpandOnlyVariantMovesOutAndBackAndSpinsAboutItsUpAxis) {
    add("variant", [](eng::Scene& s) {
        buildMenu<game::SettingButton, game::SettingItemButton>(s, 2, [](game::SettingButton& m) {
            m.spacing = {50, 0};
            m.rotationDuraTion = 0.2f;
            m.expandDuraTion = 0.4f;
            m.collapseDuraTion = 0.4f;
        });
    });
    open(0);
    // Items keep their scene places; the main button is moved last all the same.
    EXPECT_EQ(pos(1), (eng::Vec3{400, 50, 0}));
    EXPECT_EQ(at("Canvas/Menu")->child(2)->name(), "Main");
    click("Canvas/Menu/Main");
    engine.runFor(0.5, testing_support::kFrame);
    EXPECT_NEAR(pos(0).x, kMain.x + 50, 1e-3f);
    EXPECT_NEAR(pos(1).x, kMain.x + 100, 1e-3f);
    EXPECT_EQ(alpha(0), 0.5f);  // no fade
    EXPECT_NEAR(std::abs(at("Canvas/Menu/Main")->eulerAngles().y), 180.0f, 1e-2f);

    // Folding back (left to the game) brings the items under the main button, so none stays
    // over another control.
    click("Canvas/Menu/Main");
    engine.runFor(0.5, testing_support::kFrame);
    EXPECT_NEAR(pos(0).x, kMain.x, 1e-3f);
    EXPECT_NEAR(pos(1).x, kMain.x, 1e-3f);
    EXPECT_EQ(engine.log().count("expand"), 2u);
    EXPECT_TRUE(engine.log().errors().empty());
}

// The game's menus as the screens build them: the items are round buttons like the main one
// (its face and icon sizes, even when a row changes them), their faces fade with their icons,
// each is named in a tip on the side facing the middle of the screen, and each switches the
// stored sound flag, its icon crossed out while the sound is off.
TEST_F(SettingsMenus, TheGamesItemsLookLikeTheirMainButtonFadeWholeAndNameThemselves) {
    constexpr eng::Vec2 kAt{60, 800};
    add("game menu", [](eng::Scene& s) {
        auto menu = content::addSettingsMenu(s, content::ui::canvas(s, "Canvas"), kAt, {0, -100});
        // As the start screen's row does, after the menu was built.
        menu->findChild("MainButton")->getComponent<eng::RawImage>()->size = {56, 56};
        menu->findChild("MainButton")->getComponent<eng::Image>()->size = {34, 34};
    });
    open(0);
    step();
    const char* items[] = {"Music", "Sounds"};
    auto item = [&](const char* name) { return at(std::string("Canvas/SettingsMenu/") + name); };
    for (const char* name : items) {
        SCOPED_TRACE(name);
        EXPECT_EQ(item(name)->getComponent<eng::RawImage>()->size, (eng::Vec2{56, 56}));
        EXPECT_EQ(item(name)->getComponent<eng::Image>()->size, (eng::Vec2{34, 34}));
        EXPECT_EQ(item(name)->getComponent<eng::RawImage>()->color.a, 0.0f);  // folded: not seen at all
    }
    click("Canvas/SettingsMenu/MainButton");
    engine.runFor(0.5, testing_support::kFrame);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(items[i]);
        const eng::Vec3 p = item(items[i])->position();
        EXPECT_NEAR(p.y, kAt.y - 100.0f * static_cast<float>(i + 1), 1e-3f);
        EXPECT_NEAR(item(items[i])->getComponent<eng::RawImage>()->color.a, 1.0f, 1e-5f);
        // The pointer resting on the item shows its name beside it, toward the middle.
        for (int f = 0; f < 30; ++f) {
            engine.input().setPointer({p.x, p.y}, false);
            step();
        }
        auto tip = item(items[i])->findChild(std::string(items[i]) + "Tip");
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->activeInHierarchy());
        EXPECT_EQ(tip->findChild("Text")->getComponent<eng::Text>()->text, items[i]);
        EXPECT_GT(tip->position().x - tip->getComponent<eng::Image>()->size.x / 2, p.x + 28);
    }
    engine.input().setPointer({500, 100}, false);
    step();
    const auto iconOf = [&](const char* name) { return item(name)->getComponent<eng::Image>()->sprite->name; };
    for (const char* name : items) {
        SCOPED_TRACE(name);
        click(std::string("Canvas/SettingsMenu/") + name);
        step();  // the other item shows the flag at the next frame
        EXPECT_EQ(prefs().getInt("muted"), 1);
        EXPECT_EQ(iconOf("Music"), "icon-note-off");
        EXPECT_EQ(iconOf("Sounds"), "icon-speaker-off");
        click(std::string("Canvas/SettingsMenu/") + name);
        step();
        EXPECT_EQ(prefs().getInt("muted"), 0);
        EXPECT_EQ(iconOf("Music"), "icon-note");
    }
    click("Canvas/SettingsMenu/MainButton");
    engine.runFor(0.5, testing_support::kFrame);
    for (const char* name : items) EXPECT_NEAR(item(name)->getComponent<eng::RawImage>()->color.a, 0.0f, 1e-5f);
    EXPECT_TRUE(engine.log().errors().empty());
}
