#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Text.h"

namespace game {

/// The gift-box screen: nine boxes that each pay fixed coins into the stored balance once;
/// after three, the open-again and no-thanks buttons appear and no-thanks moves on.
class giftscript : public eng::Behaviour<giftscript> {
public:
    int GifNum = 0;
    eng::Ref<eng::SceneObject> openagain;
    eng::Ref<eng::SceneObject> nothanks;
    eng::Ref<eng::Text> GiftScore;
    eng::Ref<eng::SceneObject> Gif1, Gif2, Gif3, Gif4, Gif5, Gif6, Gif7, Gif8, Gif9;
    eng::Ref<eng::SceneObject> screenadd;
    static eng::Ref<giftscript> Instance;
    /// The coins in each box, `Gif1` first.
    static constexpr std::array<int, 9> kAmounts{100, 50, 75, 50, 25, 100, 75, 50, 25};

    void onStart() override;
    void onFrame() override;

    void g1();
    void g2();
    void g3();
    void g4();
    void g5();
    void g6();
    void g7();
    void g8();
    void g9();
    void nothankss();
    void OpenAgain();

    const eng::Operations& operations() const override;

private:
    void openBox(int amount, const eng::Ref<eng::SceneObject>& box);
};

}  // namespace game
