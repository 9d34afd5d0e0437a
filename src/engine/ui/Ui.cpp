/*
 * Walks the node trees of the live root canvases, forwards to draw and backwards to find hits, so
 * that what is drawn last is hit first. Both walks start from Layers, which sorts the canvases
 * afresh at each call, and hand down by value what the ancestors impose: opacity, clip and look
 * for drawing, a masked-out flag for hits. At each node they go through its UiRect, which points
 * to the group, mask and graphics.
 */
#include "engine/ui/Ui.h"

#include "engine/core/Screen.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectMask.h"

namespace Velloran {
namespace {

bool IsOn(const Component* component) {
    return component && component->IsLive();
}

Rect Overlap(const Rect& a, const Rect& b) {
    const Vec2 min{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vec2 max{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    // Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to
    // 30 have min 20 and max 10, so the width is 0.
    return {min, {std::max(max.x - min.x, 0.0f), std::max(max.y - min.y, 0.0f)}};
}

Transform ScaleAbout(Vec2 center, float scale) {
    // Keeps `center` in place: with center 100 and scale 0.5 the offset is 50, so 100 stays at 100
    // and 120 goes to 110.
    return {{scale, 0}, {0, scale}, center * (1 - scale)};
}

} // namespace

/// What an element's ancestors do to its look.
struct Ui::Surroundings {
    float alpha = 1;
    std::optional<Rect> clip;
    /// From where the nodes are to where they are shown.
    Transform look;
};

void Ui::Enlist(Canvas& canvas) {
    canvases.emplace_back(canvas);
}

void Ui::FollowScreen() {
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    if (std::exchange(fittedScreen, Screen::Size()) == Screen::Size()) return;
    // By index, as a handler of the change may make a canvas.
    for (std::size_t i = 0, count = canvases.size(); i < count; ++i) {
        if (Canvas* canvas = canvases[i].Get()) canvas->GetRect().Layout();
    }
}

const std::vector<Canvas*>& Ui::Layers() {
    layers.clear();
    for (const Ref<Canvas>& canvas : canvases) {
        if (!IsOn(canvas.Get()) || !canvas->IsRoot()) continue;
        // A canvas goes in after those of equal order, so ties stay in the order in which they
        // enlisted.
        layers.insert(std::ranges::upper_bound(layers, canvas->sortingOrder, {}, &Canvas::sortingOrder), canvas.Get());
    }
    return layers;
}

void Ui::Draw(DrawList& list) {
    for (const Canvas* canvas : Layers()) DrawTree(list, canvas->GetNode(), {});
    list.SetClip(std::nullopt);
}

void Ui::DrawTree(DrawList& list, const Node& node, Surroundings around) {
    if (!node.IsActiveInTree()) return;
    if (const auto* rect = node.Get<UiRect>()) {
        if (IsOn(rect->group)) around.alpha *= Clamp01(rect->group->alpha);
        if (around.alpha == 0) return;
        // The centre is taken where the node really is, so this scaling has to apply before the
        // look of the ancestors, which stands on the left.
        if (rect->lookScale != 1) around.look = around.look * ScaleAbout(rect->ScreenRect().Center(), rect->lookScale);

        const Transform toScreen = around.look * node.WorldTransform();
        if (IsOn(rect->mask)) {
            const Rect bounds = toScreen.Bounds(rect->LocalRect());
            around.clip = around.clip ? Overlap(*around.clip, bounds) : bounds;
        }
        for (Graphic* graphic : rect->graphics) {
            const float alpha = Clamp01(graphic->color.a) * graphic->drawnAlpha * around.alpha;
            if (!graphic->IsLive() || alpha <= 0) continue;
            list.SetClip(graphic->maskable ? around.clip : std::nullopt);
            Guarded(*graphic, [&] { graphic->Draw(list, toScreen, graphic->color.WithAlpha(alpha)); });
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) DrawTree(list, node.Child(i), around);
}

template <class Found>
bool Ui::FindHits(Node& node, Vec2 point, bool maskedOut, const Found& found) {
    if (!node.IsActiveInTree()) return false;
    const auto* rect = node.Get<UiRect>();
    if (rect && IsOn(rect->group) && !rect->group->blocksHits) return false;
    // Only a flag, not a return: graphics that are not maskable can still be hit outside the mask.
    if (rect && IsOn(rect->mask) && !rect->ScreenRect().Contains(point)) maskedOut = true;

    for (int i = node.ChildCount() - 1; i >= 0; --i) {
        if (FindHits(node.Child(i), point, maskedOut, found)) return true;
    }
    const auto takesHit = [maskedOut](const Graphic* graphic) {
        return graphic->takesHits && graphic->IsLive() && !(maskedOut && graphic->maskable);
    };
    // `found` is asked last, once the node has passed every test; its false sends the search on to
    // what lies beneath, as HitsAt needs.
    return rect && std::ranges::any_of(rect->graphics, takesHit) && rect->ContainsScreenPoint(point) && found(node);
}

template <class Found>
void Ui::FindHits(Vec2 point, const Found& found) {
    const auto& bottomFirst = Layers();
    for (auto layer = bottomFirst.rbegin(); layer != bottomFirst.rend(); ++layer) {
        if (FindHits((*layer)->GetNode(), point, false, found)) return;
    }
}

std::vector<Node*> Ui::HitsAt(Vec2 point) {
    std::vector<Node*> hits;
    Get().FindHits(point, [&hits](Node& hit) {
        hits.push_back(&hit);
        return false;
    });
    return hits;
}

Node* Ui::TopHit(Vec2 point) {
    Node* top = nullptr;
    FindHits(point, [&top](Node& hit) {
        top = &hit;
        return true;
    });
    return top;
}

} // namespace Velloran
