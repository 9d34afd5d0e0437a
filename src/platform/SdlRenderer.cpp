#include "platform/SdlRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Velloran::Platform {
namespace {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

class SdlTexture : public DeviceTexture {
public:
    explicit SdlTexture(SDL_Texture* owned) : texture(owned, SDL_DestroyTexture) {}

    SDL_Texture* Native() const { return texture.get(); }

    void Write(Int2 corner, const Bitmap& pixels) override {
        const SDL_Rect area{corner.x, corner.y, pixels.Size().x, pixels.Size().y};
        SDL_UpdateTexture(Native(), &area, pixels.Data(), area.w * static_cast<int>(sizeof(Rgba8)));
    }

private:
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture;
};

} // namespace

std::unique_ptr<DeviceTexture> SdlRenderer::CreateTexture(Int2 size) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!texture) {
        Log::Error("Could not make a {}x{} texture: {}", size.x, size.y, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(texture);
}

void SdlRenderer::Clear(Rgba8 color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::Draw(const DeviceTexture& texture, std::span<const DeviceVertex> vertices, Blend blend) {
    if (vertices.empty()) return;
    const auto height = static_cast<float>(Screen::Height());
    flipped.clear();
    for (const DeviceVertex& vertex : vertices) flipped.emplace_back(vertex.position.x, height - vertex.position.y);

    SDL_Texture* native = static_cast<const SdlTexture&>(texture).Native();
    SDL_SetTextureBlendMode(native, blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometryRaw(renderer, native, &flipped[0].x, sizeof(Vec2),
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), sizeof(DeviceVertex),
                          &vertices[0].uv.x, sizeof(DeviceVertex), static_cast<int>(vertices.size()), nullptr, 0, 0);
}

void SdlRenderer::Present() {
    if (vSync != Screen::VSync()) {
        vSync = Screen::VSync();
        SDL_RenderSetVSync(renderer, *vSync ? 1 : 0);
    }
    SDL_RenderPresent(renderer);
}

} // namespace Velloran::Platform
