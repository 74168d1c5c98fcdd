#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// The global listener: pause and volume apply to every sound and to the music. Sounds asked
/// for in a frame are queued for the front-end's output to take; the music is a looping clip
/// the scene asks for, which the output keeps playing until another one (or none) is asked for.
class Audio {
public:
    bool paused = false;
    float volume = 1.0f;
    /// Sounds queued at most until the output takes them.
    static constexpr std::size_t kQueued = 64;

    Audio() { queue_.reserve(kQueued); }  // a sound in play takes no memory for its place

    struct Play {
        std::string clip;
        float volume;
        float pitch = 1;  ///< playback rate: 2 is an octave up
    };

    void play(const std::string& clip, float volume, float pitch = 1) {
        ++played_;
        if (queue_.size() < kQueued) queue_.push_back({clip, volume, pitch});
    }
    std::vector<Play> take() { return std::exchange(queue_, {}); }
    void dropQueue() { queue_.clear(); }
    long long playedCount() const { return played_; }

    /// The music loop to play (empty: none).
    void playMusic(std::string clip) { music_ = std::move(clip); }
    void stopMusic() { music_.clear(); }
    const std::string& music() const { return music_; }

private:
    std::vector<Play> queue_;
    std::string music_;
    long long played_ = 0;
};

}  // namespace eng
