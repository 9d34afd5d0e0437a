#pragma once

#include <string_view>

#include "engine/core/Node.h"

namespace Velloran {
class Canvas;
class Image;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// Makes a panel a popup: it gets a dimming background that catches taps, and goes away a moment after `Close`.
class Popup : public Component {
public:
    /// The background's node, a sibling just behind the popup's.
    static constexpr std::string_view BackgroundName = "PopupBackground";
    static constexpr Color Dimming = Color::Hex(0x0A0A0A, 0.6f);

    Color backgroundColor = Dimming;
    bool closeOnBackgroundClick = true;
    /// When false the popup is only hidden, to be shown again. When true, deactivating it destroys it too.
    bool destroyOnClose = true;
    bool useBackground = true;

    /// Adds the background now rather than a frame after activation, and brings back a popup that is still closing.
    void Open();
    void Close();

private:
    void OnEnable() override { Run(OpenNextFrame()); }
    void OnDisable() override;

    Routine OpenNextFrame();
    Routine DestroyPopup();
    void AddBackground();
    void RemoveBackground();
    void OnBackgroundClicked();
    /// While its animator plays "Open", or its `PopupAnimator` grows it.
    bool IsOpening() const;
    /// Plays `next` if the animator is in the state `current`.
    void SwitchAnimation(std::string_view current, std::string_view next);

    Ref<Image> background;
    RoutineHandle removal;
};

/// Where a scene's popups go: the canvas called "Canvas", or else any. Null in a scene that has none.
Canvas* FindMainCanvas();

/// Closes the popup on that node or around it; where there is none, hides the node.
void ClosePanel(Node& panel);

} // namespace Velloran::Fizzlark
