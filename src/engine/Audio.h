#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// The global listener: pause and volume apply to every sound. Sounds asked for in a frame
/// are queued for the front-end's output to take.
class Audio {
public:
    bool paused = false;
    float volume = 1.0f;

    struct Play {
        std::string clip;
        float volume;
    };

    void play(const std::string& clip, float volume) {
        ++played_;
        if (queue_.size() < 64) queue_.push_back({clip, volume});
    }
    std::vector<Play> take() { return std::exchange(queue_, {}); }
    void dropQueue() { queue_.clear(); }
    long long playedCount() const { return played_; }

private:
    std::vector<Play> queue_;
    long long played_ = 0;
};

}  // namespace eng
