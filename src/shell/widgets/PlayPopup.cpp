/*
 * Colours the stars from the left: with a count of 2 the left and middle stars get `enabledColor`
 * and the right one `disabledColor`.
 */
#include "shell/widgets/PlayPopup.h"

namespace Velloran::Fizzlark {

void PlayPopup::SetAchievedStars(int starsObtained) {
    const auto stars = {leftStarImage, middleStarImage, rightStarImage};
    if (starsObtained < 0 || starsObtained > std::ssize(stars)) return;
    for (int index = 0; const Ref<Image>& star : stars) {
        star->color = index++ < starsObtained ? enabledColor : disabledColor;
    }
}

} // namespace Velloran::Fizzlark
