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
    float decay = 8;   // 1/s
    float square = 0;  // 0 sine .. 1 mostly square (softened)
    float noise = 0;   // share of noise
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

const std::array<Clip, 12>& clips() {
    static const std::array<Clip, 12> table = {{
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
        // A gift box opens: a sparkling rise.
        {"gift",
         {{0.00f, 0.10f, 784, 1175, 0.22f, 12, 0.3f},
          {0.08f, 0.10f, 1175, 1568, 0.20f, 12, 0.3f},
          {0.16f, 0.30f, 1568, 1568, 0.18f, 8, 0.2f},
          {0.00f, 0.06f, 2000, 2000, 0.05f, 40, 0, 1.0f}}},
        // Open again: two bright notes up, a promise of more.
        {"open", {{0.00f, 0.10f, 659, 659, 0.22f, 10, 0.4f}, {0.09f, 0.22f, 988, 988, 0.22f, 8, 0.4f}}},
        // No thanks: a soft step down.
        {"dismiss", {{0.00f, 0.09f, 660, 620, 0.18f, 18, 0.2f}, {0.08f, 0.14f, 440, 415, 0.16f, 14, 0.2f}}},
        // Unknown clips.
        {"", {{0.0f, 0.025f, 1500, 1100, 0.09f, 120, 0.0f}}},
    }};
    return table;
}

// The music loop: four chords, two bars each, with bass, a plucked arpeggio, a soft kick and
// hats. Notes that ring past the end are folded back to the start, so the loop has no seam.
std::vector<float> music(int rate) {
    constexpr float kBeat = 60.0f / 112;
    constexpr int kBeats = 32;
    // C, A minor, F, G: root of the bass and the arpeggio's three notes (Hz).
    constexpr std::array<std::array<float, 4>, 4> kChords{{
        {130.81f, 523.25f, 659.26f, 783.99f},
        {110.00f, 440.00f, 523.25f, 659.26f},
        {87.31f, 349.23f, 440.00f, 523.25f},
        {98.00f, 392.00f, 493.88f, 587.33f},
    }};
    std::vector<float> out;
    for (int beat = 0; beat < kBeats; ++beat) {
        const auto& chord = kChords[static_cast<std::size_t>(beat / 8)];
        const float t = static_cast<float>(beat) * kBeat;
        // Bass on every beat, an octave up on the off-beats of the bar's second half.
        const float bass = beat % 4 == 3 ? chord[0] * 2 : chord[0];
        add(out, rate, {t, kBeat * 0.9f, bass, bass, 0.20f, 3, 0.5f});
        // Arpeggio in eighths: up and down the chord.
        constexpr std::array<std::size_t, 8> kOrder{1, 2, 3, 2, 1, 2, 3, 2};
        for (int e = 0; e < 2; ++e) {
            const float f = chord[kOrder[static_cast<std::size_t>((beat % 4) * 2 + e)]];
            add(out, rate, {t + static_cast<float>(e) * kBeat / 2, kBeat * 0.7f, f, f, 0.07f, 7, 0.15f});
        }
        // Kick on 1 and 3, hats on the off-beats.
        if (beat % 2 == 0) add(out, rate, {t, 0.16f, 120, 45, 0.30f, 18, 0});
        add(out, rate, {t + kBeat / 2, 0.05f, 6000, 6000, 0.035f, 60, 0, 1.0f});
    }
    const auto loop = static_cast<std::size_t>(kBeats * kBeat * static_cast<float>(rate));
    for (std::size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
    out.resize(loop);
    return out;
}

}  // namespace

bool SoundSynth::known(std::string_view clip) {
    if (clip == "music") return true;
    if (clip.empty()) return false;
    return std::any_of(clips().begin(), clips().end(), [&](const Clip& c) { return c.name == clip; });
}

std::vector<float> SoundSynth::render(std::string_view clip, int sampleRate) {
    std::vector<float> out;
    if (sampleRate <= 0) return out;
    if (clip == "music") {
        out = music(sampleRate);
    } else {
        const Clip* chosen = &clips().back();
        for (const auto& c : clips())
            if (!clip.empty() && c.name == clip) chosen = &c;
        for (const auto& n : chosen->notes) add(out, sampleRate, n);
    }
    for (auto& v : out) v = std::clamp(v, -1.0f, 1.0f);
    return out;
}

}  // namespace app
