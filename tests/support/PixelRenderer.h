#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Renderer.h"

namespace Velloran {

/// Draws as a graphics card would, with bilinear filtering and sub-pixel placement, which SDL's software renderer
/// lacks. A frame is only noted down until its pixels are asked for, so stepping stays quick.
class PixelRenderer : public Renderer {
public:
    struct Call {
        const DeviceTexture* texture;
        Blend blend;
        std::size_t vertexCount;
    };

    /// The last frame's.
    const std::vector<Call>& Calls() const { return calls; }
    Bitmap Rasterize() const;

    /// The pixels of all the textures that exist, and of all the writes so far.
    std::int64_t TexturePixels() const { return texturePixels; }
    std::int64_t WrittenPixels() const { return writtenPixels; }

    std::unique_ptr<DeviceTexture> CreateTexture(Int2 size) override;
    void Clear(Rgba8 color) override;
    void Draw(const DeviceTexture& texture, std::span<const DeviceVertex> added, Blend blend) override;
    void Present() override {}

private:
    class Sheet;

    static void Fill(Bitmap& frame, const Call& call, std::span<const DeviceVertex, 3> triangle);

    Int2 frameSize{0, 0};
    Rgba8 clearColor;
    std::vector<Call> calls;
    std::vector<DeviceVertex> vertices;
    std::int64_t texturePixels = 0;
    std::int64_t writtenPixels = 0;
};

/// The contents of a PNG file.
std::string EncodePng(const Bitmap& bitmap);

} // namespace Velloran
