// A body rests on whatever it touches from above, however little of it lies under the body.
#include <gtest/gtest.h>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

class Hits : public Behaviour<Hits> {
public:
    std::vector<std::string> seen;
    void onCollisionEnter(SceneObject& other) override { seen.push_back(other.name()); }
};

}  // namespace

TEST(Support, ABodyThatTouchesAStepsTopEdgeStaysOnIt) {
    // A rider whose front reaches a thousandth of a unit over the top of a step, and nothing
    // else under it: it touches the step, so the step holds it up.
    for (float over : {0.0005f, 0.002f, 0.3f}) {
        Engine engine;
        Hits* hits = nullptr;
        SceneObject* rider = nullptr;
        engine.scenes().add("s", [&](Scene& s) {
            auto step = s.create("step");
            step->setLocalPosition({0, 3.5f, 11});  // top at y 7, from z 10 on
            step->addComponent<BoxCollider>().size = {4, 7, 2};
            auto r = s.create("rider");
            r->setLocalPosition({0, 7.6f, 10 + over - 0.3f});
            r->addComponent<BoxCollider>().size = {0.6f, 1.2f, 0.6f};
            r->addComponent<Body>();
            hits = &r->addComponent<Hits>();
            rider = r.get();
        });
        engine.start();
        engine.run(60, 1.0f / 60);
        EXPECT_EQ(hits->seen, std::vector<std::string>{"step"}) << over;
        EXPECT_NEAR(rider->position().y, 7.6f, 1e-3) << over;
    }
}
