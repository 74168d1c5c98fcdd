#include "game/rewards/GiftReveal.h"

#include <string>

#include "engine/Engine.h"
#include "game/rewards/giftscript.h"
#include "tween/Tweens.h"

namespace game {

void GiftReveal::reveal(int box) {
    const Box& b = boxes.at(static_cast<std::size_t>(box - 1));
    auto& tweens = engine().system<tween::Tweens>();
    const eng::Vec3 at = b.opened->position();
    b.opened->setActive(true);
    // The lid jumps off and tips over, the tag with the coins rises out of the box; then a coin
    // leaves the open box for the balance.
    b.lid->setPosition(at);
    tweens.move(b.lid, at + eng::Vec3{0, lidLift, 0}, duration)
        .setEase(tween::Ease::OutBack)
        .onComplete([reveal = self(), coin = b.coin, at] {
            coin->setActive(true);
            coin->setPosition(at);
            reveal->engine()
                .system<tween::Tweens>()
                .move(coin, reveal->balanceIcon->position(), reveal->duration)
                .setEase(tween::Ease::InQuad)
                .onComplete([coin] { coin->setActive(false); });
        });
    tweens.rotate(b.lid, {0, 0, 0}, {0, 0, box % 2 ? 16.0f : -16.0f}, duration).setEase(tween::Ease::OutBack);
    b.amountText->text = "+" + std::to_string(giftscript::kAmounts.at(static_cast<std::size_t>(box - 1)));
    b.amount->setPosition(at - eng::Vec3{0, 20, 0});
    tweens.move(b.amount, at + eng::Vec3{0, tagRise, 0}, duration).setEase(tween::Ease::OutBack);
    b.burst->setAlpha(0);
    tweens.fade(b.burst, 0.9f, duration);
}

const eng::Operations& GiftReveal::operations() const {
    static const eng::Operations ops = eng::Operations().add("reveal", &GiftReveal::reveal);
    return ops;
}

}  // namespace game
