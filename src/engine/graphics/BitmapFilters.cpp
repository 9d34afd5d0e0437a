/*
 * Prepares bitmaps for filtered drawing: it fills in hidden colours, adds a border and shrinks.
 * BleedColors and Halved both average through PixelMean, which weights colour by alpha, so a fully
 * transparent pixel's colour cannot tint the result. BleedColors works in place; Extruded and
 * Halved return a new bitmap.
 */
#include "engine/graphics/BitmapFilters.h"

namespace Velloran {
namespace {

/// Averages pixels, each counting for as much as it shows.
class PixelMean {
public:
    void Add(Rgba8 pixel) {
        r += pixel.r * pixel.a;
        g += pixel.g * pixel.a;
        b += pixel.b * pixel.a;
        weight += pixel.a;
    }

    Rgba8 WithAlpha(int alpha) const {
        // With nothing visible added there is no colour to give, and dividing by the weight would
        // be a division by zero.
        if (weight == 0) return {};
        return {Divided(r), Divided(g), Divided(b), static_cast<std::uint8_t>(alpha)};
    }

    int TotalAlpha() const { return weight; }

private:
    std::uint8_t Divided(int sum) const { return static_cast<std::uint8_t>((sum + weight / 2) / weight); }

    int r = 0;
    int g = 0;
    int b = 0;
    int weight = 0;
};

} // namespace

// A bitmap without pixels counts as opaque.
bool IsOpaque(const Bitmap& bitmap) {
    const Rgba8* pixels = bitmap.Data();
    return std::all_of(pixels, pixels + bitmap.Size().x * bitmap.Size().y, [](Rgba8 pixel) { return pixel.a == 255; });
}

void BleedColors(Bitmap& bitmap) {
    const Int2 last = bitmap.Size() - 1;
    for (int y = 0; y <= last.y; ++y) {
        Rgba8* row = &bitmap.At(0, y);
        const Rgba8* below = &bitmap.At(0, std::max(y - 1, 0));
        const Rgba8* above = &bitmap.At(0, std::min(y + 1, last.y));
        for (int x = 0; x <= last.x; ++x) {
            // Filled pixels keep alpha 0, so they weigh nothing when later pixels look at them,
            // and the colour spreads by one pixel only.
            if (row[x].a != 0) continue;
            PixelMean mean;
            for (int column = std::max(x - 1, 0); column <= std::min(x + 1, last.x); ++column) {
                if ((below[column].a | row[column].a | above[column].a) == 0) continue;
                mean.Add(below[column]);
                mean.Add(row[column]);
                mean.Add(above[column]);
            }
            row[x] = mean.WithAlpha(0);
        }
    }
}

Bitmap Extruded(const Bitmap& bitmap) {
    const Int2 size = bitmap.Size();
    Bitmap extruded(size + 2);
    for (int y = 0; y < size.y + 2; ++y) {
        // Needs at least one pixel each way. For a height of 4, rows 0 to 5 copy source rows 0, 0,
        // 1, 2, 3, 3.
        const Rgba8* from = &bitmap.At(0, std::clamp(y - 1, 0, size.y - 1));
        Rgba8* to = &extruded.At(0, y);
        to[0] = from[0];
        std::copy_n(from, size.x, to + 1);
        to[size.x + 1] = from[size.x - 1];
    }
    return extruded;
}

Bitmap Halved(const Bitmap& bitmap) {
    const Int2 size = bitmap.Size() / 2;
    Bitmap halved(size);
    for (int y = 0; y < size.y; ++y) {
        const Rgba8* lower = &bitmap.At(0, 2 * y);
        const Rgba8* upper = &bitmap.At(0, 2 * y + 1);
        for (int x = 0; x < size.x; ++x) {
            PixelMean mean;
            for (const Rgba8 pixel : {lower[2 * x], lower[2 * x + 1], upper[2 * x], upper[2 * x + 1]}) mean.Add(pixel);
            // Alpha is a plain mean of all four: one opaque pixel beside three clear ones keeps
            // its full colour at alpha (255 + 2) / 4 = 64.
            halved.At(x, y) = mean.WithAlpha((mean.TotalAlpha() + 2) / 4);
        }
    }
    return halved;
}

} // namespace Velloran
