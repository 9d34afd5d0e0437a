#pragma once

#include <array>
#include <string>

#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// Sets the frame pacing and measures the frames; the backquote key shows the figures in a small box.
class PerformanceDebugOverlay : public SingleInstance<PerformanceDebugOverlay> {
public:
    static constexpr std::size_t SampleWindow = 120;
    static constexpr float RefreshInterval = 0.25f;
    static constexpr float SpikeThresholdMs = 40;
    static constexpr float SevereSpikeThresholdMs = 250;
    static constexpr float SpikeLogCooldown = 1.5f;

    bool applyFrameCap = true;
    int targetFrameRate = 60;
    bool disableVSync = true;
    bool showOverlay = false;
    bool logSpikes = false;

    /// A start-up hook that leaves it to the scenes whether there is an overlay.
    static void EnsureExists() {}

    const std::string& OverlayText() const { return overlayText; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void ApplyFramePacing() const;
    void RefreshStats(float latestMs);

    /// A ring of milliseconds; the places not reached yet hold 0.
    std::array<float, SampleWindow> frameTimes{};
    std::size_t framesSeen = 0;
    /// In a float, one very long frame would leave its rounding error in the average for good.
    double frameTimeSum = 0;
    float refreshTimer = 0;
    float spikeLogCooldownTimer = 0;
    std::string overlayText;
};

} // namespace Velloran::Fizzlark
