// The counts behind docs/performance.md. What has to be timed is in benchmarks/.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/UiRect.h"
#include "shell/menus/LevelSelectManager.h"
#include "support/Allocations.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// The fullest board.
constexpr int LastLevel = LevelSelectManager::ShippedLevels;

// Unlocking goes by the level just finished, so LastLevel - 1 is passed to open LastLevel itself,
// which is then selected. Rendering is on because the callers count draw calls.
TestGame AtLastLevel(std::string_view scene) {
    const auto progress = [](TestGame& game) {
        game.EditStore([] {
            LevelSelectManager::UnlockNextLevel(LastLevel - 1);
            SelectLevel(LastLevel);
        });
    };
    return TestGame::Scene(scene, {.device = Screens::NotchedPhone, .render = true, .prepare = progress});
}

/// From wall to wall and back.
void SwingAim(TestGame& game) {
    // One full sine period: 0 degrees in frame 0, 70 in frame 10, 0 again in frame 20 and -70 in
    // frame 30. The next call starts where this one ends, without a jump.
    constexpr int Frames = 40;
    const Vec2 origin = game.Launcher().shootPoint->Position();
    for (int frame = 0; frame < Frames; ++frame) {
        const float degrees = 70 * std::sin(2 * Pi * static_cast<float>(frame) / Frames);
        game.Move(TestGame::OnScreen(origin + Rotated({0, 2}, degrees)));
    }
}

TEST(Budget, AimingAllocatesNothingAndALevelTakesTwentyDrawCallsAtMost) {
    TestGame game = AtLastLevel("Gameplay");
    game.Settle();
    game.Aim(0);
    // An uncounted swing goes first, so that whatever is allocated only once stays out of the
    // measured one.
    SwingAim(game);
    EXPECT_EQ(CountAllocations([&] { SwingAim(game); }), 0);

    int mostCalls = game.DrawCalls();
    game.Release();
    // Proves that the release fired a shot. Without an aim under way, the zero above would mean
    // nothing.
    ASSERT_FALSE(game.IsReadyToFire()) << "nothing was being aimed";
    const auto bubbles = game.Grid().GetAllBubbles();
    // The board must hold at least 20 bubbles, since last(20) on a shorter span is undefined. The
    // next 120 frames then cover the flying shot and the pop together.
    game.Grid().PopBubbles(std::span(bubbles).last(20));
    for (int frame = 0; frame < 120; ++frame) {
        game.Step();
        mostCalls = std::max(mostCalls, game.DrawCalls());
    }
    // A count that stayed at zero would pass the upper limit without having measured anything.
    EXPECT_GT(mostCalls, 0);
    EXPECT_LE(mostCalls, 20);
}

TEST(Budget, TheMapTakesThirtyDrawCallsAtMostAllAlongTheRoad) {
    TestGame game = AtLastLevel("LevelSelect");
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const UiRect& firstStop = *Stage::FindNode("Level 1")->Get<UiRect>();
    int mostCalls = 0;
    // The condition also does the work: each time it is asked, it turns the wheel once more and
    // samples the draw calls, so the maximum covers the whole way down.
    const auto scrolledToTheStart = [&] {
        Input::Get().Push({.kind = InputEvent::Kind::Wheel, .position = middle, .wheel = -2});
        mostCalls = std::max(mostCalls, game.DrawCalls());
        return firstStop.ScreenRect().min.y > 0;
    };
    ASSERT_TRUE(game.RunUntil(scrolledToTheStart));
    EXPECT_GT(mostCalls, 0);
    EXPECT_LE(mostCalls, 30);
}

TEST(Budget, ALevelShowsItsOwnBackgroundFromTheFirstFrame) {
    TestGame game = TestGame::Scene("LevelSelect");
    SelectLevel(LastLevel);
    Stage::LoadScene("Gameplay");
    game.Step(2);
    // Taken before the next step replaces the last frame. The board is still empty here, so the
    // background must be right before the bubbles are laid out.
    const TexturePtr first = Graphics::LastFrame().Runs().front().texture;
    ASSERT_TRUE(game.Board().empty());
    game.Step();
    EXPECT_EQ(first, LoadSprite("Backgrounds/bg_10")->texture);
    EXPECT_EQ(first, Graphics::LastFrame().Runs().front().texture);
}

} // namespace
} // namespace Velloran::Fizzlark
