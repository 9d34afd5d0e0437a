/*
 * Chooses the camera that draws and converts between world, screen and viewport positions. Cameras
 * join a list held by Graphics when attached. No conversion is cached, so changes to the node,
 * `halfHeight` or the screen count at once.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Graphics.h"

namespace Velloran {

// Not `IsLive`: components look for the camera while they are being created, before any is enabled.
Camera* Camera::Main() {
    for (const Ref<Camera>& camera : Graphics::Get().cameras) {
        if (camera && camera->IsEnabled() && camera->GetNode().IsActiveInTree()) return camera.Get();
    }
    return nullptr;
}

void Camera::OnAttach() {
    auto& cameras = Graphics::Get().cameras;
    // Main still checks for null, as a camera can die after this sweep. Appending keeps the oldest
    // first, the order Main relies on.
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera; });
    cameras.emplace_back(this);
}

float Camera::Aspect() const {
    const Vec2 screen = Screen::Size();
    return screen.x / screen.y;
}

Rect Camera::View() const {
    const Vec2 half{halfHeight * Aspect(), halfHeight};
    return {GetNode().Position() - half, half * 2.0f};
}

Transform Camera::WorldToScreenTransform() const {
    const Vec2 middle = Vec2(Screen::Size()) * 0.5f;
    const float pixelsPerUnit = middle.y / halfHeight;
    // With `halfHeight` 5, a screen 1080 pixels high gives 540 / 5 = 108 pixels per unit.
    return {{pixelsPerUnit, 0}, {0, pixelsPerUnit}, middle - GetNode().Position() * pixelsPerUnit};
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
    return ViewportToWorld(pixel / Vec2(Screen::Size()));
}

Vec2 Camera::ViewportToWorld(Vec2 point) const {
    const Rect view = View();
    return view.min + point * view.size;
}

} // namespace Velloran
