#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// A sparkle that needs no art: puts a star on its node when it is created, with a group to fade it by.
class CodeSparkle : public Component {
public:
    int points = 4;
    float outerRadius = 8;
    float innerRadius = 3.2f;
    /// The tips.
    Color colorA{1, 0.95f, 0.4f, 1};
    /// The centre.
    Color colorB = Colors::White;

private:
    void OnCreate() override { BuildStar(); }
    void BuildStar();
};

} // namespace Velloran::Fizzlark
