#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/Renderer.h"

struct SDL_Renderer;

namespace Velloran::Platform {

/// Draws into the viewport of an SDL renderer, which it borrows. The viewport is taken to be the size of `Screen`.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* borrowed) : renderer(borrowed) {}

    std::unique_ptr<DeviceTexture> CreateTexture(Int2 size) override;
    void Clear(Rgba8 color) override;
    void Draw(const DeviceTexture& texture, std::span<const DeviceVertex> vertices, Blend blend) override;
    void Present() override;

private:
    SDL_Renderer* renderer;
    std::optional<bool> vSync;
    /// The positions of one draw call with y down, as SDL has it.
    std::vector<Vec2> flipped;
};

} // namespace Velloran::Platform
