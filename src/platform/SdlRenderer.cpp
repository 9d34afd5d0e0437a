#include "platform/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Velloran::Platform {
namespace {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

// SDL's software renderer finds the texel under each pixel through a 32-bit product: the texel coordinates of a
// triangle's third corner times its doubled area in quarter pixels. A background stretched over the screen overflows
// it, and the renderer reads from far outside the texture. So the corner nearest the texture's origin goes third, and
// where a triangle overflows even so, its draw call is cut into pieces; both keep half of the 32-bit range in hand.
constexpr double SoftwareProductLimit = 1 << 30;
constexpr double QuarterPixelsInPixel = 4;
/// A triangle with a side this many times longer than its pieces may be would be cut into tens of thousands, so it is
/// left out; nothing that the game draws comes near it.
constexpr double MostPiecesInASide = 64;

double DoubledArea(std::span<const DeviceVertex, 3> triangle) {
    const Vec2 ab = triangle[1].position - triangle[0].position;
    const Vec2 ac = triangle[2].position - triangle[0].position;
    return std::abs(static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x);
}

/// How far the corner is into the texture, in texels.
double Reach(const DeviceVertex& corner, Int2 textureSize) {
    return std::max(static_cast<double>(corner.uv.x) * textureSize.x, static_cast<double>(corner.uv.y) * textureSize.y);
}

bool Overflows(std::span<const DeviceVertex, 3> triangle, Int2 textureSize) {
    return DoubledArea(triangle) * QuarterPixelsInPixel * Reach(triangle[2], textureSize) > SoftwareProductLimit;
}

/// Turns the triangle, which keeps its winding, so that the corner nearest the texture's origin is third.
std::array<DeviceVertex, 3> NearestThird(std::span<const DeviceVertex, 3> triangle, Int2 textureSize) {
    std::array turned{triangle[0], triangle[1], triangle[2]};
    for (int turn = 0; turn < 2; ++turn) {
        const std::array next{triangle[(turn + 1) % 3], triangle[(turn + 2) % 3], triangle[turn % 3]};
        if (Reach(next[2], textureSize) < Reach(turned[2], textureSize)) turned = next;
    }
    return turned;
}

bool IsFinite(std::span<const DeviceVertex, 3> triangle) {
    return std::ranges::all_of(triangle, [](const DeviceVertex& corner) {
        return std::isfinite(corner.position.x) && std::isfinite(corner.position.y) && std::isfinite(corner.uv.x) &&
               std::isfinite(corner.uv.y);
    });
}

/// The same from either end, to the last bit, so that both triangles along a side find the same point.
DeviceVertex Halfway(const DeviceVertex& a, const DeviceVertex& b) {
    const auto mean = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    return {.position = (a.position + b.position) / 2.0f,
            .uv = (a.uv + b.uv) / 2.0f,
            .color = {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b),
                      mean(a.color.a, b.color.a)}};
}

/// Also the same from either end.
double SquaredLength(const DeviceVertex& a, const DeviceVertex& b) {
    const double x = static_cast<double>(b.position.x) - a.position.x;
    const double y = static_cast<double>(b.position.y) - a.position.y;
    return x * x + y * y;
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
    double farthestReach = 0;
    bool mustCut = false;
    for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        const auto triangle = vertices.subspan(i).first<3>();
        if (!IsFinite(triangle)) continue;
        for (const DeviceVertex& corner : triangle) farthestReach = std::max(farthestReach, Reach(corner, size));
        mustCut = mustCut || Overflows(NearestThird(triangle, size), size);
    }
    // Whether a triangle is cut depends on the lengths of its sides alone, so that a neighbour that would not overflow
    // is cut along the side that they share just as the one that would is. A call that needs no cut, as a background's,
    // keeps its triangles whole. A piece with no side longer than this has a doubled area of at most its square, and
    // no corner of it reaches farther into the texture than the corners of its draw call do.
    const double longestSide = std::sqrt(SoftwareProductLimit / (QuarterPixelsInPixel * std::max(farthestReach, 1.0)));

    // The software renderer takes two triangles in a row that share a side for a rectangle, and it can be wrong about
    // that for a turned triangle or the pieces of a cut one: so each of those goes alone. The order holds, as blending
    // depends on it.
    std::size_t unchanged = 0;
    for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        const auto triangle = vertices.subspan(i).first<3>();
        const bool finite = IsFinite(triangle);
        const double longest =
            std::max({SquaredLength(triangle[0], triangle[1]), SquaredLength(triangle[1], triangle[2]),
                      SquaredLength(triangle[2], triangle[0])});
        const bool cut = finite && mustCut && longest > longestSide * longestSide;
        if (finite && !cut && !Overflows(triangle, size)) continue;
        Submit(native, vertices.subspan(unchanged, i - unchanged));
        unchanged = i + 3;
        // What is not finite has nothing to show, and SDL would take it for whole numbers out of range.
        if (!finite) continue;
        if (!cut) {
            Submit(native, NearestThird(triangle, size));
        } else if (const double most = MostPiecesInASide * longestSide; longest <= most * most) {
            Cut(native, triangle, longestSide);
        }
    }
    Submit(native, vertices.subspan(unchanged));
}

// A piece is halved through the middle of its longest side, until no side is longer than `longestSide`. A side is
// thus halved if and only if it is longer than that, whichever triangle it belongs to, and always at its middle: two
// triangles that share a side, or two pieces, cut it at the same points, and their pieces meet along it without a
// pixel covered twice or left out, whatever their areas. Halving the longest side keeps the pieces from growing thin.
void SdlRenderer::Cut(SDL_Texture* native, std::span<const DeviceVertex, 3> triangle, double longestSide) {
    const double mostSquared = longestSide * longestSide;
    pieces.assign(triangle.begin(), triangle.end());
    while (!pieces.empty()) {
        const std::array piece{pieces[pieces.size() - 3], pieces[pieces.size() - 2], pieces[pieces.size() - 1]};
        pieces.resize(pieces.size() - 3);
        int longest = 0;
        double longestSquared = 0;
        for (int side = 0; side < 3; ++side) {
            const double squared = SquaredLength(piece[side], piece[(side + 1) % 3]);
            if (squared > longestSquared) std::tie(longest, longestSquared) = std::tuple(side, squared);
        }
        if (longestSquared <= mostSquared) {
            Submit(native, piece);
            continue;
        }
        // Both halves keep the winding.
        const DeviceVertex& a = piece[longest];
        const DeviceVertex& b = piece[(longest + 1) % 3];
        const DeviceVertex& c = piece[(longest + 2) % 3];
        const DeviceVertex middle = Halfway(a, b);
        // Where the steps between floats are wider than a piece may be, the middle falls on an end, and the side would
        // be halved for ever. That is far beyond the screen, and there is nothing of it to see.
        if (middle.position == a.position || middle.position == b.position) continue;
        pieces.insert(pieces.end(), {a, middle, c, middle, b, c});
    }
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
