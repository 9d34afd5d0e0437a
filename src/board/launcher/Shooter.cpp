#include "board/launcher/Shooter.h"

#include "board/grid/GridManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float DefaultAimSensitivity = 14;

} // namespace

void Shooter::OnCreate() {
    GenerateSprites();
}

void Shooter::OnEnable() {
    TrySubscribeToGrid();
}

void Shooter::OnStart() {
    aimSmoothSpeed = Prefs::GetFloat("AimSensitivity", DefaultAimSensitivity);
    activeTrailSprite = bubbleTrailSprite ? bubbleTrailSprite : circleSprite;
    BuildTrailPool();
    SpawnInitialBubbles();
    TrySubscribeToGrid();
    SetTrailVisible(false);
}

void Shooter::OnUpdate() {
    if (debugAimLog) LogAimDebug();
    if (!isSwapping) PinBubbles();
    FollowPointer();
}

void Shooter::OnDisable() {
    if (auto* grid = GridManager::Instance()) grid->TurnResolved.Detach(*this);
}

void Shooter::TrySubscribeToGrid() {
    auto* grid = GridManager::Instance();
    if (!grid) return;
    grid->TurnResolved.Detach(*this);
    grid->TurnResolved.Attach(*this, &Shooter::OnTurnResolved);
}

void Shooter::OnTurnResolved() {
    canShoot = true;
    ForgetAimPath();
}

bool Shooter::IsGameOver() {
    const auto* referee = GameManager::Instance();
    return referee && referee->IsGameOver();
}

bool Shooter::IsBlocked() const {
    const auto* referee = GameManager::Instance();
    const bool outOfMoves = referee && referee->ShotsRemaining() <= 0;
    return outOfMoves || !canShoot || isSwapping || IsGameOver() || Time::Scale() == 0;
}

} // namespace Velloran::Fizzlark
