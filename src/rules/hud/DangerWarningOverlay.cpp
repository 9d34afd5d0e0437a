/*
 * Draws the danger glow and shakes the main camera, both driven by one intensity read from the
 * referee. The scene hook adds an overlay to a canvas after a load, and OnCreate readies its
 * image. Each update then finds the current referee, takes its danger, and passes it to the glow
 * and the shake. Both ease towards a goal instead of jumping to it.
 */
#include "rules/hud/DangerWarningOverlay.h"

#include "engine/core/Stage.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Int2 GradientSize{4, 256};
/// The share of the screen's height at which the glow has faded to nothing.
constexpr float GlowReach = 0.72f;
/// The share of its strength that the glow keeps between two pulses.
constexpr float PulseFloor = 0.7f;
constexpr float FaintestAlpha = 0.001f;

/// The two axes swing at unlike rates, so that the shake traces no pattern.
constexpr Vec2 ShakeRates{1.21f, 0.93f};
// The share of the way that the camera covers in a second.
constexpr float ShakeFollowRate = 18;
constexpr float ShakeSettleRate = 10;

Bitmap PaintGradient() {
    Bitmap pixels(GradientSize);
    for (int y = 0; y < GradientSize.y; ++y) {
        // Row 0 has full strength, and from row 184 on it is 0, since 255 * 0.72 is 183.6.
        const float strength = 1 - Clamp01(static_cast<float>(y) / ((GradientSize.y - 1) * GlowReach));
        // Squaring makes the glow fall off sooner: half strength leaves an alpha of 0.25.
        for (int x = 0; x < GradientSize.x; ++x) pixels.Set(x, y, Colors::White.WithAlpha(strength * strength));
    }
    return pixels;
}

} // namespace

void DangerWarningOverlay::RegisterSceneHook() {
    // The handler needs an owner of its own: detaching from the stage's would take other hooks with it.
    static const Object hook;
    // Detaching first keeps a second call from attaching the handler twice.
    Stage::SceneLoaded().Detach(hook);
    Stage::SceneLoaded().Attach(hook, HandleSceneLoaded);
}

void DangerWarningOverlay::EnsureExists() {
    if (Stage::Find<DangerWarningOverlay>()) return;
    const Canvas* canvas = FindOverlayCanvas();
    if (!canvas) return;
    canvas->GetNode().AddChild(std::string(OverlayName), [](Node& node) {
        node.Add<RawImage>().GetRect().Stretch();
        node.Add<DangerWarningOverlay>();
    });
}

// Prefers an active top-level node named "Canvas", then takes the first live canvas in the tree.
// Null when there is neither.
Canvas* DangerWarningOverlay::FindOverlayCanvas() {
    for (const Node* top : Stage::Root().Children()) {
        if (top->IsActive() && top->Name() == "Canvas" && top->Get<Canvas>()) return top->Get<Canvas>();
    }
    for (Canvas* canvas : Stage::Root().GetAllInTree<Canvas>()) {
        if (canvas->IsLive()) return canvas;
    }
    return nullptr;
}

void DangerWarningOverlay::OnCreate() {
    warningImage = GetNode().GetOrAdd<RawImage>();
    overlayRect = warningImage->GetRect();
    // The image is stretched over the whole canvas, so it must not take the hits meant for what
    // lies beneath.
    warningImage->takesHits = false;
    warningImage->texture = GetOrCreateGradientTexture();
    warningImage->SetEnabled(false);
}

void DangerWarningOverlay::OnDisable() {
    UnhookGameManager();
    // The shake may have left the camera off its place, and no update will bring it back while
    // this is disabled.
    if (cachedCamera) cachedCamera->GetNode().SetLocalPosition(baseCameraLocalPosition);
}

void DangerWarningOverlay::OnUpdate() {
    HookGameManager();
    targetIntensity = cachedGameManager ? cachedGameManager->DangerIntensity() : 0;
    UpdateLayout();
    UpdateVisuals();
    UpdateShake();
}

void DangerWarningOverlay::HookGameManager() {
    GameManager* referee = GameManager::Instance();
    // The same referee is left alone, so its event holds one handler however often this is called.
    if (cachedGameManager == referee) return;
    UnhookGameManager();
    cachedGameManager = referee;
    if (referee) referee->OnDangerChanged.Attach(*this, &DangerWarningOverlay::HandleDangerChanged);
    // Starts from the new referee's present danger without waiting for a change; 0 when the
    // referee has gone.
    HandleDangerChanged(referee ? referee->DangerIntensity() : 0);
}

void DangerWarningOverlay::UnhookGameManager() {
    if (cachedGameManager) cachedGameManager->OnDangerChanged.Detach(*this);
    cachedGameManager = nullptr;
}

void DangerWarningOverlay::UpdateVisuals() {
    const auto pulse = static_cast<float>(std::sin(Time::RealNow() * pulseSpeed) + 1) / 2;
    // At full danger and the default strength the goal swings between 0.294 and 0.42.
    const float goal = targetIntensity * maxAlpha * Lerp(PulseFloor, 1.0f, pulse);
    // The step scales with `maxAlpha`, so a stronger glow takes no longer to rise: at a speed of
    // 6, a sixth of a second from nothing to full.
    currentAlpha = MoveTowards(currentAlpha, goal, fadeSpeed * Time::RealDelta() * maxAlpha);
    warningImage->color = warningColor.WithAlpha(Clamp01(currentAlpha));
    warningImage->SetEnabled(currentAlpha > FaintestAlpha);
}

void DangerWarningOverlay::UpdateShake() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    Node& eye = camera->GetNode();
    // The resting place is read once for each change of camera, before the first shake moves it.
    // Reading it every update would take the shaken position for the base, and the camera would
    // wander.
    if (cachedCamera != camera) {
        cachedCamera = camera;
        baseCameraLocalPosition = eye.LocalPosition();
    }
    // Below the threshold the offset is zero, so the camera eases back to its base at the slower
    // rate.
    const float rate = targetIntensity < shakeThreshold ? ShakeSettleRate : ShakeFollowRate;
    const Vec2 goal = baseCameraLocalPosition + ShakeOffset();
    // At 60 frames a second the faster rate covers 0.3 of what is left. The clamp keeps a long
    // frame from overshooting.
    eye.SetLocalPosition(Lerp(eye.LocalPosition(), goal, Clamp01(rate * Time::RealDelta())));
}

Vec2 DangerWarningOverlay::ShakeOffset() const {
    // A threshold of 1 or more turns the shake off, and keeps the division below from a zero
    // divisor.
    if (shakeThreshold >= 1) return {0, 0};
    // Grows from 0 at the threshold to 1 at full danger: with 0.92, a danger of 0.96 gives half
    // the shake.
    const float strength = Clamp01((targetIntensity - shakeThreshold) / (1 - shakeThreshold));
    const double phase = Time::RealNow() * shakeSpeed;
    return Vec2(std::sin(phase * ShakeRates.x), std::cos(phase * ShakeRates.y)) * (strength * shakeAmount);
}

const TexturePtr& DangerWarningOverlay::GetOrCreateGradientTexture() {
    if (!gradientTexture) gradientTexture = Texture::Create(PaintGradient());
    return gradientTexture;
}

} // namespace Velloran::Fizzlark
