#pragma once

#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "support/Near.h"
#include "support/TestApp.h"

namespace Velloran {

/// The vertices of the last frame.
inline std::span<const DeviceVertex> Drawn() {
    return Graphics::LastFrame().Vertices();
}

/// A canvas on a screen of the reference size, so that a unit is a pixel.
class UiFixture : public testing::Test {
protected:
    UiFixture() {
        app.settings.screenSize = Canvas::ReferenceSize;
        app.game.scenes = {{"Test", [](Node& root) { root.AddChild("Canvas").Add<Canvas>(); }}};
        app.Launch();
    }

    static Node& Root() { return *Stage::FindNode("Canvas"); }
    static UiRect& RectOf(const Node& element) { return *element.Get<UiRect>(); }

    /// A plain image; `area` is measured from the parent's bottom left.
    static Node& Box(Node& parent, std::string name, Rect area) {
        UiRect& rect = parent.AddChild(std::move(name)).Add<Image>().GetRect();
        rect.SetAnchor({0, 0});
        rect.SetSize(area.size);
        rect.SetAnchoredPosition(area.Center());
        return rect.GetNode();
    }

    TestApp app;
};

} // namespace Velloran
