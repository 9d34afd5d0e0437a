#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "platform/SdlRenderer.h"
#include "support/TestApp.h"

namespace Velloran::Platform {
namespace {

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

} // namespace
} // namespace Velloran::Platform
