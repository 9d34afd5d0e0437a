#pragma once

#include <string_view>

#include "engine/ui/Image.h"

namespace Velloran {
class Camera;
}

namespace Velloran::Fizzlark {

class GameManager;

/// A red glow that rises from the bottom of the screen as the bubbles near the danger line, and a shake of the camera
/// at the last. It runs on real time, so it goes on during a pause. No scene carries it: each is given one as it loads.
class DangerWarningOverlay : public Component {
public:
    static constexpr std::string_view OverlayName = "DangerWarningOverlay";

    /// Its alpha is not used.
    Color warningColor{0.95f, 0.12f, 0.12f, 1};
    float maxAlpha = 0.42f;
    /// Radians a second.
    float pulseSpeed = 8.5f;
    /// In multiples of `maxAlpha` a second.
    float fadeSpeed = 6;
    /// The danger from which the camera shakes.
    float shakeThreshold = 0.92f;
    /// In world units.
    float shakeAmount = 0.03f;
    /// Radians a second.
    float shakeSpeed = 28;

    /// A start-up hook.
    static void RegisterSceneHook();
    /// Covers the scene's canvas with an overlay, unless there is one already or no canvas.
    static void EnsureExists();

private:
    static void HandleSceneLoaded(const std::string& /*scene*/) { EnsureExists(); }
    static Canvas* FindOverlayCanvas();

    void OnCreate() override;
    void OnEnable() override { HookGameManager(); }
    void OnDisable() override;
    void OnUpdate() override;

    void HookGameManager();
    void UnhookGameManager();
    void HandleDangerChanged(float intensity) { targetIntensity = Clamp01(intensity); }
    void UpdateLayout() const { overlayRect->Stretch(); }
    void UpdateVisuals();
    void UpdateShake();
    Vec2 ShakeOffset() const;
    const TexturePtr& GetOrCreateGradientTexture();

    Ref<RawImage> warningImage;
    Ref<UiRect> overlayRect;
    Ref<GameManager> cachedGameManager;
    Ref<Camera> cachedCamera;
    TexturePtr gradientTexture;
    float targetIntensity = 0;
    float currentAlpha = 0;
    Vec2 baseCameraLocalPosition{0, 0};
};

} // namespace Velloran::Fizzlark
