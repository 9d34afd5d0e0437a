/*
 * Paints a frosted disc pixel by pixel and wraps it in a new sprite. PaintIceSprite picks the size
 * and calls FrostAt for each pixel, which combines a soft outer edge, a rim that thickens outward
 * and noise from FrostNoise into one colour and alpha.
 */
#include "board/grid/IceSprite.h"

#include "engine/core/Random.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int SmallestSize = 64;
constexpr int DefaultSize = 150;
constexpr float DefaultPixelsPerUnit = 350;

constexpr Color DeepIce{0.65f, 0.85f, 1};
constexpr Color PaleIce{0.9f, 0.96f, 1};
constexpr float EdgePixels = 2;
/// The share of the radius that stays clear of frost.
constexpr float ClearMiddle = 0.4f;
constexpr float SparkleThreshold = 0.55f;
constexpr float Opacity = 0.7f;

/// Broad patches with a finer grain over them.
float FrostNoise(Vec2 pixel) {
    const float patches = PerlinNoise(0.08f * pixel.x + 42, 0.08f * pixel.y + 17);
    const float grain = PerlinNoise(0.15f * pixel.x + 7, 0.15f * pixel.y + 31);
    return 0.6f * patches + 0.4f * grain;
}

Color FrostAt(Vec2 pixel, float center) {
    const float radius = center - 1;
    const float distance = Distance(pixel + 0.5f, {center, center});
    // Fades over the last 2 pixels inside the radius. At size 150 the radius is 74: distance 72 is
    // still full, 73 is half, and from 74 on the pixel is clear.
    const float edge = Clamp01((radius - distance) / EdgePixels);
    if (edge <= 0) return Colors::Clear;

    // Zero up to 0.4 of the radius, 0.5 at 0.65 and full from 0.9 outward. Squaring it below thins
    // the inner part further, so near the middle only sparkle shows.
    const float rim = Clamp01((distance / radius - ClearMiddle) * 2);
    const float noise = FrostNoise(pixel);
    const float sparkle = Clamp01(noise - SparkleThreshold) * 0.7f;
    const float thickness = Clamp01(0.75f * rim * rim + sparkle);
    return Lerp(DeepIce, PaleIce, Clamp01(0.6f * noise)).WithAlpha(Opacity * edge * thickness);
}

} // namespace

SpritePtr PaintIceSprite(const SpritePtr& bubble) {
    const int size =
        bubble ? std::max(RoundToInt(std::max(bubble->rect.size.x, bubble->rect.size.y)), SmallestSize) : DefaultSize;
    Bitmap pixels({size, size});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels.Set(x, y, FrostAt(Vec2(x, y), static_cast<float>(size) / 2));
    }
    // Sharing the bubble's pixels per unit makes the disc match its larger side in the world. A
    // bubble under 64 pixels gets a disc larger than itself.
    return MakeSprite(Texture::Create(std::move(pixels)), bubble ? bubble->pixelsPerUnit : DefaultPixelsPerUnit);
}

} // namespace Velloran::Fizzlark
