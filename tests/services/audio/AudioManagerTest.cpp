/*
 * Drives the audio manager through a test app and reads the outcome from a recording sound device
 * and vibrator. The sound tests look at the path, pitch, volume and state of what was played, the
 * vibration tests at lists of pulses and at the plain buzz used as a fallback. Preferences join
 * the two halves: setters store them, and some tests write them directly or relaunch the app to
 * see them read back. Scene reloads show which sounds and settings carry over.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/Managers.h"
#include "services/audio/AudioManager.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

// Looks the instance up at each call, so a test that relaunches or restarts the app talks to the
// current manager and not to one from before.
AudioManager& Sounds() {
    return *AudioManager::Instance();
}

void ReloadScene(TestApp& app) {
    Stage::LoadScene(Stage::SceneName());
    app.Step(2);
}

TEST(AudioManager, EachPlayerHasItsSoundAndTheStrongOnesVibrate) {
    struct Case {
        void (AudioManager::*play)();
        std::string path;
        std::size_t pulses;
    };
    const Case cases[] = {
        {&AudioManager::PlayDrop, "drop", 1},           {&AudioManager::PlayWin, "win", 1},
        {&AudioManager::PlayLose, "lose", 1},           {&AudioManager::PlayCombo, "combo", 1},
        {&AudioManager::PlayPowerup, "powerup", 1},     {&AudioManager::PlayShoot, "shoot1", 0},
        {&AudioManager::PlayCoin, "coin", 0},           {&AudioManager::PlaySpin, "spin", 0},
        {&AudioManager::PlayPopupOpen, "popupOpen", 0}, {&AudioManager::PlayPopupClose, "popupClose", 0},
        {&AudioManager::PlayButton, "buttonClick", 0},
    };
    TestApp app(AddManagers);
    // Pop stays out of the table because it takes a pitch and plays at a quarter of the volume,
    // while the table expects 1 for both.
    Sounds().PlayPop(1.5f);
    const auto pop = app.sound.played.back();
    EXPECT_EQ(std::tuple(pop.path, pop.pitch, pop.volume), std::tuple("pop", 1.5f, 0.25f));

    for (const Case& c : cases) {
        // Emptied for each case, so the size below counts the pulses of this one call.
        app.vibrator.pulses.clear();
        (Sounds().*c.play)();
        const auto& played = app.sound.played.back();
        EXPECT_EQ(std::tuple(played.path, played.pitch, played.volume), std::tuple(c.path, 1.0f, 1.0f));
        EXPECT_EQ(app.vibrator.pulses.size(), c.pulses) << c.path;
    }
}

// Both buttons call the same PlayButton, so the difference in sound has to come from the name of
// the clicked button. The capitals in the name show that the match ignores case.
TEST(AudioManager, AButtonNamedCloseSoundsLikeAClosingPopup) {
    TestApp app([](Node& root) {
        AddManagers(root);
        Node& canvas = root.AddChild("Canvas");
        canvas.Add<Canvas>();
        float y = 0;
        for (const char* name : {"ShopCLOSEButton", "Buy"}) {
            Node& node = canvas.AddChild(name);
            node.Add<Image>().GetRect().SetAnchoredPosition({0, y += 200});
            node.Add<Button>().Bind(node, [] { Sounds().PlayButton(); });
        }
    });
    // Drops whatever was played at launch, so the list holds the two clicks alone.
    app.sound.played.clear();
    app.Click("ShopCLOSEButton");
    app.Click("Buy");
    EXPECT_EQ(app.sound.Paths(), (std::vector<std::string>{"popupClose", "buttonClick"}));
}

TEST(AudioManager, MusicPlaysOnAcrossScenesAndANewClipWaitsUntilItHasStopped) {
    TestApp app(AddManagers);
    // The new clip is set while the first music is still playing, so the reload must add no second
    // entry. After StopBGM the next reload starts it.
    Sounds().bgmClip = LoadAudioClip("Themes/candy_music");
    ReloadScene(app);
    ASSERT_EQ(app.sound.Paths(), std::vector<std::string>{"music"});
    const auto& music = app.sound.played.front();
    EXPECT_TRUE(music.loop && !music.stopped);
    EXPECT_FLOAT_EQ(music.volume, 0.7f);

    Sounds().PauseBGM();
    EXPECT_TRUE(music.now.paused);
    const AudioClipPtr clip = std::exchange(Sounds().bgmClip, nullptr);
    Sounds().UnpauseBGM();
    EXPECT_TRUE(music.now.paused) << "without a clip of its own the music stays held";
    Sounds().bgmClip = clip;
    Sounds().UnpauseBGM();
    EXPECT_FALSE(music.now.paused);

    Sounds().StopBGM();
    ReloadScene(app);
    EXPECT_EQ(app.sound.Paths(), (std::vector<std::string>{"music", "Themes/candy_music"}));
}

TEST(AudioManager, SettingsSurviveACrash) {
    TestApp app(AddManagers);
    app.Step();
    Sounds().SetBGMVolume(0.2f);
    Sounds().SetSFXVolume(0.6f);
    Sounds().SetBGMMuted(true);
    Sounds().SetHapticsEnabled(false);
    Sounds().SetVibrationIntensity(1.5f);
    // The settings get one frame to reach storage before the app is killed.
    app.Step();
    app.Kill();
    app.Launch();

    EXPECT_FLOAT_EQ(Sounds().BGMVolume(), 0.2f);
    EXPECT_FLOAT_EQ(Sounds().SFXVolume(), 0.6f);
    EXPECT_FALSE(Sounds().SFXMuted());
    EXPECT_FALSE(Sounds().HapticsEnabled());
    // 1.5 was passed in and comes back as 1, the top of the range.
    EXPECT_EQ(Sounds().VibrationIntensity(), 1);
    EXPECT_EQ(app.sound.played.back().volume, 0) << "muted music must not be heard even for a frame";
}

TEST(AudioManager, MutingEffectsReachesEverySourceButTheMusic) {
    TestApp app([](Node& root) {
        AddManagers(root);
        root.AddChild("Chime").Add<AudioSource>();
    });
    // Finds the node afresh at each call, because the reload below replaces Chime with a new one.
    // That new source must be muted without another call to SetSFXMuted.
    const auto chimeIsMuted = [] { return Stage::FindNode("Chime")->Get<AudioSource>()->IsMuted(); };
    Sounds().SetSFXMuted(true);
    EXPECT_TRUE(chimeIsMuted());
    EXPECT_FALSE(Sounds().BGMMuted());
    ReloadScene(app);
    EXPECT_TRUE(chimeIsMuted());
    Sounds().SetSFXMuted(false);
    EXPECT_FALSE(chimeIsMuted());
}

TEST(Vibration, FollowsTheStoredIntensity) {
    using Pulses = std::vector<std::pair<std::int64_t, int>>;
    // The numbers fit 5 + 35 * intensity for the first of a pair and 20 + 160 * intensity for the
    // second, with halves rounded to the even neighbour: 0.1 gives 8.5 and so 8, 0.3 gives 15.5
    // and so 16. A stored 7 counts as 1, and zero or less gives no pulse at all.
    const std::pair<float, Pulses> cases[] = {
        {0.1f, {{8, 36}}},
        {0.3f, {{16, 68}}},
        {0.5f, {{22, 100}}},
        {0.7f, {{30, 132}}},
        {0.9f, {{36, 164}}},
        {7, {{40, 180}}},
        {0, {}},
        {-1, {}},
    };
    TestApp app(AddManagers);
    Sounds().PlayPop();
    // With nothing stored yet the pulse is the one the same sums give for 0.4. The exchange also
    // empties the list for the next check.
    EXPECT_EQ(std::exchange(app.vibrator.pulses, {}), (Pulses{{19, 84}}));

    for (const auto& [intensity, expected] : cases) {
        // Written past the setter, which would have limited 7 and -1 itself. The range must
        // therefore also hold when the value is read, and a change counts from the next sound on.
        Prefs::SetFloat("VibrationIntensity", intensity);
        Sounds().PlayPop();
        EXPECT_EQ(std::exchange(app.vibrator.pulses, {}), expected) << intensity;
    }

    Sounds().SetVibrationIntensity(-0.2f);
    EXPECT_EQ(Prefs::GetFloat("VibrationIntensity", 1), 0);
    // Back to full strength, so that the missing pulse below can only be due to the haptics
    // switch.
    Sounds().SetVibrationIntensity(1);
    Prefs::SetInt("HapticsEnabled", 0);
    Sounds().PlayPop();
    EXPECT_TRUE(app.vibrator.pulses.empty());
    EXPECT_EQ(app.vibrator.buzzes, 0);
}

TEST(Vibration, AFailingVibratorBuzzesAndAMissingOneIsSilent) {
    TestApp app(AddManagers);
    app.vibrator.canPulse = false;
    Sounds().PlayWin();
    EXPECT_EQ(app.vibrator.buzzes, 1);
    EXPECT_EQ(app.Logged("[AudioManager] Haptic vibration failed: no shaped pulses"), 1);

    app.devices.vibrator = nullptr;
    app.Restart();
    Sounds().PlayWin();
    // Still the one message from the failing device: a missing vibrator adds none, and the win
    // sound is heard both times.
    EXPECT_EQ(app.Logged("Haptic vibration failed"), 1);
    EXPECT_EQ(app.sound.Count("win"), 2);
}

} // namespace
} // namespace Velloran::Fizzlark
