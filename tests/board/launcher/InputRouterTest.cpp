/*
 * Feeds raw pointer and key events to the app and checks what the router makes of them, one frame
 * at a time. Frame queues its events, steps the app once and turns the router's answers into a
 * short string, so each expectation describes one whole frame. Presses carry over from one Frame
 * call to the next, so the calls within a test depend on their order.
 */
#include <gtest/gtest.h>

#include "board/launcher/InputRouter.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

using enum InputEvent::Kind;
using enum PointerDevice;

class Router : public testing::Test {
protected:
    // The router's state is static and would leak from one test into the next. `app` is a member,
    // so it already exists when this runs.
    Router() { InputRouter::Reset(); }

    /// What the router says of a frame with these events.
    std::string Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) Input::Get().Push(event);
        app.Step();
        std::string answers = InputRouter::PrimaryDown() ? "down " : "";
        if (InputRouter::PrimaryHeld()) answers += "held ";
        if (InputRouter::PrimaryUp()) answers += "up ";
        return answers + "at " + std::to_string(RoundToInt(InputRouter::PointerScreenPosition().x));
    }

    static InputEvent At(float x, InputEvent::Kind kind, PointerDevice device) {
        return {.kind = kind, .device = device, .position = {x, 0}};
    }

    TestApp app{[](Node&) {}};
};

TEST_F(Router, FollowsAPressOnTheDeviceThatBeganIt) {
    EXPECT_EQ(Frame({}), "at 0");
    EXPECT_EQ(Frame({At(1, PointerDown, Mouse), At(2, PointerDown, Touch)}), "down held at 2");
    EXPECT_EQ(Frame({At(3, PointerUp, Mouse)}), "held at 2");
    // The touch lifts at 4, but the answer is 3, where the mouse was last.
    EXPECT_EQ(Frame({At(4, PointerUp, Touch)}), "up at 3");
    EXPECT_EQ(Frame({At(5, PointerDown, Mouse)}), "down held at 5");
    EXPECT_EQ(Frame({At(6, PointerUp, Mouse)}), "up at 6");
}

TEST_F(Router, SeesATapWithinOneFrameAndRemembersWhereTheFingerWas) {
    EXPECT_EQ(Frame({At(1, PointerDown, Touch)}), "down held at 1");
    EXPECT_EQ(Frame({At(1, PointerUp, Touch)}), "up at 1");
    // Both edges are reported, but not "held", since the press is over when the frame is read.
    EXPECT_EQ(Frame({At(2, PointerDown, Mouse), At(2, PointerUp, Mouse)}), "down up at 2");
}

TEST_F(Router, KeepsTheRightButtonAndTheKeysApart) {
    EXPECT_EQ(Frame({{.kind = PointerDown, .button = PointerButton::Right}}), "at 0");
    EXPECT_TRUE(InputRouter::SecondaryDown());
    app.PressKey(Key::Escape);
    EXPECT_TRUE(InputRouter::EscapeDown());
    EXPECT_FALSE(InputRouter::SecondaryDown() || InputRouter::DebugToggleDown());
    app.PressKey(Key::Backquote);
    EXPECT_TRUE(InputRouter::DebugToggleDown());
}

} // namespace
} // namespace Velloran::Fizzlark
