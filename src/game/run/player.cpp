#include "game/run/player.h"

#include <array>

#include "engine/Checked.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/Tags.h"
#include "game/level/GameManager.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"

namespace game {

namespace {
constexpr float kFallTime = 0.3f;

// The finish ladder: the step's tag and the level controller's multiplier.
struct Step {
    const char* tag;
    void (GameManager::*multiply)();
    eng::Ref<eng::SceneObject> player::*indicator;
};
// Each row ties a tag to its multiplier and its indicator, so "3x" calls X3coin and shows x3. The
// member pointers let one loop serve every step.
const std::array<Step, 7> kSteps{{
    {"1x", &GameManager::X1coin, &player::x1},
    {"2x", &GameManager::X2coin, &player::x2},
    {"3x", &GameManager::X3coin, &player::x3},
    {"4x", &GameManager::X4coin, &player::x4},
    {"5x", &GameManager::X5coin, &player::x5},
    {"6x", &GameManager::X6coin, &player::x6},
    {"7x", &GameManager::X7coin, &player::x7},
}};
}  // namespace

void player::onStart() {
    // A second rider in the scene loses its component, but only once its start-up is done: a
    // destroyed component reaches no engine call, and the steps below still belong to it.
    const bool duplicate = Instances && Instances != self();
    if (!Instances) Instances = self();
    render = getComponent<eng::MeshRenderer>();
    rend = getComponent<eng::MeshRenderer>();
    eng::deref(mat).mainTexture = mTexture;
    activateCharactere();
    applySkin(prefs().getInt(keys::kSelectedCube));
    if (duplicate) scene().destroyComponent(*this);
}

void player::activateCharactere() {
    int n = object().childCount();
    int i = prefs().getInt(keys::kSelectedCharactere);
    for (int c = 0; c < n; ++c) object().child(c)->setActive(false);
    auto shown = object().child(i);  // a stored index outside the children is a typed error
    shown->setActive(true);
    anim = shown->getComponent<eng::Animator>();
}

// The lookup comes first, so if eng::at rejects the index neither material has changed. Rider and
// collectable cubes get the same texture.
void player::applySkin(int index) {
    const auto& skin = eng::at(textures, index);
    rend->mat().mainTexture = skin;
    eng::deref(collectingCubes_Material).mainTexture = skin;
}

void player::jump() { startRoutine("start_jump"); }

// The wait lets frames pass while "Fall" is true; set and cleared in one go, the flag would never
// be seen by the animator.
eng::Routine player::start_jump() {
    anim->setBool("Fall", true);
    co_await eng::wait(kFallTime);
    anim->setBool("Fall", false);
}

void player::onCollisionEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kBarriere) || other.compareTag(tags::kWater)) {
        CharactereController::state = CharactereController::gameState::stop;
        eng::deref(GameManager::Instance).gameloose();
        return;
    }
    if (other.compareTag(tags::kFinish)) {
        // One win per run: a later contact (a second gate or step touched while settling)
        // neither counts the level again nor multiplies the coins again.
        if (won_) return;
        GameManager& level = eng::deref(GameManager::Instance);
        won_ = true;
        coinsAtFinish_ = level.currentScore;
        celebrate();
        for (auto* effect : {&Wineffetct, &Wineffetct1, &Wineffetct2, &Wineffetct3, &Wineffetct4, &Wineffetct5})
            (*effect)->setActive(true);
        level.gameWin();
        level.addLevel();
        return;
    }
    for (std::size_t k = 0; k < kSteps.size(); ++k) {
        const Step& step = kSteps[k];
        if (!other.compareTag(step.tag)) continue;
        GameManager& level = eng::deref(GameManager::Instance);
        const int reached = static_cast<int>(k) + 1;
        if (won_) {
            // Only a higher step counts, and its multiplier replaces the one applied before.
            if (reached <= stepReached_) return;
            stepReached_ = reached;
            level.currentScore = coinsAtFinish_;
            (level.*step.multiply)();
            showIndicator(k);
            return;
        }
        won_ = true;
        stepReached_ = reached;
        coinsAtFinish_ = level.currentScore;
        celebrate();
        level.gameWin();
        level.addLevel();
        (level.*step.multiply)();
        showIndicator(k);
        for (auto* effect : {&Wineffetct, &Wineffetct1, &Wineffetct2, &Wineffetct3, &Wineffetct4})
            (*effect)->setActive(true);
        return;
    }
}

void player::showIndicator(std::size_t step) {
    for (std::size_t i = 0; i < kSteps.size(); ++i) (this->*kSteps[i].indicator)->setActive(i == step);
}

void player::celebrate() {
    CamController::instance->startTurning();
    anim->setBool("Dance", true);
    CharactereController::state = CharactereController::gameState::stop;
}

void player::OnClickPlayer(eng::Ref<eng::SceneObject> mPlayerBtn) {
    int n = eng::parseInt(mPlayerBtn->name());
    playerNum = n;
    mBorder->setPosition(mPlayerBtn->position());
    for (int i = 0; i < static_cast<int>(players.size()); ++i) eng::at(players, i)->setActive(i == n);
    prefs().setInt(keys::kPlayer, n);
}

// Nothing is stored here, so the next onStart applies the saved "SelectedCube" again.
void player::changetexture(int index) { applySkin(index); }

void player::closepop() { newTexture->setActive(false); }

void player::play() {}

// "start_jump" is listed because jump starts it by that name.
const eng::Operations& player::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("jump", &player::jump)
                                           .add("activateCharactere", &player::activateCharactere)
                                           .add("start_jump", &player::start_jump)
                                           .add("OnClickPlayer", &player::OnClickPlayer)
                                           .add("changetexture", &player::changetexture)
                                           .add("closepop", &player::closepop)
                                           .add("play", &player::play);
    return ops;
}

}  // namespace game
