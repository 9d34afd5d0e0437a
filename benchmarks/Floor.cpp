// The yardstick: the least that any game of this kind must do in this window, with nothing but SDL.

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include <SDL.h>

#include "Figures.h"

namespace {

using namespace Velloran::Benchmarks;
using namespace std::chrono;

constexpr SDL_Point WindowSize{540, 960};
// The sizes of the game's own backgrounds and bubbles.
constexpr SDL_Point PictureSize{720, 1280};
constexpr SDL_Point SpriteSize{128, 128};
constexpr int SpritesAcross = 11;
// 540 / 11 gives 49, so a row fills 539 of the 540 pixels.
constexpr int ShownSide = WindowSize.x / SpritesAcross;
constexpr int Sprites = 300;
constexpr int FrameRate = 60;

/// A gradient; to be blended, it is cut to a disc.
SDL_Texture* Paint(SDL_Renderer* renderer, SDL_Point size, SDL_BlendMode blend) {
    const auto channel = [](int value) { return static_cast<Uint8>(value); };
    std::vector<SDL_Color> pixels;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Distances are doubled to stay in whole numbers. In a sprite of 128, the centre (64,
            // 64) gives 0 and shows; the corner (0, 0) gives 181 and stays clear.
            const bool shows = blend == SDL_BLENDMODE_NONE || std::hypot(2 * x - size.x, 2 * y - size.y) < size.x;
            pixels.push_back({channel(255 * x / size.x), channel(255 * y / size.y), 200, channel(shows ? 255 : 0)});
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    // The pitch is one row in bytes: 4 a pixel, so 2880 for the picture.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size.x * static_cast<int>(sizeof(SDL_Color)));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

void DrawFrame(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Texture* sprite) {
    SDL_PumpEvents();
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    // 911 / 27 gives steps of 33, less than a sprite's 49, so that neighbouring rows overlap and
    // are blended. The 300 sprites make 27 full rows and one of 3, which starts at 891 and ends at
    // 940, still inside the window.
    constexpr int RowStep = (WindowSize.y - ShownSide) / (Sprites / SpritesAcross);
    for (int i = 0; i < Sprites; ++i) {
        const SDL_Rect place{i % SpritesAcross * ShownSide, i / SpritesAcross * RowStep, ShownSide, ShownSide};
        SDL_RenderCopy(renderer, sprite, nullptr, &place);
    }
    SDL_RenderPresent(renderer);
}

} // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("Floor", 0, 0, WindowSize.x, WindowSize.y, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // No window means no renderer either, so one check does for both. The failing exit code makes
    // `Figures::Collect` throw, with this message in its error.
    if (!renderer) {
        SDL_Log("Could not draw in a window: %s", SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_Texture* picture = Paint(renderer, PictureSize, SDL_BLENDMODE_NONE);
    SDL_Texture* sprite = Paint(renderer, SpriteSize, SDL_BLENDMODE_BLEND);
    DrawFrame(renderer, picture, sprite);
    ReportFirstFrame();

    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Taken before the drawing, so that the sleep lasts only for what is left of the 16.7
            // ms. A late frame is not caught up with, as the next one counts from its own start.
            const auto next = steady_clock::now() + nanoseconds{1s} / FrameRate;
            DrawFrame(renderer, picture, sprite);
            std::this_thread::sleep_until(next);
        }
    };
    run(WarmUpFrames);
    // Read after the warm-up, whose cost must not count. Sleeping takes no processor time, so the
    // mean below is the work of a frame and not its length.
    const double start = ProcessorMs();
    run(TimedFrames);
    Report("frame", (ProcessorMs() - start) / TimedFrames);
    Report("memory", PeakMemoryMb());
    SDL_Quit();
}
