#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran {
class UiRect;
}

namespace Velloran::Fizzlark {

/// Where a scene shows a notice that must stay in sight over the panels and the hints: the notice is built into this
/// node, whose place, as the scene sets it, is its place at rest. While an open panel's card, or a hint, reaches that
/// place, the notice goes to the nearest place in `room` that keeps clear of all that is marked `KeepClear`; where
/// there is none, it gives way until there is.
class NoticeSpot : public Component {
public:
    Ref<UiRect> room;
    /// What only applies at rest, such as giving way to a board in danger; it is off while the notice is elsewhere.
    Ref<Component> atRest;
    /// Between the notice and a card, in canvas units.
    float gap = 16;

private:
    void OnLateUpdate() override;

    std::optional<Vec2> rest;
};

} // namespace Velloran::Fizzlark
