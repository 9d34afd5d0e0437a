#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Makes the camera on its node show the same height of the world on every screen.
class CameraHeightAnchor : public Component {
public:
    float referenceWorldHeight = 10;

    /// A height of 0 or less is ignored.
    void SetReferenceWorldHeight(float height);

private:
    void OnCreate() override { Apply(); }
    void Apply() const;
};

} // namespace Velloran::Fizzlark
