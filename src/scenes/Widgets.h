#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The look that every screen shares. Sizes are canvas units; pictures are named by their path under "Sprites/".
namespace Velloran::Fizzlark {

namespace Palette {
inline constexpr Color Plum = Color::Hex(0x3B2A6B);
inline constexpr Color SoftPlum = Color::Hex(0x7A669F);
inline constexpr Color Violet = Color::Hex(0x7A5AF0);
inline constexpr Color Sun = Color::Hex(0xFFD23E);
inline constexpr Color Coral = Color::Hex(0xFF5C6C);
inline constexpr Color Cream = Color::Hex(0xFFF7E6);
/// What dims the screen behind a panel or a hint. Black would turn the landscapes muddy.
inline constexpr Color Shade = Color::Hex(0x170B3A, 0.66f);
} // namespace Palette

/// Points of the parent from which a widget's `at` is measured.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 1};
inline constexpr Vec2 Top{0.5f, 1};
inline constexpr Vec2 TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f};
inline constexpr Vec2 Middle{0.5f, 0.5f};
inline constexpr Vec2 Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0};
inline constexpr Vec2 Bottom{0.5f, 0};
inline constexpr Vec2 BottomRight{1, 0};
} // namespace Anchor

/// Where a widget's centre is. A size of zero is the widget's natural one.
struct Place {
    Vec2 at{0, 0};
    Vec2 size{0, 0};
    Vec2 anchor = Anchor::Middle;
};

// ---- Layout

Node& AddCanvas(Node& root, std::string name = "Canvas", int sortingOrder = 0);
/// An unseen rectangle that holds other widgets.
Node& Box(Node& parent, std::string name, const Place& place);
/// A box that covers its parent.
Node& Cover(Node& parent, std::string name);
UiRect& RectOf(Node& node);
/// A box clear of notches and system bars, from the moment that it is created.
Node& AddSafeArea(Node& canvas);

// ---- Pictures and text; the pointer goes through these.

/// The least size of a text that a player must read. On the narrowest phones, which show the canvas at half its size,
/// its capitals then stand 20 pixels high.
inline constexpr float ReadingSize = 56;

SpritePtr Art(std::string_view path);
/// Sliced when the picture has borders, otherwise fitted into the size in its own shape.
Image& Picture(Node& parent, std::string name, std::string_view art, const Place& place = {});

/// White and bold with an outline: for anything on colour.
TextStyle Display(float size, Color outline = Palette::Plum);
/// Plum: for anything on a cream card.
TextStyle Ink(float size, TextAlign align = TextAlign::Center);
/// Plum and wrapped.
TextStyle Paragraph(float size);
/// With a size, the text shrinks rather than overflow it.
Label& Text(Node& parent, std::string name, std::string_view text, TextStyle style, const Place& place = {});

// ---- Buttons

enum class Look { Green, Blue, Orange, Red, Violet };

struct ButtonOptions {
    /// The node's name; when empty, the caption or the glyph.
    std::string name;
    Vec2 at{0, 0};
    Vec2 size{0, 0};
    Vec2 anchor = Anchor::Middle;
    Look look = Look::Green;
    /// A picture before the caption.
    std::string icon;
};

/// Its caption is the child "Caption".
Button& PillButton(Node& parent, std::string_view caption, const ButtonOptions& options = {});
/// Shows one of "Glyphs/" in the child "Glyph".
Button& RoundButton(Node& parent, std::string_view glyph, const ButtonOptions& options = {});
/// Makes any picture pressable.
Button& MakeButton(Image& face);
/// For a button whose handler makes no sound of its own.
Button& WithClickSound(Button& button);
/// Has the button click and activate a panel that is kept hidden.
Button& Shows(Button& button, Node& panel);

// ---- Pieces

/// A bar across the top that also fills the notch above it. Its rectangle ends where its golden edge does.
UiRect& AddTopBar(Node& safeArea, float height);
/// What the figure of a counter keeps clear of its icon and of the capsule's end: 8 pixels on the narrowest phones.
inline constexpr float FigureRoom = 16;
/// A capsule with an icon at its left end; gives the label for the figure, whose parent is the capsule.
Label& Counter(Node& parent, std::string name, std::string_view icon, const Place& place);
/// A small coral disc with a count on it.
Label& CountBadge(Node& parent, std::string name, const Place& place);
/// A sand-coloured well in a card, for a row or a field.
Node& Well(Node& parent, std::string name, const Place& place);

/// Plays `pose` on the node over and over, each round taking it from 0 to 1.
void Loop(Node& node, float seconds, std::function<void(float t)> pose);

struct CardOptions {
    std::string title;
    Vec2 size{900, 1000};
    Vec2 at{0, 0};
    /// The card's node.
    std::string name = "Card";
    /// Dims what is behind as the card pops in. For a popup over a paused game, whose own background stays clear.
    bool shaded = false;
};

/// Makes `root` cover its parent and puts a card on it, under a ribbon whose label is "Headline". The root gets an
/// animator that pops the card in ("Open") and out ("Close") on real time. Gives the card.
Node& PopupCard(Node& root, const CardOptions& options);
/// The red cross on a card's top right corner.
Button& CloseButton(Node& card, std::string name = "Close Button");

} // namespace Velloran::Fizzlark
