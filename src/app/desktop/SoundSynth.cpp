#include "app/desktop/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace app {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// One note: a waveform with a pitch glide and an attack / exponential-decay envelope, added into
// `out` from `start` seconds on.
struct Note {
    float start, length;
    float freq, freqEnd;
    float amp;
    float decay = 8;    // 1/s
    float square = 0;   // 0 sine .. 1 mostly square (softened)
    float noise = 0;    // share of noise
};

std::uint32_t nextNoise(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

void add(std::vector<float>& out, int rate, const Note& n) {
    auto first = static_cast<std::size_t>(n.start * rate);
    auto count = static_cast<std::size_t>(n.length * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    float phase = 0;
    std::uint32_t seed = 0x9e3779b9u ^ static_cast<std::uint32_t>(n.freq * 17);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float k = static_cast<float>(i) / static_cast<float>(count);
        float f = n.freq + (n.freqEnd - n.freq) * k;
        phase += kTau * f / rate;
        float s = std::sin(phase);
        float sq = std::tanh(4 * s);  // a rounded square: bright but not harsh
        float v = s * (1 - n.square) + sq * n.square;
        if (n.noise > 0) {
            float w = static_cast<float>(nextNoise(seed) % 2001) / 1000.0f - 1.0f;
            v = v * (1 - n.noise) + w * n.noise;
        }
        float attack = std::min(1.0f, t / 0.004f);
        float release = std::min(1.0f, (n.length - t) / 0.01f);  // no click at the end
        out[first + i] += v * n.amp * attack * std::max(0.0f, release) * std::exp(-n.decay * t);
    }
}

struct Clip {
    std::string_view name;
    std::vector<Note> notes;
};

const std::array<Clip, 9>& clips() {
    static const std::array<Clip, 9> table = {{
        // A cube joins the tower: a quick rising double blip.
        {"collect", {{0.0f, 0.07f, 660, 880, 0.30f, 20, 0.3f}, {0.06f, 0.10f, 880, 1320, 0.28f, 18, 0.3f}}},
        // A cube leaves: a short falling thud.
        {"drop", {{0.0f, 0.18f, 190, 70, 0.45f, 14, 0.1f}, {0.0f, 0.05f, 400, 200, 0.12f, 40, 0, 0.8f}}},
        // A coin: the classic two-note ding.
        {"coin", {{0.0f, 0.06f, 988, 988, 0.22f, 6, 0.5f}, {0.06f, 0.28f, 1319, 1319, 0.22f, 9, 0.5f}}},
        // A speed pad: a rising whoosh.
        {"speed", {{0.0f, 0.38f, 260, 1200, 0.22f, 4, 0.2f}, {0.0f, 0.38f, 600, 600, 0.10f, 6, 0, 1.0f}}},
        // The finish: a bright major arpeggio.
        {"win",
         {{0.00f, 0.14f, 523, 523, 0.22f, 6, 0.4f},
          {0.11f, 0.14f, 659, 659, 0.22f, 6, 0.4f},
          {0.22f, 0.14f, 784, 784, 0.22f, 6, 0.4f},
          {0.33f, 0.55f, 1047, 1047, 0.25f, 4, 0.4f}}},
        // A loss: three falling notes.
        {"lose",
         {{0.00f, 0.20f, 392, 380, 0.25f, 4, 0.2f},
          {0.18f, 0.20f, 330, 318, 0.25f, 4, 0.2f},
          {0.36f, 0.45f, 262, 220, 0.27f, 3, 0.2f}}},
        // Tap to play: a short bright blip.
        {"tap", {{0.0f, 0.08f, 880, 1100, 0.25f, 25, 0.3f}}},
        // Any button: a soft click.
        {"button", {{0.0f, 0.04f, 1250, 900, 0.18f, 60, 0.2f}, {0.0f, 0.015f, 3000, 3000, 0.05f, 90, 0, 1.0f}}},
        // Unknown clips.
        {"", {{0.0f, 0.025f, 1500, 1100, 0.09f, 120, 0.0f}}},
    }};
    return table;
}

}  // namespace

bool SoundSynth::known(std::string_view clip) {
    if (clip.empty()) return false;
    return std::any_of(clips().begin(), clips().end(), [&](const Clip& c) { return c.name == clip; });
}

std::vector<float> SoundSynth::render(std::string_view clip, int sampleRate) {
    const Clip* chosen = &clips().back();
    for (const auto& c : clips())
        if (!clip.empty() && c.name == clip) chosen = &c;
    std::vector<float> out;
    if (sampleRate <= 0) return out;
    for (const auto& n : chosen->notes) add(out, sampleRate, n);
    for (auto& v : out) v = std::clamp(v, -1.0f, 1.0f);
    return out;
}

}  // namespace app
