#include "app/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>

#include "app/desktop/SoundSynth.h"
#include "engine/Engine.h"

namespace app {

namespace {

constexpr int kRate = 44100;

}  // namespace

WebAudio::WebAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        std::fputs("sound off: the browser gives no audio output\n", stderr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
    alGenSources(1, &source_);
    alGenBuffers(kBuffers, buffers_.data());
    mixer_ = std::make_unique<Mixer>(kRate);
    mixed_.resize(static_cast<std::size_t>(kFrames) * 2);
    pcm_.resize(mixed_.size());
    for (unsigned b : buffers_) feed(b);
    alSourceQueueBuffers(source_, kBuffers, buffers_.data());
    alSourcePlay(source_);
}

WebAudio::~WebAudio() {
    if (!context_) return;
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void WebAudio::feed(unsigned buffer) {
    mixer_->mix(mixed_.data(), kFrames, volume_, paused_);
    std::transform(mixed_.begin(), mixed_.end(), pcm_.begin(),
                   [](float s) { return static_cast<short>(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(short)), kRate);
}

void WebAudio::update(eng::Engine& engine) {
    auto plays = engine.audio().take();
    if (!mixer_) return;
    paused_ = engine.audio().paused || engine.paused();
    volume_ = engine.audio().volume * master_;
    const std::string& music = engine.audio().music();
    if (music != mixer_->music()) {
        auto& made = loops_[music];
        if (!made && !music.empty())
            made = std::make_shared<const std::vector<float>>(SoundSynth::render(music, kRate));
        mixer_->setMusic(music, made);
    }
    // While the listener is paused, new sounds are not started (they would all burst out later).
    if (!paused_)
        for (const auto& p : plays) mixer_->play(p.clip, p.volume, p.pitch);
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0; --done) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        feed(b);
        alSourceQueueBuffers(source_, 1, &b);
    }
    // A stream that ran dry (a hidden tab gets no frames) stops; start it again.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace app
