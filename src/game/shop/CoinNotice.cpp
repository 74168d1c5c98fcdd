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
    shortText_ = text->text;
    shortColor_ = back->color;
    back->object().setActive(false);
}

bool CoinNotice::allOwned() const {
    if (ownedKeys.empty()) return false;
    return std::all_of(ownedKeys.begin(), ownedKeys.end(),
                       [&](const std::string& k) { return prefs().getInt(k) == 1; });
}

void CoinNotice::need(int cost) {
    if (allOwned())
        show(ownedText, ownedColor);
    else if (prefs().getInt(keys::kTotalscore) < cost)
        show(shortText_, shortColor_);
}

void CoinNotice::show(const std::string& says, eng::Color plate) {
    text->text = says;
    back->color = plate;
    backAlpha_ = plate.a;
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
