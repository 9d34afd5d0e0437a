#include "scenes/Managers.h"

#include "board/powerups/FireballPowerup.h"
#include "board/powerups/PowerupManager.h"
#include "engine/graphics/SpriteRenderer.h"
#include "progress/lives/LivesManager.h"
#include "progress/store/SaveTroubleNotice.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Widgets.h"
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

/// Lays a dark band under the powerups' hint, which is hard to read straight over the bubbles. It goes on the
/// manager's node.
class PowerupHintBand : public Component {
    void OnStart() override {
        // Room for two lines.
        constexpr float Height = 150;
        Node* text = GetNode().FindChild("PowerupHintCanvas/HintText");
        if (!text) return;
        auto& band = text->Parent()->AddChild("Band").Add<Image>();
        band.GetNode().SetSiblingIndex(0);
        band.color = Palette::Shade.WithAlpha(0.72f);
        band.takesHits = false;
        const float middle = (RectOf(*text).AnchorMin().y + RectOf(*text).AnchorMax().y) / 2;
        band.GetRect().SetAnchors({0, middle}, {1, middle});
        band.GetRect().SetSizeOffset({0, Height});
    }
};

void BuildPowerupManager(Node& node) {
    node.Add<PowerupManager>();
    node.Add<PowerupHintBand>();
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
