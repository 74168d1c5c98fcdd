// Contacts of one physics step that a handler makes moot by taking the other collider under
// its own body, and the checked dereference of shared scene values.
#include <gtest/gtest.h>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

// Takes every box it touches under its own object, like a tower collecting a cube.
class Collector : public Behaviour<Collector> {
public:
    std::vector<std::string> taken;
    void onTriggerEnter(SceneObject& other) override {
        taken.push_back(other.name());
        other.setParent(objectRef(), true);
    }
};

}  // namespace

TEST(Contacts, ABoxTakenWithItsParentInTheSameStepIsNotReportedOnItsOwn) {
    Engine engine;
    engine.log().capture();
    Collector* collector = nullptr;
    engine.scenes().add("s", [&](Scene& s) {
        auto c = s.create("collector");
        c->addComponent<Body>().kinematic = true;
        auto& v = c->addComponent<BoxCollider>();
        v.isTrigger = true;
        v.size = {1, 4, 1};
        c->setLocalPosition({0, 2, -3});
        collector = &c->addComponent<Collector>();
        // A stack: the upper box is a child of the lower one; both overlap the volume at once.
        auto lower = s.create("lower");
        lower->setLocalPosition({0, 0.5f, 0});
        lower->addComponent<BoxCollider>();
        lower->addComponent<Body>().kinematic = true;
        auto upper = s.create("upper", lower);
        upper->setLocalPosition({0, 1, 0});
        upper->addComponent<BoxCollider>();
        upper->addComponent<Body>().kinematic = true;
    });
    engine.start();
    engine.frame(1.0f / 60);
    engine.scene().find("collector")->setPosition({0, 2, 0});
    engine.run(3, 1.0f / 60);
    // The lower box came first and brought the upper one along: no second contact for it.
    EXPECT_EQ(collector->taken, std::vector<std::string>{"lower"});
    EXPECT_EQ(engine.scene().find("upper")->parent()->name(), "lower");
    EXPECT_EQ(engine.errorCount(), 0u);
}

TEST(Checked, DerefOfAnEmptySharedValueIsATypedError) {
    std::shared_ptr<Material> none;
    EXPECT_THROW(deref(none), NullReference);
    auto m = Material::make("m", {});
    EXPECT_EQ(&deref(m), m.get());
}
