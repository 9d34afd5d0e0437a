// A new scene's pictures are decoded on several threads at once; under ThreadSanitizer this shows whether they touch
// anything that the drawing thread also does.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/SpriteRenderer.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

TEST(PictureThreads, ManyPicturesFirstDrawnInOneFrameAreAllShown) {
    constexpr int Pictures = 12;
    TestApp app;
    app.settings.screenSize = {Pictures * 4, 8};
    app.game.scenes = {{"Test", [](Node& root) {
                            Node& eye = root.AddChild("Camera");
                            eye.SetPosition({Pictures * 2, 4});
                            eye.Add<Camera>().halfHeight = 4;
                        }}};
    app.EnableRendering();
    app.Launch();

    const auto shade = [](int i) { return Rgba8{static_cast<std::uint8_t>(20 * i), 0, 255, 255}; };
    for (int i = 0; i < Pictures; ++i) {
        const std::string path = fmt::format("flat{}", i);
        // Some large enough for a sheet of their own, the rest for the atlas.
        app.WriteAsset(path + ".png", EncodePng(Bitmap(i % 3 == 0 ? Int2{1400, 4} : Int2{6, 6}, shade(i))));
        Node& node = Stage::Root().AddChild("Sprite");
        auto& shown = node.Add<SpriteRenderer>();
        shown.sprite = LoadSprite(path);
        node.SetPosition({4.0f * static_cast<float>(i) + 2, 4});
        node.SetLocalScale(Vec2{4, 8} / shown.sprite->Bounds().size);
    }
    app.Step();
    const Bitmap frame = app.Screenshot();
    for (int i = 0; i < Pictures; ++i) EXPECT_EQ(frame.At(4 * i + 2, 4), shade(i)) << i;
}

} // namespace
} // namespace Velloran
