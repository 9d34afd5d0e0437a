// Components that no shipped screen uses, each in a small scene of its own.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "scenes/Widgets.h"
#include "services/audio/AudioButtons.h"
#include "shell/menus/LevelScene.h"
#include "shell/widgets/AnimatedButton.h"
#include "shell/widgets/LevelSelectButton.h"
#include "shell/widgets/Swappers.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

// Makes a 200 by 200 image that tests find by name. Squares at x -300 and 300 lie clear of each
// other, so a click reaches the one it is meant for.
Image& Square(Node& parent, std::string name, float x = 0) {
    return Box(parent, std::move(name), {{x, 0}, {200, 200}}).Add<Image>();
}

Image& ImageOf(std::string_view name) {
    return *Ref(Stage::FindNode(name))->Get<Image>();
}

TEST(LevelSelectButton, ShowsProgressAndAnswersOnlyWhenUnlocked) {
    TestApp app([](Node& root) {
        Node& node = Square(AddCanvas(root), "Level").GetNode();
        auto& level = node.Add<LevelSelectButton>();
        level.button = node.Add<Button>();
        level.levelNumberText = Text(node, "Number", "", Ink(40));
        level.bestScoreText = Text(node, "Score", "", Ink(40));
        level.lockIcon = Square(node, "Lock");
        // The empty slot in the middle must be tolerated. With two stars stored, the first image
        // is filled and the third stays empty.
        level.starImages = {Square(node, "Star 1"), nullptr, Square(node, "Star 3")};
    });
    auto& level = *Stage::Find<LevelSelectButton>();
    int presses = 0;
    Prefs::SetInt("Level_7_Score", 900);
    Prefs::SetInt("Level_7_Stars", 2);
    // Initialized twice on purpose: one click must still count once, so the second call replaces
    // the earlier callback instead of adding to it.
    for (int round = 0; round < 2; ++round) level.Initialize(7, true, [&presses] { ++presses; });
    app.Click("Level");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(level.levelNumberText->Text() + " " + level.bestScoreText->Text(), "7 900");
    EXPECT_EQ(ImageOf("Star 1").color, level.starFilledColor);
    EXPECT_EQ(ImageOf("Star 3").color, level.starEmptyColor);
    // The lock is hidden, not destroyed, as the locked level further down brings it back.
    EXPECT_FALSE(Stage::FindNode("Lock"));

    level.Initialize(8, false, [&presses] { ++presses; });
    // Checks that the locked button is disabled and in the same go enables it again, so that the
    // click gets through. The count must stay at 1 even then, because the lock itself turns the
    // press away.
    EXPECT_FALSE(std::exchange(level.button->interactable, true));
    app.Click("Level");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(level.bestScoreText->Text(), "");
    EXPECT_TRUE(Stage::FindNode("Lock"));
    EXPECT_EQ(ImageOf("Level").color, (Color{0.5f, 0.5f, 0.5f, 0.6f}));
}

// Wires a pager by hand: two arrow buttons, a label that starts on the first of three pages, and
// an animator holding the four states that the steps below expect by name.
void BuildPager(Node& root) {
    Node& canvas = AddCanvas(root);
    auto& pager = canvas.Add<LevelScene>();
    // Takes the pager method as a member pointer, so both buttons are built alike and differ in
    // name, place and direction. The child image gets its own name because its alpha is checked
    // apart from the button's.
    const auto arrow = [&](const std::string& name, float x, void (LevelScene::*turn)()) -> Node& {
        Node& node = Square(canvas, name, x).GetNode();
        Square(node, name + " Arrow");
        node.Add<AnimatedButton>().onClick.Bind(pager, turn);
        return node;
    };
    pager.prevLevelButton = arrow("Previous", -300, &LevelScene::ShowPreviousLevels);
    pager.nextLevelButton = arrow("Next", 300, &LevelScene::ShowNextLevels);
    pager.levelText = Text(canvas, "Page", "1/3", Ink(40));
    pager.levelGroup = canvas.AddChild("Pages");
    auto& animator = pager.levelGroup->Add<Animator>();
    for (const char* state : {"Animation1", "Animation2", "Animation3", "Animation4"}) {
        // The states move nothing. They just last 0.1 s, as the test reads the current state and
        // its progress.
        animator.AddState({state, 0.1f, [](float) {}});
    }
}

TEST(LevelScene, TurnsThreePagesAndGreysTheButtonAtEachEnd) {
    TestApp app(BuildPager);
    auto& pager = *Stage::Find<LevelScene>();
    const auto& animator = *pager.levelGroup->Get<Animator>();
    // The steps build on one another, going from page 1 to 3 and back. The last column names the
    // button that has no page left to turn to, or is empty in the middle.
    const struct {
        std::string press, page, animation, greyed;
    } steps[] = {
        {"Next", "2/3", "Animation1", ""},
        {"Next", "3/3", "Animation2", "Next"},
        {"Previous", "2/3", "Animation3", ""},
        {"Previous", "1/3", "Animation4", "Previous"},
    };
    for (const auto& [press, page, animation, greyed] : steps) {
        app.Click(press);
        // Long enough for the button's delayed click and the 0.1 s animation to finish, so the
        // normalized time is expected to be 1.
        app.Run(0.3);
        // Calls the pager directly, past the disabled button. It must refuse by itself: a
        // restarted animation would show a normalized time below 1.
        if (greyed == "Next") pager.ShowNextLevels();
        if (greyed == "Previous") pager.ShowPreviousLevels();
        EXPECT_EQ(pager.levelText->Text(), page);
        EXPECT_EQ(animator.CurrentState(), animation);
        EXPECT_EQ(animator.NormalizedTime(), 1) << "turning past the end restarted " << animation;
        for (const std::string name : {"Previous", "Next"}) {
            const bool usable = name != greyed;
            EXPECT_EQ(Stage::FindNode(name)->Get<AnimatedButton>()->interactable, usable);
            EXPECT_EQ(ImageOf(name).color.a, usable ? 1 : 0);
            // The button's own image vanishes completely, while its arrow stays faintly visible.
            EXPECT_EQ(ImageOf(name + " Arrow").color.a, usable ? 1 : 40.0f / 255);
        }
    }
}

TEST(ColorSwapper, ShowsTheDisabledColourFirst) {
    TestApp app([](Node& root) {
        Image& image = Square(AddCanvas(root), "Lamp");
        auto& swapper = image.GetNode().Add<ColorSwapper>();
        swapper.enabledColor = Colors::Yellow;
        swapper.disabledColor = Colors::Black;
        MakeButton(image).Bind(swapper, &ColorSwapper::SwapColor);
    });
    // The first click gives the disabled colour whatever the image showed before, and from then on
    // the two colours alternate.
    for (const Color expected : {Colors::Black, Colors::Yellow, Colors::Black}) {
        app.Click("Lamp");
        EXPECT_EQ(ImageOf("Lamp").color, expected);
    }
}

// Builds a switch around any component that has a Toggle method, which lets the music and sound
// buttons share the same set-up.
template <class Switch>
void AddSwitch(Node& canvas, std::string name, float x) {
    Image& image = Square(canvas, std::move(name), x);
    auto& swapper = image.GetNode().Add<SpriteSwapper>();
    // The picture starts as on, whatever is stored. A switch that was left off has to correct it
    // when the scene starts.
    image.sprite = swapper.enabledSprite = Art("UI/switch_on");
    swapper.disabledSprite = Art("UI/switch_off");
    // One click drives both components: Toggle changes the setting and SwapSprite the picture.
    // They must stay in step, since neither is told about the other here.
    MakeButton(image).Bind(image.GetNode().Add<Switch>(), &Switch::Toggle).Bind(swapper, &SpriteSwapper::SwapSprite);
}

// The source and BackgroundMusic sit on the same node, which is where the fixture looks for the
// source.
void AddMusic(Node& root) {
    Node& node = root.AddChild("BackgroundMusic");
    node.Add<AudioSource>();
    node.Add<BackgroundMusic>();
}

/// "Loud" has the two switches. "Quiet" mutes the music, and brings a copy of it.
class OlderAudio : public testing::Test {
protected:
    OlderAudio() {
        const auto loud = [](Node& root) {
            root.AddChild("Defaults").Add<InitialPlayerPrefs>();
            AddMusic(root);
            Node& canvas = AddCanvas(root);
            AddSwitch<MusicButton>(canvas, "Music", -300);
            AddSwitch<SoundButton>(canvas, "Sound", 300);
        };
        const auto quiet = [](Node& root) {
            AddMusic(root);
            root.AddChild("Mute").Add<MuteBackgroundMusic>();
        };
        app.game.scenes = {{"Loud", loud}, {"Quiet", quiet}};
        app.Launch();
        app.Step();
    }

    // Goes through the instance each time, as a restart brings a new node.
    static AudioSource& Music() { return *BackgroundMusic::Instance()->GetNode().Get<AudioSource>(); }
    // The first number is the music source's volume, the second the listener's. The music switch
    // moves the first and the sound switch the second.
    static Vec2 Volumes() { return {Music().Volume(), Audio::ListenerVolume()}; }

    TestApp app;
};

TEST_F(OlderAudio, SwitchesStartOnAndAreRemembered) {
    EXPECT_EQ(Volumes(), Vec2(1, 1));
    // Without this the sound switch, which lowers the listener volume, would silence the music as
    // well.
    EXPECT_TRUE(Music().IgnoresListenerVolume());
    app.Click("Music");
    EXPECT_EQ(Volumes(), Vec2(0, 1));
    app.Click("Sound");
    EXPECT_EQ(Volumes(), Vec2(0, 0));

    app.Restart();
    app.Step();
    EXPECT_EQ(Volumes(), Vec2(0, 0));
    // The builder put the on picture here again, so the off picture shows that the stored setting
    // was applied at start.
    EXPECT_EQ(ImageOf("Music").sprite, Art("UI/switch_off"));
    app.Click("Music");
    EXPECT_EQ(Volumes(), Vec2(1, 0));
    EXPECT_EQ(ImageOf("Music").sprite, Art("UI/switch_on"));

    // Swapping the picture also flips what the button believes.
    Stage::Find<SoundButton>()->ToggleSprite();
    EXPECT_EQ(ImageOf("Sound").sprite, Art("UI/switch_on"));
    // The button now takes itself to be on although sound is off, so this click switches it off
    // once more and the listener volume stays 0.
    app.Click("Sound");
    EXPECT_EQ(Volumes(), Vec2(1, 0));

    // With no music left to turn down, the switch must still store its new state without logging a
    // problem. The fallback of -1 tells a stored 0 from a missing entry.
    BackgroundMusic::Instance()->GetNode().Destroy();
    app.Click("Music");
    EXPECT_EQ(Prefs::GetInt(MusicOnKey, -1), 0);
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(OlderAudio, MusicFadesOutOfAQuietSceneAndBackUnlessSwitchedOff) {
    Stage::LoadScene("Quiet");
    // The fade takes about a second of scaled time: half is done here, nothing moves while the
    // scale is 0, and 0.6 s more completes it.
    app.Run(0.5);
    // Quiet brings a second copy of the music, and one of the two has to go.
    EXPECT_EQ(Stage::FindAll<BackgroundMusic>().size(), 1u);
    Time::SetScale(0);
    app.Run(1);
    EXPECT_NEAR(Music().Volume(), 0.5f, 0.05f);
    Time::SetScale(1);
    app.Run(0.6);
    EXPECT_EQ(Music().Volume(), 0);

    Stage::LoadScene("Loud");
    app.Run(1.1);
    EXPECT_EQ(Music().Volume(), 1);

    // With the music switched off, returning to Loud must not fade it back in.
    app.Click("Music");
    for (const char* scene : {"Quiet", "Loud"}) {
        Stage::LoadScene(scene);
        app.Run(0.5);
        EXPECT_EQ(Music().Volume(), 0);
    }
}

} // namespace
} // namespace Velloran::Fizzlark
