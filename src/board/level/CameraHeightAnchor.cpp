/*
 * Half the reference height goes to the camera on creation and after each accepted height.
 */
#include "board/level/CameraHeightAnchor.h"

#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"

namespace Velloran::Fizzlark {

constexpr float MinHalfHeight = 0.01f;

void CameraHeightAnchor::SetReferenceWorldHeight(float height) {
    // Written as a negation so that NaN is turned away too.
    if (!(height > 0)) return;
    referenceWorldHeight = height;
    Apply();
}

void CameraHeightAnchor::Apply() const {
    if (auto* camera = GetNode().Get<Camera>()) camera->halfHeight = std::max(referenceWorldHeight / 2, MinHalfHeight);
}

} // namespace Velloran::Fizzlark
