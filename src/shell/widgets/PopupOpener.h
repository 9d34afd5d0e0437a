#pragma once

#include "engine/ui/Canvas.h"

namespace Velloran::Fizzlark {

/// Lets a button open a popup on the canvas around it, unless that popup is open already.
class PopupOpener : public Component {
public:
    /// It is made at no size, and must grow by itself.
    Template popupPrefab;

    virtual void OpenPopup();

protected:
    /// Null outside any canvas.
    Canvas* HostCanvas();
    Node& CreatePopup(Canvas& host) const;

private:
    void OnStart() override { HostCanvas(); }

    Ref<Canvas> canvas;
};

/// Opens a `PlayPopup` with a fixed count of stars: a new one every time.
class PlayPopupOpener : public PopupOpener {
public:
    int starsObtained = 0;

    void OpenPopup() override;
};

} // namespace Velloran::Fizzlark
