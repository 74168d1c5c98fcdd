// Building a level's scene from its file: where things land in the world, and what a broken
// file gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/levels/LevelLoader.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "engine/Engine.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/CharactereController.h"

using namespace content;

namespace {

const char* kTurning = R"({"color": "green", "speed": 12, "start": 3,
  "track": [{"piece": "straight", "length": 112.5}, {"piece": "turn", "turn": "right"},
            {"piece": "straight", "length": 60}],
  "objects": [
    {"kind": "cube", "at": 20, "lane": -1, "color": "red", "stack": 2},
    {"kind": "wall", "at": 130, "lane": 0.75, "width": 2.5, "height": 3},
    {"kind": "coin", "at": 140, "lane": 1, "y": 0.6},
    {"kind": "marker", "at": 5, "tag": "stright"},
    {"kind": "ladder", "at": 150}, {"kind": "finish", "at": 165.5}, {"kind": "ending", "at": 150}]})";

eng::Ref<eng::SceneObject> only(eng::Scene& s, const char* tag) {
    auto all = s.findAllWithTag(tag);
    EXPECT_EQ(all.size(), 1u) << tag;
    return all.empty() ? eng::Ref<eng::SceneObject>() : all[0];
}

}  // namespace

TEST(LevelScene, TrackPositionsBecomeWorldPositionsOnBothSidesOfTheTurn) {
    game::resetStatics();
    LevelLoad load = LevelLoader::parse(kTurning, "turning.json");
    ASSERT_TRUE(load.ok());
    eng::Engine engine;
    engine.scenes().add("turning", [&](eng::Scene& s) { LevelScene::build(s, *load.level); });
    engine.start();
    engine.frame(1.0f / 60);
    eng::Scene& s = engine.scene();

    auto runner = game::CharactereController::instance;
    ASSERT_TRUE(runner);
    EXPECT_FLOAT_EQ(runner->speed, 12);
    // Before the corner a lane is x; after a right turn the track runs along +x and the
    // runner's right is -z, so lane 1 lies at z = 112.5 - 1.
    auto cubes = s.findAllWithTag("towerbuild");
    bool red = false;
    for (auto& c : cubes)
        if (!c->isDescendantOf(runner->object()) && !c->parent()) {
            EXPECT_NEAR(c->position().x, -1, 1e-4);
            EXPECT_NEAR(c->position().z, 20, 1e-4);
            EXPECT_EQ(c->childCount(), 1);  // a stack of two: the second stands on the first
            red = true;
        }
    EXPECT_TRUE(red);
    auto coin = only(s, "Coin");
    EXPECT_NEAR(coin->position().x, 27.5f, 1e-4);
    EXPECT_NEAR(coin->position().z, 111.5f, 1e-4);
    auto wall = only(s, "Barriere");
    EXPECT_NEAR(wall->position().x, 17.5f, 1e-4);
    EXPECT_NEAR(wall->position().z, 111.75f, 1e-4);
    // The turn piece brings its marker; the ladder and its finish follow the turned track.
    EXPECT_TRUE(only(s, "right"));
    EXPECT_TRUE(only(s, "stright"));
    EXPECT_NEAR(only(s, "1x")->position().x, 38.5f, 1e-3);
    EXPECT_NEAR(s.find("Finish")->position().x, 53, 1e-3);  // the gate; the ladder's risers share its tag
    EXPECT_NEAR(only(s, "Ending")->position().x, 37.5f, 1e-3);
}

TEST(LevelScene, ABrokenLevelFileIsReportedAndAStandInTrackIsBuilt) {
    game::resetStatics();
    auto folder = std::filesystem::path(testing::TempDir()) / ("levels-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "1.json") << "{\n\"color\": \"red\",\n\"track\": [{\"piece\": \"curve\"}], \"objects\": []}";
    eng::Engine engine;
    engine.log().capture();
    engine.settings().set("levels_dir", folder.string());
    registerBuildList(engine.scenes());
    engine.start(kFirstLevelIndex);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.log().errors(),
              std::vector<std::string>{(folder / "1.json").string() +
                                       ":3: unknown piece 'curve' (known: \"straight\", \"turn\")"});
    // The game goes on: a runner on a short track that ends in a ladder.
    EXPECT_EQ(engine.scene().name(), "1");
    EXPECT_TRUE(game::CharactereController::instance);
    EXPECT_EQ(engine.scene().findAllWithTag("7x").size(), 1u);
    std::filesystem::remove_all(folder);
}

// The world around the track (islands, piers, the finish gate, decorations) is only drawn:
// nothing of it has a collider or a component of the game's, no island comes near a track
// floor, and no decoration hangs over the lanes where the tower runs.
TEST(LevelScene, TheWorldAroundTheTrackStaysClearOfThePlay) {
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        game::resetStatics();
        LevelLoad load = LevelLoader::loadFile(LevelScene::file(n));
        ASSERT_TRUE(load.ok());
        eng::Engine engine;
        engine.scenes().add("level", [&](eng::Scene& s) { LevelScene::build(s, *load.level); });
        engine.start();
        engine.frame(1.0f / 60);
        std::vector<std::pair<eng::Vec3, eng::Vec3>> floors;  // centre, size
        for (auto& o : engine.scene().objects(true))
            if (o->name() == "Floor") floors.emplace_back(o->position(), o->lossyScale());
        ASSERT_FALSE(floors.empty());
        auto distanceToTrack = [&](eng::Vec3 p) {
            float best = 1e9f;
            for (auto& [c, s] : floors) {
                float dx = std::max(0.0f, std::fabs(p.x - c.x) - s.x * 0.5f);
                float dz = std::max(0.0f, std::fabs(p.z - c.z) - s.z * 0.5f);
                best = std::min(best, std::hypot(dx, dz));
            }
            return best;
        };
        int scenery = 0;
        for (auto& o : engine.scene().objects(true)) {
            const std::string& name = o->name();
            const bool gate = name == "FinishPost" || name == "FinishBanner";
            if (name == "Scenery" || name == "Pier" || gate || name.rfind("Sign", 0) == 0) {
                ++scenery;
                for (const auto& c : o->components())
                    EXPECT_TRUE(dynamic_cast<eng::MeshRenderer*>(c.get()) || dynamic_cast<eng::MeshFilter*>(c.get()))
                        << name << " has more than a look";
            }
            if (name == "Scenery") {
                EXPECT_GT(distanceToTrack(o->position()), 8.0f);
            }
            if (name == "Rotator" || name == "Rotate" || name == "P2") {
                EXPECT_GT(distanceToTrack(o->position()), 0.5f) << name << " over the lanes";
            }
        }
        EXPECT_GT(scenery, 20);
    }
}
