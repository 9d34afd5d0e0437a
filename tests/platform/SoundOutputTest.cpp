/*
 * Plays sounds through `OpenAlOutput` and judges the mixed samples by peak, pitch and direct
 * comparison. The fixture's loopback output is heard by asking `Render` for a stretch of time, so
 * the tests decide how far the sound has run, and they step no frames in between. Samples are
 * interleaved, left then right, on a scale where 1 is full.
 */
#include <span>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OggReader.h"
#include "platform/OpenAlOutput.h"
#include "support/TestApp.h"

namespace Velloran::Platform {
namespace {

using Samples = std::vector<float>;

/// Far below hearing, and above the rounding of a 16-bit sample.
constexpr float Silence = 1e-4f;

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// From the first audible sample to the last.
std::span<const float> Audible(std::span<const float> samples) {
    const auto isLoud = [](float sample) { return std::abs(sample) > 10 * Silence; };
    const auto first = std::ranges::find_if(samples, isLoud);
    // Searching back from the end stops at `first`, so a silent input gives an empty span.
    return {first, std::find_if(samples.rbegin(), std::make_reverse_iterator(first), isLoud).base()};
}

/// How often the left channel rises through zero, per sample; in proportion to the pitch.
double CrossingRate(std::span<const float> samples) {
    int crossings = 0;
    // Steps over the other channel and counts a rise from below zero to zero or above.
    for (std::size_t i = 2; i < samples.size(); i += 2) crossings += samples[i - 2] < 0 && samples[i] >= 0;
    return crossings / static_cast<double>(samples.size());
}

Samples Decoded(const AudioClip& clip) {
    OggReader reader(clip.encoded);
    std::vector<std::int16_t> whole(reader.FrameCount() * OggReader::Channels);
    Samples samples;
    // 16-bit samples come to the range from -1 up to just below 1, the scale of the mix.
    for (const std::int16_t sample : reader.Read(whole)) samples.push_back(sample / 32768.0f);
    return samples;
}

class Loopback : public testing::Test {
protected:
    // The scene and the sound device have to be in place before the launch, which sets `source`.
    Loopback() {
        app.game.scenes = {{"Test", [this](Node& root) { source = &root.AddChild("Speaker").Add<AudioSource>(); }}};
        app.devices.sound = output.get();
        app.Launch();
    }

    Samples Hear(const char* path, double seconds) {
        source->PlayOneShot(LoadAudioClip(path));
        return output->Render(seconds);
    }

    /// The limiter holds back a few samples of what came before.
    float PeakFromNowOn() {
        output->Render(0.05);
        return Peak(output->Render(0.3));
    }

    // Declared before `app`, which is given a plain pointer to it, so that it is destroyed after
    // the app.
    std::unique_ptr<OpenAlOutput> output = OpenAlOutput::OpenLoopback();
    TestApp app;
    AudioSource* source = nullptr;
};

TEST_F(Loopback, AnEffectSoundsAtItsPitchAndVolume) {
    const Samples plain = Hear("pop", 0.3);
    EXPECT_NEAR(Peak(plain), Peak(Decoded(*LoadAudioClip("pop"))), 0.005);

    for (const float pitch : {0.8f, 2.0f}) {
        source->SetPitch(pitch);
        // Both are trimmed to what is audible: at pitch 2 the sound takes half the time, and the
        // silence after it would lower the rate.
        EXPECT_NEAR(CrossingRate(Audible(Hear("pop", 0.3))) / CrossingRate(Audible(plain)), pitch, 0.03 * pitch);
    }
    source->SetPitch(1);
    source->SetVolume(0.25f);
    EXPECT_NEAR(Peak(Hear("pop", 0.3)) / Peak(plain), 0.25, 0.01);
}

TEST_F(Loopback, MutePauseAndTheBackgroundSilenceEffectsAndMusic) {
    const std::vector<std::function<void(bool)>> silencers{
        [&](bool on) { source->SetMuted(on); },
        [&](bool on) { on ? source->Pause() : source->Unpause(); },
        [&](bool on) { on ? app.Running().EnterBackground() : app.Running().EnterForeground(); },
    };
    for (const char* path : {"spin", "music"}) {
        for (const auto& silence : silencers) {
            Hear(path, 0.2);
            silence(true);
            EXPECT_LT(PeakFromNowOn(), Silence) << path;
            silence(false);
            EXPECT_GT(PeakFromNowOn(), 0.01) << path;
            source->Stop();
            EXPECT_LT(PeakFromNowOn(), Silence) << path;
        }
    }
}

// No frame runs in the whole minute, as in the worst of stalls.
TEST_F(Loopback, MusicLoopsSampleForSampleWithoutAnyFrames) {
    source->clip = LoadAudioClip("Themes/candy_music");
    source->loop = true;
    source->Play();
    const Samples tune = Decoded(*source->clip);
    // Two seconds more than the tune, so the mix runs past the point where it starts again.
    const Samples mix = output->Render(source->clip->seconds + 2);

    // Lined up on a moment after the mixer's fade-in, to take out the limiter's delay.
    constexpr std::size_t From = 8192;
    const auto errorAt = [&](std::size_t delay, std::size_t end) {
        float worst = 0;
        for (std::size_t i = From; i < end; ++i)
            worst = std::max(worst, std::abs(mix[i + delay] - tune[i % tune.size()]));
        return worst;
    };
    std::size_t delay = 0;
    while (delay < From && errorAt(delay, From + 256) > Silence) ++delay;
    // `delay` is at most `From`, so `i + delay` stays within the mix.
    EXPECT_LT(errorAt(delay, mix.size() - From), Silence);

    source->loop = false;
    source->SetPitch(AudioSource::MaxPitch);
    source->Play();
    // Half a second is left. The next check uses 0.05 + 0.3 of it, and 0.2 more goes past the end,
    // where a tune that does not loop must be silent.
    output->Render(source->clip->seconds / AudioSource::MaxPitch - 0.5);
    EXPECT_GT(PeakFromNowOn(), 0.01);
    output->Render(0.2);
    EXPECT_LT(PeakFromNowOn(), Silence);
}

TEST_F(Loopback, APileUpStaysWithinFullScaleAndDropsTheOldestEffectButNotTheMusic) {
    const auto pileUp = [&] {
        for (std::size_t i = 0; i < OpenAlOutput::MaxVoices; ++i) source->PlayOneShot(LoadAudioClip("pop"));
        const float peak = Peak(output->Render(1));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.001f);
    };
    // Started first and so the oldest when the voices run out: it is dropped, while the music
    // below outlives the same load.
    source->PlayOneShot(LoadAudioClip("spin"));
    pileUp();
    EXPECT_LT(PeakFromNowOn(), Silence);

    source->PlayOneShot(LoadAudioClip("music"));
    pileUp();
    EXPECT_GT(PeakFromNowOn(), 0.01);
}

TEST(SoundDevice, WithoutOneThereIsOneWarningAndNoOtherNoise) {
    // A process of its own, as OpenAL reads its settings only once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto openWithoutDevice = [] {
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        setenv("ALSA_CONFIG_PATH", "/nonexistent", 1);
        // `_exit` runs no exit handlers, which could write more; code 0 means that no output was
        // opened.
        _exit(OpenAlOutput::Open() ? 1 : 0);
    };
    // The pattern spans the whole error output, so a second line would fail.
    EXPECT_EXIT(openWithoutDevice(), testing::ExitedWithCode(0), "^[^\n]*No sound device[^\n]*\n$");
}

} // namespace
} // namespace Velloran::Platform
