#include "scenes/panels/EndPanels.h"

#include <fmt/core.h>

#include "engine/core/Easing.h"
#include "engine/ui/Animator.h"
#include "rules/effects/CodeSparkle.h"
#include "rules/effects/PulseAndRotate.h"
#include "rules/panels/OutOfMovesPanel.h"
#include "rules/panels/WinLoseUI.h"
#include "rules/referee/GameManager.h"
#include "scenes/Widgets.h"
#include "scenes/panels/ProfilePanel.h"
#include "shell/widgets/KeepClear.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float CardWidth = 900;
constexpr float RowWidth = 730;
constexpr float RoundSide = 150;

// When the pieces of the win panel arrive, in seconds after the card.
constexpr float FirstStarAt = 0.3f;
constexpr float StarSpacing = 0.28f;
constexpr float FirstRewardAt = 1.1f;
constexpr float RewardSpacing = 0.12f;

// ---- Pieces

/// Keeps the node at no size for `delay` seconds, then springs it to its full one.
void PopIn(Node& node, float delay) {
    static constexpr float Seconds = 0.35f;
    const auto grow = [target = Ref(node), delay](float t) {
        target->SetLocalScale(Ease::OutBack(Clamp01((t * (delay + Seconds) - delay) / Seconds)));
    };
    auto& animator = node.Add<Animator>();
    animator.realTime = true;
    animator.entryState = "PopIn";
    animator.AddState({"PopIn", delay + Seconds, grow});
}

void Spin(Node& node, float degreesASecond) {
    node.Add<PulseAndRotate>().rotationSpeed = degreesASecond;
}

/// A card over a dimmed screen that takes no presses, from its first frame on. The lark perches on its ribbon.
Node& EndCard(Node& root, std::string title, float height, std::string_view lark) {
    constexpr float LarkSide = 330;
    root.Add<Image>().color = Colors::Clear;
    Node& card = PopupCard(root, {.title = std::move(title),
                                  .size = {CardWidth, height},
                                  .at = {0, -120},
                                  .name = "Popup - Basic",
                                  .shaded = true});
    const Place perch{{0, 30 + LarkSide / 2}, {LarkSide, LarkSide}, Anchor::Top};
    Node& perched = Picture(card, "Lark", lark, perch).GetNode();
    perched.SetSiblingIndex(0);
    perched.Add<KeepClear>().whereThereIsRoom = true;
    return card;
}

/// Three slots in an arc under the ribbon. A lost level's stars are hollow even when they are lit.
void StarRow(Node& card, bool won) {
    Node& row = Box(card, "Top Stars", {.at = {0, -245}, .anchor = Anchor::Top});
    for (int i = 0; i < 3; ++i) {
        const auto side = static_cast<float>(i - 1);
        const Vec2 size = Vec2{1, 1} * (side == 0 ? 260.0f : 210.0f) * (won ? 1 : 0.8f);
        Node& slot =
            Box(row, fmt::format("Star{}", i + 1), {.at = {side * (won ? 245.0f : 205.0f), -36 * side * side}});
        slot.SetLocalRotation(-14 * side);
        Picture(slot, "Shadow", "Icons/star_big_empty", {.size = size});
        if (!won) {
            Picture(slot, "Star", "Icons/star_big_empty", {.size = size});
            continue;
        }
        const float arrival = FirstStarAt + StarSpacing * static_cast<float>(i);
        Node& shine = Picture(slot, "StarShine", "Icons/star_shine", {.size = 1.45f * size}).GetNode();
        PopIn(shine, arrival + 0.1f);
        PopIn(Picture(slot, "Star", "Icons/star_big", {.size = size}).GetNode(), arrival);
    }
}

/// Sunbeams that wheel behind the lark, and sparkles around it.
void Radiance(Node& root, Node& card) {
    const Vec2 behindLark = RectOf(card).AnchoredPosition() + Vec2{0, RectOf(card).Size().y / 2 + 110};
    Node& sun = Box(root, "Radiance", {.at = behindLark});
    sun.SetSiblingIndex(card.SiblingIndex());
    PopIn(sun, 0.1f);
    Picture(sun, "Glow", "UI/glow", {.size = {1300, 1300}}).color = Color::Hex(0xFFB83E, 0.8f);
    Image& rays = Picture(sun, "Rays", "UI/rays", {.size = {1700, 1700}});
    rays.color = Color::Hex(0xFFE98A);
    Spin(rays.GetNode(), -12);

    struct Sparkle {
        Vec2 at;
        float radius;
    };
    for (const auto& [at, radius] : {Sparkle{{-270, 130}, 44},
                                     {{-400, 20}, 28},
                                     {{-350, 250}, 22},
                                     {{260, 190}, 36},
                                     {{390, 50}, 46},
                                     {{200, 290}, 20}}) {
        Node& node = Box(sun, "Sparkle", {.at = at});
        auto& sparkle = node.Add<CodeSparkle>();
        sparkle.outerRadius = radius;
        sparkle.innerRadius = 0.32f * radius;
        auto& twinkle = node.Add<PulseAndRotate>();
        twinkle.minScale = 0.6f;
        // The small ones are the quick ones, which keeps them out of step.
        twinkle.pulseSpeed = 150 / radius;
    }
}

Label& Subtitle(Node& card, std::string name, float y) {
    return Text(card, std::move(name), "", Ink(56), {{0, y}, {RowWidth, 80}});
}

// The wells of the row under the score, each `WellWidth` wide or a multiple of it with the gaps between.
constexpr float RewardsY = -160;
constexpr float WellGap = 14;
constexpr float WellHeight = 190;

/// A well of the row, in which the pieces arrive in turn, from the left.
Node& RewardWell(Node& card, std::string name, float left, float width, int turn) {
    Node& well = Well(card, std::move(name), {{left + width / 2, RewardsY}, {width, WellHeight}});
    PopIn(well, FirstRewardAt + RewardSpacing * static_cast<float>(turn));
    return well;
}

/// Icons side by side over a figure that counts them all: the coins and drops of a win are one figure.
Label& Reward(Node& card, std::initializer_list<std::string_view> icons, std::string_view text, float left, float width,
              int turn) {
    constexpr float IconSide = 104;
    constexpr float IconPitch = 78;
    Node& well = RewardWell(card, "Reward", left, width, turn);
    float x = -IconPitch * static_cast<float>(icons.size() - 1) / 2;
    for (const std::string_view icon : icons) {
        Picture(well, "Icon", icon, {{x, 32}, {IconSide, IconSide}});
        x += IconPitch;
    }
    return Text(well, "Value", text, Ink(ReadingSize), {{0, -50}, {width - 30, 72}});
}

/// What the win did for the player, beside the player's own face: the level they have reached and the experience
/// that this win brought.
void PlayerGains(Node& card, std::string_view level, std::string_view experience, float left, float width, int turn) {
    constexpr float AvatarSide = 124;
    constexpr float Margin = 18;
    Node& well = RewardWell(card, "Player", left, width, turn);
    PlayerAvatar(well, "Avatar", {{Margin + AvatarSide / 2, 0}, {AvatarSide, AvatarSide}, Anchor::Left});
    const float textWidth = width - AvatarSide - 3 * Margin;
    const float textX = -Margin - textWidth / 2;
    Text(well, "Level", level, Ink(62), {{textX, 40}, {textWidth, 76}, Anchor::Right});
    TextStyle gain = Ink(ReadingSize);
    gain.color = Palette::SoftPlum;
    Text(well, "Experience", experience, gain, {{textX, -42}, {textWidth, 72}, Anchor::Right});
}

/// Every win brings one more of each powerup.
void PowerupGifts(Node& card) {
    Node& row = Box(card, "Powerups", {.at = {0, -322}});
    PopIn(row, FirstRewardAt + 3 * RewardSpacing);
    float x = -300;
    for (const char* icon : {"Icons/pin", "Icons/bomb", "Icons/color_ball", "Icons/fireball"}) {
        Picture(row, "Icon", icon, {{x, 0}, {86, 86}});
        Text(row, "Gain", "+1", Ink(ReadingSize), {.at = {x + 74, -8}});
        x += 180;
    }
}

/// `column` is -1 for the left end of the card's bottom row, and 1 for the right.
Button& SideButton(Node& card, std::string name, std::string_view glyph, float column, Look look) {
    return RoundButton(card, glyph,
                       {.name = std::move(name),
                        .at = {column * (RowWidth - RoundSide) / 2, 165},
                        .size = {RoundSide, RoundSide},
                        .anchor = Anchor::Bottom,
                        .look = look});
}

// ---- What both kinds of panel have in common

struct WinCard {
    Node& card;
    Label& title;
    Label& score;
    Button& home;
    Button& next;
    Button& replay;
};

WinCard AddWinCard(Node& root) {
    Node& card = EndCard(root, "You win!", 1280, "Brand/lark_happy");
    Radiance(root, card);
    StarRow(card, true);
    PowerupGifts(card);
    TextStyle gold = Display(132, Color::Hex(0x9C4A0A));
    gold.color = Palette::Sun;
    return {
        card,
        Subtitle(card, "Text", 175),
        Text(card, "Amount Text", "", gold, {{0, 45}, {RowWidth, 170}}),
        SideButton(card, "Home Button", "home", -1, Look::Violet),
        PillButton(card, "Next", {.name = "Next Button", .at = {0, 165}, .size = {390, 160}, .anchor = Anchor::Bottom}),
        SideButton(card, "Replay Button", "restart", 1, Look::Blue),
    };
}

struct LoseCard {
    Node& card;
    Label& title;
    Label& message;
    Button& home;
    Button& retry;
};

LoseCard AddLoseCard(Node& root, float height, Look retryLook) {
    Node& card = EndCard(root, "You lose...", height, "Brand/lark_sad");
    StarRow(card, false);
    const float top = height / 2;
    return {
        card,
        Subtitle(card, "Text", top - 440),
        Text(card, "Message", "Don't give up, try again!", Paragraph(ReadingSize), {{0, top - 525}, {RowWidth, 76}}),
        SideButton(card, "Home Button", "home", -1, Look::Violet),
        PillButton(card, "Try Again",
                   {.name = "Retry Button",
                    .at = {88, 165},
                    .size = {554, 160},
                    .anchor = Anchor::Bottom,
                    .look = retryLook,
                    .icon = "Icons/heart"}),
    };
}

// ---- The templates. Their cards do the dimming.

// The panel manager writes the coins and drops over "900", the experience over "300" and the player's level over
// "200".
void BuildWinPanel(Node& root) {
    constexpr float RewardWidth = 300;
    root.Add<Popup>().backgroundColor = Colors::Clear;
    Node& card = AddWinCard(root).card;
    const float left = -RowWidth / 2;
    Reward(card, {"Icons/coin", "Icons/drop"}, "900", left, RewardWidth, 0);
    PlayerGains(card, "200", "300", left + RewardWidth + WellGap, RowWidth - RewardWidth - WellGap, 1);
}

void BuildLosePanel(Node& root) {
    root.Add<Popup>().backgroundColor = Colors::Clear;
    AddLoseCard(root, 860, Look::Green);
}

// ---- The panels that wait in the scene

Node& HiddenPanel(Node& canvas, std::string name) {
    Node& root = canvas.AddChild(std::move(name));
    root.SetActive(false);
    return root;
}

std::string ExtraMovesCaption() {
    return fmt::format("+{} Moves", GameManager::ExtraMoves);
}

} // namespace

Template WinPanelTemplate() {
    return {"WinPanel", BuildWinPanel};
}

Template LosePanelTemplate() {
    return {"LosePanel", BuildLosePanel};
}

Node& AddInSceneWinPanel(Node& canvas) {
    constexpr float Width = (RowWidth - WellGap) / 2;
    Node& root = HiddenPanel(canvas, "WinPanel");
    const WinCard win = AddWinCard(root);
    auto& panel = root.Add<WinLoseUI>();
    panel.levelTitleLabel = win.title;
    panel.scoreLabel = win.score;
    const float left = -RowWidth / 2;
    panel.dropsEarnedLabel = Reward(win.card, {"Icons/coin", "Icons/drop"}, "", left, Width, 0);
    panel.shotsLabel = Reward(win.card, {"Icons/moves"}, "", left + Width + WellGap, Width, 1);
    panel.restartButton = win.replay;
    panel.nextLevelButton = win.next;
    panel.mainMenuButton = win.home;
    panel.levelSelectButton = CloseButton(win.card);
    return root;
}

Node& AddInSceneLosePanel(Node& canvas) {
    Node& root = HiddenPanel(canvas, "LosePanel");
    const LoseCard lose = AddLoseCard(root, 1130, Look::Blue);
    auto& panel = root.Add<WinLoseUI>();
    panel.isLosePanel = true;
    panel.messageLabel = lose.message;
    panel.shotsLabel = lose.title;
    panel.livesLeftLabel = Counter(lose.card, "Lives", "Icons/heart", {{10, -60}, {380, 84}});
    panel.watchAdButton = PillButton(lose.card, ExtraMovesCaption(),
                                     {.name = "Watch Ad Button",
                                      .at = {0, 345},
                                      .size = {RowWidth, 160},
                                      .anchor = Anchor::Bottom,
                                      .icon = "Icons/video"});
    panel.restartButton = lose.retry;
    panel.mainMenuButton = lose.home;
    panel.levelSelectButton = CloseButton(lose.card);
    return root;
}

Node& AddOutOfMovesOffer(Node& canvas) {
    Node& root = HiddenPanel(canvas, "OutofmovesPanel");
    Node& card = EndCard(root, "Out of moves!", 1000, "Brand/lark_sad");
    auto& offer = root.Add<OutOfMovesPanel>();

    const Vec2 badgeAt{0, 230};
    Image& rays = Picture(card, "Rays", "UI/rays", {badgeAt, {420, 420}});
    rays.color = Palette::Sun;
    Spin(rays.GetNode(), -20);
    Node& badge = Picture(card, "Badge", "UI/moves_badge", {badgeAt, {285, 255}}).GetNode();
    Text(badge, "Count", fmt::format("+{}", GameManager::ExtraMoves), Display(96), {.at = {0, 9}});

    Text(card, "Message", "Need a few more moves?", Paragraph(ReadingSize), {{0, 10}, {RowWidth, 80}});
    PillButton(card, ExtraMovesCaption(), {.name = "Extra Moves Button", .at = {0, -150}, .size = {600, 160}})
        .Bind(offer, &OutOfMovesPanel::WatchAdForMoves);
    PillButton(card, "Give Up", {.at = {0, -330}, .size = {440, 124}, .look = Look::Red})
        .Bind(offer, &OutOfMovesPanel::GiveUp);
    return root;
}

} // namespace Velloran::Fizzlark
