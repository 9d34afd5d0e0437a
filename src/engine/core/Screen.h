#pragma once

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace Velloran {

/// Pixels at the top and bottom of the screen that a notch or a system bar takes.
struct SafeInsets {
    int top = 0;
    int bottom = 0;
};

/// The screen in pixels, its origin at the bottom left, and the pace at which it is redrawn.
class Screen : public Service<Screen> {
public:
    static constexpr int Uncapped = -1;

    static Int2 Size() { return Get().size; }
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    static Rect SafeArea() {
        const auto [top, bottom] = Get().insets;
        return {Vec2(0, bottom), Vec2(Width(), std::max(Height() - top - bottom, 0))};
    }

    /// Frames a second; `Uncapped` leaves the pace to the display.
    static int FrameCap() { return Get().frameCap; }
    static void SetFrameCap(int framesPerSecond) { Get().frameCap = framesPerSecond; }
    static bool VSync() { return Get().vSync; }
    static void SetVSync(bool on) { Get().vSync = on; }

    // ---- For the app

    Screen(Int2 pixels, SafeInsets safeInsets) { Resize(pixels, safeInsets); }

    void Resize(Int2 pixels, SafeInsets safeInsets) {
        size = {std::max(pixels.x, 1), std::max(pixels.y, 1)};
        insets = safeInsets;
    }

private:
    Int2 size{1, 1};
    SafeInsets insets;
    int frameCap = Uncapped;
    bool vSync = true;
};

} // namespace Velloran
