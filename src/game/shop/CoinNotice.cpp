#include "game/shop/CoinNotice.h"

#include <algorithm>

#include "engine/PrefStore.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/StoreKeys.h"

namespace game {

void CoinNotice::onStart() {
    backAlpha_ = back->color.a;
    textAlpha_ = text->color.a;
    back->object().setActive(false);
}

void CoinNotice::need(int cost) {
    if (prefs().getInt(keys::kTotalscore) >= cost) return;
    left_ = showTime;  // a second press starts it over
    setAlpha(1);
    back->object().setActive(true);
}

void CoinNotice::onFrame() {
    if (left_ <= 0) return;
    left_ -= time().deltaTime;
    setAlpha(std::clamp(left_ / fadeTime, 0.0f, 1.0f));
    if (left_ <= 0) back->object().setActive(false);
}

void CoinNotice::setAlpha(float a) {
    back->color.a = backAlpha_ * a;
    text->color.a = textAlpha_ * a;
}

const eng::Operations& CoinNotice::operations() const {
    static const eng::Operations ops = eng::Operations().add("need", &CoinNotice::need);
    return ops;
}

}  // namespace game
