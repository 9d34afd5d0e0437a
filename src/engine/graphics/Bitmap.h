/*
 * Stores an image as one row-by-row array of 8-bit pixels and converts floating-point colours into
 * them. Single-pixel access goes through Index, whose callers must keep x and y inside Size.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Velloran {

/// Eight bits a channel; alpha is not premultiplied.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Rgba8 From(const Color& color) {
        // Adding a half rounds to the nearest step instead of down: 0.5 becomes 127.5 + 0.5 = 128.
        const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    bool operator==(const Rgba8&) const = default;
};

/// Pixels in memory, row 0 at the bottom.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(Int2 pixelSize, Rgba8 fill = {})
        : size(pixelSize), pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), fill) {}

    Int2 Size() const { return size; }
    Rgba8& At(int x, int y) { return pixels[Index(x, y)]; }
    const Rgba8& At(int x, int y) const { return pixels[Index(x, y)]; }
    void Set(int x, int y, const Color& color) { At(x, y) = Rgba8::From(color); }

    Rgba8* Data() { return pixels.data(); }
    const Rgba8* Data() const { return pixels.data(); }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x);
    }

    // Must stay declared before `pixels`, whose initialiser reads it to work out the length.
    Int2 size{0, 0};
    std::vector<Rgba8> pixels;
};

} // namespace Velloran
