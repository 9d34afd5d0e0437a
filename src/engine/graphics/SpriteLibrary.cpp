/*
 * Turns asset paths into shared sprites, reading just the PNG header and the baked settings when a
 * sprite is made. Entries hold sprites weakly, apart from small ones, so a picture that nobody
 * uses any more is made afresh on the next request.
 */
#include "engine/graphics/SpriteLibrary.h"

#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/graphics/Png.h"

namespace Velloran {
namespace {

/// The line baked beside a picture holds its pixels per unit, then its borders. Without a sound one the defaults stay.
void ReadSettings(std::string_view path, Sprite& sprite) {
    std::istringstream line(Assets::Read(path, ".sprite").value_or(""));
    // The numbers are written with a decimal point, whatever locale the program runs in.
    line.imbue(std::locale::classic());
    float pixelsPerUnit = 0;
    Border border;
    if (line >> pixelsPerUnit && pixelsPerUnit > 0) sprite.pixelsPerUnit = pixelsPerUnit;
    // The borders apply only if all four can be read; a failed first number leaves the stream
    // failed, so they are skipped too.
    if (line >> border.left >> border.bottom >> border.right >> border.top) sprite.border = border;
}

} // namespace

SpritePtr SpriteLibrary::Find(std::string_view path) {
    if (const auto known = entries.find(path); known != entries.end()) {
        // A damaged picture gives null at once and is not read or logged again. An expired one
        // falls through and refills its entry.
        if (SpritePtr sprite = known->second.sprite.lock(); sprite || known->second.damaged) return sprite;
    }
    const auto file = Assets::Locate(path, ".png");
    // Returns before an entry is made, so a missing picture is looked for again next time.
    if (!file) return nullptr;

    Entry& entry = entries[std::string(path)];
    const auto size = ReadPngSize(*file);
    if (!size) {
        entry.damaged = true;
        Log::Error("The picture '{}' is damaged", *file);
        return nullptr;
    }
    const auto sprite = std::make_shared<Sprite>(*MakeSprite(Texture::FromFile(*file, *size)));
    ReadSettings(path, *sprite);
    entry.sprite = sprite;
    if (sprite->texture->IsSmall()) entry.kept = sprite;
    return sprite;
}

bool SpriteLibrary::IsDamaged(std::string_view path) const {
    const auto known = entries.find(path);
    return known != entries.end() && known->second.damaged;
}

} // namespace Velloran
