/*
 * Divides the camera's view by the sprite's size, lets ScaleFor turn that into a scale for the
 * chosen mode, then centres the scaled sprite.
 */
#include "shell/fitting/FullscreenBackground.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"

namespace Velloran::Fizzlark {

void FullscreenBackground::OnStart() {
    if (fitOnStart) ApplyNow();
}

void FullscreenBackground::OnLateUpdate() {
    if (Screen::Size() != lastScreen) ApplyNow();
}

void FullscreenBackground::ApplyNow() {
    Node& own = GetNode();
    const Camera* camera = Camera::Main();
    const auto* renderer = own.Get<SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite) return;
    // Noted only once a camera and a sprite are found, so a screen change that meets neither is
    // tried again at the next late update.
    lastScreen = Screen::Size();

    const Vec2 spriteSize = renderer->sprite->Bounds().size;
    if (spriteSize.x <= 0 || spriteSize.y <= 0) return;
    own.SetLocalScale(ScaleFor(camera->View().size / spriteSize));
    // Comes after the scaling, because the bounds' centre shifts with the scale when the sprite's
    // pivot is off centre.
    if (centerToCamera) own.SetPosition(own.Position() + camera->GetNode().Position() - renderer->Bounds().Center());
}

Vec2 FullscreenBackground::ScaleFor(Vec2 stretch) const {
    // A view of 10 by 20 over a 5 by 5 sprite gives a stretch of (2, 4): Contain takes 2, Cover
    // takes 4, and Smart at 0.3 gives 2.6.
    const auto [contain, cover] = std::minmax(stretch.x, stretch.y);
    switch (fitMode) {
        case FitMode::Cover: return Vec2(cover);
        case FitMode::Smart: return Vec2(Lerp(contain, cover, Clamp01(smartBlend)));
        case FitMode::Stretch: return stretch;
        case FitMode::Contain: break;
    }
    return Vec2(contain);
}

} // namespace Velloran::Fizzlark
