#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

namespace Velloran {
class Image;
}

namespace Velloran::Fizzlark {

/// Switches the image on its node between two looks. The scene gives the image the enabled one.
class ImageSwapper : public Component {
protected:
    /// Changes sides, and tells whether the enabled look is now due.
    bool Swap() { return swapped = !swapped; }

    Ref<Image> image;

private:
    void OnCreate() override;

    bool swapped = true;
};

class ColorSwapper : public ImageSwapper {
public:
    Color enabledColor;
    Color disabledColor;

    void SwapColor();
};

class SpriteSwapper : public ImageSwapper {
public:
    SpritePtr enabledSprite;
    SpritePtr disabledSprite;

    void SwapSprite();
};

} // namespace Velloran::Fizzlark
