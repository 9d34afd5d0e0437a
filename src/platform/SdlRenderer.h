#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Velloran::Platform {

/// Draws into the viewport of an SDL renderer, which it borrows. The viewport is taken to be the size of `Screen`.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* borrowed);

    std::unique_ptr<DeviceTexture> CreateTexture(Int2 size) override;
    void Clear(Rgba8 color) override;
    void Draw(const DeviceTexture& texture, std::span<const DeviceVertex> vertices, Blend blend) override;
    void Present() override;

private:
    void Submit(SDL_Texture* native, std::span<const DeviceVertex> vertices);
    /// Draws the triangle as pieces whose sides are no longer than `longestSide`.
    void Cut(SDL_Texture* native, std::span<const DeviceVertex, 3> triangle, double longestSide);

    SDL_Renderer* renderer;
    bool isSoftware;
    std::optional<bool> vSync;
    /// The pieces of a triangle too large for SDL's software renderer that are still to be halved or drawn.
    std::vector<DeviceVertex> pieces;
    /// The positions of one draw call with y down, as SDL has it.
    std::vector<Vec2> flipped;
};

} // namespace Velloran::Platform
