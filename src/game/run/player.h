#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"

namespace game {

/// The rider on top of the tower. Shows the chosen character and cube skin, plays the fall
/// animation on every collected cube, ends the level on its collisions, and carries the pick
/// operations of the level's pick panel.
class player : public eng::Behaviour<player> {
public:
    static eng::Ref<player> Instances;

    eng::Ref<eng::Animator> anim;
    std::shared_ptr<eng::Texture> mTexture;
    std::shared_ptr<eng::Material> mat;
    eng::Ref<eng::MeshRenderer> render;
    eng::Ref<eng::MeshRenderer> rend;
    std::vector<std::shared_ptr<eng::Texture>> textures;
    std::shared_ptr<eng::Material> collectingCubes_Material;
    eng::Ref<eng::SceneObject> x1, x2, x3, x4, x5, x6, x7;
    eng::Ref<eng::SceneObject> Wineffetct, Wineffetct1, Wineffetct2, Wineffetct3, Wineffetct4, Wineffetct5;

    // The level's pick panel.
    std::vector<eng::Ref<eng::SceneObject>> players;
    eng::Ref<eng::SceneObject> mBorder;
    int playerNum = 0;
    eng::Ref<eng::SceneObject> newTexture;

    void onStart() override;
    void onCollisionEnter(eng::SceneObject& other) override;

    void jump();
    void activateCharactere();
    eng::Routine start_jump();

    void OnClickPlayer(eng::Ref<eng::SceneObject> mPlayerBtn);
    void changetexture(int index);
    void closepop();
    void play();

    const eng::Operations& operations() const override;

private:
    void applySkin(int index);
    void celebrate();
    void showIndicator(std::size_t step);

    // The run's win: set by the first finish contact, so that later contacts of the same run
    // only ever raise the multiplier to the highest step reached.
    bool won_ = false;
    int stepReached_ = 0;
    int coinsAtFinish_ = 0;
};

}  // namespace game
