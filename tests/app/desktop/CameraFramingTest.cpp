// The camera frames the run as the player sees it: the rider stays in the open middle of the
// screen, below the HUD, with the tower's foot and the track ahead in view, on the tallest
// shipped level; circling at the finish never puts the camera inside solid geometry.
#include "DesktopFixture.h"
#include "app/headless/Autoplayer.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"

using apptest::DesktopTest;

namespace {

bool insideSolid(eng::Scene& scene, eng::Vec3 p) {
    const eng::Vec3 h{0.2f, 0.2f, 0.2f};
    for (eng::Collider* c : scene.physics().overlap({p - h, p + h}))
        if (!c->isTrigger) return true;
    return false;
}

}  // namespace

TEST_F(DesktopTest, TheCameraFramesTheRiderAndTheTowerAsItGrowsAndCirclesClearOfTheLadder) {
    useGame();
    engine->prefs().setInt("current_level", 6);  // level 7: the tallest tower of the first levels
    app::Autoplayer player(*engine);
    const float screenH = engine->screenSize().y;
    int framed = 0, badly = 0, tallest = 0, circling = 0;
    bool won = false;
    for (int f = 0; f < 60 * 150 && !won; ++f) {
        player.beforeFrame();
        if (f > 0) window->swap();
        engine->frame(1.0f / 60);
        auto manager = engine->scene().findComponent<game::GameManager>();
        auto tower = game::TowerBuilder::instance;
        auto cam = engine->mainCamera();
        if (!manager || !tower || !cam) continue;
        won = manager->winPanel->activeSelf();
        auto follow = game::CamController::instance;
        if (follow && follow->canTurn) {
            if (++circling == 90) shot("framing_level7_circling");
            EXPECT_FALSE(insideSolid(engine->scene(), follow->object().position()))
                << "frame " << f << " camera at " << follow->object().position().str();
            continue;
        }
        if (game::CharactereController::state != game::CharactereController::gameState::playing) continue;
        const int cubes = static_cast<int>(tower->object().childCount()) - 1;
        // Where the rider's head and the column's foot are drawn (y up, game pixels).
        const eng::Vec3 rider = follow->target->position();
        const eng::Vec3 head = cam->worldToScreen(rider + eng::Vec3{0, 1.3f, 0});
        const eng::Vec3 foot = cam->worldToScreen({rider.x, tower->object().position().y, rider.z});
        const eng::Vec3 ahead = cam->worldToScreen(rider + tower->object().forward() * 25 - eng::Vec3{0, rider.y, 0});
        ++framed;
        // A burst of cubes lifts the rider faster than the framing follows: allow a moment.
        const bool good = head.y < screenH * 0.80f && foot.y > screenH * 0.03f && ahead.y < screenH && ahead.y > head.y;
        if (!good) ++badly;
        EXPECT_LT(head.y, screenH * 0.9f) << "frame " << f << ", " << cubes << " cubes: under the HUD";
        if (cubes > tallest + 4) {
            tallest = cubes;
            shot("framing_level7_" + std::to_string(cubes) + "_cubes");
        }
    }
    shot("framing_level7_finish");
    EXPECT_TRUE(won);
    EXPECT_GT(framed, 600);
    EXPECT_LT(badly, framed / 30) << "of " << framed << " frames";
    EXPECT_GT(tallest, 8);
    EXPECT_GT(circling, 60);
}
