#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace game {

/// A shop's answer to a press that cannot buy anything: a short "not enough coins" that shows
/// at once and fades out, or, once the player owns everything the button could buy, a word
/// that says so. Bound to a buying button ahead of the operation that buys, so it sees the
/// store the press found.
class CoinNotice : public eng::Behaviour<CoinNotice> {
public:
    eng::Ref<eng::Image> back;  ///< the notice's plate; its object is shown only while it fades
    eng::Ref<eng::Text> text;   ///< says the coins are too few, as the scene wrote it
    float showTime = 1.6f;      ///< seconds from the press until it is gone
    float fadeTime = 0.5f;      ///< the last part of them, while it fades
    /// Keys that read 1 once what they stand for is owned (none: the button never runs out).
    /// When all of them do, a press says `ownedText` on an `ownedColor` plate instead.
    std::vector<std::string> ownedKeys;
    std::string ownedText;
    eng::Color ownedColor;

    /// Shows the notice when everything is owned, or when the balance ("Totalscore") is below `cost`.
    void need(int cost);
    /// True when the button has nothing left to buy.
    bool allOwned() const;
    bool showing() const { return left_ > 0; }

    void onStart() override;
    void onFrame() override;
    const eng::Operations& operations() const override;

private:
    void setAlpha(float a);

    void show(const std::string& says, eng::Color plate);

    float left_ = 0;
    float backAlpha_ = 1, textAlpha_ = 1;
    std::string shortText_;
    eng::Color shortColor_;
};

}  // namespace game
