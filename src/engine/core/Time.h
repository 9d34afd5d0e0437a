#pragma once

#include <algorithm>

#include "engine/core/Service.h"

namespace Velloran {

/// The frame's time, in seconds. Scaled time is the game's and stands still at scale 0; real time always runs.
class Time : public Service<Time> {
public:
    /// A longer frame, such as the first after a stall, moves the game on by only this much.
    static constexpr double MaxDelta = 1.0 / 3;

    static float Delta() { return Get().delta; }
    static float RealDelta() { return Get().realDelta; }
    /// Since launch, as of the start of this frame.
    static double Now() { return Get().now; }
    static double RealNow() { return Get().realNow; }
    static double SinceSceneLoad() { return Get().now - Get().sceneLoadTime; }
    static int Frame() { return Get().frame; }

    static float Scale() { return Get().scale; }
    /// Counts from the next frame on.
    static void SetScale(float value) { Get().scale = std::max(value, 0.0f); }

    // ---- For the app

    void BeginFrame(double realSeconds) {
        const double scaledSeconds = std::min(realSeconds, MaxDelta) * scale;
        delta = static_cast<float>(scaledSeconds);
        realDelta = static_cast<float>(realSeconds);
        now += scaledSeconds;
        realNow += realSeconds;
        ++frame;
    }

    void MarkSceneLoad() { sceneLoadTime = now; }

private:
    float scale = 1;
    float delta = 0;
    float realDelta = 0;
    double now = 0;
    double realNow = 0;
    double sceneLoadTime = 0;
    int frame = 0;
};

} // namespace Velloran
