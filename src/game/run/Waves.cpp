#include "game/run/Waves.h"

#include "engine/Perlin.h"

namespace game {

const float* Waves::heights(float t, float shakeSpeed, std::size_t count) {
    if (t != time_ || shakeSpeed != shakeSpeed_) time_ = t, shakeSpeed_ = shakeSpeed, valid_ = 0;
    if (heights_.size() < count) heights_.resize(count);
    for (std::size_t i = valid_; i < count; ++i) {
        const auto fi = static_cast<float>(i);
        const float k = 3 * (fi + 1);
        heights_[i] = eng::perlin(k * 0.01f * t, fi * 0.1f * shakeSpeed * t);
    }
    if (count > valid_) valid_ = count;
    return heights_.data();
}

}  // namespace game
