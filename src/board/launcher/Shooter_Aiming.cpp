/*
 * Turns pointer input into a smoothed aim and fires on release. FollowPointer runs once per update
 * and moves a drag through BeginDrag, ContinueDrag and Release, with EndDrag as the common way
 * out. SteerTowards writes smoothedAimDir, which turns the barrel, and copies it to lastValidDir,
 * which the shot uses. Holding the pointer below the cancel line locks the aim, and a release
 * while locked fires nothing.
 */
#include "board/launcher/InputRouter.h"
#include "board/launcher/Shooter.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Ui.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float CancelDepth = 0.15f;
constexpr float SmallestDeadZone = 0.05f;
constexpr float LargestDeadZone = 0.15f;

// Just above the cancel line a small movement is a large angle, so a pointer that comes back is followed gently.
constexpr int ReentryFrameCount = 15;
constexpr float ReentrySpeedFactor = 0.3f;

constexpr int FramesPerDebugLine = 30;

/// From straight up, counter-clockwise.
float DegreesLeftOfUp(Vec2 dir) {
    // atan2 with x first measures clockwise from up, so the sign is flipped: a direction of (1, 0)
    // gives -90.
    return -Degrees(std::atan2(dir.x, dir.y));
}

} // namespace

void Shooter::FollowPointer() {
    // Asked before the blocked check, so that a refused press is logged too.
    const bool pressed = InputRouter::PrimaryDown();
    if (IsBlocked()) {
        if (pressed) RefusePress();
        // Being blocked in mid-drag drops the aim without a shot.
        if (isDragging) EndDrag();
        return;
    }
    if (pressed && Ui::IsPointerOver()) {
        Log::Info("<color=orange>[Shooter] Touch ignored: Raycasted over UI element.</color>");
        return;
    }

    if (pressed) BeginDrag();
    // Both are asked even when no drag is on, because the router clears its stored device in these
    // calls.
    const bool held = InputRouter::PrimaryHeld();
    const bool released = InputRouter::PrimaryUp();
    if (!isDragging) return;

    if (held) ContinueDrag();
    if (released) Release();
    // A press can vanish without a release, as when the game goes to the background.
    if (!held && !released) EndDrag();
}

void Shooter::RefusePress() const {
    Log::Info(
        "<color=orange>[Shooter] Touch blocked by state: canShoot={}, isSwapping={}, powerup={}, gameOver={}, "
        "timeScale={}</color>",
        BoolText(canShoot), BoolText(isSwapping), BoolText(IsPowerupBlocking()), BoolText(IsGameOver()), Time::Scale());
}

void Shooter::BeginDrag() {
    isDragging = true;
    aimLockedInDeadZone = false;
    dbg_fired = false;
    // A new drag eases on from the last aim instead of jumping to the pointer.
    smoothedAimDir = lastValidDir;
    UpdateBeamColor();
    ForgetAimPath();
}

void Shooter::ContinueDrag() {
    const Vec2 pointer = GetMouseWorld();
    if (pointer.y < CancelLine()) {
        reentryFrames = 0;
        aimLockedInDeadZone = true;
        // lastValidDir is left alone here, so the aim from before the pointer dropped is kept.
        SetTrailVisible(false);
        return;
    }

    SteerTowards(pointer);
    RotateShooter(smoothedAimDir);
    RefreshAimPath();
    // The trail is placed along the new path before it is shown.
    AnimateBeam();
    SetTrailVisible(true);
}

void Shooter::SteerTowards(Vec2 pointer) {
    const Vec2 target = GetClampedDirection(pointer);
    if (aimLockedInDeadZone) {
        // Coming back from below the line, the aim jumps straight to the pointer, and the slowed
        // frames that follow damp its next movements.
        smoothedAimDir = target;
        aimLockedInDeadZone = false;
        reentryFrames = ReentryFrameCount;
    }

    float speed = aimSmoothSpeed;
    if (reentryFrames > 0) {
        speed *= ReentrySpeedFactor;
        --reentryFrames;
    }
    // At speed 14 and 60 frames a second a frame closes about 0.23 of the gap, or 0.07 while
    // slowed. The clamp stops a long frame from overshooting, and normalizing restores the length
    // that blending two directions loses.
    smoothedAimDir = Normalized(Lerp(smoothedAimDir, target, Clamp01(speed * Time::Delta())));
    lastValidDir = smoothedAimDir;
}

void Shooter::Release() {
    // Read first, since EndDrag clears the lock.
    const bool cancelled = aimLockedInDeadZone;
    EndDrag();
    Log::Info("<color=cyan>[RELEASE] locked={} → {}</color>", BoolText(cancelled), cancelled ? "CANCELLED" : "FIRED");
    dbg_fired = !cancelled;
    if (!cancelled) FireBubble(lastValidDir);
}

void Shooter::EndDrag() {
    isDragging = false;
    aimLockedInDeadZone = false;
    SetTrailVisible(false);
}

Vec2 Shooter::GetAimOrigin() const {
    if (shootPoint) return shootPoint->Position();
    return topPivot ? topPivot->Position() : GetNode().Position();
}

Vec2 Shooter::GetMouseWorld() {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorld(InputRouter::PointerScreenPosition()) : Vec2{0, 0};
}

float Shooter::CancelLine() const {
    return GetAimOrigin().y - CancelDepth;
}

Vec2 Shooter::GetClampedDirection(Vec2 targetPos) const {
    const Vec2 reach = targetPos - GetAimOrigin();
    // So close to the origin a tiny movement would swing the angle widely, so the previous aim
    // stands.
    if (Length(reach) < std::clamp(aimDeadZoneRadius, SmallestDeadZone, LargestDeadZone)) return lastValidDir;

    // A negative setting would otherwise put the clamp's limits in the wrong order.
    const float limit = Radians(std::abs(maxShootAngle));
    // Raising a low pointer keeps the angle in the upper half. A reach of (1, -0.1) counts as (1,
    // 0.12), about 83 degrees, and is then held to the default limit of 80.
    const float angle = std::clamp(std::atan2(reach.x, std::max(reach.y, aimMinimumVerticalOffset)), -limit, limit);
    return {std::sin(angle), std::cos(angle)};
}

void Shooter::RotateShooter(Vec2 dir) {
    if (topPivot) topPivot->SetRotation(DegreesLeftOfUp(dir));
}

/// Runs first in the frame, so it tells of what the previous frame left.
void Shooter::LogAimDebug() {
    const Vec2 pointer = GetMouseWorld();
    const bool inCancel = pointer.y < CancelLine();
    const char* zone = inCancel ? "CANCEL" : "AIM";
    const auto point = [](Vec2 p) { return fmt::format("({:.2f},{:.2f})", p.x, p.y); };
    const auto aim = [](Vec2 dir) {
        return fmt::format("dir=({:.3f},{:.3f}) ang={:.1f}°", dir.x, dir.y, DegreesLeftOfUp(dir));
    };
    const auto write = [](const std::string& line) { Log::Info("[AIM t={:.2f}] {}", Time::Now(), line); };

    if (isDragging && !dbg_wasDragging) {
        dbg_frameCount = 0;
        write(fmt::format(">>> DRAG START | cur={} origin={} cancelY={:.2f} zone={}", point(pointer),
                          point(GetAimOrigin()), CancelLine(), zone));
    }
    // The counter advances only during a drag, giving one line per 30 dragged frames.
    if (isDragging && ++dbg_frameCount % FramesPerDebugLine == 0) {
        write(fmt::format("f{} | cur={} {} zone={} lock={}", dbg_frameCount, point(pointer), aim(smoothedAimDir), zone,
                          aimLockedInDeadZone ? "LOCKED" : "FREE"));
    }
    if (isDragging && inCancel != dbg_wasInCancel) {
        write(fmt::format("!!! ZONE CHANGE → {} | cur={} cancelY={:.2f} {}", zone, point(pointer), CancelLine(),
                          aim(smoothedAimDir)));
    }
    if (!isDragging && dbg_wasDragging) {
        write(fmt::format("<<< DRAG END → {} | cur={} {} sens={:.1f} canShoot={}", dbg_fired ? "FIRED" : "CANCELLED",
                          point(pointer), aim(lastValidDir), aimSmoothSpeed, BoolText(canShoot)));
    }
    // Stored last, because the comparisons above need the values from the previous call.
    dbg_wasDragging = isDragging;
    dbg_wasInCancel = inCancel;
}

} // namespace Velloran::Fizzlark
