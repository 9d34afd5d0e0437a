/*
 * Runs the launcher's cycle of loading, swapping and firing its two waiting bubbles. A shot
 * empties the current place and shuts `canShoot`; after the reload time the next bubble moves up,
 * a new one is made behind it and `canShoot` opens again. The colour keys travel alongside the
 * bubbles and must change places whenever they do, since the beam takes its colour from the
 * current key. A fireball is a mode laid over this cycle that lasts for one shot.
 */
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/powerups/FireballPowerup.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Easing.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/physics/Body.h"
#include "rules/referee/GameManager.h"
#include "shell/tutorial/TutorialSequenceManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float ReloadTime = 0.35f;
constexpr float SwapTime = 0.15f;
constexpr Color FireballTint{1, 0.5f, 0};

// Leaves alone a bubble that is not a child of the anchor, so one that has been let go is not
// pulled back.
void Pin(const Ref<Node>& bubble, const Ref<Node>& anchor) {
    if (!bubble || !anchor || anchor != bubble->Parent()) return;
    bubble->SetPosition(anchor->Position());
    bubble->SetRotation(0);
}

/// Gives the bubble's body, at rest and unable to turn.
Body& ResetBody(Node& bubble, BodyType type) {
    auto& body = bubble.GetOrAdd<Body>();
    body.SetType(type);
    body.freezeRotation = true;
    body.SetVelocity({0, 0});
    body.angularVelocity = 0;
    return body;
}

} // namespace

Bubble* Shooter::CurrentBubble() const {
    return currentBubble ? currentBubble->Get<Bubble>() : nullptr;
}

Bubble* Shooter::NextBubble() const {
    return nextBubble ? nextBubble->Get<Bubble>() : nullptr;
}

// Both bubbles must exist before the colours are rolled, because the roll paints them on the spot.
void Shooter::SpawnInitialBubbles() {
    currentBubble = SpawnBubbleAt(*shootPoint);
    nextBubble = SpawnBubbleAt(*previewPoint);
    // Colours that came before there were bubbles have waited for this.
    RollInitialColors();
    RefreshBubbleScale();
}

Node& Shooter::SpawnBubbleAt(Node& anchor) const {
    Node& bubble = anchor.Instantiate(bubblePrefab, anchor.Position());
    bubble.SetRotation(0);
    ResetBody(bubble, BodyType::Kinematic);
    return bubble;
}

void Shooter::PinBubbles() {
    Pin(currentBubble, shootPoint);
    Pin(nextBubble, previewPoint);
}

// While either bubble is missing the list is only stored. Between a shot and its reload this means
// the waiting bubble keeps its old colour, and the new list first counts when `SpawnNextBubble`
// rolls.
void Shooter::SetAllowedColors(std::vector<std::string> colors) {
    allowedColors = std::move(colors);
    if (!currentBubble || !nextBubble) return;
    RollInitialColors();
    RefreshBubbleScale();
}

void Shooter::RollInitialColors() {
    if (allowedColors.empty()) return;
    // Forgetting the earlier rolls keeps colours of a former list from limiting the new pair.
    lastRolledColor1.reset();
    lastRolledColor2.reset();
    currentColorKey = GetNextNonConsecutiveColor();
    nextColorKey = GetNextNonConsecutiveColor();
    if (Bubble* bubble = CurrentBubble()) bubble->AssignColorByKey(currentColorKey);
    if (Bubble* bubble = NextBubble()) bubble->AssignColorByKey(nextColorKey);
    UpdateBeamColor();
}

// The list must not be empty. The result refers into it, so copy it if the list may change or go
// away.
const std::string& Shooter::PickFrom(const std::vector<std::string>& colors) {
    return colors[static_cast<std::size_t>(Random::Int(0, static_cast<int>(colors.size())))];
}

/// A colour may come twice in a row, but not three times while there is another.
std::string Shooter::GetNextNonConsecutiveColor() {
    // A single colour needs no roll, and leaves the shared generator's numbers to the rest of the game.
    std::string pick = allowedColors.size() == 1 ? allowedColors.front() : PickFrom(allowedColors);
    // After R and R, another R from the list R, G, B is rolled again among G and B. An unset entry
    // equals no colour, so the first two rolls pass freely.
    if (pick == lastRolledColor1 && pick == lastRolledColor2) {
        std::vector<std::string> others = allowedColors;
        // This removes repeated entries too, so a list of nothing but R leaves no others and the
        // third R stands.
        std::erase(others, pick);
        if (!others.empty()) pick = PickFrom(others);
    }
    // The newest roll moves into the first slot and the former first into the second: with R then
    // G held, rolling B leaves B then R.
    lastRolledColor2 = std::exchange(lastRolledColor1, pick);
    return pick;
}

void Shooter::RefreshBubbleScale() {
    const auto* grid = GridManager::Instance();
    if (!grid) return;
    for (Bubble* bubble : {CurrentBubble(), NextBubble()}) {
        if (!bubble) continue;
        bubble->GetNode().SetLocalScale(grid->BubbleScale());
        bubble->SyncVisualBaseline();
    }
}

// Ignored unless a bubble is loaded and the game is still on. `canShoot` goes off first and comes
// back on in `SpawnNextBubble`, so a second call during the reload does nothing.
void Shooter::FireBubble(Vec2 direction) {
    if (!canShoot || IsGameOver() || !currentBubble) return;
    canShoot = false;

    // From here the launcher no longer holds the shot, so pinning, tinting and rescaling pass it
    // by.
    Node& shot = *std::exchange(currentBubble, nullptr);
    // Letting go of the launcher keeps the world placement, so the bubble neither jumps nor
    // follows later moves of the launcher.
    shot.SetParent(nullptr, Keep::World);
    shot.SetRotation(0);
    Body& body = ResetBody(shot, BodyType::Dynamic);
    if (auto* bubble = shot.Get<Bubble>()) bubble->LaunchPhysics(collisionForgiveness);
    body.AddForce(direction * shootForce);
    if (isFireballMode && fireballHandler) HandOverFireball(shot, direction);

    if (auto* tutorial = TutorialSequenceManager::Instance()) tutorial->OnShotFired();
    if (auto* referee = GameManager::Instance()) referee->OnBubbleFired();
    CallAfter(ReloadTime, [this] { SpawnNextBubble(); });
}

void Shooter::HandOverFireball(Node& shot, Vec2 direction) {
    Log::Info("[Shooter] Firing in FIREBALL mode!");
    // Mode and handler are cleared before the handler is called, so the fireball covers one shot
    // and the reload does not ignite the next bubble.
    isFireballMode = false;
    FireballPowerup& handler = *std::exchange(fireballHandler, nullptr);
    auto* powerups = PowerupManager::Instance();
    if (powerups) powerups->UsePowerup(PowerupType::Fireball);
    handler.OnFireballLaunched(shot, direction);
    if (powerups) powerups->ClearActivePowerup();
}

// Turned on with a bubble loaded, it tints that bubble at once. With none loaded the tint has no
// target, and the stored handler lets `SpawnNextBubble` light the bubble that arrives.
void Shooter::SetFireballMode(bool on, FireballPowerup* handler) {
    fireballHandler = on ? handler : nullptr;
    isFireballMode = on;
    Log::Info("[Shooter] FireballMode = {}", BoolText(on));
    TintCurrentBubble(on ? FireballTint : Colors::White);
}

void Shooter::TintCurrentBubble(Color tint) {
    const Bubble* bubble = CurrentBubble();
    if (bubble && bubble->GetSpriteRenderer()) bubble->GetSpriteRenderer()->color = tint;
}

void Shooter::SpawnNextBubble() {
    // After the end of the game the reload is skipped and marked as owed; `canShoot` stays off
    // with it.
    isReloadOwed = IsGameOver();
    if (!nextBubble || isReloadOwed) return;
    currentBubble = nextBubble;
    // Keeping the local values lets the bubble take on the anchor's scale; `PinBubbles` then puts
    // it in place, which works only once it is the anchor's child.
    currentBubble->SetParent(shootPoint.Get(), Keep::Local);
    currentColorKey = nextColorKey;
    nextBubble = SpawnBubbleAt(*previewPoint);
    PinBubbles();
    RefreshBubbleScale();
    // The fireball was armed while the launcher stood empty.
    if (fireballHandler) {
        fireballHandler->Ignite(*currentBubble);
        TintCurrentBubble(FireballTint);
    }

    if (allowedColors.empty()) {
        Log::Error("allowedColors is EMPTY — check LevelLoader");
    } else {
        // Rolled after the old next key has become the current one; the other way round, the
        // loaded bubble would lose its colour key.
        nextColorKey = GetNextNonConsecutiveColor();
        if (Bubble* bubble = NextBubble()) bubble->AssignColorByKey(nextColorKey);
    }
    UpdateBeamColor();
    canShoot = true;
}

void Shooter::SwapBubbles() {
    // Refused during a reload, a running swap, an armed fireball or another active powerup, so the
    // powerup's bubble stays in place.
    if (!canShoot || isSwapping || !currentBubble || !nextBubble || isFireballMode) return;
    if (const auto* powerups = PowerupManager::Instance(); powerups && powerups->ActivePowerup()) return;
    std::swap(currentColorKey, nextColorKey);
    UpdateBeamColor();
    Run(AnimateSwapRoutine());
}

Routine Shooter::AnimateSwapRoutine() {
    isSwapping = true;
    std::swap(currentBubble, nextBubble);
    // Each takes on its new anchor's scale, as the holder may show its bubble smaller.
    currentBubble->SetParent(shootPoint.Get(), Keep::Local);
    nextBubble->SetParent(previewPoint.Get(), Keep::Local);

    // The starting points are fixed, but the targets are read at each step, so the bubbles still
    // arrive if the launcher moves. The new current bubble starts at the holder, where it had been
    // waiting.
    const auto glide = [this, ring = shootPoint->Position(), holder = previewPoint->Position()](float t) {
        const float way = Ease::SmoothStep(t);
        // `canShoot` stays on during the glide, so a shot can take the current bubble away midway.
        if (currentBubble) currentBubble->SetPosition(Lerp(holder, shootPoint->Position(), way));
        if (nextBubble) nextBubble->SetPosition(Lerp(ring, previewPoint->Position(), way));
    };
    co_await Tween(SwapTime, glide);
    // Sets both exactly on their anchors and clears any turn, whatever the last step of the glide
    // left.
    PinBubbles();
    isSwapping = false;
}

} // namespace Velloran::Fizzlark
