/*
 * Runs the managers' scene builder through a scene load and a step, then checks that a single
 * analytics instance remains, that the reference taken before the load is still alive, and that
 * four tracking calls write one prefixed log line apiece.
 */
#include <gtest/gtest.h>

#include "scenes/Managers.h"
#include "services/analytics/CustomAnalyticsManager.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

TEST(Analytics, OneManagerOutlivesTheSceneAndWritesALinePerEvent) {
    TestApp app(AddManagers);
    const Ref<CustomAnalyticsManager> analytics = CustomAnalyticsManager::Instance();
    Stage::LoadScene("Test");
    app.Step();
    ASSERT_TRUE(analytics);
    EXPECT_EQ(Stage::FindAll<CustomAnalyticsManager>().size(), 1u);

    analytics->TrackLevelStarted(7);
    analytics->TrackLevelFailed(7, "danger_line");
    // The braces belong to the name and must reach the log as they are, not be treated as a slot
    // to fill.
    analytics->TrackAdWatched("Powerup_{0}");
    analytics->TrackLevelCompleted(1200);
    for (const std::string event :
         {"LevelStarted: 7", "LevelFailed: 7 Reason: danger_line", "AdWatched: Powerup_{0}", "LevelCompleted: 1200"}) {
        EXPECT_EQ(app.Logged("[CustomAnalyticsManager] Logged " + event), 1) << event;
    }
}

} // namespace
} // namespace Velloran::Fizzlark
