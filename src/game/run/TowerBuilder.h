#pragma once
#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Material.h"

namespace game {

class CoinManger;

/// The column of cubes under the rider: collects cubes of its colour into the bottom, drops
/// its last child on every cube contact, and runs the magnet tools.
class TowerBuilder : public eng::Behaviour<TowerBuilder> {
public:
    static eng::Ref<TowerBuilder> instance;
    /// True once a "mag1" pickup has been taken in this scene.
    static bool ismag1;

    float y_offset = 0;
    std::shared_ptr<eng::Material> color;
    eng::Ref<eng::SceneObject> baseo;
    eng::Ref<eng::AudioSource> cubeCollectSound;
    eng::Ref<eng::AudioSource> cubeDropSound;
    eng::Ref<eng::AudioSource> speedUp;
    eng::Ref<eng::AudioSource> coin;
    eng::Ref<eng::SceneObject> magnetTool;
    eng::Ref<eng::SceneObject> magnetTool1;
    eng::Ref<eng::SceneObject> coinCollectEffect;
    eng::Ref<eng::SceneObject> towerBuildEffect;
    eng::Ref<CoinManger> coinM;
    eng::Ref<eng::SceneObject> charactereStand;
    eng::Ref<eng::SceneObject> current_up;
    eng::Ref<eng::SceneObject> BigCube;
    eng::Ref<eng::SceneObject> BigCube1;

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(eng::SceneObject& other) override;

    void addToBuilding(eng::Ref<eng::SceneObject> cube);
    void makeGap();
    void coinadd();
    /// The coin pickup that the runner's and the tower's trigger volumes both run on a "Coin"
    /// contact: effect, coin flight, one more coin, coin removed, sound.
    void coinPickup(eng::SceneObject& coinObject);

    eng::Routine activateMagnet();
    eng::Routine activateMagnet1();
    eng::Routine activateMagnet2();

    const eng::Operations& operations() const override;

private:
    void collect(eng::SceneObject& cube);
    void dropLast();
};

}  // namespace game
