#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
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
    EXPECT_NEAR(LoadAudioClip("music")->seconds, 80, 0.01);
    for (const std::string& path : Assets::List("", ".ogg")) EXPECT_TRUE(LoadAudioClip(path)) << path;
    EXPECT_FALSE(FindAudioClip("nowhere"));
    EXPECT_EQ(app.Problems(), "");

    std::string pop = *Assets::Read("pop", ".ogg");
    app.WriteAsset("empty.ogg", "");
    app.WriteAsset("cut.ogg", pop.substr(0, pop.size() - 10));
    // A length in the comment header, which the decoder would trust.
    pop[165] = '\x7F';
    app.WriteAsset("garbled.ogg", pop);
    for (const char* path : {"nowhere", "empty", "cut", "garbled"}) {
        EXPECT_FALSE(LoadAudioClip(path) || LoadAudioClip(path)) << path;
        EXPECT_EQ(app.Logged(path), 1) << path;
    }
}

TEST_F(Sound, SettingsReachWhatIsStillSounding) {
    AudioSource& source = NewSource();
    source.SetVolume(0.5f);
    source.PlayOneShot(LoadAudioClip("pop"));
    source.PlayOneShot(LoadAudioClip("win"), 0.5f);
    app.Run(1);
    source.SetPitch(1.5f);
    EXPECT_EQ(app.sound.played[0].now.pitch, 1);
    const VoiceSettings& win = app.sound.played[1].now;
    EXPECT_EQ(win.pitch, 1.5f);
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
    app.Restart();
    Time::SetScale(0);
    AudioSource& source = NewSource();
    source.clip = LoadAudioClip("music");
    source.Play();
    app.StepBy(40);

    source.Pause();
    app.StepBy(100);
    EXPECT_FALSE(source.IsPlaying());
    source.Unpause();
    app.Running().EnterBackground();
    app.StepBy(100);
    app.Running().EnterForeground();

    source.SetPitch(2);
    app.StepBy(19.9);
    EXPECT_TRUE(source.IsPlaying());
    app.StepBy(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    app.StepBy(1000);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    source.Unpause();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sound, PlayReplacesTheClipAndASourceGoesSilentWithItsNode) {
    AudioSource& source = NewSource();
    source.clip = LoadAudioClip("music");
    source.loop = source.playOnEnable = true;
    source.Play();
    source.PlayOneShot(LoadAudioClip("win"));
    source.PlayOneShot(nullptr);
    source.Play();
    EXPECT_TRUE(app.sound.played[0].stopped);
    EXPECT_FALSE(app.sound.played[1].stopped);

    source.GetNode().SetActive(false);
    EXPECT_TRUE(app.sound.played[1].stopped && app.sound.played[2].stopped);
    source.PlayOneShot(LoadAudioClip("pop"));
    source.GetNode().SetActive(true);
    EXPECT_EQ(app.sound.Paths(), (std::vector<std::string>{"music", "win", "music", "music"}));
}

} // namespace
} // namespace Velloran
