#include "scenes/panels/SaveTroubleNotice.h"

#include "engine/ui/Canvas.h"
#include "rules/hud/DangerFade.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/panels/Notice.h"
#include "shell/widgets/NoticeSpot.h"

namespace Velloran::Fizzlark {
namespace {

/// Over the scenes, their popups, a level's pause panel and its offer of moves, and the tutorial's hints; under a
/// change of scene and the ads.
constexpr int NoticeSortingOrder = GameplayLayout::PauseSortingOrder + 100;
/// Room for the longest reason.
constexpr Vec2 NoticeSize{840, 170};
/// Over the danger line, which stays in sight.
constexpr float DangerLineGap = 16;

void BuildSaveTroubleNotice(Node& root) {
    NoticeTemplate().build(root);
    RectOf(root).Stretch();
}

} // namespace

Template SaveTroubleNoticeTemplate() {
    return {"SaveTroubleBand", BuildSaveTroubleNotice};
}

NoticeSpot& AddSaveTroubleSpot(Node& root, const NoticeRoom& room) {
    Node& canvas = AddCanvas(root, "SaveTroubleCanvas", NoticeSortingOrder);
    Node& safeArea = AddSafeArea(canvas);
    UiRect& free = RectOf(Box(safeArea, "NoticeRoom", {}));
    free.Stretch({0, room.foot}, {0, room.top});
    Node& node = Box(canvas, "SaveTroubleSpot", {.size = NoticeSize});
    auto& spot = node.Add<NoticeSpot>();
    spot.room = free;
    return spot;
}

void RestUnderTheTop(NoticeSpot& spot, float top) {
    Node& node = spot.GetNode();
    node.SetParent(spot.room->GetNode().Parent(), Keep::Local);
    UiRect& rect = RectOf(node);
    rect.SetAnchor(Anchor::Top);
    rect.SetAnchoredPosition({0, -top - NoticeSize.y / 2});
}

// The world spans the screen's height, so the canvas, not its safe area, shows where the danger line is.
void RestOverTheFootOfTheBoard(NoticeSpot& spot) {
    spot.atRest = spot.GetNode().Add<DangerFade>();
    UiRect& rect = RectOf(spot.GetNode());
    rect.SetAnchor({0.5f, GameplayLayout::ScreenShare(GameplayLayout::DangerLineY)});
    rect.SetAnchoredPosition({0, DangerLineGap + NoticeSize.y / 2});
}

} // namespace Velloran::Fizzlark
