#pragma once
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace game {

/// A shop's answer to a press the player cannot afford: a short "not enough coins" that shows
/// at once and fades out. Bound to a buying button ahead of the operation that buys, so it sees
/// the balance the press found.
class CoinNotice : public eng::Behaviour<CoinNotice> {
public:
    eng::Ref<eng::Image> back;  ///< the notice's plate; its object is shown only while it fades
    eng::Ref<eng::Text> text;
    float showTime = 1.6f;  ///< seconds from the press until it is gone
    float fadeTime = 0.5f;  ///< the last part of them, while it fades

    /// Shows the notice when the balance ("Totalscore") is below `cost`.
    void need(int cost);
    bool showing() const { return left_ > 0; }

    void onStart() override;
    void onFrame() override;
    const eng::Operations& operations() const override;

private:
    void setAlpha(float a);

    float left_ = 0;
    float backAlpha_ = 1, textAlpha_ = 1;
};

}  // namespace game
