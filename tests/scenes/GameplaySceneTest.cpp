/*
 * Loads the gameplay scene on different devices and checks its geometry and physics against each
 * other: the grid against the walls, ceiling and bar, and falling bubbles, combo words and the
 * powerup tray against their surroundings. Colliders and bubbles are measured in world units and
 * UI rectangles in pixels with y pointing up, so the camera converts one to the other before they
 * are compared. Tests that measure positions on the board let the game settle first.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiRect.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

// In world units for the board and colliders, but in pixels where the bar's top edge is compared.
constexpr float Tolerance = 1e-3f;

// The node must exist and carry a Collider, as neither lookup is checked.
Rect ColliderOf(std::string_view node) {
    return Stage::FindNode(node)->Get<Collider>()->Bounds();
}

TEST(GameplayScene, TheBoardFillsTheWallsAndHangsRightUnderTheBar) {
    // The second number is how many of the 20 rows should be in view. On the notched phone that is
    // 11, which leaves 9 hidden.
    const std::pair<Device, int> cases[] = {{Screens::Phone, 8}, {Screens::NotchedPhone, 11}, {Screens::Tablet, 7}};
    for (const auto& [device, visibleRows] : cases) {
        SCOPED_TRACE(device.screen.y);
        TestGame game = TestGame::Level(BoardRows(20, "R"), {.launch = {device}});
        game.Settle();
        const GridManager& grid = game.Grid();
        const float radius = grid.bubbleSize / 2;
        EXPECT_EQ(grid.HiddenAnchorRows(), 20 - visibleRows);
        EXPECT_NEAR(grid.CellToWorld({0, 0}).x - radius, ColliderOf("LeftWall").Max().x, Tolerance);
        // An even row has 11 cells, so column 10 is the last one and its right edge must touch the
        // wall, as the left edge of column 0 does on the other side.
        EXPECT_NEAR(grid.CellToWorld({10, 0}).x + radius, ColliderOf("RightWall").min.x, Tolerance);

        const Rect bar = Stage::FindNode("TopBar")->Get<UiRect>()->ScreenRect();
        // The smaller y is the lower edge, so bar.min gives the bottom of the bar.
        const float barBottom = Camera::Main()->ScreenToWorld(bar.min).y;
        EXPECT_NEAR(bar.Max().y, device.screen.y - device.insets.top, Tolerance);
        EXPECT_NEAR(ColliderOf("Ceiling").min.y, barBottom, Tolerance);
        // Rows count downwards from 0, so the first visible row has the index HiddenAnchorRows.
        // The tops of its bubbles must meet the bar.
        EXPECT_NEAR(grid.CellToWorld({0, grid.HiddenAnchorRows()}).y + radius, barBottom, Tolerance);
        EXPECT_EQ(game.Referee().DangerIntensity(), 0);
    }
}

TEST(GameplayScene, HiddenRowsDoNotShowAboveTheBarsEdge) {
    const auto topOfScreen = [](const std::string& row) {
        const TestGame game = TestGame::Level(BoardRows(20, row), {.launch = {Screens::NotchedPhone, true}});
        const Bitmap picture = game.Screenshot();
        // Starts one pixel row above the one that holds the bar's lower edge, which may blend the
        // bar with the bubbles beneath it.
        const int edge = FloorToInt(Stage::FindNode("TopBar")->Get<UiRect>()->ScreenRect().min.y) + 1;
        // Copies the pixels from there to the end of the picture, because the picture itself is
        // gone when the lambda returns.
        return std::vector(&picture.At(0, edge), picture.Data() + picture.Size().x * picture.Size().y);
    };
    const auto alike = [](Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.b - b.b) <= 2; };
    // The two boards differ only in colour, so anything showing through above the edge would make
    // the pictures differ.
    EXPECT_TRUE(std::ranges::equal(topOfScreen("R R R R R R R R R R"), topOfScreen("B B B B B B B B B B"), alike));
}

TEST(GameplayScene, AShakingCameraNeitherMovesTheBoardNorLetsAShotThroughTheCeiling) {
    TestGame game = TestGame::Level({"R"});
    // Measured before the camera moves, for the exact comparison at the end.
    const Vec2 corner = game.Grid().CellToWorld({0, 0});
    const Ref<Bubble> shot = game.Fire(0);

    float offset = 0.03f;
    ASSERT_TRUE(game.RunUntil([&] {
        // The offset changes sign at every check, to -0.03, then 0.03, then -0.03, so the camera
        // is displaced throughout the flight.
        Camera::Main()->GetNode().SetPosition(Vec2{offset = -offset});
        return shot->isAttached;
    }));
    game.Settle();
    // A shot straight up ends in column 5, the middle of the 11 cells. Had it passed through the
    // ceiling, it would never have been attached.
    EXPECT_EQ(game.Board(), Rows({"R - - - - R"}));
    EXPECT_EQ(game.Grid().CellToWorld({0, 0}), corner);
}

TEST(GameplayScene, EveryShippedLevelStartsWholeAndOutOfDanger) {
    // A tablet has the largest bubbles, and so the least room.
    TestGame game = TestGame::Scene("Gameplay", {Screens::Tablet});
    // Counted from the files, so a level that is added is tested without a change here.
    const int levelCount = static_cast<int>(Assets::List("Levels", ".json").size());
    // With no levels found, the loop would pass without checking anything.
    ASSERT_GT(levelCount, 0);
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE(LevelAssetPath(level));
        ASSERT_TRUE(ReadLevel(level));
        game.PlayLevel(level);
        EXPECT_EQ(game.Referee().DangerIntensity(), 0);

        // The snapshot must come before the drop. A bubble that hangs from nothing is lost in
        // DropUnsupportedBubbles, and the boards then differ.
        const BoardRows board = game.Board();
        game.Grid().SetHiddenAnchorRows(0);
        game.Grid().DropUnsupportedBubbles();
        EXPECT_FALSE(board.empty());
        EXPECT_EQ(game.Board(), board);
    }
    EXPECT_EQ(game.Problems(), "");
}

TEST(GameplayScene, WhatFallsLandsOnTheClouds) {
    TestGame game = TestGame::Level({"R R - G", "B"});
    // Column 0 of the second row, the B that loses its hold when the row above it pops.
    const Ref<Bubble> falling = game.At({0, 1});
    game.Shoot("R", {2, 0});

    float lowest = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        // The reference turns false once the bubble is gone, so the position is read only while it
        // lasts. What remains in lowest is the last depth seen.
        if (falling) lowest = std::min(lowest, falling->GetNode().Position().y);
        return !falling;
    }));
    EXPECT_NEAR(lowest, ColliderOf("Ground").Max().y, game.Grid().bubbleSize);
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({"- - - G"}));
    // The shot and the two R pop for 10 points each, and the B that falls adds 20, which makes 50.
    EXPECT_EQ(game.Score(), 3 * 10 + 20);
}

// A big pop's word rises from the middle of the group, which may be at an edge of the board or right under the bar.
TEST(GameplayScene, ComboWordsStayWholeInsideThePlayfieldAsTheyRise) {
    // Each pops ten, which earns the longest words.
    struct Case {
        const char* where;
        BoardRows rows;
        Cell shot;
    };
    // Five in the upper row, four in the lower and the shot make the ten. The G is out of reach of
    // the group and keeps the board from being emptied.
    const Case cases[] = {
        {"left", {"R R R R R - - - - - G", "R R R R"}, {4, 1}},
        {"middle", {"G - - R R R R R - - G", "- - - R R R R"}, {7, 1}},
        {"right", {"G - - - - - R R R R R", "- - - - - R R R R"}, {9, 1}},
    };
    for (const Device& device : Screens::All) {
        for (const auto& [where, rows, shot] : cases) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", where, device.screen.x, device.screen.y));
            TestGame game = TestGame::Level(rows, {.launch = {device}});
            game.Settle();
            const float left = ColliderOf("LeftWall").Max().x;
            const float right = ColliderOf("RightWall").min.x;
            const Rect bar = Stage::FindNode("TopBar")->Get<UiRect>()->ScreenRect();
            const float barBottom = Camera::Main()->ScreenToWorld(bar.min).y;

            game.Shoot("R", shot);
            ASSERT_TRUE(game.RunUntil([] { return Stage::FindNode("ComboText") != nullptr; }));
            const Ref<WorldText> word = Stage::FindNode("ComboText")->Get<WorldText>();
            // Runs until the word's reference turns false, so each frame of its rise is checked up
            // to the last.
            for (int frame = 0; word; ++frame, game.Step()) {
                const Rect letters = word->Bounds();
                SCOPED_TRACE(fmt::format("'{}' in frame {}", word->Text(), frame));
                EXPECT_GE(letters.min.x, left - Tolerance);
                EXPECT_LE(letters.Max().x, right + Tolerance);
                EXPECT_LE(letters.Max().y, barBottom + Tolerance);
                // One failure is enough, as the word would otherwise report again in every later
                // frame. HasFailure stays true for the rest of the test.
                if (HasFailure()) break;
            }
        }
    }
}

TEST(GameplayScene, ThePowerupTrayLiesClearOfTheBannerAndTheLauncher) {
    // Where the swap button meets the tray, they may share a fraction of a pixel.
    constexpr float Touching = 0.5f;
    const auto screenRect = [](std::string_view node) { return Stage::FindNode(node)->Get<UiRect>()->ScreenRect(); };
    const auto houseAds = [](TestGame& self) { self.UseHouseAds(); };
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(device.screen.y);
        TestGame game = TestGame::Level({"R"}, {.launch = {.device = device, .prepare = houseAds}});
        // The banner's picture is not there at once, and the rectangles below need it.
        ASSERT_TRUE(game.RunUntil([] { return Stage::FindNode("HouseBannerPicture") != nullptr; }));
        const Rect tray = screenRect("PowerupTray");
        // The banner's area is the rectangle of the picture's parent, not that of the picture.
        EXPECT_GE(tray.min.y, Stage::FindNode("HouseBannerPicture")->Parent()->Get<UiRect>()->ScreenRect().Max().y);
        EXPECT_GE(screenRect("SwapButton").min.y, tray.Max().y - Touching);
        for (const Bubble* loaded : {game.Launcher().CurrentBubble(), game.Launcher().NextBubble()}) {
            // The bubbles are world sprites, so their lower edge is converted to pixels before it
            // is compared with the tray.
            EXPECT_GE(game.OnScreen(loaded->GetSpriteRenderer()->Bounds().min).y, tray.Max().y);
        }
    }
}

} // namespace
} // namespace Velloran::Fizzlark
