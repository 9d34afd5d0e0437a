#include "scenes/panels/SaveTroubleNotice.h"

#include "engine/core/Stage.h"
#include "engine/ui/Canvas.h"
#include "rules/hud/DangerFade.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/panels/Notice.h"
#include "shell/menus/SceneNames.h"

namespace Velloran::Fizzlark {
namespace {

/// Over the scenes and their popups; under the tutorial, a level's hints and pause panel, a change of scene and the
/// ads.
constexpr int NoticeSortingOrder = 400;
/// Room for the longest reason.
constexpr Vec2 NoticeSize{840, 170};
/// From the top of the safe area: below the main menu's row of counters.
constexpr float MenuNoticeTop = 216;
/// Below the map's button for free coins, which the notice would cover on a narrow screen.
constexpr float MapNoticeTop = 420;
/// Over the danger line, which stays in sight.
constexpr float DangerLineGap = 16;

void PlaceUnderTheTop(Node& band, float top) {
    UiRect& rect = RectOf(band);
    rect.SetAnchor(Anchor::Top);
    rect.SetSize(NoticeSize);
    rect.SetAnchoredPosition({0, -top - NoticeSize.y / 2});
}

// The world spans the screen's height, so the canvas, not its safe area, shows where the danger line is.
void PlaceOverTheFootOfTheBoard(Node& band) {
    band.Add<DangerFade>();
    UiRect& rect = RectOf(band);
    rect.SetAnchor({0.5f, GameplayLayout::ScreenShare(GameplayLayout::DangerLineY)});
    rect.SetSize(NoticeSize);
    rect.SetAnchoredPosition({0, DangerLineGap + NoticeSize.y / 2});
}

Node& AddBand(Node& parent) {
    Node& band = parent.Instantiate(NoticeTemplate());
    band.SetName("SaveTroubleBand");
    return band;
}

void BuildSaveTroubleNotice(Node& root) {
    root.Add<Canvas>().sortingOrder = NoticeSortingOrder;
    const std::string& scene = Stage::SceneName();
    if (scene == SceneNames::Gameplay) {
        PlaceOverTheFootOfTheBoard(AddBand(root));
    } else {
        PlaceUnderTheTop(AddBand(AddSafeArea(root)), scene == SceneNames::LevelSelect ? MapNoticeTop : MenuNoticeTop);
    }
}

} // namespace

Template SaveTroubleNoticeTemplate() {
    return {"SaveTroubleCanvas", BuildSaveTroubleNotice};
}

} // namespace Velloran::Fizzlark
