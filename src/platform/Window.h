#pragma once

#include <chrono>
#include <memory>

#include "engine/App.h"
#include "platform/InputTranslator.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_WindowEvent;

namespace Velloran {
class Bitmap;
}

namespace Velloran::Platform {

/// The window that stands in for the phone's screen.
class Window {
public:
    /// Throws when there is no display.
    Window(const char* title, Int2 size, SafeInsets insets);

    SDL_Renderer* NativeRenderer() const { return renderer.get(); }
    /// Shrunk to a size that every display takes.
    void SetIcon(const Bitmap& picture);

    /// Feeds the app input and frames until the window is closed or the process is told to end.
    void Run(App& app);

private:
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    /// False when it is time to quit.
    bool HandleEvents(App& app);
    void HandleWindowEvent(const SDL_WindowEvent& event, App& app);
    Int2 Size() const;
    void RestoreShape();
    void FitScreen();
    void WaitForNextFrame();

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
    Int2 startSize;
    SafeInsets startInsets;
    /// The last size that the desktop gave the window, and its height when it was last in shape.
    Int2 lastResize{0, 0};
    int shapedHeight = startSize.y;
    bool wasResized = false;
    Viewport viewport;
    InputTranslator translator;
    std::chrono::steady_clock::time_point nextFrame;
};

} // namespace Velloran::Platform
