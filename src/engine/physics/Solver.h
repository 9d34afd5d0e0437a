#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Shape.h"

namespace Velloran {

class Body;
class Collider;

/// A collider for the length of one step.
struct Piece {
    Collider* collider = nullptr;
    /// Null for a collider that stands still.
    Body* body = nullptr;
    /// As the step begins.
    Shape shape;
    Vec2 velocity{0, 0};
    /// How far it gets in the step.
    Vec2 travel{0, 0};
};

/// Two pieces that met in a step, and how far each had travelled by then. The first is on a dynamic body.
struct Touch {
    const Piece* first = nullptr;
    const Piece* second = nullptr;
    Vec2 firstTravel{0, 0};
    Vec2 secondTravel{0, 0};
    bool isTrigger = false;
};

/// Bounces solid bodies off what is in their way, with Box2D. It is handed just the pieces that could meet, and keeps
/// none of them from step to step, so a board that pulses and scrolls costs nothing and no handler can pull anything
/// out from under it.
class Solver {
public:
    Solver();
    ~Solver();

    /// Gives the `flying` pieces their travel and new velocity, and adds their touches in the order they happened,
    /// also those that were there from the start.
    void Step(std::span<Piece> flying, std::span<const Piece* const> obstacles, float seconds,
              std::vector<Touch>& touches);

private:
    class Simulation;

    std::unique_ptr<Simulation> simulation;
};

} // namespace Velloran
