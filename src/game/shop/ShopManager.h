#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/Texture.h"

namespace game {

/// The character shop screen: lock overlays of the character list, choice of a character or
/// of the default one, the cube-texture buttons and their frame, texture unlocks for coins,
/// the coin label, the sound button and the way back to the level.
class ShopManager : public eng::Behaviour<ShopManager> {
public:
    eng::Ref<eng::SceneObject> chatctereParent;
    std::vector<std::string> unloackedCharactere;
    std::vector<eng::Ref<eng::SceneObject>> player3D;
    eng::Ref<eng::AudioSource> gooBackSound;
    eng::Ref<eng::AudioSource> buyButtonSound;
    eng::Ref<eng::AudioSource> noCurrencySound;
    static eng::Ref<ShopManager> instance;
    eng::Ref<eng::Text> mTotalScore;
    int score = 0;
    std::vector<eng::Ref<eng::SceneObject>> playerBtns;
    std::vector<eng::Ref<eng::SceneObject>> players;
    eng::Ref<eng::SceneObject> mBorder;
    std::shared_ptr<eng::Sprite> audiooffsprite;
    std::shared_ptr<eng::Sprite> audioonnsprite;
    eng::Ref<eng::SceneObject> soundcontrolButton;
    int playerNum = 0;
    eng::Ref<eng::SceneObject> newTexture;
    std::vector<std::shared_ptr<eng::Texture>> textures;
    eng::Ref<eng::MeshRenderer> rend;
    std::shared_ptr<eng::Material> collectingCubes_Material;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void updateUnloackedCharctere();
    void childIndexByName(const std::string& n);
    void unhideUnloacked();
    void selectedItem(int i);
    void ninoSelected();
    void OnClickPlayer(eng::Ref<eng::SceneObject> mPlayerBtn);
    void OnClickPlayer1(int mPlayerBtn);
    void changetexture(int index);
    void unlocktext();
    void soundcontrool();
    void gooBack();

    /// The pieces of a stored character list split at every "+", empty pieces kept.
    static std::vector<std::string> splitList(std::string_view list);

    const eng::Operations& operations() const override;
};

}  // namespace game
