/*
 * Builds sprites that cover a whole texture, and passes lookups by path on to the shared
 * SpriteLibrary.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/Log.h"
#include "engine/graphics/SpriteLibrary.h"

namespace Velloran {

SpritePtr MakeSprite(TexturePtr texture, float pixelsPerUnit) {
    const Rect whole{{0, 0}, Vec2(texture->Size())};
    return std::make_shared<Sprite>(
        Sprite{.texture = std::move(texture), .rect = whole, .pixelsPerUnit = pixelsPerUnit});
}

SpritePtr LoadSprite(std::string_view path) {
    SpritePtr sprite = FindSprite(path);
    // The library has already logged a damaged picture, so only one that is absent is reported
    // here.
    if (!sprite && !SpriteLibrary::Get().IsDamaged(path)) Log::Error("The picture '{}' is missing", path);
    return sprite;
}

SpritePtr FindSprite(std::string_view path) {
    return SpriteLibrary::Get().Find(path);
}

} // namespace Velloran
