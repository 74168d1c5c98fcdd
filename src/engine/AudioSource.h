#pragma once
#include <string>

#include "Component.h"

namespace eng {

/// A one-shot sound. `play` asks the engine's audio output to play the clip; headless runs
/// only count the plays.
class AudioSource : public Behaviour<AudioSource> {
public:
    std::string clip;  ///< which synthesised sound: "collect", "drop", "coin", "speed", "win", ...
    float volume = 1.0f;

    void play();
    int playCount() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace eng
