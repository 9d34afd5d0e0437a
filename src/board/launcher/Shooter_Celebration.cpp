/*
 * Turns the shots left over at a win into bubbles thrown up from the launcher. The referee's win
 * event starts one routine, which closes the launcher and then throws the bubbles one by one with
 * short random gaps. Each thrown bubble gets a routine of its own that pops it after a random
 * fuse, so launching and popping can overlap.
 */
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/physics/Body.h"
#include "rules/referee/GameManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int MaxFireworks = 40;
constexpr float PauseBeforeFireworks = 0.2f;
/// Degrees to either side of straight up.
constexpr float FireworkSpread = 55;

struct Range {
    float min;
    float max;

    float Roll() const { return Random::Float(min, max); }
};

constexpr Range FireworkForce{350, 550};
constexpr Range FuseTime{0.5f, 1};
constexpr Range TimeBetweenFireworks{0.02f, 0.06f};

} // namespace

// The flag is set only once a referee is found, so a call that comes too early can be repeated,
// and one after success attaches no second handler.
void Shooter::TrySubscribeToWin() {
    auto* referee = GameManager::Instance();
    if (subscribedToWin || !referee) return;
    referee->OnWin.Attach(*this, &Shooter::TriggerCelebration);
    subscribedToWin = true;
    Log::Info("<color=cyan>[Shooter] Subscribed to OnWin for celebration!</color>");
}

void Shooter::TriggerCelebration(int stars) {
    const int shotsLeft = GameManager::Instance()->ShotsRemaining();
    Log::Info("<color=magenta>[Shooter] CELEBRATION TRIGGERED! Stars: {}, ShotsLeft: {}</color>", stars, shotsLeft);
    Run(CelebrationRoutine(std::min(shotsLeft, MaxFireworks)));
}

Routine Shooter::CelebrationRoutine(int fireworks) {
    SetTrailVisible(false);
    canShoot = false;
    if (fireworks <= 0) co_return;

    co_await Wait(PauseBeforeFireworks);
    // Tested on each pass, since `PickFrom` needs a non-empty list and the list can be replaced
    // during a wait.
    for (int i = 0; i < fireworks && !allowedColors.empty(); ++i) {
        LaunchFirework();
        co_await Wait(TimeBetweenFireworks.Roll());
    }
    // Either may be empty, as the current one is between a shot and its reload.
    if (currentBubble) currentBubble->Destroy();
    if (nextBubble) nextBubble->Destroy();
}

void Shooter::LaunchFirework() {
    Node& firework = Stage::Root().Instantiate(bubblePrefab, shootPoint->Position());
    Bubble& bubble = *firework.Get<Bubble>();
    bubble.AssignColorByKey(PickFrom(allowedColors));
    if (auto* body = firework.Get<Body>()) {
        body->SetType(BodyType::Dynamic);
        body->gravityScale = 1;
        const Vec2 direction = Rotated({0, 1}, Random::Float(-FireworkSpread, FireworkSpread));
        body->AddForce(direction * FireworkForce.Roll());
    }
    Run(PopFirework(bubble, FuseTime.Roll()));
}

// One that has met the board on its way is in a cell by now, and may even have popped there in a match.
Routine Shooter::PopFirework(Ref<Bubble> firework, float delay) {
    co_await Wait(delay);
    // The bubble may be gone after the wait, and one that is already popping must not be popped
    // twice.
    if (!firework || firework->IsPopping()) co_return;
    if (auto* grid = GridManager::Instance()) {
        Run(grid->PopAndDestroyBubble(firework, 1));
    } else {
        firework->GetNode().Destroy();
    }
    if (auto* audio = AudioManager::Instance()) audio->PlayPop();
}

} // namespace Velloran::Fizzlark
