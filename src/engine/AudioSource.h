#pragma once
#include <string>

#include "Component.h"

namespace eng {

/// A sound. `play` asks the engine's audio output to play the clip; headless runs only count
/// the plays. A looping source is the scene's music: it plays from its start until its object
/// goes, and a scene that follows with the same music carries it on without a break.
class AudioSource : public Behaviour<AudioSource> {
public:
    std::string clip;  ///< which synthesised sound: "collect", "drop", "coin", "speed", "win", "music", ...
    float volume = 1.0f;
    bool loop = false;
    /// Plays that follow each other within `risingGap` seconds climb a semitone each, up to an
    /// octave; a pause starts the climb again.
    bool risingPitch = false;
    float risingGap = 0.9f;

    void onStart() override;
    void onDestroy() override;

    void play();
    int playCount() const { return plays_; }
    /// The pitch the last play had (1 without a climb).
    float lastPitch() const { return pitch_; }

private:
    int plays_ = 0;
    int climb_ = 0;
    double lastPlay_ = -1e9;
    float pitch_ = 1;
};

}  // namespace eng
