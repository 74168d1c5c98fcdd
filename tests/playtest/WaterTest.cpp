// The water pools of a level wave, and the surface the cubes touch follows them.
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/WaterController.h"

TEST(LevelWater, EveryPoolWavesWithItsOwnMeshAndOneColliderRebuiltToIt) {
    game::resetStatics();
    eng::Engine engine;
    engine.log().capture();
    content::registerBuildList(engine.scenes());
    engine.start(content::kFirstLevelIndex + 10);  // level 11 has three pools
    engine.frame(1.0f / 60);
    auto pools = engine.scene().findAllWithTag("water");
    ASSERT_FALSE(pools.empty());
    // Vertices are copied here, because the wave changes heights within the mesh and the later
    // comparison needs the old values.
    std::vector<std::vector<eng::Vec3>> before;
    for (const auto& pool : pools) {
        ASSERT_TRUE(pool->getComponent<game::WaterController>());
        EXPECT_FALSE(pool->getComponent<eng::BoxCollider>());
        before.push_back(pool->getComponent<eng::MeshFilter>()->mesh->vertices);
    }
    // With a single pool, front and back would be the same object, so this also fails unless the
    // level has at least two.
    EXPECT_NE(pools[0]->getComponent<eng::MeshFilter>()->mesh, pools.back()->getComponent<eng::MeshFilter>()->mesh)
        << "pools share a mesh";
    engine.run(30, 1.0f / 60);
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const auto& now = pools[i]->getComponent<eng::MeshFilter>()->mesh->vertices;
        EXPECT_NE(now[3].y, before[i][3].y) << "pool " << i << " is still";
        // A rebuild that added a collider instead of replacing the old one would give a count
        // above one here.
        ASSERT_EQ(pools[i]->getComponents<eng::MeshCollider>().size(), 1u);
        // The collider stands where the waves are: around the track's surface.
        const auto bounds = pools[i]->getComponent<eng::MeshCollider>()->worldBounds();
        // Top above 0 and bottom below 0.3 means the box reaches into that band: -0.2 to 0.1
        // passes, while -0.5 to -0.1 fails on its top.
        EXPECT_GT(bounds.max.y, 0.0f);
        EXPECT_LT(bounds.min.y, 0.3f);
    }
    EXPECT_TRUE(engine.log().errors().empty());
}
