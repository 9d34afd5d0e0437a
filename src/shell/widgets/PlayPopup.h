#pragma once

#include "engine/ui/Image.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

/// The popup before a level, with the stars already earned on it.
class PlayPopup : public Popup {
public:
    Color enabledColor;
    Color disabledColor;
    Ref<Image> leftStarImage;
    Ref<Image> middleStarImage;
    Ref<Image> rightStarImage;

    /// A count outside 0 to 3 changes nothing.
    void SetAchievedStars(int starsObtained);
};

} // namespace Velloran::Fizzlark
