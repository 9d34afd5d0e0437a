/*
 * Fades a full-screen image in, loads the scene behind it and fades out again, all in one routine.
 * Its canvas hangs from the long-lived root, so that both outlast the scene change.
 */
#include "shell/menus/Transition.h"

#include "engine/core/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Velloran::Fizzlark {
namespace {

// Over a level's hints, offer and pause panel too, and under the ads.
constexpr int AboveTheScenes = 32750;

} // namespace

void Transition::LoadLevel(std::string level, float duration, Color color) {
    if (Instance()) return;
    Node& canvas = Stage::LongLivedRoot().AddChild("TransitionCanvas");
    canvas.Add<Canvas>().sortingOrder = AboveTheScenes;
    auto& transition = canvas.AddChild("Transition").Add<Transition>();
    transition.Run(transition.RunFade(std::move(level), duration, color));
}

Routine Transition::RunFade(std::string level, float duration, Color fadeColor) {
    auto& overlay = GetNode().Add<Image>();
    overlay.color = fadeColor;
    overlay.GetRect().Stretch();

    const auto cover = [&overlay](float t) { overlay.SetDrawnAlpha(t); };
    co_await Tween(duration / 2, cover);
    // Lets the fully covered frame finish before the load begins, so the swap stays hidden.
    co_await EndOfFrame();
    Stage::LoadScene(level);

    const auto uncover = [&overlay](float t) { overlay.SetDrawnAlpha(1 - t); };
    co_await Tween(duration / 2, uncover);
    // The canvas was made for this run alone; destroying it takes this node along.
    GetNode().Parent()->Destroy();
}

} // namespace Velloran::Fizzlark
