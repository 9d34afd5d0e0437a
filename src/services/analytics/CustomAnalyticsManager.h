#pragma once

#include <string_view>

#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// Writes level and ad events to the log: the one place where an analytics service would be attached.
class CustomAnalyticsManager : public SingleInstance<CustomAnalyticsManager> {
public:
    void TrackLevelStarted(int levelIndex);
    void TrackLevelCompleted(int levelIndex);
    void TrackLevelFailed(int levelIndex, std::string_view failReason);
    void TrackAdWatched(std::string_view adPlacement);

private:
    void OnCreate() override { ClaimInstance(Lifetime::Run); }
};

} // namespace Velloran::Fizzlark
