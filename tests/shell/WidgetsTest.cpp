/*
 * Exercises small interface widgets by sending presses, letting time pass and reading nodes,
 * scales and alphas afterwards. Popups take up much of it: they bring a background that has to sit
 * behind them, catch taps and leave together with them. Several tests stop the time scale to tell
 * motion that follows it from motion that does not. References that turn false reveal destroyed
 * nodes, and a shared click counter shows whether a press got through to a button.
 */
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Group.h"
#include "rules/effects/CodeSparkle.h"
#include "rules/effects/MeshGraphic.h"
#include "rules/effects/PulseAndRotate.h"
#include "scenes/Widgets.h"
#include "shell/widgets/AnimatedButton.h"
#include "shell/widgets/Countdown.h"
#include "shell/widgets/Fader.h"
#include "shell/widgets/Popup.h"
#include "shell/widgets/PopupAnimator.h"
#include "shell/widgets/TintedButton.h"
#include "support/UiFixture.h"

namespace Velloran::Fizzlark {
namespace {

using namespace std::chrono_literals;

class Widgets : public UiFixture {
protected:
    // Lies on the Corner square and clear of the popups, so a tap here meets the background first
    // if there is one. Outside misses the square.
    static constexpr Vec2 Inside{100, 100};
    static constexpr Vec2 Outside{500, 100};

    static Node& Corner() { return Box(Root(), "Corner", {{0, 0}, {200, 200}}); }

    // A panel that is not kept is destroyed when it closes, a kept one is merely deactivated. The
    // popup opens without a call to Open.
    static Ref<Node> ShowPopup(bool kept) {
        return Root().AddChild("Panel", [kept](Node& panel) {
            PopupCard(panel, {.title = "Title"});
            panel.Add<Popup>().destroyOnClose = !kept;
        });
    }

    // Gives null when there is no background, so tests can also assert its absence.
    static Image* Background() {
        Node* found = Root().FindChild("PopupBackground");
        return found ? found->Get<Image>() : nullptr;
    }

    void Count(Event<>& event) {
        event.Attach(app, [this] { ++clicks; });
    }

    int clicks = 0;
};

TEST_F(Widgets, APopupGetsOneBackgroundJustBehindItWhichFadesInOnScaledTime) {
    Corner();
    Time::SetScale(0);
    const Ref<Node> panel = ShowPopup(false);
    Corner();
    // The popup is open already, so this must not add a second background. The four children are
    // the first square, the background, the panel and the second square, in that order.
    panel->Get<Popup>()->Open();
    app.Run(1);
    ASSERT_EQ(Root().ChildCount(), 4);
    EXPECT_EQ(Background()->GetNode().SiblingIndex(), 1);
    EXPECT_EQ(panel->SiblingIndex(), 2);
    EXPECT_EQ(Background()->DrawnAlpha(), 0);
    Time::SetScale(1);
    // A full second at scale 0 left the alpha at 0, whereas 0.2 s of running time brings it
    // half-way.
    app.Run(0.2);
    EXPECT_NEAR(Background()->DrawnAlpha(), 0.5f, 0.01f);

    // Hiding a panel that is not kept counts as closing: the panel and its background are gone at
    // once, without an animation.
    panel->SetActive(false);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(Background());
}

TEST_F(Widgets, TheBackgroundCatchesTapsAndClosesThePopupOnlyIfAllowed) {
    Count(Corner().Add<Button>().Clicked);
    const Ref<Node> panel = ShowPopup(false);
    // From here on the popup opens and closes with time stopped, so its animation cannot depend on
    // the time scale.
    Time::SetScale(0);
    app.Run(0.5);
    app.Click("Card");
    panel->Get<Popup>()->closeOnBackgroundClick = false;
    app.Tap(Inside);
    EXPECT_EQ(panel->Get<Animator>()->CurrentState(), "Open");

    panel->Get<Popup>()->closeOnBackgroundClick = true;
    app.Tap(Inside);
    EXPECT_EQ(panel->Get<Animator>()->CurrentState(), "Close");
    app.Run(0.15);
    ASSERT_TRUE(panel);
    // A repeated Close must not start the closing over. The panel goes 0.2 s after the tap, 0.15 +
    // 0.05, and not 0.2 s after this call.
    panel->Get<Popup>()->Close();
    app.Run(0.05);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(Background());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, ATapOnTheBackgroundWhileThePopupOpensIsCaughtAndIgnored) {
    Count(Corner().Add<Button>().Clicked);
    // The openings are functions, so a popup is created only when its turn comes. The second has a
    // PopupAnimator in place of a card and lies away from the tapped point.
    const std::pair<std::string_view, std::function<Ref<Node>()>> openings[] = {
        {"card", [] { return ShowPopup(false); }},
        {"growing panel",
         [] {
             Node& panel = Box(Root(), "Panel", {{400, 400}, {200, 200}});
             panel.Add<PopupAnimator>();
             panel.Add<Popup>();
             return Ref(panel);
         }},
    };
    for (const auto& [name, open] : openings) {
        SCOPED_TRACE(name);
        const Ref<Node> panel = open();
        app.Step(2);
        ASSERT_TRUE(Background());
        // Comes while the popup is still opening: the background must swallow it without closing
        // anything. The same tap 0.4 s later does close the popup.
        app.Tap(Inside);
        app.Run(0.4);
        ASSERT_TRUE(panel);
        app.Tap(Inside);
        app.Run(0.4);
        EXPECT_FALSE(panel);
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, AKeptPopupOpenedAgainWhileClosingStays) {
    const Ref<Node> panel = ShowPopup(true);
    Popup& popup = *panel->Get<Popup>();
    app.Run(0.5);
    popup.Close();
    popup.Close();
    app.Run(0.1);
    // Interrupts a closing that is half done. After another second the panel must be fully shown,
    // which proves that the pending deactivation was cancelled.
    popup.Open();
    app.Run(1);
    ASSERT_TRUE(panel->IsActive());
    EXPECT_EQ(panel->GetInTree<Group>()->alpha, 1);
    EXPECT_EQ(Background()->DrawnAlpha(), 1);

    popup.Close();
    app.Run(0.2);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FALSE(Background());
    // Closing it again while hidden keeps it for the next showing.
    popup.Close();
    app.Run(0.5);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FALSE(Background());
    // Plain activation is enough to show a kept popup again, and a new background comes with it.
    panel->SetActive(true);
    app.Step();
    EXPECT_TRUE(Background());
}

TEST_F(Widgets, APopupAnimatorGrowsToTheDesignedScaleEachTimeEvenWhilePaused) {
    Time::SetScale(0);
    Node& panel = Corner();
    // Set before the animator is added, so 2 is the scale to grow to. After 0.125 s the panel
    // stands at 2 * 0.575 = 1.15.
    panel.SetLocalScale(2);
    panel.Add<PopupAnimator>();
    app.StepBy(0.125);
    EXPECT_NEAR(panel.LocalScale().x, 2 * 0.575f, 1e-4f);
    // Hidden part-way through: the next showing starts from 0 and must end at 2 again, not at the
    // 1.15 reached so far.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(panel.LocalScale().x, 0);
    app.Step(16);
    EXPECT_EQ(panel.LocalScale(), Vec2(2, 2));
}

TEST_F(Widgets, AnAnimatedButtonClicksATenthOfASecondAfterEachLeftPress) {
    Time::SetScale(0);
    Node& face = Corner();
    auto& animator = face.Add<Animator>();
    animator.AddState({"Squash", 0.1f});
    animator.AddTrigger("Pressed", "Squash");
    auto& button = face.Add<AnimatedButton>();
    Count(button.onClick);

    // Neither the right button nor a press while disabled may start the animation, which is why no
    // state is current yet.
    app.Press(Inside, PointerButton::Right);
    app.Release(PointerButton::Right);
    button.interactable = false;
    app.Tap(Inside);
    app.Run(0.2);
    EXPECT_EQ(animator.CurrentState(), "");

    button.interactable = true;
    app.Tap(Inside);
    // This press leaves the button and is not released, yet it clicks, because the press itself
    // starts the delay. The two delays run separately, so the clicks arrive one after the other,
    // even at time scale 0.
    app.Press(Inside);
    app.Move(Outside);
    EXPECT_EQ(animator.CurrentState(), "Squash");
    EXPECT_EQ(clicks, 0);
    app.Step(3);
    EXPECT_EQ(clicks, 1);
    app.Step(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ATintedButtonIsDarkWhileHeldAndAlwaysGetsItsColoursBack) {
    Node& face = Corner();
    // A reference to the child's live colour: reading it later shows whether the tint of the
    // button reaches its children.
    const Color& icon = Box(face, "Icon", {{0, 0}, {50, 50}}).Get<Image>()->color;
    Count(face.Add<TintedButton>().onClick);
    // Waits until the tint has stopped changing, then gives green in percent, so 80 means darkened
    // to 0.8.
    const auto settled = [&] {
        app.Run(0.5);
        return RoundToInt(100 * icon.g);
    };

    app.Press(Inside, PointerButton::Right);
    EXPECT_EQ(settled(), 100);
    app.Release(PointerButton::Right);
    app.Press(Inside);
    EXPECT_EQ(settled(), 80);
    EXPECT_EQ(icon.a, 1);
    // Leaving gives the colour back while the button is still held, and letting go outside does
    // not click. Returning before the release, as further down, does.
    app.Move(Outside);
    EXPECT_EQ(settled(), 100);
    app.Release();
    EXPECT_EQ(clicks, 0);

    app.Press(Inside);
    app.Move(Outside);
    app.Move(Inside);
    app.Release();
    EXPECT_EQ(settled(), 100);
    EXPECT_EQ(clicks, 1);

    // The handler hides the button in the middle of its release, when the colour has yet to come
    // back. Shown again, it must not be left dark.
    face.Get<TintedButton>()->onClick.Attach(app, [&face] { face.SetActive(false); });
    app.Press(Inside);
    settled();
    app.Release();
    face.SetActive(true);
    EXPECT_EQ(settled(), 100);
}

TEST_F(Widgets, ANewFadeReplacesTheRunningOne) {
    const Group& group = Corner().Add<Group>();
    auto& fader = group.GetNode().Add<Fader>();
    fader.duration = 2;
    fader.FadeOut();
    app.Run(1);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    fader.duration = 0.5f;
    fader.FadeIn();
    // Outlasts what was left of the first fade, which would have pulled the alpha back down to 0
    // had it kept running.
    app.Run(2);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable && group.blocksHits);

    fader.FadeOut();
    app.Run(0.6);
    EXPECT_EQ(group.alpha, 0);
    // Fading out also stops the group from taking input, so an invisible group does not catch
    // taps. Fading in turned both flags on.
    EXPECT_FALSE(group.interactable || group.blocksHits);
}

TEST_F(Widgets, ASparkleIsAFanOfTipsAndNotchesWithAtLeastTwoPoints) {
    // One point is raised to two, giving two tips and two notches around the centre vertex 0. The
    // last triangle returns to vertex 1 to close the fan.
    auto& star = *Root().AddChild("Sparkle", [](Node& node) { node.Add<CodeSparkle>().points = 1; }).Get<MeshGraphic>();
    EXPECT_EQ(star.GetMesh().indices, (std::vector{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));

    // Three points give 1 + 2 * 3 = 7 vertices. The first tip is 10 from the centre, the first
    // notch 4 away and 60 degrees on: 4 * sin 60 = 3.464 and -4 * cos 60 = -2. The centre is
    // white, the tips black and the notches half-way between.
    star.SetStarShape(3, 10, 4, Colors::Black, Colors::White);
    const std::vector<Vertex>& corners = star.GetMesh().vertices;
    ASSERT_EQ(corners.size(), 7u);
    EXPECT_LT(Distance(corners[1].position, {0, -10}), 1e-3f);
    EXPECT_LT(Distance(corners[2].position, {3.464f, -2}), 1e-3f);
    EXPECT_EQ((std::vector{corners[0].color.r, corners[1].color.r, corners[2].color.r}), (std::vector{1.f, 0.f, 0.5f}));
}

TEST_F(Widgets, PulseAndRotateTurnsClockwiseAndBreathesAroundItsOwnScale) {
    Node& rays = Corner();
    rays.SetLocalScale(2);
    rays.Add<PulseAndRotate>();
    // The scale swings by a tenth around 2 as sin(2t) does: the peak of 2.2 comes at Pi / 4 and
    // the low of 1.8 at 3 * Pi / 4. Turning goes at 45 degrees a second, and the stopped second
    // adds nothing to either.
    app.Run(Pi / 4);
    EXPECT_NEAR(rays.LocalScale().x, 2.2f, 1e-3f);
    app.Run(Pi / 2);
    Time::SetScale(0);
    app.Run(1);
    EXPECT_NEAR(rays.LocalScale().x, 1.8f, 1e-3f);
    EXPECT_NEAR(rays.LocalRotation(), 360 - 45 * 0.75f * Pi, 0.5f);
}

TEST(Countdown, PadsItsPartsAndNeverGoesBelowZero) {
    // Whole hours are dropped and 9.999 s is cut to 9, not rounded up to 10.
    EXPECT_EQ(MinutesCountdown(1h + 4min + 9999ms), "04:09");
    EXPECT_EQ(MinutesCountdown(-1s), "00:00");
    EXPECT_EQ(HoursCountdown(1h + 5s), "1:00:05");
    // The second argument is the least number of digits for the hours. It pads 1 to 01 but does
    // not shorten 125.
    EXPECT_EQ(HoursCountdown(1h + 5s, 2), "01:00:05");
    EXPECT_EQ(HoursCountdown(125h, 2), "125:00:00");
}

} // namespace
} // namespace Velloran::Fizzlark
