#include "scenes/panels/SaveTroubleNotice.h"

#include "engine/ui/Canvas.h"
#include "scenes/Widgets.h"

namespace Velloran::Fizzlark {
namespace {

/// Over the scenes and their popups; under the tutorial, a level's hints and pause panel, a change of scene and the
/// ads.
constexpr int NoticeSortingOrder = 400;
/// The look of the notice that an ad which cannot be shown brings up.
constexpr Color NoticeBacking{0, 0, 0, 0.9f};
/// Below the tallest top bar, that of a level, and the main menu's row of counters.
constexpr float NoticeTop = 216;
/// Kept to the right, and narrow enough to leave the map's button for free coins in sight on the left.
constexpr Vec2 NoticeSize{840, 170};
constexpr float NoticeMargin = 24;

void BuildSaveTroubleNotice(Node& root) {
    root.Add<Canvas>().sortingOrder = NoticeSortingOrder;
    auto& band = Box(AddSafeArea(root), "SaveTroubleBand",
                     {{-NoticeMargin - NoticeSize.x / 2, -NoticeTop - NoticeSize.y / 2}, NoticeSize, Anchor::TopRight})
                     .Add<Image>();
    band.color = NoticeBacking;
    // It stays up while the player goes on, and must not lock a button under it.
    band.takesHits = false;
    Cover(band.GetNode(), "Text").Add<Label>("", TextStyle{.size = ReadingSize, .shrinkToFit = true});
}

} // namespace

Template SaveTroubleNoticeTemplate() {
    return {"SaveTroubleCanvas", BuildSaveTroubleNotice};
}

} // namespace Velloran::Fizzlark
