#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/grid/BubbleType.h"
#include "board/grid/Cell.h"
#include "engine/core/Easing.h"
#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"

namespace Velloran {
class Body;
class SpriteRenderer;
} // namespace Velloran

namespace Velloran::Fizzlark {

struct BubblePopFramesEntry {
    std::string colorKey;
    std::vector<SpritePtr> frames;
};

/// Any bubble: in the launcher, in flight, on the board or falling off it.
class Bubble : public Component {
public:
    /// The colour key of every rock.
    static constexpr std::string_view RockKey = "WOOD";

    /// The bubble's own sprites, for the keys that the theme lacks; the two lists go index by index.
    std::vector<SpritePtr> bubbleSprites;
    std::vector<std::string> spriteKeys;
    std::vector<BubblePopFramesEntry> popFrameSets;
    float dropGravityScale = 1.5f;
    float popScaleBoost = 1.08f;
    float popFadeStartNormalized = 0.75f;
    float dropVisualFadeDelay = 0.06f;
    float dropVisualFadeDuration = 0.35f;
    float dropVisualMinAlpha = 0.7f;
    float dropVisualScaleMultiplier = 0.9f;
    /// Without one, an ice bubble paints its own frost.
    Ref<Node> iceOverlay;
    Ref<Node> crackOverlay;
    SpritePtr rockSprite;
    std::vector<SpritePtr> crackFrames;
    float crackAnimDuration = 0.25f;

    std::string colorKey;
    BubbleType bubbleType = BubbleType::Normal;
    /// -1 for a rock.
    int hitPoints = 1;
    int soapTurnsLeft = 0;
    bool isAttached = false;
    bool isFalling = false;
    int row = 0;
    int col = 0;

    /// How many bubbles are enabled.
    static int ActiveCount() { return activeCount; }
    static void ResetForNewRun();

    Cell GetCell() const { return {col, row}; }
    /// A fireball in flight claims to be attached, so that the grid lets it pass; it is told apart by being disabled.
    bool IsOnBoard() const { return isAttached && IsEnabled(); }
    bool IsPopping() const { return isPopping; }
    /// Null for a bubble without one.
    SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer; }

    // ---- Kind, colour and damage

    /// A soap bubble given no turns lasts five.
    void SetBubbleType(BubbleType type, int soapTurns = 0);
    /// Takes the sprite from the theme, else from the bubble's own table, else becomes the table's first colour.
    void AssignColorByKey(std::string key);
    bool IsIntactIce() const;
    bool CanMatch() const { return bubbleType != BubbleType::Wood && !IsIntactIce(); }
    /// True when the hit destroys the bubble.
    bool TakeDamage();
    /// True when a soap bubble has run out of turns.
    bool TickSoap();

    // ---- Flight

    /// Shrinks the collider by that factor until the bubble is frozen, so that a shot slips through tight gaps.
    void LaunchPhysics(float collisionForgiveness);
    /// Brings the bubble to rest, ready for a cell.
    void Freeze();
    void PrepareForPop();
    /// Lets the bubble fall through everything to the ground, pushed down by an impulse of `dropForce`.
    void Drop(float dropForce = 0);

    // ---- Look

    /// Takes the present scale and colour as the ones that animations return to.
    void SyncVisualBaseline();
    /// Empty when the bubble's colour has none.
    std::span<const SpritePtr> TryGetPopFrames() const;
    float PopScaleBoost() const { return std::max(popScaleBoost, 1.0f); }
    float PopFadeStartNormalized() const { return Clamp01(popFadeStartNormalized); }

private:
    void OnCreate() override;
    void OnEnable() override { ++activeCount; }
    void OnDisable() override { activeCount = std::max(activeCount - 1, 0); }
    void OnPhysicsStep() override;
    void OnContact(Collider& other) override;
    void OnTrigger(Collider& other) override;

    void ApplyRockLook();
    bool TryApplyThemeSprite(std::string_view key);
    void ApplyTableSprite();

    void Halt();
    void TouchCeiling();
    void Land();

    void StopDropVisual();
    void HideOverlays();
    void ShowIceOverlay();
    void ShowCracks();
    Routine AnimateCracks(Ref<SpriteRenderer> cracks);
    Routine AnimateDrop();
    Routine AnimateLanding();
    Routine ScaleTo(Vec2 to, float seconds, Curve curve);

    static inline int activeCount = 0;
    static inline SpritePtr cachedIceSprite;

    // These share the bubble's node, and so its life.
    Body* body = nullptr;
    Collider* bubbleCollider = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;

    RoutineHandle dropVisualRoutine;
    Vec2 baseVisualScale{1, 1};
    Color baseVisualColor = Colors::White;
    /// The collider's radius before the launch shrank it; -1 when it is not shrunk.
    float originalRadius = -1;
    bool isPopping = false;
    /// In flight, it has bounced off a bubble that is not on the board.
    bool wasKnocked = false;
};

/// Shows the frame of a flip-book that is due at `t`, from 0 to 1. A missing frame leaves the one before it showing.
void ShowFrame(SpriteRenderer& renderer, std::span<const SpritePtr> frames, float t);

} // namespace Velloran::Fizzlark
