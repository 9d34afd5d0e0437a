#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran {

class DrawList;

/// Something that the camera sees while the component is live. The world is drawn by sorting layer, then by order,
/// then the deeper node first, then in the order the components were added.
class WorldRenderer : public Component {
public:
    const std::string& SortingLayer() const { return layerName; }
    /// A name that the game does not have is logged and changes nothing.
    void SetSortingLayer(std::string_view name);
    int SortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }

protected:
    /// Must leave the scene as it is.
    virtual void Draw(DrawList& list, const Transform& worldToScreen) = 0;

private:
    friend class Graphics;

    void OnAttach() final;

    std::string layerName = "Default";
    int layerIndex = 0;
    int order = 0;
};

} // namespace Velloran
