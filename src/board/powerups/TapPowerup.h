#pragma once

#include <optional>
#include <string_view>

#include "board/powerups/PowerupType.h"
#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

class Bubble;
class GridManager;

/// A powerup that is used by tapping a bubble. While it is active it dims all that is behind the board and waits for
/// the tap; a right click or the back key cancels it.
class TapPowerup : public Component {
protected:
    explicit TapPowerup(PowerupType ownType) : type(ownType) {}

private:
    /// A refused target costs nothing, and the powerup stays active.
    virtual bool Accepts(const Bubble& /*target*/) const { return true; }
    virtual void Pop(GridManager& grid, Bubble& target) const = 0;
    /// A line of progress, for a powerup that wants to log it.
    virtual void Note(std::string_view /*progress*/) const {}

    void OnStart() override { Subscribe(); }
    void OnUpdate() override;

    void CreateWorldDim();
    void Subscribe();
    void OnPowerupChanged(std::optional<PowerupType> active);
    void BeginTargeting();
    void CancelTargeting();
    void UseOn(Bubble& target);
    void Finish();

    PowerupType type;
    bool waitingForTap = false;
    /// Made when first needed.
    Ref<Node> dimObject;
};

/// Pops the tapped bubble, unless it is a rock.
class PinPowerup final : public TapPowerup {
public:
    PinPowerup() : TapPowerup(PowerupType::Pin) {}

private:
    bool Accepts(const Bubble& target) const override;
    void Pop(GridManager& grid, Bubble& target) const override;
};

/// Pops the tapped bubble and those around it. Rocks stay.
class BombPowerup final : public TapPowerup {
public:
    /// In steps from a cell to its neighbour.
    int explosionRadius = 1;

    BombPowerup() : TapPowerup(PowerupType::Bomb) {}

private:
    void Pop(GridManager& grid, Bubble& target) const override;
};

/// Pops every bubble of the tapped one's colour, except those still in whole ice.
class ColorBallPowerup final : public TapPowerup {
public:
    ColorBallPowerup() : TapPowerup(PowerupType::ColorBall) {}

private:
    bool Accepts(const Bubble& target) const override;
    void Pop(GridManager& grid, Bubble& target) const override;
    void Note(std::string_view progress) const override;
};

} // namespace Velloran::Fizzlark
