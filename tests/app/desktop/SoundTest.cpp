// The synthesised sounds and the mixer that plays them (no audio device needed).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/SoundSynth.h"
#include "engine/Engine.h"

namespace {

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
}

std::vector<float> mixAll(app::Mixer& m, std::size_t frames, float volume, bool paused) {
    std::vector<float> out(frames * 2);
    m.mix(out.data(), frames, volume, paused);
    return out;
}

}  // namespace

TEST(SoundSynth, EveryGameSoundIsShortAudibleAndItsOwn) {
    const int rate = 44100;
    std::vector<std::vector<float>> seen;
    for (const char* clip :
         {"collect", "drop", "coin", "speed", "win", "lose", "tap", "button", "gift", "open", "dismiss"}) {
        SCOPED_TRACE(clip);
        EXPECT_TRUE(app::SoundSynth::known(clip));
        auto s = app::SoundSynth::render(clip, rate);
        EXPECT_GT(s.size(), rate / 50u);
        EXPECT_LT(s.size(), static_cast<std::size_t>(rate));  // under a second
        EXPECT_GT(peak(s), 0.1f);
        EXPECT_LE(peak(s), 1.0f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);  // ends without a click
        for (const auto& other : seen) EXPECT_NE(s, other);
        seen.push_back(s);
    }
}

TEST(SoundSynth, UnknownClipIsASoftClick) {
    auto click = app::SoundSynth::render("no such sound", 44100);
    EXPECT_FALSE(app::SoundSynth::known("no such sound"));
    EXPECT_FALSE(app::SoundSynth::known(""));
    EXPECT_GT(peak(click), 0.01f);
    EXPECT_LT(peak(click), 0.15f);
    EXPECT_LT(click.size(), 44100u / 20);
    EXPECT_EQ(app::SoundSynth::render("", 44100), click);
}

TEST(SoundSynth, TheMusicIsALoopWithoutASeam) {
    const int rate = 8000;
    auto m = app::SoundSynth::render("music", rate);
    EXPECT_TRUE(app::SoundSynth::known("music"));
    EXPECT_GT(m.size(), static_cast<std::size_t>(rate) * 10);  // long enough not to nag
    EXPECT_GT(peak(m), 0.1f);
    EXPECT_LE(peak(m), 1.0f);
    // Its end runs into its start as any two neighbouring samples do.
    float steepest = 0;
    for (std::size_t i = 1; i < m.size(); ++i) steepest = std::max(steepest, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(std::fabs(m.front() - m.back()), steepest);
}

TEST(Mixer, PitchPlaysFasterAndTheMusicLoopsUnderItsOwnLevel) {
    const int rate = 8000;
    const auto coin = app::SoundSynth::render("coin", rate).size();
    app::Mixer octave(rate);
    octave.play("coin", 1.0f, 2.0f);
    mixAll(octave, coin / 2 + 2, 1.0f, false);
    EXPECT_EQ(octave.playing(), 0u);  // an octave up lasts half as long
    app::Mixer plain(rate);
    plain.play("coin", 1.0f);
    mixAll(plain, coin / 2 + 2, 1.0f, false);
    EXPECT_EQ(plain.playing(), 1u);

    app::Mixer m(rate);
    m.setMusic("music");
    const auto loop = app::SoundSynth::render("music", rate).size();
    auto first = mixAll(m, 64, 1.0f, false);
    EXPECT_GT(peak(mixAll(m, 4000, 1.0f, false)), 0.02f);
    m.setMusic("music");  // asked for again: it carries on, it does not start over
    mixAll(m, loop - 4064, 1.0f, false);
    EXPECT_EQ(mixAll(m, 64, 1.0f, false), first);        // round the loop, back at its start
    EXPECT_EQ(peak(mixAll(m, 256, 0.0f, false)), 0.0f);  // the listener's volume (mute) silences it
    m.setMusicGain(0);
    EXPECT_EQ(peak(mixAll(m, 256, 1.0f, false)), 0.0f);
    m.setMusicGain(0.6f);
    m.setMusic("");
    EXPECT_EQ(peak(mixAll(m, 256, 1.0f, false)), 0.0f);
}

TEST(Mixer, ListenerVolumeAndPauseApply) {
    app::Mixer m(44100);
    m.play("coin", 1.0f);
    auto loud = mixAll(m, 256, 1.0f, false);
    EXPECT_GT(peak(loud), 0.05f);

    app::Mixer muted(44100);
    muted.play("coin", 1.0f);
    EXPECT_EQ(peak(mixAll(muted, 256, 0.0f, false)), 0.0f);

    // Paused: silent, and the sound waits where it was.
    app::Mixer paused(44100);
    paused.play("coin", 1.0f);
    EXPECT_EQ(peak(mixAll(paused, 256, 1.0f, true)), 0.0f);
    EXPECT_EQ(mixAll(paused, 256, 1.0f, false), loud);
}

TEST(Mixer, SoundsEndAndManyAtOnceStayInRange) {
    app::Mixer m(8000);
    for (int i = 0; i < 40; ++i) m.play("win", 1.0f);
    EXPECT_LE(m.playing(), 24u);
    auto burst = mixAll(m, 512, 1.0f, false);
    EXPECT_LE(peak(burst), 1.0f);
    mixAll(m, 8000, 1.0f, false);  // a second: every clip is over
    EXPECT_EQ(m.playing(), 0u);
}

TEST(AudioOutput, FollowsTheListenerThroughADevice) {
    // SDL's dummy device consumes sound like a real one, without speakers.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Engine engine;
    app::AudioOutput out;
    unsetenv("SDL_AUDIODRIVER");
    if (!out.open()) GTEST_SKIP() << "no audio device";
    engine.audio().play("win", 1.0f);
    out.update(engine);
    EXPECT_EQ(out.playing(), 1u);
    EXPECT_TRUE(engine.audio().take().empty());  // taken by the output
    // The mute toggle sets the volume every frame; the device mixes with it at once.
    engine.audio().volume = 0;
    out.update(engine);
    EXPECT_EQ(out.volume(), 0.0f);
    // While paused, new sounds are not started.
    engine.audio().paused = true;
    engine.audio().play("coin", 1.0f);
    out.update(engine);
    EXPECT_LE(out.playing(), 1u);
    // The music the scene asks for plays until it asks for none.
    engine.audio().paused = false;
    engine.audio().playMusic("music");
    out.update(engine);
    EXPECT_EQ(out.music(), "music");
    engine.audio().stopMusic();
    out.update(engine);
    EXPECT_EQ(out.music(), "");
}
