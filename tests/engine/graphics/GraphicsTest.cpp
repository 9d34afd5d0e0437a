/*
 * Checks what reaches the screen and what it costs: sprites, clipping, the texture atlas, picture
 * loading, the camera, particles and debug shapes. The fixture launches an app with rendering on
 * and one camera; tests add sprites to the running stage, step a frame and read single pixels from
 * a screenshot. Colours are chosen so that a wrong order, blend or texture gives another number.
 * Other tests compare the renderer's counts of draw calls, written pixels and held texture pixels
 * before and after a change.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/SpriteRenderer.h"
#include "support/Allocations.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Green{0, 255, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 White{255, 255, 255, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

/// Draws whatever a test gives it, in screen pixels.
struct Painter : WorldRenderer {
    std::function<void(DrawList&)> paint;

    void Draw(DrawList& list, const Transform& /*worldToScreen*/) override { paint(list); }
};

/// A black screen of 40 by 40 pixels on which a world unit is a pixel, with the origin at the bottom left.
class Drawing : public testing::Test {
protected:
    Drawing() {
        app.settings.screenSize = {40, 40};
        // Listed from back to front; the test of drawing order relies on Back lying behind
        // Default.
        app.game.sortingLayers = {"Back", "Default", "Front"};
        app.game.scenes = {{"Test", [](Node& root) {
                                Node& eye = root.AddChild("Camera");
                                // The view is 40 units high on 40 pixels, so one unit is one
                                // pixel, and a centre at (20, 20) puts the origin in the corner.
                                eye.SetPosition({20, 20});
                                eye.Add<Camera>().halfHeight = 20;
                            }}};
        app.EnableRendering();
        app.Launch();
    }

    static SpritePtr Plain(Rgba8 color, Int2 size = {1, 1}) { return MakeSprite(Texture::Create(Bitmap(size, color))); }

    // Fits the sprite to an area in pixels, whatever its own size in units: the node goes to the
    // centre of the area and is scaled by area over bounds. A scale set on the node later replaces
    // this fit.
    static SpriteRenderer& Show(const SpritePtr& sprite, Rect area = {{0, 0}, {40, 40}}) {
        Node& node = Stage::Root().AddChild("Sprite");
        node.SetPosition(area.Center());
        node.SetLocalScale(area.size / sprite->Bounds().size);
        auto& shown = node.Add<SpriteRenderer>();
        shown.sprite = sprite;
        return shown;
    }

    Bitmap Frame() {
        app.Step();
        return app.Screenshot();
    }

    TestApp app;
};

TEST_F(Drawing, APictureIsShownUprightTurnedTintedAndBlended) {
    Bitmap picture({20, 20}, White);
    picture.At(0, 0) = Red;
    picture.At(19, 19) = Blue;
    app.WriteAsset("p.png", EncodePng(picture));
    Camera::Main()->clearColor = Color::Hex(0x00FF00);
    SpriteRenderer& shown = Show(LoadSprite("p"), {{10, 10}, {20, 20}});

    Bitmap frame = Frame();
    EXPECT_EQ(frame.At(10, 10), Red);
    EXPECT_EQ(frame.At(29, 29), Blue);
    EXPECT_EQ(frame.At(9, 10), Green);
    EXPECT_EQ(frame.At(30, 29), Green);

    shown.GetNode().SetRotation(90);
    shown.color = {1, 0, 1, 0.2f};
    frame = Frame();
    // The red corner has turned from the bottom left to the bottom right. The tint takes nothing
    // from red, and at 0.2 over green that gives 0.2 * 255 = 51 of red and 0.8 * 255 = 204 of
    // green. White keeps red and blue from the tint, hence the extra 51 of blue below.
    EXPECT_EQ(frame.At(29, 10), (Rgba8{51, 204, 0, 255}));
    EXPECT_EQ(frame.At(20, 20), (Rgba8{51, 204, 51, 255}));
}

TEST_F(Drawing, OrderIsLayerThenOrderThenDepthThenAge) {
    SpriteRenderer& older = Show(Plain(Red));
    SpriteRenderer& newer = Show(Plain(Green));
    const auto top = [this] { return Frame().At(20, 20); };
    // With all else equal the newer sprite is on top. Each step below then lets a stronger rule
    // overturn the last: a greater depth lies further back, sorting order beats depth, and layer
    // beats order.
    EXPECT_EQ(top(), Green);
    newer.GetNode().SetDepth(1);
    EXPECT_EQ(top(), Red);
    newer.SetSortingOrder(1);
    EXPECT_EQ(top(), Green);
    newer.SetSortingLayer("Back");
    EXPECT_EQ(top(), Red);
    older.SetEnabled(false);
    EXPECT_EQ(top(), Green);
    newer.GetNode().Destroy();
    EXPECT_EQ(top(), Black);

    older.SetSortingLayer("Sideways");
    EXPECT_EQ(older.SortingLayer(), "Default");
    EXPECT_EQ(app.Logged("no sorting layer 'Sideways'"), 1);
}

TEST_F(Drawing, SmallTexturesShareOneCallAndASteadyFrameAllocatesNothing) {
    SpriteRenderer& background = Show(Plain(Blue, {720, 1280}));
    for (const char* path : {"Sprites/Bubbles/R", "Sprites/Icons/coin", "Sprites/UI/pill"}) Show(LoadSprite(path));
    SpriteRenderer& last = Show(Plain(Red), {{0, 0}, {5, 5}});
    app.Step(2);
    // The big opaque background has a call of its own without blending, and the four small
    // pictures share the second.
    ASSERT_EQ(app.DrawCalls(), 2);
    EXPECT_EQ(app.renderer.Calls()[0].blend, Blend::None);
    EXPECT_EQ(app.renderer.Calls()[1].blend, Blend::Alpha);

    // These changes alter the drawing order, so the frames counted below also cover sorting anew.
    last.GetNode().SetDepth(1);
    background.SetSortingOrder(-1);
    EXPECT_EQ(CountAllocations([this] { app.Step(2); }), 0);
    // Shows that the counter does count, without which the 0 above would prove nothing.
    EXPECT_GT(CountAllocations([] { Plain(Red); }), 0);
}

TEST_F(Drawing, AnOpaquePictureStillFades) {
    // The texture is opaque and could be drawn without blending, which would ignore the alpha of
    // the colour; the colour has to switch blending on.
    Show(Plain(White, {720, 1280})).color.a = 0.2f;
    EXPECT_EQ(Frame().At(20, 20), (Rgba8{51, 51, 51, 255}));
}

TEST_F(Drawing, ScaledArtHasNoDarkFringeAndNoNeighbourShowsThrough) {
    // White art on a white ground: a filter that mixed in the colour of transparent texels, or of
    // a neighbour in the atlas, would leave some pixel darker. The odd offset and size below put
    // the edges between pixels, where filtering shows.
    Camera::Main()->clearColor = Colors::White;
    // Magnified from the atlas, reduced from the atlas, and from a sheet of its own.
    for (const int side : {4, 202, 500}) {
        Bitmap picture({side, side});
        for (int y = 0; y < side; ++y) std::fill_n(&picture.At(0, y), y + 1, White);
        const std::string path = fmt::format("wedge{}", side);
        app.WriteAsset(path + ".png", EncodePng(picture));
        Show(LoadSprite(path), {{1.3f, 1.6f}, {37, 35}});
    }
    const Bitmap frame = Frame();
    EXPECT_EQ(std::count(frame.Data(), frame.Data() + 40 * 40, White), 40 * 40);
}

// A new scene's pictures are decoded side by side: each must still land on its own sprite, in the atlas or not.
TEST_F(Drawing, PicturesFirstDrawnTogetherEachShowTheirOwnPixels) {
    // Five strips, each 8 pixels wide, fill the 40 of the screen and are read at their middles: 4,
    // 12, 20, 28 and 36.
    const std::array<std::pair<Rgba8, Int2>, 5> pictures{
        {{Red, {8, 8}}, {Green, {300, 200}}, {Blue, {1400, 20}}, {White, {16, 4}}, {{255, 0, 255, 255}, {2, 2}}}};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [color, size] = pictures[i];
        const std::string path = fmt::format("flat{}", i);
        app.WriteAsset(path + ".png", EncodePng(Bitmap(size, color)));
        Show(LoadSprite(path), {{static_cast<float>(8 * i), 0}, {8, 40}});
    }
    const Bitmap frame = Frame();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(frame.At(static_cast<int>(8 * i) + 4, 20), pictures[i].first) << i;
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(Drawing, FineDetailAveragesOutWhenAPictureIsMuchReduced) {
    Bitmap stripes({120, 120}, Black);
    for (int y = 0; y < 120; y += 2) std::fill_n(&stripes.At(0, y), 120, White);
    app.WriteAsset("stripes.png", EncodePng(stripes));
    Show(LoadSprite("stripes"));
    // Three rows fall on each pixel. A single sample would give 0 or 255, and a plain average of
    // the three 85 or 170, so only a wider filter comes near 128.
    EXPECT_NEAR(Frame().At(20, 20).r, 128, 2);
}

TEST_F(Drawing, AClipCutsShapesWithoutShiftingTheirPixelsOrBreakingTheBatch) {
    Bitmap ramp({2, 2}, White);
    ramp.At(0, 0) = Blue;
    const TexturePtr texture = Texture::Create(ramp);
    // Read by reference in the painter: empty for the first frame, which is the reference picture,
    // and set for the second.
    std::optional<Rect> clip;
    Stage::Root().AddChild("Painter").Add<Painter>().paint = [&](DrawList& list) {
        const Color red = Color::Hex(0xFF0000);
        // Drawn before the clip is set and outside it, so it has to stay visible, and the clip
        // must not part it from the later shapes.
        list.AddQuad(*Texture::White(), {}, {{39, 39}, {1, 1}}, {{0, 0}, {1, 1}}, Colors::Black);
        list.SetClip(clip);
        // The slight turn makes the clip cut the quad aslant. Colours and texture positions at the
        // new corners have to be worked out from the old ones, or the pixels inside would shift.
        list.AddQuad(*texture, {{1, 0.23f}, {-0.23f, 1}, {20, 20}}, {{-15, -15}, {30, 30}}, {{0, 0}, {2, 2}},
                     CornerColors{.topLeft = red, .topRight = red});
        const std::array<Vertex, 3> mesh{{{.position = {0, 12}}, {.position = {40, 12}}, {.position = {20, 18}}}};
        list.AddTriangles(*Texture::White(), {}, mesh, std::array{0, 1, 2});
    };
    const Bitmap whole = Frame();
    clip = Rect{{10, 4}, {15, 24}};
    const Bitmap cut = Frame();

    EXPECT_EQ(app.DrawCalls(), 1);
    // This point lies in the triangle and in the clip, so it shows that triangles are cut and not
    // dropped.
    EXPECT_EQ(cut.At(20, 14), White);
    for (int i = 0; i < 40 * 40; ++i) {
        const Int2 at{i % 40, i / 40};
        const Rgba8 expected = clip->Contains(Vec2(at)) ? whole.At(at.x, at.y) : Black;
        ASSERT_NEAR(cut.At(at.x, at.y).g, expected.g, 2) << at.x << ", " << at.y;
    }
}

TEST_F(Drawing, WhatCannotBeSeenIsNeverUploaded) {
    Show(Plain(Red), {{40, 0}, {10, 10}});
    Show(Plain(Red)).color.a = 0;
    Show(Plain(Red)).GetNode().SetLocalScale(0);
    // Comparisons of order with NaN are false, so a test for being off the screen has to be put so
    // that NaN fails it.
    Show(Plain(Red)).GetNode().SetPosition({std::nanf(""), 0});
    app.Step();
    EXPECT_EQ(app.DrawCalls(), 0);
    EXPECT_EQ(app.renderer.WrittenPixels(), 0);
}

TEST_F(Drawing, TheAtlasTakesBackTheRoomOfTexturesThatComeAndGo) {
    Show(Plain(Green), {{0, 0}, {10, 10}});
    const SpritePtr resting = Plain(Blue);
    SpriteRenderer& changing = Show(resting, {{20, 20}, {10, 10}});
    app.Step();
    const auto held = app.renderer.TexturePixels();

    // The scale was chosen for a sprite one pixel wide; at that scale one of 400 would be 4000
    // units wide and cover the green square.
    changing.GetNode().SetLocalScale(2);
    for (std::uint8_t i = 0; i < 60; ++i) {
        changing.sprite = Plain({i, 0, 0, 255}, {400, 400});
        const Bitmap frame = Frame();
        ASSERT_EQ(frame.At(25, 25).r, i);
        ASSERT_EQ(frame.At(5, 5), Green);
        ASSERT_EQ(app.DrawCalls(), 1);
    }
    // Sixty pictures of 160,000 pixels have passed through, and the textures have not grown: the
    // room of each dropped one was used again.
    EXPECT_EQ(app.renderer.TexturePixels(), held);
    // Alive but not drawn all this time, its pixels must still be right, whether they were kept or
    // uploaded anew.
    Show(resting);
    EXPECT_EQ(Frame().At(25, 25), Blue);
}

TEST_F(Drawing, AFrameWithMoreThanTheAtlasHoldsIsDrawnInFullAndUploadedOnce) {
    constexpr std::uint8_t Count = 30;
    for (std::uint8_t i = 0; i < Count; ++i) Show(Plain({i, 9, 0, 255}, {400, 400}), {Vec2(i, 0), {1, 1}});
    app.Step();
    // Taken after the first frame, which uploads all 30 pictures; the second has to draw them
    // without writing a pixel.
    const auto written = app.renderer.WrittenPixels();
    const Bitmap frame = Frame();
    for (std::uint8_t i = 0; i < Count; ++i) EXPECT_EQ(frame.At(i, 0), (Rgba8{i, 9, 0, 255}));
    EXPECT_EQ(app.renderer.WrittenPixels(), written);
}

TEST_F(Drawing, BackgroundsLeaveTheRendererWhenDroppedOrLongUnused) {
    const auto bare = app.renderer.TexturePixels();
    std::vector<SpritePtr> all;
    SpriteRenderer& shown = Show(LoadSprite("Backgrounds/bg_1"));
    const Rgba8 first = Frame().At(20, 20);
    for (int i = 1; i <= 10; ++i) {
        shown.sprite = all.emplace_back(LoadSprite(fmt::format("Backgrounds/bg_{}", i)));
        app.Step();
    }
    // The list still holds all ten sprites, so being alive is not enough to stay in the renderer:
    // at most three backgrounds' worth may remain.
    EXPECT_LE(app.renderer.TexturePixels() - bare, 3 * 720 * 1280);
    shown.sprite = all[0];
    EXPECT_EQ(Frame().At(20, 20), first);

    all.clear();
    shown.sprite = nullptr;
    app.Step();
    EXPECT_EQ(app.renderer.TexturePixels(), bare);
}

TEST_F(Drawing, ATextureThatOutlivesTheAppIsDrawnByTheNext) {
    const SpritePtr kept = Plain(Red);
    Show(kept);
    app.Step();
    app.Restart();
    // Green comes first, so that it could take the place red had before the restart; red drawn
    // from its old place would then show up as green.
    Show(Plain(Green, {3, 3}));
    Show(kept);
    EXPECT_EQ(Frame().At(20, 20), Red);
}

TEST_F(Drawing, APictureIsLoadedOnceWithItsSettings) {
    app.WriteAsset("p.png", EncodePng(Bitmap({30, 10})));
    app.WriteAsset("p.sprite", "2.5 1 2 3 4\n");
    const std::weak_ptr<const Sprite> first = LoadSprite("p");
    const SpritePtr sprite = LoadSprite("p");
    // Only the weak pointer was kept from the first load, so it can match only if the loader
    // itself holds the sprite.
    EXPECT_EQ(sprite, first.lock());
    // The first number is pixels per unit: 30 / 2.5 = 12 and 10 / 2.5 = 4, centred on the origin.
    // The other four are the border.
    EXPECT_EQ(sprite->Bounds(), (Rect{{-6, -2}, {12, 4}}));
    EXPECT_EQ(sprite->border, (Border{1, 2, 3, 4}));

    app.WriteAsset("q.png", EncodePng(Bitmap({1, 1})));
    app.WriteAsset("q.sprite", "0 x");
    // Settings that make no sense fall back to 100 pixels per unit.
    EXPECT_EQ(LoadSprite("q")->pixelsPerUnit, 100);
}

TEST_F(Drawing, MissingAndDamagedPicturesAreLoggedAndSkipped) {
    EXPECT_FALSE(FindSprite("nothing"));
    EXPECT_EQ(app.Problems(), "");
    EXPECT_FALSE(LoadSprite("nothing"));
    EXPECT_EQ(app.Logged("'nothing' is missing"), 1);

    app.WriteAsset("junk.png", "not a picture");
    EXPECT_FALSE(LoadSprite("junk"));
    EXPECT_FALSE(LoadSprite("junk"));
    EXPECT_EQ(app.Logged("junk"), 1);

    // Sixty bytes keep a PNG's signature and header, which take 33, but not all of its pixels, so
    // the size can still be read.
    app.WriteAsset("torn.png", EncodePng(Bitmap({40, 40}, Red)).substr(0, 60));
    Show(Plain(Green));
    Show(LoadSprite("torn"));
    Show(LoadSprite("torn"), {{0, 0}, {4, 4}});
    app.Step(3);
    EXPECT_EQ(Frame().At(20, 20), Green);
    // Two renderers over several frames bring one message, and the green sprite below shows
    // through.
    EXPECT_EQ(app.Logged("torn.png' is damaged"), 1);
}

TEST_F(Drawing, TheCameraFollowsItsNodeAndTheScreen) {
    Camera& camera = *Camera::Main();
    camera.halfHeight = 5;
    camera.GetNode().SetPosition({1, 2});
    app.Resize({100, 200});
    // Half the width is 5 * 100 / 200 = 2.5, so the view runs from 1 - 2.5 to 1 + 2.5. One unit is
    // 20 pixels: x = 2 lies 3.5 units from the left edge, at pixel 70.
    EXPECT_EQ(camera.View(), (Rect{{-1.5f, -3}, {5, 10}}));
    EXPECT_EQ(camera.WorldToScreen({2, 7}), Vec2(70, 200));
    EXPECT_EQ(camera.ScreenToWorld({25, 50}), Vec2(-0.25f, -0.5f));

    Show(Plain(Red));
    camera.GetNode().Destroy();
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Frame().At(99, 199), Black);
}

TEST_F(Drawing, ABurstFliesOutInItsStartColourAndDiesAway) {
    Node& node = Stage::Root().AddChild("Burst");
    node.SetPosition({20, 20});
    auto& emitter = node.Add<ParticleEmitter>();
    emitter.startColor = Color::Hex(0xFF0000);
    emitter.size = 4;
    emitter.speed = 80;
    emitter.Play();
    EXPECT_EQ(Frame().At(20, 20).g, 0);
    // Read without another step, so this is the same frame as the line above.
    EXPECT_GT(app.Screenshot().At(20, 20).r, 200);
    app.Run(0.2);
    // The centre is empty because the particles have flown off, not because they died: the count
    // below is still full.
    EXPECT_EQ(Frame().At(20, 20), Black);
    EXPECT_EQ(emitter.ParticleCount(), emitter.count);
    app.Run(emitter.lifetime);
    EXPECT_EQ(emitter.ParticleCount(), 0);
}

TEST_F(Drawing, DebugShapesLastOneFrame) {
    DebugDraw::Line({0, 0}, {40, 40}, Colors::Yellow);
    DebugDraw::Circle({20, 20}, 5, Colors::White);
    app.Step();
    EXPECT_EQ(DebugDraw::LastFrame().lines.size(), 1u);
    EXPECT_EQ(DebugDraw::LastFrame().circles.size(), 1u);
    app.Step(2);
    EXPECT_TRUE(DebugDraw::LastFrame().lines.empty() && DebugDraw::LastFrame().circles.empty());
}

} // namespace
} // namespace Velloran
