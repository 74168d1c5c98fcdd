#include "game/shop/shop1.h"

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/Loading.h"
#include "game/services/Authentication.h"

namespace game {

namespace {
constexpr int kRandomUnlockCost = 2000;
// Cube 0 is left out because onclickCube gives it away without a lock check.
constexpr int kCountedCubes = 8;  // cubes 1 ... 8

std::string lockKey(int cube) { return keys::kCubeLock + std::to_string(cube); }
}  // namespace

void shop1::onStart() {
    instance = self();
    for (std::size_t i = 0; i < cubeLocks.size(); ++i)
        if (unlocked(static_cast<int>(i))) cubeLocks[i]->setActive(false);
    const int selected = prefs().getInt(keys::kSelectedCube);
    selectedRightMark->setPosition(eng::at(cubeButtons, selected)->position());
    eng::at(player3d, selected)->setActive(true);
}

void shop1::onFrame() {
    const std::string balance = std::to_string(prefs().getInt(keys::kTotalscore));
    coinsScore->text = balance;
    shopTotalScore->text = balance;
}

bool shop1::unlocked(int cube) const { return prefs().getInt(lockKey(cube)) == 1; }

void shop1::showOnly(int cube) {
    for (auto& preview : player3d) preview->setActive(false);
    eng::at(player3d, cube)->setActive(true);
}

// Unlocks the cube for good and puts the mark on it.
void shop1::choose(int cube) {
    // Repeating this for a cube already unlocked leaves its lock state as it was, so onclickCube
    // can call it on each choice.
    eng::at(cubeLocks, cube)->setActive(false);
    prefs().setInt(lockKey(cube), 1);
    selectedRightMark->setPosition(eng::at(cubeButtons, cube)->position());
}

void shop1::onclickCube(int CubeNum) {
    if (CubeNum == 0) {
        prefs().setInt(keys::kSelectedCube, 0);
        coinsScore->text = std::to_string(prefs().getInt(keys::kTotalscore));
        showOnly(0);
        choose(0);
    } else if (!unlocked(CubeNum)) {
        showOnly(CubeNum);
    } else {
        prefs().setInt(keys::kSelectedCube, CubeNum);
        showOnly(CubeNum);
        choose(CubeNum);
    }
}

void shop1::OnclickRandamBtn() {
    const int cubes = static_cast<int>(cubeButtons.size());
    for (;;) {
        countFg = 0;
        int count = 0;
        for (int i = 1; i <= kCountedCubes; ++i) count += unlocked(i) ? 1 : 0;
        prefs().setInt(keys::kCount, count);
        if (prefs().getInt(keys::kCount) == kCountedCubes) return;
        // With fewer than nine cubes the count never reaches 8: stop when nothing is left to draw.
        bool anyLocked = false;
        for (int i = 1; i < cubes; ++i) anyLocked = anyLocked || !unlocked(i);
        if (!anyLocked) return;
        const int k = random().range(1, cubes);
        if (unlocked(k)) continue;
        if (prefs().getInt(keys::kTotalscore) >= kRandomUnlockCost) {
            RewardOnClickCube(k);
            log().info("unlockNu8mber " + std::to_string(k));
        }
        return;
    }
}

void shop1::RewardOnClickCube(int CubeNum) {
    log().info("Unlocked " + std::to_string(CubeNum));
    prefs().setInt(keys::kSelectedCube, CubeNum);
    prefs().setInt(keys::kTotalscore, eng::checkedAdd(prefs().getInt(keys::kTotalscore), -kRandomUnlockCost));
    coinsScore->text = std::to_string(prefs().getInt(keys::kTotalscore));
    showOnly(CubeNum);
    choose(CubeNum);
}

void shop1::sound() { playsound->play(); }

void shop1::sound1() { nosound->play(); }

void shop1::ads2() { rewrad2(); }

void shop1::rewrad2() { Authentication::reportScreen(prefs(), "videoads1", Authentication::Numbered::Yes); }

// Loading::playerLevel picks the scene from the scene list and the store; gooBack shares this
// path.
void shop1::BackToGamePlay() { engine().scenes().load(Loading::playerLevel(engine().scenes(), prefs())); }

void shop1::gooBack() { BackToGamePlay(); }

const eng::Operations& shop1::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("onclickCube", &shop1::onclickCube)
                                           .add("OnclickRandamBtn", &shop1::OnclickRandamBtn)
                                           .add("RewardOnClickCube", &shop1::RewardOnClickCube)
                                           .add("sound", &shop1::sound)
                                           .add("sound1", &shop1::sound1)
                                           .add("ads2", &shop1::ads2)
                                           .add("rewrad2", &shop1::rewrad2)
                                           .add("BackToGamePlay", &shop1::BackToGamePlay)
                                           .add("gooBack", &shop1::gooBack);
    return ops;
}

}  // namespace game
