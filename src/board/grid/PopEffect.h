#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Plays the particle burst on its node, then clears itself away.
class PopEffect : public Component {
public:
    float autoDestroyTime = 1;

    static void Spawn(const Template& effect, Vec2 position, Color color);
    void SetColor(Color color);

private:
    void OnStart() override;
};

} // namespace Velloran::Fizzlark
