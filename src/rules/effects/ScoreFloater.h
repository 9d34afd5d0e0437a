#pragma once

#include <string_view>

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Shows nothing, on purpose: the HUD's sparkles tell of points scored, and no figures float over the board.
class ScoreFloater : public Component {
public:
    static void Spawn(const Template& /*label*/, Vec2 /*worldPosition*/, std::string_view /*text*/) {}
};

} // namespace Velloran::Fizzlark
