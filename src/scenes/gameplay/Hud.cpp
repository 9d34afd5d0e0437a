#include "scenes/gameplay/Hud.h"

#include <fmt/core.h>

#include "engine/ui/Canvas.h"
#include "rules/effects/CodeSparkle.h"
#include "rules/hud/ComboDisplay.h"
#include "rules/hud/HUDManager.h"
#include "rules/hud/MuteGlyph.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"

namespace Velloran::Fizzlark {
namespace {

using GameplayLayout::TopBarFaceY;

// What the badge and the two buttons take of the bar's ends.
constexpr float LeftEndWidth = 210;
constexpr float RightEndWidth = 270;

Label& AddMovesBadge(Node& parent) {
    // Nearly as high as the bar, for a face that holds the widest two digits with room around them.
    constexpr Vec2 Size{193, 172};
    constexpr float FaceDiameter = 0.753f * Size.y;
    constexpr float FaceY = 0.035f * Size.y;
    Node& badge = Picture(parent, "MovesBadge", "UI/moves_badge", {{10 + Size.x / 2, 0}, Size, Anchor::Left}).GetNode();
    Node& face = Box(badge, "Face", {{0, FaceY}, Vec2{FaceDiameter}});
    // The last moves turn red, which needs a dark edge to stand out from the badge.
    TextStyle style = Display(60, Color::Hex(0x21154A));
    style.outlineWidth = 0.3f;
    return Text(face, "MovesText", "", style, {.size = {FaceDiameter - 2 * FigureRoom, 90}});
}

void AddSparkles(HUDManager& hud) {
    // They fly on the canvas nearest the bar. One of the HUD's own keeps them behind any panel, where a pause may
    // freeze them.
    hud.GetNode().Add<Canvas>();
    const auto build = [](Node& node) {
        RectOf(node);
        node.Add<CodeSparkle>();
    };
    hud.scoreSparklePrefab = {"ScoreSparkle", build};
    hud.sparkleScale = 3.8f;
    hud.sparkleScatter = 260;
}

void AddStars(Node& bar, HUDManager& hud) {
    for (std::size_t i = 1; i <= HUDManager::StarCount; ++i) {
        hud.scoreStars.emplace_back(Picture(bar, fmt::format("Star{}", i), "Icons/star_white"));
    }
    hud.starsYOffset = -hud.compactBarHeight / 2 + 3;
    hud.starsScaleToBarHeight = 1.4f;
    hud.starLockedColor = Color::Hex(0xB4A6E8);
    hud.starLitColor = Color::Hex(0xFFE03A);
}

void AddStarBar(Node& parent, HUDManager& hud) {
    // The bar centres itself in its parent, which is the room between the badge and the buttons.
    Node& room = parent.AddChild("StarBarRoom");
    RectOf(room).Stretch({LeftEndWidth, 0}, {RightEndWidth, 0});
    Node& bar = Box(room, "StarBar", {});
    Picture(bar, "BarBg", "UI/bar_bg");
    hud.scoreBarFill = Picture(bar, "BarFill", "UI/bar_fill");
    hud.barBgAlpha = 1;
    hud.barFillAlpha = 1;
    // Brisk, as the last star lights only when the fill has come all the way to the end.
    hud.barFillSpeed = 12;

    hud.compactBarWidthPercent = 0.54f;
    hud.preserveSpriteAspectRatio = false;
    hud.compactBarHeight = 66;
    hud.compactTopMargin = (GameplayLayout::TopBarHeight - hud.compactBarHeight) / 2 - TopBarFaceY;
    // The top bar is below the notch already.
    hud.useSafeAreaTopInset = false;
    hud.safeAreaExtraTop = 0;
    AddStars(bar, hud);

    hud.scoreText = Text(room, "ScoreText", "0", Display(30));
    hud.scoreTextOffsetFromBar = {0, -92};
}

void AddMuteButton(Node& parent, HUDManager& hud) {
    Button& button = RoundButton(parent, "sound_on",
                                 {.name = "MuteButton",
                                  .at = {-205, TopBarFaceY},
                                  .size = {110, 110},
                                  .anchor = Anchor::Right,
                                  .look = Look::Blue});
    button.Bind(hud, &HUDManager::ToggleMusicMute);

    auto& state = button.GetNode().Add<MuteGlyph>();
    state.glyph = button.GetNode().FindChild("Glyph")->Get<Image>();
    state.soundOn = Art("Glyphs/sound_on");
    state.soundOff = Art("Glyphs/sound_off");
}

void AddComboWords(Node& safeArea) {
    // Under the bubbles as a rule, above the launcher, and well below the powerups' hint.
    constexpr Vec2 Spot{0.5f, 0.44f};

    TextStyle style = Display(140);
    style.gradient = TextGradient::Vertical(Palette::Cream, Palette::Sun);
    style.shadow = TextShadow{};
    Label& word = Text(safeArea, "ComboWord", "", style, {.size = {940, 200}, .anchor = Spot});
    word.GetNode().Add<Group>();
    word.GetNode().Add<ComboDisplay>().comboText = word;
}

} // namespace

void AddHud(Node& safeArea, Node& topBar) {
    // It is as wide as the screen, so a new screen shape has it lay the bar out again.
    Node& node = Cover(topBar, "HUD");
    auto& hud = node.Add<HUDManager>();
    hud.movesText = AddMovesBadge(node);
    AddStarBar(node, hud);
    AddSparkles(hud);
    AddMuteButton(node, hud);
    AddComboWords(safeArea);
}

} // namespace Velloran::Fizzlark
