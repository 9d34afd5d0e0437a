/*
 * Records the real duration of each frame in a ring of 120 and keeps a running sum beside it, so
 * the average needs no pass over the ring. `OnUpdate` measures, warns of severe spikes if asked
 * to, and rebuilds the text every quarter of a second. `OnLateUpdate` handles the toggle and draws
 * that text. Measuring goes on while the box is hidden, so the figures are current when it opens.
 */
#include "services/diagnostics/PerformanceDebugOverlay.h"

#include <iterator>
#include <utility>

#include <malloc.h>

#include "board/grid/Bubble.h"
#include "board/launcher/InputRouter.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Stage.h"
#include "engine/core/Time.h"
#include "engine/graphics/DebugBox.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float MsPerSecond = 1000;
constexpr float ShortestFrameMs = 0.001f;
constexpr float SmoothFps = 55;
constexpr float PassableFps = 40;
/// Room for the longest text, so that refreshing it never allocates.
constexpr std::size_t TextCapacity = 256;

constexpr Rect BoxArea{{12, 12}, {320, 132}};
constexpr Rect TextArea{{20, 18}, {304, 120}};
constexpr Color BoxTint{0, 0, 0, 0.72f};
constexpr float FontSize = 18;

std::string_view FpsColor(float fps) {
    if (fps >= SmoothFps) return "#7CFF8A";
    return fps >= PassableFps ? "#FFD36B" : "#FF7A7A";
}

std::size_t HeapMegabytes() {
    constexpr std::size_t Megabyte = 1 << 20;
    const auto heap = mallinfo2();
    // `uordblks` counts bytes in use within the allocator's arenas, and `hblkhd` adds the large
    // blocks that are mapped separately. The division rounds down to whole megabytes.
    return (heap.uordblks + heap.hblkhd) / Megabyte;
}

} // namespace

void PerformanceDebugOverlay::OnCreate() {
    if (!ClaimInstance(Lifetime::Run)) return;
    overlayText.reserve(TextCapacity);
    ApplyFramePacing();
}

void PerformanceDebugOverlay::ApplyFramePacing() const {
    if (disableVSync) Screen::SetVSync(false);
    Screen::SetFrameCap(applyFrameCap ? targetFrameRate : Screen::Uncapped);
}

void PerformanceDebugOverlay::OnUpdate() {
    const float seconds = Time::RealDelta();
    const float ms = seconds * MsPerSecond;
    frameTimeSum += ms;
    // Swaps the new time into the ring and takes the one it replaces out of the sum. The first 120
    // frames replace zeros; the 121st lands on place 0 and removes the first frame.
    frameTimeSum -= std::exchange(frameTimes[framesSeen++ % SampleWindow], ms);

    // Clamping to exactly 0 is what lets the test below compare with `== 0`. The frame's own time
    // is taken off first, so a frame of 1.5 s or more always ends the cooldown.
    spikeLogCooldownTimer = std::max(spikeLogCooldownTimer - seconds, 0.0f);
    if (logSpikes && ms >= SevereSpikeThresholdMs && spikeLogCooldownTimer == 0) {
        spikeLogCooldownTimer = SpikeLogCooldown;
        Log::Warning("[Perf] Severe frame spike {:.1f}ms at scene '{}'.", ms, Stage::SceneName());
    }

    refreshTimer += seconds;
    if (refreshTimer >= RefreshInterval) {
        // Starts from 0 instead of carrying the excess over, so a long frame causes one refresh
        // and not several in a row.
        refreshTimer = 0;
        RefreshStats(ms);
    }
}

void PerformanceDebugOverlay::OnLateUpdate() {
    if (InputRouter::DebugToggleDown()) showOverlay = !showOverlay;
    if (!showOverlay) return;
    DebugBox::Box(BoxArea, BoxTint);
    DebugBox::Text(TextArea, overlayText, FontSize);
}

void PerformanceDebugOverlay::RefreshStats(float latestMs) {
    const float worstMs = std::ranges::max(frameTimes);
    // Based on the latest frame alone: 20 ms gives 50 FPS, shown in the middle colour. The guard
    // avoids dividing by a zero duration.
    const float currentFps = latestMs > ShortestFrameMs ? MsPerSecond / latestMs : 0;
    // Until the ring is full, only the frames seen count: after 30 the sum is divided by 30, not
    // 120. `OnUpdate` has counted the current frame by now, so the divisor is at least 1.
    const double averageMs = frameTimeSum / static_cast<double>(std::min(framesSeen, SampleWindow));
    // Nothing here is garbage collected.
    constexpr int gcCollections = 0;

    overlayText.clear();
    fmt::format_to(std::back_inserter(overlayText),
                   "<b>PERF DEBUG</b>\n"
                   "FPS <color={}>{:.1f}</color> | Avg {:.1f}ms | Worst {:.1f}ms\n"
                   "Bubbles {} | GC0 {} | Mem {} MB\n"
                   "Cap {} | VSync {}\n"
                   "Spikes {} | Press ` to toggle",
                   FpsColor(currentFps), currentFps, averageMs, worstMs, Bubble::ActiveCount(), gcCollections,
                   HeapMegabytes(), applyFrameCap ? std::to_string(targetFrameRate) : "uncapped",
                   disableVSync ? "off" : "on", logSpikes ? "warn" : "silent");
}

} // namespace Velloran::Fizzlark
