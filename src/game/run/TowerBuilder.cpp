#include "game/run/TowerBuilder.h"

#include "engine/Camera.h"
#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/Tags.h"
#include "game/level/GameManager.h"
#include "game/rewards/CoinManger.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/player.h"

namespace game {

namespace {
constexpr eng::Vec3 kCubeSlot{0, 0, -0.4f};  // x and z of a collected cube in the tower
constexpr float kBuildEffectLife = 4;
}  // namespace

void TowerBuilder::onCreate() {
    // A later tower never replaces a live one.
    if (!instance) instance = self();
}

void TowerBuilder::onStart() {
    ismag1 = false;
    coinM = scene().findWithTag(tags::kCoinAnimator)->getComponent<CoinManger>();
    current_up = baseo;
}

void TowerBuilder::onTriggerEnter(eng::SceneObject& other) {
    log().info({"name", other.name(), "and tag", other.tag()});
    if (other.compareTag(tags::kTowerbuild)) {
        if (other.getComponent<eng::MeshRenderer>()->mat().color.approx(eng::deref(color).color)) collect(other);
        dropLast();
    }
    if (other.compareTag(tags::kSpeedUp)) {
        speedUp->play();
        CharactereController::instance->changeSpped(10);
        CamController::instance->activateSpeed();
    }
    if (other.compareTag(tags::kCoin)) coinPickup(other);
    if (other.compareTag(tags::kBarriere) || other.compareTag(tags::kFinish)) cubeDropSound->play();
    if (other.compareTag(tags::kMagnet)) {
        scene().destroy(other);
        startRoutine("activateMagnet");
    }
    if (other.compareTag(tags::kMag1)) {
        ismag1 = true;
        scene().destroy(other);
        startRoutine("activateMagnet1");
    }
    if (other.compareTag(tags::kMagNetFull)) {
        scene().destroy(other);
        startRoutine("activateMagnet2");
    }
    if (other.compareTag(tags::kOut)) BigCube1->setActive(false);
    if (other.compareTag(tags::kBigcb)) BigCube->setActive(false);
}

void TowerBuilder::collect(eng::SceneObject& cube) {
    cubeCollectSound->play();
    player::Instances->jump();
    current_up->setTag(tags::kUntagged);
    current_up = cube.ref();
    eng::deref(GameManager::Instance).addScore(cube.position());
    addToBuilding(cube.ref());
}

// With three children, child 2 is detached, not destroyed; with one or none the run stops and is
// lost.
void TowerBuilder::dropLast() {
    int n = object().childCount();
    if (n >= 2) {
        object().child(n - 1)->setParent({}, true);
        return;
    }
    CharactereController::state = CharactereController::gameState::stop;
    eng::deref(GameManager::Instance).gameloose();
}

// The gap is made before the cube is parented, so the cube isn't lifted with the rest. One that
// carries two raises the others by three units.
void TowerBuilder::addToBuilding(eng::Ref<eng::SceneObject> cube) {
    // One unit of room for the cube and one for each cube it carries.
    for (int i = 0; i < cube->childCount() + 1; ++i) makeGap();
    cube->setParent(object().ref(), true);
    cube->setLocalPosition({kCubeSlot.x, y_offset, kCubeSlot.z});

    auto effect = scene().instantiate(*towerBuildEffect, {0, y_offset, 0}, eng::Quat::identity(), object().ref());
    effect->setLocalPosition(charactereStand->localPosition());
    scene().destroy(*effect, kBuildEffectLife);

    // Reparenting takes the child out of the cube's list, so the walk runs from the last index
    // down; going up would skip children.
    for (int i = cube->childCount() - 1; i >= 0; --i) {
        auto child = cube->child(i);
        eng::deref(GameManager::Instance).addScore(child->position());
        child->setParent(object().ref(), true);
    }
}

// Each call is one unit along each child's own up axis, so the children must stand upright to rise
// together.
void TowerBuilder::makeGap() {
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->translate({0, 1, 0}, eng::Space::Self);
}

void TowerBuilder::coinadd() {}

void TowerBuilder::coinPickup(eng::SceneObject& coinObject) {
    // Read once up front, as both the effect and the coin's flight start from it.
    eng::Vec3 at = coinObject.position();
    scene().instantiate(*coinCollectEffect, at, eng::Quat::identity());
    coinM->animate(engine().mainCamera()->worldToScreen(at), 1);
    eng::deref(GameManager::Instance).increementMoney();
    scene().destroy(coinObject);
    coin->play();
}

eng::Routine TowerBuilder::activateMagnet() {
    magnetTool->setActive(true);
    co_await eng::wait(2.5f);
    magnetTool->setActive(false);
}

eng::Routine TowerBuilder::activateMagnet1() {
    magnetTool1->setActive(true);
    co_await eng::wait(1.5f);
    magnetTool1->setActive(false);
}

// Counted from the pickup, the tool is on from 2.5 s to 22.5 s. It is the same object that
// activateMagnet1 switches.
eng::Routine TowerBuilder::activateMagnet2() {
    co_await eng::wait(2.5f);
    magnetTool1->setActive(true);
    co_await eng::wait(20);
    magnetTool1->setActive(false);
}

// The names passed to startRoutine above are also entries here; rename them together.
const eng::Operations& TowerBuilder::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("addToBuilding", &TowerBuilder::addToBuilding)
                                           .add("makeGap", &TowerBuilder::makeGap)
                                           .add("coinadd", &TowerBuilder::coinadd)
                                           .add("activateMagnet", &TowerBuilder::activateMagnet)
                                           .add("activateMagnet1", &TowerBuilder::activateMagnet1)
                                           .add("activateMagnet2", &TowerBuilder::activateMagnet2);
    return ops;
}

}  // namespace game
