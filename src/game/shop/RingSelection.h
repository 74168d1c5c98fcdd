#pragma once
#include <vector>

#include "engine/Component.h"

namespace game {

/// The pick ring screen: model buttons with their frame, the play and watch-video buttons,
/// the start of the game with the pick carried into the level, and the way home.
class RingSelection : public eng::Behaviour<RingSelection> {
public:
    static eng::Ref<RingSelection> instance;
    std::vector<eng::Ref<eng::SceneObject>> playerBtns;
    std::vector<eng::Ref<eng::SceneObject>> players;
    eng::Ref<eng::SceneObject> mBorder;
    int levelNo = 0;
    eng::Ref<eng::SceneObject> play;
    eng::Ref<eng::SceneObject> videowatch;
    int index = 0;
    int playerNum = 0;

    void onStart() override;
    void onFrame() override;

    void OnClickPlayer(eng::Ref<eng::SceneObject> mPlayerBtn);
    void gameplay();
    void CloseAndPlay();
    void home1();
    void WatchVideo();

    const eng::Operations& operations() const override;
};

}  // namespace game
