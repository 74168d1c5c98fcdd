#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace game {

/// Steps a newly created coin from a point in the world to the coin counter over a few frames.
class CoinCollect : public eng::Behaviour<CoinCollect> {
public:
    float speed = 1;  ///< fraction of the path per second
    eng::Ref<eng::SceneObject> targat;
    eng::Ref<eng::SceneObject> coinTemplate;
    eng::Ref<eng::Camera> cam;
    static eng::Ref<CoinCollect> Instance;

    void onStart() override;

    /// Creates a coin at the world point `_intial` and moves it to the counter.
    void startcoinmove(eng::Vec3 _intial);
    void game();

private:
    eng::Routine move(eng::Ref<eng::SceneObject> coin, eng::Vec3 start, eng::Vec3 end);
};

}  // namespace game
