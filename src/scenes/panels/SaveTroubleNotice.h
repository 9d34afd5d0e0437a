#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

class NoticeSpot;

/// The dark band that says why progress cannot be saved. It covers the place that the scene gives it.
Template SaveTroubleNoticeTemplate();

/// What a scene keeps free of the notice at the top and the foot of its safe area, for bars drawn over the panels.
struct NoticeRoom {
    float top = 0;
    float foot = 0;
};

/// Where the scene shows the notice that progress can't be saved, on a canvas of its own over every panel. The scene
/// then gives it its place at rest, with one of the two below; when a panel opens over that place, the notice moves
/// within the room to keep clear of it.
NoticeSpot& AddSaveTroubleSpot(Node& root, const NoticeRoom& room);
/// Centred, `top` below the top of the safe area.
void RestUnderTheTop(NoticeSpot& spot, float top);
/// Centred over the foot of a level's board, which the levels leave free, and just above the danger line, which stays
/// in sight. There it gives way when the board comes down to it.
void RestOverTheFootOfTheBoard(NoticeSpot& spot);

} // namespace Velloran::Fizzlark
