/*
 * Builds the common parts of the interface, from bare rectangles up to whole popups. The larger
 * pieces rest on the smaller: Box makes a placed node, Picture puts art on it, MakeButton makes
 * art clickable, and the buttons, counters and cards combine these. Sizes inside a piece are
 * mostly shares of its height, so one drawn larger or smaller keeps its proportions. The functions
 * return the part a caller is likely to go on with, such as the label whose figure changes.
 */
#include "scenes/Widgets.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/core/Easing.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "services/audio/AudioManager.h"
#include "shell/fitting/SafeArea.h"
#include "shell/widgets/KeepClear.h"

namespace Velloran::Fizzlark {
namespace {

struct LookArt {
    std::string_view name;
    Color outline;
};

LookArt ArtOf(Look look) {
    static constexpr std::array<LookArt, 5> Looks{{
        {"green", Color::Hex(0x23701C)},
        {"blue", Color::Hex(0x17529E)},
        {"orange", Color::Hex(0x9C4A0A)},
        {"red", Color::Hex(0x93203A)},
        {"violet", Palette::Plum},
    }};
    // The look's numeric value is the index, so the rows must stand in the order of the enum. A
    // look added without a row makes at() throw.
    return Looks.at(static_cast<std::size_t>(look));
}

Vec2 SizeOr(Vec2 size, Vec2 natural) {
    // Zero in both directions means that no size was given. A size with just one zero is taken as
    // it stands.
    return size == Vec2{0, 0} ? natural : size;
}

/// `shape` is "button" or "round".
Button& GlossyButton(Node& parent, std::string_view shape, std::string_view defaultName, Vec2 naturalSize,
                     const ButtonOptions& options) {
    // The look's name is part of the file name: a green pill uses "UI/button_green" and
    // "UI/button_green_pressed". The disabled art depends on the shape alone, so
    // "UI/button_disabled" serves each look.
    const std::string art = fmt::format("UI/{}_{}", shape, ArtOf(options.look).name);
    Image& face = Picture(parent, options.name.empty() ? std::string(defaultName) : options.name, art,
                          {options.at, SizeOr(options.size, naturalSize), options.anchor});
    Button& button = MakeButton(face);
    button.pressedSprite = Art(art + "_pressed");
    button.disabledSprite = Art(fmt::format("UI/{}_disabled", shape));
    return button;
}

/// Across the parent, with its own `pivot` edge on the parent's top edge.
void SpanTop(UiRect& rect, float height, Vec2 pivot) {
    // Anchoring to both top corners makes the width follow the parent, with nothing added to it. A
    // pivot at the top hangs the rectangle below the parent's top edge; a pivot at the bottom
    // stands it above.
    rect.SetAnchors(Anchor::TopLeft, Anchor::TopRight);
    rect.SetPivot(pivot);
    rect.SetSizeOffset({0, height});
    rect.SetAnchoredPosition({0, 0});
}

Image& AddShade(Node& root) {
    auto& shade = Cover(root, "Shade").Add<Image>();
    shade.color = Palette::Shade;
    // Taps pass through the shade to what lies behind it, so it does not swallow those meant for
    // the background.
    shade.takesHits = false;
    return shade;
}

void AnimateCard(Node& root, Node& card, Ref<Image> shade) {
    static constexpr float SmallestScale = 0.7f;
    // Holds its references by value, because both animator states keep a copy of it long after
    // this function has returned.
    const auto show = [group = Ref(card.Add<Group>()), shade](float growth, float alpha) {
        group->GetNode().SetLocalScale(Lerp(SmallestScale, 1.0f, growth));
        group->alpha = alpha;
        if (shade) shade->SetDrawnAlpha(alpha);
    };
    auto& animator = root.Add<Animator>();
    animator.realTime = true;
    animator.entryState = "Open";
    const auto open = [show, panel = Ref(root)](float t) {
        // An opener may have shrunk the whole panel to nothing, counting on it to grow back.
        panel->SetLocalScale(1);
        // OutBack overshoots before it settles, so the card swells a little past its full size.
        // The opacity is full after a third of the time, which keeps the overshoot from being seen
        // half faded.
        show(Ease::OutBack(t), Clamp01(3 * t));
    };
    animator.AddState({"Open", 0.28f, open});
    // Halfway through closing, growth is 0.75 and the scale 0.7 + 0.3 * 0.75 = 0.925, while the
    // opacity is already down to 0.5.
    animator.AddState({"Close", 0.16f, [show](float t) { show(1 - t * t, 1 - t); }});
}

} // namespace

Node& AddCanvas(Node& root, std::string name, int sortingOrder) {
    Node& node = root.AddChild(std::move(name));
    node.Add<Canvas>().sortingOrder = sortingOrder;
    return node;
}

UiRect& RectOf(Node& node) {
    // Gives back the rectangle a node already has, so it can be called repeatedly on the same
    // node.
    return node.GetOrAdd<UiRect>();
}

Node& Box(Node& parent, std::string name, const Place& place) {
    Node& node = parent.AddChild(std::move(name));
    UiRect& rect = RectOf(node);
    rect.SetAnchor(place.anchor);
    rect.SetSize(place.size);
    rect.SetAnchoredPosition(place.at);
    return node;
}

Node& Cover(Node& parent, std::string name) {
    Node& node = parent.AddChild(std::move(name));
    RectOf(node).Stretch();
    return node;
}

Node& AddSafeArea(Node& canvas) {
    Node& area = Cover(canvas, "SafeArea");
    area.Add<SafeArea>();
    return area;
}

SpritePtr Art(std::string_view path) {
    return LoadSprite(fmt::format("Sprites/{}", path));
}

Image& Picture(Node& parent, std::string name, std::string_view art, const Place& place) {
    const SpritePtr sprite = Art(art);
    // Without a sprite the natural size is zero, so a picture whose art is missing takes up room
    // only if its place names a size.
    const Vec2 natural = sprite ? sprite->rect.size : Vec2{0, 0};
    const Vec2 size = SizeOr(place.size, natural);
    auto& image = Box(parent, std::move(name), {place.at, size, place.anchor}).Add<Image>();
    image.sprite = sprite;
    image.takesHits = false;
    // Art without borders keeps its proportions inside the box; art with borders is sliced, so its
    // corners are not stretched with the middle.
    if (!sprite || sprite->border == Border{}) {
        image.preserveAspect = true;
        return image;
    }
    image.mode = Image::Mode::Sliced;
    // Art that stretches only sideways has its ends scaled with its height, so that they stay round.
    if (sprite->border.top == 0) image.pixelsPerUnitMultiplier = natural.y / size.y;
    return image;
}

TextStyle Display(float size, Color outline) {
    return {.size = size, .bold = true, .outlineWidth = 0.2f, .outlineColor = outline};
}

TextStyle Ink(float size, TextAlign align) {
    return {.size = size, .color = Palette::Plum, .bold = true, .align = align};
}

TextStyle Paragraph(float size) {
    return {.size = size, .color = Palette::Plum, .wrap = true};
}

Label& Text(Node& parent, std::string name, std::string_view text, TextStyle style, const Place& place) {
    // Overrides what the caller's style says: text shrinks to fit when it is given a box, and
    // keeps its size when it has none to fit into.
    style.shrinkToFit = place.size != Vec2{0, 0};
    return Box(parent, std::move(name), place).Add<Label>(text, style);
}

Button& MakeButton(Image& face) {
    // Picture switches hits off, so a face must have them switched on again before it can be
    // pressed.
    face.takesHits = true;
    auto& button = face.GetNode().Add<Button>();
    button.target = face;
    button.heldScale = Button::SlightShrink;
    return button;
}

Button& WithClickSound(Button& button) {
    return button.Bind(button, [] {
        // The audio manager is looked up at each click, so the button can be built before there is
        // one and stays silent without it.
        if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    });
}

Button& Shows(Button& button, Node& panel) {
    // Adds the opening to the click sound, so one tap does both. The handler keeps a plain
    // reference to the panel, which must still exist whenever the handler runs.
    return WithClickSound(button).Bind(panel, [&panel] { panel.SetActive(true); });
}

Button& PillButton(Node& parent, std::string_view caption, const ButtonOptions& options) {
    // The caption also serves as the node's name unless the options give one.
    Button& button = GlossyButton(parent, "button", caption, {520, 130}, options);
    Node& node = button.GetNode();
    const Vec2 size = RectOf(node).Size();
    // The face sits above the button's lower lip.
    const float lift = 0.07f * size.y;
    const float margin = 0.25f * size.y;
    // At the natural size of 520 by 130 the margin is 32.5 and the icon 85.8 wide, with its middle
    // 75.4 from the left edge. The caption then moves right by half an icon and keeps 520 - 65 -
    // 103 = 352 of width. Without an icon the side is 0, so the caption is centred and has 455.
    const float iconSide = options.icon.empty() ? 0 : 0.66f * size.y;
    if (iconSide > 0) {
        Picture(node, "Icon", options.icon, {{margin + iconSide / 2, lift}, {iconSide, iconSide}, Anchor::Left});
    }
    Text(node, "Caption", caption, Display(std::max(0.42f * size.y, ReadingSize), ArtOf(options.look).outline),
         {{iconSide / 2, lift}, {size.x - 2 * margin - 1.2f * iconSide, 0.7f * size.y}});
    return button;
}

Button& RoundButton(Node& parent, std::string_view glyph, const ButtonOptions& options) {
    Button& button = GlossyButton(parent, "round", glyph, {128, 128}, options);
    const Vec2 size = RectOf(button.GetNode()).Size();
    // The glyph's name picks the art and, by default, names the button. On a button of 128 it is
    // 76.8 wide and sits about 5 above the middle.
    Picture(button.GetNode(), "Glyph", fmt::format("Glyphs/{}", glyph), {{0, 0.04f * size.y}, 0.6f * size});
    return button;
}

UiRect& AddTopBar(Node& safeArea, float height) {
    constexpr float ShadowHeight = 12;
    constexpr Color TopColor = Color::Hex(0x8A69F7);

    Node& bar = safeArea.AddChild("TopBar");
    SpanTop(RectOf(bar), height, Anchor::Top);

    auto& notchCover = bar.AddChild("NotchCover").Add<Image>();
    notchCover.color = TopColor;
    // Stands on the bar's top edge and rises by a whole reference height, so the strip between the
    // safe area and the edge of the screen takes the bar's colour.
    SpanTop(notchCover.GetRect(), Canvas::ReferenceSize.y, Anchor::Bottom);

    Image& face = Picture(bar, "Face", "UI/top_bar");
    face.takesHits = true;
    // The art reaches below the bar by the height of its shadow, so whatever is laid out against
    // the bar can ignore the shadow.
    face.GetRect().Stretch({0, -ShadowHeight}, {0, 0});
    return RectOf(bar);
}

Label& Counter(Node& parent, std::string name, std::string_view icon, const Place& place) {
    const Vec2 size = SizeOr(place.size, {260, 76});
    Node& capsule = Picture(parent, std::move(name), "UI/pill", {place.at, size, place.anchor}).GetNode();
    // The icon is taller than the capsule and hangs over its left end. At 260 by 76 it is 98.8
    // wide with its middle 22.8 from the edge, so it covers the capsule up to 72.2.
    const float iconSide = 1.3f * size.y;
    const float iconMiddle = 0.3f * size.y;
    Picture(capsule, "Icon", icon, {{iconMiddle, 0}, {iconSide, iconSide}, Anchor::Left});
    // Centred in what the icon leaves of the capsule.
    const float from = iconMiddle + iconSide / 2 + FigureRoom;
    const float to = size.x - FigureRoom;
    return Text(capsule, "Value", "0", Display(std::max(0.58f * size.y, ReadingSize)),
                {{(from + to) / 2, 0}, {to - from, size.y}, Anchor::Left});
}

Label& CountBadge(Node& parent, std::string name, const Place& place) {
    const Vec2 size = SizeOr(place.size, {84, 72});
    // The figure's box is slightly narrower than the badge and a little above its middle.
    Node& badge = Picture(parent, std::move(name), "UI/badge", {place.at, size, place.anchor}).GetNode();
    return Text(badge, "Count", "0", Display(std::max(0.7f * size.y, ReadingSize), ArtOf(Look::Red).outline),
                {{0, 0.03f * size.y}, {size.x - 0.2f * size.y, size.y}});
}

Node& Well(Node& parent, std::string name, const Place& place) {
    return Picture(parent, std::move(name), "UI/inset", place).GetNode();
}

void Loop(Node& node, float seconds, std::function<void(float t)> pose) {
    auto& animator = node.Add<Animator>();
    // The last argument makes the state repeat, and naming it as the entry state starts it without
    // a call from the caller.
    animator.AddState({"Loop", seconds, std::move(pose), true});
    animator.entryState = "Loop";
}

Node& PopupCard(Node& root, const CardOptions& options) {
    RectOf(root).Stretch();
    // The shade is added before the card so that it lies behind it. Without one, AnimateCard gets
    // an empty reference and fades the card alone.
    Image* shade = options.shaded ? &AddShade(root) : nullptr;
    Image& back = Picture(root, options.name, "UI/panel", {options.at, options.size});
    // A tap on the card must not reach the background, which would close it.
    back.takesHits = true;
    Node& card = back.GetNode();
    card.Add<KeepClear>();

    // The ribbon leaves 180 of the card's width free but never grows beyond 720: a card 800 wide
    // gets 620, one of 1000 gets 720. The headline has 190 less than the ribbon, which keeps it
    // off the ribbon's ends.
    const float ribbonWidth = std::min(options.size.x - 180, 720.0f);
    Node& ribbon = Picture(card, "Ribbon", "UI/ribbon", {{0, -26}, {ribbonWidth, 160}, Anchor::Top}).GetNode();
    Text(ribbon, "Headline", options.title, Display(66, ArtOf(Look::Red).outline), {{0, 20}, {ribbonWidth - 190, 100}});
    AnimateCard(root, card, shade);
    return card;
}

Button& CloseButton(Node& card, std::string name) {
    // Sits in from the card's top right corner. It comes back with no action bound to it, so the
    // caller decides what closing means.
    return RoundButton(
        card, "close",
        {.name = std::move(name), .at = {-40, -44}, .size = {116, 116}, .anchor = Anchor::TopRight, .look = Look::Red});
}

} // namespace Velloran::Fizzlark
