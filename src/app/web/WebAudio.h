#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/Mixer.h"

namespace eng {
class Engine;
}

namespace app {

/// Plays the engine's sounds in the browser: the desktop's mixer fills a few short buffers that
/// stream through emscripten's OpenAL (the Web Audio API underneath), topped up every frame.
/// The browser lets sound start only after the player's first press or key; until then, and
/// without any audio at all, the game is silent and plays on.
class WebAudio {
public:
    WebAudio();
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    /// Takes the sounds the frame asked for, applies the listener's pause and volume and keeps
    /// the stream fed.
    void update(eng::Engine& engine);
    void setMaster(float volume) { master_ = volume; }
    void setMusicVolume(float volume) {
        if (mixer_) mixer_->setMusicGain(volume);
    }

private:
    void feed(unsigned buffer);

    static constexpr int kBuffers = 4;
    static constexpr int kFrames = 1024;  // about 23 ms at 44.1 kHz: a frame and a half
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    std::array<unsigned, kBuffers> buffers_{};
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, Mixer::Samples> loops_;
    std::vector<float> mixed_;
    std::vector<short> pcm_;
    float volume_ = 1, master_ = 1;
    bool paused_ = false;
};

}  // namespace app
