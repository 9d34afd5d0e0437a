/*
 * Arming tints the loaded bubble and switches the shooter's mode, and launching turns that bubble
 * into a fireball driven by a coroutine. The coroutine sweeps the path frame by frame, pops what
 * it meets, and stops at the ceiling or when its time is up. After a flight that popped something,
 * unsupported bubbles drop before the turn ends; otherwise the turn ends at once. The saved
 * sprite, saved colour and flame belong to the armed bubble, and are let go at launch so that a
 * later disarm cannot touch a bubble in flight.
 */
#include "board/powerups/FireballPowerup.h"

#include "board/grid/BoardTags.h"
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Color ArmedTint{1, 0.35f, 0};
constexpr Color FlightTint{1, 0.4f, 0};
constexpr float FlightScale = 1.3f;
/// For a bubble that has no circle of its own.
constexpr float DefaultCheckRadius = 0.25f;
/// Ends a flight that has left through a side wall.
constexpr float MaxLifetime = 5;
// A pause between the end of the flight and the fall of what it left hanging.
constexpr float DropCheckDelay = 0.35f;

std::string GridCountText() {
    auto* grid = GridManager::Instance();
    return grid ? std::to_string(grid->GetAllBubblesNonAlloc().size()) : "";
}

void EndTurn() {
    if (auto* referee = GameManager::Instance()) referee->OnGridCleared();
    if (auto* grid = GridManager::Instance()) grid->ResolveTurn();
}

} // namespace

void FireballPowerup::OnEnable() {
    Stage::SceneUnloaded().Attach(*this, [this](const std::string&) { OnSceneUnloaded(); });
}

void FireballPowerup::OnDisable() {
    Stage::SceneUnloaded().Detach(*this);
}

// This component outlives the level, and a flight must not end a turn in the next one.
void FireballPowerup::OnSceneUnloaded() {
    // Stopping the routines also cancels a drop check that is still waiting.
    StopRoutines();
    savedSprite = nullptr;
    armed = false;
}

void FireballPowerup::Subscribe() {
    auto* powerups = PowerupManager::Instance();
    if (!powerups) {
        Log::Warning("[Fireball] Subscribe failed — PowerupManager.Instance is null!");
        return;
    }
    powerups->OnPowerupStateChanged.Attach(*this, &FireballPowerup::OnPowerupChanged);
    Log::Info("[Fireball] Subscribed to PowerupManager events ✓");
}

void FireballPowerup::OnPowerupChanged(std::optional<PowerupType> active) {
    Log::Info("[Fireball] OnPowerupChanged: {}", PowerupName(active));
    if (active == PowerupType::Fireball) {
        // Any other state, no powerup included, disarms, but just while armed. After a launch the
        // flag is down, so the change of state leaves the flight alone.
        ArmFireball();
    } else if (armed) {
        DisarmFireball();
    }
}

void FireballPowerup::ArmFireball() {
    Log::Info("[Fireball] Arming...");
    auto* shooter = Stage::Find<Shooter>();
    if (!shooter) {
        Log::Error("[Fireball] No Shooter found!");
        return;
    }
    // The shooter may have nothing loaded; the mode is switched on all the same, without tint or
    // flame.
    if (Node* loaded = shooter->GetCurrentBubble()) Ignite(*loaded);
    shooter->SetFireballMode(true, this);
    armed = true;
    Log::Info("[Fireball] Armed! Shooter is in Fireball mode ✓");
}

void FireballPowerup::Ignite(Node& bubbleGO) {
    auto* renderer = bubbleGO.Get<SpriteRenderer>();
    if (!renderer) return;
    // The saved sprite doubles as the sign that there is a look to restore, so it is stored
    // together with the colour.
    savedSprite = renderer->sprite;
    savedColor = std::exchange(renderer->color, ArmedTint);
    if (flamePrefab) flame = bubbleGO.Instantiate(flamePrefab);
    Log::Info("[Fireball] Bubble tinted orange ✓");
}

void FireballPowerup::DisarmFireball() {
    Log::Info("[Fireball] Disarming...");
    armed = false;
    if (flame) flame->Destroy();
    // Taken out before the early returns, so a sprite from this arming cannot be put on a later
    // bubble.
    const SpritePtr sprite = std::exchange(savedSprite, nullptr);
    auto* shooter = Stage::Find<Shooter>();
    if (!shooter) return;
    shooter->SetFireballMode(false, nullptr);

    // The bubble now loaded gets the saved look back. Without a renderer or a saved sprite it is
    // left as it is.
    const Node* loaded = shooter->GetCurrentBubble();
    auto* renderer = loaded ? loaded->Get<SpriteRenderer>() : nullptr;
    if (!renderer || !sprite) return;
    renderer->sprite = sprite;
    renderer->color = savedColor;
    Log::Info("[Fireball] Bubble restored to original ✓");
}

void FireballPowerup::OnFireballLaunched(Node& bubbleGO, Vec2 direction) {
    Log::Info("[Fireball] Launched! Direction: ({:.2f}, {:.2f})", direction.x, direction.y);
    armed = false;
    savedSprite = nullptr;
    // The flames trail behind.
    if (flame) flame->SetRotation(Degrees(std::atan2(direction.x, -direction.y)));
    // Forgotten but not destroyed: the flame stays lit in flight, and a new arming can store its
    // own.
    flame = nullptr;
    // Scaled to unit length, so that the speed does not depend on how long the given vector is.
    Run(FireballRoutine(bubbleGO, Normalized(direction)));
}

// Returns the radius for the sweep. The node must have both a Bubble and a Body, which the routine
// checks before it calls this.
float FireballPowerup::SetFlying(Node& fireball, Vec2 direction) const {
    auto& bubble = *fireball.Get<Bubble>();
    bubble.isAttached = true;
    bubble.SetEnabled(false);

    // Kinematic, so that neither gravity nor the push that the launcher has just given adds to the speed.
    auto& body = *fireball.Get<Body>();
    body.SetType(BodyType::Kinematic);
    body.SetVelocity(direction * fireballSpeed);
    Log::Info("[Fireball] Velocity set: ({:.2f}, {:.2f})", body.Velocity().x, body.Velocity().y);

    if (auto* renderer = fireball.Get<SpriteRenderer>()) renderer->color = FlightTint;
    // Enlarged before the radius is worked out, so the sweep matches the size on screen: a circle
    // of 0.25 on a node of scale 1 sweeps with 0.325.
    fireball.SetLocalScale(fireball.LocalScale() * FlightScale);

    auto* circle = fireball.Get<CircleCollider>();
    if (!circle) return DefaultCheckRadius;
    circle->isTrigger = true;
    return circle->radius * fireball.LocalScale().x;
}

Routine FireballPowerup::FireballRoutine(Ref<Node> fireball, Vec2 direction) {
    if (!fireball->Get<Body>() || !fireball->Get<Bubble>()) {
        Log::Error("[Fireball] Missing Rigidbody2D or Bubble on fireball GO!");
        co_return;
    }
    // Starting from the present position gives the first sweep a length of zero; from then on each
    // one joins the last.
    Flight flight{.reached = fireball->Position(), .checkRadius = SetFlying(*fireball, direction)};
    // The node can be destroyed while the routine waits for a frame, so the reference is tested
    // again before its position is read.
    for (float elapsed = 0; fireball && elapsed < MaxLifetime;) {
        elapsed += Time::Delta();
        BurnUpTo(flight, fireball->Position(), direction);
        if (flight.hitCeiling) break;
        co_await NextFrame();
    }
    // Both endings, ceiling and timeout, remove the fireball here, before the board is judged.
    if (fireball) fireball->Destroy();
    Log::Info("<color=orange>[Fireball] Loop ended. hitCeiling={}, poppedCount={}, gridCount={}</color>",
              BoolText(flight.hitCeiling), flight.poppedCount, GridCountText());

    // Popped bubbles may have held up others, so the turn waits for the drop check. A flight that
    // popped nothing left the board as it was.
    if (flight.poppedCount > 0) {
        co_await DelayedDropCheck();
    } else {
        EndTurn();
    }
}

// Sweeps the whole way since the last frame, so that a slow frame jumps over neither a bubble nor the ceiling.
void FireballPowerup::BurnUpTo(Flight& flight, Vec2 position, Vec2 direction) {
    PhysicsWorld::CircleCast(flight.reached, flight.checkRadius, direction, Distance(flight.reached, position), hits);
    // Moved on before the hits are handled, so the next sweep starts where this one ended.
    flight.reached = position;
    for (const CastHit& hit : hits) {
        if (hit.collider->GetNode().Tag() == BoardTags::Ceiling) {
            Log::Info("[Fireball] Hit ceiling after popping {} bubbles!", flight.poppedCount);
            flight.hitCeiling = true;
            // Hits listed after the ceiling are not handled, so nothing beyond it is popped from
            // this sweep.
            return;
        }
        auto* bubble = hit.collider->GetNode().Get<Bubble>();
        // Walls and other colliders without a bubble do not stop the flight, nor do bubbles that
        // are off the board.
        if (!bubble || !bubble->IsOnBoard()) continue;
        // Rocks neither burn nor count, so a flight that meets nothing else ends its turn without
        // a drop check. They can still fall when their support has burned away.
        if (bubble->bubbleType == BubbleType::Wood) {
            Log::Info("[Fireball] Passing through Rock at ({},{})!", bubble->col, bubble->row);
            continue;
        }
        ++flight.poppedCount;
        // The cell is logged before the pop, while the bubble is still in its place.
        Log::Info("[Fireball] Popping bubble at ({},{})", bubble->col, bubble->row);
        if (auto* grid = GridManager::Instance()) grid->PopSingleBubble(*bubble, true);
    }
}

Routine FireballPowerup::DelayedDropCheck() {
    co_await Wait(DropCheckDelay);
    Log::Info("<color=orange>[Fireball] DelayedDropCheck running. gridCount={}</color>", GridCountText());
    // Looked up after the wait, since the grid may have gone in the meantime.
    auto* grid = GridManager::Instance();
    if (!grid) co_return;
    // The drop comes before the end of the turn, so the referee and the turn's listeners are
    // called after it.
    grid->DropUnsupportedBubbles();
    EndTurn();
}

} // namespace Velloran::Fizzlark
