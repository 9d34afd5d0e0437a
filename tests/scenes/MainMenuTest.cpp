/*
 * Plays through the main menu and its settings and profile panels by clicks, drags and keys, then
 * compares what the controls show with what the managers and the store hold. The helpers at the
 * top of each section open panels, change values and turn the state into short strings, so that
 * one comparison covers several values. Persistence is tested by killing or restarting the game
 * and reading the same values again. Closed panels are hidden but kept, which lets the tests read
 * their controls after closing them.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "progress/lives/LivesManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Widgets.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SettingsManager.h"
#include "support/Allocations.h"
#include "support/Ink.h"
#include "support/Lookups.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

using namespace std::chrono_literals;

// Has to outlast the opening and closing of a panel, since the helpers below return as soon as it
// has passed.
constexpr double PanelSeconds = 0.4;

// Goes by what FindNode finds by default, which leaves out a panel that is closed but kept.
bool IsShown(std::string_view name) {
    return Stage::FindNode(name) != nullptr;
}

/// Presses a button that opens or closes a panel, and lets that happen.
void Use(TestApp& game, std::string_view button) {
    game.Click(button);
    game.Run(PanelSeconds);
}

void TapOutside(TestApp& game) {
    // Close to the corner of the screen, where no panel reaches.
    game.Tap({4, 4});
    game.Run(PanelSeconds);
}

/// Drags the knob to that share of its way.
void Slide(TestApp& game, std::string_view name, float share) {
    const UiRect& knob = *Named<Slider>(name).knob;
    const Rect way = knob.ParentRect()->ScreenRect();
    // The knob's parent is the way it travels. A share of 0.25 aims at a quarter of its width, at
    // half its height.
    game.Drag(knob.GetNode().Position(), way.min + way.size * Vec2{share, 0.5f}, 3);
}

TEST(MainMenu, EveryButtonDoesItsJobInsideTheSafeArea) {
    for (const Device& device : Screens::All) {
        TestGame game = TestGame::Scene("MainMenu", {device});
        for (Button* button : Stage::FindAll<Button>()) {
            const Rect area = RectOf(button->GetNode()).ScreenRect();
            // With both opposite corners inside, the whole button is inside.
            EXPECT_TRUE(Screen::SafeArea().Contains(area.min) && Screen::SafeArea().Contains(area.Max()))
                << button->GetNode().Name();
        }

        game.Click("Login Button");
        EXPECT_EQ(game.Logged("Login Clicked - Coming Soon!"), 1);
        // Still zero after the login button, so the three clicks counted below belong to the links
        // alone.
        EXPECT_EQ(game.sound.Count("buttonClick"), 0);

        for (const char* link : {"Instagram Button", "LinkedIn Button", "Facebook Button"}) game.Click(link);
        EXPECT_EQ(game.browser.opened,
                  (std::vector<std::string>{"https://www.instagram.com/", "https://www.linkedin.com/",
                                            "https://www.facebook.com/"}));
        EXPECT_EQ(game.sound.Count("buttonClick"), 3);

        for (const auto& [button, panel] : {std::pair{"Settings Button", "SettingsPanel"},
                                            {"Prize Wheel Button", "SpinPanel"},
                                            {"Profile Button", "ProfilePanel"}}) {
            // Twice, as the panels are kept.
            for (int round = 0; round < 2; ++round) {
                Use(game, button);
                EXPECT_TRUE(IsShown(panel)) << panel;
                Use(game, "Close Button");
                EXPECT_FALSE(IsShown(panel)) << panel;
            }
        }

        game.Click("Play Button");
        EXPECT_EQ(Stage::SceneName(), "LevelSelect");
        // Going to the map does not cost a life.
        EXPECT_EQ(LivesManager::Instance()->Lives(), 5);
        EXPECT_EQ(game.Problems(), "");
    }
}

TEST(MainMenu, FiguresFollowTheWalletAndTheLives) {
    const auto prepare = [](TestGame& game) { game.EditStore([] { EconomyManager::SetDrops(1234); }); };
    TestGame game = TestGame::Scene("MainMenu", {.prepare = prepare});
    const auto figures = [] {
        return fmt::format("{} {} {}", Named<Label>("Drops").Text(), Named<Label>("Lives").Text(),
                           Named<Label>("Life Timer").Text());
    };
    LivesManager& lives = *LivesManager::Instance();
    game.Run(2);
    EXPECT_EQ(figures(), "1234 5/5 Full");

    EconomyManager::AddDrops(6);
    lives.SpendLife();
    lives.SpendLife();
    game.StepBy(10.5);
    // A life takes a minute to come back. After 10.5 seconds 49.5 are left, and the fraction is
    // cut off.
    EXPECT_EQ(figures(), "1240 3/5 00:49");

    lives.GrantUnlimitedLives(2 * LivesManager::OneHour);
    game.StepBy(std::chrono::duration<double>(39min + 54.5s).count());
    // Of the two hours, 80 minutes and 5.5 seconds are left. Only the minutes within the hour are
    // shown, hence 20:05, and the lives read as full meanwhile.
    EXPECT_EQ(figures(), "1240 5/5 20:05");

    // A tick below zero must read as 00:00, not as a negative time.
    LivesManager::OnTimerTick.Raise(-7s);
    EXPECT_EQ(figures(), "1240 5/5 00:00");
    // With the 39:54.5 from before this makes 120:07, just past the end of the two hours. The
    // spent lives have long come back by then.
    game.StepBy(std::chrono::duration<double>(80min + 12.5s).count());
    EXPECT_EQ(figures(), "1240 5/5 Full");

    // Neither a new menu nor a life that has just come back waits for a tick.
    lives.SpendLife();
    lives.SpendLife();
    game.StepBy(20.5);
    Stage::LoadScene("MainMenu");
    game.Step(2);
    EXPECT_EQ(figures(), "1240 3/5 00:39");
    game.StepAwake(40);
    EXPECT_EQ(figures(), "1240 4/5 01:00");
    game.StepBy(60);
    EXPECT_EQ(figures(), "1240 5/5 Full");
}

TEST(MainMenu, SceneryNeverComesToRestAndAllocatesNothing) {
    TestGame game = TestGame::Scene("MainMenu");
    // Long steps first, so that anything that would come to rest has done so, and first-time
    // allocations are over before the count.
    for (int frame = 0; frame < 100; ++frame) game.StepBy(Time::MaxDelta);
    const Node& bubble = *Stage::FindNode("Bubble");
    const Vec2 before = bubble.Position();
    EXPECT_EQ(CountAllocations([&game] { game.Step(30); }), 0);
    // Shows that the scenery was moving during the count. A frozen scene would allocate nothing
    // either.
    EXPECT_NE(bubble.Position(), before);
}

// ---- Settings

constexpr std::string_view DefaultSettings = "0.70 on, 1.00 on, 14.0, 40%";
// What OpenAndChangeSettings leads to, in the format of Describe: music, sound, aiming speed,
// vibration.
constexpr std::string_view ChangedSettings = "0.25 off, 0.50 on, 30.0, 10%";

// One format for the values in force and the values shown, so that the two can be compared as
// strings. Vibration comes in as a share, so 0.1 becomes 10%.
std::string Describe(float music, bool musicOn, float sound, bool soundOn, float aim, float vibration) {
    return fmt::format("{:.2f} {}, {:.2f} {}, {:.1f}, {:.0f}%", music, musicOn ? "on" : "off", sound,
                       soundOn ? "on" : "off", aim, 100 * vibration);
}

std::string SettingsInForce() {
    const AudioManager& audio = *AudioManager::Instance();
    // The manager keeps mutes and the panel keeps switches that are on, so the mutes are turned
    // round here.
    return Describe(audio.BGMVolume(), !audio.BGMMuted(), audio.SFXVolume(), !audio.SFXMuted(),
                    Shooter::StoredAimSensitivity(), audio.VibrationIntensity());
}

std::string SettingsShown() {
    // Works on a closed panel too, which the tests use to see that cancelling resets the controls
    // themselves.
    const auto& panel = Named<SettingsManager>("SettingsPanel");
    std::string shown =
        Describe(panel.bgmSlider->Value(), panel.bgmToggle->IsOn(), panel.sfxSlider->Value(), panel.sfxToggle->IsOn(),
                 panel.aimSensitivitySlider->Value(), panel.vibrationIntensitySlider->Value());
    // The panel's own value labels must agree with the sliders, for example by ending in "30.0,
    // 10%".
    EXPECT_TRUE(
        shown.ends_with(panel.aimSensitivityValueText->Text() + ", " + panel.vibrationIntensityValueText->Text()));
    return shown;
}

// Expects the settings to be closed and at their defaults, because the switches are toggled and
// not set. It leaves the panel open with nothing saved, so the caller decides between saving and
// cancelling.
void OpenAndChangeSettings(TestApp& game) {
    Use(game, "Settings Button");
    Slide(game, "Music Slider", 0.25f);
    game.Click("Music Switch");
    // Raising the volume switches the sound back on.
    game.Click("Sound Switch");
    EXPECT_TRUE(AudioManager::Instance()->SFXMuted());
    Slide(game, "Sound Slider", 0.5f);
    Slide(game, "Aiming Speed Slider", 1);
    Slide(game, "Vibration Slider", 0.1f);
    // The changes are already in force here, before any save. Cancelling therefore has to undo
    // them.
    EXPECT_EQ(SettingsInForce(), ChangedSettings);
    EXPECT_EQ(SettingsShown(), ChangedSettings);
}

TEST(Settings, SavedOnesOutliveACrash) {
    TestGame game = TestGame::Scene("MainMenu");
    OpenAndChangeSettings(game);
    Use(game, "Save");
    EXPECT_FALSE(IsShown("SettingsPanel"));

    // One save does not keep the next visit's changes.
    Use(game, "Settings Button");
    Slide(game, "Aiming Speed Slider", 0);
    // The slider's lower end is 4, and it applies at once. The tap outside must take it back to
    // the saved 30, which is what the next launch finds.
    EXPECT_EQ(Shooter::StoredAimSensitivity(), 4);
    TapOutside(game);

    game.Kill();
    game.Launch();
    game.Step();
    EXPECT_EQ(SettingsInForce(), ChangedSettings);
    Use(game, "Settings Button");
    EXPECT_EQ(SettingsShown(), ChangedSettings);
}

TEST(Settings, CancelledOnesAreGoneFromTheStoreAndTheControls) {
    TestGame game = TestGame::Scene("MainMenu");
    for (const bool byButton : {true, false}) {
        OpenAndChangeSettings(game);
        // Both ways of leaving without saving must have the same effect.
        byButton ? Use(game, "Close Button") : TapOutside(game);
        EXPECT_EQ(SettingsInForce(), DefaultSettings);
        EXPECT_EQ(SettingsShown(), DefaultSettings);

        Use(game, "Settings Button");
        // Saving without touching anything stores what the controls hold, so a cancelled change
        // left in one of them would come back here.
        Use(game, "Save");
        EXPECT_EQ(SettingsInForce(), DefaultSettings);
    }
    game.Restart();
    game.Step();
    EXPECT_EQ(SettingsInForce(), DefaultSettings);

    Use(game, "Settings Button");
    Use(game, "Close Button");
    // Changed while the panel is closed, so the panel has to read the values anew when it opens.
    AudioManager::Instance()->SetVibrationIntensity(0.125f);
    Use(game, "Settings Button");
    // 12.5 lies exactly between two whole numbers and is rounded to the even one, so 12% is shown.
    EXPECT_EQ(SettingsShown(), "0.70 on, 1.00 on, 14.0, 12%");
}

TEST(Settings, WorkOverAPausedLevelAndReachItsLauncher) {
    TestGame game = TestGame::Level({"R G B"});
    Use(game, "PauseButton");
    OpenAndChangeSettings(game);
    // The launcher follows the slider at once, without waiting for a save or for the level to
    // resume.
    EXPECT_EQ(game.Launcher().aimSmoothSpeed, 30);
    EXPECT_EQ(Named<Image>("SettingsPanel").DrawnAlpha(), 1) << "the dimming must not wait for the level's time";
    TapOutside(game);
    EXPECT_EQ(game.Launcher().aimSmoothSpeed, 14);

    OpenAndChangeSettings(game);
    Use(game, "Save");
    EXPECT_FALSE(IsShown("SettingsPanel"));
    // Saving closes the settings only. The level beneath stays paused until Resume.
    EXPECT_EQ(Time::Scale(), 0);
    Use(game, "Resume");
    EXPECT_EQ(game.Launcher().aimSmoothSpeed, 30);
    EXPECT_EQ(SettingsInForce(), ChangedSettings);
    EXPECT_EQ(game.Problems(), "");
}

TEST(Settings, TheBackKeyCancelsThemWithThePauseEvenInMidDrag) {
    TestGame game = TestGame::Level({"R G B"});
    // Compared at the end, as the release after the back key must not fire a shot.
    const int moves = game.Referee().ShotsRemaining();
    Use(game, "PauseButton");
    OpenAndChangeSettings(game);
    const Vec2 knob = Named<Slider>("Aiming Speed Slider").knob->GetNode().Position();
    game.Press(knob);
    // The key comes while the knob is held. The move and release that follow must neither change
    // the cancelled setting nor reach the launcher.
    game.PressKey(Key::Escape);
    game.Move(knob - Vec2{60, 0});
    game.Run(PanelSeconds);
    game.Release();
    // One press of the key closes both the settings and the pause, so time runs again.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(SettingsInForce(), DefaultSettings);
    EXPECT_EQ(game.Launcher().aimSmoothSpeed, 14);
    EXPECT_EQ(game.Referee().ShotsRemaining(), moves);

    Use(game, "PauseButton");
    // Pausing again must not bring back the settings that were open when the pause was cancelled.
    EXPECT_FALSE(IsShown("SettingsPanel"));
    Use(game, "Settings Button");
    EXPECT_EQ(SettingsShown(), DefaultSettings);
    EXPECT_EQ(game.Problems(), "");
}

TEST(Settings, WorkWithSwitchSlidersAndWithoutAPopupOrAudio) {
    for (const bool withAudio : {true, false}) {
        TestApp app([withAudio](Node& root) {
            if (withAudio) root.AddChild("AudioManager").Add<AudioManager>();
            Node& panel = AddCanvas(root).AddChild("Panel");
            // Only three controls are assigned below. The toggles, the texts and the other sliders
            // stay unset, and the manager has to work without them.
            auto& settings = panel.Add<SettingsManager>();
            settings.bgmSwitchSlider = panel.AddChild("Music").Add<Slider>();
            settings.sfxSwitchSlider = panel.AddChild("Sound").Add<Slider>();
            settings.aimSensitivitySlider = panel.AddChild("Aim").Add<Slider>();
        });
        app.Step();
        Named<Slider>("Music").SetValue(0.5f);
        Named<Slider>("Sound").SetValue(0.5f);
        // Just above the middle. As switches, the sliders count 0.5 as off and 0.51 as on, so this
        // turns the sound back on after the line before has turned it off.
        Named<Slider>("Sound").SetValue(0.51f);
        Named<Slider>("Aim").SetValue(20);
        Stage::Find<SettingsManager>()->Save();

        EXPECT_FALSE(IsShown("Panel"));
        EXPECT_EQ(Shooter::StoredAimSensitivity(), 20);
        // With audio the slider snaps to the end that it stands for, 0 for off. Without audio
        // there is nothing to switch, and it stays where it was put.
        EXPECT_EQ(Named<Slider>("Music").Value(), withAudio ? 0 : 0.5f);
        EXPECT_EQ(Named<Slider>("Sound").Value(), withAudio ? 1 : 0.51f);
        EXPECT_EQ(Prefs::GetInt(AudioManager::BGM_MUTE_KEY), withAudio ? 1 : 0);
        EXPECT_EQ(app.Problems(), "");
    }
}

// ---- The profile

ProfileManager& Profile() {
    // Searches hidden nodes as well, because the tests also read the panel while it is closed.
    return *Stage::Find<ProfileManager>(Search::All);
}

// The choice shows in three places that must agree: the large picture in the panel, the button in
// the menu, and the mark, which is a child of the chosen avatar.
void ExpectAvatar(int index) {
    const SpritePtr avatar = Art(fmt::format("Avatars/avatar_{}", index));
    EXPECT_EQ(Profile().mainAvatarImage->sprite, avatar);
    EXPECT_EQ(Named<Image>("Profile Button").sprite, avatar);
    EXPECT_EQ(Ref(Stage::FindNode("Chosen"))->Parent()->Name(), fmt::format("Avatar {}", index));
}

void ClearName(TestApp& game) {
    game.Click("Name Field");
    game.PressKey(Key::End);
    // The size is in bytes, so a name with longer characters gets more presses than it has
    // letters. The surplus falls on an empty field.
    for (std::size_t left = Profile().usernameInput->Text().size(); left > 0; --left) game.PressKey(Key::Backspace);
}

TEST(Profile, EditsAreFoundAgainAfterACrash) {
    TestGame game = TestGame::Scene("MainMenu");
    Use(game, "Profile Button");
    EXPECT_EQ(Profile().usernameInput->Text(), "Username");
    ExpectAvatar(0);
    // Counts down so that the first click already changes the choice, which starts at 0.
    for (int index = 7; index >= 0; --index) {
        game.Click(fmt::format("Avatar {}", index));
        ExpectAvatar(index);
    }
    game.Click("Avatar 5");

    ClearName(game);
    game.Type("<b>Jo" + std::string(200, 'W'));
    const std::string name = Profile().usernameInput->Text();
    EXPECT_TRUE(name.starts_with("<b>JoW") && name.size() < 20) << name;
    // With tags off, the typed <b> is shown as it stands and does not turn the name bold.
    EXPECT_FALSE(Named<Label>("Name").Style().tags);
    Use(game, "Close Button");
    EXPECT_FALSE(game.textEntry.active);

    game.Kill();
    // 49 hours are two whole days and one hour, which must read as 2 days.
    game.clock.Advance(std::chrono::duration<double>(49h).count());
    game.Launch();
    game.Step();
    // The button has to show the stored avatar before the profile is opened for the first time.
    EXPECT_EQ(Named<Image>("Profile Button").sprite, Art("Avatars/avatar_5"));
    Use(game, "Profile Button");
    ExpectAvatar(5);
    EXPECT_EQ(Profile().usernameInput->Text(), name);
    EXPECT_EQ(Profile().memberSinceText->Text(), "Member for 2 days.");

    ClearName(game);
    game.PressKey(Key::Return);
    // A name left empty is stored as the default one.
    EXPECT_EQ(SecureSave::GetString(ProfileManager::UsernameKey), "Username");
    // The numbers just outside the valid range of 0 to 7. They must leave the choice as it is.
    for (const int unknown : {-1, 8}) {
        Profile().SelectAvatar(unknown);
        ExpectAvatar(5);
    }
    EXPECT_EQ(game.Problems(), "");
}

// A letter at a time, as a keyboard sends them; and a name from the store that no keyboard made.
TEST(Profile, TheNameStopsAtTheFirstLetterThatDoesNotFitAndNeverLeavesItsField) {
    constexpr std::string_view Typed = "mwMWxqBartholomew";
    std::string stored;
    while (stored.size() < 1'000'000) stored += "Bartholomew ";
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(device.screen.x);
        TestGame game = TestGame::Scene("MainMenu", {.device = device});
        Use(game, "Profile Button");
        ClearName(game);
        for (const char letter : Typed) game.Type(std::string(1, letter));
        const std::string name = Profile().usernameInput->Text();
        // If a letter that does not fit were skipped and a narrower one after it taken, the name
        // would no longer be a beginning of Typed.
        EXPECT_TRUE(Typed.starts_with(name) && name.size() > 6 && name.size() < Typed.size()) << name;
        game.PressKey(Key::Return);
        EXPECT_EQ(SecureSave::GetString(ProfileManager::UsernameKey), name);

        // Written straight to the store, past the limit that typing runs into.
        SecureSave::SetString(ProfileManager::UsernameKey, stored);
        Use(game, "Close Button");
        Use(game, "Profile Button");
        auto& shown = Named<Label>("Name");
        const Rect field = Named<UiRect>("Name Field").ScreenRect();
        const Rect ink = InkOnScreen(shown);
        EXPECT_TRUE(field.Contains(ink.min) && field.Contains(ink.Max())) << shown.Text();
        // The name must be cut to fit and not set in smaller letters.
        EXPECT_EQ(shown.Layout().EmSize(), shown.Style().size);
        // Showing the cut name must not write it back. EXPECT_TRUE keeps a failure from printing a
        // million characters.
        EXPECT_TRUE(SecureSave::GetString(ProfileManager::UsernameKey) == stored);
        EXPECT_EQ(game.Problems(), "");
    }
}

// Tapped, and left as it was, however it is left.
TEST(Profile, ATooLongNameIsStoredWholeUntilItIsEdited) {
    constexpr std::string_view Stored = "Bartholomew Montgomery-Featherstonehaugh";
    TestGame game = TestGame::Scene("MainMenu");
    SecureSave::SetString(ProfileManager::UsernameKey, Stored);
    Use(game, "Profile Button");
    // Return, the back key and a tap elsewhere each end the entry without an edit.
    const std::function<void()> waysOut[] = {
        [&] { game.PressKey(Key::Return); },
        [&] { game.PressKey(Key::Escape); },
        [&] { game.Tap(Named<UiRect>("Member Since").ScreenRect().Center()); },
    };
    for (const auto& leave : waysOut) {
        game.Click("Name Field");
        leave();
        game.Step();
        EXPECT_EQ(SecureSave::GetString(ProfileManager::UsernameKey), Stored);
        EXPECT_FALSE(game.textEntry.active);
    }
    game.Kill();
    game.Launch();
    Use(game, "Profile Button");
    EXPECT_EQ(Profile().usernameInput->Text(), Stored);
    // Only the label is shortened. The input above still holds the whole name, so leaving the
    // field cannot store the cut one.
    EXPECT_TRUE(Named<Label>("Name").Text().ends_with("…"));
}

TEST(Profile, FiguresAreReadAtEachOpeningWithOrWithoutALivesManager) {
    TestGame game = TestGame::Scene("MainMenu");
    // With local time away from UTC, mixing up the two clocks would move the end of the unlimited
    // hour further down.
    game.clock.localOffset = -5h;
    // Opens and closes the panel before reading, so each call sees what that opening has loaded.
    const auto figures = [&game] {
        Use(game, "Profile Button");
        TapOutside(game);
        return fmt::format("{} {} {} {}", Profile().coinsText->Text(), Profile().livesText->Text(),
                           Profile().winsText->Text(), Profile().lossesText->Text());
    };
    EXPECT_EQ(figures(), "100 5/5 0 0");

    EconomyManager::AddCoins(25);
    SecureSave::SetInt(ProfileManager::WinsKey, 12);
    SecureSave::SetInt(ProfileManager::LossesKey, 3);
    LivesManager::Instance()->SpendLife();
    EXPECT_EQ(figures(), "125 4/5 12 3");
    LivesManager::Instance()->GrantUnlimitedLives(LivesManager::OneHour);
    EXPECT_EQ(figures(), "125 ∞/5 12 3");

    LivesManager::Instance()->GetNode().Destroy();
    // Without a manager the figures come from the store. The unlimited hour still hides this 2
    // until the clock has moved past it.
    SecureSave::SetInt(LivesManager::LIVES_KEY, 2);
    EXPECT_EQ(figures(), "125 ∞/5 12 3");
    game.clock.utc = game.clock.utc + 2h;
    EXPECT_EQ(figures(), "125 2/5 12 3");
}

TEST(Profile, MembershipSurvivesOddDates) {
    TestGame game = TestGame::Scene("MainMenu");
    game.clock.localOffset = 3h;
    // A moment that long before now in local time, as stored text. A negative span lies in the
    // future.
    const auto ticks = [](TimeSpan ago) { return std::to_string((Calendar::LocalNow() - ago).Ticks()); };
    const struct {
        std::string stored;
        int days;
        bool startsAfresh;
    } cases[] = {
        {ticks(24h - 1s), 0, false}, {ticks(24h), 1, false}, {ticks(-72h), 0, false},          {"0", 0, true},
        {"yesterday", 0, true},      {"-5", 0, true},        {"9223372036854775807", 0, true},
    };
    // One second short of a day counts as 0 days and a full day as 1. A date in the future also
    // gives 0 but is kept, while the values marked as starting afresh are replaced by the present
    // moment.
    for (const auto& [stored, days, startsAfresh] : cases) {
        SecureSave::SetString(ProfileManager::FirstLaunchKey, stored);
        Profile().LoadProfileData();
        EXPECT_EQ(Profile().memberSinceText->Text(), fmt::format("Member for {} days.", days)) << stored;
        // The exact comparison with ticks(0s) relies on the test clock standing still between
        // loading and checking.
        EXPECT_EQ(SecureSave::GetString(ProfileManager::FirstLaunchKey), startsAfresh ? ticks(0s) : stored);
    }
}

} // namespace
} // namespace Velloran::Fizzlark
