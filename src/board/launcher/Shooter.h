#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/PhysicsWorld.h"

namespace Velloran::Fizzlark {

class Bubble;
class FireballPowerup;

/// The launcher. It holds the loaded bubble and the next one, turns a press into an aim with a trail along the shot's
/// path, and fires on release.
class Shooter : public Component {
public:
    static constexpr std::string_view AimSensitivityKey = "AimSensitivity";
    /// The aiming speed that the player has chosen.
    static float StoredAimSensitivity();

    Template bubblePrefab;
    /// Where the loaded bubble sits and flies from.
    Ref<Node> shootPoint;
    Ref<Node> previewPoint;
    /// The barrel, which turns with the aim.
    Ref<Node> topPivot;

    float shootForce = 500;
    /// Degrees to either side of straight up.
    float maxShootAngle = 80;

    /// This near the launcher the pointer leaves the aim alone; kept between 0.05 and 0.15.
    float aimDeadZoneRadius = 0.05f;
    /// A lower pointer counts as this far above the launcher.
    float aimMinimumVerticalOffset = 0.12f;
    /// The player's "AimSensitivity" replaces it at the start.
    float aimSmoothSpeed = 25;

    /// A shot flies with its radius shrunk by this factor, so that it slips through tight gaps.
    float collisionForgiveness = 0.85f;
    int trailBubbleCount = 55;
    LayerMask wallLayers;
    /// Empty means "Ceiling".
    LayerMask ceilingLayers;
    /// Empty means "Gameplay", or else "Bubble".
    LayerMask bubbleLayers;
    float trailMaxDistance = 20;
    float trailAnimSpeed = 0.85f;
    /// How far apart the trail's lanes run.
    float beamSpread = 0.55f;
    /// Without one the trail is made of plain discs.
    SpritePtr bubbleTrailSprite;

    bool debugAimLog = false;

    /// The colours to roll from; both waiting bubbles are rolled afresh.
    void SetAllowedColors(std::vector<std::string> colors);
    /// Gives both waiting bubbles the grid's bubble size.
    void RefreshBubbleScale();
    void SwapBubbles();
    /// While on, the next shot is handed over to `handler`.
    void SetFireballMode(bool on, FireballPowerup* handler);

    /// Null from a shot until the next bubble has moved up.
    Node* GetCurrentBubble() const { return currentBubble.Get(); }
    Bubble* CurrentBubble() const;
    Bubble* NextBubble() const;
    /// Whether a press would be refused now.
    bool IsBlocked() const;

private:
    struct BeamBubble {
        Ref<SpriteRenderer> sr;
        /// Shares of the path a second.
        float baseSpeed = 0;
        float phaseOffset = 0;
        float sideOffset = 0;
        float sizeScale = 0;
        /// How far along the path it is, 0 to 1.
        float frac = 0;
        /// Its lane, from -2 to 2.
        int layer = 0;
    };

    static constexpr Color PlainBeamColor{0.55f, 0.85f, 1};

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void TrySubscribeToGrid();
    void OnTurnResolved();
    static bool IsGameOver();
    static bool IsPowerupBlocking();

    // ---- Shooter_Aiming.cpp

    void FollowPointer();
    void RefusePress() const;
    void BeginDrag();
    void ContinueDrag();
    void SteerTowards(Vec2 pointer);
    void Release();
    void EndDrag();
    Vec2 GetAimOrigin() const;
    static Vec2 GetMouseWorld();
    /// The height below which a release fires nothing.
    float CancelLine() const;
    Vec2 GetClampedDirection(Vec2 targetPos) const;
    void RotateShooter(Vec2 dir);
    void LogAimDebug();

    // ---- Shooter_Path.cpp

    /// Predicts the path when the aim has moved or the board has scrolled.
    void RefreshAimPath();
    void UpdateAimPath(Vec2 dir);
    /// Has the next frame of aiming predict the path again, even for the same direction.
    void ForgetAimPath() { lastRaycastDir = {0, 0}; }
    float GetShotBubbleRadius() const;
    LayerMask GetResolvedBubbleMask() const;
    LayerMask GetResolvedCeilingMask() const;
    bool ShouldIgnoreAimHit(const Collider& collider) const;
    /// With nothing in the way, the hit has no collider and lies at the end of the cast.
    CastHit GetAimHit(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask);
    Vec2 GetPathPoint(float frac, float totalLen) const;
    Vec2 GetPerpAt(float frac, float totalLen) const;

    // ---- Shooter_Trail.cpp

    void GenerateSprites();
    void BuildTrailPool();
    void AddBeamBubble(int lane);
    void SetTrailVisible(bool visible);
    void UpdateBeamColor();
    void AnimateBeam();
    void AnimateBeamBubble(BeamBubble& bubble, float totalLen) const;
    void AnimateMarkers();

    // ---- Shooter_Firing.cpp

    void SpawnInitialBubbles();
    Node& SpawnBubbleAt(Node& anchor) const;
    void PinBubbles();
    void RollInitialColors();
    static const std::string& PickFrom(const std::vector<std::string>& colors);
    std::string GetNextNonConsecutiveColor();
    void FireBubble(Vec2 direction);
    void HandOverFireball(Node& shot, Vec2 direction);
    void SpawnNextBubble();
    void TintCurrentBubble(Color tint);
    Routine AnimateSwapRoutine();

    // ---- Shooter_Celebration.cpp

    void TrySubscribeToWin();
    void TriggerCelebration(int stars);
    Routine CelebrationRoutine(int fireworks);
    void LaunchFirework();
    Routine PopFirework(Ref<Bubble> firework, float delay);

    Ref<Node> currentBubble;
    Ref<Node> nextBubble;
    std::vector<std::string> allowedColors;
    std::string currentColorKey;
    std::string nextColorKey;
    /// The latest roll and the one before it.
    std::optional<std::string> lastRolledColor1;
    std::optional<std::string> lastRolledColor2;
    bool canShoot = true;
    /// The level was over when the next bubble should have moved up. Extra moves can still take a loss back.
    bool isReloadOwed = false;
    bool isSwapping = false;
    bool isFireballMode = false;
    Ref<FireballPowerup> fireballHandler;
    bool subscribedToWin = false;

    bool isDragging = false;
    /// The pointer is held below the cancel line.
    bool aimLockedInDeadZone = false;
    /// Frames of slowed smoothing that are left after coming back from there.
    int reentryFrames = 0;
    /// What a release fires along.
    Vec2 lastValidDir{0, 1};
    Vec2 smoothedAimDir{0, 1};

    Vec2 lastRaycastDir{0, 0};
    Vec2 lastRaycastBoardAt{0, 0};
    Vec2 pathSegA_start{0, 0};
    Vec2 pathSegA_end{0, 0};
    /// Without a bounce, the same as the end of the first segment.
    Vec2 pathSegB_end{0, 0};
    bool hasBounce = false;
    /// Kept for its memory.
    std::vector<CastHit> castHits;

    Color beamColor = PlainBeamColor;
    std::vector<BeamBubble> beamBubbles;
    Ref<Node> trailRoot;
    Ref<SpriteRenderer> bounceMarker;
    Ref<SpriteRenderer> landingMarker;
    SpritePtr circleSprite;
    SpritePtr ringSprite;
    SpritePtr activeTrailSprite;

    bool dbg_wasDragging = false;
    bool dbg_wasInCancel = false;
    bool dbg_fired = false;
    int dbg_frameCount = 0;
};

} // namespace Velloran::Fizzlark
