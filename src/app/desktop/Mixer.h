#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {

/// Mixes the sounds that are playing into an output buffer. Not thread-safe by itself: the audio
/// output calls it under the audio device's lock.
class Mixer {
public:
    explicit Mixer(int sampleRate) : rate_(sampleRate) {}

    /// Starts `clip` (synthesised on first use) at `gain`.
    void play(const std::string& clip, float gain);
    /// Fills `frames` stereo frames. The listener's volume scales everything; while `paused`
    /// nothing advances and the output is silent.
    void mix(float* out, std::size_t frames, float volume, bool paused);
    std::size_t playing() const { return voices_.size(); }
    int sampleRate() const { return rate_; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t pos = 0;
        float gain = 1;
    };
    int rate_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> cache_;
    std::vector<Voice> voices_;
};

}  // namespace app
