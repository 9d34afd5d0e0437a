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

/// What the notice must keep clear of, and what it should.
struct InTheWay {
    std::vector<Rect> always;
    std::vector<Rect> whereThereIsRoom;
};

bool SharesColumns(Rect notice, Rect area) {
    return area.min.x < notice.Max().x && notice.min.x < area.Max().x;
}

/// How far a notice with that foot reaches into the area, `gap` around it included.
float Overlap(float bottom, float height, Rect area, float gap) {
    return std::max(0.0f, std::min(bottom + height, area.Max().y + gap) - std::max(bottom, area.min.y - gap));
}

/// The foot of the notice at which it lies inside `room` and `gap` clear of all that it must keep clear of in its
/// columns, covering as little as it can of what it should keep clear of, and nearest to where it stands; none when
/// there is no such place.
std::optional<float> NearestClearPlace(Rect notice, Rect room, const InTheWay& taken, float gap) {
    constexpr float Rounding = 0.01f;
    const float height = notice.size.y;
    std::vector<float> places{notice.min.y, room.min.y, room.Max().y - height};
    const auto inColumns = [&](const std::vector<Rect>& areas) {
        std::vector<Rect> those;
        for (const Rect& area : areas) {
            if (!SharesColumns(notice, area)) continue;
            those.push_back(area);
            places.push_back(area.Max().y + gap);
            places.push_back(area.min.y - gap - height);
        }
        return those;
    };
    const std::vector<Rect> always = inColumns(taken.always);
    const std::vector<Rect> ifRoom = inColumns(taken.whereThereIsRoom);
    const auto isClear = [&](float bottom) {
        if (bottom < room.min.y - Rounding || bottom + height > room.Max().y + Rounding) return false;
        return std::ranges::none_of(always,
                                    [&](const Rect& area) { return Overlap(bottom, height, area, gap) > Rounding; });
    };
    const auto covered = [&](float bottom) {
        float sum = 0;
        for (const Rect& area : ifRoom) sum += Overlap(bottom, height, area, gap);
        return sum;
    };
    std::optional<float> best;
    for (const float place : places) {
        if (!isClear(place)) continue;
        const bool isBetter = !best || covered(place) < covered(*best) - Rounding ||
                              (covered(place) <= covered(*best) + Rounding &&
                               std::abs(place - notice.min.y) < std::abs(*best - notice.min.y));
        if (isBetter) best = place;
    }
    return best;
}

} // namespace

void NoticeSpot::OnLateUpdate() {
    if (GetNode().ChildCount() == 0 || !room) return;
    auto& rect = GetNode().GetOrAdd<UiRect>();
    if (!rest) rest = rect.AnchoredPosition();
    rect.SetAnchoredPosition(*rest);
    const Rect atHome = rect.ScreenRect();

    InTheWay taken;
    for (KeepClear* area : Stage::FindAll<KeepClear>()) {
        (area->whereThereIsRoom ? taken.whereThereIsRoom : taken.always).push_back(area->Extent());
    }
    const float scale = Canvas::ScaleFactor();
    const std::optional<float> place = NearestClearPlace(atHome, room->ScreenRect(), taken, gap * scale);
    if (place) rect.SetAnchoredPosition(*rest + Vec2{0, (*place - atHome.min.y) / scale});

    const bool givesWay = !place;
    const bool home = place && *place == atHome.min.y;
    if (atRest) atRest->SetEnabled(home && !givesWay);
    if (!atRest || !home || givesWay) GetNode().GetOrAdd<Group>().alpha = givesWay ? 0 : 1;
}

} // namespace Velloran::Fizzlark
