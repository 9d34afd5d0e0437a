/*
 * Drives the launcher's life cycle and decides when it may shoot. Starting up builds sprites,
 * trail and bubbles; each update then handles an owed reload, pins the bubbles and follows the
 * pointer last. The grid's TurnResolved event makes shooting possible again, and IsBlocked gathers
 * the reasons to refuse a press.
 */
#include "board/launcher/Shooter.h"

#include "board/grid/GridManager.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float DefaultAimSensitivity = 14;

} // namespace

float Shooter::StoredAimSensitivity() {
    return Prefs::GetFloat(AimSensitivityKey, DefaultAimSensitivity);
}

void Shooter::OnCreate() {
    GenerateSprites();
}

void Shooter::OnEnable() {
    TrySubscribeToGrid();
}

void Shooter::OnStart() {
    aimSmoothSpeed = StoredAimSensitivity();
    activeTrailSprite = bubbleTrailSprite ? bubbleTrailSprite : circleSprite;
    BuildTrailPool();
    SpawnInitialBubbles();
    // Tried again because the grid may not have existed yet in OnEnable.
    TrySubscribeToGrid();
    SetTrailVisible(false);
    TrySubscribeToWin();
}

void Shooter::OnUpdate() {
    TrySubscribeToWin();
    if (isReloadOwed) SpawnNextBubble();
    if (debugAimLog) LogAimDebug();
    if (!isSwapping) PinBubbles();
    FollowPointer();
}

void Shooter::OnDisable() {
    if (auto* grid = GridManager::Instance()) grid->TurnResolved.Detach(*this);
    if (auto* referee = GameManager::Instance()) referee->OnWin.Detach(*this);
    subscribedToWin = false;
}

void Shooter::TrySubscribeToGrid() {
    auto* grid = GridManager::Instance();
    if (!grid) return;
    // Detaching first leaves one handler however often this is called.
    grid->TurnResolved.Detach(*this);
    grid->TurnResolved.Attach(*this, &Shooter::OnTurnResolved);
}

void Shooter::OnTurnResolved() {
    canShoot = true;
    // The board may have changed during the turn, so a path predicted for the same direction could
    // be out of date.
    ForgetAimPath();
}

bool Shooter::IsGameOver() {
    const auto* referee = GameManager::Instance();
    return referee && referee->IsGameOver();
}

bool Shooter::IsPowerupBlocking() {
    const auto* powerups = PowerupManager::Instance();
    return powerups && powerups->IsBlocking();
}

bool Shooter::IsBlocked() const {
    const auto* referee = GameManager::Instance();
    // Without a referee, neither moves, level nor game over can block.
    const bool outOfMoves = referee && referee->ShotsRemaining() <= 0;
    // In the scene's first frame the level has not loaded, and the bubble has neither its colour nor its size.
    const bool awaitsLevel = referee && !referee->currentLevelData && currentColorKey.empty();
    return awaitsLevel || outOfMoves || IsPowerupBlocking() || !canShoot || isSwapping || IsGameOver() ||
           Time::Scale() == 0;
}

} // namespace Velloran::Fizzlark
