#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace Velloran {

enum class PointerDevice { Mouse, Touch };
/// A touch presses the left one.
enum class PointerButton { Left, Right, Count };
/// Escape is also a phone's back key.
enum class Key { Escape, Backquote, Return, Backspace, Delete, Left, Right, Home, End, Count };

/// Something the player did. Positions are screen pixels from the bottom left.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text };

    Kind kind = Kind::PointerMove;
    PointerDevice device = PointerDevice::Mouse;
    PointerButton button = PointerButton::Left;
    Vec2 position{0, 0};
    /// Notches, positive away from the player.
    float wheel = 0;
    Key key = Key::Escape;
    /// UTF-8.
    std::string text;
};

/// A press and its release within one frame show as `down` and `up` together.
struct ButtonState {
    bool down = false;
    bool held = false;
    bool up = false;
};

/// The state of the mouse, the first finger and the keys in this frame.
class Input : public Service<Input> {
public:
    static ButtonState Mouse(PointerButton button = PointerButton::Left);
    static ButtonState Touch();
    static bool KeyDown(Key key);

    /// The mouse counts as present once it has been used.
    static bool HasMouse() { return Get().mouse.present; }
    static Vec2 MousePosition() { return Get().mouse.position; }
    static Vec2 TouchPosition() { return Get().touch.position; }

    /// This frame's events in order, captured or not.
    static std::span<const InputEvent> Events() { return Get().events; }

    /// Takes all input from the game and its interface, at once, until the frame after `Release` or the captor's end.
    /// The captor reads `Events`.
    static void Capture(const Object& captor);
    static void Release() { Get().captor = nullptr; }
    static bool IsCaptured() { return Get().captured; }

    // ---- For the app

    /// Queues an event for the next frame.
    void Push(InputEvent event) { queued.push_back(std::move(event)); }
    void BeginFrame();
    /// Forgets every press without reporting a release, which would count as a click or a shot.
    void DropPresses();

private:
    struct Pointer {
        bool present = false;
        Vec2 position{0, 0};
        std::array<ButtonState, static_cast<std::size_t>(PointerButton::Count)> buttons;
    };

    void Apply(const InputEvent& event);

    Pointer mouse;
    Pointer touch;
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys;
    std::vector<InputEvent> queued;
    std::vector<InputEvent> events;
    Ref<const Object> captor;
    bool captured = false;
};

} // namespace Velloran
