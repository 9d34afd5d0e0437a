#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Input.h"

union SDL_Event;

namespace Velloran::Platform {

/// Where the game's screen lies in the window, in pixels from the window's top left.
struct Viewport {
    Int2 corner{0, 0};
    Int2 size{1, 1};

    /// The largest screen of that shape, in the middle of the window.
    static Viewport Fit(Int2 shape, Int2 windowSize);
};

/// Turns the window's events into the engine's. Of several fingers it follows the first.
class InputTranslator {
public:
    std::optional<InputEvent> Translate(const SDL_Event& event, const Viewport& viewport);

private:
    std::optional<InputEvent> TranslateFinger(const SDL_Event& event, const Viewport& viewport);

    std::optional<std::int64_t> finger;
};

} // namespace Velloran::Platform
