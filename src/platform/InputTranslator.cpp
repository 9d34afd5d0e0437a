/*
 * Turns SDL's mouse, touch, key and text events into engine events, or into nothing where the
 * engine has no use for them. Window positions count down from the top left, engine positions up
 * from the bottom left of the viewport, so pointer events are shifted and flipped on the way. The
 * one piece of state is the finger being followed, which is kept from its touch down to its lift.
 */
#include "platform/InputTranslator.h"

#include <SDL.h>

namespace Velloran::Platform {
namespace {

using Kind = InputEvent::Kind;

// With the corner at (100, 0) and a size of 540x960, the window point (110.5, 20.5) becomes (10.5,
// 939.5). Points in the bars beside the viewport are not clamped and come out beyond the screen's
// edges.
Vec2 ToScreen(Vec2 windowPoint, const Viewport& viewport) {
    const Vec2 point = windowPoint - Vec2(viewport.corner);
    return {point.x, static_cast<float>(viewport.size.y) - point.y};
}

// The half pixel keeps the result inside the screen: the top row lands at height - 0.5 and the
// bottom row at 0.5, where whole numbers would put the top row on the edge itself.
Vec2 PixelCenter(int x, int y, const Viewport& viewport) {
    return ToScreen(Vec2(x, y) + 0.5f, viewport);
}

std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        // Android's back key and Escape become one key, so the game has only one to handle.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKQUOTE: return Key::Backquote;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return std::nullopt;
    }
}

std::optional<InputEvent> TranslateKey(const SDL_KeyboardEvent& event) {
    // Repeats of the other keys pass, so a held Backspace goes on deleting.
    const auto key = ToKey(event.keysym.sym);
    // A back key held through an ad or a minimised window must not come back as a new press.
    if (!key || (event.repeat && key == Key::Escape)) return std::nullopt;
    return InputEvent{.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, .key = *key};
}

std::optional<InputEvent> TranslateButton(const SDL_MouseButtonEvent& event, const Viewport& viewport) {
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return std::nullopt;
    return InputEvent{.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                      .button = event.button == SDL_BUTTON_LEFT ? PointerButton::Left : PointerButton::Right,
                      .position = PixelCenter(event.x, event.y, viewport)};
}

} // namespace

// The tighter side sets the scale. A 540x960 shape in a 1000x960 window has room for 1.85 and 1,
// so it stays 540x960 with its corner at (230, 0). Both sides of the shape must be above zero; the
// result is at least one pixel each way, even in a tiny window.
Viewport Viewport::Fit(Int2 shape, Int2 windowSize) {
    const Vec2 room = Vec2(windowSize) / Vec2(shape);
    const Vec2 fitted = Vec2(shape) * std::min(room.x, room.y);
    const Int2 size{std::max(RoundToInt(fitted.x), 1), std::max(RoundToInt(fitted.y), 1)};
    return {(windowSize - size) / 2, size};
}

std::optional<InputEvent> InputTranslator::Translate(const SDL_Event& event, const Viewport& viewport) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, viewport);
        case SDL_MOUSEMOTION:
            return InputEvent{.kind = Kind::PointerMove,
                              .position = PixelCenter(event.motion.x, event.motion.y, viewport)};
        case SDL_MOUSEWHEEL:
            return InputEvent{.kind = Kind::Wheel,
                              .position = PixelCenter(event.wheel.mouseX, event.wheel.mouseY, viewport),
                              .wheel = event.wheel.preciseY};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return TranslateFinger(event, viewport);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(event.key);
        case SDL_TEXTINPUT: return InputEvent{.kind = Kind::Text, .text = event.text.text};
        default: return std::nullopt;
    }
}

std::optional<InputEvent> InputTranslator::TranslateFinger(const SDL_Event& event, const Viewport& viewport) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // Only a new touch is taken up, and only while none is followed. When the followed finger
    // lifts, others still down stay ignored, as an empty `finger` equals no id.
    if (event.type == SDL_FINGERDOWN && !finger) finger = touch.fingerId;
    if (finger != touch.fingerId) return std::nullopt;

    Kind kind = Kind::PointerMove;
    if (event.type == SDL_FINGERDOWN) kind = Kind::PointerDown;
    if (event.type == SDL_FINGERUP) {
        kind = Kind::PointerUp;
        finger.reset();
    }
    // SDL gives a touch as a share of the renderer's viewport, which is the screen.
    const Vec2 position = Vec2{touch.x, 1 - touch.y} * Vec2(viewport.size);
    return InputEvent{.kind = kind, .device = PointerDevice::Touch, .position = position};
}

} // namespace Velloran::Platform
