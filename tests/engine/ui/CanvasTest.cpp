/*
 * Builds small node trees under the fixture's root, then compares rectangles, hit lists and the
 * vertices of the last drawn frame with numbers worked out by hand. The drawing helpers read those
 * vertices in screen pixels, so a changed image setting shows in them once a step has drawn it,
 * while rectangles and anchored positions are asked for straight after a setter. The three aliases
 * name one fixture and serve to give the tests separate suite names. Some tests set the time scale
 * to 0 to tell work that follows game time from work that follows real time.
 */
#include <set>

#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ShapeGraphic.h"
#include "support/UiFixture.h"

namespace Velloran {
namespace {

using UiLayout = UiFixture;
using UiDrawing = UiFixture;
using UiAnimator = UiFixture;

/// The distinct values of one coordinate among the vertices drawn.
std::set<float> Edges(int axis, Vec2 DeviceVertex::*field = &DeviceVertex::position) {
    // Rounding to hundredths makes coordinates that differ by float noise fall together in the
    // set, so tests can compare it with plain literals.
    std::set<float> edges;
    for (const DeviceVertex& vertex : Drawn()) edges.insert(std::round((vertex.*field)[axis] * 100) / 100);
    return edges;
}

Rect DrawnBounds() {
    // An empty frame has to leave here, since the lines below dereference the first and last
    // elements of the sets.
    if (Drawn().empty()) return {};
    const Vec2 min{*Edges(0).begin(), *Edges(1).begin()};
    return {min, Vec2{*Edges(0).rbegin(), *Edges(1).rbegin()} - min};
}

SpritePtr WideSprite(Border border = {}) {
    // The border is set on a copy of the made sprite. Every call creates its own 100 by 50
    // texture, so two results can be told apart by texture pointer.
    Sprite sprite = *MakeSprite(Texture::Create(Bitmap({100, 50})));
    sprite.border = border;
    return std::make_shared<Sprite>(sprite);
}

TEST_F(UiLayout, AParentsResizeReachesInactiveDescendantsBeforeItIsAnnounced) {
    Node& panel = Box(Root(), "Panel", {{100, 100}, {400, 200}});
    Node& inner = Box(panel, "Inner", {});
    RectOf(inner).SetPivot({0, 1});
    // The insets come off the panel's 400 by 200: 10 and 30 leave a width of 360, 20 and 40 leave
    // a height of 140, starting at (110, 120).
    RectOf(inner).Stretch({10, 20}, {30, 40});
    UiRect& badge = RectOf(Box(inner, "Badge", {{-30, -30}, {20, 20}}));
    badge.SetAnchor({1, 1});
    panel.SetActive(false);
    EXPECT_TRUE(Near(RectOf(inner).ScreenRect(), {{110, 120}, {360, 140}}));

    std::vector<Rect> badgeAtEachChange;
    // The handler reads a grandchild while the change is being announced. The panel has then grown
    // around its centre to x 0..600, so the inner box ends at (570, 260) and the badge, 30 in from
    // that corner, starts at (540, 230).
    RectOf(panel).SizeChanged.Attach(app, [&] { badgeAtEachChange.push_back(badge.ScreenRect()); });
    RectOf(panel).SetWidth(600);
    // Neither the same width again nor a new pivot is a change of size, hence the single call. The
    // pivot does shift the panel: its lower left corner moves to (300, 200), where its centre was.
    RectOf(panel).SetWidth(600);
    RectOf(panel).SetPivot({0, 0});
    ASSERT_EQ(badgeAtEachChange.size(), 1u);
    EXPECT_TRUE(Near(badgeAtEachChange[0], {{540, 230}, {20, 20}}));
    EXPECT_TRUE(Near(RectOf(inner).ScreenRect(), {{310, 220}, {560, 140}}));

    RectOf(inner).SetWidth(100);
    EXPECT_EQ(RectOf(inner).Size(), Vec2(100, 140));
}

TEST_F(UiLayout, MovingOrReparentingTheNodeAgreesWithTheAnchoredPosition) {
    Node& panel = Box(Root(), "Panel", {{500, 500}, {200, 200}});
    Node& coin = Box(Root(), "Coin", {{0, 0}, {20, 20}});
    coin.SetPosition({50, 60});
    RectOf(coin).SetSize({40, 40});
    EXPECT_EQ(RectOf(coin).AnchoredPosition(), Vec2(50, 60));

    // Keeping local settings, the offset (50, 60) counts from the panel's corner at (500, 500);
    // keeping the world position instead rewrites the offset.
    coin.SetParent(&panel, Keep::Local);
    EXPECT_EQ(coin.Position(), Vec2(550, 560));
    coin.SetParent(&Root(), Keep::World);
    EXPECT_EQ(RectOf(coin).AnchoredPosition(), Vec2(550, 560));
}

TEST_F(UiLayout, ANewParentOfAnotherSizeKeepsEitherTheRectangleOrItsSettings) {
    // Around one centre, so that the node's local position is the same under both.
    Node& small = Box(Root(), "Small", {{400, 400}, {200, 200}});
    Node& large = Box(Root(), "Large", {{300, 300}, {400, 400}});
    Node& bar = Box(small, "Bar", {{0, 0}, {20, 20}});
    RectOf(bar).SetAnchors({0, 1}, {1, 1});
    const Rect before = RectOf(bar).ScreenRect();
    bar.SetParent(&large, Keep::World);
    EXPECT_TRUE(Near(RectOf(bar).ScreenRect(), before));

    // 150 above the large parent's centre is 50 below its top edge, which lies 200 up. That -50 is
    // what Keep::Local carries over, although the small parent's top is just 100 up.
    bar.SetLocalPosition({0, 150});
    bar.SetParent(&small, Keep::Local);
    EXPECT_EQ(RectOf(bar).AnchoredPosition(), Vec2(0, -50));
}

TEST_F(UiLayout, TheWholeReferenceFitsAnyScreenAndANestedCanvasChangesNothing) {
    Node& corner = Box(Root(), "Corner", {{-100, -100}, {100, 100}});
    RectOf(corner).SetAnchor({1, 1});
    EXPECT_EQ(&corner.Add<Canvas>().RootCanvas(), Root().Get<Canvas>());

    const struct {
        Int2 screen;
        Vec2 canvas;
        Rect corner;
    } cases[] = {{{540, 1200}, {1080, 2400}, {{490, 1150}, {50, 50}}},
                 {{720, 480}, {2880, 1920}, {{695, 455}, {25, 25}}}};
    // The smaller screen ratio sets the scale: 540 / 1080 = 0.5 against 1200 / 1920 = 0.625, so
    // the canvas is 1080 by 2400 and the 100-unit corner box covers 50 pixels.
    for (const auto& expected : cases) {
        app.Resize(expected.screen);
        EXPECT_EQ(RectOf(Root()).Size(), expected.canvas);
        EXPECT_TRUE(Near(DrawnBounds(), expected.corner));
        // Six vertices are the two triangles of one rectangle, so the nested canvas has not drawn
        // the image a second time.
        EXPECT_EQ(Drawn().size(), 6u);
    }
}

TEST_F(UiDrawing, SliceBordersKeepTheirSizeUntilTheyNoLongerFit) {
    auto& image = *Box(Root(), "Bar", {{100, 100}, {400, 15}}).Get<Image>();
    // Bottom and top need 30 of a height of 15, so both are halved to 5 and 10 and the middle row
    // vanishes. Left and right fit into 400 and stay 20 and 40.
    image.sprite = WideSprite({.left = 20, .bottom = 10, .right = 40, .top = 20});
    image.mode = Image::Mode::Sliced;
    app.Step();
    EXPECT_EQ(Edges(0), (std::set<float>{100, 120, 460, 500}));
    EXPECT_EQ(Edges(1), (std::set<float>{100, 105, 115}));

    // This halves the borders on screen to 10 and 20, but the texture is still cut at 20 / 100 and
    // 1 - 40 / 100.
    image.pixelsPerUnitMultiplier = 2;
    app.Step();
    EXPECT_EQ(Edges(0), (std::set<float>{100, 110, 480, 500}));
    EXPECT_EQ(Edges(0, &DeviceVertex::uv), (std::set<float>{0, 0.2f, 0.6f, 1}));
}

TEST_F(UiDrawing, AFilledImageIsCutNotSqueezedAndKeepsItsAspect) {
    auto& image = *Box(Root(), "Bar", {{100, 100}, {200, 200}}).Get<Image>();
    image.sprite = WideSprite();
    image.mode = Image::Mode::Filled;
    image.preserveAspect = true;
    // The 2:1 sprite first fits the square as 200 by 100, centred from y 150; a quarter of that
    // width is 50, showing the first quarter of the texture.
    image.fillAmount = 0.25f;
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), {{100, 150}, {50, 100}}));
    EXPECT_EQ(Edges(0, &DeviceVertex::uv), (std::set<float>{0, 0.25f}));
}

TEST_F(UiDrawing, ARawImageStretchesItsWholeTextureOrIsAPlainColour) {
    auto& image = Root().AddChild("Raw").Add<RawImage>();
    image.GetRect().SetSize({200, 200});
    const Rect area = image.GetRect().ScreenRect();
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), area));

    image.texture = WideSprite()->texture;
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), area));
    for (const int axis : {0, 1}) EXPECT_EQ(Edges(axis, &DeviceVertex::uv), (std::set<float>{0, 1}));
}

TEST_F(UiDrawing, NestedMasksClipDrawingAndHitsOfWhatIsMaskable) {
    Node& outer = Box(Root(), "Outer", {{100, 100}, {200, 200}});
    Node& inner = Box(outer, "Inner", {{100, 100}, {200, 200}});
    for (Node* masking : {&outer, &inner}) {
        masking->Add<RectMask>();
        // With their own images off, the masks are neither drawn nor hit, which leaves the picture
        // as the sole result.
        masking->Get<Image>()->SetEnabled(false);
    }
    Node& picture = Box(inner, "Picture", {{-150, -150}, {500, 500}});
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), {{200, 200}, {100, 100}}));
    EXPECT_EQ(Ui::HitsAt({250, 250}), std::vector{&picture});
    // This point is inside the inner mask (200..400) but outside the outer one (100..300), so the
    // overlap decides.
    EXPECT_TRUE(Ui::HitsAt({350, 350}).empty());

    picture.Get<Image>()->maskable = false;
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), {{50, 50}, {500, 500}}));
    EXPECT_EQ(Ui::HitsAt({350, 350}), std::vector{&picture});
}

TEST_F(UiDrawing, OpacitiesMultiplyAndACrossFadeWaitsOutAPause) {
    Root().Add<Group>().alpha = 0.5f;
    auto& image = *Box(Root(), "Dim", {{0, 0}, {100, 100}}).Get<Image>();
    image.SetAlpha(0.8f);
    image.SetDrawnAlpha(0);
    image.CrossFadeAlpha(1, 0.4f);
    Time::SetScale(0);
    app.Run(1);
    EXPECT_TRUE(Drawn().empty());

    Time::SetScale(1);
    app.Run(0.2);
    ASSERT_FALSE(Drawn().empty());
    // Half of the 0.4 s fade has run: 255 * 0.5 (group) * 0.8 (own alpha) * 0.5 (fade) = 51.
    EXPECT_NEAR(Drawn()[0].color.a, 255 * 0.5 * 0.8 * 0.5, 1);
    app.Run(0.3);
    EXPECT_EQ(image.DrawnAlpha(), 1);
}

TEST_F(UiDrawing, AShapeIsFilledAgainOnlyWhenMarkedDirty) {
    struct Wedge : ShapeGraphic {
        float reach = 10;
        void FillMesh(Mesh& mesh) const override {
            for (const Vec2 corner : {Vec2{0, 0}, {reach, 0}, {0, reach}}) mesh.AddVertex(corner, Colors::White);
            mesh.AddTriangle(0, 1, 2);
        }
    };
    auto& wedge = Root().AddChild("Wedge").Add<Wedge>();
    app.Step();
    // Changing a field does not refill the mesh by itself, so the next frame still shows the reach
    // of 10.
    wedge.reach = 30;
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), {{540, 960}, {10, 10}}));
    wedge.MarkDirty();
    app.Step();
    EXPECT_TRUE(Near(DrawnBounds(), {{540, 960}, {30, 30}}));
    EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(UiDrawing, AHeldButtonLooksSmallerButKeepsItsScaleAndItsReach) {
    Node& play = Box(Root(), "Play", {{100, 100}, {100, 100}});
    auto& button = play.Add<Button>();
    button.heldScale = 0.9f;
    button.target = play.Get<Image>();
    button.pressedSprite = WideSprite();
    button.disabledSprite = WideSprite();
    play.SetLocalScale(2);
    Time::SetScale(0);

    // Scaled by 2 around its centre the button spans 50..250, and held it is drawn at 60..240. The
    // press at 52 lies in the strip between, so the release still clicks only if hits use the full
    // size.
    app.Press({52, 52});
    app.Run(0.2);
    EXPECT_TRUE(Near(DrawnBounds(), {{60, 60}, {180, 180}}));
    EXPECT_EQ(play.LocalScale(), Vec2(2, 2));
    EXPECT_EQ(Graphics::LastFrame().Runs()[0].texture, button.pressedSprite->texture);

    button.Clicked.Attach(app, [&] { button.interactable = false; });
    app.Release();
    app.Run(0.2);
    EXPECT_TRUE(Near(DrawnBounds(), {{50, 50}, {200, 200}}));
    EXPECT_EQ(Graphics::LastFrame().Runs()[0].texture, button.disabledSprite->texture);
}

TEST_F(UiAnimator, PlaysItsEntryStateOnEachEnablingAndRestsAtTheEnd) {
    float openness = -1;
    Node& panel = Root().AddChild("Panel", [&](Node& built) {
        auto& added = built.Add<Animator>();
        added.AddState({"Open", 0.5f, [&](float t) { openness = t; }});
        added.AddState({"Close", 0.2f, [&](float t) { openness = 1 - t; }});
        added.AddTrigger("Dismiss", "Close");
        added.entryState = "Open";
    });
    auto& animator = *panel.Get<Animator>();
    Time::SetScale(0);
    app.Run(0.25);
    // The entry state has been applied at t = 0, replacing the -1, but does not advance while the
    // game is paused.
    EXPECT_EQ(openness, 0);
    animator.realTime = true;
    app.Run(0.25);
    EXPECT_NEAR(openness, 0.5f, 1e-3f);
    app.Run(1);
    EXPECT_EQ(openness, 1);
    // A marker value: a finished state no longer calls its function, and an unknown name must not
    // restart anything.
    openness = 7;
    animator.Play("Shut");
    app.Step();
    EXPECT_EQ(openness, 7);
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_EQ(app.Logged("no state 'Shut'"), 1);

    animator.SetTrigger("Dismiss");
    app.Run(0.05);
    // 0.05 of 0.2 s gives t = 0.25, and the closing state writes 1 - t.
    EXPECT_NEAR(openness, 0.75f, 1e-3f);
    panel.SetActive(false);
    // Enabling restarts the entry state and applies its start at once, without waiting for a step.
    panel.SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_EQ(openness, 0);
}

} // namespace
} // namespace Velloran
