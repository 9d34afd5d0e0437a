/*
 * Checks the loading of clips, the level of the looping tunes and the way a source's settings and
 * its node affect its sounds. The fixture's app records each voice that is started, in order, with
 * the settings it began with and those it has now. One test runs without a device, to show that
 * playing time is kept apart from the output.
 */
#include <cmath>
#include <span>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggReader.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

class Sound : public testing::Test {
protected:
    static AudioSource& NewSource() { return Stage::Root().AddChild("Speaker").Add<AudioSource>(); }

    TestApp app{[](Node&) {}};
};

TEST_F(Sound, ClipsAreSharedAndBadOnesAreLoggedOnce) {
    EXPECT_EQ(LoadAudioClip("music"), FindAudioClip("music"));
    EXPECT_NEAR(LoadAudioClip("music")->seconds, 133.33, 0.01);
    for (const std::string& path : Assets::List("", ".ogg")) EXPECT_TRUE(LoadAudioClip(path)) << path;
    EXPECT_FALSE(FindAudioClip("nowhere"));
    EXPECT_EQ(app.Problems(), "");

    // The damaged files are made from a clip that loads, so the damage alone can be the reason for
    // the failure.
    std::string pop = *Assets::Read("pop", ".ogg");
    app.WriteAsset("empty.ogg", "");
    app.WriteAsset("cut.ogg", pop.substr(0, pop.size() - 10));
    // A length in the comment header, which the decoder would trust.
    pop[165] = '\x7F';
    app.WriteAsset("garbled.ogg", pop);
    for (const char* path : {"nowhere", "empty", "cut", "garbled"}) {
        // The first load gives null, so || goes on to the second. Both must fail, yet the log may
        // name the path just once.
        EXPECT_FALSE(LoadAudioClip(path) || LoadAudioClip(path)) << path;
        EXPECT_EQ(app.Logged(path), 1) << path;
    }
}

// Loudness relative to full scale: 0 is the loudest, and samples at half the range give about -6.
// Taking 10 times the logarithm of the mean square spares the square root. The span must not be
// empty.
double RmsDecibels(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (const std::int16_t sample : samples) sum += static_cast<double>(sample) * sample;
    return 10 * std::log10(sum / static_cast<double>(samples.size()) / (32767.0 * 32767.0));
}

// A tune that dies away at its end is heard to stop and start again every time round.
TEST_F(Sound, EachTuneRunsTwoMinutesAndEndsAsLoudAsItBegins) {
    constexpr double ShortestSeconds = 120;
    constexpr double EdgeSeconds = 2;
    constexpr double LargestStepDecibels = 4;
    for (const char* path : {"music", "Themes/candy_music"}) {
        const AudioClipPtr tune = LoadAudioClip(path);
        ASSERT_TRUE(tune) << path;
        EXPECT_GE(tune->seconds, ShortestSeconds) << path;

        OggReader reader(tune->encoded);
        std::vector<std::int16_t> samples(reader.FrameCount() * OggReader::Channels);
        const std::span<const std::int16_t> whole = reader.Read(samples);
        // Rounds to whole frames before multiplying by the channels, so an edge cannot begin in
        // the middle of a frame. At 44,100 frames a second, two seconds are 88,200 frames.
        const auto edge = static_cast<std::size_t>(EdgeSeconds * reader.SampleRate()) * OggReader::Channels;
        const double step = RmsDecibels(whole.last(edge)) - RmsDecibels(whole.first(edge));
        EXPECT_LT(std::abs(step), LargestStepDecibels) << path;
    }
}

TEST_F(Sound, SettingsReachWhatIsStillSounding) {
    AudioSource& source = NewSource();
    source.SetVolume(0.5f);
    source.PlayOneShot(LoadAudioClip("pop"));
    source.PlayOneShot(LoadAudioClip("win"), 0.5f);
    // Long enough for the pop to end while the win sound goes on, so the new pitch must reach the
    // second voice and leave the first at 1.
    app.Run(1);
    source.SetPitch(1.5f);
    EXPECT_EQ(app.sound.played[0].now.pitch, 1);
    const VoiceSettings& win = app.sound.played[1].now;
    EXPECT_EQ(win.pitch, 1.5f);
    // The source's 0.5 times the shot's own 0.5. The listener's 0.5 then halves it to 0.125, and
    // ignoring the listener brings back 0.25.
    EXPECT_EQ(win.volume, 0.25f);

    Audio::SetListenerVolume(0.5f);
    EXPECT_EQ(win.volume, 0.125f);
    source.SetMuted(true);
    EXPECT_EQ(win.volume, 0);
    source.SetMuted(false);
    source.SetIgnoresListenerVolume(true);
    EXPECT_EQ(win.volume, 0.25f);
}

TEST_F(Sound, WildValuesNeverReachTheDevice) {
    struct Case {
        float value, volume, pitch;
    };
    AudioSource& source = NewSource();
    // Not a number gives silence at normal pitch, while values beyond a range go to its nearer
    // end.
    for (const Case& wild : {Case{NAN, 0, 1}, {-2, 0, AudioSource::MinPitch}, {INFINITY, 1, AudioSource::MaxPitch}}) {
        source.SetVolume(wild.value);
        source.SetPitch(wild.value);
        Audio::SetListenerVolume(wild.value);
        source.PlayOneShot(LoadAudioClip("pop"), wild.value);
        EXPECT_EQ(app.sound.played.back().volume, wild.volume) << wild.value;
        EXPECT_EQ(app.sound.played.back().pitch, wild.pitch) << wild.value;
    }
}

TEST_F(Sound, WithoutADeviceAClipStillTakesItsRealTime) {
    app.devices.sound = nullptr;
    // The app starts again so that it runs without the device just removed.
    app.Restart();
    // Game time stands still from here on, and the clip must run on regardless.
    Time::SetScale(0);
    AudioSource& source = NewSource();
    source.clip = LoadAudioClip("music");
    source.Play();
    const double half = source.clip->seconds / 2;
    app.Run(half);

    source.Pause();
    app.StepBy(100);
    EXPECT_FALSE(source.IsPlaying());
    source.Unpause();
    app.Running().EnterBackground();
    app.StepBy(100);
    app.Running().EnterForeground();
    // A machine that sleeps holds the sound as well: the gap is a trip to the background.
    app.StepBy(150);
    // So does one that sleeps and goes to the background before the game has run again.
    app.clock.Advance(150);
    app.Running().EnterBackground();
    app.Running().EnterForeground();

    source.SetPitch(2);
    // At double pitch the remaining half takes half as long, about 33.3 seconds for this tune. The
    // source must play until 0.1 before that and be done 0.1 after it, which fails if a pause or
    // gap above was counted.
    app.Run(half / 2 - 0.1);
    EXPECT_TRUE(source.IsPlaying());
    app.StepBy(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    app.StepBy(1000);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    // Unpausing resumes a paused source, but must not revive a stopped one.
    source.Unpause();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sound, PlayReplacesTheClipAndASourceGoesSilentWithItsNode) {
    AudioSource& source = NewSource();
    source.clip = LoadAudioClip("music");
    source.loop = source.playOnEnable = true;
    source.Play();
    source.PlayOneShot(LoadAudioClip("win"));
    // A null clip is ignored and starts no voice, so the next voice is number 2.
    source.PlayOneShot(nullptr);
    source.Play();
    EXPECT_TRUE(app.sound.played[0].stopped);
    EXPECT_FALSE(app.sound.played[1].stopped);

    source.GetNode().SetActive(false);
    EXPECT_TRUE(app.sound.played[1].stopped && app.sound.played[2].stopped);
    // Nothing sounds from an inactive node. The fourth voice in the list is the tune, started
    // again by playOnEnable when the node comes back.
    source.PlayOneShot(LoadAudioClip("pop"));
    source.GetNode().SetActive(true);
    EXPECT_EQ(app.sound.Paths(), (std::vector<std::string>{"music", "win", "music", "music"}));
}

} // namespace
} // namespace Velloran
