// The water pools of a level wave, and the surface the cubes touch follows them.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/WaterController.h"

TEST(LevelWater, EveryPoolWavesWithItsOwnMeshAndOneColliderFittedToIt) {
    game::resetStatics();
    eng::Engine engine;
    engine.log().capture();
    content::registerBuildList(engine.scenes());
    engine.start(content::kFirstLevelIndex + 10);  // level 11 has three pools
    engine.frame(1.0f / 60);
    auto pools = engine.scene().findAllWithTag("water");
    ASSERT_FALSE(pools.empty());
    std::vector<std::vector<eng::Vec3>> before;
    for (const auto& pool : pools) {
        ASSERT_TRUE(pool->getComponent<game::WaterController>());
        EXPECT_FALSE(pool->getComponent<eng::BoxCollider>());
        before.push_back(pool->getComponent<eng::MeshFilter>()->mesh->vertices);
    }
    EXPECT_NE(pools[0]->getComponent<eng::MeshFilter>()->mesh, pools.back()->getComponent<eng::MeshFilter>()->mesh)
        << "pools share a mesh";
    engine.run(30, 1.0f / 60);
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const auto& now = pools[i]->getComponent<eng::MeshFilter>()->mesh->vertices;
        EXPECT_NE(now[3].y, before[i][3].y) << "pool " << i << " is still";
        ASSERT_EQ(pools[i]->getComponents<eng::MeshCollider>().size(), 1u);
        // The collider stands where the waves are: around the track's surface.
        const auto bounds = pools[i]->getComponent<eng::MeshCollider>()->worldBounds();
        EXPECT_GT(bounds.max.y, 0.0f);
        EXPECT_LT(bounds.min.y, 0.3f);
    }
    EXPECT_TRUE(engine.log().errors().empty());
}

// A pool fits its one collider in place while something that moves is near it; a pool far from
// everything that moves keeps the shape it was last fitted to, while its mesh goes on waving.
TEST(LevelWater, OnlyAPoolWithSomethingMovingNearFollowsTheWaves) {
    game::resetStatics();
    eng::Engine engine;
    engine.log().capture();
    std::vector<eng::Ref<eng::SceneObject>> pools;
    engine.scenes().add("pools", [&pools](eng::Scene& s) {
        for (float z : {0.0f, 60.0f}) {
            auto pool = s.create("water");
            pool->setLocalPosition({0, -0.15f, z});
            pool->setLocalScale({2, 0.5f, 8});
            auto& filter = pool->addComponent<eng::MeshFilter>();
            filter.mesh = eng::Mesh::grid("water", 8, 16, 1, 1);
            pool->addComponent<eng::MeshCollider>();
            auto& w = pool->addComponent<game::WaterController>();
            w.meshF = filter.self();
            w.shakeSpeed = 1;
            pools.push_back(pool);
        }
        auto probe = s.create("probe");
        probe->addComponent<eng::Body>().kinematic = true;
        probe->addComponent<eng::BoxCollider>().isTrigger = true;
        probe->setLocalPosition({0, 1, 0});
    });
    engine.start();
    engine.run(2, 1.0f / 60);  // the scene loads, then its pools wave once
    const auto wavedAt = pools[1]->getComponent<eng::MeshFilter>()->mesh->vertices;
    std::vector<eng::MeshCollider*> colliders;
    std::vector<eng::Aabb> before;
    for (const auto& pool : pools) {
        colliders.push_back(pool->getComponent<eng::MeshCollider>().get());
        before.push_back(colliders.back()->worldBounds());
    }
    engine.run(20, 1.0f / 60);
    for (std::size_t i = 0; i < pools.size(); ++i) {
        SCOPED_TRACE("pool " + std::to_string(i));
        ASSERT_EQ(pools[i]->getComponent<eng::MeshCollider>().get(), colliders[i]);
        const eng::Aabb now = colliders[i]->worldBounds();
        if (i == 1) {
            EXPECT_EQ(now.min.y, before[i].min.y);
            EXPECT_EQ(now.max.y, before[i].max.y);
            continue;
        }
        float top = -1e9f, bottom = 1e9f;
        for (const eng::Vec3& v : pools[i]->getComponent<eng::MeshFilter>()->mesh->vertices) {
            top = std::max(top, pools[i]->transformPoint(v).y);
            bottom = std::min(bottom, pools[i]->transformPoint(v).y);
        }
        EXPECT_NEAR(now.max.y, top, 1e-5f);
        EXPECT_NEAR(now.min.y, bottom, 1e-5f);
        EXPECT_NE(now.max.y, before[i].max.y);
    }
    // The far pool still waves.
    EXPECT_NE(pools[1]->getComponent<eng::MeshFilter>()->mesh->vertices[3].y, wavedAt[3].y);
    EXPECT_TRUE(engine.log().errors().empty());
}
