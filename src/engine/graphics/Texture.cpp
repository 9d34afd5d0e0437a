/*
 * Holds a picture as pixels in memory or as the path of a PNG that is decoded on demand. Pixels
 * checks what was decoded against the promised size and remembers a failure, so a damaged file is
 * not tried again. ReadFile changes no members, which lets another thread fill `readAhead` for
 * Pixels to take later.
 */
#include "engine/graphics/Texture.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/graphics/BitmapFilters.h"
#include "engine/graphics/Png.h"

namespace Velloran {
namespace {

constexpr int MaxSmallSide = 1280;
constexpr int MaxSmallArea = 400 * 400;

} // namespace

TexturePtr Texture::Create(Bitmap pixels) {
    TexturePtr texture(new Texture);
    texture->size = pixels.Size();
    texture->madePixels = std::move(pixels);
    return texture;
}

TexturePtr Texture::FromFile(std::string file, Int2 size) {
    TexturePtr texture(new Texture);
    texture->size = size;
    texture->file = std::move(file);
    texture->damaged = std::make_shared<bool>(false);
    return texture;
}

const TexturePtr& Texture::White() {
    static const TexturePtr white = Create(Bitmap({1, 1}, Rgba8::From(Colors::White)));
    return white;
}

bool Texture::IsSmall() const {
    // 1280 by 125 is just small enough; 401 by 400 is not.
    return std::max(size.x, size.y) <= MaxSmallSide && size.x * size.y <= MaxSmallArea;
}

Texture& Texture::Reduced() {
    if (file.empty() || halvesFile || !IsSmall() || size.x % 2 != 0 || size.y % 2 != 0) return *this;
    if (!reduced) {
        reduced = FromFile(file, size / 2);
        reduced->halvesFile = true;
        // One flag for both, so damage found through either stops the other.
        reduced->damaged = damaged;
    }
    return *reduced;
}

std::optional<Bitmap> Texture::ReadFile() const {
    std::optional<Bitmap> pixels = ReadPng(file);
    if (pixels && halvesFile) pixels = Halved(*pixels);
    return pixels;
}

std::optional<Bitmap> Texture::Pixels() {
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    if (file.empty()) return madePixels;
    if (*damaged) return std::nullopt;

    // Taken once only. A read-ahead that failed still counts as the read, so the file is not
    // opened a second time.
    std::optional<Bitmap> pixels = std::exchange(isReadAhead, false) ? std::exchange(readAhead, {}) : ReadFile();
    if (pixels && pixels->Size() == size) return pixels;
    *damaged = true;
    Log::Error("The picture '{}' is damaged", file);
    return std::nullopt;
}

} // namespace Velloran
