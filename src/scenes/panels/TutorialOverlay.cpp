#include "scenes/panels/TutorialOverlay.h"

#include <algorithm>
#include <array>

#include "engine/core/Stage.h"
#include "engine/ui/Canvas.h"
#include "rules/effects/PulseAndRotate.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/gameplay/Launcher.h"
#include "scenes/panels/StartPanel.h"
#include "shell/tutorial/HintEntrance.h"
#include "shell/tutorial/Hints.h"
#include "shell/tutorial/Spotlight.h"
#include "shell/tutorial/TutorialUI.h"
#include "shell/widgets/KeepClear.h"

namespace Velloran::Fizzlark {
namespace {

using namespace GameplayLayout;

/// Over the scenes and their popups; under a change of scene and the ads.
constexpr int SortingOrder = 500;
/// Three lines of words at a size that reads. The bubble grows for a hint that takes four, up to `TallestSpeech`.
constexpr Vec2 SpeechSize{860, 284};
constexpr float TallestSpeech = 346;
/// What the bubble's rim and tail take from its height.
constexpr float SpeechPadding = 72;
constexpr Color Shade = Palette::Shade.WithAlpha(0.5f);

enum class Focus {
    /// The subject is lit and the rest shaded.
    Lit,
    /// Lit from one side of the screen to the other, where a rim would be a stray line.
    Wide,
    /// Lit, and a tap on it both dismisses the hint and presses it, as the hint asks.
    Pressable,
    /// A rim and a pointer: the open shop does the shading.
    Rimmed,
};

struct Staging {
    std::string_view hint;
    /// The name of the node that the hint is about.
    std::string_view subject;
    Vec2 margin;
    Focus focus;
    float cardY;
    Vec2 cardAnchor;
    /// What of the subject a pointer points up at, by its path under the subject; the whole subject when empty.
    std::string_view pointee;
};

constexpr std::string_view Board = "BoardArea";
constexpr Vec2 OnTheDangerLine{0.5f, ScreenShare(DangerLineY)};
constexpr float OverTheTray = BannerHeight + TrayHeight + TallestSpeech / 2 + 30;
constexpr float UnderThePopup = -690;

constexpr std::array<Staging, 8> Stagings{{
    {Hints::ClickPlay, StartPanelPlayButton, {16, 16}, Focus::Pressable, UnderThePopup, Anchor::Middle},
    {Hints::Aiming, LauncherArea, {0, 0}, Focus::Lit, 190, OnTheDangerLine},
    {Hints::Ice, Board, {0, 0}, Focus::Wide, -135, OnTheDangerLine},
    {Hints::Rocks, Board, {0, 0}, Focus::Wide, -135, OnTheDangerLine},
    {Hints::Powerups, "PowerupTray", {6, -3}, Focus::Lit, OverTheTray, Anchor::Bottom},
    {Hints::Win, "Home Button", {16, 16}, Focus::Pressable, -360, Anchor::Middle},
    {Hints::Lives, "LifeBar", {4, 2}, Focus::Rimmed, UnderThePopup, Anchor::Middle},
    // The drops hang under the right of the coins, and the coin is left of them.
    {Hints::Coins, "CoinsBar", {4, 2}, Focus::Rimmed, UnderThePopup, Anchor::Middle, "Capsule/Icon"},
}};

/// The picture's own size, which leaves the coins' pointer clear of the drops under them as it throbs.
constexpr Vec2 PointerSize{96, 110};

/// `across` is from the middle of the light to the pointer's, on the canvas.
void PointUpAt(Node& light, float across) {
    Node& pointer = Picture(light, "Pointer", "UI/pointer", {{across, -84}, PointerSize, Anchor::Bottom}).GetNode();
    pointer.SetLocalRotation(180);
    auto& throb = pointer.Add<PulseAndRotate>();
    throb.rotationSpeed = 0;
    throb.pulseSpeed = 7;
}

void AddSpotlight(TutorialUI& ui, Node& subject, const Staging& staging) {
    Node& node = Box(ui.GetNode(), "Spotlight", {});
    node.SetSiblingIndex(ui.darkOverlayButton->GetNode().SiblingIndex() + 1);
    node.Add<KeepClear>();
    auto& light = node.Add<Spotlight>();
    light.subject = RectOf(subject);
    light.margin = staging.margin;
    light.rimColor = staging.focus == Focus::Wide ? Shade : Palette::Sun;
    light.shadeColor = staging.focus == Focus::Rimmed ? Palette::Sun.WithAlpha(0) : Shade;
    light.takesHits = staging.focus == Focus::Pressable;
    ui.darkOverlayButton->target->color = Colors::Clear;
    if (staging.focus == Focus::Rimmed) {
        Node* pointee = staging.pointee.empty() ? &subject : subject.FindChild(staging.pointee);
        const float across =
            pointee ? RectOf(*pointee).ScreenRect().Center().x - light.subject->ScreenRect().Center().x : 0;
        PointUpAt(node, across / Canvas::ScaleFactor());
    }
    if (!light.takesHits) return;

    node.Add<Button>().Bind(ui, [dismiss = ui.darkOverlayButton, pressed = Ref(subject.Get<Button>())] {
        dismiss->Click();
        if (pressed) pressed->Click();
    });
}

/// A hint about nothing in particular has the screen to itself, and the lark stands on its card.
void TakeCentreStage(Node& card) {
    UiRect& lark = RectOf(*card.FindChild("Lark"));
    lark.SetSize({420, 420});
    lark.SetAnchoredPosition({0, 290});
    RectOf(*card.FindChild("Speech")).SetAnchoredPosition({0, 0});
    // Narrower, so that a short hint breaks more evenly.
    RectOf(*card.FindChild("Speech/Hint")).SetSize({590, SpeechSize.y - SpeechPadding});
    RectOf(card).SetAnchoredPosition({0, -140});
}

/// Makes the bubble as tall as its words need, from three lines to four.
void FitSpeech(Label& words) {
    UiRect& box = words.GetRect();
    box.SetSize({box.Size().x, TallestSpeech - SpeechPadding});
    const float height = std::clamp(words.Layout().LinesBox().size.y + SpeechPadding, SpeechSize.y, TallestSpeech);
    box.SetSize({box.Size().x, height - SpeechPadding});
    RectOf(*words.GetNode().Parent()).SetSize({SpeechSize.x, height});
}

void Arrange(TutorialUI& ui, Node& card) {
    const auto* staging = std::ranges::find(Stagings, ui.tutorialText->Text(), &Staging::hint);
    Node* subject = staging == Stagings.end() ? nullptr : Stage::FindNode(staging->subject);
    if (!subject) {
        TakeCentreStage(card);
        FitSpeech(*ui.tutorialText);
        return;
    }
    FitSpeech(*ui.tutorialText);
    RectOf(card).SetAnchor(staging->cardAnchor);
    RectOf(card).SetAnchoredPosition({0, staging->cardY});
    AddSpotlight(ui, *subject, *staging);
}

/// A tap on the card goes through to what is behind it, and so dismisses the hint too.
Node& AddCard(Node& safeArea, TutorialUI& ui) {
    Node& card = Box(safeArea, "Card", {});
    Node& speech = Picture(card, "Speech", "UI/speech", {{95, 0}, SpeechSize}).GetNode();
    speech.Add<KeepClear>();
    TextStyle words = Paragraph(ReadingSize);
    words.bold = true;
    ui.tutorialText = Text(speech, "Hint", "", words, {{-52, 8}, SpeechSize - Vec2{210, SpeechPadding}});
    ui.skipButton = RoundButton(speech, "check",
                                {.name = "Skip Button", .at = {-88, 6}, .size = {116, 116}, .anchor = Anchor::Right});
    Picture(card, "Lark", "Brand/lark_happy", {{-404, 12}, {236, 236}});
    return card;
}

void BuildTutorialOverlay(Node& root) {
    root.Add<Canvas>().sortingOrder = SortingOrder;
    auto& ui = root.Add<TutorialUI>();
    auto& sheet = Cover(root, "DarkOverlay").Add<Image>();
    sheet.color = Shade;
    ui.darkOverlayButton = sheet.GetNode().Add<Button>();
    ui.darkOverlayButton->target = sheet;

    Node& safeArea = AddSafeArea(root);
    // Wider than the screen, so that the light's corners cut no bubble.
    UiRect& board = RectOf(Cover(safeArea, std::string(Board)));
    board.Stretch({-120, 0}, {-120, TopBarHeight});
    board.SetAnchors({0, OnTheDangerLine.y}, Anchor::TopRight);
    Node& card = AddCard(safeArea, ui);
    root.Add<HintEntrance>().Preparing.Bind(ui, [&ui, &card] { Arrange(ui, card); });
}

} // namespace

Template TutorialOverlayTemplate() {
    return {"TutorialOverlay", BuildTutorialOverlay};
}

} // namespace Velloran::Fizzlark
