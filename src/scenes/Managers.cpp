/*
 * Builds the managers that a scene starts with and fills in the clips, settings and templates they
 * need. AddManagers makes one child node for each, in a fixed order, and leaves the longer set-ups
 * to the builder functions above it. Popups and effects are handed over as templates, so the
 * managers hold the recipe and not a finished node.
 */
#include "scenes/Managers.h"

#include "board/powerups/FireballPowerup.h"
#include "board/powerups/PowerupManager.h"
#include "engine/graphics/SpriteRenderer.h"
#include "progress/lives/LivesManager.h"
#include "progress/store/SaveTroubleNotice.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/PowerupTray.h"
#include "scenes/panels/Notice.h"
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
    ads.noticePrefab = NoticeTemplate();
}

/// The tray's fireball, stood upright and just large enough to hide the bubble that wears it.
void BuildFlame(Node& node) {
    // The icon is drawn leaning, and turning the picture by this angle brings it upright. Turn,
    // scale and offset are applied to a child, which leaves the flame's own node free to be placed
    // and scaled by its user.
    constexpr float IconLean = 24;
    Node& picture = node.AddChild("Picture");
    picture.SetLocalRotation(IconLean);
    picture.SetLocalScale(0.44f);
    picture.SetLocalPosition({0, 0.06f});
    auto& renderer = picture.Add<SpriteRenderer>();
    renderer.sprite = Art("Icons/fireball");
    // The layer name has to be one of the sorting layers listed in DefineGame.
    renderer.SetSortingLayer("Gameplay");
    renderer.SetSortingOrder(20);
}

void BuildPowerupManager(Node& node) {
    // Both components share one node. The flame is given as a name and a build function, so
    // BuildFlame runs for a flame being made and not while the managers are set up.
    node.Add<PowerupManager>().hintPrefab = PowerupHintTemplate();
    node.Add<FireballPowerup>().flamePrefab = {"Flame", BuildFlame};
}

} // namespace

// Expects the scene's root, and adds the nodes without looking for earlier ones, so it should be
// called once for each scene.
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
    // The component and the template for its notice have similar names but come from two headers:
    // one decides when to speak, the other is what is shown.
    root.AddChild("SaveTroubleNotice").Add<SaveTroubleNotice>().noticePrefab = SaveTroubleNoticeTemplate();
    root.AddChild("TutorialSequenceManager").Add<TutorialSequenceManager>().tutorialPanelPrefab =
        TutorialOverlayTemplate();
}

} // namespace Velloran::Fizzlark
