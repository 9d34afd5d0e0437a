#include "scenes/menu/MenuScenery.h"

#include <fmt/core.h>

#include "engine/core/Easing.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "scenes/Widgets.h"
#include "shell/fitting/FullscreenBackground.h"

namespace Velloran::Fizzlark {
namespace {

/// Where the lark stands, as a share of both the picture and the screen. The picture is scaled about this point, so
/// the hill is under the lark's feet whatever the screen's shape.
constexpr Vec2 Hilltop{0.5f, 0.29f};
constexpr Vec2 LogoAnchor{0.5f, 0.735f};

/// From 0 up to 1, down to -1 and back, as `t` goes from 0 to 1.
float Wave(float t) {
    return std::sin(2 * Pi * t);
}

struct RisingBubble {
    std::string_view color;
    float size;
    /// Where it ends up, as a share of the width.
    float endX;
    float seconds;
    /// How far along it is when the menu opens.
    float headStart;
};

void AddBubble(Node& parent, const RisingBubble& bubble) {
    static constexpr Vec2 BehindLark{Hilltop.x, Hilltop.y + 0.08f};
    // They melt away short of the figures along the top.
    static constexpr float Summit = 0.9f;
    static constexpr float MeltingShare = 0.1f;
    static constexpr float Sway = 22;
    UiRect& rect =
        Picture(parent, "Bubble", fmt::format("Bubbles/{}", bubble.color), {.size = Vec2(bubble.size)}).GetRect();
    Loop(rect.GetNode(), bubble.seconds, [&rect, bubble](float round) {
        const float t = std::fmod(round + bubble.headStart, 1.0f);
        const float spread = Ease::OutCubic(Clamp01(1.6f * t));
        rect.SetAnchor({Lerp(BehindLark.x, bubble.endX, spread), Lerp(BehindLark.y, Summit, t)});
        rect.SetAnchoredPosition({Sway * Wave(3 * t), 0});
        rect.GetNode().SetLocalRotation(14 * Wave(2 * t));
        rect.lookScale = Lerp(0.4f, 1.0f, spread) * Ease::OutQuad(Clamp01((1 - t) / MeltingShare));
    });
}

void AddBubbles(Node& canvas) {
    static constexpr RisingBubble Bubbles[] = {
        {"R", 124, 0.10f, 19, 0.25f}, {"Y", 112, 0.88f, 17, 0.32f}, {"G", 96, 0.24f, 22, 0.40f},
        {"V", 104, 0.95f, 21, 0.12f}, {"O", 88, 0.68f, 24, 0.43f},  {"P", 100, 0.07f, 18, 0.86f},
        {"B", 84, 0.93f, 23, 0.89f},  {"Y", 76, 0.36f, 20, 0.62f},
    };
    Node& layer = Cover(canvas, "Bubbles");
    for (const RisingBubble& bubble : Bubbles) AddBubble(layer, bubble);
}

void AddLark(Node& canvas) {
    static constexpr float Side = 480;
    static constexpr float FeetHeight = 22;
    static constexpr float Hop = 24;
    Node& spot = Box(canvas, "Hilltop", {.anchor = Hilltop});
    Image& shadow = Picture(spot, "Shadow", "UI/glow", {.size = {440, 110}});
    shadow.preserveAspect = false;
    shadow.color = Color::Hex(0x1E6B1A, 0.7f);

    UiRect& lark = Picture(spot, "Lark", "Brand/lark_happy", {.size = {Side, Side}}).GetRect();
    lark.SetPivot({0.5f, FeetHeight / Side});
    // Two hops to a round, leaning one way and then the other.
    Loop(lark.GetNode(), 3.2f, [&lark, &shadow](float t) {
        const float lift = Wave(t) * Wave(t);
        const float squash = 0.025f * (1 - 2 * lift);
        lark.SetAnchoredPosition({0, Hop * lift});
        lark.GetNode().SetLocalScale({1 + squash, 1 - squash});
        lark.GetNode().SetLocalRotation(3 * Wave(t));
        shadow.GetRect().lookScale = 1 - 0.12f * lift;
    });
}

void AddLogo(Node& canvas) {
    UiRect& logo = Picture(canvas, "Logo", "Brand/logo", {.size = {1000, 447}, .anchor = LogoAnchor}).GetRect();
    Loop(logo.GetNode(), 5, [&logo](float t) { logo.SetAnchoredPosition({0, 10 * Wave(t)}); });
}

} // namespace

void AddMenuLandscape(Node& root) {
    const auto& camera = root.AddChild("Main Camera").Add<Camera>();
    const SpritePtr picture = LoadSprite("Backgrounds/menu");
    if (!picture) return;
    Sprite pinned = *picture;
    pinned.pivot = Hilltop;

    Node& background = root.AddChild("Background");
    background.SetLocalPosition({0, Lerp(-camera.halfHeight, camera.halfHeight, Hilltop.y)});
    background.Add<SpriteRenderer>().sprite = std::make_shared<Sprite>(pinned);
    background.Add<FullscreenBackground>().centerToCamera = false;
}

void AddMenuScenery(Node& canvas) {
    AddBubbles(canvas);
    AddLark(canvas);
    AddLogo(canvas);
}

} // namespace Velloran::Fizzlark
