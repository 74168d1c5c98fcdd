// The run kit's own rules: one material per cube colour, the tower's colour wearing the skin,
// and pieces it refuses to build.
#include "RunWorld.h"
#include "engine/EngineError.h"
#include "engine/MeshRenderer.h"

using namespace runtest;

TEST(RunKit, CubesShareOneMaterialPerColourAndTheTowerColourIsTheSkin) {
    eng::Engine engine;
    engine.scenes().add("s", [](eng::Scene& s) {
        content::RunKit kit(s, "blue");
        auto a = kit.cube(0, 5, "red"), b = kit.cube(1, 6, "red"), c = kit.cube(0, 7, "blue");
        EXPECT_EQ(a->getComponent<eng::MeshRenderer>()->material, b->getComponent<eng::MeshRenderer>()->material);
        EXPECT_EQ(c->getComponent<eng::MeshRenderer>()->material, kit.skinMaterial());
        EXPECT_TRUE(kit.skinMaterial()->color.approx(*content::RunKit::colour("blue")));
        EXPECT_FALSE(content::RunKit::colour("mauve"));
        EXPECT_THROW(kit.cube(0, 8, "mauve"), eng::EngineError);
        EXPECT_THROW(kit.wall({0, 0, 9}, 0), eng::EngineError);
        EXPECT_THROW(content::RunKit(s, "mauve"), eng::EngineError);
    });
    engine.start();
    engine.frame(kDt);
    EXPECT_EQ(engine.errorCount(), 0u);
}
