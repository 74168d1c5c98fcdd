#include "app/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/SoundSynth.h"

namespace app {

namespace {
constexpr std::size_t kMaxVoices = 24;
}

Mixer::Samples Mixer::samples(const std::string& clip) {
    auto& s = cache_[clip];
    if (!s) s = std::make_shared<const std::vector<float>>(SoundSynth::render(clip, rate_));
    return s;
}

void Mixer::play(const std::string& clip, float gain, float pitch) {
    auto s = samples(clip);
    // A burst of cubes should not pile up into noise: the oldest sound makes room.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(s), 0, std::clamp(gain, 0.0f, 1.0f), std::clamp(pitch, 0.25f, 4.0f)});
}

void Mixer::setMusic(const std::string& clip, Samples rendered) {
    if (clip == musicClip_) return;
    musicClip_ = clip;
    music_ = clip.empty() ? nullptr : rendered ? std::move(rendered) : samples(clip);
    musicPos_ = 0;
}

void Mixer::mix(float* out, std::size_t frames, float volume, bool paused) {
    std::fill(out, out + frames * 2, 0.0f);
    if (paused) return;
    float master = std::clamp(volume, 0.0f, 1.0f);
    for (auto& v : voices_) {
        const auto& s = *v.samples;
        for (std::size_t i = 0; i < frames && v.pos < static_cast<double>(s.size()); ++i, v.pos += v.pitch) {
            // Linear interpolation between samples, for sounds played faster or slower.
            const auto at = static_cast<std::size_t>(v.pos);
            const float k = static_cast<float>(v.pos - static_cast<double>(at));
            const float next = at + 1 < s.size() ? s[at + 1] : 0.0f;
            const float x = (s[at] + (next - s[at]) * k) * v.gain * master;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.pos >= static_cast<double>(v.samples->size()); });
    if (music_ && !music_->empty()) {
        const float gain = std::clamp(musicGain_, 0.0f, 1.0f) * master;
        for (std::size_t i = 0; i < frames; ++i) {
            const float x = (*music_)[musicPos_] * gain;
            out[2 * i] += x;
            out[2 * i + 1] += x;
            if (++musicPos_ == music_->size()) musicPos_ = 0;
        }
    }
    // Soft limit, so several loud sounds at once saturate gently instead of wrapping or clipping hard.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace app
