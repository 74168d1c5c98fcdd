// "Mouse X" as game code reads it: a drag measured in shares of the screen's width, and only
// while the game holds the pointer.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

class AxisProbe : public Behaviour<AxisProbe> {
public:
    float x = 0;
    void onFrame() override { x = input().axis("Mouse X"); }
};

}  // namespace

TEST(Input, MouseXMovesOnlyWhileThePointerIsHeldAndCountsShareOfTheWidth) {
    struct Step {
        const char* what;
        Vec2 at;
        bool held;
        float mouseX;
    };
    const Step steps[] = {
        {"hover", {100, 300}, false, 0},
        {"hover on", {300, 300}, false, 0},
        {"a press lands elsewhere: no drag yet", {500, 300}, true, 0},
        {"a tenth of the width to the left", {446, 300}, true, -9},
        {"held still", {446, 300}, true, 0},
        {"a whole width to the right", {986, 300}, true, 90},
        {"let go while moving", {900, 300}, false, 0},
        {"hover after the drag", {600, 300}, false, 0},
    };
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}}) {
        EngineConfig config;
        config.screenSize = screen;
        Engine engine(config);
        AxisProbe* probe = nullptr;
        engine.scenes().add("run", [&](Scene& s) { probe = &s.create("Probe")->addComponent<AxisProbe>(); });
        engine.start();
        const float k = screen.x / 540;  // the same moves on a screen twice as large
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + " on a screen " + std::to_string(static_cast<int>(screen.x)) +
                         " wide");
            engine.input().setPointer(step.at * k, step.held);
            engine.frame(1.0f / 60);
            EXPECT_NEAR(probe->x, step.mouseX, 1e-3f);
        }
    }
}
