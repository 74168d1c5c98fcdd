#pragma once
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Text.h"

namespace game {

/// The cube-skin shop: choose an unlocked cube skin, preview a locked one, or unlock a random
/// locked one for coins. The chosen skin is stored for the levels.
class shop1 : public eng::Behaviour<shop1> {
public:
    eng::Ref<eng::Text> coinsScore;
    std::vector<eng::Ref<eng::SceneObject>> cubeButtons;
    std::vector<eng::Ref<eng::SceneObject>> player3d;
    std::vector<eng::Ref<eng::SceneObject>> cubeLocks;
    eng::Ref<eng::SceneObject> selectedRightMark;
    eng::Ref<eng::AudioSource> playsound;
    eng::Ref<eng::AudioSource> nosound;
    static eng::Ref<shop1> instance;
    eng::Ref<eng::Text> shopTotalScore;
    int countFg = 0;

    void onStart() override;
    void onFrame() override;

    void onclickCube(int CubeNum);
    void OnclickRandamBtn();
    /// Unlocks and chooses cube `CubeNum` for 2000 coins; the caller checks the balance.
    void RewardOnClickCube(int CubeNum);
    void sound();
    void sound1();
    void ads2();
    void rewrad2();
    void BackToGamePlay();
    void gooBack();

    const eng::Operations& operations() const override;

private:
    bool unlocked(int cube) const;
    void showOnly(int cube);
    void choose(int cube);
};

}  // namespace game
