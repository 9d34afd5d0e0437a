// Linked with the game's own main, this walks the real program through its scenes and reports what they cost.

#include <utility>

#include <SDL.h>
#include <fmt/core.h>

#include "Figures.h"
#include "board/grid/GridManager.h"
#include "board/level/LevelData.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Stage.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneNames.h"

namespace Velloran::Benchmarks {
namespace {

using namespace Fizzlark;

/// One of the fullest boards.
constexpr int TimedLevel = 20;
constexpr int LevelsPerBackground = 5;
/// Long enough for all that a scene shows at first to have been drawn.
constexpr int GlanceFrames = 10;

/// Since they were last read.
int drawCalls = 0;

Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await EndOfFrame();
}

void Point(InputEvent::Kind kind, Vec2 shareOfScreen) {
    Input::Get().Push({.kind = kind, .position = shareOfScreen * Vec2(Screen::Size())});
}

bool IsSetUp() {
    GridManager* grid = GridManager::Instance();
    return !grid || !grid->GetAllBubblesNonAlloc().empty();
}

/// From the last picture of the old scene to the first whole one of the new: a level's has its bubbles.
Routine ChangeScene(std::string scene, std::string figure) {
    const double start = WallMs();
    Stage::LoadScene(scene);
    do {
        co_await EndOfFrame();
    } while (!IsSetUp());
    Report(figure, WallMs() - start);
}

/// With a pointer that moves to and fro in the upper half of the screen.
Routine TimeFrames(std::string scene, bool pressed) {
    co_await Frames(WarmUpFrames);
    if (pressed) Point(InputEvent::Kind::PointerDown, {0.5f, 0.6f});
    int mostCalls = 0;
    const double start = ProcessorMs();
    for (int frame = 0; frame < TimedFrames; ++frame) {
        const float swing = std::sin(2 * Pi * static_cast<float>(frame) / TimedFrames);
        Point(InputEvent::Kind::PointerMove, Vec2{0.5f, 0.6f} + swing * Vec2{0.45f, 0.2f});
        drawCalls = 0;
        co_await EndOfFrame();
        mostCalls = std::max(mostCalls, drawCalls);
    }
    Report(scene + "_frame", (ProcessorMs() - start) / TimedFrames);
    Report(scene + "_calls", mostCalls);
    // A release would fire, or choose a level.
    Input::Get().DropPresses();
}

/// As a player would: by way of the map, which shows another land each time.
Routine VisitEveryBackground() {
    for (int level = 1; level <= LevelSelectManager::ShippedLevels; level += LevelsPerBackground) {
        LevelSelectManager::ResetProgress();
        LevelSelectManager::UnlockNextLevel(level);
        co_await ChangeScene(SceneNames::LevelSelect, "level_to_map");
        co_await Frames(GlanceFrames);
        SelectLevel(level);
        co_await ChangeScene(SceneNames::Gameplay, "map_to_level");
        co_await Frames(GlanceFrames);
    }
}

Routine Tour() {
    co_await TimeFrames("menu", false);
    LevelSelectManager::UnlockNextLevel(TimedLevel - 1);
    co_await ChangeScene(SceneNames::LevelSelect, "first_map");
    co_await TimeFrames("map", true);
    SelectLevel(TimedLevel);
    co_await ChangeScene(SceneNames::Gameplay, "first_level");
    co_await TimeFrames("level", true);
    Report("memory", PeakMemoryMb());

    co_await VisitEveryBackground();
    co_await ChangeScene(SceneNames::MainMenu, "level_to_menu");
    Report("memory_at_end", PeakMemoryMb());
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
}

class Guide : public Component {
    void OnStart() override { Run(Tour()); }
};

} // namespace

extern "C" {

decltype(SDL_RenderPresent) __real_SDL_RenderPresent;
decltype(SDL_RenderGeometryRaw) __real_SDL_RenderGeometryRaw;

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    __real_SDL_RenderPresent(renderer);
    static bool isFirst = true;
    if (!std::exchange(isFirst, false)) return;
    ReportFirstFrame();
    Stage::LongLivedRoot().AddChild("Guide").Add<Guide>();
}

int __wrap_SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xyStride,
                                 const SDL_Color* color, int colorStride, const float* uv, int uvStride, int vertices,
                                 const void* indices, int indexCount, int indexSize) {
    ++drawCalls;
    return __real_SDL_RenderGeometryRaw(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride, vertices,
                                        indices, indexCount, indexSize);
}

} // extern "C"

} // namespace Velloran::Benchmarks
