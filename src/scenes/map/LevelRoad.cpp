#include "scenes/map/LevelRoad.h"

#include <fmt/core.h>

#include "engine/ui/ScrollView.h"
#include "rules/effects/PulseAndRotate.h"
#include "scenes/Widgets.h"
#include "shell/fitting/MapAutoFit.h"
#include "shell/menus/LevelNode.h"
#include "shell/menus/LevelSelectManager.h"

namespace Velloran::Fizzlark {
namespace {

// From the bottom up: the road's beginning, the lands, its end.
constexpr int Levels = LevelSelectManager::ShippedLevels;
constexpr int LevelsPerLand = 5;
constexpr int Lands = Levels / LevelsPerLand;
constexpr float MapWidth = 1080;
constexpr float LandHeight = 1200;
constexpr float EndHeight = 480;
constexpr float MapHeight = Lands * LandHeight + 2 * EndHeight;
/// The painted road swings this far to each side, once in every land.
constexpr float RoadSwing = 290;

/// From the middle of the map's lower edge. The stop after the last level is the road's end.
Vec2 StopOf(int level) {
    const float along = (static_cast<float>(level) - 0.5f) * LandHeight / LevelsPerLand;
    return {RoadSwing * std::sin(2 * Pi * along / LandHeight), EndHeight + along};
}

void AddTile(Node& scenery, std::string_view name, float bottom, float height) {
    // Each reaches under the next, so that no hairline opens between them at any scale.
    constexpr float Overlap = 2;
    Picture(scenery, std::string(name), fmt::format("Map/{}", name),
            {{0, bottom + (height + Overlap) / 2}, {MapWidth, height + Overlap}, Anchor::Bottom})
        .preserveAspect = false;
}

void AddScenery(Node& content) {
    Node& scenery = Cover(content, "Scenery");
    AddTile(scenery, "land_start", 0, EndHeight);
    for (int land = 0; land < Lands; ++land) {
        AddTile(scenery, fmt::format("land_{}", land + 1), EndHeight + static_cast<float>(land) * LandHeight,
                LandHeight);
    }
    AddTile(scenery, "land_end", MapHeight - EndHeight, EndHeight);
}

Node& AddStarSlots(Node& node) {
    Node& stars = Box(node, "Stars", {.at = {0, -84}});
    for (const float side : {-1.0f, 0.0f, 1.0f}) {
        Node& slot = Box(stars, "Slot", {.at = {58 * side, 16 * std::abs(side)}});
        slot.SetLocalRotation(16 * side);
        Picture(slot, "Star", "Icons/star_empty", {.size = {64, 64}});
    }
    return stars;
}

LevelNode& AddLevelNode(Node& parent, int level) {
    constexpr Vec2 Size{172, 172};
    Image& bubble =
        Picture(parent, fmt::format("Level {}", level), "Map/node_blue", {StopOf(level), Size, Anchor::Bottom});
    Node& node = MakeButton(bubble).GetNode();

    auto& stop = node.Add<LevelNode>();
    stop.bubbleImage = bubble;
    for (const char* color : {"green", "blue", "pink", "orange", "violet"}) {
        stop.bubbleSprites.push_back(Art(fmt::format("Map/node_{}", color)));
    }
    stop.hardLevelSprite = Art("Map/node_hard");
    stop.levelText = Text(node, "Number", "", Display(66), {.at = {0, 6}});
    stop.lockOverlay = Picture(node, "Lock", "Map/node_locked", {.size = Size}).GetNode();
    stop.starsParent = AddStarSlots(node);
    stop.starGreySprite = Art("Icons/star_empty");
    stop.starYellowSprite = Art("Icons/star");
    return stop;
}

/// Sunbeams under the stop, and the lark waiting beside it, on the side that has more room.
void MarkStop(Node& content, Vec2 stop) {
    Node& mark = Box(content, "NextLevelMark", {.at = stop, .anchor = Anchor::Bottom});
    Picture(mark, "Glow", "UI/glow", {.size = {460, 460}}).color = Palette::Sun;
    Picture(mark, "Rays", "UI/rays", {.size = {430, 430}}).GetNode().Add<PulseAndRotate>().rotationSpeed = -20;

    const float side = stop.x > 1 ? -1 : 1;
    Image& lark = Picture(mark, "Lark", "Brand/lark_happy", {{200 * side, 20}, {200, 200}});
    auto& breath = lark.GetNode().Add<PulseAndRotate>();
    breath.rotationSpeed = 0;
    breath.pulseSpeed = 4;
    breath.minScale = 0.96f;
    breath.maxScale = 1.04f;
}

ScrollView& AddScrollView(Node& canvas) {
    Node& view = Cover(canvas, "Map");
    // It only takes the drags: painted, it would cost as much as the lands that cover it.
    view.Add<Image>().color = Colors::Clear;
    auto& scroll = view.Add<ScrollView>();
    scroll.content = RectOf(Box(view, "Content", {.size = {MapWidth, MapHeight}}));
    return scroll;
}

} // namespace

Node& AddLevelRoad(Node& canvas, int nextLevel) {
    ScrollView& scroll = AddScrollView(canvas);
    Node& content = scroll.content->GetNode();
    AddScenery(content);

    const Vec2 stop = StopOf(std::clamp(nextLevel, 1, Levels + 1));
    MarkStop(content, stop);
    if (nextLevel > Levels) Picture(content, "Trophy", "Icons/trophy", {stop, {190, 190}, Anchor::Bottom});
    Node& nodes = Cover(content, "Levels");
    for (int level = 1; level <= Levels; ++level) {
        LevelSelectManager::DrawNode(AddLevelNode(nodes, level), level, nextLevel);
    }

    // Now, so that the first frame is already right, and again whenever the window changes shape.
    auto& fit = scroll.GetNode().Add<MapAutoFit>();
    const auto frame = [&fit, &scroll, stop] {
        fit.FitContentToViewport();
        scroll.CenterOn(stop - Vec2{0, MapHeight / 2});
    };
    frame();
    RectOf(scroll.GetNode()).SizeChanged.Bind(fit, frame);
    return nodes;
}

} // namespace Velloran::Fizzlark
