#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "scenes/Widgets.h"
#include "support/Ink.h"
#include "support/Lookups.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// In pixels.
constexpr float PixelTolerance = 2;
constexpr double OpeningSeconds = 0.5;

Label* LabelIn(Node& row, std::string_view name) {
    for (Label* label : row.GetAllInTree<Label>()) {
        if (label->GetNode().Name() == name) return label;
    }
    return nullptr;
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

} // namespace
} // namespace Velloran::Fizzlark
