#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran {

/// Settings for a node and all under it. Groups inside one another combine.
class Group final : public Component {
public:
    float alpha = 1;
    /// When false the controls inside ignore the pointer, though they still stop it.
    bool interactable = true;
    /// When false the pointer goes through.
    bool blocksHits = true;

private:
    void OnAttach() override { GetNode().GetOrAdd<UiRect>().group = this; }
};

} // namespace Velloran
