#pragma once

#include <memory>
#include <span>

#include "engine/graphics/Bitmap.h"

namespace Velloran {

enum class Blend { Alpha, None };

/// Pixels held by a renderer, filtered bilinearly and clamped at the edges; v = 0 is the bitmap's row 0. It must not
/// outlive the renderer.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;

    virtual void Write(Int2 corner, const Bitmap& pixels) = 0;
};

struct DeviceVertex {
    /// In screen pixels, from the bottom left.
    Vec2 position;
    Vec2 uv;
    Rgba8 color;
};

/// The device that puts textured triangles on the screen.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Its pixels are undefined until written. Null, and logged, when the device refuses.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(Int2 size) = 0;

    /// Begins a frame.
    virtual void Clear(Rgba8 color) = 0;
    /// One draw call; three vertices to a triangle.
    virtual void Draw(const DeviceTexture& texture, std::span<const DeviceVertex> vertices, Blend blend) = 0;
    virtual void Present() = 0;
};

} // namespace Velloran
