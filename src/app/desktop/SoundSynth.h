#pragma once
#include <string_view>
#include <vector>

namespace app {

/// The game's sounds, made in code: short mono clips at a given sample rate.
///
/// Known clips: "collect", "drop", "coin", "speed", "win", "lose", "tap", "button", "gift",
/// "open", "dismiss", and "music", a loop of about seventeen seconds whose end joins its start.
/// Any other name gives a soft click, so a clip the scene names but nobody designed still
/// answers quietly.
class SoundSynth {
public:
    static std::vector<float> render(std::string_view clip, int sampleRate);
    static bool known(std::string_view clip);
};

}  // namespace app
