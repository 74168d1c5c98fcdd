#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"

namespace eng {

namespace {
constexpr int kClimbTop = 12;  // semitones
}

void AudioSource::onStart() {
    if (loop) engine().audio().playMusic(clip);
}

void AudioSource::onDestroy() {
    if (loop && engine().audio().music() == clip) engine().audio().stopMusic();
}

void AudioSource::play() {
    ++plays_;
    if (loop) {
        engine().audio().playMusic(clip);
        return;
    }
    if (risingPitch) {
        const double now = time().time;
        climb_ = now - lastPlay_ <= risingGap ? std::min(climb_ + 1, kClimbTop) : 0;
        lastPlay_ = now;
        pitch_ = std::exp2(static_cast<float>(climb_) / 12.0f);
    }
    engine().audio().play(clip, volume, pitch_);
}

}  // namespace eng
