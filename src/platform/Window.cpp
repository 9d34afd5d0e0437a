#include "platform/Window.h"

#include <optional>
#include <stdexcept>
#include <thread>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/BitmapFilters.h"

namespace Velloran::Platform {
namespace {

constexpr int AssumedRefreshRate = 60;
/// Every display takes an icon this size, and X ends the program over one of 2048 pixels or more.
constexpr int LargestIcon = 256;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

bool IsUnseen() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy";
}

/// With no display SDL quietly settles for a driver that shows nothing.
bool IsUnseenByAccident() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return IsUnseen() && !(asked && Contains(ToLower(asked), SDL_GetCurrentVideoDriver()));
}

/// Halved until it is small enough to be an icon, which loses a row or a column where the size is odd; nothing when a
/// side would shrink away first.
std::optional<Bitmap> FitIcon(Bitmap icon) {
    while (std::max(icon.Size().x, icon.Size().y) > LargestIcon) {
        const Int2 even = icon.Size() / 2 * 2;
        if (std::min(even.x, even.y) == 0) return std::nullopt;
        if (even != icon.Size()) {
            Bitmap cropped(even);
            for (int y = 0; y < even.y; ++y) std::copy_n(&icon.At(0, y), even.x, &cropped.At(0, y));
            icon = std::move(cropped);
        }
        icon = Halved(icon);
    }
    return icon;
}

} // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL's probe for a Wayland desktop prints a complaint of its own where there is none.
    if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR")) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen", SDL_HINT_DEFAULT);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
    if (IsUnseenByAccident()) {
        SDL_Quit();
        throw std::runtime_error("There is no display to open a window on.");
    }
    SDL_StopTextInput();
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(const char* title, Int2 size, SafeInsets insets)
    : window(nullptr, SDL_DestroyWindow), renderer(nullptr, SDL_DestroyRenderer), startSize(size), startInsets(insets) {
    // Hidden at first, as choosing a renderer may make SDL open the window a second time.
    window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    if (!window) Fail("Could not open a window");
    // SDL's own software renderer is slow, so it serves only where nothing is seen, where the player names it, or
    // where there is no other.
    renderer.reset(SDL_CreateRenderer(window.get(), -1, IsUnseen() ? 0 : SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        Log::Warning("The game is drawn by the processor, which may be slow, as OpenGL cannot draw here: {}",
                     SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) Fail("Could not draw in the window");
    SDL_SetWindowMinimumSize(window.get(), size.x / 4, size.y / 4);
    viewport = Viewport::Fit(size, size);
}

void Window::SetIcon(const Bitmap& picture) {
    const auto icon = FitIcon(picture);
    if (!icon) {
        Log::Warning("The window has no icon, as one of {}x{} pixels is too narrow to fit.", picture.Size().x,
                     picture.Size().y);
        return;
    }
    const Int2 size = icon->Size();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // SDL's rows run from the top.
    auto* rows = static_cast<Rgba8*>(surface->pixels);
    for (int y = size.y - 1; y >= 0; --y) rows = std::copy_n(&icon->At(0, y), size.x, rows);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

void Window::Run(App& app) {
    SDL_ShowWindow(window.get());
    nextFrame = std::chrono::steady_clock::now();
    while (HandleEvents(app)) {
        if (app.IsInBackground()) {
            SDL_WaitEvent(nullptr);
        } else {
            app.Frame();
            WaitForNextFrame();
        }
    }
}

bool Window::HandleEvents(App& app) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // SDL reports SIGINT and SIGTERM this way too.
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window, app);
        auto input = translator.Translate(event, viewport);
        if (input && !app.IsInBackground()) Input::Get().Push(std::move(*input));
    }
    // While an edge is still being dragged, the desktop would overrule any size that we asked for.
    if (wasResized && SDL_GetGlobalMouseState(nullptr, nullptr) == 0) RestoreShape();
    return true;
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event, App& app) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: app.EnterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: app.EnterForeground(); break;
        case SDL_WINDOWEVENT_RESIZED: wasResized = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: FitScreen(); break;
        default: break;
    }
}

Int2 Window::Size() const {
    Int2 size{0, 0};
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    return size;
}

// A desktop may refuse, as for a maximised or tiled window; then the screen keeps its shape inside the window.
void Window::RestoreShape() {
    wasResized = false;
    if (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    const Int2 size = Size();
    if (std::exchange(lastResize, size) == size) return;
    const Int2 shaped = Viewport::Fit(startSize, size).size;
    const bool isOff = std::abs(shaped.x - size.x) > 1 || std::abs(shaped.y - size.y) > 1;
    if (!isOff) {
        shapedHeight = size.y;
        return;
    }

    // The side that was dragged further decides, so that pulling one edge outward grows the window.
    const Vec2 scale = Vec2(size) / Vec2(startSize);
    const float before = static_cast<float>(shapedHeight) / static_cast<float>(startSize.y);
    const float chosen = std::abs(scale.x - before) > std::abs(scale.y - before) ? scale.x : scale.y;
    shapedHeight = RoundToInt(static_cast<float>(startSize.y) * chosen);
    SDL_SetWindowSize(window.get(), RoundToInt(static_cast<float>(startSize.x) * chosen), shapedHeight);
}

void Window::FitScreen() {
    viewport = Viewport::Fit(startSize, Size());
    const SDL_Rect area{viewport.corner.x, viewport.corner.y, viewport.size.x, viewport.size.y};
    SDL_RenderSetViewport(renderer.get(), &area);

    const auto scaled = [this](int pixels) { return pixels * viewport.size.y / startSize.y; };
    Screen::Get().Resize(viewport.size, {scaled(startInsets.top), scaled(startInsets.bottom)});
}

void Window::WaitForNextFrame() {
    using namespace std::chrono;
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.get()), &mode);
    int rate = mode.refresh_rate > 0 ? mode.refresh_rate : AssumedRefreshRate;
    if (Screen::FrameCap() > 0) rate = std::min(rate, Screen::FrameCap());

    // After a slow frame the pace starts afresh instead of hurrying to catch up.
    nextFrame = std::max(nextFrame + nanoseconds{1s} / rate, steady_clock::now());
    std::this_thread::sleep_until(nextFrame);
}

} // namespace Velloran::Platform
