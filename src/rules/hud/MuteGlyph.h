#pragma once

#include "engine/ui/Image.h"

namespace Velloran::Fizzlark {

/// Keeps the mute button's picture true, whoever changed the sound. Like the button, it goes by the music.
class MuteGlyph : public Component {
public:
    Ref<Image> glyph;
    SpritePtr soundOn;
    SpritePtr soundOff;

private:
    void OnLateUpdate() override;
};

} // namespace Velloran::Fizzlark
