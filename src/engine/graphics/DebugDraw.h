#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace Velloran {

class DrawList;

/// Thin outlines in the world that last one frame. Only a build with FIZZLARK_DEBUG_DRAWING shows them.
class DebugDraw : public Service<DebugDraw> {
public:
    struct LineShape {
        Vec2 from;
        Vec2 to;
        Color color;
    };

    struct CircleShape {
        Vec2 center;
        float radius;
        Color color;
    };

    struct Shapes {
        std::vector<LineShape> lines;
        std::vector<CircleShape> circles;
    };

    static void Line(Vec2 from, Vec2 to, Color color) { Get().pending.lines.push_back({from, to, color}); }
    static void Circle(Vec2 center, float radius, Color color) {
        Get().pending.circles.push_back({center, radius, color});
    }

    /// What the last frame asked for, shown or not.
    static const Shapes& LastFrame() { return Get().lastFrame; }

    // ---- For the app

    void Flush(DrawList& list);

private:
    Shapes pending;
    Shapes lastFrame;
};

} // namespace Velloran
