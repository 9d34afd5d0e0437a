#include "shell/widgets/NoticeSpot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/KeepClear.h"

namespace Velloran::Fizzlark {
namespace {

/// The foot of the notice, nearest to where it stands, at which it lies inside `room` and `gap` clear of all that is
/// `taken` in its columns; none when there is no such place.
std::optional<float> NearestClearPlace(Rect notice, Rect room, const std::vector<Rect>& taken, float gap) {
    const float height = notice.size.y;
    std::vector<Rect> inTheWay;
    std::vector<float> places{notice.min.y, room.min.y, room.Max().y - height};
    for (const Rect& area : taken) {
        if (area.Max().x <= notice.min.x || notice.Max().x <= area.min.x) continue;
        inTheWay.push_back(area);
        places.push_back(area.Max().y + gap);
        places.push_back(area.min.y - gap - height);
    }
    const auto isClear = [&](float bottom) {
        constexpr float Rounding = 0.01f;
        if (bottom < room.min.y - Rounding || bottom + height > room.Max().y + Rounding) return false;
        return std::ranges::none_of(inTheWay, [&](const Rect& area) {
            return bottom < area.Max().y + gap - Rounding && area.min.y - gap + Rounding < bottom + height;
        });
    };
    std::optional<float> nearest;
    for (const float place : places) {
        if (!isClear(place)) continue;
        if (!nearest || std::abs(place - notice.min.y) < std::abs(*nearest - notice.min.y)) nearest = place;
    }
    return nearest;
}

} // namespace

void NoticeSpot::OnLateUpdate() {
    if (GetNode().ChildCount() == 0 || !room) return;
    auto& rect = GetNode().GetOrAdd<UiRect>();
    if (!rest) rest = rect.AnchoredPosition();
    rect.SetAnchoredPosition(*rest);
    const Rect atHome = rect.ScreenRect();

    std::vector<Rect> cards;
    for (KeepClear* card : Stage::FindAll<KeepClear>()) cards.push_back(card->Extent());
    const float scale = Canvas::ScaleFactor();
    const std::optional<float> place = NearestClearPlace(atHome, room->ScreenRect(), cards, gap * scale);
    if (place) rect.SetAnchoredPosition(*rest + Vec2{0, (*place - atHome.min.y) / scale});

    const bool givesWay = !place;
    const bool home = place && *place == atHome.min.y;
    if (atRest) atRest->SetEnabled(home && !givesWay);
    if (!atRest || !home || givesWay) GetNode().GetOrAdd<Group>().alpha = givesWay ? 0 : 1;
}

} // namespace Velloran::Fizzlark
