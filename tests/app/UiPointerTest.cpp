// The pointer between the overlay's buttons and the game: what a press reaches.
#include <gtest/gtest.h>

#include "app/desktop/Letterbox.h"
#include "app/desktop/UiPointer.h"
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
    void onFrame() override { heldFrames += input().button(0) ? 1 : 0; }
    void ping() { ++clicks; }
    // A button finds its target method by text, so the name here must match the one given to
    // bind().
    const Operations& operations() const override {
        static const Operations ops = Operations().add("ping", &Probe::ping);
        return ops;
    }
};

// The scene builder captures this and fills the handles during start(), so a Screen has to stay
// where it was constructed.
struct Screen {
    Engine engine;
    Ref<Probe> probe;
    Ref<Button> button;
    Ref<SceneObject> cover;

    explicit Screen(bool covered) {
        engine.scenes().add("menu", [this, covered](Scene& s) {
            auto canvas = s.create("Canvas");
            canvas->addComponent<Canvas>();
            auto play = s.create("Play", canvas);
            play->setPosition({270, 480, 0});
            // Centred on (270, 480), the button covers x 170 to 370 and y 430 to 530.
            play->addComponent<Image>().size = {200, 100};
            auto label = s.create("Label", play);
            label->setPosition({270, 480, 0});
            label->addComponent<Text>().text = "PLAY";
            auto& b = play->addComponent<Button>();
            auto& p = s.create("probe")->addComponent<Probe>();
            b.bind(p.self(), "ping");
            probe = p.self();
            button = b.self();
            // Created after Play on the same canvas, the cover lies over it. It has no button of
            // its own, so a press on it goes to the game, and being half transparent does not let
            // the press through to Play.
            cover = s.create("Cover", canvas);
            cover->setPosition({270, 480, 0});
            auto& img = cover->addComponent<Image>();
            img.size = {540, 960};
            img.color = {0, 0, 0, 0.6f};
            cover->setActive(covered);
        });
        engine.start();
        engine.frame(1.0f / 60);
    }
};

// Each entry of frames is one pointer update followed by one engine frame. Both totals are
// compared exactly.
struct Case {
    const char* name;
    bool covered;
    std::vector<std::pair<Vec2, bool>> frames;
    int clicks;
    int gameHeld;
};

// kEdge lies 5 pixels inside the button's right and top edges; kOff is well outside it.
const Vec2 kOn{270, 480}, kEdge{365, 525}, kOff{20, 20};

}  // namespace

TEST(UiPointer, PressesReachButtonsOrTheGame) {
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
        // A pointer remembers who owns a press from one update to the next, so each case starts
        // with a fresh one and a fresh screen.
        Screen s(c.covered);
        app::UiPointer pointer;
        for (auto [pos, held] : c.frames) {
            // The update comes before the frame so that the game reads this step's state. Where
            // the press began decides its owner: pressed at kOff and slid onto the button, it
            // gives the game 2 held frames and no click.
            pointer.update(s.engine, pos, held);
            s.engine.frame(1.0f / 60);
        }
        EXPECT_EQ(s.probe->clicks, c.clicks);
        EXPECT_EQ(s.probe->heldFrames, c.gameHeld);
    }
}

// No engine frame runs between the checks, so the button's flags have to change inside update()
// itself.
TEST(UiPointer, PressedAndHoveredFollowThePointer) {
    Screen s(false);
    app::UiPointer pointer;
    pointer.update(s.engine, kOn, false);
    EXPECT_TRUE(s.button->hovered);
    EXPECT_FALSE(s.button->pressed);
    pointer.update(s.engine, kOn, true);
    EXPECT_TRUE(s.button->pressed);
    EXPECT_TRUE(pointer.captured());
    // Sliding off clears both flags, but the press still belongs to the overlay until it is
    // released.
    pointer.update(s.engine, kOff, true);
    EXPECT_FALSE(s.button->pressed);
    EXPECT_FALSE(s.button->hovered);
    pointer.update(s.engine, kOff, false);
    EXPECT_FALSE(pointer.captured());
    s.button->interactable = false;
    pointer.update(s.engine, kOn, false);
    EXPECT_FALSE(s.button->hovered);
}

TEST(Letterbox, KeepsThePortraitViewCentred) {
    // A landscape window: bars left and right, the view as tall as the window.
    auto b = app::Letterbox::fit({1280, 720}, {540, 960});
    // The smaller ratio wins: 1280 / 540 is about 2.37 and 720 / 960 is 0.75. The view is then 540
    // × 0.75 = 405 wide, which leaves 437.5 on each side.
    EXPECT_FLOAT_EQ(b.scale, 0.75f);
    EXPECT_FLOAT_EQ(b.origin.x, (1280 - 405) / 2.0f);
    EXPECT_FLOAT_EQ(b.origin.y, 0);
    // Window y runs down, game y up: the window's top-left corner of the view is game (0, 960).
    Vec2 g = b.toGame(b.origin);
    EXPECT_NEAR(g.x, 0, 1e-3);
    EXPECT_NEAR(g.y, 960, 1e-3);
    // Game (270, 100) lands on window (640, 645), because (960 - 100) × 0.75 = 645, and has to
    // come back unchanged.
    Vec2 w = b.toWindow({270, 100});
    Vec2 back = b.toGame(w);
    EXPECT_NEAR(back.x, 270, 1e-3);
    EXPECT_NEAR(back.y, 100, 1e-3);
    // A point in a bar lies outside the game.
    EXPECT_LT(b.toGame({10, 300}).x, 0);
}
