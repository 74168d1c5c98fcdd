// A button calls the operations bound to it, and says which they are.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

class Counter : public Behaviour<Counter> {
public:
    // Starts at zero, so a value of 1 after one click also shows that the button did not call the
    // operation twice.
    int hits = 0;
    int last = 0;
    void hit() { ++hits; }
    void set(int v) { last = v; }
    const Operations& operations() const override {
        // The table is built on the first call and shared by all counters. It holds member
        // pointers under names, so one table serves every instance.
        static const Operations ops = Operations().add("hit", &Counter::hit).add("set", &Counter::set);
        return ops;
    }
};

}  // namespace

TEST(Button, ClickCallsTheBoundOperationsAndNamesThem) {
    Engine engine;
    Counter* counter = nullptr;
    Button* button = nullptr;
    engine.scenes().add("ui", [&](Scene& s) {
        auto o = s.create("Play");
        counter = &o->addComponent<Counter>();
        button = &o->addComponent<Button>();
        button->bind(counter->self(), "hit");
        // The 7 is kept with the binding and passed to set() on each click, which is how last
        // becomes 7.
        button->bind(counter->self(), "set", 7);
    });
    engine.start();
    engine.frame(1.0f / 60);
    // Names come back in the order they were bound, without the bound argument.
    EXPECT_EQ(button->boundOperations(), (std::vector<std::string>{"hit", "set"}));
    button->click();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->last, 7);
    button->object().setActive(false);
    button->click();  // a hidden control does nothing
    EXPECT_EQ(counter->hits, 1);
}
