#include "app/editor/HumanHands.h"

#include <algorithm>

#include "engine/Engine.h"

namespace app {

namespace {

// At skill 0: a quarter of a second to react, drags off by 35%, a late lane change of half a
// second about every four seconds.
constexpr float kDelayFrames = 15, kSteerError = 0.35f, kLateChance = 1.0f / 240, kLateFrames = 30;

}  // namespace

HumanHands::HumanHands(float skill, std::uint64_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      delay_(static_cast<int>((1 - skill_) * kDelayFrames + 0.5f)),
      random_(seed) {}

void HumanHands::apply(eng::Engine& engine) {
    eng::Input& input = engine.input();
    queue_.push_back(input.pending());
    if (static_cast<int>(queue_.size()) <= delay_) {
        input.feed(last_);  // nothing has reached the hands yet
        return;
    }
    eng::Input::Feed wanted = queue_.front();
    queue_.pop_front();
    const float unskilled = 1 - skill_;
    if (frozen_ == 0 && std::uniform_real_distribution<float>(0, 1)(random_) < unskilled * kLateChance)
        frozen_ = static_cast<int>(unskilled * kLateFrames);
    eng::Input::Feed given = wanted;
    if (wanted.held && last_.held) {
        // A drag goes on: its move is the autoplayer's, off by the steering error, or none
        // while a late change holds the hand.
        const float move = wanted.pointer.x - lastWanted_.x;
        const float error = std::normal_distribution<float>(0, unskilled * kSteerError)(random_);
        given.pointer.x = last_.pointer.x + (frozen_ > 0 ? 0 : move * (1 + error));
        given.pointer.x = std::clamp(given.pointer.x, 0.0f, engine.screenSize().x);
    }
    if (frozen_ > 0) --frozen_;
    lastWanted_ = wanted.pointer;
    last_ = given;
    input.feed(given);
}

}  // namespace app
