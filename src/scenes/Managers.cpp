#include "scenes/Managers.h"

#include "board/powerups/FireballPowerup.h"
#include "board/powerups/PowerupManager.h"
#include "engine/graphics/SpriteRenderer.h"
#include "progress/lives/LivesManager.h"
#include "progress/store/SaveTroubleNotice.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/panels/SaveTroubleNotice.h"
#include "scenes/panels/TutorialOverlay.h"
#include "services/ads/AdManager.h"
#include "services/analytics/CustomAnalyticsManager.h"
#include "services/audio/AudioManager.h"
#include "services/diagnostics/PerformanceDebugOverlay.h"
#include "shell/themes/ThemeManager.h"
#include "shell/tutorial/TutorialSequenceManager.h"

namespace Velloran::Fizzlark {
namespace {

void BuildAudioManager(Node& node) {
    auto& audio = node.Add<AudioManager>();
    audio.bgmClip = LoadAudioClip("music");
    audio.winSfx = LoadAudioClip("win");
    audio.loseSfx = LoadAudioClip("lose");
    audio.comboSfx = LoadAudioClip("combo");
    audio.powerupSfx = LoadAudioClip("powerup");
    audio.coinSfx = LoadAudioClip("coin");
    audio.spinSfx = LoadAudioClip("spin");
}

void BuildAdManager(Node& node) {
    auto& ads = node.Add<AdManager>();
    ads.orrinTestMode = false;
    ads.interstitialInterval = 3;
}

/// The tray's fireball, stood upright and just large enough to hide the bubble that wears it.
void BuildFlame(Node& node) {
    constexpr float IconLean = 24;
    Node& picture = node.AddChild("Picture");
    picture.SetLocalRotation(IconLean);
    picture.SetLocalScale(0.44f);
    picture.SetLocalPosition({0, 0.06f});
    auto& renderer = picture.Add<SpriteRenderer>();
    renderer.sprite = Art("Icons/fireball");
    renderer.SetSortingLayer("Gameplay");
    renderer.SetSortingOrder(20);
}

/// Moves the powerups' hint onto a dark strip just above the tray, in front of the nest: clear of the board and of
/// every path that the aim can take, on every screen. It goes on the manager's node.
class PowerupHintStrip : public Component {
    // Just under the loaded bubble on the squarest screen: one line, as the fireball's hint takes.
    static constexpr float OneLine = 96;
    // What the strip keeps above and below a hint of more lines.
    static constexpr float Padding = 24;
    static constexpr float SideMargin = 24;

    Ref<Label> text;
    Ref<Image> strip;
    std::string fitted;

    void OnStart() override {
        Node* canvas = GetNode().FindChild("PowerupHintCanvas");
        Node* words = canvas ? canvas->FindChild("HintText") : nullptr;
        if (!words) return;

        strip = &AddSafeArea(*canvas).AddChild("HintStrip").Add<Image>();
        strip->color = Palette::Shade.WithAlpha(0.72f);
        strip->takesHits = false;
        strip->GetRect().SetAnchors(Anchor::BottomLeft, Anchor::BottomRight);
        strip->GetRect().SetPivot(Anchor::Bottom);
        strip->GetRect().SetSizeOffset({0, OneLine});
        strip->GetRect().SetAnchoredPosition({0, GameplayLayout::BannerHeight + GameplayLayout::TrayHeight});

        words->SetParent(&strip->GetNode(), Keep::Local);
        RectOf(*words).Stretch({SideMargin, 0});
        text = words->Get<Label>();
    }

    // A hint that takes two lines rather than shrink raises the strip over the launcher. Only the pin, the bomb and
    // the colour ball have such hints, and while one of them waits for its tap the launcher neither aims nor shoots.
    void OnLateUpdate() override {
        if (!text || !strip || text->Text() == fitted) return;
        fitted = text->Text();
        UiRect& box = strip->GetRect();
        box.SetSizeOffset({0, OneLine * 2});
        const TextLayout& layout = text->Layout();
        const float height = layout.LineCount() > 1 ? layout.LinesBox().size.y + 2 * Padding : OneLine;
        box.SetSizeOffset({0, std::max(OneLine, height)});
    }
};

void BuildPowerupManager(Node& node) {
    node.Add<PowerupManager>();
    node.Add<PowerupHintStrip>();
    node.Add<FireballPowerup>().flamePrefab = {"Flame", BuildFlame};
}

} // namespace

void AddManagers(Node& root) {
    root.AddChild("AudioManager", BuildAudioManager);
    // After the audio manager, whose clips it replaces as it is created.
    root.AddChild("ThemeManager").Add<ThemeManager>();
    root.AddChild("CustomAnalyticsManager").Add<CustomAnalyticsManager>();
    root.AddChild("AdManager", BuildAdManager);
    root.AddChild("PerformanceDebugOverlay").Add<PerformanceDebugOverlay>();
    root.AddChild("EconomyManager").Add<EconomyManager>();
    root.AddChild("LivesManager").Add<LivesManager>();
    root.AddChild("PowerupManager", BuildPowerupManager);
    root.AddChild("SaveTroubleNotice").Add<SaveTroubleNotice>().noticePrefab = SaveTroubleNoticeTemplate();
    root.AddChild("TutorialSequenceManager").Add<TutorialSequenceManager>().tutorialPanelPrefab =
        TutorialOverlayTemplate();
}

} // namespace Velloran::Fizzlark
