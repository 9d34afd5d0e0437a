/*
 * Feeds presses, moves, touches and wheel turns through the test app and checks which handlers
 * hear what, in which order, and what the widgets make of it. A listener beside a counting button
 * writes each callback into a string, so that one comparison covers both the calls and their
 * order; taking the string empties it for the next phase. The scrolling tests extend that fixture
 * by putting the same button on a scaled map inside a scroll view. Pointer position, hover and
 * selection last from one action to the next, so the expected strings depend on the steps before
 * them.
 */
#include <gtest/gtest-spi.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/Allocations.h"
#include "support/UiFixture.h"

namespace Velloran {
namespace {

using Kind = InputEvent::Kind;

struct Listener : PointerHandler {
    std::string heard;

    std::string Take() { return std::exchange(heard, {}); }
    void OnPointerEnter(const PointerEvent&) override { heard += "enter "; }
    void OnPointerExit(const PointerEvent&) override { heard += "exit "; }
    void OnPointerDown(const PointerEvent& event) override { heard += event.IsLeft() ? "down " : "right-down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { heard += "click "; }
};

/// A button that counts its clicks and has a listener beside it.
class UiPointer : public UiFixture {
protected:
    static constexpr Vec2 Inside{150, 150};
    static constexpr Vec2 Outside{900, 900};

    UiPointer() {
        // Later calls to Bind in the tests add a handler beside this one, so clicks keeps counting
        // there too.
        button.Bind(app, [this] { ++clicks; });
    }

    /// A whole tap for the next frame.
    static void QueueTap(Vec2 at) {
        // Both events wait in the queue until the next step, so press and release are handled
        // within a single frame.
        for (const Kind kind : {Kind::PointerDown, Kind::PointerUp}) {
            Input::Get().Push({.kind = kind, .device = PointerDevice::Touch, .position = at});
        }
    }

    // The declaration order matters: the node must exist before components are added to it, and
    // the button is added before the listener.
    Node& play = Box(Root(), "Play", {{100, 100}, {200, 100}});
    Button& button = play.Add<Button>();
    Listener& listener = play.Add<Listener>();
    int clicks = 0;
};

TEST_F(UiPointer, HitsGoByCanvasOrderThenSiblingOrderAndSkipWhatCannotBeHit) {
    const Rect area{{100, 100}, {100, 100}};
    Node& icon = Box(play, "Icon", {{0, 0}, {100, 100}});
    Node& later = Box(Root(), "Later", area);
    // A fully transparent image still takes hits, unlike the boxes below that are switched off or
    // shrunk to nothing.
    later.Get<Image>()->color = Colors::Clear;
    Node& newer = Box(Stage::Root().AddChild("Newer").Add<Canvas>().GetNode(), "OnNewer", area);
    Box(Root(), "Glow", area).Get<Image>()->takesHits = false;
    Box(Root(), "Hidden", area).SetActive(false);
    Box(Root(), "Shrunk", area).SetLocalScale(0);
    Box(Root(), "Faded", area).Add<Group>().blocksHits = false;
    // Unturned, this box would reach 160 and contain the point. Turned by 45 degrees around (110,
    // 110), its half width of 50 falls short of the distance of about 56.6 to (150, 150).
    Box(Root(), "Turned", {{60, 60}, {100, 100}}).SetLocalRotation(45);

    // The list runs from the topmost down: at equal sorting order the newer canvas wins, then
    // later siblings, then children before their parent.
    EXPECT_EQ(Ui::HitsAt(Inside), (std::vector{&newer, &later, &icon, &play}));
    Root().Get<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(Ui::HitsAt(Inside), (std::vector{&later, &icon, &play, &newer}));
}

TEST_F(UiPointer, APressClimbsToTheNearestHandlerAndClicksOnlyIfItEndsThere) {
    auto& outer = Root().Add<Listener>();
    Box(play, "Icon", {{0, 0}, {100, 100}});
    app.Press(Inside);
    app.Move(Outside);
    // This point is on the button but off the icon where the press began. It still clicks, because
    // both places lead to the same handler.
    app.Move({250, 150});
    app.Release();
    EXPECT_EQ(listener.Take(), "enter down exit enter up click ");
    // Entering and leaving reach the ancestors as well, whereas the press stops at the nearest
    // handler.
    EXPECT_EQ(outer.Take(), "enter exit enter ");

    // The pointer already rests on the button, so no enter precedes the press.
    app.Drag(Inside, Outside);
    EXPECT_EQ(listener.Take(), "down exit up ");
    app.Drag(Outside, Inside);
    app.Press(Inside, PointerButton::Right);
    app.Release(PointerButton::Right);
    // The drag that began outside adds just the enter. The listener hears a right click, but the
    // button counts left ones, so clicks stays at 1.
    EXPECT_EQ(listener.Take(), "enter right-down up click ");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, ATapWithinOneFrameCountsAsOverTheInterfaceThoughItsTargetIsGone) {
    QueueTap(Inside);
    app.Step();
    EXPECT_EQ(listener.Take(), "enter down up click exit ");

    // The handler destroys the whole interface in the middle of the tap. The frame must still
    // count as over the interface, so that game code does not take the same tap for itself; the
    // next step clears it.
    button.Bind(app, [this] { Root().Destroy(); });
    QueueTap(Inside);
    app.Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Ui::IsPointerOver());
    EXPECT_EQ(Ui::Selected(), nullptr);
    app.Step();
    EXPECT_FALSE(Ui::IsPointerOver());
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(UiPointer, AMouseRestingOnAnElementDoesNotBlockATouchElsewhere) {
    app.Move(Inside);
    EXPECT_TRUE(Ui::IsPointerOver());
    QueueTap(Outside);
    app.Step();
    // The latest pointer decides: the touch landed on nothing, although the mouse still hovers
    // over the button.
    EXPECT_FALSE(Ui::IsPointerOver());
}

TEST_F(UiPointer, AnInterruptedPressNeverClicks) {
    const std::function<void()> interruptions[] = {
        [this] {
            Input::Capture(app);
            app.Step();
            Input::Release();
        },
        [this] {
            // Captured and released with no step between, so the press must be cancelled even
            // though no frame ever sees the capture.
            Input::Capture(app);
            Input::Release();
        },
        [this] {
            app.Running().EnterBackground();
            app.Running().EnterForeground();
        },
    };
    for (const auto& interrupt : interruptions) {
        app.Press(Inside);
        listener.Take();
        interrupt();
        app.Release();
        // The press ends with exit and up but no click, and the enter shows that the pointer is
        // back in use afterwards.
        EXPECT_EQ(listener.Take(), "exit up enter ");
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, ACaptureByAHandlerSwallowsTheRestOfTheFrame) {
    button.Bind(app, [this] { Input::Capture(app); });
    QueueTap(Inside);
    QueueTap(Inside);
    app.Step();
    EXPECT_EQ(clicks, 1);
    // The first click captures the input, so the second tap is dropped, and the listener, added
    // after the button, does not get the click either.
    EXPECT_EQ(listener.Take(), "enter down up exit ");
}

TEST_F(UiPointer, AHandlerThatThrowsIsLoggedAndThePointerCarriesOn) {
    button.Bind(app, [] { throw std::runtime_error("sprung"); });
    app.Click("Play");
    app.Click("Play");
    EXPECT_EQ(app.Logged("sprung"), 2);
    // The listener still hears both clicks after the button's handler has thrown. There is one
    // enter because the pointer stays in place.
    EXPECT_EQ(listener.Take(), "enter down up click down up click ");
}

TEST_F(UiPointer, OnlyAUsableButtonIsSelectedOrClicks) {
    app.Click(play);
    EXPECT_EQ(Ui::Selected(), &play);
    Root().Add<Group>().interactable = false;
    app.Click(play);
    // A click made from code is refused as well when a group above is not interactable.
    button.Click();
    EXPECT_EQ(Ui::Selected(), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, TheHarnessRefusesToClickThroughACover) {
    Box(Root(), "Cover", {{0, 0}, {500, 500}});
    // EXPECT_FATAL_FAILURE runs its statement where locals and members of the test cannot be used,
    // hence the static. It is assigned separately so that a repeated run does not keep a pointer
    // to an earlier app.
    static TestApp* running;
    running = &app;
    EXPECT_FATAL_FAILURE(running->Click("Play"), "'Cover' would take the press");
}

TEST_F(UiPointer, AToggleTellsOfClicksButNotOfSilentChanges) {
    Node& music = Box(Root(), "Music", {{500, 500}, {100, 100}});
    auto& toggle = music.Add<Toggle>();
    toggle.onLook = Box(music, "On", {{0, 0}, {100, 100}});
    std::vector<bool> told;
    toggle.Changed.Attach(app, [&](bool on) { told.push_back(on); });
    // Neither this nor setting the same value again is announced; the click then turns the toggle
    // off, which gives the single false.
    toggle.SetOnSilently(true);
    toggle.SetOn(true);
    app.Click(music);
    EXPECT_EQ(told, std::vector{false});
    EXPECT_FALSE(toggle.onLook->IsActive());
}

TEST_F(UiPointer, ASliderJumpsToAPressOnItsTrackButNotToOneOnItsKnob) {
    Node& track = Box(Root(), "Track", {{100, 500}, {400, 40}});
    auto& slider = track.Add<Slider>();
    slider.fill = RectOf(Box(track, "Fill", {}));
    slider.fill->Stretch();
    slider.knob = RectOf(Box(track, "Knob", {{-30, -10}, {60, 60}}));
    slider.SetRange(10, 30);
    std::vector<float> told;
    slider.Changed.Attach(app, [&](float value) { told.push_back(value); });
    // Values are clamped to the range even when set silently, so 99 becomes 30.
    slider.SetValueSilently(99);
    EXPECT_EQ(slider.Value(), 30);

    // A quarter along the track gives 10 + 0.25 * 20 = 15 and puts the knob's centre at x 200. The
    // press at 220 then grabs the knob 20 off centre and changes nothing; moving to 320 puts the
    // centre at 300, which is 20. The height of the pointer does not matter.
    app.Tap({200, 520});
    app.Press({220, 520});
    app.Move({320, 900});
    EXPECT_TRUE(Near(slider.fill->ScreenRect(), {{100, 500}, {200, 40}}));
    EXPECT_EQ(slider.knob->GetNode().Position(), Vec2(300, 520));
    app.Move({0, 520});
    app.Release();
    EXPECT_EQ(told, (std::vector<float>{15, 20, 10}));
}

/// The button rides on a map that is 3000 high once scaled, in a view 1000 high; the game is paused.
class UiScrolling : public UiPointer {
protected:
    UiScrolling() {
        map.SetLocalScale(2);
        // Keeping the world position leaves the button at the place on screen that Inside points
        // to, despite the map's scale.
        play.SetParent(&map, Keep::World);
        scroll.content = RectOf(map);
        scroll.horizontal = false;
        Time::SetScale(0);
    }

    float MapBottom() const { return RectOf(map).ScreenRect().min.y; }

    Node& view = Box(Root(), "View", {{0, 0}, {1000, 1000}});
    Node& map = Box(view, "Map", {{250, 750}, {500, 1500}});
    ScrollView& scroll = view.Add<ScrollView>();
};

TEST_F(UiScrolling, ADragCancelsTheClickUnderItButAWobbleDoesNot) {
    app.Drag(Inside, Inside - Vec2{0, Ui::DragThreshold - 1});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(MapBottom(), 0);

    listener.Take();
    // Four steps of 25 down: even if one is spent on starting the drag, 75 remain. The sideways
    // part is ignored because horizontal scrolling is off.
    app.Drag(Inside, Inside - Vec2{-50, 100}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listener.Take(), "down exit up enter ");
    EXPECT_LE(MapBottom(), -75);
    EXPECT_EQ(RectOf(map).ScreenRect().min.x, 0);
}

TEST_F(UiScrolling, AThrowGlidesUntilItIsCaughtAndAHeldStopDoesNot) {
    app.Drag({500, 900}, {500, 700});
    const float released = MapBottom();
    app.Run(0.2);
    EXPECT_LT(MapBottom(), released - 100);

    // Pressing stops the glide at once, and the map stays put while held.
    app.Press({500, 900});
    const float caught = MapBottom();
    app.Run(0.2);
    EXPECT_EQ(MapBottom(), caught);

    // The first move starts the drag and the map follows from there, so 850 to 750 shifts it by
    // 100. Holding still for half a second uses up the speed, so the release throws nothing.
    app.Move({500, 850});
    app.Move({500, 750});
    app.Run(0.5);
    app.Release();
    app.Run(1);
    EXPECT_NEAR(MapBottom(), caught - 100, 0.01f);
}

TEST_F(UiScrolling, OnlyAnElasticViewGivesAtItsEndsAndItSpringsBack) {
    for (const auto movement : {ScrollView::Movement::Elastic, ScrollView::Movement::Clamped}) {
        scroll.movement = movement;
        app.Drag({500, 300}, {500, 800});
        // Pulled 500 past its lower end, an elastic view gives by more than 50 but less than 300;
        // a clamped one does not give.
        EXPECT_EQ(MapBottom() > 50, movement == ScrollView::Movement::Elastic);
        EXPECT_LT(MapBottom(), 300);
        app.Run(1);
        EXPECT_EQ(MapBottom(), 0);

        // At scale 2 this puts the bottom at 500 - 800 - 1500 = -1800, close enough to the other
        // end at -2000 for a short throw to reach it.
        scroll.CenterOn({0, 400});
        app.Drag({500, 900}, {500, 800}, 3);
        app.Run(3);
        EXPECT_EQ(MapBottom(), -2000);
        // Back to the lower end for the next kind of movement: the bottom would be 500 but is held
        // at 0.
        scroll.CenterOn({0, -750});
    }
}

TEST_F(UiScrolling, TheWheelAndCentringStayWithinTheEnds) {
    scroll.CenterOn({100, 200});
    // The x of 100 has no effect while horizontal scrolling is off. Vertically the map's 200 lands
    // in the middle of the view.
    EXPECT_EQ(map.ToWorld({0, 200}), Vec2(500, 500));
    const float centred = MapBottom();
    app.Send({.kind = Kind::Wheel, .position = {500, 500}, .wheel = 1});
    EXPECT_LT(MapBottom(), centred);
    app.Send({.kind = Kind::Wheel, .position = {500, 500}, .wheel = -100});
    EXPECT_EQ(MapBottom(), 0);
    scroll.CenterOn({0, 750});
    EXPECT_EQ(MapBottom(), -2000);
}

TEST_F(UiScrolling, AGlidingMapUnderThePointerAllocatesNothing) {
    view.Add<RectMask>();
    for (int i = 0; i < 50; ++i) {
        // Scaled by 2, the levels cover x 400..600, so they pass under the pointer at x 500 and
        // the hovered button changes during the glide.
        Node& level = Box(map, "Level", {{200, 30 * i}, {100, 25}});
        level.Add<Button>().target = level.Get<Image>();
        for (int part = 0; part < 11; ++part) Box(level, "Part", {{8 * part, 0}, {10, 10}});
    }
    const auto throwFromTheMiddle = [this] {
        scroll.CenterOn({0, 0});
        app.Drag({500, 900}, {500, 700});
    };
    // The first throw lets reused storage grow to its working size. The second repeats the same
    // path, and just its glide is counted, not the drag.
    throwFromTheMiddle();
    app.Run(0.5);
    throwFromTheMiddle();
    EXPECT_EQ(CountAllocations([this] { app.Run(0.5); }), 0);
}

} // namespace
} // namespace Velloran
