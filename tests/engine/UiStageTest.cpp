// The pointer between the overlay's buttons and the game: what a press reaches, "back", and
// the focus that keys and pads move.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"

using namespace eng;

namespace {

// Counts the clicks that reach it and the frames in which the game saw the pointer held.
class Probe : public Behaviour<Probe> {
public:
    int clicks = 0;
    int heldFrames = 0;
    int left = 0;
    void onFrame() override { heldFrames += input().button(0) ? 1 : 0; }
    void ping() { ++clicks; }
    void leave() { ++left; }
    const Operations& operations() const override {
        static const Operations ops = Operations().add("ping", &Probe::ping).add("leave", &Probe::leave);
        return ops;
    }
};

struct Screen {
    Engine engine;
    Ref<Probe> probe;
    Ref<Button> button;
    Ref<Button> cancel;
    Ref<SceneObject> cover;

    explicit Screen(bool covered) {
        engine.scenes().add("menu", [this, covered](Scene& s) {
            auto canvas = s.create("Canvas");
            canvas->addComponent<Canvas>();
            auto play = s.create("Play", canvas);
            play->setPosition({270, 480, 0});
            play->addComponent<Image>().size = {200, 100};
            auto label = s.create("Label", play);
            label->setPosition({270, 480, 0});
            label->addComponent<Text>().text = "PLAY";
            auto& b = play->addComponent<Button>();
            auto& p = s.create("probe")->addComponent<Probe>();
            b.bind(p.self(), "ping");
            probe = p.self();
            button = b.self();
            cover = s.create("Cover", canvas);
            cover->setPosition({270, 480, 0});
            auto& img = cover->addComponent<Image>();
            img.size = {540, 960};
            img.color = {0, 0, 0, 0.6f};
            cover->setActive(covered);
            auto back = s.create("Leave", canvas);
            back->setPosition({480, 60, 0});
            back->addComponent<Image>().size = {80, 80};
            auto& c = back->addComponent<Button>();
            c.bind(p.self(), "leave");
            cancel = c.self();
        });
        engine.start();
        engine.frame(1.0f / 60);
    }
};

struct Case {
    const char* name;
    bool covered;
    std::vector<std::pair<Vec2, bool>> frames;
    int clicks;
    int gameHeld;
};

const Vec2 kOn{270, 480}, kEdge{365, 525}, kOff{20, 20};

}  // namespace

TEST(UiStage, PressesReachButtonsOrTheGame) {
    const Case cases[] = {
        {"click on the button", false, {{kOn, true}, {kOn, false}}, 1, 0},
        {"click on its label near the edge", false, {{kEdge, true}, {kEdge, false}}, 1, 0},
        {"released off the button", false, {{kOn, true}, {kOff, true}, {kOff, false}}, 0, 0},
        {"slid off and back on", false, {{kOn, true}, {kOff, true}, {kOn, true}, {kOn, false}}, 1, 0},
        {"pressed elsewhere, released on it", false, {{kOff, true}, {kOn, true}, {kOn, false}}, 0, 2},
        {"under a cover", true, {{kOn, true}, {kOn, false}}, 0, 1},
        {"hovering only", false, {{kOn, false}, {kOn, false}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(c.covered);
        for (auto [pos, held] : c.frames) {
            s.engine.input().setPointer(pos, held);
            s.engine.frame(1.0f / 60);
        }
        EXPECT_EQ(s.probe->clicks, c.clicks);
        EXPECT_EQ(s.probe->heldFrames, c.gameHeld);
    }
}

TEST(UiStage, PressedAndHoveredFollowThePointer) {
    Screen s(false);
    auto frame = [&](Vec2 at, bool held) {
        s.engine.input().setPointer(at, held);
        s.engine.frame(1.0f / 60);
    };
    frame(kOn, false);
    EXPECT_TRUE(s.button->hovered);
    EXPECT_FALSE(s.button->pressed);
    frame(kOn, true);
    EXPECT_TRUE(s.button->pressed);
    EXPECT_TRUE(s.engine.input().pointerCaptured());
    frame(kOff, true);
    EXPECT_FALSE(s.button->pressed);
    EXPECT_FALSE(s.button->hovered);
    frame(kOff, false);
    EXPECT_FALSE(s.engine.input().pointerCaptured());
    s.button->interactable = false;
    frame(kOn, false);
    EXPECT_FALSE(s.button->hovered);
    // Where a press reaches a button is the centre of its own picture.
    auto at = s.engine.ui().pointOf(*s.button, s.engine.screenSize());
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, kOn);
    s.cancel->object().setActive(false);
    frame(kOff, false);
    EXPECT_FALSE(s.engine.ui().pointOf(*s.cancel, s.engine.screenSize()).has_value());
}

TEST(UiStage, BackPressesTheMarkedButtonElseEndsTheGame) {
    struct BackCase {
        const char* name;
        bool marked;
        bool usable;
        int left;
        bool quit;
    };
    const BackCase cases[] = {
        {"a marked cancel button", true, true, 1, false},
        {"no button marked", false, true, 0, true},
        {"the marked button switched off", true, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(false);
        s.cancel->cancel = c.marked;
        s.cancel->interactable = c.usable;
        s.engine.frame(1.0f / 60);
        s.engine.input().press(Input::Action::Back);
        s.engine.frame(1.0f / 60);
        EXPECT_EQ(s.probe->left, c.left);
        EXPECT_EQ(s.engine.quitRequested(), c.quit);
        EXPECT_EQ(s.probe->clicks, 0);
    }
}

// Keys and pads: the focus shows at the first move, goes from button to button, "confirm"
// presses it; with no key pressed the stage leaves every button as the pointer has it.
TEST(UiStage, KeysMoveAVisibleFocusAndConfirmPressesIt) {
    using A = Input::Action;
    struct FocusCase {
        const char* name;
        bool covered;
        bool mainMarked;  // Play is the screen's main button
        std::vector<std::vector<A>> frames;
        const char* focused;  // "play", "leave" or nullptr (no focus shown)
        int clicks, left;
    };
    const FocusCase cases[] = {
        {"no keys: nothing focused, nothing pressed", false, true, {{}, {}, {}}, nullptr, 0, 0},
        {"confirm with no focus shown presses the main button", false, true, {{A::Confirm}}, nullptr, 1, 0},
        {"confirm with no main button and no focus presses nothing", false, false, {{A::Confirm}}, nullptr, 0, 0},
        {"the first move only shows the focus, on the main button", false, true, {{A::Down}}, "play", 0, 0},
        {"with no main button, on the first in reading order", false, false, {{A::Right}}, "play", 0, 0},
        {"down, then confirm presses the button below",
         false,
         true,
         {{A::Down}, {A::Down}, {A::Confirm}},
         "leave",
         0,
         1},
        {"up from the top row stays", false, true, {{A::Down}, {A::Up}, {A::Confirm}}, "play", 1, 0},
        {"tab goes round in reading order", false, true, {{A::Next}, {A::Next}, {A::Next}}, "play", 0, 0},
        {"shift-tab goes the other way", false, true, {{A::Previous}, {A::Previous}}, "leave", 0, 0},
        {"a covered button takes no focus", true, true, {{A::Down}, {A::Confirm}}, "leave", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(c.covered);
        s.button->confirm = c.mainMarked;
        for (const auto& actions : c.frames) {
            for (A a : actions) s.engine.input().press(a);
            s.engine.frame(1.0f / 60);
        }
        const Button* want = !c.focused ? nullptr : std::string(c.focused) == "play" ? s.button.get() : s.cancel.get();
        EXPECT_EQ(s.engine.ui().focus(), want);
        EXPECT_EQ(s.button->focused, want == s.button.get());
        EXPECT_EQ(s.cancel->focused, want == s.cancel.get());
        EXPECT_EQ(s.probe->clicks, c.clicks);
        EXPECT_EQ(s.probe->left, c.left);
        // The moves and a confirm that reached a button are the stage's: the game never sees them.
        EXPECT_FALSE(s.engine.input().pressed(A::Down) || s.engine.input().pressed(A::Next));
        EXPECT_EQ(s.probe->heldFrames, 0);
    }
}

TEST(UiStage, APointerPressHidesTheFocusAndTheNextMoveShowsItAgain) {
    Screen s(false);
    s.button->confirm = true;
    auto frame = [&](Vec2 at, bool held, std::optional<Input::Action> a = std::nullopt) {
        if (a) s.engine.input().press(*a);
        s.engine.input().setPointer(at, held);
        s.engine.frame(1.0f / 60);
    };
    frame(kOff, false, Input::Action::Next);
    frame(kOff, false, Input::Action::Next);
    ASSERT_TRUE(s.cancel->focused);
    frame(kOff, true);  // a press on nothing: the game's
    EXPECT_FALSE(s.cancel->focused);
    EXPECT_EQ(s.engine.ui().focus(), nullptr);
    frame(kOff, false, Input::Action::Confirm);  // the main button, as with no focus
    EXPECT_EQ(s.probe->clicks, 1);
    EXPECT_EQ(s.probe->left, 0);
    frame(kOff, false, Input::Action::Down);
    EXPECT_TRUE(s.button->focused);
    // A button that is hidden gives the focus back to the main one.
    frame(kOff, false, Input::Action::Down);
    ASSERT_TRUE(s.cancel->focused);
    s.cancel->object().setActive(false);
    frame(kOff, false);
    frame(kOff, false);
    EXPECT_TRUE(s.button->focused);
    EXPECT_FALSE(s.cancel->focused);
}
