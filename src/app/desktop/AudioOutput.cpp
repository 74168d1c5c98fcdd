#include "app/desktop/AudioOutput.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/desktop/SoundSynth.h"
#include "engine/Engine.h"

namespace app {

namespace {

// Whether this machine has any sound output to try. Without one, SDL's probing makes the sound
// libraries print a screen of errors; the game is simply silent instead.
bool anyOutput() {
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(run) / socket)) return true;
    }
    std::error_code ignored;
    return std::filesystem::exists("/dev/snd", ignored);
}

}  // namespace

AudioOutput::AudioOutput() {
    if (!anyOutput()) {
        SDL_Log("sound off: no sound device here");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("sound off: %s", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: sounds follow the frame that asked for them
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_Log("sound off: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::update(eng::Engine& engine) {
    auto plays = engine.audio().take();
    if (device_ == 0) return;
    bool paused = engine.audio().paused || engine.paused();
    volume_ = engine.audio().volume * master_;
    paused_ = paused;
    const std::string& music = engine.audio().music();
    if (music != mixer_->music()) {
        // Made before taking the lock: the device must not wait for a whole loop to be made.
        auto& made = loops_[music];
        if (!made && !music.empty())
            made = std::make_shared<const std::vector<float>>(SoundSynth::render(music, mixer_->sampleRate()));
        SDL_LockAudioDevice(device_);
        mixer_->setMusic(music, made);
        SDL_UnlockAudioDevice(device_);
    }
    // While the listener is paused, new sounds are not started (they would all burst out later).
    if (paused || plays.empty()) return;
    SDL_LockAudioDevice(device_);
    for (const auto& p : plays) mixer_->play(p.clip, p.volume, p.pitch);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::setMusicVolume(float volume) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_->setMusicGain(volume);
    SDL_UnlockAudioDevice(device_);
}

std::string AudioOutput::music() const {
    if (device_ == 0) return {};
    SDL_LockAudioDevice(device_);
    std::string m = mixer_->music();
    SDL_UnlockAudioDevice(device_);
    return m;
}

std::size_t AudioOutput::playing() const {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    std::size_t n = mixer_->playing();
    SDL_UnlockAudioDevice(device_);
    return n;
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    out->mixer_->mix(reinterpret_cast<float*>(stream), frames, out->volume_, out->paused_);
}

}  // namespace app
