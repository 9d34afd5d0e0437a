/*
 * The first swap gives the disabled look, as `swapped` starts true; without an image the side
 * still changes, but nothing is shown.
 */
#include "shell/widgets/Swappers.h"

#include "engine/ui/Image.h"

namespace Velloran::Fizzlark {

void ImageSwapper::OnCreate() {
    image = GetNode().Get<Image>();
}

void ColorSwapper::SwapColor() {
    const Color next = Swap() ? enabledColor : disabledColor;
    if (image) image->color = next;
}

void SpriteSwapper::SwapSprite() {
    const SpritePtr& next = Swap() ? enabledSprite : disabledSprite;
    if (image) image->sprite = next;
}

} // namespace Velloran::Fizzlark
