#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "platform/SdlRenderer.h"
#include "support/TestApp.h"

namespace Velloran::Platform {
namespace {

/// Where `SoftwareScreen::Draw` finds white.
const Vec2 WhiteUv{2042.0f / 2048, 2042.0f / 2048};

/// SDL's software renderer, drawing into a bitmap whose rows run from the top, as SDL's do.
class SoftwareScreen {
public:
    explicit SoftwareScreen(Int2 size)
        : topDown(size),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(topDown.Data(), size.x, size.y, 32, size.x * 4,
                                                     SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface),
          native(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer),
          renderer(native.get()) {}

    /// From the top left.
    Rgba8 At(int x, int y) const { return topDown.At(x, y); }

    /// Draws one frame of a scene whose camera shows the screen's pixels as world units, its origin in the middle.
    void Show(Builder scene) {
        TestApp app;
        app.settings.screenSize = topDown.Size();
        app.devices.renderer = &renderer;
        app.game.scenes = {{"Test", [&](Node& root) {
                                auto& camera = root.AddChild("Camera").Add<Camera>();
                                camera.halfHeight = static_cast<float>(topDown.Size().y) / 2;
                                camera.clearColor = Color::Hex(0x0000FF);
                                scene(root);
                            }}};
        app.Launch();
        app.Step();
    }

    /// Draws the triangles straight through the renderer onto black, from a texture as large as the atlas that is clear
    /// but for a white spot at `WhiteUv`, as far from texel 0 as the atlas reaches.
    void Draw(std::span<const DeviceVertex> vertices) {
        constexpr Int2 AtlasSize{2048, 2048};
        const Screen screen(topDown.Size(), {});
        const auto texture = renderer.CreateTexture(AtlasSize);
        texture->Write({0, 0}, Bitmap(AtlasSize));
        texture->Write(Int2(WhiteUv * Vec2(AtlasSize)) - 2, Bitmap({4, 4}, {255, 255, 255, 255}));
        renderer.Clear({0, 0, 0, 255});
        renderer.Draw(*texture, vertices, Blend::Alpha);
        renderer.Present();
    }

private:
    Bitmap topDown;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> native;
    SdlRenderer renderer;
};

void AddPicture(Node& root, Bitmap picture, Vec2 at, float pixelsPerUnit) {
    Node& node = root.AddChild("Picture");
    node.SetPosition(at);
    node.Add<SpriteRenderer>().sprite = MakeSprite(Texture::Create(picture), pixelsPerUnit);
}

TEST(SdlRenderer, DrawsUprightAndBlendsInTheRightColours) {
    constexpr int Side = 16;
    SoftwareScreen screen({Side, Side});
    screen.Show([](Node& root) {
        // Red below and clear above, in the upper half of the screen.
        Bitmap picture({8, 8}, {0, 255, 0, 0});
        std::fill_n(picture.Data(), 8 * 4, Rgba8{255, 0, 0, 255});
        AddPicture(root, picture, {0, 4}, 1);
    });

    EXPECT_EQ(screen.At(8, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(screen.At(8, 6), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(screen.At(8, 10), (Rgba8{0, 0, 255, 255}));
}

// A background is a large picture on a sheet of its own, stretched over the whole screen: large triangles on a large
// texture, which SDL's software renderer once read from far outside the picture.
TEST(SdlRenderer, StretchesALargePictureOverTheScreen) {
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    for (const Int2 pictureSize : {Int2{720, 1280}, Int2{2048, 2048}}) {
        SCOPED_TRACE(pictureSize.x);
        constexpr Int2 ScreenSize{540, 960};
        SoftwareScreen screen(ScreenSize);
        screen.Show([&](Node& root) {
            // Bitmaps count rows from the bottom.
            Bitmap picture(pictureSize);
            for (int y = 0; y < pictureSize.y; ++y) {
                for (int x = 0; x < pictureSize.x; ++x) {
                    const bool right = 2 * x >= pictureSize.x, top = 2 * y >= pictureSize.y;
                    picture.At(x, y) = top ? (right ? white : blue) : (right ? green : red);
                }
            }
            AddPicture(root, picture, {0, 0}, static_cast<float>(pictureSize.y) / ScreenSize.y);
        });

        // The square one overhangs the sides of the screen; both keep their middle in its middle, give or take the
        // texel that the software renderer's rounding costs.
        for (const auto& [x, y, colour] : {std::tuple{135, 240, blue},
                                           {405, 240, white},
                                           {135, 720, red},
                                           {405, 720, green},
                                           {267, 477, blue},
                                           {273, 483, green}}) {
            EXPECT_EQ(screen.At(x, y), colour) << "at " << x << ", " << y;
        }
    }
}

/// Half of white: a pixel covered twice is lighter than one covered once, and one left out stays black.
constexpr Rgba8 HalfWhite{255, 255, 255, 128};

DeviceVertex White(Vec2 position) {
    return {position, WhiteUv, HalfWhite};
}

/// What a draw of half white covered: how many pixels of the screen are lighter or darker than the most of them.
struct Coverage {
    Rgba8 once;
    int twice = 0;
    int missed = 0;
    std::string firstFaults;
};

Coverage Measure(const SoftwareScreen& screen, Int2 size) {
    std::map<std::uint32_t, int> counts;
    const auto key = [](Rgba8 c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) ++counts[key(screen.At(x, y))];
    }
    const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    Coverage coverage;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Rgba8 pixel = screen.At(x, y);
            if (key(pixel) == most) {
                coverage.once = pixel;
                continue;
            }
            const bool lighter = pixel.r > (most >> 16);
            ++(lighter ? coverage.twice : coverage.missed);
            if (coverage.twice + coverage.missed <= 5) {
                coverage.firstFaults += fmt::format(" {} at {},{};", lighter ? "twice" : "missed", x, y);
            }
        }
    }
    return coverage;
}

/// Half-transparent white over black, each pixel of the screen covered once.
void ExpectEveryPixelCoveredOnce(const SoftwareScreen& screen, Int2 size) {
    const Coverage coverage = Measure(screen, size);
    EXPECT_EQ(int{coverage.once.r}, 128);
    EXPECT_EQ(coverage.twice, 0) << coverage.firstFaults;
    EXPECT_EQ(coverage.missed, 0) << coverage.firstFaults;
}

/// The tutorial's shade and what it leaves lit: a rounded rectangle around a subject, the same outline grown past every
/// corner of the screen, two triangles joining each side of the one to the other, and a fan filling the middle.
std::vector<DeviceVertex> ShadeWithItsHole(Int2 screen, Vec2 subject, Vec2 half) {
    constexpr int PointsPerCorner = 12, Points = 4 * PointsPerCorner;
    constexpr float Radius = 40;
    const float beyond = Length(Vec2(screen)) + 1;
    const auto outline = [&](float distance, int i) {
        const int corner = i / PointsPerCorner;
        const float start = 90.0f * static_cast<float>(corner);
        const float angle = start + 90.0f * static_cast<float>(i % PointsPerCorner) / (PointsPerCorner - 1);
        return subject + (half - Radius) * Rotated({1, 1}, start) + Rotated({Radius + distance, 0}, angle);
    };
    std::vector<DeviceVertex> mesh;
    for (int i = 0; i < Points; ++i) {
        const int next = (i + 1) % Points;
        const DeviceVertex in = White(outline(0, i)), inNext = White(outline(0, next));
        const DeviceVertex out = White(outline(beyond, i)), outNext = White(outline(beyond, next));
        mesh.insert(mesh.end(), {in, out, outNext, in, outNext, inNext, White(subject), in, inNext});
    }
    return mesh;
}

// The shade's triangles are far larger than SDL's software renderer can take so far into a texture, and they differ in
// area: each side that two of them share must be cut at the same points from both, or pixels along it are covered
// twice or not at all.
TEST(SdlRenderer, CutsTheTrianglesOfAShadeSoThatTheyStillMeet) {
    for (const auto& [screenSize, subject, half] : {std::tuple{Int2{540, 960}, Vec2{270, 480}, Vec2{200, 120}},
                                                    {Int2{540, 960}, Vec2{440, 900}, Vec2{90, 40}},
                                                    {Int2{768, 1024}, Vec2{150, 120}, Vec2{130, 130}},
                                                    {Int2{2000, 3000}, Vec2{1000, 1700}, Vec2{900, 700}},
                                                    {Int2{2000, 3000}, Vec2{1700, 2900}, Vec2{250, 60}}}) {
        SCOPED_TRACE(fmt::format("{}x{} around {},{}", screenSize.x, screenSize.y, subject.x, subject.y));
        SoftwareScreen screen(screenSize);
        screen.Draw(ShadeWithItsHole(screenSize, subject, half));

        ExpectEveryPixelCoveredOnce(screen, screenSize);
    }
}

TEST(SdlRenderer, LeavesOutATriangleThatIsNotFinite) {
    constexpr Int2 ScreenSize{64, 64};
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    std::vector<DeviceVertex> triangles;
    const auto add = [&](Vec2 a, Vec2 b, Vec2 c) { triangles.insert(triangles.end(), {White(a), White(b), White(c)}); };
    add({0, 0}, {64, 0}, {0, 64});
    add({64, 64}, {Infinity, 0}, {0, Infinity});
    add({64, 64}, {-Infinity, 64}, {64, -Infinity});
    add({64, 64}, {std::nanf(""), 0}, {64, 0});
    add({64, 0}, {64, 64}, {0, 64});
    SoftwareScreen screen(ScreenSize);
    screen.Draw(triangles);

    // The two finite ones cover the screen once; the others would have drawn over them.
    ExpectEveryPixelCoveredOnce(screen, ScreenSize);
}

// Out where a float's steps are wider than the pieces may be, a side's middle falls on one of its ends, so halving
// it would go on for ever. Such a triangle lies far beyond the screen.
TEST(SdlRenderer, LeavesOutATriangleTooFarOutToBeCut) {
    constexpr Int2 ScreenSize{64, 64};
    // Floats are 1,024 apart here and 2,048 apart at twice as far, so the mean of two neighbours rounds to one of them.
    constexpr float Far = 8'598'323'200.0f, Step = 1024;
    const DeviceVertex triangles[] = {
        White({0, 0}),     White({64, 0}),           White({0, 64}),
        White({Far, Far}), White({Far + Step, Far}), White({Far, Far + Step}),
        White({64, 0}),    White({64, 64}),          White({0, 64}),
    };
    SoftwareScreen screen(ScreenSize);
    screen.Draw(triangles);

    ExpectEveryPixelCoveredOnce(screen, ScreenSize);
}

} // namespace
} // namespace Velloran::Platform
