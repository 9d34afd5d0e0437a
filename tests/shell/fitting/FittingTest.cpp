/*
 * Runs the parts that fit the playfield, camera, backgrounds and interface to a screen, on a live
 * stage with one camera and one canvas. A test builds its nodes, picks a screen with Resize, and
 * then reads world positions, bounds, screen rectangles or log counts. Most expected numbers
 * follow from the camera's 10 units of height: TallPhone shows 10 * 540 / 1200 = 4.5 units of
 * width and Tablet shows 10 * 768 / 1024 = 7.5. The fitted playfield width is read through a
 * static function, so the walls and the side panels share it.
 */
#include <gtest/gtest.h>

#include "board/level/BoundaryFitter.h"
#include "board/level/CameraHeightAnchor.h"
#include "board/level/CeilingUITracker.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "shell/fitting/FullscreenBackground.h"
#include "shell/fitting/MapAutoFit.h"
#include "shell/fitting/SafeArea.h"
#include "shell/fitting/SafeAreaTopBar.h"
#include "shell/fitting/SidePanelFiller.h"
#include "support/Allocations.h"
#include "support/Near.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Int2 TallPhone{540, 1200};
constexpr Int2 Tablet{768, 1024};

/// A camera that shows 10 units of height, and a canvas.
class Fitting : public testing::Test {
protected:
    TestApp app{[](Node& root) { root.AddChild("Camera").Add<Camera>(); }};
    Node& canvas = Stage::Root().AddChild("Canvas").Add<Canvas>().GetNode();

    /// Around (1, 0.5), under a scaled parent.
    static BoundaryFitter& AddWalls() {
        Node& walls = Stage::Root().AddChild("Walls");
        // An uneven parent scale makes local and world sizes differ, so the world scales expected
        // of the walls hold only if the fitter allows for the parent.
        walls.SetLocalScale({2, 4});
        const auto wallAt = [&walls](Vec2 position) -> Node& {
            Node& wall = walls.AddChild("Wall");
            wall.SetPosition(position);
            return wall;
        };
        auto& fitter = walls.Add<BoundaryFitter>();
        // The frame is 10 high and 6 wide. Its centre, ((-2 + 4) / 2, (5.5 - 4.5) / 2) = (1, 0.5),
        // is off the camera's, so a test can tell which of the two a wall was placed around.
        fitter.topWall = wallAt({0, 5.5f});
        fitter.bottomWall = wallAt({0, -4.5f});
        fitter.leftWall = wallAt({-2, 0});
        fitter.rightWall = wallAt({4, 0});
        return fitter;
    }

    // One pixel is one unit here, so the bitmap's size is also the sprite's size in the world at
    // scale 1.
    static SpriteRenderer& AddSprite(Int2 units, Vec2 pivot = {0.5f, 0.5f}) {
        Sprite sprite = *MakeSprite(Texture::Create(Bitmap(units)), 1);
        sprite.pivot = pivot;
        auto& renderer = Stage::Root().AddChild("Sprite").Add<SpriteRenderer>();
        renderer.sprite = std::make_shared<Sprite>(sprite);
        return renderer;
    }

    static UiRect& AddRect(Node& parent) { return parent.AddChild("Rect").Add<UiRect>(); }
};

TEST_F(Fitting, ThePlayfieldsWidthFollowsTheScreenAndTheMode) {
    using enum BoundaryFitter::WidthMode;
    struct Case {
        Int2 screen;
        BoundaryFitter::WidthMode mode;
        bool lock;
        float cap;
        float width;
    };
    // On the tablet the cap gives 10 * 0.625 = 6.25, while the phone's 4.5 is already below it. A
    // cap of 0 gives the same 5.625 as the fixed reference, not a width of nothing. No edges are
    // configured for the last case, which then takes the camera's 7.5 rather than the 6 units
    // between the walls.
    const Case cases[] = {
        {TallPhone, CappedByAspect, true, 0.625f, 4.5f},   {Tablet, CappedByAspect, true, 0.625f, 6.25f},
        {Tablet, CappedByAspect, false, 0.625f, 7.5f},     {Tablet, CappedByAspect, true, 0, 5.625f},
        {TallPhone, FixedReference, true, 0.625f, 5.625f}, {Tablet, CameraWidth, true, 0.625f, 7.5f},
        {Tablet, FromExplicitEdges, true, 0.625f, 7.5f},
    };
    BoundaryFitter& fitter = AddWalls();
    for (const Case& c : cases) {
        fitter.widthMode = c.mode;
        fitter.lockGameplayWidthOnWideScreens = c.lock;
        fitter.maxGameplayAspect = c.cap;
        app.Resize(c.screen);
        fitter.RefitNow();
        EXPECT_FLOAT_EQ(BoundaryFitter::CurrentGameplayWidthWorld(), c.width) << "case " << &c - cases;
    }
}

TEST_F(Fitting, WallsKeepTheDesignedFrameAndRefitOnlyForANewScreen) {
    BoundaryFitter& fitter = AddWalls();
    fitter.drawAlways = true;
    // Fitting twice shows that the second fit starts from the designed frame again and not from
    // where the first one left the walls.
    app.Resize(TallPhone);
    app.Resize(Tablet);
    EXPECT_TRUE(Near(fitter.leftWall->Position(), {1 - 3.125f, 0.5f}));
    EXPECT_TRUE(Near(fitter.rightWall->Position(), {1 + 3.125f, 0.5f}));
    EXPECT_TRUE(Near(fitter.rightWall->Scale(), {0.5f, 10}));
    EXPECT_TRUE(Near(fitter.topWall->Position(), {1, 5.5f}));
    EXPECT_TRUE(Near(fitter.bottomWall->Position(), {1, -4.5f}));
    EXPECT_TRUE(Near(fitter.bottomWall->Scale(), {6.25f, 0.5f}));
    EXPECT_TRUE(Near(DebugDraw::LastFrame().circles.at(0).center, {1, 0.5f}));

    // A changed setting or camera alone moves nothing; the walls wait for the next new screen.
    // Then the frame comes from the camera: 8 high and 8 * 0.45 = 3.6 wide around the origin,
    // which puts the right wall at 1.8.
    fitter.keepDesignedVerticalFrame = false;
    Camera::Main()->halfHeight = 4;
    app.Step();
    EXPECT_TRUE(Near(fitter.bottomWall->Position(), {1, -4.5f}));
    app.Resize(TallPhone);
    EXPECT_TRUE(Near(fitter.bottomWall->Position(), {0, -4}));
    EXPECT_TRUE(Near(fitter.rightWall->Position(), {1.8f, 0}));
}

TEST_F(Fitting, WallsHugAGridEvenWhenAskedBeforeTheFitterHasStarted) {
    BoundaryFitter& fitter = AddWalls();
    // The left wall lands half a step before -1, at -1.25, and the right one 8 * 0.5 = 4 further
    // on, at 2.75. The second call has a count of 0 and must leave the first layout in force.
    fitter.ConfigureFromGridLayout(-1, 8, 0.5f);
    fitter.ConfigureFromGridLayout(3, 0, 0.5f);
    app.Resize(Tablet);
    EXPECT_TRUE(Near(fitter.leftWall->Position(), {-1.25f, 0.5f}));
    EXPECT_TRUE(Near(fitter.rightWall->Position(), {2.75f, 0.5f}));
    EXPECT_TRUE(Near(fitter.bottomWall->Position(), {0.75f, -4.5f}));
}

TEST_F(Fitting, TheCameraIgnoresAHeightThatIsNotPositive) {
    Camera& camera = *Camera::Main();
    camera.halfHeight = 1;
    auto& anchor = camera.GetNode().Add<CameraHeightAnchor>();
    // Half the height is applied, so 12 gives 6. The 0 leaves the anchor's own 10 in force, hence
    // 5 and not the 1 set above, and -3 keeps the last good value. Half of 0.01 would be 0.005,
    // but the result stops at 0.01.
    const std::pair<float, float> steps[] = {{0, 5}, {12, 6}, {-3, 6}, {0.01f, 0.01f}};
    for (const auto& [height, halfHeight] : steps) {
        anchor.SetReferenceWorldHeight(height);
        EXPECT_FLOAT_EQ(camera.halfHeight, halfHeight) << height;
    }
}

TEST_F(Fitting, TheCeilingFollowsTheTopBar) {
    UiRect& bar = AddRect(canvas);
    bar.SetAnchor({0.5f, 1});
    bar.SetPivot({0.5f, 1});
    // The camera's top edge is at 5 and the bar's bottom is logged at 4, so 192 canvas units cover
    // one world unit. The ceiling sits 0.15 below the bar and keeps its own x.
    bar.SetHeight(192);
    Node& ceiling = Stage::Root().AddChild("Ceiling");
    ceiling.SetPosition({2, 0});
    ceiling.Add<CeilingUITracker>().targetUIBar = bar;
    app.Step();
    EXPECT_TRUE(Near(ceiling.Position(), {2, 3.85f}));

    bar.SetHeight(384);
    app.Step();
    EXPECT_TRUE(Near(ceiling.Position(), {2, 2.85f}));
    // The second move is not logged, so a bar that keeps changing does not fill the log.
    EXPECT_EQ(app.Logged("[CeilingUITracker]"), 1);
    EXPECT_EQ(app.Logged("Ceiling positioned at Y=3.850 (UI bar bottom=4.000)"), 1);
}

TEST_F(Fitting, SidePanelsMeetTheWallsEvenWhenTheWallsAreFittedAfterThem) {
    // The filler is added before the walls, so it can run in a frame before they have set the new
    // width. The extra Step after the tablet Resize gives it a frame in which that width is known.
    auto& filler = Stage::Root().AddChild("Filler").Add<SidePanelFiller>();
    filler.leftPanel = AddSprite({1, 4});
    filler.rightPanel = AddSprite({1, 4});
    AddWalls();
    app.Resize(TallPhone);
    // The playfield is as wide as the phone's view, so there is no gap left to fill.
    EXPECT_FALSE(filler.leftPanel->IsEnabled() || filler.rightPanel->IsEnabled());

    app.Resize(Tablet);
    app.Step();
    EXPECT_TRUE(filler.leftPanel->IsEnabled() && filler.rightPanel->IsEnabled());
    // The left panel spans from half the view, -7.5 / 2 = -3.75, to half the playfield, -6.25 / 2
    // = -3.125. Both are measured from the camera, as the right panel shows once the camera moves:
    // 1 + 3.125 = 4.125.
    EXPECT_TRUE(Near(filler.leftPanel->Bounds().min, {-3.75f, -5}));
    EXPECT_TRUE(Near(filler.leftPanel->Bounds().Max(), {-3.125f, 5}));

    Camera::Main()->GetNode().SetPosition({1, 2});
    // Following the camera happens while playing, so a frame of it must not allocate.
    EXPECT_EQ(CountAllocations([this] { app.Step(); }), 0);
    EXPECT_TRUE(Near(filler.rightPanel->Bounds().min, {4.125f, -3}));
}

TEST_F(Fitting, ABackgroundIsScaledByItsModeAndCentredOnTheCamera) {
    using enum FullscreenBackground::FitMode;
    // The view is 5 by 10 and the sprite 4 by 2, so the ratios are 1.25 and 5. Cover takes the
    // larger, Contain the smaller and Stretch one for each axis; Smart lands between them.
    const std::pair<FullscreenBackground::FitMode, Vec2> cases[] = {
        {Cover, {5, 5}}, {Contain, {1.25f, 1.25f}}, {Smart, {2.375f, 2.375f}}, {Stretch, {1.25f, 5}}};
    Camera::Main()->GetNode().SetPosition({3, -1});
    for (const auto& [mode, scale] : cases) {
        // With its pivot in a corner, the sprite is centred only if its position makes up for the
        // pivot.
        SpriteRenderer& renderer = AddSprite({4, 2}, {0, 0});
        renderer.GetNode().Add<FullscreenBackground>().fitMode = mode;
        // The tablet comes first so that a scale built on top of the previous one would show.
        app.Resize(Tablet);
        app.Resize({500, 1000});
        EXPECT_TRUE(Near(renderer.GetNode().LocalScale(), scale));
        EXPECT_TRUE(Near(renderer.Bounds().Center(), {3, -1}));
    }
}

TEST_F(Fitting, ASafeAreaPanelFollowsTheInsets) {
    UiRect& panel = AddRect(canvas);
    panel.Stretch();
    panel.GetNode().Add<SafeArea>();
    // Screen y runs upwards: the panel starts at the bottom inset, 60, and ends at 2400 - 90 =
    // 2310.
    app.Resize({1080, 2400}, {.top = 90, .bottom = 60});
    EXPECT_TRUE(Near(panel.ScreenRect().min, {0, 60}));
    EXPECT_TRUE(Near(panel.ScreenRect().Max(), {1080, 2310}));
}

TEST_F(Fitting, ATopBarDropsOnceAndOnlyForANotch) {
    UiRect& plain = AddRect(canvas);
    plain.GetNode().Add<SafeAreaTopBar>();
    app.Step(4);
    EXPECT_EQ(app.Logged("[SafeAreaTopBar] No notch detected, no drop needed."), 1);

    // The first bar has already made its decision without a notch, so it stays at 0 when the
    // insets arrive.
    app.Resize(TallPhone, {.top = 44, .bottom = 20});
    UiRect& bar = AddRect(canvas);
    UiRect& extra = AddRect(canvas);
    extra.SetAnchoredPosition({10, 100});
    // The null entry is skipped when dropping but still counted in the log's extras=2. The ten
    // frames that follow must not repeat the drop: 100 - 44 = 56.
    bar.GetNode().Add<SafeAreaTopBar>().extraElementsToDrop = {nullptr, extra};
    app.Step(10);
    EXPECT_TRUE(Near(bar.AnchoredPosition(), {0, -44}));
    EXPECT_TRUE(Near(extra.AnchoredPosition(), {10, 56}));
    EXPECT_TRUE(Near(plain.AnchoredPosition(), {0, 0}));
    EXPECT_EQ(app.Logged("[SafeAreaTopBar] Notch=44px, drop=44.0px (mult=0.5), extras=2"), 1);
}

TEST_F(Fitting, TheMapIsScaledToItsViewportUnlessItHasNoWidth) {
    app.Resize(Tablet);
    const auto addMap = [this](float width) -> ScrollView& {
        Node& view = canvas.AddChild("Map");
        auto& scroll = view.Add<ScrollView>();
        scroll.viewport = AddRect(view);
        scroll.content = AddRect(scroll.viewport->GetNode());
        scroll.content->SetSize({width, 5000});
        view.Add<MapAutoFit>();
        app.Step(3);
        return scroll;
    };
    // The content is 720 units wide and has to cover the viewport's 768 pixels exactly after
    // scaling.
    const ScrollView& map = addMap(720);
    EXPECT_NEAR(map.content->ScreenRect().size.x, Tablet.x, 0.01);
    EXPECT_TRUE(map.vertical && !map.horizontal);

    // A width of 0 gives no ratio to scale by, so the scale stays at 1 and one warning is logged
    // over the three frames.
    EXPECT_TRUE(Near(addMap(0).content->GetNode().LocalScale(), {1, 1}));
    EXPECT_EQ(app.Logged("[MapAutoFit] Could not get valid sizes."), 1);
}

} // namespace
} // namespace Velloran::Fizzlark
