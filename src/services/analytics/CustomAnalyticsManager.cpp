/*
 * Turns each event into one log line. The level events pass through `Track`, which keeps
 * exceptions from their caller, while the ad event goes straight to the log.
 */
#include "services/analytics/CustomAnalyticsManager.h"

#include "engine/core/Log.h"

namespace Velloran::Fizzlark {
namespace {

// These are called halfway through ending a level, which a failed report must not interrupt.
template <class... Args>
void Track(fmt::format_string<Args...> format, Args&&... args) {
    // The arguments are formatted inside the call, so the catch covers that step as well as the
    // writing. After the error line the caller carries on as if the event had been logged.
    try {
        Log::Info(format, std::forward<Args>(args)...);
    } catch (...) {
        Log::Error("[CustomAnalyticsManager] Track error: {}", Log::DescribeCurrentException());
    }
}

} // namespace

void CustomAnalyticsManager::TrackLevelStarted(int levelIndex) {
    Track("[CustomAnalyticsManager] Logged LevelStarted: {}", levelIndex);
}

void CustomAnalyticsManager::TrackLevelCompleted(int levelIndex) {
    Track("[CustomAnalyticsManager] Logged LevelCompleted: {}", levelIndex);
}

void CustomAnalyticsManager::TrackLevelFailed(int levelIndex, std::string_view failReason) {
    Track("[CustomAnalyticsManager] Logged LevelFailed: {} Reason: {}", levelIndex, failReason);
}

void CustomAnalyticsManager::TrackAdWatched(std::string_view adPlacement) {
    Log::Info("[CustomAnalyticsManager] Logged AdWatched: {}", adPlacement);
}

} // namespace Velloran::Fizzlark
