// A button's tip: shown while the pointer rests on the button, gone once it is clicked.
#include <gtest/gtest.h>

#include "content/scenes/UiKit.h"
#include "engine/Input.h"
#include "game/ui/Tooltip.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

class TooltipTest : public ::testing::Test, public ScreenTest {
protected:
    TooltipTest() {
        add("tip", [](eng::Scene& s) {
            auto canvas = content::ui::canvas(s, "Canvas");
            auto button = content::ui::button(s, canvas, "Button", {100, 100}, {80, 80}, content::ui::kButton);
            auto& tooltip = button->addComponent<game::Tooltip>();
            tooltip.button = button->getComponent<eng::Button>();
            tooltip.tip = content::ui::label(s, canvas, "Tip", {100, 40}, "Levels", 22);
        });
        open(0);
    }
    void pointer(eng::Vec2 at, bool held, int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            engine.input().setPointer(at, held);
            step();
        }
    }
    bool tip() { return shown("Canvas/Tip"); }
    static constexpr eng::Vec2 kOn{100, 100}, kOff{400, 400};
};

}  // namespace

TEST_F(TooltipTest, ShowsAfterTheDelayWhileThePointerRestsOnTheButton) {
    EXPECT_FALSE(tip());
    pointer(kOn, false, 12);  // 0.2 s
    EXPECT_FALSE(tip());
    pointer(kOn, false, 8);
    EXPECT_TRUE(tip());
    pointer(kOff, false);
    EXPECT_FALSE(tip());
}

TEST_F(TooltipTest, AHeldPressShowsItToo) {
    pointer(kOff, false);
    pointer(kOn, true, 20);
    EXPECT_TRUE(tip());
}

TEST_F(TooltipTest, AClickSendsItAwayUntilThePointerHasLeftTheButton) {
    pointer(kOn, false, 20);
    ASSERT_TRUE(tip());
    pointer(kOn, true);
    pointer(kOn, false);  // the click
    pointer(kOn, false, 60);
    EXPECT_FALSE(tip());
    pointer(kOff, false);
    pointer(kOn, false, 20);
    EXPECT_TRUE(tip());
}
