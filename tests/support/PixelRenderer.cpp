/*
 * Keeps a frame as a list of calls and copied vertices, and works out its pixels when Rasterize is
 * called. Clear starts a frame, Draw adds to it, and Rasterize replays the calls in order, with
 * Fill testing and shading each triangle's pixels. Calls refer to their textures by address, so a
 * write made after Draw still shows in the pixels.
 */
#include "support/PixelRenderer.h"

#include <array>

#include <stb/stb_image_write.h>

#include "engine/core/Screen.h"

namespace Velloran {
namespace {

// A power of two, so that snapped coordinates are exact in binary.
constexpr double SubPixels = 256;
/// Loud, so that a test notices when something is drawn from where nothing was written.
constexpr Rgba8 Unwritten{255, 0, 255, 255};

Color ToColor(Rgba8 pixel) {
    const auto unit = [](std::uint8_t channel) { return static_cast<float>(channel) * (1.0f / 255); };
    return {unit(pixel.r), unit(pixel.g), unit(pixel.b), unit(pixel.a)};
}

/// On the sub-pixel grid the sums below are exact, so two triangles never both take a pixel on their shared edge.
struct Point {
    double x;
    double y;
};

// For example, 10.3 becomes 2637 / 256 = 10.30078125.
Point Snapped(Vec2 position) {
    return {std::round(position.x * SubPixels) / SubPixels, std::round(position.y * SubPixels) / SubPixels};
}

/// Twice the triangle's area; negative when it runs clockwise.
double Winding(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Settles who draws a pixel centre that lies exactly on an edge. Two counter-clockwise neighbours
// run along their shared edge in opposite directions, and just one direction passes this test, so
// the pixel is neither drawn twice nor left out.
bool OwnsEdge(Point from, Point to) {
    return to.y < from.y || (to.y == from.y && to.x > from.x);
}

} // namespace

// A texture in memory that keeps its renderer's tallies up to date. The renderer must outlive it,
// as the destructor still writes there.
class PixelRenderer::Sheet : public DeviceTexture {
public:
    Sheet(PixelRenderer& renderer, Int2 size) : owner(renderer), pixels(size, Unwritten) {
        owner.texturePixels += size.x * size.y;
    }
    ~Sheet() override {
        owner.texturePixels -= pixels.Size().x * pixels.Size().y;
        // The frame that was noted down may have used this sheet.
        owner.calls.clear();
    }

    // Nothing is clipped, so the source must fit within the sheet at that corner.
    void Write(Int2 corner, const Bitmap& source) override {
        const Int2 size = source.Size();
        for (int y = 0; y < size.y; ++y) std::copy_n(&source.At(0, y), size.x, &pixels.At(corner.x, corner.y + y));
        owner.writtenPixels += size.x * size.y;
    }

    // Texel centres lie at halves. On a sheet 4 wide, a u of 0.5 gives 2.0, so low is 1 and t is
    // 0.5: an even mix of texels 1 and 2.
    Color Sample(Vec2 uv) const {
        const Vec2 at = uv * Vec2(pixels.Size());
        const Vec2 low{std::floor(at.x - 0.5f), std::floor(at.y - 0.5f)};
        const Vec2 t = at - 0.5f - low;
        const Int2 i = low;
        return Lerp(Lerp(Texel(i.x, i.y), Texel(i.x + 1, i.y), t.x),
                    Lerp(Texel(i.x, i.y + 1), Texel(i.x + 1, i.y + 1), t.x), t.y);
    }

private:
    // Beyond the border the nearest edge texel goes on, so sampling at the very rim stays in
    // range.
    Color Texel(int x, int y) const {
        return ToColor(pixels.At(std::clamp(x, 0, pixels.Size().x - 1), std::clamp(y, 0, pixels.Size().y - 1)));
    }

    PixelRenderer& owner;
    Bitmap pixels;
};

std::unique_ptr<DeviceTexture> PixelRenderer::CreateTexture(Int2 size) {
    return std::make_unique<Sheet>(*this, size);
}

void PixelRenderer::Clear(Rgba8 color) {
    // Taken here, so a later change of screen size leaves the noted frame as it was.
    frameSize = Screen::Size();
    clearColor = color;
    calls.clear();
    vertices.clear();
}

void PixelRenderer::Draw(const DeviceTexture& texture, std::span<const DeviceVertex> added, Blend blend) {
    calls.push_back({&texture, blend, added.size()});
    vertices.insert(vertices.end(), added.begin(), added.end());
}

Bitmap PixelRenderer::Rasterize() const {
    Bitmap frame(frameSize, clearColor);
    std::span<const DeviceVertex> rest = vertices;
    for (const Call& call : calls) {
        // Three vertices make a triangle, so a call's count must be a multiple of three.
        for (std::size_t i = 0; i < call.vertexCount; i += 3) Fill(frame, call, rest.subspan(i).first<3>());
        rest = rest.subspan(call.vertexCount);
    }
    return frame;
}

void PixelRenderer::Fill(Bitmap& frame, const Call& call, std::span<const DeviceVertex, 3> triangle) {
    std::array v{triangle[0], triangle[1], triangle[2]};
    std::array p{Snapped(v[0].position), Snapped(v[1].position), Snapped(v[2].position)};
    // Clockwise triangles are turned round, so that inside always means a positive share. Vertices
    // and snapped points must be swapped together.
    if (Winding(p[0], p[1], p[2]) < 0) {
        std::swap(v[1], v[2]);
        std::swap(p[1], p[2]);
    }
    const double area = Winding(p[0], p[1], p[2]);
    // Clips to the frame: 2.5 to 700 on a width of 640 gives 2 to 639. A triangle wholly outside
    // gets a range that ends before it starts, and the loops do not run.
    const auto pixelsAlong = [&p](double Point::*axis, int count) {
        const auto [low, high] = std::minmax({p[0].*axis, p[1].*axis, p[2].*axis});
        return std::pair(std::max(FloorToInt(low), 0), std::min(FloorToInt(high), count - 1));
    };
    const auto [left, right] = pixelsAlong(&Point::x, frame.Size().x);
    const auto [bottom, top] = pixelsAlong(&Point::y, frame.Size().y);

    const auto shade = [&](int x, int y) {
        Vec2 uv{0, 0};
        Color tint = Colors::Clear;
        for (std::size_t i = 0; i < 3; ++i) {
            const Point from = p[(i + 1) % 3];
            const Point to = p[(i + 2) % 3];
            // Measured at the pixel's centre, against the edge opposite corner i. In a triangle
            // without area the three shares add up to zero, so one of them fails the test below
            // and nothing is drawn.
            const double share = Winding(from, to, {x + 0.5, y + 0.5});
            if (share < 0 || (share == 0 && !OwnsEdge(from, to))) return;
            const auto weight = static_cast<float>(share / area);
            uv += v[i].uv * weight;
            tint = tint + ToColor(v[i].color) * weight;
        }
        // The cast holds for textures that came from CreateTexture.
        const Color source = static_cast<const Sheet*>(call.texture)->Sample(uv) * tint;
        // Any blend but Alpha replaces what was there.
        const float cover = call.blend == Blend::Alpha ? source.a : 1;
        frame.Set(x, y, Lerp(ToColor(frame.At(x, y)), source, cover).WithAlpha(1));
    };
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) shade(x, y);
    }
}

std::string EncodePng(const Bitmap& bitmap) {
    std::string png;
    // The encoder may hand over its output in pieces, so they are appended.
    const auto append = [](void* text, void* bytes, int count) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
    };
    // PNG rows run from the top down, while the bitmap's first row is the bottom one. This setting
    // is global to stb.
    stbi_flip_vertically_on_write(1);
    // The pixel's size doubles as the channel count, at one byte each; the final 0 means tightly
    // packed rows.
    stbi_write_png_to_func(append, &png, bitmap.Size().x, bitmap.Size().y, sizeof(Rgba8), bitmap.Data(), 0);
    return png;
}

} // namespace Velloran
