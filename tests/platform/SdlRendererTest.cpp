#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "platform/SdlRenderer.h"
#include "support/TestApp.h"

namespace Velloran::Platform {
namespace {

TEST(SdlRenderer, DrawsUprightAndBlendsInTheRightColours) {
    constexpr int Side = 16;
    Bitmap topDown({Side, Side});
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.Data(), Side, Side, 32, Side * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> native(SDL_CreateSoftwareRenderer(surface.get()),
                                                                        SDL_DestroyRenderer);
    SdlRenderer renderer(native.get());

    TestApp app;
    app.settings.screenSize = {Side, Side};
    app.devices.renderer = &renderer;
    app.game.scenes = {{"Test", [](Node& root) {
                            auto& camera = root.AddChild("Camera").Add<Camera>();
                            camera.halfHeight = Side / 2;
                            camera.clearColor = Color::Hex(0x0000FF);
                            // Red below and clear above, in the upper half of the screen.
                            Bitmap picture({8, 8}, {0, 255, 0, 0});
                            std::fill_n(picture.Data(), 8 * 4, Rgba8{255, 0, 0, 255});
                            Node& node = root.AddChild("Picture");
                            node.SetPosition({0, 4});
                            node.Add<SpriteRenderer>().sprite = MakeSprite(Texture::Create(picture), 1);
                        }}};
    app.Launch();
    app.Step();

    EXPECT_EQ(topDown.At(8, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(topDown.At(8, 6), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(topDown.At(8, 10), (Rgba8{0, 0, 255, 255}));
}

} // namespace
} // namespace Velloran::Platform
