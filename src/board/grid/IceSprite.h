#pragma once

#include "engine/graphics/Sprite.h"

namespace Velloran::Fizzlark {

/// A pale blue disc, clear in the middle and frosted toward the rim, that covers `bubble`, which may be null.
SpritePtr PaintIceSprite(const SpritePtr& bubble);

} // namespace Velloran::Fizzlark
