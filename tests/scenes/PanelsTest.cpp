#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "scenes/Widgets.h"
#include "shell/tutorial/Hints.h"
#include "shell/tutorial/TutorialSequenceManager.h"
#include "support/Ink.h"
#include "support/Lookups.h"
#include "support/OnScreen.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// In pixels.
constexpr float PixelTolerance = 2;
constexpr double OpeningSeconds = 0.5;

Label* LabelIn(Node& row, std::string_view name) {
    Node* node = row.FindDescendant(name);
    return node ? node->Get<Label>() : nullptr;
}

/// As much room above as below, for what the row says of itself and for its button.
void ExpectCentred(Node& row) {
    SCOPED_TRACE(row.Name());
    const Rect well = RectOf(row).ScreenRect();
    const Rect title = LinesOnScreen(*Ref(LabelIn(row, "Title")));
    const Rect detail = LinesOnScreen(*Ref(LabelIn(row, "Detail")));
    EXPECT_NEAR(well.Max().y - title.Max().y, detail.min.y - well.min.y, PixelTolerance) << "the title and its detail";
    // The button, and the count of ads under it.
    const Rect button = RectOf(*row.FindChild("Buy")).ScreenRect();
    Label* progress = LabelIn(row, "Progress");
    const float foot = progress ? LinesOnScreen(*progress).min.y : button.min.y;
    EXPECT_NEAR(well.Max().y - button.Max().y, foot - well.min.y, PixelTolerance) << "the button";
}

TEST(Panels, EveryShopRowHasItsContentInTheMiddle) {
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(device.screen.y);
        TestGame game = TestGame::Scene("LevelSelect", {.device = device});
        for (const auto& [opener, rows] :
             {std::pair<std::string_view, std::vector<std::string_view>>{"CoinsBar", {"Basic", "Mega", "Hyper"}},
              {"LifeBar", {"OneLife", "Refill", "Unlimited"}},
              {"Shop Button", {"Pin", "Bomb", "Fireball", "ColorBall", "Unlimited"}}}) {
            game.Click(opener);
            game.Run(OpeningSeconds);
            for (const std::string_view row : rows) ExpectCentred(Named(row));
            game.Click("Close Button");
            game.Run(OpeningSeconds);
        }
        EXPECT_EQ(game.Problems(), "");
    }
}

// ---- The profile

/// The card's own paper.
bool IsCream(Rgba8 pixel) {
    return pixel.r > 235 && pixel.g > 215 && pixel.b > 180 && pixel.r >= pixel.g && pixel.g >= pixel.b;
}

/// From the edge of a picture outwards, in steps of `step`: how many pixels of paper there are before the card's edge.
int PaperBeside(const Bitmap& picture, const Rect& area, Int2 step) {
    const Vec2 edge = area.Center() + Vec2(step) * area.size / 2.0f;
    Int2 at{FloorToInt(edge.x), FloorToInt(edge.y)};
    const auto inside = [&picture](Int2 point) {
        return point.x >= 0 && point.y >= 0 && point.x < picture.Size().x && point.y < picture.Size().y;
    };
    // Past the picture's smoothed rim.
    while (inside(at) && !IsCream(picture.At(at.x, at.y))) at += step;
    int paper = 0;
    for (; inside(at) && IsCream(picture.At(at.x, at.y)); at += step) ++paper;
    return paper;
}

// As the player sees it: the card's rim is thicker at the foot than at the sides.
TEST(Panels, TheAvatarsKeepAsFarFromTheFootOfTheProfileAsFromItsSides) {
    constexpr int Columns = 4;
    constexpr int Avatars = 8;
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(device.screen.y);
        TestGame game = TestGame::Scene("MainMenu", {.device = device, .render = true});
        game.Click("Profile Button");
        game.Run(OpeningSeconds);
        const Bitmap picture = game.Screenshot();
        const auto avatar = [](int index) { return Named<UiRect>(fmt::format("Avatar {}", index)).ScreenRect(); };

        int sides = std::numeric_limits<int>::max();
        for (int row = 0; row < Avatars / Columns; ++row) {
            sides = std::min(sides, PaperBeside(picture, avatar(row * Columns), {-1, 0}));
            sides = std::min(sides, PaperBeside(picture, avatar(row * Columns + Columns - 1), {1, 0}));
        }
        for (int index = Avatars - Columns; index < Avatars; ++index) {
            EXPECT_GE(PaperBeside(picture, avatar(index), {0, -1}), sides - PixelTolerance) << "under avatar " << index;
        }
        EXPECT_GE(sides, 20);
    }
}

// The map's tutorial opens each shop and points up at the bar that opened it. The drops hang under the coins, and the
// pointer must not stand on them as it points at the coins.
TEST(Panels, TheMapsShopHintsPointAtTheirBarAndStandOnNothingElse) {
    // What the pointer grows to as it throbs.
    constexpr float Throb = 1.1f;
    struct Case {
        std::string_view hint;
        const char* bar;
        /// What it must point at.
        const char* target;
    };
    const Case cases[]{
        {Hints::Lives, "LifeBar", "LifeBar/Capsule"},
        {Hints::Coins, "CoinsBar", "CoinsBar/Capsule/Icon"},
    };
    for (const Device& device : Screens::All) {
        TestGame game = TestGame::Scene("LevelSelect", {.device = device});
        for (const Case& shown : cases) {
            SCOPED_TRACE(fmt::format("{} on {}x{}", shown.bar, device.screen.x, device.screen.y));
            game.Click(shown.bar);
            TutorialSequenceManager::Instance()->ShowTutorial(shown.hint);
            game.Run(OpeningSeconds);
            const Rect pointer = RectOf(Named("Pointer")).ScreenRect();
            const Rect target = RectOf(*Named("TopBar").FindChild(shown.target)).ScreenRect();
            const float tip = pointer.Center().x;
            EXPECT_TRUE(target.min.x <= tip && tip <= target.Max().x) << "points at x " << tip;
            const Rect reach{pointer.Center() - Throb * pointer.size / 2.0f, Throb * pointer.size};
            for (const char* other : {"DropsBar", "DropsTab"}) {
                EXPECT_FALSE(Overlap(reach, RectOf(Named(other)).ScreenRect())) << "stands on " << other;
            }
            game.Click("Skip Button");
            game.Click("Close Button");
            game.Run(OpeningSeconds);
        }
    }
}

} // namespace
} // namespace Velloran::Fizzlark
