#pragma once

#include <optional>

#include "board/powerups/PowerupType.h"
#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Shows a mark on a powerup's button while that powerup is active.
class PowerupHighlight : public Component {
public:
    PowerupType type = PowerupType::Pin;
    Ref<Node> mark;

private:
    void OnStart() override;
    void Show(std::optional<PowerupType> active) { mark->SetActive(active == type); }
};

} // namespace Velloran::Fizzlark
