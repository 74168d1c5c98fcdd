#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "app/desktop/Mixer.h"

namespace eng {
class Engine;
}

namespace app {

/// Plays the engine's sounds through SDL's audio device. Without a device it stays silent and
/// says so once; it never fails the game.
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open() const { return device_ != 0; }
    /// Takes the sounds the frame asked for and applies the listener's pause and volume.
    void update(eng::Engine& engine);
    /// Sounds still playing.
    std::size_t playing() const;
    /// The listener volume the device mixes with now.
    float volume() const { return volume_; }
    /// The player's own volume setting, applied on top of the listener's.
    void setMaster(float volume) { master_ = volume; }
    /// The music's own level (the player's music volume).
    void setMusicVolume(float volume);
    /// The music loop playing now (empty: none).
    std::string music() const;

private:
    static void callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, Mixer::Samples> loops_;  // music loops made so far
    std::atomic<float> volume_{1.0f};
    float master_ = 1.0f;
    std::atomic<bool> paused_{false};
};

}  // namespace app
