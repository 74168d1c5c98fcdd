// Finding objects by name, tag and component: hierarchy order, active objects only.
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

TEST(SceneLookup, FirstMatchInHierarchyOrderAmongActiveObjects) {
    Engine engine;
    engine.scenes().add("s", [](Scene& s) {
        // Roots in creation order, each followed by its subtree:
        // first(tag T) > [hidden(tag T) > deep(tag T, box)] , second > child(tag T, box), third(tag T)
        auto first = s.create("first");
        auto hidden = s.create("hidden", first);
        hidden->setTag("T");
        auto deep = s.create("deep", hidden);
        deep->setTag("T");
        deep->addComponent<BoxCollider>();
        hidden->setActive(false);
        auto second = s.create("second");
        auto child = s.create("child", second);
        child->setTag("T");
        child->addComponent<BoxCollider>();
        s.create("third")->setTag("T");
        s.create("child");  // the same name again, later in the order
    });
    engine.start();
    engine.frame(0.01f);
    Scene& s = engine.scene();
    EXPECT_EQ(s.findWithTag("T")->name(), "child");  // the hidden subtree is skipped
    EXPECT_EQ(s.find("child")->parent()->name(), "second");
    EXPECT_FALSE(s.find("deep"));
    EXPECT_FALSE(s.find("nobody"));
    EXPECT_FALSE(s.findWithTag("Other"));
    EXPECT_EQ(s.findComponent<BoxCollider>()->object().name(), "child");
    EXPECT_EQ(s.findComponent<BoxCollider>(true)->object().name(), "deep");
    std::vector<std::string> tagged;
    for (auto& o : s.findAllWithTag("T")) tagged.push_back(o->name());
    EXPECT_EQ(tagged, (std::vector<std::string>{"child", "third"}));
    // A destroyed object is gone from look-ups at once.
    s.destroy(*s.find("second"));
    EXPECT_EQ(s.findWithTag("T")->name(), "third");
    EXPECT_EQ(s.find("child")->parent(), nullptr);
}
