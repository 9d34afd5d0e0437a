#include "scenes/panels/SaveTroubleNotice.h"

#include "engine/ui/Canvas.h"
#include "scenes/Widgets.h"
#include "scenes/panels/Notice.h"

namespace Velloran::Fizzlark {
namespace {

/// Over the scenes and their popups; under the tutorial, a level's hints and pause panel, a change of scene and the
/// ads.
constexpr int NoticeSortingOrder = 400;
/// Below the tallest top bar, that of a level, and the main menu's row of counters.
constexpr float NoticeTop = 216;
/// Kept to the right, and narrow enough to leave the map's button for free coins in sight on the left.
constexpr Vec2 NoticeSize{840, 170};
constexpr float NoticeMargin = 24;

void BuildSaveTroubleNotice(Node& root) {
    root.Add<Canvas>().sortingOrder = NoticeSortingOrder;
    Node& band = AddSafeArea(root).Instantiate(NoticeTemplate());
    band.SetName("SaveTroubleBand");
    UiRect& rect = RectOf(band);
    rect.SetAnchor(Anchor::TopRight);
    rect.SetSize(NoticeSize);
    rect.SetAnchoredPosition({-NoticeMargin - NoticeSize.x / 2, -NoticeTop - NoticeSize.y / 2});
}

} // namespace

Template SaveTroubleNoticeTemplate() {
    return {"SaveTroubleCanvas", BuildSaveTroubleNotice};
}

} // namespace Velloran::Fizzlark
