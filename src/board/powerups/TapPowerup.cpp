/*
 * Runs the shared cycle of the powerups that act on a tapped bubble. The manager's event starts or
 * stops the targeting, and the update loop turns a press into a target. UseOn then checks the
 * target, spends one, pops and finishes. The subclasses decide only which targets they accept and
 * what gets popped. Finishing clears the manager's active powerup, which sends the event round
 * once more to end the targeting.
 */
#include "board/powerups/TapPowerup.h"

#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/InputRouter.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Ui.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Color DimColor{0, 0, 0, 0.55f};
/// World units across: more than any camera shows.
constexpr float DimSize = 400;
constexpr float DimDepth = 0.5f;

// Several colliders can lie under one point. The first that belongs to a bubble on the board wins,
// and the others are passed over.
Bubble* BubbleUnderPointer() {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    std::vector<Collider*> found;
    PhysicsWorld::OverlapPoint(camera->ScreenToWorld(InputRouter::PointerScreenPosition()), found);
    for (const Collider* collider : found) {
        auto* bubble = collider->GetNode().Get<Bubble>();
        if (bubble && bubble->IsOnBoard()) return bubble;
    }
    return nullptr;
}

bool IsRock(const Bubble& bubble) {
    return bubble.bubbleType == BubbleType::Wood;
}

} // namespace

// The overlay is a child of this component's node and is only hidden after use, so one serves
// every later targeting.
void TapPowerup::CreateWorldDim() {
    dimObject = GetNode().AddChild(fmt::format("{}DimOverlay", PowerupName(type)));
    dimObject->SetLocalScale(DimSize);
    dimObject->SetDepth(DimDepth);
    auto& dim = dimObject->Add<SpriteRenderer>();
    dim.sprite = MakeSprite(Texture::White(), 1);
    dim.color = DimColor;
    // Just behind the bubbles, which stay bright.
    dim.SetSortingLayer("Gameplay");
    dim.SetSortingOrder(-1);
}

void TapPowerup::Subscribe() {
    auto* powerups = PowerupManager::Instance();
    if (!powerups) return;
    powerups->OnPowerupStateChanged.Attach(*this, &TapPowerup::OnPowerupChanged);
    Note("Subscribed to PowerupManager events ✓");
}

void TapPowerup::OnPowerupChanged(std::optional<PowerupType> active) {
    // Each tap powerup hears every change. When Bomb replaces Pin, Pin falls into the else branch
    // and Bomb begins; an empty value matches no type and ends them all.
    if (active == type) {
        BeginTargeting();
    } else {
        CancelTargeting();
    }
}

void TapPowerup::BeginTargeting() {
    Note("Begin targeting...");
    waitingForTap = true;
    if (!dimObject) CreateWorldDim();
    dimObject->SetActive(true);
    // Centred afresh each time, since the overlay is kept while the camera may have moved or been
    // replaced.
    if (const Camera* camera = Camera::Main()) dimObject->SetPosition(camera->GetNode().Position());
}

void TapPowerup::CancelTargeting() {
    waitingForTap = false;
    if (dimObject) dimObject->SetActive(false);
}

void TapPowerup::OnUpdate() {
    if (!waitingForTap) return;
    if (InputRouter::PrimaryDown()) {
        // A press on the interface belongs to its buttons and must not also hit a bubble behind
        // them.
        if (Ui::IsPointerOver()) return;
        // A press that finds no bubble is not a cancel: the powerup goes on waiting.
        if (Bubble* target = BubbleUnderPointer()) {
            UseOn(*target);
            return;
        }
    }
    if (InputRouter::SecondaryDown() || InputRouter::EscapeDown()) {
        Note("Cancelled by user.");
        Finish();
    }
}

void TapPowerup::UseOn(Bubble& target) {
    auto* powerups = PowerupManager::Instance();
    auto* grid = GridManager::Instance();
    // The order matters: UsePowerup spends, so it comes last and runs only once all else has
    // passed. Pin on a rock fails at Accepts, with the count unchanged and the targeting still on.
    if (!powerups || !grid || !Accepts(target) || !powerups->UsePowerup(type)) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayPowerup();
    Pop(*grid, target);
    Finish();
}

void TapPowerup::Finish() {
    // Done directly so that the targeting ends even without a manager. The clearing event repeats
    // it, which changes nothing.
    CancelTargeting();
    if (auto* powerups = PowerupManager::Instance()) powerups->ClearActivePowerup();
}

bool PinPowerup::Accepts(const Bubble& target) const {
    if (!IsRock(target)) return true;
    Log::Info("[PinPowerup] Cannot pin a rock!");
    return false;
}

void PinPowerup::Pop(GridManager& grid, Bubble& target) const {
    grid.PopSingleBubble(target, false);
}

void BombPowerup::Pop(GridManager& grid, Bubble& target) const {
    auto bubbles = grid.GetBubblesInRadius(target.GetCell(), explosionRadius);
    // The bomb keeps the default Accepts, so a rock may be its centre: one is spent, the rock
    // stays and the other bubbles found are popped.
    std::erase_if(bubbles, [](const Bubble* bubble) { return IsRock(*bubble); });
    grid.PopBubbles(bubbles);
}

bool ColorBallPowerup::Accepts(const Bubble& target) const {
    if (target.CanMatch()) return true;
    Note(fmt::format("Cannot target {} (hp={}) with ColorBall!", IsRock(target) ? "Wood" : "Ice", target.hitPoints));
    return false;
}

void ColorBallPowerup::Pop(GridManager& grid, Bubble& target) const {
    auto bubbles = grid.GetBubblesByColor(target.colorKey);
    // The same test as in Accepts, so the tapped bubble passes it, while those of its colour that
    // cannot match yet are left alone.
    std::erase_if(bubbles, [](const Bubble* bubble) { return !bubble->CanMatch(); });
    Note(fmt::format("Popping {} bubbles of color {}", bubbles.size(), target.colorKey));
    grid.PopBubbles(bubbles);
}

void ColorBallPowerup::Note(std::string_view progress) const {
    Log::Info("[ColorBall] {}", progress);
}

} // namespace Velloran::Fizzlark
