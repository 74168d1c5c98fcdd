#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {

/// Mixes the sounds that are playing, and the music loop, into an output buffer. Not
/// thread-safe by itself: the audio output calls it under the audio device's lock.
class Mixer {
public:
    explicit Mixer(int sampleRate) : rate_(sampleRate) {}

    /// Starts `clip` (synthesised on first use) at `gain`, played `pitch` times as fast.
    void play(const std::string& clip, float gain, float pitch = 1);
    using Samples = std::shared_ptr<const std::vector<float>>;
    /// Loops `clip` as the music (empty: none). The same clip again carries on where it is.
    /// `rendered` saves making the clip here (the output makes it outside the device's lock).
    void setMusic(const std::string& clip, Samples rendered = nullptr);
    const std::string& music() const { return musicClip_; }
    /// The music's own level, under the listener's volume.
    void setMusicGain(float gain) { musicGain_ = gain; }
    /// Fills `frames` stereo frames. The listener's volume scales everything; while `paused`
    /// nothing advances and the output is silent.
    void mix(float* out, std::size_t frames, float volume, bool paused);
    std::size_t playing() const { return voices_.size(); }
    int sampleRate() const { return rate_; }

private:
    struct Voice {
        Samples samples;
        double pos = 0;
        float gain = 1;
        float pitch = 1;
    };
    Samples samples(const std::string& clip);

    int rate_;
    std::map<std::string, Samples> cache_;
    std::vector<Voice> voices_;
    std::string musicClip_;
    Samples music_;
    std::size_t musicPos_ = 0;
    float musicGain_ = 0.6f;
};

}  // namespace app
