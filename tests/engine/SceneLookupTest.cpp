// Finding objects by name, tag and component: hierarchy order, active objects only.
#include <gtest/gtest.h>

#include <functional>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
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

TEST(SceneLookup, TheMainCameraIsTheFirstActiveTaggedOneElseTheFirstActive) {
    // Cameras: "early" (untagged, a root), "nested" (tagged, under "holder"), "late" (tagged, a
    // later root), "second" (a second camera on "late"). Each case changes the scene, then asks.
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        const char* expected;  // object of the main camera, "" for none
        int component;         // which camera of that object
    };
    auto hide = [](const char* name) { return [name](Scene& s) { s.find(name)->setActive(false); }; };
    const std::vector<Case> cases = {
        {"the tagged one before the earlier untagged one", [](Scene&) {}, "nested", 0},
        {"an inactive parent hides it", hide("holder"), "late", 0},
        {"a disabled camera does not count",
         [](Scene& s) { s.find("nested")->getComponent<Camera>()->setEnabled(false); }, "late", 0},
        {"a destroyed camera does not count", [](Scene& s) { s.destroy(*s.find("holder")); }, "late", 0},
        {"then the second camera of the same object",
         [](Scene& s) {
             s.destroy(*s.find("holder"));
             s.find("late")->getComponent<Camera>()->setEnabled(false);
         },
         "late", 1},
        {"no tagged one left: the first active one",
         [](Scene& s) {
             s.destroy(*s.find("holder"));
             s.find("late")->setTag("Untagged");
         },
         "early", 0},
        {"none active",
         [](Scene& s) {
             for (const char* n : {"early", "holder", "late"}) s.find(n)->setActive(false);
         },
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.scenes().add("s", [](Scene& s) {
            s.create("early")->addComponent<Camera>();
            auto holder = s.create("holder");
            auto nested = s.create("nested", holder);
            nested->setTag("MainCamera");
            nested->addComponent<Camera>();
            auto late = s.create("late");
            late->setTag("MainCamera");
            late->addComponent<Camera>();
            late->addComponent<Camera>();
        });
        engine.start();
        engine.frame(0.01f);
        c.change(engine.scene());
        Ref<Camera> main = engine.mainCamera();
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(main);
            continue;
        }
        ASSERT_TRUE(main);
        EXPECT_EQ(main->object().name(), c.expected);
        EXPECT_EQ(main.get(), main->object().getComponents<Camera>().at(static_cast<std::size_t>(c.component)).get());
    }
}

TEST(SceneLookup, HierarchyOrderPutsParentsBeforeChildrenAndRootsInCreationOrder) {
    Engine engine;
    engine.scenes().add("s", [](Scene& s) {
        auto a = s.create("a");
        auto a1 = s.create("a1", a);
        s.create("a1x", a1);
        s.create("a2", a);
        s.create("b");
    });
    engine.start();
    engine.frame(0.01f);
    Scene& s = engine.scene();
    const std::vector<std::string> order = {"a", "a1", "a1x", "a2", "b"};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = 0; j < order.size(); ++j) {
            SCOPED_TRACE(order[i] + " / " + order[j]);
            EXPECT_EQ(s.precedes(*s.find(order[i]), *s.find(order[j])), i < j);
        }
}

namespace {

struct Base : Behaviour<Base> {};
struct Derived : Base {};
struct Sealed final : Behaviour<Sealed> {};

}  // namespace

TEST(SceneLookup, AComponentIsFoundByItsOwnClassOrABaseAndOnlyWhileAlive) {
    Engine engine;
    engine.scenes().add("s", [](Scene& s) {
        s.create("derived")->addComponent<Derived>();
        s.create("sealed")->addComponent<Sealed>();
        auto two = s.create("two");
        two->addComponent<Base>();
        two->addComponent<Sealed>();
        two->addComponent<Sealed>();
    });
    engine.start();
    engine.frame(0.01f);
    Scene& s = engine.scene();
    struct Case {
        const char* object;
        std::size_t bases, sealed;  // what getComponents finds
    };
    for (const Case& c : {Case{"derived", 1, 0}, Case{"sealed", 0, 1}, Case{"two", 1, 2}}) {
        SCOPED_TRACE(c.object);
        const auto o = s.find(c.object);
        EXPECT_EQ(o->getComponents<Base>().size(), c.bases);
        EXPECT_EQ(o->getComponents<Sealed>().size(), c.sealed);
        EXPECT_EQ(static_cast<bool>(o->getComponent<Base>()), c.bases > 0);
        EXPECT_EQ(static_cast<bool>(o->getComponent<Sealed>()), c.sealed > 0);
    }
    EXPECT_EQ(s.findComponent<Sealed>()->object().name(), "sealed");
    // A destroyed component is not found, even before the frame ends and drops it.
    auto two = s.find("two");
    Sealed& first = *two->getComponent<Sealed>();
    s.destroyComponent(first);
    EXPECT_EQ(two->getComponents<Sealed>().size(), 1u);
    EXPECT_NE(two->getComponent<Sealed>().get(), &first);
    s.destroy(*s.find("sealed"));
    EXPECT_EQ(s.findComponent<Sealed>()->object().name(), "two");
}
