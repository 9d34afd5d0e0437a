/*
 * Works the launcher as a player would: waits until it may fire, presses at a screen point, holds
 * until the aim stops turning, and releases. Angles become world points first, and those become
 * pixels.
 */
#include <stdexcept>

#include "engine/graphics/Camera.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// From the launcher to the pointer: inside the narrowest playfield at every angle.
constexpr float Reach = 2;
constexpr float SettledDegrees = 1e-4f;

} // namespace

Shooter& TestGame::Launcher() const {
    Shooter* launcher = Stage::Find<Shooter>();
    if (!launcher) throw std::logic_error("this scene has no launcher");
    return *launcher;
}

Vec2 TestGame::OnScreen(Vec2 worldPoint) {
    return Camera::Main()->WorldToScreen(worldPoint);
}

Vec2 TestGame::PointAlong(float degrees) const {
    // Negated so that positive angles lean right: 0 is two units straight above the shoot point,
    // 90 two units to its right.
    return Launcher().shootPoint->Position() + Rotated({0, Reach}, -degrees);
}

bool TestGame::IsReadyToFire() const {
    const Shooter& launcher = Launcher();
    return !launcher.IsBlocked() && launcher.GetCurrentBubble();
}

void TestGame::AimAt(Vec2 worldPoint) {
    if (!RunUntil([this] { return IsReadyToFire(); }))
        throw std::logic_error("the launcher does not get ready to fire");
    const Shooter& launcher = Launcher();

    Press(OnScreen(worldPoint));
    float before = 0;
    // Compares the pivot across a whole frame, so at least one more passes after the press.
    do {
        before = launcher.topPivot->Rotation();
        Step();
    } while (std::abs(launcher.topPivot->Rotation() - before) > SettledDegrees);
}

void TestGame::Aim(float degrees) {
    AimAt(PointAlong(degrees));
}

Ref<Bubble> TestGame::FireAt(Vec2 worldPoint) {
    AimAt(worldPoint);
    // Taken before the release, which fires the bubble, so that the caller gets this shot and not
    // its successor.
    const Ref<Bubble> shot = Launcher().CurrentBubble();
    Release();
    return shot;
}

Ref<Bubble> TestGame::Fire(float degrees) {
    return FireAt(PointAlong(degrees));
}

} // namespace Velloran::Fizzlark
