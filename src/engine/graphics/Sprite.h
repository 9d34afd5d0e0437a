#pragma once

#include <memory>
#include <string_view>

#include "engine/graphics/Texture.h"

namespace Velloran {

/// The widths, in pixels, of the edges that a sliced image does not stretch.
struct Border {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool operator==(const Border&) const = default;
};

/// A piece of a texture with a size in the world.
struct Sprite {
    TexturePtr texture;
    /// In the texture's pixels.
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Border border;

    /// In local units, with the pivot at the origin.
    Rect Bounds() const {
        const Vec2 size = rect.size / pixelsPerUnit;
        return {-pivot * size, size};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// Of the whole texture.
SpritePtr MakeSprite(TexturePtr texture, float pixelsPerUnit = 100);

/// The picture at an asset path, such as "Sprites/Icons/coin"; asking again is cheap and gives the same sprite.
/// A missing one is logged and gives null.
SpritePtr LoadSprite(std::string_view path);
/// The same for a picture that may well not exist: only a damaged one is logged.
SpritePtr FindSprite(std::string_view path);

} // namespace Velloran
