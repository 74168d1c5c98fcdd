#include "app/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/SoundSynth.h"

namespace app {

namespace {
constexpr std::size_t kMaxVoices = 24;
}

void Mixer::play(const std::string& clip, float gain) {
    auto& samples = cache_[clip];
    if (!samples) samples = std::make_shared<const std::vector<float>>(SoundSynth::render(clip, rate_));
    // A burst of cubes should not pile up into noise: the oldest sound makes room.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({samples, 0, std::clamp(gain, 0.0f, 1.0f)});
}

void Mixer::mix(float* out, std::size_t frames, float volume, bool paused) {
    std::fill(out, out + frames * 2, 0.0f);
    if (paused) return;
    float master = std::clamp(volume, 0.0f, 1.0f);
    for (auto& v : voices_) {
        std::size_t n = std::min(frames, v.samples->size() - v.pos);
        for (std::size_t i = 0; i < n; ++i) {
            float s = (*v.samples)[v.pos + i] * v.gain * master;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        v.pos += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.pos >= v.samples->size(); });
    // Soft limit, so several loud sounds at once saturate gently instead of wrapping or clipping hard.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace app
