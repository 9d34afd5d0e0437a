#pragma once

#include <optional>
#include <vector>

#include "board/powerups/PowerupType.h"
#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/PhysicsWorld.h"

namespace Velloran::Fizzlark {

/// Turns the launcher's next shot into a fireball, which flies straight through walls and bubbles up to the ceiling
/// and pops all but the rocks on its way.
class FireballPowerup final : public Component {
public:
    /// World units a second.
    float fireballSpeed = 12;
    /// Worn by the bubble from being armed to the end of its flight, with the flames pointing up.
    Template flamePrefab;

    /// Gives the loaded bubble the armed look. The launcher calls it for one that moves up after the arming.
    void Ignite(Node& bubbleGO);
    /// Takes over the bubble that the launcher has just fired.
    void OnFireballLaunched(Node& bubbleGO, Vec2 direction);

private:
    struct Flight {
        /// How far the way has been burnt.
        Vec2 reached{0, 0};
        float checkRadius = 0;
        int poppedCount = 0;
        bool hitCeiling = false;
    };

    void OnEnable() override;
    void OnStart() override { Subscribe(); }
    void OnDisable() override;
    void OnSceneUnloaded();

    void Subscribe();
    void OnPowerupChanged(std::optional<PowerupType> active);
    void ArmFireball();
    void DisarmFireball();
    /// Gives the radius within which it burns.
    float SetFlying(Node& fireball, Vec2 direction) const;
    Routine FireballRoutine(Ref<Node> fireball, Vec2 direction);
    void BurnUpTo(Flight& flight, Vec2 position, Vec2 direction);
    static Routine DelayedDropCheck();

    bool armed = false;
    SpritePtr savedSprite;
    Color savedColor = Colors::Clear;
    /// Of the bubble that waits in the launcher.
    Ref<Node> flame;
    /// Kept for its memory.
    std::vector<CastHit> hits;
};

} // namespace Velloran::Fizzlark
