// The pointer between the overlay's buttons and the game: what a press reaches, and "back".
#include <gtest/gtest.h>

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
