/*
 * Checks the ways out of a level: the scene loader, the quit confirmation, the direct quit and the
 * covering transition. The fixture launches a level, makes an interstitial due that stays open,
 * and stops the time scale. A test then starts a change, and the shared helper sees that the scene
 * waits for the interstitial and moves on once it is let go. The direct quit and the transition
 * must arrive although the interstitial is still being held.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/panels/QuitConfirm.h"
#include "services/ads/AdManager.h"
#include "shell/menus/QuitConfirmPopup.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/Transition.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

/// A paused level, with an interstitial due that stays open until it is let go.
class SceneChange : public testing::Test {
protected:
    SceneChange() {
        const auto build = [](Node& root) {
            AddManagers(root);
            // As high as any canvas of the game's, which a transition must still cover.
            Cover(AddCanvas(root, "Canvas", GameplayLayout::PauseSortingOrder), "Backdrop").Add<Image>();
        };
        // All the scenes share one builder, so Canvas and Backdrop can be looked up after any
        // change.
        app.game.scenes = {{"Level", build}, {"LevelSelect", build}, {"Other", build}};
        app.Launch();
        app.Run(0.5);
        AdManager::Instance()->interstitialInterval = 1;
        app.ads.holdOpen = true;
        Time::SetScale(0);
    }

    static Node& Hud() { return *Stage::FindNode("Canvas"); }

    // Gives the popup half a second to open while the time scale is 0, so that a click finds it
    // ready. The returned reference turns false once the node is destroyed.
    Ref<Node> Confirmation() {
        Node& popup = Hud().Instantiate(QuitConfirmTemplate());
        app.Run(0.5);
        return popup;
    }

    // Call it after the change has been requested. For the first half second the level must stay,
    // with time running again and the confirmation gone; releasing the interstitial then lets the
    // change through. It expects exactly one button sound since launch, so it fits once into a
    // test.
    void ExpectAnInterstitialAndThen(std::string_view scene) {
        app.Run(0.5);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_EQ(app.sound.Count("buttonClick"), 1);
        EXPECT_EQ(Stage::SceneName(), "Level");
        EXPECT_FALSE(Stage::Find<QuitConfirmPopup>());
        app.ads.holdOpen = false;
        app.Run(0.5);
        EXPECT_EQ(Stage::SceneName(), scene);
    }

    TestApp app;
};

TEST_F(SceneChange, TheLoaderResumesAndWaitsForTheInterstitial) {
    Hud().Add<SceneLoader>().LoadSceneByName("Other");
    ExpectAnInterstitialAndThen("Other");

    // Without an ad manager there is nothing to wait for, and the loader changes the scene within
    // one step.
    AdManager::Instance()->GetNode().Destroy();
    Hud().Add<SceneLoader>().LoadSceneByName("Level");
    app.Step();
    EXPECT_EQ(Stage::SceneName(), "Level");
}

TEST_F(SceneChange, LeavingClosesTheConfirmationAndGoesToTheMap) {
    Confirmation();
    app.Click("Leave");
    ExpectAnInterstitialAndThen("LevelSelect");
}

TEST_F(SceneChange, KeepPlayingResumesAndRemovesTheConfirmation) {
    const Ref<Node> popup = Confirmation();
    app.Click("Keep Playing");
    app.Run(0.5);
    EXPECT_FALSE(popup);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Stage::SceneName(), "Level");

    // With no Popup on the node to close, Play removes the node at once, before any further step.
    const Ref<Node> bare = Hud().AddChild("Without a popup");
    bare->Add<QuitConfirmPopup>().Play();
    EXPECT_FALSE(bare);
}

// The interstitial is still set to stay open here, so a quit that waited for it could not arrive
// after one step.
TEST_F(SceneChange, TheDirectQuitSkipsTheInterstitial) {
    Hud().Add<QuitGameFix>().Quit();
    app.Step();
    EXPECT_EQ(Stage::SceneName(), "LevelSelect");
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(SceneChange, ATransitionCoversTheChangeAndIgnoresASecondOne) {
    Time::SetScale(1);
    // Takes the frontmost node at a point that Backdrop also covers, so it tells whether the
    // overlay lies above the scene.
    const auto onTop = [] { return Ui::HitsAt({50, 500}).at(0); };
    auto& transition = Hud().Add<SceneTransition>();
    transition.scene = "LevelSelect";
    transition.PerformTransition();
    // Half-way through covering. The overlay is full at about 0.5 s, when the scene changes, and
    // half transparent again 0.25 s after that.
    app.Run(0.25);
    const Ref<Image> overlay = onTop()->Get<Image>();
    EXPECT_NEAR(overlay->DrawnAlpha(), 0.5f, 0.05f);

    // Asked for while the first transition is running, and dropped: the scene reached in the end
    // is LevelSelect.
    Transition::LoadLevel("Other", 0, Colors::White);
    ASSERT_TRUE(app.RunUntil([] { return Stage::SceneName() != "Level"; }, 0.3));
    EXPECT_GT(overlay->DrawnAlpha(), 0.95f);
    app.Run(0.25);
    // The very same image is still in front, so the overlay outlives the scene it was started
    // from.
    EXPECT_EQ(onTop(), &overlay->GetNode());
    EXPECT_NEAR(overlay->DrawnAlpha(), 0.5f, 0.05f);
    app.Run(0.3);
    EXPECT_EQ(Stage::SceneName(), "LevelSelect");
    EXPECT_FALSE(Stage::FindNode("TransitionCanvas"));

    // The finished transition no longer blocks a new one. With a duration of 0 the change is over
    // in two steps and leaves nothing above Backdrop.
    Transition::LoadLevel("Other", 0, Colors::White);
    app.Step(2);
    EXPECT_EQ(Stage::SceneName(), "Other");
    EXPECT_EQ(onTop()->Name(), "Backdrop");
}

} // namespace
} // namespace Velloran::Fizzlark
