#include "platform/SdlRenderer.h"

#include <array>
#include <cmath>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Velloran::Platform {
namespace {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

// SDL's software renderer finds the texel under each pixel through a 32-bit product: the texel coordinates of a
// triangle's third corner times its doubled area in quarter pixels. A background stretched over the screen overflows
// it, and the renderer reads from far outside the texture. So the corner nearest the texture's origin goes third, and a
// triangle that still overflows is cut into pieces; both keep half of the 32-bit range in hand.
constexpr double SoftwareProductLimit = 1 << 30;
constexpr double QuarterPixelsInPixel = 4;
/// Each cut makes four pieces of a triangle.
constexpr int MostCuts = 6;

double DoubledArea(std::span<const DeviceVertex, 3> triangle) {
    const Vec2 ab = triangle[1].position - triangle[0].position;
    const Vec2 ac = triangle[2].position - triangle[0].position;
    return std::abs(static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x);
}

/// How far the third corner is into the texture, in texels.
double ThirdReach(std::span<const DeviceVertex, 3> triangle, Int2 textureSize) {
    const Vec2 uv = triangle[2].uv;
    return std::max(static_cast<double>(uv.x) * textureSize.x, static_cast<double>(uv.y) * textureSize.y);
}

/// Turns the triangle, which keeps its winding, so that the corner nearest the texture's origin is third.
std::array<DeviceVertex, 3> NearestThird(std::span<const DeviceVertex, 3> triangle, Int2 textureSize) {
    std::array turned{triangle[0], triangle[1], triangle[2]};
    for (int turn = 0; turn < 2; ++turn) {
        const std::array next{triangle[(turn + 1) % 3], triangle[(turn + 2) % 3], triangle[turn % 3]};
        if (ThirdReach(next, textureSize) < ThirdReach(turned, textureSize)) turned = next;
    }
    return turned;
}

DeviceVertex Halfway(const DeviceVertex& a, const DeviceVertex& b) {
    const auto mean = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    return {.position = (a.position + b.position) / 2.0f,
            .uv = (a.uv + b.uv) / 2.0f,
            .color = {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b),
                      mean(a.color.a, b.color.a)}};
}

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

SdlRenderer::SdlRenderer(SDL_Renderer* borrowed) : renderer(borrowed) {
    SDL_RendererInfo info{};
    isSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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
    SDL_Texture* native = static_cast<const SdlTexture&>(texture).Native();
    SDL_SetTextureBlendMode(native, blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!isSoftware) {
        Submit(native, vertices);
        return;
    }

    Int2 size{0, 0};
    SDL_QueryTexture(native, nullptr, nullptr, &size.x, &size.y);
    // Not `product <= limit`, so that a triangle with a corner at infinity or NaN is left as it is.
    const auto overflows = [](std::span<const DeviceVertex, 3> triangle, double reach) {
        return DoubledArea(triangle) * QuarterPixelsInPixel * reach > SoftwareProductLimit;
    };

    // The software renderer takes two triangles in a row that share a side for a rectangle, and it can be wrong about
    // that for a turned triangle or the pieces of a cut one: so each of those goes alone. The order holds, as blending
    // depends on it.
    std::size_t unchanged = 0;
    for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        const auto triangle = vertices.subspan(i).first<3>();
        if (!overflows(triangle, ThirdReach(triangle, size))) continue;
        Submit(native, vertices.subspan(unchanged, i - unchanged));
        unchanged = i + 3;
        const auto turned = NearestThird(triangle, size);
        if (!overflows(turned, ThirdReach(turned, size))) {
            Submit(native, turned);
            continue;
        }

        // A cut joins the middles of the sides, which makes four triangles of the same shape. The number of cuts
        // depends on the size of the triangle and of its texture alone, so that two triangles that share a side, as
        // those of a rectangle do, are cut alike, and their pieces meet without a crack.
        const double side = std::max(size.x, size.y);
        int cuts = 0;
        for (double area = DoubledArea(triangle); area * QuarterPixelsInPixel * side > SoftwareProductLimit;
             area /= 4) {
            ++cuts;
        }
        // Only a triangle with a corner out near infinity needs more, and there is nothing of it to see.
        if (cuts > MostCuts) continue;
        pieces.assign(triangle.begin(), triangle.end());
        for (int cut = 0; cut < cuts; ++cut) {
            cutPieces.clear();
            for (std::size_t j = 0; j < pieces.size(); j += 3) {
                const DeviceVertex& a = pieces[j];
                const DeviceVertex& b = pieces[j + 1];
                const DeviceVertex& c = pieces[j + 2];
                const DeviceVertex ab = Halfway(a, b);
                const DeviceVertex bc = Halfway(b, c);
                const DeviceVertex ca = Halfway(c, a);
                cutPieces.insert(cutPieces.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
            }
            std::swap(pieces, cutPieces);
        }
        for (std::size_t j = 0; j < pieces.size(); j += 3) Submit(native, std::span(pieces).subspan(j, 3));
    }
    Submit(native, vertices.subspan(unchanged));
}

void SdlRenderer::Submit(SDL_Texture* native, std::span<const DeviceVertex> vertices) {
    if (vertices.empty()) return;
    const auto height = static_cast<float>(Screen::Height());
    flipped.clear();
    for (const DeviceVertex& vertex : vertices) flipped.emplace_back(vertex.position.x, height - vertex.position.y);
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
